#pragma once
// The working dBase tables of the program folder: their layouts, their
// creation at start-up with the seeding of the Import folder, and the file
// copy that the import and the export use too.
#include <cstdint>
#include <string>
#include <vector>

#include "model/Marcas.h"
#include "platform/db/Campos.h"
#include "platform/db/ReglaCampo.h"

// The program folder (the current folder at launch).
extern char DirPrograma[4096];

// Text fields that carry a number of the data file are as wide as the
// longest value its field holds, so that no value is cut on its way through
// the tables: a colour is 32 bits ("-2147483633", a desktop colour, has 11
// characters), the pupils of a row 16 bits ("-32768"), the groups of a
// teacher of the distribution a byte ("255").
constexpr int ANCHO_COLOR = 11;
constexpr int ANCHO_ALUMNOS = 6;
constexpr int ANCHO_GRUPOS_PROFESOR = 3;
// A PREF field holds the text of ten preference codes, the longest
// included: a narrower one would lose the last codes of a long list.
constexpr int ANCHO_PREF = LARGO_TEXTO_PREF;

// A teacher's two hours-per-day bytes in the fields MAXHDIA and MINHDIA: the
// 16-bit word they make, as a signed number, gives its remainder and its
// quotient by 256; read back, (MAXHDIA rem 256) + 256 x MINHDIA kept in 16
// bits gives the bytes again.
void HorasDiaACampos(uint8_t maxima, uint8_t minima, int& campoMax, int& campoMin);
void CamposAHorasDia(int campoMax, int campoMin, uint8_t& maxima, uint8_t& minima);
// Whether the two fields are what HorasDiaACampos writes for some two bytes.
bool HorasDiaEscritas(int64_t campoMax, int64_t campoMin);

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

// The rule of a working table's field (its width, kind, range or mask):
// the one every road that writes the field asks.
db::ReglaCampo ReglaTrabajo(const char* tabla, const char* campo);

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
