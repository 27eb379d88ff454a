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
    std::vector<TextoImportado> cambios; // texts the files could not hold as they were
};

struct TablaTrabajo;

// One table file's bytes made ready to replace the working table `t`:
// taken as they are in the working layout with Windows-1252 texts the files
// can hold, rebuilt field by field by name otherwise (deleted rows left out,
// texts read in the table's code page, held to the files' characters and
// cut to the widths; the texts that changed are appended to `cambios`).
// False, with the reason in `error` (Spanish), for a file that is no dBase
// table or a value that does not fit its working field (a number outside
// the range of the data set's field it goes into, such as a weight above 255
// or pupils outside -32768..32767; a text where a number goes).
bool PrepararTabla(std::vector<uint8_t> bytes, const TablaTrabajo& t, const std::string& nombre,
                   std::vector<uint8_t>& salida, std::string& error,
                   std::vector<TextoImportado>* cambios = nullptr);

// Reads the importable tables of dirPrograma/Import (names compared without
// regard to case), each through PrepararTabla. False, with the reason in
// `error`, when one cannot be read or taken; nothing has been changed then.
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
