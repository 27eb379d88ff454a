/*
 * Converts between .dbf byte images and field values. Estructurar lays out a new list of fields,
 * and LeerDbf parses a whole file into the same EstructuraDbf plus raw records. CabeceraDbf
 * produces the header bytes that go before the records when a file is written. The field accessors
 * then read and write single values inside one raw record string through the offsets held in
 * EstructuraDbf. They do not check the field index or the record length, so a record must be
 * longitudRegistro bytes long.
 */
#include "platform/db/FormatoDbf.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/db/Error.h"

namespace db {

namespace {

// Every refusal in LeerDbf goes through here, so each message names the file and gives the reason.
[[noreturn]] void Rechazar(const std::string& nombre, const char* motivo)
{
    throw Error(core::Formatear("El archivo %s no es una tabla dBase válida: %s.",
                                nombre.c_str(), motivo));
}

// Only these five type letters are accepted from a file; a descriptor of any other type makes
// LeerDbf refuse the whole table.
bool TipoAdmitido(char t)
{
    return t == 'C' || t == 'N' || t == 'F' || t == 'D' || t == 'L';
}

// Widths the format admits for each kind.
bool AnchoValido(TipoCampo t, int ancho, int decimales)
{
    // Numeric widths need fewer decimals than width, e.g. width 5 with 2 decimals holds "12.50";
    // character fields take no decimals.
    switch (t) {
    case TipoCampo::Caracter: return ancho >= 1 && ancho <= 254 && decimales == 0;
    case TipoCampo::Numerico:
    case TipoCampo::Flotante: return ancho >= 1 && ancho <= 20 && decimales >= 0 && decimales < ancho;
    case TipoCampo::Fecha: return ancho == 8;
    case TipoCampo::Logico: return ancho == 1;
    }
    // Reached only for a TipoCampo value outside the five cases.
    return false;
}

// Strips blanks and NULs from both ends; used for descriptor names and for numeric text.
std::string Recortar(std::string_view s)
{
    // For example, "  12 \0" gives "12"; an all-blank value gives "".
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\0')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\0')) --b;
    return std::string(s.substr(a, b - a));
}

} // namespace

EstructuraDbf Estructurar(const std::vector<DefCampo>& campos)
{
    if (campos.empty() || campos.size() > MAX_CAMPOS_DBF)
        throw Error("Una tabla dBase necesita entre 1 y 255 campos.");
    EstructuraDbf e;
    // Offsets start at 1 because byte 0 of a record is the deletion flag: widths 10 and 8 give
    // offsets 1 and 11 and a record length of 19.
    int pos = 1;
    for (const DefCampo& c : campos) {
        // The descriptor keeps the name in 11 bytes, NUL-padded, so at most 10 characters fit.
        if (c.nombre.empty() || c.nombre.size() > 10)
            throw Error(core::Formatear("Nombre de campo no válido: \"%s\".",
                                        core::Win1252AUtf8(c.nombre).c_str()));
        if (!AnchoValido(c.tipo, c.ancho, c.decimales))
            throw Error(core::Formatear("Anchura no válida en el campo %s.", c.nombre.c_str()));
        e.campos.push_back(c);
        e.desplazamientos.push_back(pos);
        pos += c.ancho;
    }
    // The record length is stored in a 16-bit header field.
    if (pos > 65535) throw Error("Registro demasiado largo para una tabla dBase.");
    e.longitudRegistro = pos;
    // 32 fixed bytes, 32 per descriptor and the 0x0D terminator: three fields give 129.
    e.longitudCabecera = 32 + 32 * static_cast<int>(campos.size()) + 1;
    e.idioma = IDIOMA_ANSI_1252;
    return e;
}

