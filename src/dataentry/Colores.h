#pragma once
// The three colour attributes of a subject name or a connection as the
// working tables keep them (COLORFONDO and COLORFUENT as decimal Windows
// colour values, ESTILOFOND the hatch 0..7), read from and written to the
// current record, and a connection's copy in memory.
#include <cstdint>

namespace db { class Cursor; }

struct AtributosColor {
    int32_t Fondo = 0;  // background (blue in the high byte)
    int32_t Estilo = 0; // hatch: 0 solid .. 7 diagonal cross
    int32_t Letra = 0;  // letter colour
};

// From the current record; an empty colour text leaves the value of `base`.
AtributosColor LeerColores(const db::Cursor& tabla, AtributosColor base = {});
// Into the current record, posted. False when the table has no record.
bool EscribirColores(db::Cursor& tabla, const AtributosColor& a);
// The connection of the current record of the connection table (its ABREV)
// takes the record's colours in ListaConexiones; numbers outside 1..999
// change nothing.
void ColoresConexionAMemoria(const db::Cursor& tablaConex);

// Names of the hatches in the order of their numbers.
extern const char* const kNombresEstilo[8];
