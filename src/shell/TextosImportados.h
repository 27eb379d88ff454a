#pragma once
// The texts of a table that comes from the Import folder: read in the code
// page its header names (UTF-8 when it names none and its bytes are UTF-8)
// and held to what the files can hold, with a note of every text that was
// changed on the way.
#include <cstdint>
#include <string>
#include <vector>

namespace db {
struct ContenidoDbf;
}

// One text that the files could not hold as it was read (UTF-8 all of it).
struct TextoImportado {
    std::string tabla;
    int fila = 0; // counted from 1 among all the file's rows
    std::string campo;
    std::string leido;
    std::string guardado;
    std::string rechazados; // the characters dropped for want of a substitute
};

// The iconv name of the code page a dBase language driver stands for; null
// when the byte is 0 or one not known here.
const char* PaginaDeIdioma(uint8_t idioma);

// A table with that language driver whose texts ConvertirTextos leaves as
// they were already holds Windows-1252: it names that code page, or none
// known here (one that names none and is read as UTF-8 changes as soon as a
// text is not ASCII).
bool LeidaEn1252(uint8_t idioma);

// Rewrites in Windows-1252 the character fields of the live rows, as read in
// the table's code page; the texts changed on the way are appended to
// `cambios`. True when a byte of the table changed.
bool ConvertirTextos(db::ContenidoDbf& contenido, const std::string& nombre, std::vector<TextoImportado>& cambios);

// The message that names them, for the planner ("" when there are none).
std::string AvisoTextosImportados(const std::vector<TextoImportado>& cambios);
