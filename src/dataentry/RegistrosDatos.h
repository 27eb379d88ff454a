#pragma once
// The record handlers of the data window that need no window: the repeated
// abbreviation of a teacher, group or room, the order buttons that rebuild
// an entity table and its array in a chosen order, and the lines of a
// teacher's shares of the distribution. Texts are Windows-1252.
#include <string>
#include <vector>

class TDataMod;
namespace db { class Cursor; }

enum class ClaseEntidad { Profesor, Grupo, Aula };

// Records of the table whose ABREV equals that of the current record (exact
// comparison), the record being edited counted with its typed value; the
// table does not move, so a pending edit stays pending.
int ContarAbrevRepetida(db::Cursor& tabla);
// The warning when the current abbreviation is repeated: "Este profesor ya
// existe." ...; false when it is not.
bool AvisarAbrevRepetida(db::Cursor& tabla, ClaseEntidad clase);

// The index an order button of the kind selects (its Tag, from 1); empty
// when the Tag names none.
std::string IndiceOrden(ClaseEntidad clase, int tag);
// Reorders the kind: refused with its message while a solution is in memory
// (false); otherwise the table is read into memory in the index's order and
// rebuilt from memory, so that both keep that order.
bool Reordenar(TDataMod& dm, ClaseEntidad clase, int tag);

// One line per share of the teacher in the distribution rows:
// "%d grupos de %s niv %s cur %s (%2.1f h)".
std::vector<std::string> LineasAsigDeProf(const std::string& abrev);