ContenidoDbf LeerDbf(const std::vector<uint8_t>& bytes, const std::string& nombre)
{
    // The smallest file still has the 32-byte fixed header and one terminator byte.
    if (bytes.size() < 32 + 1) Rechazar(nombre, "el archivo está truncado");
    core::LectorBytes l(bytes);
    const uint8_t version = l.U8();
    if (version != VERSION_DBF) Rechazar(nombre, "no es del nivel dBase IV sin campos memo");
    // Skips the three date bytes that CabeceraFijaDbf writes after the version.
    l.Saltar(3);
    const uint32_t numRegistros = l.U32();
    const uint16_t longCabecera = l.U16();
    const uint16_t longRegistro = l.U16();
    // Bytes 28 and 29 are the production index flag and the language byte, where CabeceraFijaDbf
    // puts them after its 16 zero bytes.
    l.IrA(28);
    const uint8_t indice = l.U8();
    const uint8_t idioma = l.U8();
    // The header must hold at least one descriptor plus its terminator (65 bytes) and fit inside
    // the file.
    if (longCabecera < 32 + 32 + 1 || longCabecera > bytes.size())
        Rechazar(nombre, "la cabecera es incorrecta");

    ContenidoDbf r;
    EstructuraDbf& e = r.estructura;
    e.idioma = idioma;
    e.indiceProduccion = indice != 0;
    e.longitudCabecera = longCabecera;
    int pos = 1;
    size_t d = 32;
    bool terminada = false;
    // Scans descriptors until 0x0D. A descriptor that would cross the header length ends the loop
    // without `terminada`, so the table is refused.
    while (d < longCabecera) {
        if (bytes[d] == 0x0D) { terminada = true; break; }
        if (d + 32 > longCabecera) break;
        // Twelve bytes, so the 11 copied name bytes are always followed by a NUL.
        char nombreCampo[12] = {};
        std::memcpy(nombreCampo, &bytes[d], 11);
        const char tipo = static_cast<char>(bytes[d + 11]);
        // Width and decimals sit at bytes 16 and 17 of the descriptor, as CabeceraDbf writes them.
        const int ancho = bytes[d + 16];
        const int decimales = bytes[d + 17];
        DefCampo c;
        c.nombre = Recortar(nombreCampo);
        if (c.nombre.empty()) Rechazar(nombre, "un campo no tiene nombre");
        if (!TipoAdmitido(tipo)) Rechazar(nombre, "tiene campos de un tipo no admitido");
        c.tipo = static_cast<TipoCampo>(tipo);
        c.ancho = ancho;
        // Decimals count only for N and F; for other types they are forced to 0 so the width check
        // does not fail on them.
        c.decimales = EsNumerico(c.tipo) ? decimales : 0;
        if (!AnchoValido(c.tipo, c.ancho, c.decimales)) Rechazar(nombre, "un campo tiene una anchura no válida");
        // Checked before adding, so a 256th descriptor is refused.
        if (e.campos.size() >= MAX_CAMPOS_DBF) Rechazar(nombre, "tiene demasiados campos");
        e.campos.push_back(c);
        e.desplazamientos.push_back(pos);
        pos += ancho;
        d += 32;
    }
    if (!terminada) Rechazar(nombre, "la cabecera no termina donde debe");
    if (e.campos.empty()) Rechazar(nombre, "no tiene campos");
    // The widths plus the flag byte must add up to the stored record length.
    if (pos != longRegistro)
        Rechazar(nombre, "la longitud de registro no coincide con sus campos");
    e.longitudRegistro = longRegistro;
    // Done in 64 bits so a large record count times the record length cannot wrap around.
    const uint64_t necesarios = uint64_t(longCabecera) + uint64_t(numRegistros) * longRegistro;
    if (necesarios > bytes.size()) Rechazar(nombre, "el archivo está truncado");

    // Reserving only after the size check keeps a bogus count from allocating more than the file
    // could hold.
    r.registros.reserve(numRegistros);
    for (uint32_t i = 0; i < numRegistros; ++i) {
        const size_t o = longCabecera + size_t(i) * longRegistro;
        // Each record is copied raw, flag byte first; bytes after the last record, such as 0x1A,
        // are ignored.
        r.registros.emplace_back(reinterpret_cast<const char*>(&bytes[o]), longRegistro);
    }
    return r;
}

std::vector<uint8_t> CabeceraFijaDbf(const EstructuraDbf& e, uint32_t numRegistros, bool indice)
{
    std::vector<uint8_t> b;
    core::EscritorBytes w(b);
    // The date comes from the local clock; the year byte is std::tm's years since 1900.
    std::time_t ahora = std::time(nullptr);
    std::tm t{};
    localtime_r(&ahora, &t);
    w.U8(VERSION_DBF);
    w.U8(static_cast<uint8_t>(t.tm_year));
    w.U8(static_cast<uint8_t>(t.tm_mon + 1));
    w.U8(static_cast<uint8_t>(t.tm_mday));
    w.U32(numRegistros);
    // Uses the structure's header length, or computes 32 + 32 per field + 1 when it is zero.
    w.U16(static_cast<uint16_t>(e.longitudCabecera ? e.longitudCabecera : 32 + 32 * e.campos.size() + 1));
    w.U16(static_cast<uint16_t>(e.longitudRegistro));
    // Sixteen zero bytes bring the offset from 12 to 28, where LeerDbf looks for the index flag.
    w.Ceros(16);
    w.U8(indice || e.indiceProduccion ? 1 : 0);
    // The language byte is always code page 1252, whatever `e.idioma` holds.
    w.U8(IDIOMA_ANSI_1252);
    w.Ceros(2);
    return b;
}

