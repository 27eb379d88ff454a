/*
 * Lays out and fills the cross-table report from a CuadroPGA. FormCreate asks for the page set-up,
 * sizes the columns from the measured abbreviations and places one title label and one detail
 * label per column. While the report runs, QRBeforePrint resets the row cursor, QRNeedData moves
 * it one row at a time, and BandaDetalleBeforePrint fills the row's labels from the table. Cuadro
 * is set only when FormCreate succeeds, and every print method checks it first, so a refused
 * set-up prints no rows. ImprimirListasc picks the table and opens the preview.
 */
#include "reports/TFormListasc.h"

#include "dataentry/CuadroPGA.h"
#include "dataentry/PaginaPGA.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/report/VistaPrevia.h"
#include "reports/DespachadorImpresion.h"
#include "reports/EstiloInforme.h"
#include "reports/TFormConfImp.h"
#include "shell/Marcos.h"
#include "shell/TMainForm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Looks the axis pair up by linear search, so ('G', 'A') gives the groups-by-subject title; a
// repeated letter or any unknown pair falls through to the empty string.
QString TituloCuadro(char filas, char columnas)
{
    static const struct {
        char filas, columnas;
        const char* titulo;
    } titulos[] = {
        {'P', 'G', "Cuadro de asignaturas por profesor y grupo"},
        {'P', 'A', "Cuadro de grupos por profesor y asignatura"},
        {'G', 'P', "Cuadro de asignaturas por grupo y profesor"},
        {'G', 'A', "Cuadro de profesores por grupo y asignatura"},
        {'A', 'P', "Cuadro de grupos por asignatura y profesor"},
        {'A', 'G', "Cuadro de profesores por asignatura y grupo"},
    };
    for (const auto& t : titulos)
        if (t.filas == filas && t.columnas == columnas)
            return QString::fromUtf8(t.titulo);
    return {};
}

bool TFormListasc::FormCreate(const CuadroPGA& cuadro)
{
    // Returning here leaves Cuadro null, which makes QRNeedData and BandaDetalleBeforePrint
    // produce nothing.
    if (!PedirConfImp(QR, owner_))
        return false;
    const MedidaLetra o = PrepararLista(TituloCuadro(cuadro.TipoFilasPGA, cuadro.TipoColumnasPGA));
    const informe::Fuente& fuente = QR.fuente;
    // The minimum column width; with o.W = 7.5 it is floor(30.0) = 30.
    const double cuatro = std::floor(4 * o.W);

    // Columns four "O" wide, or as wide as the widest abbreviation they show.
    auto anchoDe = [&](const std::vector<QString>& textos) {
        double ancho = cuatro;
        for (const QString& t : textos)
            ancho = std::max(ancho, std::ceil(informe::Informe::AnchoTexto(fuente, t)) + 2);
        return ancho;
    };
    NumFilas = std::max(0, cuadro.NumFilasDatos());
    // Negative counts become 0, and the column count is capped so that EtiquetasCelda[c] stays
    // inside its array.
    NumColumnas = std::clamp(cuadro.NumColumnasDatos(), 0, MAX_ETIQUETAS_CELDA);
    std::vector<QString> filas, celdas;
    for (int r = 0; r < NumFilas; ++r)
        filas.push_back(TextoInforme(cuadro.AbrevFila(r + 1)));
    for (int c = 0; c < NumColumnas; ++c)
        celdas.push_back(TextoInforme(cuadro.AbrevColumna(c + 1)));
    // The third kind's abbreviations only widen the common column width; the label loop below
    // reads just the first NumColumnas entries of celdas.
    for (int i = 0; i < cuadro.NumTerceros(); ++i)
        celdas.push_back(TextoInforme(cuadro.AbrevTercero(i)));
    const double anchoFila = anchoDe(filas);
    const double ancho = anchoDe(celdas);

    // The row's entity heads every column page; the columns past the page go on to further ones.
    EtiquetaCabecera = EtiquetaFija(BandaDetalle, fuente, QString(), 0, 2, anchoFila, o.H);
    // The first column starts one O-width past the row heading: with o.W = 7.5 and anchoFila = 40
    // it is 37 + 40 - 30 = 47.
    double x = std::floor(5 * o.W) + anchoFila - cuatro;
    for (int c = 0; c < NumColumnas; ++c) {
        auto* titulo = EtiquetaFija(BandaTitulo, fuente, celdas[c], x, TopTitulos(), ancho, o.H);
        EtiquetasCelda[c] = EtiquetaFija(BandaDetalle, fuente, QString(), x, 2, ancho, o.H);
        // Title and cell labels share index c, tying each cell to its heading.
        titulo->Columna = EtiquetasCelda[c]->Columna = c;
        x += titulo->Width;
    }
    // Set last, so any early return leaves the report without data.
    Cuadro = &cuadro;
    return true;
}

void TFormListasc::QRBeforePrint(bool& seguir)
{
    // Starts before the first row so the first QRNeedData lands on row 0.
    FilaActual = -1;
    seguir = true;
}

bool TFormListasc::QRNeedData()
{
    // Stops after row NumFilas - 1; with NumFilas = 0 the test -1 >= -1 ends the report at once.
    if (!Cuadro || FilaActual >= NumFilas - 1)
        return false;
    ++FilaActual;
    return true;
}

void TFormListasc::BandaDetalleBeforePrint(bool& imprimir)
{
    if (!Cuadro) {
        imprimir = false;
        return;
    }
    const int r = FilaActual;
    // The table's rows and columns are counted from 1, the report's from 0.
    EtiquetaCabecera->Caption = TextoInforme(Cuadro->AbrevFila(r + 1));
    const char tercero = Cuadro->TipoTercero();
    for (int c = 0; c < NumColumnas; ++c) {
        const int k = Cuadro->ObtenerCeldaPGA(r + 1, c + 1);
        // A negative or too-large index, as for an empty cell, gives no row and so an empty
        // caption.
        const FilaAsig* fila = k >= 0 && k < NumFilasAsig ? ObtenerFilaAsig(k) : nullptr;
        QString texto;
        if (fila)
            texto = tercero == 'A' ? TextoCampo(fila->ASIG) : tercero == 'G' ? TextoCampo(fila->GRUP) : TextoCampo(fila->PROF);
        EtiquetasCelda[c]->Caption = texto;
    }
}

namespace {
// The cross table of the data window's page, as the user set its axes; a
// table of teachers by groups, as the tab opens, when there is no page.
const CuadroPGA& CuadroDelMarco(CuadroPGA& propio)
{
    // The window's own table is used only when it is a data-entry frame showing a cross page.
    if (auto* datos = dynamic_cast<TMarcoDatosEntrada*>(MarcoDatos); datos && datos->PaginaCruzada)
        return datos->PaginaCruzada->Cuadro;
    // Otherwise the caller's local table is filled and returned; it must live as long as the
    // reference is used.
    propio.LlenarCeldasPGA();
    return propio;
}
} // namespace

void ImprimirListasc()
{
    if (!MarcoDatos)
        return;
    // Declared here so the table that the form points to lives for the rest of this function.
    CuadroPGA propio;
    const CuadroPGA& cuadro = CuadroDelMarco(propio);
    TFormListasc form(MainForm);
    if (!form.FormCreate(cuadro))
        return;
    informe::VistaPrevia(form.QR, MainForm, ContextoImprimir);
}
