#pragma once
// The painter of the timetable views: the headings, and each data cell with
// the sessions placed there (one line per ring member, composed from the
// view's ten item codes), the free cell texts, the mark of an empty cell,
// the subject and connection colours, the fixed, marked and selected states,
// the two halves of a period in half-period mode, the merging of a session
// over several periods, the break lines and the cursor. Plain code over a
// canvas: the solution window hands it its view, tests a recording canvas.
#include "model/Datos.h"
#include "platform/grid/Lienzo.h"
#include "reports/ComposicionCelda.h"
#include "shell/Configuracion.h"

#include <QFontMetrics>

#include <cstdint>

// What the painter reads of a solution window's current view.
struct VistaCeldas {
    int ModoVista = 0;                        // 1..3 one entity, 4..6 all of a kind
    const EntidadHorario* EntidadesVista = nullptr; // ListaProf, ListaGrup or ListaAula
    int EntidadActual = 0;
    int HorasVista = 0;       // periods shown a day
    ConfigCelda* ConfigVista = nullptr;
    int ColumnasVista = 0;
    int FilasVista = 0;
    int AltoLinea = 0;
    QColor ColorFuente = Qt::black; // the grid's font colour
    AnchosItems AnchosItem{};       // the item columns' widths (AnchosItemsVista)
};

// The widths of the item columns of a view's cells in its font: the rule
// printing follows, a code item whole with a figure's width after it.
AnchosItems AnchosItemsVista(const ConfigCelda& config, int modoVista, const QFontMetrics& medida);
// The width of a data column of a view: its items up to the last one used,
// which begin 10 pixels into the cell and end 2 short of its right edge;
// 100 when they come to nothing.
int AnchoColumnaVista(const AnchosItems& anchos, const ConfigCelda& config);

// Painter state, rebuilt for every data cell and read by the composer.
extern int32_t SesionesDia[40]; // the drawn entity's cells of the drawn day
extern int32_t LineasMitad1;
extern int32_t LineasMitad2;
extern int32_t MitadPrimera; // 1 while the first half is composed

// Draws cell (columna, fila) of the view in rectangle r, after the grid has
// filled it with its colour.
void DibujarCelda(const VistaCeldas& vista, rejilla::Lienzo& lienzo, int columna, int fila,
                  const rejilla::Rect& r);

// Writes line `linea` of session `sesion` (or the mark of an empty cell,
// sesion -1) in the rectangle from its top: 1 a line was written; -1 the
// session is not the cell's entity's; -2 nothing more in this half.
// filaEntidad is the grid row - 1 (the entity of the all-entity views), s
// the first half period of the cell's period within the day.
int EscribirSesionCelda(const VistaCeldas& vista, rejilla::Lienzo& lienzo, const rejilla::Rect& r,
                        int filaEntidad, int linea, int s, int dia, int sesion);

// The day, period index (0-based) and entity of a grid cell of the view;
// false when the cell lies outside the week or the view's entities.
bool CoordenadasCelda(const VistaCeldas& vista, int columna, int fila, int& dia, int& periodo,
                      int& entidad);
// Count of the kind of entity array (NumProf, NumGrup, NumAula; 0 otherwise).
int CuentaEntidades(const EntidadHorario* lista);
