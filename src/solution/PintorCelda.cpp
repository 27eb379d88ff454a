/*
 * Draws the cells of the solution's timetable grids and measures their item columns.
 * CoordenadasCelda maps a cell to a day, a period and an entity, either for one entity shown by
 * days and periods or for every entity in rows under day-period columns; headings come from day
 * names, period labels or entity names. A period splits into two halves when MediasHoras is set;
 * each half is coloured, filled with its ring's lines or a free text, and given its permutation
 * digit. DibujarCelda fills the globals SesionesDia, LineasMitad1/2 and MitadPrimera before
 * writing, and EscribirSesionCelda reads them, so it must run inside that call.
 */
#include "solution/PintorCelda.h"

#include "generator/ServiciosSolucion.h"
#include "model/Marcas.h"
#include "reports/ComposicionCelda.h"
#include "model/Ocupacion.h"
#include "solution/Permutar.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

using rejilla::Lienzo;
using rejilla::Rect;
using rejilla::TextoWindows;

// The drawn entity's day, one session index per half period (-1 empty), refilled by every
// DibujarCelda call.
int32_t SesionesDia[40];
int32_t LineasMitad1 = 0;
int32_t LineasMitad2 = 0;
// 1 while the first half is written and 0 for the second; chooses whose hour an hour item prints.
int32_t MitadPrimera = 0;

