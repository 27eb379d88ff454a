#pragma once
// The connection numbers the assignment rows use, with their colours, into
// the working table "conex.dbf" of the data module (TablaConex). Nothing reads
// the table back: the colour button writes both the table and memory.
class TDataMod;

// Empties TablaConex and appends one row per connection number 1..999 that
// some assignment row in memory carries (erased rows included), ABREV its
// "%03d" text and the colours of its ListaConexiones record. The table ends
// on its first row.
void VolcarConexATabla(TDataMod& dm);
