// The cells of the solution window's timetable views: the layout of a view,
// the mapping of grid cells to (day, half period, entity), the view's cursor
// from the mouse and the keys, and dragging a session or a free text from
// one cell to another.
#include "solution/MarcoSolucion.h"

#include "model/Ocupacion.h"
#include "shell/TMainForm.h"
#include "solution/OrdenesEdicion.h"
#include "solution/Seleccion.h"
#include "solution/Trabajadores.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTabWidget>

#include <algorithm>
#include <vector>

namespace {

// The one-entity views are modes 1 to 3 as ModoDeRejilla numbers the grids; modes 4 to 6 show
// every entity, one per row.
bool EsUna(int modo) { return modo >= 1 && modo <= 3; }

// The occupancy cell of an entity, -1 for a cell outside its week.
int CeldaOcupacion(const EntidadHorario* lista, int entidad, int dia, int mediaHora)
{
    // A null list, an entity or day out of range, a half period beyond the week or an entity
    // without occupancy gives -1.
    if (!lista || entidad < 0 || entidad >= CuentaEntidades(lista) || dia < 0 || dia >= NumDias
        || mediaHora < 0 || mediaHora >= 2 * NumHoras || !lista[entidad].Ocupacion)
        return -1;
    // Each day holds 2 * NumHoras half-period slots. For example, with NumHoras 6, day 2 and half
    // period 5, the index is 2 * 12 + 5 = 29. Callers take any negative value as no session.
    return lista[entidad].Ocupacion[dia * NumHoras * 2 + mediaHora];
}

} // namespace

VistaCeldas TMarcoSolucion::Vista() const
{
    // Without a grid the painter gets black as the font colour.
    return VistaCeldas{modoVista_,   EntidadesVista, EntidadActual, HorasVista,
                       ConfigVista,  ColumnasVista,  FilasVista,    AltoLinea,
                       RejillaVista ? RejillaVista->ColorFuenteRejilla : QColor(Qt::black), AnchosItem};
}

int TMarcoSolucion::ModoDeRejilla(const rejilla::RejillaDibujo* r) const
{
    if (r == DrawGridProf) return 1;
    if (r == DrawGridGrup) return 2;
    if (r == DrawGridAula) return 3;
    if (r == DrawGridProfes) return 4;
    if (r == DrawGridGrupos) return 5;
    if (r == DrawGridAulas) return 6;
    return 0;
}

// ---- Layout -----------------------------------------------------------------------

