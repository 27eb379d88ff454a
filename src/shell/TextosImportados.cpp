#include "shell/TextosImportados.h"

#include "platform/controles/TextoQt.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/db/FormatoDbf.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kPagina1252 = "WINDOWS-1252";
// The texts a message names one by one; the rest are counted.
constexpr std::size_t kAvisosNombrados = 15;

bool EsTexto(const db::DefCampo& c) { return c.tipo == db::TipoCampo::Caracter; }

// Calls `f`(row, field) for every character field of every live row.
template <typename F>
void RecorrerTextos(const db::ContenidoDbf& c, F f)
{
    for (std::size_t r = 0; r < c.registros.size(); ++r) {
        if (c.registros[r][0] == '*')
            continue;
        for (std::size_t k = 0; k < c.estructura.campos.size(); ++k)
            if (EsTexto(c.estructura.campos[k]))
                f(r, static_cast<int>(k));
    }
}

// A table that names no code page: UTF-8 when its texts are UTF-8 and not
// all ASCII (what most tools write today), Windows-1252 otherwise.
const char* PaginaSinMarca(const db::ContenidoDbf& c)
{
    core::DesdePagina utf8("UTF-8");
    bool ascii = true, valido = true;
    RecorrerTextos(c, [&](std::size_t r, int k) {
        const std::string v = db::LeerCampo(c.estructura, c.registros[r], k);
        if (!valido || std::all_of(v.begin(), v.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
            return;
        ascii = false;
        utf8.AUtf8(v, &valido);
    });
    return !ascii && valido ? "UTF-8" : kPagina1252;
}

} // namespace

const char* PaginaDeIdioma(uint8_t idioma)
{
    // The language drivers of dBase and Visual FoxPro.
    switch (idioma) {
    case 0x01: case 0x09: case 0x0B: case 0x0D: case 0x0F: case 0x11: case 0x15: case 0x18: case 0x19: case 0x1B:
        return "CP437";
    case 0x02: case 0x0A: case 0x0E: case 0x10: case 0x12: case 0x14: case 0x16: case 0x1A: case 0x1D: case 0x25:
    case 0x37:
        return "CP850";
    case 0x03: case 0x57: case 0x58: case 0x59: return kPagina1252;
    case 0x04: return "MACINTOSH";
    case 0x08: case 0x17: case 0x66: return "CP865";
    case 0x13: case 0x7B: return "CP932";
    case 0x1C: return "CP863";
    case 0x1F: case 0x22: case 0x23: case 0x40: case 0x64: return "CP852";
    case 0x24: return "CP860";
    case 0x26: case 0x65: return "CP866";
    case 0x4D: case 0x7A: return "CP936";
    case 0x4E: case 0x79: return "CP949";
    case 0x4F: case 0x78: return "CP950";
    case 0x50: case 0x7C: return "CP874";
    case 0x67: return "CP861";
    case 0x6A: return "CP737";
    case 0x6B: return "CP857";
    case 0x7D: return "CP1255";
    case 0x7E: return "CP1256";
    case 0xC8: return "CP1250";
    case 0xC9: return "CP1251";
    case 0xCA: return "CP1254";
    case 0xCB: return "CP1253";
    default: return nullptr;
    }
}

bool LeidaEn1252(uint8_t idioma)
{
    const char* pagina = PaginaDeIdioma(idioma);
    return !pagina || std::strcmp(pagina, kPagina1252) == 0;
}

bool ConvertirTextos(db::ContenidoDbf& contenido, const std::string& nombre, std::vector<TextoImportado>& cambios)
{
    const db::EstructuraDbf& e = contenido.estructura;
    const char* pagina = PaginaDeIdioma(e.idioma);
    if (!pagina)
        pagina = e.idioma == 0 ? PaginaSinMarca(contenido) : kPagina1252;
    core::DesdePagina desde(pagina);
    bool cambiada = false;
    RecorrerTextos(contenido, [&](std::size_t r, int k) {
        std::string& registro = contenido.registros[r];
        const std::string bytes = db::LeerCampo(e, registro, k);
        const QString leido = QString::fromStdString(desde.AUtf8(bytes));
        const controles::TextoAjustado a = controles::AjustarA1252(leido);
        const std::string win1252 = core::Utf8AWin1252(a.texto.toStdString());
        if (win1252 == bytes)
            return;
        db::EscribirCampo(e, registro, k, win1252);
        cambiada = true;
        if (a.texto != leido)
            cambios.push_back({nombre, static_cast<int>(r) + 1, e.campos[static_cast<std::size_t>(k)].nombre,
                               leido.toStdString(), core::Win1252AUtf8(db::LeerCampo(e, registro, k)),
                               a.rechazados.toStdString()});
    });
    return cambiada;
}

std::string AvisoTextosImportados(const std::vector<TextoImportado>& cambios)
{
    if (cambios.empty())
        return {};
    std::string aviso = "Los archivos de datos solo guardan los caracteres de Windows-1252: al importar "
                        "se han cambiado estos textos.";
    for (std::size_t i = 0; i < cambios.size() && i < kAvisosNombrados; ++i) {
        const TextoImportado& c = cambios[i];
        aviso += core::Formatear("\n%s, fila %d, campo %s: \"%s\" queda \"%s\"", c.tabla.c_str(), c.fila,
                                 c.campo.c_str(), c.leido.c_str(), c.guardado.c_str());
        if (!c.rechazados.empty())
            aviso += core::Formatear(" (sin \"%s\")", c.rechazados.c_str());
    }
    if (cambios.size() > kAvisosNombrados)
        aviso += core::Formatear("\nY %d textos más.", static_cast<int>(cambios.size() - kAvisosNombrados));
    return aviso;
}