namespace {

// Items are written from this far into a cell, and cut this far short of its right edge.
constexpr int MargenItems = 10;
constexpr int MargenDerecho = 2;

const QColor Plata(192, 192, 192);
const QColor Gris(128, 128, 128);

template <std::size_t N>
QString Texto(const char (&campo)[N])
{
    return TextoWindows(campo, N);
}

// Modes 1 to 3 show one teacher, group or room by days and periods; 4 to 6 show the whole list in
// rows.
bool EsVistaUna(int modo) { return modo >= 1 && modo <= 3; }

const EntidadHorario* Entidad(const EntidadHorario* lista, int indice)
{
    // Null for an index out of the list's range, and for any list CuentaEntidades does not know.
    return indice >= 0 && indice < CuentaEntidades(lista) ? &lista[indice] : nullptr;
}

// Colours of a half holding session `s` (step by step as the cell shows it:
// subject or connection colours, then fixed, marked and selected), the half
// filled with each.
void ColoresMitad(const VistaCeldas& v, Lienzo& l, int s, const Rect& mitad)
{
    const Sesion* ses = ObtenerSesion(s);
    if (!ses)
        return;
    // A valid connection's colours win over the subject's; with neither, the canvas keeps the
    // caller's colours.
    if (v.ConfigVista->Color) {
        if (ses->NCON != NINGUNO && ConexionValida(ses->NCON)) {
            l.ColorPincel = rejilla::ColorWindows(ListaConexiones[ses->NCON].COLORFONDO);
            l.ColorFuente = rejilla::ColorWindows(ListaConexiones[ses->NCON].COLORFUENT);
        } else if (ses->Asig >= 0 && ses->Asig < NumNomAsg) {
            l.ColorPincel = rejilla::ColorWindows(ListaNomAsg[ses->Asig].COLORFONDO);
            l.ColorFuente = rejilla::ColorWindows(ListaNomAsg[ses->Asig].COLORFUENT);
        }
    }
    // The half is filled with the base colours, then fixed, marked and cursor colours override in
    // that order, and the second fill shows the last.
    l.Rellenar(mitad);
    if (ses->Flags & FLAG_FIJA) {
        l.Estilo = rejilla::EstiloPincel::Solido;
        l.ColorPincel = Plata;
        l.ColorFuente = Qt::black;
    }
    if (ses->Flags & FLAG_MARCADA) {
        l.Estilo = rejilla::EstiloPincel::Solido;
        l.ColorPincel = Gris;
        l.ColorFuente = Qt::white;
    }
    const Sesion* cursor = ObtenerSesion(v.ConfigVista->SesionCursor);
    if (cursor) {
        const FilaAsig* fila = ObtenerFilaAsig(ses->FilaAsig);
        const FilaAsig* filaCursor = ObtenerFilaAsig(cursor->FilaAsig);
        // Black marks sessions of the cursor session's subject row, or of a row sharing that row's
        // connection.
        const bool misma = ses->FilaAsig == cursor->FilaAsig;
        const bool conectada = fila && filaCursor && fila->NCON != NINGUNO && fila->NCON == filaCursor->NCON;
        if (misma || conectada) {
            l.Estilo = rejilla::EstiloPincel::Solido;
            l.ColorPincel = Qt::black;
            l.ColorFuente = Qt::white;
        }
    }
    l.Rellenar(mitad);
}

// The permutation place (1..9) of the ring of s, 0 when none.
int PlazaPermutacion(int s)
{
    if (s < 0)
        return 0;
    // A place counts when its session is any member of s's ring.
    for (int k = 1; k <= 9; ++k)
        if (AnilloPermutar[k].Sesion >= 0 && MismoAnillo(s, AnilloPermutar[k].Sesion))
            return k;
    return 0;
}

void DigitoPermutacion(const VistaCeldas& v, Lienzo& l, int s, int x, int y)
{
    const int k = PlazaPermutacion(s);
    if (k == 0)
        return;
    // '0' + k is the digit of places 1 to 9.
    const QString digito(QChar('0' + k));
    l.Estilo = rejilla::EstiloPincel::Solido;
    l.ColorPincel = Qt::black;
    l.ColorFuente = Qt::white;
    // Written on its own black ground.
    l.Rellenar({x, y, x + l.AnchoTexto(digito), y + l.AltoTexto()});
    l.Texto(x, y, digito);
    // Only the font colour goes back to the view's; the brush stays black.
    l.ColorFuente = v.ColorFuente;
}

// The lines of a half: the ring members of `s` that stand in this period,
// or the free text `t`.
void ContenidoMitad(const VistaCeldas& v, Lienzo& l, const Rect& mitad, int filaEntidad, int s,
                    int dia, int sesion, int texto, int lineasMitad)
{
    // Sessions are written whenever the half has one, and also when it has neither session nor
    // text, so an empty half still gets its preference mark.
    if (sesion >= 0 || texto < 0) {
        int linea = 0;
        int actual = sesion;
        Rect rect = mitad;
        // A broken ring is walked at most once round its length in records.
        for (int pasos = 0; pasos <= UltimaSesion + 1; ++pasos) {
            // 1 is a written line, -1 a member of another entity skipped without a line, -2 a
            // stop.
            const int k = EscribirSesionCelda(v, l, rect, filaEntidad, linea, s, dia, actual);
            if (k == 1) {
                rect.top += v.AltoLinea;
                ++linea;
            }
            if (k == -2)
                break;
            const Sesion* a = ObtenerSesion(actual);
            if (!a)
                break;
            // The walk follows Siguiente and stops back at the first member, at a missing member
            // or when the half is full.
            actual = a->Siguiente;
            const Sesion* siguiente = ObtenerSesion(actual);
            if (!siguiente || actual == sesion || linea >= lineasMitad)
                break;
            const int dias = 2 * NumHoras;
            // A member's start in its day: with NumHoras 6, slot 27 starts at 27 % 12 = 3; a free
            // member gives -1.
            const int inicio = siguiente->Hueco >= 0 ? siguiente->Hueco % dias : -1;
            // Stops once this half lies past the member's end: start 3 and length 2 end before 5,
            // so s = 6 stops.
            if (s >= inicio + siguiente->Duracion)
                break;
        }
        return;
    }
    const TextoCelda* t = ObtenerTextoCelda(texto);
    if (!t)
        return;
    // At most five text lines, each non-empty one on its own line of the half, indented 10.
    for (int k = 0; k < lineasMitad && k < 5; ++k) {
        const QString linea = Texto(t->Lineas[k]);
        if (linea.isEmpty())
            continue;
        const int y = mitad.top + k * v.AltoLinea;
        l.TextoRect({mitad.left, y, mitad.right, mitad.bottom}, mitad.left + 10, y, linea);
    }
}

} // namespace

AnchosItems AnchosItemsVista(const ConfigCelda& config, int modoVista, const QFontMetrics& medida)
{
    // Each item is measured by the font's advance of its converted text; the advance of '0' is
    // passed as well.
    return AnchosItemsCelda(
        config, TipoDeVista(modoVista), true,
        [&](const std::string& texto) { return double(medida.horizontalAdvance(TextoWindows(texto))); },
        medida.horizontalAdvance(QLatin1Char('0')));
}

