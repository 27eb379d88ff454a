#pragma once
// What putting a session or the held free text into a cell would cost: the
// rings that stand in the way (the displaced list), what blocks it, the
// marks and preferences it breaks; and, for a session whose room is chosen
// at placement, the choice of a free room in TFormSelecAula.
//
// The displaced list has TAM_LISTA_DESPLAZADAS entries set to -1 by the
// caller; the analyses write into its first MAX_DESPLAZADAS entries one
// session per ring in the way, so a -1 always ends it.
#include "model/Datos.h"

#include <cstdint>

constexpr int TAM_LISTA_DESPLAZADAS = 40;
constexpr int MAX_DESPLAZADAS = 20;

// Flags of the result word (flags * 256 + count of listed entries).
constexpr int DESPL_MISMO_DIA = 1;  // same subject and group already that day
constexpr int DESPL_NO_CABE = 2;    // the session passes the end of the day
constexpr int DESPL_FIJA = 4;       // a fixed or locked session is in the way
constexpr int DESPL_MAX_DIA = 8;    // the teacher's daily maximum
constexpr int DESPL_CORTE = 16;     // the session stands across a break

// Analysis of session s (index indice) at start slot hueco: the rings in the
// way go into lista; returns flags * 256 + the entries before the first -1.
// May ask for a room (and store it as the session's chosen room).
int AnalizarDesplazadas(Sesion* s, int hueco, int32_t* lista);
// The same for the held text at hueco: 1024 (a fixed session in the way) or
// the count.
int AnalizarDesplazadasTexto(int hueco, int32_t* lista);
// 1, or the first broken mark over the span: -1..-3 forbidden for group,
// teacher, room; -4..-6 undesired; -7 / -8 forbidden / undesired for the
// row; then -10..-12 day-count preferences of group, teacher, room.
int ComprobarPrefSesion(const Sesion* s, int hueco);
// 1, or -1..-6 as above for the held text's entities at hueco.
int ComprobarPrefTexto(int hueco);

// Whether the ring of session r (or any of its members) is already listed.
bool AnilloEnLista(const int32_t* lista, int r);
