#pragma once
// The held item of the solution windows (one for all of them): the held
// session with the edit strings that describe it, or a copy of a held free
// cell text; making a session the held one, reading the strings back into
// indexes, and searching the sessions by those strings.
//
// At most one of a session and a text is held: holding one releases the
// other. SesionEditadaGen, the copy the generator works on, follows
// SesionEditada only through SeleccionarSesion.
#include "generator/ServiciosSolucion.h"
#include "model/Datos.h"

#include <cstdint>
#include <cstring>
#include <string>

constexpr int TAM_CAMPO_EDITADO = 10;
constexpr int TAM_POSICION_EDITADA = 40;

extern int32_t SesionEditada;          // held session, -1 none
extern TextoCelda TextoCeldaEditado;   // held free text; Hueco -1 when none is held
extern int32_t PosTextoEditado;        // slot of the held item when selected, -1 none
extern char AsigEditada[TAM_CAMPO_EDITADO]; // subject abbreviation
extern char GrupEditado[TAM_CAMPO_EDITADO]; // group abbreviation
extern char ProfEditado[TAM_CAMPO_EDITADO]; // teacher (own, else chosen)
extern char AulaEditada[TAM_CAMPO_EDITADO]; // room (own, else chosen)
extern char SesiEditada[TAM_CAMPO_EDITADO]; // length: whole periods, "½" when odd
extern char TipoEditado[TAM_CAMPO_EDITADO]; // TIPO character
extern char PosicionEditada[TAM_POSICION_EDITADA]; // "Dia: %d, Hora: %1.1f"
extern char ProfVarEditado[TAM_CAMPO_EDITADO];     // "*" for a teacher chosen at placement
extern char AulaVarEditada[TAM_CAMPO_EDITADO];     // the row's room pattern for a chosen room

// Holds session s (-1: nothing), fills the edit strings from it, releases
// the held text and writes status panel 1.
void SeleccionarSesion(int s);
// Resolves the edit strings into indexes (29999 for an empty group, teacher
// or room; -1 for one that matches only as a pattern). 0 done; 1 refused,
// with its message shown.
int LeerCamposSesion(int& asig, int& grup, int& prof, int& aula);
// The session the edit strings describe, searched cyclically from inicio
// (from 0 unplaced sessions first); it becomes SesionEditada. -1 with a
// message when there is none.
int BuscarSesionCampos(int inicio);
// The next other session after k, cyclically, with its subject, its group
// (when k has one) and, when k has a teacher (its own or the one chosen for
// it), a teacher of its own or that teacher chosen; it becomes SesionEditada
// with its position. None: -1 and the position "Sesión desconocida". A
// negative k is returned as it is.
int BuscarOtraSesion(int k);

// Length text of n half periods: "1", "0½", "1½" (Windows-1252 "½").
void TextoDuracion(int medias, char* destino, int capacidad);
// "Dia: %d, Hora: %1.1f" of a slot; day 0 and hour 0.0 for -1.
void TextoPosicion(int hueco, char* destino, int capacidad);

// Abbreviation of subject, group, teacher or room i; "" when i names none in use.
const char* AbrevAsig(int i);
const char* AbrevGrup(int i);
const char* AbrevProf(int i);
const char* AbrevAula(int i);
// Writes a Windows-1252 text into status panel 1.
void TextoPanelSeleccion(const char* texto);

// The text of a fixed char field, up to its NUL or its end.
template <size_t N>
std::string TextoCampo(const char (&campo)[N])
{
    return std::string(campo, strnlen(campo, N));
}
// Index of the group, teacher or room (by the array) whose abbreviation is
// exactly abrev; -1 for an empty text, a pattern or nothing.
int EntidadExacta(const EntidadHorario* lista, const std::string& abrev);
// The group, teacher and room a cell text names (-1 each for none).
void EntidadesDeTexto(const TextoCelda& t, int& grup, int& prof, int& aula);
