#pragma once
// The exchange of data with other programs through dBase tables: the five
// importable tables of the Import folder copied over the working tables
// (the data window then reads them into the data set), and the working
// tables with the solution written into the Export folder.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/TextosImportados.h"

class TMainForm;
struct Sesion;
namespace db {
class Cursor;
}

// ---- Import ------------------------------------------------------------

// One table of the Import folder, read and checked, ready to replace its
// working table.
struct TablaImportada {
    std::string origen;                 // the file in Import
    std::string destino;                // the working table it replaces
    std::vector<uint8_t> bytes;         // what the working file will hold
    std::vector<TextoImportado> cambios; // what was not taken as the file held it
    // A text of a row as the file held it and as the table keeps it
    // (Windows-1252): the keys (ABREV), and the codes of Asignaturas that
    // name another table's record (ASIG, GRUP, PROF, AULA) that were cut.
    struct Corte {
        int fila = 0;
        std::string campo, leido, guardado;
    };
    std::vector<Corte> claves, enlaces;
};

struct TablaTrabajo;

// One table file's bytes made ready to replace the working table `t`: each
// working field takes the field of the same name, whatever its type, by the
// working field's rule (ReglaTrabajo): a value the rule refuses is refused
// whole; texts are read in the table's code page and held to the files'
// characters; a free text longer than its field is cut, unless the cut makes
// two keys one; a preference text keeps the codes that read; the marks are
// the week's, what is missing or no mark free; deleted rows and rows of
// Asignaturas with no subject are left out. Taken byte for byte when that
// changes nothing. What changed goes to salida.cambios. False, with the
// reason in `error` (Spanish, naming the file, the row, the field and the
// value), for a file that is no dBase table or a value refused.
bool PrepararTabla(std::vector<uint8_t> bytes, const TablaTrabajo& t, const std::string& nombre,
                   TablaImportada& salida, std::string& error);

// Reads the importable tables of dirPrograma/Import (names compared without
// regard to case), each through PrepararTabla; a code of Asignaturas cut
// onto another record of its table (the one imported, or the working one
// left) is refused. False, with the reason in `error`, when one cannot be
// read or taken; nothing has been changed then.
bool PrepararImportacion(const std::string& dirPrograma, std::vector<TablaImportada>& tablas,
                         std::string& error);

// Writes the prepared tables over the working ones and rebuilds their
// production indexes from the rows. False, with the reason in `error`, when
// a file could not be written (the tables written before it stay written).
bool AplicarImportacion(const std::vector<TablaImportada>& tablas, std::string& error);

// ---- Export ------------------------------------------------------------

// The row of "Soluc.dbf" for one session.
struct FilaSoluc {
    std::string asig, prof, codGrupo, turno, nivel, curso, grupo, aula; // Windows-1252
    int dia = 0;
    double hora = 0;
    double sesiones = 0;
};
FilaSoluc FilaSolucDe(const Sesion& s);

// Copies the working tables of the data set and the solution table (with
// their indexes, rebuilt from the rows) into dirPrograma/Export, then fills
// the solution table there through `tablaSoluc`, one row per session in
// session order (none without a solution). Throws db::Error when a table
// cannot be written.
void ExportarTablas(const std::string& dirPrograma, db::Cursor& tablaSoluc);

// Binds "Importar datos desde archivos DBase" and "Exportar" into the main window.
void InstalarIntercambioDBase(TMainForm& ventana);