int AnchoColumnaVista(const AnchosItems& anchos, const ConfigCelda& config)
{
    double suma = 0;
    for (int c = 0; c <= UltimoItemUsado(config); ++c)
        suma += anchos[c];
    // Sums the items up to the last used one and adds both margins: widths 40 and 25 give 10 + 65
    // + 2 = 77; no width at all gives 100.
    return suma > 0 ? MargenItems + static_cast<int>(suma) + MargenDerecho : 100;
}

int CuentaEntidades(const EntidadHorario* lista)
{
    if (!lista)
        return 0;
    if (lista == ListaProf)
        return NumProf;
    if (lista == ListaGrup)
        return NumGrup;
    if (lista == ListaAula)
        return NumAula;
    return 0;
}

bool CoordenadasCelda(const VistaCeldas& v, int c, int r, int& dia, int& periodo, int& entidad)
{
    // Without a configuration the range 1..0 is empty, so no cell counts as inside.
    const int desde = v.ConfigVista ? v.ConfigVista->Desde : 1;
    const int hasta = v.ConfigVista ? v.ConfigVista->Hasta : 0;
    if (EsVistaUna(v.ModoVista)) {
        // One-entity views: column 1 is day 0, and with Desde 3 row 2 is period 2 + 1 = 3.
        dia = c - 1;
        periodo = desde - 1 + r - 1;
        entidad = v.EntidadActual;
    } else {
        // Without periods shown there are no period columns to map.
        const int horas = v.HorasVista > 0 ? v.HorasVista : 1;
        // With 5 periods shown and Desde 1, column 7 is day 6 / 5 = 1 and period 6 % 5 = 1.
        dia = (c - 1) / horas;
        periodo = (c - 1) % horas + desde - 1;
        entidad = r - 1;
    }
    // The outputs are set even when false is answered; headings use them.
    return dia >= 0 && dia < NumDias && periodo >= desde - 1 && periodo <= hasta - 1 && periodo >= 0
           && periodo < NumHoras && entidad >= 0 && entidad < CuentaEntidades(v.EntidadesVista);
}

