#pragma once
// A page of text in rows and columns, as the solution window's list and
// information pages show it and the list report prints it: a title, the
// heading row, the body rows and, per column, how wide it is. Every text is
// Windows-1252, as the model keeps it.
#include <string>
#include <vector>

struct TablaTexto {
    std::string Titulo;                         // the printed title
    std::vector<std::string> Cabeceras;         // row 0 of the grid
    std::vector<std::vector<std::string>> Filas; // rows 1.., one text per column
    // The column's width is the width of this text in the grid's font; an
    // empty text takes the widest text of the column's body rows (at least
    // 10 pixels), as the name columns do.
    std::vector<std::string> Muestras;
    // Empty rows the page shows below the body (the session lists' 19).
    int FilasEnBlanco = 0;
};
