#pragma once
// Assignment rows between the data set and the working table "asig.dbf" of
// the data module (TablaAsig, with TablaAsigEstruct as the second view on the
// same file), and the distribution rows that rows with a "*" teacher need.
#include "dataentry/ModoLectura.h"

class TDataMod;

// Empties TablaAsig and appends one row per assignment row in memory whose
// ASIG is not empty, N = its index + 1 (erased rows leave gaps in N);
// TablaAsigEstruct is opened again and TablaAsig ends on its first row.
void VolcarAsigATabla(TDataMod& dm);

// Reads every row of TablaAsig (its filter set aside for the read and put
// back afterwards) in its current order into the assignment rows, up to
// their capacity (rows beyond it are left out with a message); NCON texts not
// in their "%03d" form are rewritten in the table. Then the keys are rebuilt
// (AsignaClav), CompletarAsigProf runs and the assignment check. TablaAsig
// stays on the row it was on; TablaAsigEstruct is opened again. The backup's
// copy (ModoLectura::Copiar) only reads, the edits of TablaAsigEstruct with
// the rest, and keeps the distribution rows' message to itself.
void CargarAsigDeTabla(TDataMod& dm, ModoLectura modo = ModoLectura::Comprometer);

// Writes the PROF of assignment row `fila` in memory into its record of an
// open TablaAsig: the record at that position of the table's order, its
// filter set aside, as CargarAsigDeTabla reads them. So a change made to the
// rows while the data window is open survives the window's next commit.
void EscribirProfAsigEnTabla(TDataMod& dm, int fila);

// Adds a distribution row (subject, level, course; no teachers yet) for
// every row with a "*" teacher whose group is known and whose subject, level
// and course have none. When the distribution array is full the rest are
// left out with a message (when `avisar`).
void CompletarAsigProf(bool avisar = true);
