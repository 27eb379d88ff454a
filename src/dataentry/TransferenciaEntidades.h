#pragma once
// Teachers, groups and rooms between the data set (ListaProf, ListaGrup,
// ListaAula) and the working tables "prof.dbf", "grup.dbf" and "aula.dbf" of
// the data module, mark strings (CUAD1, CUAD2) and preference texts included.
// The data window calls these at its creation, when an entity tab is
// committed and from its order buttons; it places its error pane after each
// read.
#include "dataentry/ModoLectura.h"

class TDataMod;

// Empty the kind's table and append one row per record in memory order
// (each record keeps its own N); the list table is reopened and the table
// ends on its first row.
void VolcarProfATabla(TDataMod& dm);
void VolcarGrupATabla(TDataMod& dm);
void VolcarAulaATabla(TDataMod& dm);

// Read the kind's table in its current order into the array, up to its
// capacity (rows beyond it are left out with a message), set the count and
// run the kind's check. A position that never held a record gets a mark
// string of '.' and an occupancy grid of -1. The table stays on the row it
// was on. The backup's copy (ModoLectura::Copiar) only reads.
void CargarProfDeTabla(TDataMod& dm, ModoLectura modo = ModoLectura::Comprometer);
void CargarGrupDeTabla(TDataMod& dm, ModoLectura modo = ModoLectura::Comprometer);
void CargarAulaDeTabla(TDataMod& dm, ModoLectura modo = ModoLectura::Comprometer);
