#pragma once
// The workers behind the solution window's hand-editing commands: fix and
// mark toggles and their spreading, taking a ring or a free text out of a
// cell and holding it, putting the held item into a cell, the distribution
// counters, the free cell texts, and the start of a connection block.
//
// A cell is (entity array of the view, entity index, day, half period of the
// day); its slot is day * 2 * NumHoras + half period. Every state change
// reaches the whole ring of the session found in the cell.
#include "generator/ServiciosSolucion.h" // BuscarTextoCelda, BorrarListaCambios
#include "model/Datos.h"
#include "solution/Seleccion.h"

// Session index in that cell of the entity's grid; -1 when the cell is free
// or is no cell of a timetable in use.
int SesionEnCelda(const EntidadHorario* lista, int entidad, int dia, int mediaHora);

// Whether every session of the ring of s stands at hueco in the grids of
// its group, teacher and room, each cell holding it or another session of
// its ring (PonerAnillo skips a taken cell of a member after the first, so
// sessions of one ring that share a group, teacher or room share its cell).
bool AnilloColocadoEntero(int s, int hueco);
// Places the ring of s at hueco (PonerAnillo) and answers whether it stands
// there whole: every hand edit that puts a ring checks it so.
bool PonerAnilloEntero(int s, int hueco);
// The line a hand edit reports when a ring could not be placed whole.
constexpr const char* TEXTO_ANILLO_INCOMPLETO = "No se puede colocar la sesi\xF3n completa en esa celda.";

// Toggle the fixed / marked bit of every session of the ring in the cell,
// each its own; when the cell's session is marked / fixed, the ring's
// marked / fixed bits are toggled first.
void FijarSesion(const EntidadHorario* lista, int entidad, int dia, int mediaHora);
void MarcarSesion(const EntidadHorario* lista, int entidad, int dia, int mediaHora);
// Give every ring of the entity's week the fixed / marked state of the ring
// in the cell (the other bit cleared, the search lock kept).
void FijarTodo(const EntidadHorario* lista, int entidad, int dia, int mediaHora);
void MarcarTodo(const EntidadHorario* lista, int entidad, int dia, int mediaHora);
// Gives every placed session of the solution the fixed state of the cell's.
// Each of these five marks the solution modified when a flag changes.
void FijarHorario(const EntidadHorario* lista, int entidad, int dia, int mediaHora);
// Takes the ring in the cell out of the timetables and holds the session
// found there; in a free cell, holds the cell's free text and frees its record.
void QuitarDeCelda(const EntidadHorario* lista, int entidad, int dia, int mediaHora);

// Puts the held session's ring (or the held text) into the cell of the day
// and half period, after the placement analysis and its report:
//   0 the held session is placed and no identical unplaced ring is left;
//   1 nothing held, or placed without remarks, or the report said Poner;
//   2 refused (blocking analysis or "No poner"): nothing changed;
//   6 placed, and the displaced sessions go to the generator
//     ("PonerDesplazadas"); any other report answer: placed.
int PonerEnCelda(int dia, int mediaHora);

// One group less / more for the session's chosen teacher in its distribution
// row, unless another placed session outside its ring keeps that teacher on
// that row. The counters stay within 0..255.
void QuitarCuentaAsigProf(int s);
void PonerCuentaAsigProf(int s);
// The same for every session of the ring of s, once per row and chosen
// teacher (signo -1 after taking the ring out, +1 after putting it in).
void CuentaAnilloAsigProf(int s, int signo);

// Holds a copy of cell text t (releasing the held session) and shows it in
// status panel 1; t < 0 only forgets the held position.
void SeleccionarTexto(int t);
// The first free cell-text record, zeroed with slot -1; -1 when all are used.
int NuevoTextoCelda();
// Frees every text whose teacher, group or room has a session at its slot.
void QuitarTextosTapados();
// Index just below the block of connected sessions, placed at one slot, that
// ends at session i (-1 when the block reaches session 0; i when i < 0).
int InicioBloqueConexion(int i);