void TMarcoSolucion::AjustarRejilla(rejilla::RejillaDibujo* rejilla, ConfigCelda* config)
{
    if (!rejilla || !config)
        return;
    const int modo = ModoDeRejilla(rejilla);
    // Settings come from files: the lines and periods are kept within the
    // view and the week.
    config->NLin = std::clamp(config->NLin, 1, 10);
    // Desde is kept in 1..NumHoras and Hasta in 0..NumHoras. Hasta may end below Desde: Desde 3
    // with Hasta 2 gives HorasVista 0, which the lines below treat as no periods.
    config->Desde = std::clamp(config->Desde, 1, std::max(1, NumHoras));
    config->Hasta = std::clamp(config->Hasta, 0, std::max(1, NumHoras));

    QFont fuente = config->Fuente ? TMainForm::FuenteQt(*config->Fuente) : rejilla->font();
    rejilla->setFont(fuente);
    rejilla->ColorFuenteRejilla = config->Fuente ? rejilla::ColorWindows(config->Fuente->Color) : QColor(Qt::black);

    // The period range is inclusive: Desde 2 to Hasta 5 is 4 periods.
    HorasVista = config->Hasta - config->Desde + 1;
    const int horas = std::max(0, HorasVista);
    // One entity puts days across and periods down, each with a heading: 5 days and 4 periods make
    // 6 columns by 5 rows. The all-entity views give every (day, period) a column, 5 * 4 + 1 = 21,
    // and every entity a row.
    if (EsUna(modo)) {
        ColumnasVista = NumDias + 1;
        FilasVista = horas + 1;
    } else {
        ColumnasVista = NumDias * horas + 1;
        FilasVista = CuentaEntidades(modo == 4 ? ListaProf : modo == 5 ? ListaGrup : ListaAula) + 1;
    }
    rejilla->FijarColumnas(ColumnasVista);
    rejilla->FijarFilas(FilasVista);

    // The data columns are as wide as the items up to the last one in use,
    // codes whole.
    const QFontMetrics medida(fuente, rejilla);
    AnchosItem = AnchosItemsVista(*config, modo, medida);
    rejilla->FijarAnchoPorDefecto(AnchoColumnaVista(AnchosItem, *config));
    // A first width for the heading column; each mode sets it again below.
    rejilla->FijarAnchoColumna(0, 50);

    // The line height from the font's size in points, as the screen's
    // inches count them, and never less than a line of the font.
    const int ppp = std::max(1, rejilla->logicalDpiY());
    const double puntos = fuente.pointSizeF() > 0 ? fuente.pointSizeF() : QFontInfo(fuente).pointSizeF();
    // The font's height in pixels: 9 points at 96 dpi give 9 * 96 / 72 = 12. The next line scales
    // that again, 12 * 96 / 72 = 16, and takes the larger of it and the metric's line height.
    const int altoFuente = int(puntos * ppp / 72.0 + 0.5);
    AltoLinea = std::max({1, altoFuente * ppp / 72, medida.height()});
    AltoLineaCabecera = AltoLinea;
    // Each data row holds NLin lines per half period. With MediasHoras at 1 there are two halves,
    // so NLin 2 and AltoLinea 16 give 2 * 16 * 2 = 64 pixels.
    rejilla->FijarAltoPorDefecto(config->NLin * AltoLinea * (MediasHoras + 1));
    rejilla->FijarAltoFila(0, AltoLinea);

    if (EsUna(modo)) {
        // The heading column fits the widest label of a whole period (the even entries of
        // EtiquetasHoras), looking at 20 periods at most, with 10 pixels to spare.
        int mayor = 10;
        for (int p = 0; p < NumHoras && 2 * p < 40; ++p)
            mayor = std::max(mayor, medida.horizontalAdvance(rejilla::TextoWindows(
                                        EtiquetasHoras[2 * p].Texto, sizeof EtiquetasHoras[2 * p].Texto)));
        rejilla->FijarAnchoColumna(0, mayor + 10);
    } else if (modo == 4) {
        // The teachers' heading column has a fixed width: ten heading lines.
        rejilla->FijarAnchoColumna(0, 10 * AltoLineaCabecera);
    } else {
        // Group and room codes head the rows, written 5 pixels in: whole,
        // and apart from the first column as in the cells.
        const EntidadHorario* lista = modo == 5 ? ListaGrup : ListaAula;
        int mayor = 0;
        for (int e = 0; e < CuentaEntidades(lista); ++e)
            mayor = std::max(mayor, medida.horizontalAdvance(rejilla::TextoWindows(lista[e].ABREV, sizeof lista[e].ABREV)));
        rejilla->FijarAnchoColumna(0, std::max(4 * AltoLineaCabecera, 5 + mayor + medida.horizontalAdvance(QLatin1Char('0'))));
    }
    // Repaints the grid with the new layout.
    rejilla->Invalidar();
}

// ---- Cells and cursor --------------------------------------------------------------

void TMarcoSolucion::DrawGridDrawCell(rejilla::Lienzo& lienzo, int columna, int fila, const rejilla::Rect& rect)
{
    DibujarCelda(Vista(), lienzo, columna, fila, rect);
}

