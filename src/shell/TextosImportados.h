#pragma once
// The texts of a table that comes from the Import folder: read in the code
// page its header names or, in a table that names none, each text as UTF-8
// where it is UTF-8 and in Windows-1252 where it is not; held to what the
// files can hold, with a note of every text that was not taken as it was.
#include <cstdint>
#include <string>
#include <vector>

namespace db {
struct ContenidoDbf;
}

// One text that was not taken as it was (UTF-8 all of it), or a doubt about
// a whole table.
struct TextoImportado {
    enum class Motivo {
        Caracteres,   // characters the files do not hold, changed or dropped
        Pagina,       // not UTF-8 in a table of UTF-8 texts: read in `pagina`
        LetraCortada, // its last letter cut at the field's width, dropped
        Ancho,        // longer than its working field: cut to `ancho`
        Duda,         // the table's code page is in doubt (`leido` says why)
        SinAsignatura, // a row of Asignaturas with no subject, left out (`leido`: what it held)
        Preferencias,  // a preference text that does not read as written: `guardado` is what reads
        Marcas,        // marks missing or not marks, taken as free (`leido`: the line that says so)
    };
    std::string tabla;
    int fila = 0; // counted from 1 among all the file's rows
    std::string campo;
    std::string leido;
    std::string guardado;
    std::string rechazados; // the characters dropped for want of a substitute
    Motivo motivo = Motivo::Caracteres;
    std::string pagina; // the page a text was read in (Pagina)
    int ancho = 0;      // the working field's width (Ancho)
};

// The iconv name of the code page a dBase language driver stands for; null
// when the byte is 0 or one not known here.
const char* PaginaDeIdioma(uint8_t idioma);

// A table with that language driver whose texts ConvertirTextos leaves as
// they were already holds Windows-1252: it names that code page, or none
// known here (one that names none and holds UTF-8 changes as soon as a text
// is not ASCII).
bool LeidaEn1252(uint8_t idioma);

// Rewrites in Windows-1252 the character fields of the live rows: in the
// code page the table names; in one that names none, each text as UTF-8
// when it is (a letter cut at the field's width dropped) and in
// Windows-1252 otherwise. The texts not taken as they were, and a doubt
// about the table's page (a table marked with a page whose texts all read
// as UTF-8; one with no mark whose letters read as DOS letters), are
// appended to `cambios`; a text whose only change is the composition of its
// accents is not. True when a byte of the table changed.
bool ConvertirTextos(db::ContenidoDbf& contenido, const std::string& nombre, std::vector<TextoImportado>& cambios);

// The message that names them, for the planner ("" when there are none).
std::string AvisoTextosImportados(const std::vector<TextoImportado>& cambios);
