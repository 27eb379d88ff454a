#pragma once
// The range of timetables by position that the print and the clipboard
// selections share: what their "Desde" and "hasta" boxes take and the number
// each one holds.
#include <string>

#include "platform/db/ReglaCampo.h"

// The number a range box holds: the decimal number at the start of its
// text after any blanks (" 3" is 3, "-2" is -2), 0 when there is none.
int NumeroDeRango(const std::string& texto);
// What a range box takes as it is typed: a position, 0 (no range) up to the
// capacity of the largest entity array.
db::ReglaCampo ReglaRangoHorarios();