void TMarcoSolucion::CeldaRaton(rejilla::RejillaDibujo* rejilla, ConfigCelda* config, int x, int y)
{
    int c, r;
    if (!rejilla || !config || !rejilla->CeldaEn(x, y, c, r))
        return;
    // A press on a heading stands for the first data cell beside it.
    c = std::max(c, 1);
    r = std::max(r, 1);
    const int modo = ModoDeRejilla(rejilla);
    const int cuenta = CuentaEntidades(EntidadesVista);
    CursorEnCelda(config, modo, c, r);
    // In an all-entity view a press below the last row is taken as the last entity. With no
    // entities that makes -1, and the next test stops.
    if (!EsUna(modo) && config->EntidadCursor >= cuenta)
        EntidadActual = config->EntidadCursor = cuenta - 1;
    if (EntidadActual >= cuenta)
        return;
    const rejilla::Rect rect = rejilla->RectCelda(c, r);
    // The upper half of the cell is half period 0 and the lower half is 1. For a cell at top 100
    // that is 40 high, y up to 120 is 0. An empty rectangle gives 0.
    config->MediaCursor = rect.Vacio() || y <= rect.top + rect.Alto() / 2 ? 0 : 1;
    config->SesionCursor = -1;
    if (config->EntidadCursor >= 0) {
        // The session under the cursor is read at the chosen half period of the cell's period.
        const int s = CeldaOcupacion(EntidadesVista, config->EntidadCursor, config->DiaCursor,
                                     config->HuecoCursor + config->MediaCursor);
        config->SesionCursor = s >= 0 ? s : -1;
    }
}

void TMarcoSolucion::CursorEnCelda(ConfigCelda* config, int modo, int c, int r)
{
    // HuecoCursor counts half periods, so a period counts twice. In one entity's view with Desde
    // 3, row 2 is the fourth period, so hueco is 6. In an all-entity view with 4 periods and Desde
    // 1, column 7 is day 6 / 4 = 1 and period 6 % 4 = 2, so hueco is 4.
    if (EsUna(modo)) {
        config->DiaCursor = c - 1;
        config->HuecoCursor = (config->Desde - 1 + r - 1) * 2;
        config->EntidadCursor = EntidadActual;
    } else {
        const int horas = std::max(1, HorasVista);
        config->DiaCursor = (c - 1) / horas;
        config->HuecoCursor = ((c - 1) % horas + config->Desde - 1) * 2;
        config->EntidadCursor = r - 1;
        EntidadActual = config->EntidadCursor;
    }
}

int TMarcoSolucion::CeldaActual(int& dia, int& hueco, int& entidad) const
{
    // Reads the grid's own cursor, not the cursor fields of the configuration.
    if (!EsPaginaHorario(PageControl->currentWidget()) || !RejillaVista || !ConfigVista)
        return 0;
    const int col = RejillaVista->Col();
    const int fila = RejillaVista->Fila();
    int periodo;
    if (EsUna(modoVista_)) {
        dia = col - 1;
        // A zero-based period: with Desde 3, row 1 gives 2, the view's first period.
        periodo = fila + ConfigVista->Desde - 2;
        entidad = EntidadActual;
    } else {
        if (HorasVista <= 0)
            return 0;
        dia = (col - 1) / HorasVista;
        periodo = (col - 1) % HorasVista + ConfigVista->Desde - 1;
        entidad = fila - 1;
    }
    // A cell outside the view's period range, the week or the entity list is not a data cell, so
    // it yields 0.
    if (entidad < 0 || entidad >= CuentaEntidades(EntidadesVista) || periodo < ConfigVista->Desde - 1
        || periodo > ConfigVista->Hasta - 1 || periodo < 0 || periodo >= NumHoras || dia < 0 || dia >= NumDias)
        return 0;
    // The half comes from the view's cursor, and only in half-period mode.
    hueco = periodo * 2 + (MediasHoras ? ConfigVista->MediaCursor : 0);
    return 1;
}

