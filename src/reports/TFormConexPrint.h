#pragma once
// Two master-detail reports over the working tables of the data window:
// the connection list (every connection with its assignment rows) and the
// assignment structure (every teacher, group or room with its assignment
// rows). Both read the tables through the database "Talvex", so they print
// what the data window's tables hold.
#include "platform/db/Cursor.h"
#include "platform/report/Informe.h"
#include "reports/CabeceraListas.h"

#include <QString>

#include <string>
#include <vector>

class QWidget;

// The columns of the assignment rows under each connection or entity: the
// title line of the detail band and the values of the sub-detail.
struct ColumnasAsig {
    std::vector<informe::Etiqueta*> titulos;
    std::vector<informe::Etiqueta*> valores;
    std::vector<std::string> campos;
    // Fills the values from the current record of the table.
    void Rellenar(const db::Cursor& tabla) const;
};

// What the two reports share: the page header, the detail band (a first line
// of its own, the column titles, lines above and below) and the sub-detail
// over the assignment rows of Table2.
class InformeMaestroDetalle {
public:
    explicit InformeMaestroDetalle(QWidget* owner);
    virtual ~InformeMaestroDetalle() = default;

    informe::Informe QR;
    informe::Banda& TitleBand1 = QR.CabeceraPagina;
    informe::Banda& QRBand1 = QR.Detalle;
    informe::Banda* QRSubDetail1 = nullptr;
    CabeceraLista Cabecera;
    ColumnasAsig Columnas;
    db::Cursor Table1;
    db::Cursor Table2;
    // False until the set-up was accepted and the layout built.
    bool Preparado = false;
    // The centre name shown, the first master record next.
    void QRBeforePrint(bool& seguir);

protected:
    // The page set-up; then the header with `titulo` and the columns, with a
    // line above the detail band or not. False when the set-up was not accepted.
    bool Preparar(const QString& titulo, bool lineaArriba);
    virtual void RellenarMaestro() = 0;
    informe::Fuente fuente_;
    double altoLinea_ = 0;

private:
    QWidget* owner_ = nullptr;
    bool primerMaestro_ = true;
    bool primerDetalle_ = true;
};

class TFormConexPrint : public InformeMaestroDetalle {
public:
    explicit TFormConexPrint(QWidget* owner);
    informe::Etiqueta* QRLabel2 = nullptr; // "Conexión nº: "
    informe::Etiqueta* QRDBText1 = nullptr; // Table1.ABREV

    // The page set-up only; false when it was not accepted.
    bool FormCreate();

private:
    void RellenarMaestro() override;
};

class TFormEstructPr : public InformeMaestroDetalle {
public:
    explicit TFormEstructPr(QWidget* owner);
    informe::Etiqueta* QRExprAbrev = nullptr;
    informe::Etiqueta* QRExprNombre = nullptr;

    // The page set-up, then the tables and the title of the data window's
    // tab ("TabProfes", "TabGrupos", "TabAulas"), opened. False when the
    // set-up was not accepted or the tab has no structure.
    bool FormCreate(const std::string& pestana);

private:
    void RellenarMaestro() override;
    bool grupos_ = false;
};

// The print dispatcher's launchers; neither prints when the set-up is cancelled.
void ImprimirConexiones();
void ImprimirEstructura();
