#pragma once
// What the generator uses of the solution window's shared state and workers:
// the session handed to the generator, the rows left displaced by the last
// accepted placement, the free text of a cell and the change list.
#include "model/Datos.h"

#include <cstdint>

// The session the modes "PonerEditada" and "MoverEditada" work on (-1 none).
extern int32_t SesionEditadaGen;

// Assignment rows of the sessions the last accepted placement left taken
// out, filled from the start, -1 for empty entries; read by
// "PonerDesplazadas". Room for one entry per session (a big ring may displace
// hundreds) and a free entry after them.
constexpr int MAX_ASIG_DESPLAZADAS = SESIONES_RESERVADAS;
constexpr int TAM_ASIG_DESPLAZADAS = MAX_ASIG_DESPLAZADAS + REPUESTO_REGISTROS;
extern int32_t AsigDesplazadas[TAM_ASIG_DESPLAZADAS];

// Index of the first used cell text at that day and half period whose
// teacher (ListaProf), group (ListaGrup) or room (ListaAula) abbreviation is
// the entity's; -1 when none or when the array is none of the three.
int BuscarTextoCelda(int dia, int mediaHora, const EntidadHorario* lista, int entidad);

// Every entry of the change list free (-1) and NumCambios 0.
void BorrarListaCambios();
