#pragma once
// Database names, table paths and table creation.
#include <string>
#include <vector>

#include "platform/db/Campos.h"

namespace db {

// Names a folder, as a database alias does ("Talvex" = the program folder);
// names are matched without regard to case.
void DefinirBaseDatos(const std::string& nombre, const std::string& carpeta);
// The folder of a database name; any other text is taken as a folder.
std::string CarpetaBaseDatos(const std::string& nombreOCarpeta);

// The .dbf of a table: "NomAsg" or "nomasg.dbf" in that database, matched
// without regard to case; a file that does not exist takes the name as given
// (with ".dbf" added when it has no extension).
std::string RutaTabla(const std::string& baseDatos, const std::string& tabla);
// The .mdx beside a .dbf (an existing one whatever its case).
std::string RutaIndice(const std::string& rutaDbf);

// Creates an empty table (and its production index when it has tags),
// replacing any file of that name whatever its case. Cursors open on it see
// the new, empty table. Throws db::Error.
void CrearTabla(const std::string& baseDatos, const std::string& tabla,
                const std::vector<DefCampo>& campos, const std::vector<DefIndice>& indices = {});

// Writes the production index beside a table file from its rows, with these
// tags (they also order the table for the rest of the run), replacing the
// .mdx that was there, so that other programs find every row in order.
// Throws db::Error when the file is missing or malformed.
void ReconstruirIndice(const std::string& rutaDbf, const std::vector<DefIndice>& indices);

// The fields of a table file (opening nothing); throws db::Error.
std::vector<DefCampo> LeerCampos(const std::string& baseDatos, const std::string& tabla);

} // namespace db
