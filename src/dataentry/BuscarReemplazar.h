#pragma once
// Find and replace in one column of a data grid's table: the match rule and
// the walk through the table, record by record, in either direction. The
// floating find window reads its options and calls these.
#include <string>
#include <string_view>

#include "platform/db/Cursor.h"

struct OpcionesBuscar {
    bool palabraCompleta = false; // the field's whole text, not a part of it
    bool mayoMin = true;          // capitals and small letters alike
    bool abajo = true;            // towards the end of the table
};

// 1 when the field's text matches the sought text (Windows-1252): equal with
// palabraCompleta, otherwise containing it (an empty text never matches).
int Coincide(std::string_view campo, std::string_view buscado, const OpcionesBuscar& opciones);

// Moves the table to the next record, in the chosen direction, whose field
// matches; the record it starts on is not tested. 1 found; 0 when nothing
// matched, the table then at its last (down) or first (up) record.
int BuscarSiguiente(db::Cursor& tabla, const std::string& campo, std::string_view buscado,
                    const OpcionesBuscar& opciones);
// The whole value of the field of the current record becomes the
// replacement, the record left in edit state (posted when it is left).
void Reemplazar(db::Cursor& tabla, const std::string& campo, std::string_view reemplazo);
// Find next and replace, until a search fails; the number of records changed.
int ReemplazarTodo(db::Cursor& tabla, const std::string& campo, std::string_view buscado,
                   std::string_view reemplazo, const OpcionesBuscar& opciones);
