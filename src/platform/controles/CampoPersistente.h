#pragma once
// A field as a data-aware grid shows it: the data module declares these for
// its tables, in the order the grids show them.
#include <string>

struct CampoPersistente {
    std::string campo;
    std::string titulo; // UTF-8; "~" splits it in two lines
    int ancho = 0;      // display width in characters
    bool visible = true;
    std::string mascara; // picture mask (Windows-1252, "½" is one byte)
    std::string control; // name of the cell's edit control, "" a plain edit
};
