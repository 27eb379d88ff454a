#pragma once
// What the table transfers share: the display of a table suspended for a
// whole pass, the data module's loading flag, the message when a table holds
// more rows than the data set takes, and the text of a fixed char field both
// ways.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "dataentry/ModoLectura.h"
#include "platform/db/Cursor.h"
#include "platform/db/CursoresCerrados.h"

#include <vector>

class TDataMod;

// Suspends the table's bound controls until it goes, whatever happens meanwhile.
class ControlesSuspendidos {
public:
    explicit ControlesSuspendidos(db::Cursor& tabla) : tabla_(tabla) { tabla_.DisableControls(); }
    ~ControlesSuspendidos()
    {
        try {
            tabla_.EnableControls();
        } catch (...) {
            // The table's own failure reaches the caller from the pass itself.
        }
    }
    ControlesSuspendidos(const ControlesSuspendidos&) = delete;
    ControlesSuspendidos& operator=(const ControlesSuspendidos&) = delete;

private:
    db::Cursor& tabla_;
};

// DataMod->CargandoTablas set while a writer appends rows from memory.
class CargandoTablas {
public:
    explicit CargandoTablas(TDataMod& dm);
    ~CargandoTablas();
    CargandoTablas(const CargandoTablas&) = delete;
    CargandoTablas& operator=(const CargandoTablas&) = delete;

private:
    TDataMod& dm_;
};

// The table had rows past the capacity of the data set: tells the user that
// only the first `capacidad` of them (`que`, a plural noun) were taken.
void AvisarFilasSobrantes(int capacidad, const char* que);

// The text of a char field that need not be terminated.
inline std::string TextoCampo(const char* campo, std::size_t tam)
{
    return std::string(campo, strnlen(campo, tam));
}

// A text into a fixed char field, cut to leave room for its terminator;
// the bytes after the terminator stay as they were.
void CopiarACampo(char* destino, std::size_t capacidad, std::string_view texto);

// A table's text back into the data set's field, which held `anterior`.
// A char field of the tables keeps no blanks at the end of a text, so when
// the table's text is the old one without its final blanks the old one is
// kept whole; any other text is taken as it is.
void CopiarDeTabla(char* destino, std::size_t capacidad, std::string_view texto, std::string_view anterior);
// The same over what the field holds now.
inline void CopiarDeTabla(char* destino, std::size_t capacidad, std::string_view texto)
{
    CopiarDeTabla(destino, capacidad, texto, TextoCampo(destino, capacidad));
}

// Opens the table when it is closed.
inline void Abrir(db::Cursor& tabla)
{
    if (!tabla.Active())
        tabla.Open();
}

// A row appended, filled by `llenar` and posted. A row that cannot be filled
// or posted is dropped, so that no half-written row waits to be posted later
// as if the user had typed it.
template <class Llenar>
void AnadirFila(db::Cursor& tabla, Llenar&& llenar)
{
    tabla.Append();
    try {
        llenar();
        tabla.Post();
    } catch (...) {
        tabla.Cancel();
        throw;
    }
}

// The table, whatever it held, emptied and opened again on its first row.
void VaciarYAbrir(db::Cursor& tabla);

// Where a pass found the table; put back (when that row still exists) when
// it goes. The table's controls are suspended meanwhile and hear of it only
// once it is back: they never see, nor follow, the record the pass ended on.
// A pending edit is settled first as a move settles it; a blank new record
// (a grid's row begun, a navigator's insert) is begun again at the end.
class PosicionGuardada {
public:
    explicit PosicionGuardada(db::Cursor& tabla);
    ~PosicionGuardada();
    PosicionGuardada(const PosicionGuardada&) = delete;
    PosicionGuardada& operator=(const PosicionGuardada&) = delete;

private:
    db::Cursor& tabla_;
    db::NuevoEnBlanco nuevo_;
    db::Marcador marca_;
};

// The rows of a table one after the other, as a reader copies them into the
// data set: for a commit through the cursor itself, from its first row (the
// reader has settled the pending edit); for the backup's copy, the records
// as posting now would leave them, nothing posted or moved.
class LecturaFilas {
public:
    LecturaFilas(db::Cursor& tabla, ModoLectura modo);
    bool Fin() const;
    void Siguiente();
    std::string AsString(std::string_view campo) const;
    int AsInteger(std::string_view campo) const;
    bool IsNull(std::string_view campo) const;

private:
    db::Cursor& tabla_;
    bool copia_;
    std::vector<std::string> registros_;
    std::size_t fila_ = 0;
};