void DibujarCelda(const VistaCeldas& v, Lienzo& l, int c, int r, const Rect& R)
{
    if (!v.ConfigVista || !v.EntidadesVista
        || (v.EntidadesVista != ListaProf && v.EntidadesVista != ListaGrup && v.EntidadesVista != ListaAula))
        return;
    const ConfigCelda& cfg = *v.ConfigVista;
    // Lines of the cell, doubled in half-period mode: NLin 3 with halves gives 6, split below into
    // 3 and 3.
    const int n = cfg.NLin * (MediasHoras + 1);
    for (int32_t& k : SesionesDia)
        k = -1;

    int dia, periodo, entidad;
    const bool dentro = CoordenadasCelda(v, c, r, dia, periodo, entidad);
    // The cell's first half-period index in the day; s+1 is its second half.
    const int s = periodo * 2;
    const int cuenta = CuentaEntidades(v.EntidadesVista);
    const bool una = EsVistaUna(v.ModoVista);
    // Rows past the list's end draw nothing, not even a heading.
    if (entidad >= cuenta)
        return;

    // Headings, in the canvas's colours, cut to the cell.
    if (r == 0 || c == 0) {
        if (r == 0 && c == 0)
            return;
        QString texto;
        if (c == 0) {
            if (una) {
                if (s >= 0 && s < 40)
                    texto = Texto(EtiquetasHoras[s].Texto);
            } else if (const EntidadHorario* e = Entidad(v.EntidadesVista, entidad)) {
                texto = v.ModoVista == 4 ? Texto(e->NOMBRE) : Texto(e->ABREV);
            }
        } else if (una) {
            if (c - 1 < 7)
                texto = Texto(NombresDias[c - 1]);
        } else if (dia >= 0 && dia < 7 && s >= 0 && s < 40) {
            texto = Texto(NombresDias[dia]) + "-" + Texto(EtiquetasHoras[s].Texto);
        }
        l.TextoRect(R, R.left + 5, R.top, texto);
        return;
    }
    if (!dentro)
        return;

    const EntidadHorario& ent = v.EntidadesVista[entidad];
    const int base = dia * NumHoras * 2;
    for (int k = 0; k < 2 * NumHoras && k < 40; ++k)
        SesionesDia[k] = ent.Ocupacion ? ent.Ocupacion[base + k] : -1;
    // Free texts of both halves, -1 without one; a text keeps a half from joining the one above.
    const int t1 = BuscarTextoCelda(dia, s, v.EntidadesVista, entidad);
    const int t2 = BuscarTextoCelda(dia, s + 1, v.EntidadesVista, entidad);

    LineasMitad1 = (n + 1) / 2;
    LineasMitad2 = n / 2;
    // M is the top of the second half, LineasMitad1 lines below the cell's top.
    const int M = R.top + v.AltoLinea * LineasMitad1;
    Rect mitad1 = R;
    if (MediasHoras)
        mitad1.bottom = M;

    // First half.
    l.Estilo = rejilla::EstiloPincel::Solido;
    l.ColorPincel = Qt::white;
    l.ColorFuente = v.ColorFuente;
    const int S = SesionesDia[s];
    if (S >= 0)
        ColoresMitad(v, l, S, mitad1);

    bool unida = false;
    // In one-entity views, a session continuing the ring of the half above is filled over the
    // dividing line and not written again.
    if (una && S >= 0 && s >= 2 && SesionesDia[s - 1] >= 0 && MismoAnillo(S, SesionesDia[s - 1])
        && t1 == -1) {
        // The session goes on from the period above: one block over the line.
        l.Rellenar({mitad1.left, mitad1.top - 1, mitad1.right, mitad1.bottom});
        unida = true;
    }
    if (!unida) {
        // Cells beyond the view's counted columns or rows keep only their colours.
        if (c - 1 >= v.ColumnasVista || r - 1 >= v.FilasVista)
            return;
        // Without half periods the first half takes every line.
        if (!MediasHoras) {
            LineasMitad1 = n;
            LineasMitad2 = 0;
        }
        MitadPrimera = 1;
        ContenidoMitad(v, l, mitad1, r - 1, s, dia, S, t1, LineasMitad1);
        DigitoPermutacion(v, l, S, R.left + 1, R.top);
    }

    // Second half, in half-period mode only.
    if (MediasHoras) {
        Rect mitad2{R.left, M, R.right, R.bottom};
        l.Estilo = rejilla::EstiloPincel::Solido;
        l.ColorPincel = Qt::white;
        l.ColorFuente = v.ColorFuente;
        const int S2 = SesionesDia[s + 1];
        if (S2 >= 0)
            ColoresMitad(v, l, S2, mitad2);
        // The second half joins the first when it holds the same ring and no text; otherwise a
        // line divides them and it is written below.
        if (S2 >= 0 && MismoAnillo(S2, S) && t2 == -1) {
            l.Rellenar({mitad2.left, mitad2.top - 1, mitad2.right, mitad2.bottom});
        } else {
            l.Linea(R.left, M, R.right, M);
            mitad2.top = M + 1;
            MitadPrimera = 0;
            ContenidoMitad(v, l, mitad2, r - 1, s, dia, S2, t2, LineasMitad2);
            DigitoPermutacion(v, l, S2, R.left + 1, M + 1);
        }
    }

    // Break lines after the period that a break follows.
    if (cfg.Lineas) {
        for (int corte : {Corte1, Corte2, Corte3, Corte4, Corte5, Corte6}) {
            // The line goes after period Corte: Corte 3 matches s + 2 = 6, s = 4, the third
            // period.
            if (corte > 0 && s + 2 == 2 * corte) {
                // One-entity views run periods down, so the line is the bottom edge; otherwise
                // periods run across and it is the right edge.
                if (una)
                    l.Linea(R.left - 1, R.bottom - 1, R.right + 1, R.bottom - 1);
                else
                    l.Linea(R.right - 1, R.top - 1, R.right - 1, R.bottom + 1);
                break;
            }
        }
    }

    // The view's cursor.
    if (cfg.DiaCursor == dia && cfg.HuecoCursor == s && (una || cfg.EntidadCursor == entidad)) {
        // The focus sits 2 pixels inside the cell, and in half-period mode only over the cursor's
        // half.
        Rect foco{R.left + 2, R.top + 2, R.right - 2, R.bottom - 2};
        if (MediasHoras) {
            if (cfg.MediaCursor == 0)
                foco.bottom = M - 2;
            else
                foco.top = M + 2;
        }
        l.RectFoco(foco);
    }
}

