#pragma once
// The file readers tell the data module what they read: each teacher's
// department and each line of a loaded cell text join their look-up tables.
class TDataMod;
namespace db {
class Cursor;
}

void InstalarEnlacesTablas(TDataMod& modulo);
void QuitarEnlacesTablas();

// Appends `texto` to the one-field table open or not, unless the key index
// `etiqueta` already holds it. Leaves the table as it found it.
void AnadirSiFalta(db::Cursor& tabla, const char* etiqueta, const char* campo,
                   const char* texto);
