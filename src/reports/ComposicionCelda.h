#pragma once
// The text of a timetable cell, item by item, as the cell configuration of a
// view names the items: what each item code means, the entities a session
// counts for, the availability mark of a half-slot, the groups of a ring
// accumulated on one line, and the composition of one printed line of a cell.
// Plain code over the data model and the settings; texts are Windows-1252.
// The printed timetables and the copy to the clipboard both use it.
#include "model/Datos.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

struct ConfigCelda;

// The items a column of a cell configuration can show.
enum class ItemCelda {
    Vacio,       // "." or a code shorter than two characters
    Pref,        // availability mark of the half-slot
    As4, As8, As40,
    Pr4, Pr40, Dep,
    Gr, Tur, Niv, Cur, Gru,
    Au4, Au40,
    Edif, Con,
    Hora, Dura,
    Desconocido, // two or more characters that name no item: prints nothing
};

// The item of a configuration code (char[5]), compared without regard to case.
ItemCelda ItemDeCodigo(const char (&codigo)[5]);
// The last column (0..9) whose code has two or more characters; -1 when none.
int UltimoItemUsado(const ConfigCelda& config);

// The width of each item column of a cell, one per column a cell
// configuration holds.
using AnchosItems = std::array<double, 10>;

// True for an item that shows a code or a figure: the abbreviations of
// subjects, teachers, groups and rooms, the parts of a group's code, the
// building, the connection, the mark, the start time and the length. Cut,
// such a text reads as another one, so its column widens to hold it whole.
// A name (of a subject, a teacher, a room or a department) keeps the width
// the planner set and is cut to it.
bool ItemEntero(ItemCelda item);

// Kinds of entity a timetable shows.
constexpr int TIPO_PROF = 1;
constexpr int TIPO_GRUP = 2;
constexpr int TIPO_AULA = 3;
// The entity array of a kind (null for any other value).
EntidadHorario* ListaDeTipo(int tipo);
int CuentaDeTipo(int tipo);

// The entity a session counts for, after reassignment and choice: an index
// of the array in use, or NINGUNO. A chosen teacher or room counts only when
// the row's own is a pattern (29998).
int ProfResuelto(const Sesion& s);
int GrupResuelto(const Sesion& s);
int AulaResuelto(const Sesion& s);
// True when the session counts for entity `entidad` of the kind.
bool SesionDeEntidad(const Sesion& s, int tipo, int entidad);

// The GRUPO letters of the ring members of session s whose group field (as
// stored) is a group and whose teacher field equals s's, in ring order from
// s, joined by ",".
std::string GruposAcumulados(int s);

// The text of an item that depends on the session alone (every item but
// Pref, Hora and Dura): false when its condition does not hold (no subject,
// no resolved teacher, group or room). With `acumular` the Gru item gives
// the accumulated groups of the ring.
bool TextoItemSesion(ItemCelda item, int s, bool acumular, std::string& texto);

// The width of a column that shows codes or figures whose widest text is
// `mayor` wide: `ancho`, or as much wider as that text and `hueco` after it
// need, so that every text stands whole and apart from the next. The cells
// of the timetables on screen and paper and the columns of the lists all
// widen by it.
double AnchoEntero(double ancho, double mayor, double hueco);

// The widest text an item shows for the data in memory, as `ancho` measures
// Windows-1252 text (0 when it shows none). With `acumular` the Gru item
// gives the accumulated groups; `duraHastaFin` as in CeldaImpresa.
double AnchoMayorItem(ItemCelda item, bool acumular, bool duraHastaFin,
                      const std::function<double(const std::string&)>& ancho);
// The widths of the item columns of a cell (0 past the last item used):
// each its configured width; an item that shows codes (ItemEntero) as much
// wider as its widest text for the data in memory, measured by `ancho`
// (Windows-1252 text), and `hueco` after it need, so that it stands whole
// and apart from the next. `tipo` is the kind of entity shown (teachers
// accumulate groups); `duraHastaFin` as in CeldaImpresa. Screen and paper
// both lay their cells out by it.
AnchosItems AnchosItemsCelda(const ConfigCelda& config, int tipo, bool duraHastaFin,
                             const std::function<double(const std::string&)>& ancho, double hueco);

