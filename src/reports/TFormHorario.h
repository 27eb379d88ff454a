#pragma once
// The printed timetable of one teacher, group or room: a report over the
// working table of the kind ("PROF.DBF", "GRUP.DBF", "AULA.DBF") that prints
// one detail band per record passing the filters, with the title, the centre
// name, the entity, its week grid, and optionally its comment and its list
// of subjects. The grid's labels and shapes are made once by CrearRejilla and
// refilled for every entity.
#include "platform/db/Cursor.h"
#include "platform/report/Informe.h"
#include "reports/EstiloInforme.h"

#include <array>
#include <cstdint>
#include <string>

class QWidget;
struct ConfigCelda;
struct EntidadHorario;

// What the launcher leaves for the report's handlers.
extern int32_t ContadorHorario;   // record of the table being printed, from 1
extern int32_t SoloActual;        // 1: only the entity current in the solution window
extern int32_t DesdeHorario;      // first and last record to print; 0 none
extern int32_t HastaHorario;
extern std::string AbrevHorarios; // ",A,B," or empty
extern std::string DepartHorario; // teachers' department or empty
extern std::string AbrevActual;   // ABREV of the solution window's current entity
extern int32_t OrientacionHorario; // 0 portrait, 1 landscape
extern int32_t PapelHorario;       // 0 A4, 1 A3

// Limits of the grid's tables.
constexpr int MAX_DIAS_INFORME = 7;
constexpr int MAX_FILAS_INFORME = 20;
constexpr int MAX_LINEAS_CELDA = 10;
constexpr int MAX_LINEAS_INFORME = 2 * MAX_LINEAS_CELDA;
constexpr int MAX_FILAS_LISTA = 50;

class TFormHorario {
public:
    explicit TFormHorario(QWidget* owner);
    TFormHorario(const TFormHorario&) = delete;
    TFormHorario& operator=(const TFormHorario&) = delete;

    informe::Informe QR;
    informe::Banda& QRPBand1 = QR.CabeceraPagina;
    informe::Banda& DetailBand = QR.Detalle;
    informe::Banda& QRPBand2 = QR.Resumen;
    informe::DatoSistema* QRSysData1 = nullptr;
    informe::Etiqueta* QRLabel7 = nullptr;
    informe::Etiqueta* LabTitulo = nullptr;
    informe::Etiqueta* LabCentro = nullptr;
    informe::DatoSistema* QRSysData2 = nullptr;
    informe::Etiqueta* ExprABREV = nullptr;
    informe::Etiqueta* ExprNombre = nullptr;
    informe::Etiqueta* ExprTNCG = nullptr;
    informe::Etiqueta* MemoComent = nullptr;
    db::Cursor Tabla;

    int Entidad = -1;
    int FilasLista = 0;
    EntidadHorario* Lista = nullptr;
    ConfigCelda* Config = nullptr;
    int16_t ModoVista = 0; // 1 teachers, 2 groups, 3 rooms

    void FormCreate();
    void QRBeforePrint(bool& seguir);
    void DetailBandBeforePrint(bool& imprimir);
    void RellenarPie();
    int ContarFilasLista();
    int ContarAsigEntidad(int i);

    // ---- The week grid ----
    void CrearRejilla(ConfigCelda* config);
    void RellenarRejilla(int e);
    int EscribirSesionCelda(int s, int d, int k, int h);
    informe::Etiqueta* CrearEtiqueta(const QString& texto, double left, double top, double width, double height);
    informe::Forma* CrearForma(double left, double top, double width, double height, int32_t color,
                               informe::EstiloPincel estilo);
    informe::Forma* CrearLinea(double left, double top, double width, int estilo);

    int NumFilas = 0; // periods shown
    // [day][row][line][item]; the whole-line label of each line; the two
    // rectangles of each cell; the subject list's four columns.
    informe::Etiqueta* EtiqItem[MAX_DIAS_INFORME][MAX_FILAS_INFORME][MAX_LINEAS_INFORME][10] = {};
    informe::Etiqueta* EtiqLinea[MAX_DIAS_INFORME][MAX_FILAS_INFORME][MAX_LINEAS_INFORME] = {};
    informe::Forma* Rect[MAX_DIAS_INFORME][MAX_FILAS_INFORME][2] = {};
    informe::Etiqueta* ListaAsigAbrev[MAX_FILAS_LISTA] = {};
    informe::Etiqueta* ListaAsigNombre[MAX_FILAS_LISTA] = {};
    informe::Etiqueta* ListaGrupAbrev[MAX_FILAS_LISTA] = {};
    informe::Etiqueta* ListaProfNombre[MAX_FILAS_LISTA] = {};
    double AltoCelda = 0, AnchoCelda = 0, AltoLinea = 0, AnchoCaracter = 0, AltoCabecera = 0, AnchoPrimeraCol = 0;
    int LineasMitad1 = 1;
    int LineasMitad2 = 0;
    int32_t OcupacionDia[40] = {};

private:
    bool primerRegistro_ = true;
    int lineasCelda_ = 1;   // lines per cell actually used
    int ultimoItem_ = -1;
    AnchosItems anchosItem_{};
    int primeraHora_ = 1;   // first period shown, from 1
    double topeCelda(int r) const;
    // The widest subject abbreviation, group abbreviation, subject name and
    // teacher name of the data, in the report's font.
    std::array<double, 4> AnchosLista() const;
};

// Prints the timetables of the kind of the solution window's tab ("TabProfe",
// "TabGrupo", "TabAula") after the selection dialog; `abrevActual` is the
// entity the window's view stands on.
void ImprimirHorario(const std::string& pestana, const std::string& abrevActual);
// The same for the active solution window.
void ImprimirHorario();
