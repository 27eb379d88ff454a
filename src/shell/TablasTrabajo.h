#pragma once
// The working dBase tables of the program folder: their layouts, their
// creation at start-up with the seeding of the Import folder, and the file
// copy that the import and the export use too.
#include <string>
#include <vector>

#include "platform/db/Campos.h"

// The program folder (the current folder at launch).
extern char DirPrograma[4096];

struct TablaTrabajo {
    const char* nombre;                 // the name the table is created with ("NomAsg")
    std::vector<const char*> archivos;  // old files deleted before it is created
    std::vector<db::DefCampo> campos;
    std::vector<db::DefIndice> indices;
};

// The twelve tables in their order of creation.
const std::vector<TablaTrabajo>& TablasDeTrabajo();
// One of them by name, without regard to case; null when none is.
const TablaTrabajo* BuscarTablaTrabajo(const std::string& nombre);

// The five tables the Import folder is seeded with and the import reads.
extern const char* const ArchivosImportables[5];     // "nomasg.dbf", ...
extern const char* const IndicesImportables[5];      // "nomasg.mdx", ...

// Deletes and creates the twelve tables, empty, in `dirPrograma`, then creates
// dirPrograma/Import and copies into it each importable table file it lacks.
// A table the database layer cannot create ends the work there with its
// db::Error.
void CrearTablas(const std::string& dirPrograma);
inline void CrearTablas() { CrearTablas(DirPrograma); }

// Copies origen over destino byte for byte (creating it or replacing it).
// 1 when the copy was made; 0 when origen could not be read or destino not
// written, in which case destino is left as it was.
int CopiarFichero(const char* destino, const char* origen);
