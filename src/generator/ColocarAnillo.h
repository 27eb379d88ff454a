#pragma once
// Placing one ring: the teacher settlement of rings whose teacher comes from
// the distribution, the nesting of the condition levels and depths around
// the search, the exchanges of flexible connections, and the failure report.
#include "model/Datos.h"

#include <cstdint>

// Steps over the session table ring by ring (a ring is a run of consecutive
// indexes). AnilloSiguiente: the highest index of the next ring down;
// AnilloAnterior: the lowest index of the next ring up. A negative index is
// returned unchanged.
int AnilloSiguiente(int i);
int AnilloAnterior(int i);

// 1 placed (or handled), 0 not placed; `hueco` is -1 in the placing modes,
// the ring's former start slot in the moving modes (the ring is already out).
int ColocarSesion(int s, int hueco);
// The searches of one ring under every combination of condition levels and
// depths; 1 when one succeeded.
int Coloca(int s, int hueco);
// Failure report of a ring, and its block taken out.
void NoPuedoColocar(int s);
// 1 when members of the failed flexible ring s were exchanged with another
// ring of its connection and the placement should be tried again.
int ProbarFlexibles(int s, int& a, int& b);
// Connection level to exchange at step k (0 when the steps are exhausted).
int NivelFlexible(int s, int k);
// 1 when every session of ring a has one in ring b with the same row and length.
int MismoPatron(int a, int b);

// The flexible exchange in progress (-1 idle).
extern int32_t FlexPrimera;
extern int32_t FlexActual;
// Depth at which the current search started.
extern int32_t ProfundidadInicial;