bool TMarcoSolucion::DrawGridKeyDown(int tecla)
{
    // In half-period mode the arrows step by halves: the grid moves only
    // from the half nearest the next row.
    if (!MediasHoras || !ConfigVista)
        return false;
    // Up from the lower half stays in the cell and is taken. Up from the upper half marks the
    // lower half and lets the grid go up, so the cursor lands on the lower half of the period
    // above. Down mirrors this, and other keys are left alone.
    if (tecla == Qt::Key_Up) {
        if (ConfigVista->MediaCursor == 1) {
            ConfigVista->MediaCursor = 0;
            return true;
        }
        ConfigVista->MediaCursor = 1;
    } else if (tecla == Qt::Key_Down) {
        if (ConfigVista->MediaCursor == 0) {
            ConfigVista->MediaCursor = 1;
            return true;
        }
        ConfigVista->MediaCursor = 0;
    }
    return false;
}

void TMarcoSolucion::DrawGridKeyUp(int)
{
    // After the grid has moved, the view's cursor and the session under it are worked out again
    // from the grid's cell. A negative column or row counts as 1.
    if (!RejillaVista || !ConfigVista)
        return;
    ConfigCelda* config = ConfigVista;
    const int c = RejillaVista->Col() < 0 ? 1 : RejillaVista->Col();
    const int r = RejillaVista->Fila() < 0 ? 1 : RejillaVista->Fila();
    CursorEnCelda(config, modoVista_, c, r);
    if (EntidadActual >= CuentaEntidades(EntidadesVista))
        return;
    const int s = CeldaOcupacion(EntidadesVista, config->EntidadCursor, config->DiaCursor,
                                 config->HuecoCursor + config->MediaCursor);
    config->SesionCursor = s >= 0 ? s : -1;
    RefrescarSoluc();
}

// ---- Drag and drop ----------------------------------------------------------------

void TMarcoSolucion::DrawGridMouseDown(Qt::MouseButton, int x, int y)
{
    // The cursor and every window are updated first. The drag source is then taken from the grid
    // cell and the half period CeldaActual resolves.
    CeldaRaton(RejillaVista, ConfigVista, x, y);
    RefrescarSoluc();
    int dia, hueco, entidad;
    if (!CeldaActual(dia, hueco, entidad))
        return;
    ArrastreDia = dia;
    ArrastreHueco = hueco;
    ArrastreEntidad = entidad;
    const int s = CeldaOcupacion(EntidadesVista, entidad, dia, hueco);
    ArrastreSesion = s >= 0 ? s : -1;
    // The free text in the source cell, if any, goes with the session; the drop needs one of the
    // two not to be negative.
    ArrastreTexto = BuscarTextoCelda(dia, hueco, EntidadesVista, entidad);
    RejillaVista->CursorArrastre(true);
    // Only a press on a data cell starts a drag.
    Arrastrando = 1;
}

void TMarcoSolucion::DrawGridMouseUp(Qt::MouseButton, int x, int y)
{
    // A release with no drag started from this window's view is ignored.
    if (!modoVista_ || Arrastrando != 1)
        return;
    CeldaRaton(RejillaVista, ConfigVista, x, y);
    int dia, hueco, entidad;
    const bool destino = CeldaActual(dia, hueco, entidad) == 1;
    // Dropping back on the same day and half period does nothing, even in another entity's row.
    // The grid's cursor and the drag flag are reset in every case.
    if (destino && !(dia == ArrastreDia && hueco == ArrastreHueco) && (ArrastreSesion >= 0 || ArrastreTexto >= 0))
        Soltar(dia, hueco);
    if (RejillaVista)
        RejillaVista->CursorArrastre(false);
    Arrastrando = 0;
}

void TMarcoSolucion::Soltar(int dia, int hueco)
{
    // The entity passed is the source's; only the day and half period of the target go with it.
    OrdenSoltar(EntidadesVista, ArrastreEntidad, ArrastreDia, ArrastreHueco, ArrastreSesion, ArrastreTexto, dia, hueco);
    RefrescarSoluc();
}