// The availability mark of half-slot `mediaHora` (0 .. 2 * NumHoras - 1) of
// day `dia` for the entity: its preference codes (special marks included)
// over a week of '.', and its mark string wherever they leave '.'. '.' for a
// slot outside the week.
char MarcaDisponibilidad(const EntidadHorario& entidad, int dia, int mediaHora);

// Start time and length in minutes of half-period row i (0..39), bounded.
std::string HoraDeFila(int i);
int MinutosDeFila(int i);
// The text of the "Dura" item for a number of minutes.
std::string TextoDura(int minutos);
// The most minutes a printed "Dura" item can show: the whole day of the
// week's periods (`duraHastaFin`, summed to a session's end), else the
// longest period.
int MinutosDuraMaximos(bool duraHastaFin);
// The label text of the first half of period p (from 0), and a day's name.
std::string TextoPeriodo(int p);
std::string NombreDia(int d);

// One line of a printed cell: the text of each of the ten item columns;
// `escrito` marks the columns the composer filled (possibly with "").
struct LineaCelda {
    std::string texto[10];
    bool escrito[10] = {};
};

// What the printed composer needs of the cell being filled.
struct CeldaImpresa {
    const ConfigCelda* config = nullptr;
    int tipo = TIPO_PROF;             // kind of the printed entity
    int entidad = -1;                 // its index
    const int32_t* ocupacionDia = nullptr; // its grid cells of the day: 2 * NumHoras
    int lineasMitad1 = 1;             // label lines of a cell's first half
    // "Dura": true sums the minutes to the end of the session within the
    // day; false gives the length of the cell's period.
    bool duraHastaFin = true;
};

// Results of ComponerLineaImpresa.
constexpr int LINEA_USADA = 1;    // the line describes a session of the entity
constexpr int LINEA_AJENA = -1;   // the session does not belong to the entity
constexpr int CELDA_ACABADA = -2; // stop composing this half

// Composes line k of the cell of day d whose period starts at half-slot h
// (2 * period, within the day) for session s, or for a free half-slot when
// s is negative (only its mark, on the first line of a half). Lines from
// lineasMitad1 on belong to the second half.
int ComponerLineaImpresa(const CeldaImpresa& celda, int s, int d, int k, int h, LineaCelda& linea);

// ---- The clipboard's cell text ----
// Kind of entity of a solution view mode (1..3 one, 4..6 all teachers,
// groups, rooms); 0 for another mode.
int TipoDeVista(int modoVista);
// The cell configuration of a view mode (ConfigCeldas); null for another mode.
ConfigCelda* ConfigDeVista(int modoVista);

// Composes row `fila` (from 0, within one half) of the clipboard cell of
// day `dia` and half-slot `hueco` of the day that holds session s: the
// (fila + 1)-th member of the ring of s, walked from s, that belongs to the
// entity of `celda` (config, tipo, entidad and ocupacionDia are read).
// Each item is plain text of its fixed width followed by `separador`; the
// last separator becomes `fin` (the text is `fin` alone when no item
// applies). "Dura" is the length of the whole session from this half-slot
// on, in minutes. Answers LINEA_USADA, LINEA_AJENA when the ring has no
// such member, CELDA_ACABADA when the cell has no more rows.
int ComponerFilaClip(const CeldaImpresa& celda, int s, int fila, int hueco, int dia, char fin,
                     const std::string& separador, std::string& texto);

// The next member of the ring of s; -1 when s or its link is no session.
int SiguienteDelAnillo(int s);
// True when half-slot h of the day lies before the end of session s within
// its day (its start within the day plus its length).
bool AntesDelFinDeSesion(int s, int h);

// Composes one half of a cell: the members of the ring of s0 that belong to
// the entity, one per line from `desde`, in ring order from s0.
// escribir(s, k) composes line k for session s and answers as
// ComponerLineaImpresa. The walk stops when a half is finished, back at s0,
// when the half's lines (below `hasta`) are used, or at a member that has
// ended before h.
template <class Escribir>
void ComponerMitad(int s0, int desde, int hasta, int h, Escribir escribir)
{
    int k = desde;
    int s = s0;
    for (int pasos = 0; pasos <= UltimaSesion + 1; ++pasos) {
        const int resultado = escribir(s, k);
        if (resultado == LINEA_USADA)
            ++k;
        if (resultado == CELDA_ACABADA)
            return;
        s = SiguienteDelAnillo(s);
        if (s < 0 || s == s0 || k >= hasta || !AntesDelFinDeSesion(s, h))
            return;
    }
}
