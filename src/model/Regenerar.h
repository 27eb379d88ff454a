#pragma once
// Regeneration of an open solution after the data changed: the session table
// is built again from the current data and every old ring that still exists
// goes back to its slot.
#include "model/Datos.h"

#include <cstdint>

// Open solutions are in step with the data; a solution window regenerates on
// activation when it is 0 and automatic reorganisation is on.
extern int32_t SolucionRegenerada;
// The data changed (a data window's page committed with changes) after the
// open solution was built, regenerated or read: its sessions may not tell
// what the rows now do.
extern uint8_t SolucionAnteriorADatos;

// The old sessions rebuilt against the current data, and the index of the
// last of them; they exist only during Regenerar (null / -1 otherwise).
extern Sesion* SesionesAnteriores;
extern int32_t UltimaSesionAnterior;

// 1 when the session table was rebuilt. 0 when memory ran out or the
// organising steps failed (the message has been shown); the open solution
// (sessions, grids, given counters, HaySolucion) is then as it was before the
// call and SolucionRegenerada is not set.
int Regenerar();

// The solution brought in step with the data as a solution window's
// activation brings it: regenerated when it is out of step and automatic
// reorganisation is on. True when it was regenerated.
bool PonerSolucionAlDia();

// 1 when flexible connection c no longer has the same sessions as before the
// regeneration (compared with SesionesAnteriores), else 0.
int ConexionFlexibleCambiada(int c);
