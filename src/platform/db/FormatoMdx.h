#pragma once
// The production index (.mdx) of dBase IV: a 2048-byte header with a table of
// up to 47 tags, then for each tag a header block and a B-tree of 1024-byte
// blocks addressed by 512-byte page numbers. Leaves hold (record number, key)
// pairs in key order; a branch holds (child page, last key of that child)
// pairs and the page of its rightmost child after them. Character keys are
// the blank-padded field bytes; numeric keys are 12-byte BCD numbers.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/Campos.h"

namespace db {

struct EtiquetaMdx {
    std::string nombre;      // up to 10 characters
    std::string expresion;   // as written in the tag header
    bool numerica = false;   // key type 'N' (else 'C')
    int longitudClave = 0;   // bytes of a key (12 for a numeric one)
    bool campoUnico = false; // the key is one field
    // Key bytes and 1-based record number, already in key order.
    std::vector<std::pair<std::string, uint32_t>> entradas;
};

constexpr int MAX_ETIQUETAS_MDX = 47;
constexpr int MAX_CLAVE_MDX = 100; // bytes of a character key in dBase IV
constexpr int BLOQUE_MDX = 1024;

// The whole file for the table `nombreTabla` (its name without extension).
// Tags whose key is longer than MAX_CLAVE_MDX bytes are left out.
std::vector<uint8_t> ConstruirMdx(const std::string& nombreTabla, const std::vector<EtiquetaMdx>& etiquetas);

// Tag names and key expressions of an .mdx image; an unreadable file gives
// none (the program never depends on an index it reads).
std::vector<DefIndice> LeerEtiquetasMdx(const std::vector<uint8_t>& bytes);

// The 12-byte BCD key of a number.
std::string ClaveBcd(double valor);

} // namespace db
