#pragma once
// The subject-teacher distribution between the data set and the working
// table "asigprof.dbf" of the data module (TablaAsigProf).
#include "dataentry/ModoLectura.h"

class TDataMod;

// Empties TablaAsigProf and appends one row per distribution row in memory,
// N = its index + 1, then the ten teacher and group-count pairs; the table
// ends on its first row.
void VolcarAsigProfATabla(TDataMod& dm);

// Reads TablaAsigProf in its current order into the distribution rows, up to
// their capacity (further rows are left out and the user is told); the
// counters of groups already given start at 0 and the slots past the rows
// read are emptied. The table stays on the row it was on; then the
// distribution check runs. The backup's copy (ModoLectura::Copiar) only
// reads.
void CargarAsigProfDeTabla(TDataMod& dm, ModoLectura modo = ModoLectura::Comprometer);
