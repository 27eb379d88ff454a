/*
 * Prints a string grid of the active child window as a list. ImprimirListasb finds the titled
 * QTableWidget on the active tab of the data window or of a solution window and wraps it in
 * RejillaDeTabla, and FormCreate asks for the page set-up, finds the last row to print and lays
 * out one label per column with row 0 as titles. During a run QRBeforePrint sets FilaActual to 0,
 * QRNeedData advances it through rows 1 to UltimaFila, and BandaDetalleBeforePrint copies that
 * row's cells into the labels, so row 0 is never printed as detail.
 */
#include "reports/TFormListasb.h"

#include "platform/report/VistaPrevia.h"
#include "reports/DespachadorImpresion.h"
#include "reports/TFormConfImp.h"
#include "shell/Marcos.h"
#include "shell/TMainForm.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QTableWidget>

#include <algorithm>

int RejillaDeTabla::ColCount() const { return tabla_ ? tabla_->columnCount() : 0; }

bool RejillaDeTabla::CabeceraPropia() const
{
    return tabla_ && !tabla_->horizontalHeader()->isHidden();
}

// A shown header counts as one extra row, because Cells serves it as row 0. For example, 10 rows
// with a visible header give 11, and table row 0 becomes row 1.
int RejillaDeTabla::RowCount() const { return tabla_ ? tabla_->rowCount() + (CabeceraPropia() ? 1 : 0) : 0; }

int RejillaDeTabla::ColWidth(int c) const
{
    // Out-of-range and hidden columns report 0, which FormCreate prints 3 wide with no title.
    if (!tabla_ || c < 0 || c >= tabla_->columnCount() || tabla_->isColumnHidden(c))
        return 0;
    return tabla_->columnWidth(c);
}

QString RejillaDeTabla::Cells(int c, int r) const
{
    if (!tabla_ || c < 0 || r < 0 || c >= tabla_->columnCount())
        return {};
    if (CabeceraPropia()) {
        if (r == 0) {
            const QTableWidgetItem* titulo = tabla_->horizontalHeaderItem(c);
            return titulo ? titulo->text() : QString();
        }
        --r;
    }
    // Rows past the table's end read as empty, so reads stay bounded by the grid's size at that
    // moment.
    if (r >= tabla_->rowCount())
        return {};
    const QTableWidgetItem* item = tabla_->item(r, c);
    return item ? item->text() : QString();
}

QString TituloRejilla(const std::string& nombre)
{
    static const std::pair<const char*, const char*> titulos[] = {
        {"SGResPref", "Recuento de preferencias"},
        {"SGSinColocar", "Lista de sesiones sin colocar"},
        {"SGFijas", "Lista de sesiones fijas"},
        {"SGMarcadas", "Lista de sesiones marcadas"},
        {"SGProfDisp", "Cuadro de profesores sin clase"},
        {"SGInfHorProf", "Informe de horarios de profesores"},
        {"SGLibres", "Informe de sesiones reasignadas"},
    };
    for (const auto& [n, t] : titulos)
        if (nombre == n)
            return QString::fromUtf8(t);
    // Any other name gets an empty title, which RejillaDePestana uses to pass over grids that are
    // not printed.
    return {};
}

