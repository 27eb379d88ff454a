#pragma once
// Third organising step: the session table, built from the assignment rows in
// the order of OrdenAsig. Every session-length token becomes one session; the
// sessions of one connection column form a ring of consecutive indexes, and
// parenthesised columns become back-to-back blocks.
#include "model/Datos.h"

// 1 when the session table is built, 0 otherwise (the message has been
// shown). Consumes and frees OrdenAsig; leaves every session unplaced and the
// grids empty; HaySolucion takes the result.
int Apila();

// Links a placed session whose teacher comes from a distribution row to that
// row, and counts the group once for the chosen teacher of each row.
void EnlazarAsigProf(int s);
