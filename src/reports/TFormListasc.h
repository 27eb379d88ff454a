#pragma once
// The cross-table report: the cross table of assignments of the data window
// printed one row per entity of the row kind and one column per entity of
// the column kind, each cell the abbreviation of the third kind taken from
// the assignment row the table holds for that pair. The table is read while
// the report runs; every read is bounded by the table's own size.
#include "platform/report/Informe.h"
#include "reports/CabeceraListas.h"

#include <QString>

#include <cstdint>

class CuadroPGA;
class QWidget;

// Room for the cell labels (columns are at most 400).
constexpr int MAX_ETIQUETAS_CELDA = 499;

class TFormListasc : public TFormListaBase {
public:
    explicit TFormListasc(QWidget* owner) : TFormListaBase(owner) {}

    const CuadroPGA* Cuadro = nullptr;
    int32_t FilaActual = -1;
    int32_t NumFilas = 0;
    informe::Etiqueta* EtiquetaCabecera = nullptr;
    informe::Etiqueta* EtiquetasCelda[MAX_ETIQUETAS_CELDA] = {};
    int NumColumnas = 0;

    // Asks for the page set-up and lays the table out. False, and nothing
    // prepared (no rows), when the set-up was not accepted.
    bool FormCreate(const CuadroPGA& cuadro);
    void QRBeforePrint(bool& seguir) override;
    bool QRNeedData() override;
    void BandaDetalleBeforePrint(bool& imprimir) override;
};

// The title of the report for the axes; empty for a pair that is no table.
QString TituloCuadro(char filas, char columnas);

// The print dispatcher's launcher: the data window's cross table.
void ImprimirListasc();
