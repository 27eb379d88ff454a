#pragma once
// The .dbf file format at dBase IV level: a 32-byte header, 32-byte field
// descriptors ended by 0x0D, fixed-length records that start with the
// deletion flag (' ' live, '*' deleted), and the end-of-file byte 0x1A.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/Campos.h"

namespace db {

constexpr uint8_t VERSION_DBF = 0x03;       // dBase IV (and III) without memo fields
constexpr uint8_t IDIOMA_ANSI_1252 = 0x57;  // language driver of code page 1252
constexpr uint8_t FIN_DBF = 0x1A;
constexpr int MAX_CAMPOS_DBF = 255;

struct EstructuraDbf {
    std::vector<DefCampo> campos;
    std::vector<int> desplazamientos; // of each field inside the record (flag byte is 0)
    int longitudCabecera = 0;
    int longitudRegistro = 0;         // including the deletion flag
    uint8_t idioma = 0;
    bool indiceProduccion = false;
};

struct ContenidoDbf {
    EstructuraDbf estructura;
    std::vector<std::string> registros; // raw records, flag byte first
};

// Reads a whole .dbf image. A file of another dBase level, with unsupported
// fields, a record length that does not match its fields or fewer bytes than
// its records need is refused with db::Error naming `nombre`.
ContenidoDbf LeerDbf(const std::vector<uint8_t>& bytes, const std::string& nombre);

// The layout (offsets, lengths) of a list of fields; throws db::Error for a
// field that the format cannot hold.
EstructuraDbf Estructurar(const std::vector<DefCampo>& campos);

// The fixed 32 bytes that open the header: version, date, counts, lengths,
// the production index flag and the code page.
std::vector<uint8_t> CabeceraFijaDbf(const EstructuraDbf& e, uint32_t numRegistros, bool indice);
// Header and descriptors for `numRegistros` records; `indexados` marks the
// fields that have a tag of their own in the production index.
std::vector<uint8_t> CabeceraDbf(const EstructuraDbf& e, uint32_t numRegistros,
                                 const std::vector<bool>& indexados);

// Field values inside a raw record. Character fields lose their trailing
// blanks; numeric fields give their trimmed text ("" when blank).
std::string LeerCampo(const EstructuraDbf& e, const std::string& registro, int campo);
// Writes the value: text cut to the width and blank-padded; a numeric field
// takes the number's text (or blanks for ""), right-aligned. Throws db::Error
// for text that is not a number or a number that does not fit.
void EscribirCampo(const EstructuraDbf& e, std::string& registro, int campo, const std::string& valor);
void EscribirNumero(const EstructuraDbf& e, std::string& registro, int campo, double valor);
// Numeric value of a numeric field (0 when blank or not a number).
double LeerNumero(const EstructuraDbf& e, const std::string& registro, int campo);
bool CampoVacio(const EstructuraDbf& e, const std::string& registro, int campo);

std::string RegistroVacio(const EstructuraDbf& e);

} // namespace db
