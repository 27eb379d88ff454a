#pragma once
// The printed timetables of all teachers, groups or rooms as one table: a
// row per entity, a column per day and period shown. When the week does not
// fit the page's width its columns are cut into column pages, each printing
// every row again from a new page. Labels and shapes are made once by
// CrearRejilla and refilled for every row and column page.
#include "platform/report/Informe.h"
#include "reports/EstiloInforme.h"

#include <cstdint>
#include <string>

class QWidget;
struct ConfigCelda;
struct EntidadHorario;

extern int32_t OrientacionHorarios; // 0 portrait, 1 landscape
extern int32_t PapelHorarios;       // 0 A4, 1 A3
extern int32_t DesdeHorarios;       // first and last entity to print (from 1); 0 none
extern int32_t HastaHorarios;
extern std::string DepartHorarios;  // teachers' department or empty

constexpr int MAX_COLUMNAS_INFORME = 140;

class TFormHorarios {
public:
    explicit TFormHorarios(QWidget* owner);
    TFormHorarios(const TFormHorarios&) = delete;
    TFormHorarios& operator=(const TFormHorarios&) = delete;

    informe::Informe QR;
    informe::Banda& HeaderBand = QR.CabeceraPagina;
    informe::Banda& DetailBand = QR.Detalle;
    informe::DatoSistema* QRSysData2 = nullptr;
    informe::Etiqueta* LabTitulo = nullptr;
    informe::Etiqueta* LabCentro = nullptr;
    informe::Etiqueta* QRLabel7 = nullptr;
    informe::Etiqueta* LabNombreST = nullptr;

    // [column][line][item], the whole-line label of each line, the two
    // rectangles of each column, the period and day headings.
    informe::Etiqueta* EtiqItem[MAX_COLUMNAS_INFORME][20][10] = {};
    informe::Etiqueta* EtiqLinea[MAX_COLUMNAS_INFORME][20] = {};
    informe::Forma* Rect[MAX_COLUMNAS_INFORME][2] = {};
    informe::Etiqueta* EtiqHora[MAX_COLUMNAS_INFORME] = {};
    informe::Etiqueta* EtiqDia[MAX_COLUMNAS_INFORME] = {};
    double AltoFila = 0, AnchoColumna = 0, AltoLinea = 0, AnchoNombre = 0;
    EntidadHorario* Lista = nullptr;
    int Entidad = -1;
    int NumFilas = 0; // periods shown per day
    ConfigCelda* Config = nullptr;
    int16_t ModoVista = 0; // 4 teachers, 5 groups, 6 rooms
    int NumPaginasColumnas = 0;
    int PaginaColumnas = 0;
    int ColumnasPorPagina = 0;
    int LineasMitad1 = 1;
    int LineasMitad2 = 0;

    void FormCreate();
    void CrearRejilla(ConfigCelda* config);
    void RellenarCabecera();
    int EscribirSesionCelda(int s, int d, int e, int k, int h);
    informe::Etiqueta* CrearEtiqueta(const QString& texto, double left, double top, double width, double height);
    informe::Forma* CrearForma(double left, double top, double width, double height, int32_t color,
                               informe::EstiloPincel estilo);

    void QRBeforePrint(bool& seguir);
    bool QRNeedData();
    void HeaderBandBeforePrint(bool& imprimir);
    void DetailBandBeforePrint(bool& imprimir);

private:
    int tipo() const { return ModoVista - 3; }
    int ultimoItem_ = -1;
    AnchosItems anchosItem_{};
    int primeraHora_ = 1;
};

// Prints every timetable of the kind of the solution window's tab
// ("TabProfes", "TabGrupos", "TabAulas") after the selection dialog.
void ImprimirHorarios(const std::string& pestana);
// The same for the active solution window.
void ImprimirHorarios();