bool TFormListasb::FormCreate(const RejillaTextos* rejilla, const QString& titulo)
{
    if (!rejilla)
        return false;
    if (!PedirConfImp(QR, owner_))
        return false;

    UltimaFila = 0;
    // Scans from the bottom for the last row whose first cell has text. Rows below it are not
    // printed; empty-first-cell rows above it are. With none found, UltimaFila stays 0 and
    // QRNeedData stops at once.
    for (int r = rejilla->RowCount() - 1; r >= 0; --r)
        if (!rejilla->Cells(0, r).isEmpty()) {
            UltimaFila = r;
            break;
        }
    const MedidaLetra o = PrepararLista(titulo);
    const informe::Fuente& fuente = QR.fuente;

    // Columns as wide as on screen (3 pixels when hidden there), a shown one
    // at least as wide as its title; past the page, on further column pages.
    NumEtiquetas = std::min(rejilla->ColCount(), MAX_ETIQUETAS_FILA);
    std::vector<std::pair<double, QString>> anchos;
    for (int c = 0; c < NumEtiquetas; ++c) {
        const int ancho = rejilla->ColWidth(c);
        anchos.emplace_back(std::max(ancho, 3), ancho > 0 ? rejilla->Cells(c, 0) : QString());
    }
    // The rows headed by the first column, and by the next too when the
    // first is the row's number.
    const int cabecera = NumEtiquetas > 0 && rejilla->Cells(0, 0) == QString::fromUtf8("Nº") ? 2 : 1;
    const std::vector<ColumnaLista> columnas = ColumnasLista(QR, fuente, 5, anchos, cabecera);
    // columnas has one entry per width in anchos, so index c matches grid column c.
    for (int c = 0; c < NumEtiquetas; ++c) {
        const ColumnaLista& l = columnas[c];
        auto* titulo = EtiquetaFija(BandaTitulo, fuente, rejilla->Cells(c, 0), l.left, TopTitulos(), l.width, o.H);
        EtiquetasFila[c] = EtiquetaFija(BandaDetalle, fuente, QString(), l.left, 2, l.width, o.H);
        titulo->Columna = EtiquetasFila[c]->Columna = l.columna;
    }
    // Set last, so after a false return QRNeedData and the detail band read nothing.
    RejillaLista = rejilla;
    return true;
}

void TFormListasb::QRBeforePrint(bool& seguir)
{
    FilaActual = 0;
    seguir = true;
}

bool TFormListasb::QRNeedData()
{
    // For example, UltimaFila 3 yields rows 1, 2 and 3, then stops.
    if (!RejillaLista || FilaActual >= UltimaFila)
        return false;
    ++FilaActual;
    return true;
}

void TFormListasb::BandaDetalleBeforePrint(bool& imprimir)
{
    if (!RejillaLista) {
        imprimir = false;
        return;
    }
    for (int c = 0; c < NumEtiquetas; ++c)
        EtiquetasFila[c]->Caption = RejillaLista->Cells(c, FilaActual);
}

namespace {
// The grid shown on the active tab of the window: the one string grid of
// that tab whose title is known.
const QTableWidget* RejillaDePestana(QWidget* ventana, const std::string& pestana)
{
    if (!ventana)
        return nullptr;
    // The tab is the window's child whose object name is the tab name; its first string grid with
    // a known title is used.
    QWidget* hoja = ventana->findChild<QWidget*>(QString::fromStdString(pestana));
    if (!hoja)
        return nullptr;
    for (const QTableWidget* t : hoja->findChildren<QTableWidget*>())
        if (!TituloRejilla(t->objectName().toStdString()).isEmpty())
            return t;
    return nullptr;
}
} // namespace

void ImprimirListasb()
{
    if (!MainForm || !MainForm->ClientArea)
        return;
    QMdiSubWindow* activa = MainForm->ClientArea->activeSubWindow();
    const QTableWidget* tabla = nullptr;
    // Only the data window and solution windows are searched; any other active window prints
    // nothing.
    if (activa && activa == MarcoDatos)
        tabla = RejillaDePestana(MarcoDatos, MarcoDatos->PestanaActiva());
    else if (auto* soluc = dynamic_cast<TMarcoSoluc*>(activa))
        tabla = RejillaDePestana(soluc, soluc->PestanaActiva());
    if (!tabla)
        return;
    // The form keeps a pointer to this stack wrapper, and the wrapper keeps a pointer to the
    // table, so both are read live until the preview returns.
    RejillaDeTabla rejilla(tabla);
    TFormListasb form(MainForm);
    if (!form.FormCreate(&rejilla, TituloRejilla(tabla->objectName().toStdString())))
        return;
    informe::VistaPrevia(form.QR, MainForm, ContextoImprimir);
}
