#pragma once
// A finished run written out session by session, so that the timetables of
// two builds (or a build and a stored one) can be compared byte for byte.
#include <cstdint>
#include <string>

namespace sintetico {

// Text of the run: the candidate slots evaluated, then one line per session
// of the table with every field of its record, then the groups given to each
// teacher of every distribution row.
std::string VolcarSolucion(int64_t evaluaciones);
// Writes that text to `ruta`; false when it cannot be written.
bool EscribirVolcado(const std::string& ruta, int64_t evaluaciones);

} // namespace sintetico
