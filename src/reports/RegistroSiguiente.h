#pragma once
// How a report fed by a table asks for its next record: the first time the
// first record, then the next. A closed table, the end of it or a read error
// ends the records.
#include "platform/db/Cursor.h"
#include "platform/db/Error.h"

// `primero` says the run has not read yet; it is cleared on the first read.
inline bool RegistroSiguiente(db::Cursor& tabla, bool& primero)
{
    try {
        if (!tabla.Active())
            return false;
        if (primero)
            tabla.First();
        else
            tabla.Next();
        primero = false;
        return !tabla.Eof();
    } catch (const db::Error&) {
        return false;
    }
}
