#pragma once
// The copy of timetables to the clipboard as tab-separated text that a word
// processor turns into tables: the timetables of one view kind (teachers,
// groups or rooms) chosen as the selection dialog says, one week table per
// entity for the one-entity views, one block of rows per entity for the
// all-entity views. Cells end with a tab and rows with a line feed; texts
// are Windows-1252 until they reach the clipboard. The dialog only collects
// the choices; everything else happens here, and the clipboard is touched
// only once the whole text is made.
#include <string>

#include "model/RangoHorarios.h"

// The choices of the selection dialog, as the user left them.
struct SeleccionClip {
    bool soloActual = false;  // only the window's current timetable
    std::string desde;        // first position (from 1), as typed
    std::string hasta;        // last position, as typed
    std::string abreviaturas; // only these abbreviations, comma-separated (Windows-1252)
    bool ident = false;       // identity row per timetable (one-entity views)
    bool dias = false;        // row of day names
    bool horas = false;       // column (or row) of period labels
    bool marcas = true;       // "ZINICIO" / "ZFIN" rows (one-entity views)
};

// The text of the timetables of view mode `modoVista` (1..3 one teacher,
// group or room; 4..6 all of a kind) with `entidadActual` the index of the
// window's current entity, read from the model and the view's cell
// configuration. False, with a message in `error` and no text, when the
// mode shows no timetables or there is no current entity.
bool TextoHorariosClip(int modoVista, int entidadActual, const SeleccionClip& seleccion, std::string& texto,
                       std::string& error);

// Composes the text and only then puts it on the clipboard as plain text.
// When it cannot be composed the clipboard keeps what it had and the user
// is told why. True when the clipboard was set.
bool CopiarHorariosAlPortapapeles(int modoVista, int entidadActual, const SeleccionClip& seleccion);
