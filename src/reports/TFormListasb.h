#pragma once
// The string-grid list: a grid on screen printed cell for cell, its row 0 as
// the column titles and its columns as wide as on screen. It prints the
// preference summary of the data window and the session lists and teacher
// information tabs of a solution window. The grid is not copied: its cells
// are read while the report runs, each read bounded by the grid's size then.
#include "platform/report/Informe.h"
#include "reports/CabeceraListas.h"

#include <QString>

#include <cstdint>
#include <string>

class QTableWidget;
class QWidget;

// A grid of texts as the report reads it; cells outside it are empty.
class RejillaTextos {
public:
    virtual ~RejillaTextos() = default;
    virtual int ColCount() const = 0;
    virtual int RowCount() const = 0;
    // Width on screen in pixels (0 for a hidden column).
    virtual int ColWidth(int c) const = 0;
    virtual QString Cells(int c, int r) const = 0;
};

// A string grid of the windows: a QTableWidget whose row 0 is its header,
// or, when it shows its own column header, that header as row 0 and its
// rows below.
class RejillaDeTabla : public RejillaTextos {
public:
    explicit RejillaDeTabla(const QTableWidget* tabla) : tabla_(tabla) {}
    int ColCount() const override;
    int RowCount() const override;
    int ColWidth(int c) const override;
    QString Cells(int c, int r) const override;

private:
    bool CabeceraPropia() const;
    const QTableWidget* tabla_;
};

// Room for the detail labels: the printed grids have at most 1 + 7 x 20 columns.
constexpr int MAX_ETIQUETAS_FILA = 500;

class TFormListasb : public TFormListaBase {
public:
    explicit TFormListasb(QWidget* owner) : TFormListaBase(owner) {}

    const RejillaTextos* RejillaLista = nullptr;
    int32_t FilaActual = 0;
    int32_t UltimaFila = 0;
    informe::Etiqueta* EtiquetasFila[MAX_ETIQUETAS_FILA] = {};
    int NumEtiquetas = 0;

    // Asks for the page set-up and lays the grid out under `titulo`. False,
    // and nothing prepared, without a grid or when the set-up was not accepted.
    bool FormCreate(const RejillaTextos* rejilla, const QString& titulo);
    void QRBeforePrint(bool& seguir) override;
    bool QRNeedData() override;
    void BandaDetalleBeforePrint(bool& imprimir) override;
};

// The title of a grid by its object name ("SGResPref", "SGSinColocar"...);
// empty for a grid that is not printed.
QString TituloRejilla(const std::string& nombre);

// The print dispatcher's launcher: the grid of the active child window's tab.
void ImprimirListasb();
