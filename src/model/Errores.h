#pragma once
// The error table of the checks: rows (TEXTO, TABLA, LINEA, ITEM) appended to
// "errores.dbf" through the cursor that the data module hands over when it
// opens that table.

#include <functional>

namespace db { class Cursor; }

// Set to 1 by every row that names a record (LINEA >= 0); a flag, not a count.
extern int NumErrores;
// While 0 the table checks do nothing at all (bulk loads, windows closing).
extern unsigned char ComprobacionActiva;

// The data module calls this when it opens its error table (null: none).
void EstablecerTablaErrores(db::Cursor* tabla);
db::Cursor* TablaErroresActual();

// Appends one row and posts it; linea >= 0 sets NumErrores. Texts are
// Windows-1252 bytes. Without an error table only NumErrores is touched.
void AnadirError(const char* texto, const char* tabla, int linea, int item);

// Empties the error table (it stays open) and clears NumErrores. The main
// window's BorrarErrores calls this and then closes the error pane.
void BorrarErrores();

// The main window's BorrarErrores once it is installed (the checks empty the
// table through it, so the data window's error pane closes too); until then
// BorrarErrores alone.
void BorrarErroresVentana();
void InstalarBorrarErroresVentana(std::function<void()> borrar);