int EscribirSesionCelda(const VistaCeldas& v, Lienzo& l, const Rect& rect, int filaEntidad, int linea, int s,
                        int dia, int sesion)
{
    const ConfigCelda& cfg = *v.ConfigVista;
    const bool una = EsVistaUna(v.ModoVista);
    // In teacher lists with AcumularGrupos only the first line is written; any later member
    // answers -2 and ends the walk.
    const bool acumular = v.EntidadesVista == ListaProf && cfg.AcumularGrupos;
    if (acumular && linea > 0)
        return -2;

    // The item columns.
    Rect items[10];
    // Items lie side by side from MargenItems in, each cut at MargenDerecho from the right edge:
    // widths 30 and 20 from left 0 give 10-40 and 40-60.
    int x = rect.left + MargenItems;
    for (int c = 0; c < 10; ++c) {
        const int ancho = static_cast<int>(v.AnchosItem[c]);
        items[c] = Rect{x, rect.top, std::min(x + ancho, rect.right - MargenDerecho), rect.bottom};
        x += ancho;
    }
    auto escribir = [&](int c, const std::string& win1252) {
        if (!win1252.empty())
            l.TextoRect(items[c], items[c].left, items[c].top, TextoWindows(win1252));
    };
    // The mark of the cell: the preference codes over the entity's marks.
    auto marca = [&] {
        const EntidadHorario* e = Entidad(v.EntidadesVista, una ? v.EntidadActual : filaEntidad);
        // '.' when the entity is out of range.
        return std::string(1, e ? MarcaDisponibilidad(*e, dia, s) : '.');
    };

    const Sesion* ses = ObtenerSesion(sesion);
    // With no session only preference items get the mark, on the first line, and -2 ends the walk.
    if (!ses) {
        if (linea == 0)
            for (int c = 0; c < 10; ++c)
                if (ItemDeCodigo(cfg.Columnas[c]) == ItemCelda::Pref)
                    escribir(c, marca());
        return -2;
    }

    // A member counts for the entity resolved through these; one belonging to another entity
    // answers -1 and uses no line.
    const int prof = ProfResuelto(*ses);
    const int grup = GrupResuelto(*ses);
    const int aula = AulaResuelto(*ses);
    switch (v.ModoVista) {
    case 4: if (filaEntidad != prof) return -1; break;
    case 5: if (filaEntidad != grup) return -1; break;
    case 6: if (filaEntidad != aula) return -1; break;
    case 1: if (v.EntidadesVista != ListaProf || v.EntidadActual != prof) return -1; break;
    case 2: if (v.EntidadesVista != ListaGrup || v.EntidadActual != grup) return -1; break;
    case 3: if (v.EntidadesVista != ListaAula || v.EntidadActual != aula) return -1; break;
    default: return -1;
    }

    for (int c = 0; c < 10; ++c) {
        const ItemCelda item = ItemDeCodigo(cfg.Columnas[c]);
        std::string texto;
        switch (item) {
        case ItemCelda::Vacio:
        case ItemCelda::Desconocido:
            break;
        case ItemCelda::Pref:
            if (linea == 0)
                texto = marca();
            break;
        case ItemCelda::Hora:
            if (linea == 0)
                texto = HoraDeFila(MitadPrimera ? s : s + 1);
            break;
        case ItemCelda::Dura:
            if (linea == 0) {
                // The minutes of the rows the session covers from this cell on.
                int k = SesionesDia[s] == sesion ? s : s + 1;
                int minutos = 0;
                while (k < 2 * NumHoras && k < 40 && SesionesDia[k] >= 0 && MismoAnillo(sesion, SesionesDia[k])) {
                    minutos += MinutosDeFila(k);
                    k += MediasHoras ? 1 : 2;
                }
                texto = TextoDura(minutos);
            }
            break;
        default:
            TextoItemSesion(item, sesion, acumular, texto);
            break;
        }
        escribir(c, texto);
    }
    // Tells ContenidoMitad that a line was used.
    return 1;
}
