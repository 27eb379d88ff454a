#pragma once
// Subject names between the data set (ListaNomAsg) and the working table
// "nomasg.dbf" of the data module. The data window calls these at its
// creation and when its subject-name tab is committed; it places its error
// pane after each read.
#include "dataentry/ModoLectura.h"

class TDataMod;

// Empties TablaNomAsg and appends one row per subject name in memory order,
// N = position + 1; TablaNomAsgList is reopened. The table ends on its first
// row.
void VolcarNomAsgATabla(TDataMod& dm);

// Reads TablaNomAsg in its current order (N) into ListaNomAsg, up to its
// capacity (rows beyond it are left out with a message), sets NumNomAsg and
// runs the subject-name check. The table stays on the row it was on. The
// backup's copy (ModoLectura::Copiar) only reads.
void CargarNomAsgDeTabla(TDataMod& dm, ModoLectura modo = ModoLectura::Comprometer);