std::vector<uint8_t> CabeceraDbf(const EstructuraDbf& e, uint32_t numRegistros,
                                 const std::vector<bool>& indexados)
{
    const bool hayIndice = std::find(indexados.begin(), indexados.end(), true) != indexados.end();
    std::vector<uint8_t> b = CabeceraFijaDbf(e, numRegistros, hayIndice);
    core::EscritorBytes w(b);
    for (size_t i = 0; i < e.campos.size(); ++i) {
        const DefCampo& c = e.campos[i];
        char n[11] = {};
        // The name is cut to 10 bytes and NUL-padded to 11.
        std::memcpy(n, c.nombre.data(), std::min<size_t>(c.nombre.size(), 10));
        w.Bytes(n, 11);
        w.U8(static_cast<uint8_t>(c.tipo));
        w.Ceros(4);
        w.U8(static_cast<uint8_t>(c.ancho));
        w.U8(static_cast<uint8_t>(c.decimales));
        w.Ceros(13);
        // The last descriptor byte is 1 for a field with its own tag; `indexados` may be shorter
        // than the field list.
        w.U8(i < indexados.size() && indexados[i] ? 1 : 0);
    }
    // The header now has the length Estructurar computed, and the records go right after it.
    w.U8(0x0D);
    return b;
}

std::string LeerCampo(const EstructuraDbf& e, const std::string& registro, int campo)
{
    const DefCampo& c = e.campos[campo];
    std::string_view v(registro.data() + e.desplazamientos[campo], c.ancho);
    if (EsNumerico(c.tipo)) return Recortar(v);
    size_t b = v.size();
    while (b > 0 && (v[b - 1] == ' ' || v[b - 1] == '\0')) --b;
    // An interior NUL also ends the text: "AB\0CD  " reads as "AB".
    size_t nul = v.substr(0, b).find('\0');
    if (nul != std::string_view::npos) b = nul;
    return std::string(v.substr(0, b));
}

// True when the field holds only blanks or NULs.
bool CampoVacio(const EstructuraDbf& e, const std::string& registro, int campo)
{
    const DefCampo& c = e.campos[campo];
    for (int i = 0; i < c.ancho; ++i) {
        char ch = registro[e.desplazamientos[campo] + i];
        if (ch != ' ' && ch != '\0') return false;
    }
    return true;
}

double LeerNumero(const EstructuraDbf& e, const std::string& registro, int campo)
{
    std::string t = LeerCampo(e, registro, campo);
    if (t.empty()) return 0.0;
    double v = core::LeerReal(t.c_str());
    // Text that parses to infinity or NaN reads as 0, like a blank field.
    return std::isfinite(v) ? v : 0.0;
}

void EscribirNumero(const EstructuraDbf& e, std::string& registro, int campo, double valor)
{
    const DefCampo& c = e.campos[campo];
    // Non-numeric fields get the %g text through EscribirCampo, which cuts it to the width.
    if (!EsNumerico(c.tipo)) {
        EscribirCampo(e, registro, campo, core::Formatear("%g", valor));
        return;
    }
    if (!std::isfinite(valor))
        throw Error(core::Formatear("Valor no válido para el campo %s.", c.nombre.c_str()));
    // The text is right-aligned to the width. With width 6 and 2 decimals, 3.14159 gives "  3.14",
    // while 12345.6 gives "12345.60", which is 8 characters and is refused.
    std::string t = core::Formatear("%*.*f", c.ancho, c.decimales, valor);
    if (static_cast<int>(t.size()) > c.ancho)
        throw Error(core::Formatear("El valor %s no cabe en el campo %s.", t.c_str(), c.nombre.c_str()));
    registro.replace(e.desplazamientos[campo], c.ancho, t);
}

void EscribirCampo(const EstructuraDbf& e, std::string& registro, int campo, const std::string& valor)
{
    const DefCampo& c = e.campos[campo];
    if (EsNumerico(c.tipo)) {
        std::string t = Recortar(valor);
        if (t.empty()) {
            registro.replace(e.desplazamientos[campo], c.ancho, std::string(c.ancho, ' '));
            return;
        }
        // strtod would follow the locale; the C-locale reader takes '.' only.
        double v = core::LeerReal(t.c_str());
        // Accepts an optional sign, digits and at most one '.', so "-.5" passes while "1e5", "1,5"
        // and "." are refused.
        size_t i = 0;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        bool digitos = false, punto = false, bien = true;
        for (; i < t.size(); ++i) {
            if (t[i] >= '0' && t[i] <= '9') digitos = true;
            else if (t[i] == '.' && !punto) punto = true;
            else { bien = false; break; }
        }
        if (!bien || !digitos)
            throw Error(core::Formatear("'%s' no es un valor numérico válido.",
                                        core::Win1252AUtf8(valor).c_str()));
        EscribirNumero(e, registro, campo, v);
        return;
    }
    // Text is cut at its first NUL, then to the width, then padded with blanks.
    std::string t = valor.substr(0, std::min<size_t>(valor.find('\0'), valor.size()));
    if (static_cast<int>(t.size()) > c.ancho) t.resize(c.ancho);
    t.resize(c.ancho, ' ');
    registro.replace(e.desplazamientos[campo], c.ancho, t);
}

std::string RegistroVacio(const EstructuraDbf& e)
{
    // Blank flag and blank fields: a live record whose fields read as "" (numbers as 0).
    return std::string(e.longitudRegistro, ' ');
}

} // namespace db
