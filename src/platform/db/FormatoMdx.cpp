/*
 * Builds a whole .mdx image from tags whose entries are already sorted, and reads tag names and
 * expressions back from one. ConstruirMdx hands out 1024-byte blocks by page number after the
 * 4-page header. For each tag it writes a header block, then the leaves, then branch levels from
 * the bottom up until one root remains, then the tag's table entry. After that come the name-tree
 * links of the tag table and last the file header, which needs the final page count.
 * LeerEtiquetasMdx looks only at the tag table and each tag's expression.
 */
#include "platform/db/FormatoMdx.h"

#include <cmath>
#include <cstring>
#include <ctime>

#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"

namespace db {

namespace {

constexpr int PAGINA = 512;
constexpr int PAGINAS_CABECERA = 4; // the 2048-byte file header
// The tag table starts at byte 544 with 32-byte entries, so 47 entries end at 544 + 47 × 32 =
// 2048, the end of the file header.
constexpr int POS_TABLA_ETIQUETAS = 544;
constexpr int TAM_ENTRADA_ETIQUETA = 32;

// Little-endian writes into bytes that already exist; the caller must have sized `b`.
void PonerU16(std::vector<uint8_t>& b, size_t pos, uint16_t v)
{
    b[pos] = static_cast<uint8_t>(v);
    b[pos + 1] = static_cast<uint8_t>(v >> 8);
}

void PonerU32(std::vector<uint8_t>& b, size_t pos, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[pos + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t LeerU32(const std::vector<uint8_t>& b, size_t pos)
{
    return uint32_t(b[pos]) | uint32_t(b[pos + 1]) << 8 | uint32_t(b[pos + 2]) << 16 | uint32_t(b[pos + 3]) << 24;
}

// Three bytes: years since 1900, month and day, as in the .dbf header.
void PonerFecha(std::vector<uint8_t>& b, size_t pos)
{
    std::time_t ahora = std::time(nullptr);
    std::tm t{};
    localtime_r(&ahora, &t);
    b[pos] = static_cast<uint8_t>(t.tm_year);
    b[pos + 1] = static_cast<uint8_t>(t.tm_mon + 1);
    b[pos + 2] = static_cast<uint8_t>(t.tm_mday);
}

// A block already written and the greatest key under it, which becomes its separator key in the
// parent.
struct Nodo {
    uint32_t pagina;
    std::string ultimaClave;
};

} // namespace

// Formats with 10 decimals, drops leading integer zeros and trailing fraction zeros. Byte 0 is 52
// plus the integer digit count, or minus the count of leading fraction zeros. Byte 1 is the digit
// count shifted left 2, with bit 0 set and 0x80 for a negative value. The digits follow packed two
// per byte, high nibble first. For 12.5: digits "125", byte 0 is 54, byte 1 is 13, then 0x12 0x50.
// For 0.05: byte 0 is 51 and the digits are "5".
std::string ClaveBcd(double valor)
{
    std::string clave(12, '\0');
    const bool negativo = valor < 0;
    std::string s = core::Formatear("%.10f", std::fabs(valor));
    size_t punto = s.find('.');
    std::string entera = s.substr(0, punto);
    std::string fraccion = punto == std::string::npos ? "" : s.substr(punto + 1);
    while (!fraccion.empty() && fraccion.back() == '0') fraccion.pop_back();
    size_t z = entera.find_first_not_of('0');
    entera = z == std::string::npos ? "" : entera.substr(z);
    int significativas;
    std::string digitos;
    if (!entera.empty()) {
        significativas = static_cast<int>(entera.size());
        digitos = entera + fraccion;
    } else {
        size_t nz = fraccion.find_first_not_of('0');
        if (nz == std::string::npos) {
            // Zero gives 52, 1 and no digits; the sign bit is left off even for a negative zero.
            significativas = 0;
        } else {
            significativas = -static_cast<int>(nz);
            digitos = fraccion.substr(nz);
        }
    }
    // At most 20 digits fit in bytes 2 to 11; further digits are dropped.
    if (digitos.size() > 20) digitos.resize(20);
    clave[0] = static_cast<char>(52 + significativas);
    uint8_t cuenta = static_cast<uint8_t>(digitos.size());
    clave[1] = static_cast<char>((cuenta << 2) | 0x01 | (negativo && !digitos.empty() ? 0x80 : 0));
    for (size_t i = 0; i < digitos.size(); ++i) {
        uint8_t d = static_cast<uint8_t>(digitos[i] - '0');
        uint8_t& byte = reinterpret_cast<uint8_t&>(clave[2 + i / 2]);
        byte |= (i % 2 == 0) ? uint8_t(d << 4) : d;
    }
    return clave;
}

std::vector<uint8_t> ConstruirMdx(const std::string& nombreTabla, const std::vector<EtiquetaMdx>& todas)
{
    // A key longer than dBase IV admits cannot go into the file (nor would a
    // block hold two of them); the table still orders by it in memory.
    std::vector<const EtiquetaMdx*> etiquetas;
    // Keeps the first 47 tags that qualify, in their given order; the table position of a tag is
    // its index among the kept ones.
    for (const EtiquetaMdx& et : todas)
        if (etiquetas.size() < MAX_ETIQUETAS_MDX && (et.numerica || et.longitudClave <= MAX_CLAVE_MDX))
            etiquetas.push_back(&et);
    const size_t n = etiquetas.size();
    std::vector<uint8_t> b(PAGINAS_CABECERA * PAGINA, 0);
    uint32_t siguientePagina = PAGINAS_CABECERA;
    // Returns the first page of a new zeroed block and advances by two pages; the first block is
    // page 4.
    auto nuevoBloque = [&]() {
        uint32_t p = siguientePagina;
        siguientePagina += BLOQUE_MDX / PAGINA;
        b.resize(size_t(siguientePagina) * PAGINA, 0);
        return p;
    };

    for (size_t t = 0; t < n; ++t) {
        const EtiquetaMdx& et = *etiquetas[t];
        const int longClave = et.numerica ? 12 : std::max(1, et.longitudClave);
        int longItem = longClave + 4;
        while (longItem % 4 != 0) ++longItem;
        const int porBloque = (BLOQUE_MDX - 12) / longItem;

        // The header block is taken before the leaves, so its page comes before the tag's tree.
        const uint32_t paginaCabecera = nuevoBloque();

        // Leaves, left to right.
        std::vector<Nodo> nivel;
        size_t i = 0;
        uint32_t anterior = 0;
        // A do-while, so a tag with no entries still gets one leaf with count 0 and an empty last
        // key.
        do {
            uint32_t p = nuevoBloque();
            size_t base = size_t(p) * PAGINA;
            size_t cuantas = std::min<size_t>(porBloque, et.entradas.size() - i);
            // Leaf layout: item count, then the previous leaf's page (0 for the first), then items
            // from byte 8.
            PonerU32(b, base, static_cast<uint32_t>(cuantas));
            PonerU32(b, base + 4, anterior);
            for (size_t k = 0; k < cuantas; ++k) {
                const auto& [clave, registro] = et.entradas[i + k];
                size_t o = base + 8 + k * longItem;
                PonerU32(b, o, registro);
                // A key shorter than longClave leaves zeros after it, since the block starts
                // zeroed.
                std::memcpy(&b[o + 4], clave.data(), std::min<size_t>(clave.size(), longClave));
            }
            std::string ultima = cuantas ? et.entradas[i + cuantas - 1].first : std::string();
            nivel.push_back({p, ultima});
            anterior = p;
            i += cuantas;
        } while (i < et.entradas.size());
        const uint32_t hojaIzquierda = nivel.front().pagina;
        const uint32_t hojaDerecha = nivel.back().pagina;

        // Branch levels until one root remains; children spread evenly.
        while (nivel.size() > 1) {
            // A branch holds up to porBloque keyed items plus one trailing child page, hence one
            // child more.
            const size_t maxHijos = size_t(porBloque) + 1;
            const size_t grupos = (nivel.size() + maxHijos - 1) / maxHijos;
            std::vector<Nodo> superior;
            size_t h = 0;
            for (size_t g = 0; g < grupos; ++g) {
                // Group sizes differ by at most one: 130 children with 64 per branch give 3 groups
                // of 44, 43 and 43.
                size_t tam = nivel.size() / grupos + (g < nivel.size() % grupos ? 1 : 0);
                uint32_t p = nuevoBloque();
                size_t base = size_t(p) * PAGINA;
                // The count is the keyed items only; the last child's page follows them without a
                // key.
                PonerU32(b, base, static_cast<uint32_t>(tam - 1));
                for (size_t k = 0; k + 1 < tam; ++k) {
                    size_t o = base + 8 + k * longItem;
                    PonerU32(b, o, nivel[h + k].pagina);
                    const std::string& clave = nivel[h + k].ultimaClave;
                    std::memcpy(&b[o + 4], clave.data(), std::min<size_t>(clave.size(), longClave));
                }
                PonerU32(b, base + 8 + (tam - 1) * longItem, nivel[h + tam - 1].pagina);
                superior.push_back({p, nivel[h + tam - 1].ultimaClave});
                h += tam;
            }
            nivel = std::move(superior);
        }

        // Tag header block.
        size_t c = size_t(paginaCabecera) * PAGINA;
        // With a single leaf, the root is that leaf.
        PonerU32(b, c + 0, nivel.front().pagina);
        // Pages taken by this tag's leaves and branches, its header block left out: three blocks
        // give 6.
        PonerU32(b, c + 4, siguientePagina - paginaCabecera - BLOQUE_MDX / PAGINA);
        b[c + 8] = 0x10; // ascending, not unique
        b[c + 9] = et.numerica ? 'N' : 'C';
        b[c + 11] = 0x1B;
        PonerU16(b, c + 12, static_cast<uint16_t>(longClave));
        PonerU16(b, c + 14, static_cast<uint16_t>(porBloque));
        PonerU16(b, c + 16, 0);
        PonerU16(b, c + 18, static_cast<uint16_t>(longItem));
        b[c + 20] = 1; // serial number
        b[c + 23] = 0; // not unique
        // At most 220 expression bytes; a shorter one is followed by zeros, which LeerEtiquetasMdx
        // relies on.
        std::memcpy(&b[c + 24], et.expresion.data(), std::min<size_t>(et.expresion.size(), 220));
        b[c + 246] = et.entradas.empty() ? 0 : 1;
        // The first and last leaf pages, the ends of the chain that the previous-page links run
        // along.
        PonerU32(b, c + 248, hojaIzquierda);
        PonerU32(b, c + 252, hojaDerecha);
        PonerFecha(b, c + 257);
        b[c + 480] = et.campoUnico ? 0x01 : 0x00;

        // Tag table entry.
        size_t e = POS_TABLA_ETIQUETAS + t * TAM_ENTRADA_ETIQUETA;
        // The entry gives the tag header's page and the name, up to 10 bytes, NUL-padded.
        PonerU32(b, e, paginaCabecera);
        std::memcpy(&b[e + 4], et.nombre.data(), std::min<size_t>(et.nombre.size(), 10));
        b[e + 15] = 0x10;
        b[e + 19] = 0x02;
        b[e + 20] = et.numerica ? 'N' : 'C';
    }

    // The tag table is also a binary tree by tag name (1-based links).
    std::vector<int> izq(n, 0), der(n, 0), padre(n, 0);
    // Names go into a binary search tree in table order, with tag 0 as the root; equal names go
    // right and 0 means no link. For B, A, C: A becomes the left child of B (link 2), C the right
    // child (link 3), and both record parent 1.
    for (size_t t = 1; t < n; ++t) {
        size_t nodo = 0;
        for (;;) {
            bool menor = etiquetas[t]->nombre < etiquetas[nodo]->nombre;
            int& hijo = menor ? izq[nodo] : der[nodo];
            if (hijo == 0) {
                hijo = static_cast<int>(t) + 1;
                padre[t] = static_cast<int>(nodo) + 1;
                break;
            }
            nodo = static_cast<size_t>(hijo - 1);
        }
    }
    for (size_t t = 0; t < n; ++t) {
        size_t e = POS_TABLA_ETIQUETAS + t * TAM_ENTRADA_ETIQUETA;
        // Links fit in a byte because at most 47 tags are kept.
        b[e + 16] = static_cast<uint8_t>(izq[t]);
        b[e + 17] = static_cast<uint8_t>(der[t]);
        b[e + 18] = static_cast<uint8_t>(padre[t]);
    }

    // File header.
    b[0] = 2;
    PonerFecha(b, 1);
    // The table name is upper-cased and cut to 16 bytes.
    std::string base = core::MayusculasAscii(nombreTabla);
    std::memcpy(&b[4], base.data(), std::min<size_t>(base.size(), 16));
    PonerU16(b, 20, BLOQUE_MDX / PAGINA);
    PonerU16(b, 22, BLOQUE_MDX);
    b[24] = 1;  // production index
    b[25] = 48; // entries of the tag table
    b[26] = TAM_ENTRADA_ETIQUETA;
    // The count of tags used, which LeerEtiquetasMdx reads back from bytes 28 and 29.
    PonerU16(b, 28, static_cast<uint16_t>(n));
    b[30] = static_cast<uint8_t>(n + 1);
    b[31] = 0x1B;
    // The next free page equals the file length in pages, because every block was appended through
    // nuevoBloque.
    PonerU32(b, 32, siguientePagina);
    PonerU32(b, 36, 0);
    PonerU32(b, 40, 0);
    PonerFecha(b, 44);
    b[529] = 0x01;
    return b;
}

std::vector<DefIndice> LeerEtiquetasMdx(const std::vector<uint8_t>& b)
{
    std::vector<DefIndice> r;
    // A short file or a different entry size gives no tags at all.
    if (b.size() < PAGINAS_CABECERA * PAGINA || b[26] != TAM_ENTRADA_ETIQUETA) return r;
    const int usadas = b[28] | (b[29] << 8);
    if (usadas < 0 || usadas > MAX_ETIQUETAS_MDX) return r;
    for (int t = 0; t < usadas; ++t) {
        size_t e = POS_TABLA_ETIQUETAS + size_t(t) * TAM_ENTRADA_ETIQUETA;
        // Done in 64 bits so a large page number cannot wrap when multiplied by 512.
        uint64_t cab = uint64_t(LeerU32(b, e)) * PAGINA;
        // An entry whose header block lies beyond the file is skipped; the others are still read.
        if (cab + 24 + 221 > b.size()) continue;
        char nombre[12] = {};
        // The 11 name bytes go into 12, so the name is NUL-terminated before trailing blanks are
        // stripped.
        std::memcpy(nombre, &b[e + 4], 11);
        const char* ex = reinterpret_cast<const char*>(&b[cab + 24]);
        size_t len = strnlen(ex, 220);
        DefIndice d{std::string(nombre, strnlen(nombre, 11)), std::string(ex, len)};
        while (!d.nombre.empty() && d.nombre.back() == ' ') d.nombre.pop_back();
        // Entries with an empty name or an empty expression are dropped.
        if (!d.nombre.empty() && !d.expresion.empty()) r.push_back(std::move(d));
    }
    return r;
}

} // namespace db
