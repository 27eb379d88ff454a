#include "shell/TextosImportados.h"

#include "platform/controles/TextoQt.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/db/FormatoDbf.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {

// A text held to the files' characters, its tabs kept: the data files hold
// them (real schools' names end in tabs) and the export writes them, so a
// tab that came in from the program's own table goes back in unchanged.
controles::TextoAjustado AjustarConservandoTabuladores(const QString& leido)
{
    controles::TextoAjustado a;
    const QStringList partes = leido.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const controles::TextoAjustado p = controles::AjustarA1252(partes[i]);
        if (i > 0)
            a.texto += QLatin1Char('\t');
        a.texto += p.texto;
        a.rechazados += p.rechazados;
    }
    return a;
}

constexpr const char* kPagina1252 = "WINDOWS-1252";
// The texts a message names one by one; the rest are counted.
constexpr std::size_t kAvisosNombrados = 15;

// How a code page is named to the planner.
std::string NombrePagina(const char* pagina)
{
    return std::strcmp(pagina, kPagina1252) == 0 ? std::string("Windows-1252") : std::string(pagina);
}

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

// Whether a text has a byte outside ASCII.
bool NoAscii(const std::string& v)
{
    return std::any_of(v.begin(), v.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
}

// How a text of a table with no code page mark reads as UTF-8.
struct LecturaUtf8 {
    std::string texto; // UTF-8
    bool valido = false;
    bool cortada = false; // its last letter was cut at the field's width
};
LecturaUtf8 LeerUtf8(core::DesdePagina& utf8, const std::string& bytes, int ancho)
{
    LecturaUtf8 l;
    bool cortada = false;
    l.texto = utf8.AUtf8(bytes, &l.valido, &cortada);
    // Only a text that fills its field can have had its end cut by it, and
    // only one with a whole letter of UTF-8 is UTF-8: a 1252 text that ends
    // in an accented letter ends as a cut UTF-8 letter would.
    if (cortada && (static_cast<int>(bytes.size()) < ancho || !NoAscii(l.texto)))
        l.valido = false;
    l.cortada = l.valido && cortada;
    return l;
}

// Every character of the text outside ASCII is a letter.
bool LetrasFueraDeAscii(const QString& t)
{
    bool alguna = false;
    for (QChar c : t) {
        if (c.unicode() < 0x80)
            continue;
        if (!c.isLetter())
            return false;
        alguna = true;
    }
    return alguna;
}

std::string Utf8DeQt(const QString& t) { return t.toStdString(); }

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
    const char* marcada = PaginaDeIdioma(e.idioma);
    // No mark: each text as UTF-8 where it is, in Windows-1252 where not.
    const bool sinMarca = !marcada && e.idioma == 0;
    const char* pagina = marcada ? marcada : kPagina1252;
    core::DesdePagina desde(pagina);
    core::DesdePagina utf8("UTF-8");
    auto ancho = [&](int k) { return e.campos[static_cast<std::size_t>(k)].ancho; };

    // The table as a whole: whether its texts outside ASCII read as UTF-8
    // (a whole letter of more than one byte, not only a cut one: a 1252
    // text that fills its field and ends in an accented letter ends in what
    // UTF-8 would take for a cut letter), and whether, read in Windows-1252
    // or CP850, they are letters.
    bool todosUtf8 = true, algunoUtf8 = false, pareceDos = false, parece1252 = false;
    std::string ejemploUtf8, ejemploLeido, ejemploDos;
    core::DesdePagina dos("CP850");
    RecorrerTextos(contenido, [&](std::size_t r, int k) {
        const std::string v = db::LeerCampo(e, contenido.registros[r], k);
        if (!NoAscii(v))
            return;
        const LecturaUtf8 l = LeerUtf8(utf8, v, ancho(k));
        if (l.valido && NoAscii(l.texto)) {
            algunoUtf8 = true;
            if (ejemploUtf8.empty()) {
                ejemploUtf8 = l.texto;
                ejemploLeido = desde.AUtf8(v);
            }
        } else if (!l.valido) {
            todosUtf8 = false;
        }
        const QString en1252 = QString::fromStdString(core::Win1252AUtf8(v));
        const QString en850 = QString::fromStdString(dos.AUtf8(v));
        if (LetrasFueraDeAscii(en850) && !LetrasFueraDeAscii(en1252)) {
            pareceDos = true;
            if (ejemploDos.empty())
                ejemploDos = Utf8DeQt(en1252) + "\" sería \"" + Utf8DeQt(en850);
        } else if (LetrasFueraDeAscii(en1252)) {
            parece1252 = true;
        }
    });
    if (marcada && algunoUtf8 && todosUtf8)
        cambios.push_back({nombre, 0, "",
                           core::Formatear("%s dice estar escrita en %s, pero todos sus textos parecen UTF-8: "
                                           "\"%s\" sería \"%s\".",
                                           nombre.c_str(), NombrePagina(marcada).c_str(), ejemploLeido.c_str(),
                                           ejemploUtf8.c_str()),
                           "", "", TextoImportado::Motivo::Duda, "", 0});
    if (sinMarca && !algunoUtf8 && pareceDos && !parece1252)
        cambios.push_back({nombre, 0, "",
                           core::Formatear("%s no dice en qué página de códigos está escrita y se ha leído en "
                                           "Windows-1252, pero sus letras parecen de DOS (CP850): \"%s\".",
                                           nombre.c_str(), ejemploDos.c_str()),
                           "", "", TextoImportado::Motivo::Duda, "", 0});

    bool cambiada = false;
    RecorrerTextos(contenido, [&](std::size_t r, int k) {
        std::string& registro = contenido.registros[r];
        const std::string bytes = db::LeerCampo(e, registro, k);
        TextoImportado::Motivo motivo = TextoImportado::Motivo::Caracteres;
        QString leido;
        if (sinMarca && NoAscii(bytes)) {
            const LecturaUtf8 l = LeerUtf8(utf8, bytes, ancho(k));
            if (l.valido) {
                leido = QString::fromStdString(l.texto);
                if (l.cortada)
                    motivo = TextoImportado::Motivo::LetraCortada;
            } else {
                leido = QString::fromStdString(core::Win1252AUtf8(bytes));
                // Named where the table holds UTF-8 texts: this one is not.
                if (algunoUtf8)
                    motivo = TextoImportado::Motivo::Pagina;
            }
        } else {
            leido = QString::fromStdString(desde.AUtf8(bytes));
        }
        const controles::TextoAjustado a = AjustarConservandoTabuladores(leido);
        const std::string win1252 = core::Utf8AWin1252(a.texto.toStdString());
        if (win1252 != bytes) {
            db::EscribirCampo(e, registro, k, win1252);
            cambiada = true;
        }
        // A text whose accents were only composed is the same text.
        const bool otrosCaracteres =
            a.texto != leido.normalized(QString::NormalizationForm_C) || !a.rechazados.isEmpty();
        if (motivo == TextoImportado::Motivo::Caracteres && !otrosCaracteres)
            return;
        TextoImportado t{nombre, static_cast<int>(r) + 1, e.campos[static_cast<std::size_t>(k)].nombre,
                         leido.toStdString(), core::Win1252AUtf8(db::LeerCampo(e, registro, k)),
                         a.rechazados.toStdString(), motivo,
                         motivo == TextoImportado::Motivo::Pagina ? "Windows-1252" : "", 0};
        cambios.push_back(std::move(t));
    });
    return cambiada;
}

std::string AvisoTextosImportados(const std::vector<TextoImportado>& cambios)
{
    if (cambios.empty())
        return {};
    using M = TextoImportado::Motivo;
    struct Apartado {
        M motivo;
        const char* titulo;
    };
    const Apartado apartados[] = {
        {M::Caracteres, "Los archivos de datos solo guardan los caracteres de Windows-1252: al importar se han "
                        "cambiado estos textos."},
        {M::Pagina, "Estos textos no son UTF-8, como los demás de su tabla, y se han leído en otra página de "
                    "códigos:"},
        {M::LetraCortada, "Estos textos terminaban en una letra cortada por el ancho de su campo, que se ha "
                          "quitado:"},
        {M::Ancho, "Estos textos no caben en su campo y se han cortado:"},
        {M::Preferencias, "Códigos de preferencias no válidos: se toma lo que de ellos se puede leer:"},
        {M::Marcas, "Marcas que faltaban o no eran marcas, que se toman como libres (\".\"):"},
        {M::SinAsignatura, "Estas filas de Asignaturas no tienen asignatura (una asignatura vacía borra la fila) "
                           "y no se han tomado:"},
        {M::Duda, "Dudas sobre la página de códigos:"},
    };
    std::string aviso;
    std::size_t nombrados = 0, callados = 0;
    for (const Apartado& a : apartados) {
        std::string lineas;
        for (const TextoImportado& c : cambios) {
            if (c.motivo != a.motivo)
                continue;
            if (c.motivo != M::Duda && nombrados >= kAvisosNombrados) {
                ++callados;
                continue;
            }
            if (c.motivo != M::Duda)
                ++nombrados;
            const std::string donde =
                core::Formatear("\n%s, fila %d, campo %s: ", c.tabla.c_str(), c.fila, c.campo.c_str());
            switch (c.motivo) {
            case M::Caracteres:
                lineas += donde + core::Formatear("\"%s\" queda \"%s\"", c.leido.c_str(), c.guardado.c_str());
                if (!c.rechazados.empty())
                    lineas += core::Formatear(" (sin \"%s\")", c.rechazados.c_str());
                break;
            case M::Pagina:
                lineas += donde + core::Formatear("\"%s\" (leído en %s)", c.guardado.c_str(), c.pagina.c_str());
                break;
            case M::LetraCortada:
                lineas += donde + core::Formatear("\"%s\"", c.guardado.c_str());
                break;
            case M::Ancho:
                lineas += donde + core::Formatear("\"%s\" queda \"%s\" (%d caracteres)", c.leido.c_str(),
                                                  c.guardado.c_str(), c.ancho);
                break;
            case M::Preferencias:
                lineas += donde + core::Formatear("\"%s\" queda \"%s\"", c.leido.c_str(), c.guardado.c_str());
                break;
            case M::Marcas:
                lineas += "\n" + c.leido;
                break;
            case M::SinAsignatura:
                lineas += core::Formatear("\n%s, fila %d: %s", c.tabla.c_str(), c.fila, c.leido.c_str());
                break;
            case M::Duda:
                lineas += "\n" + c.leido;
                break;
            }
        }
        if (lineas.empty())
            continue;
        if (!aviso.empty())
            aviso += "\n\n";
        aviso += a.titulo + lineas;
    }
    if (callados > 0)
        aviso += core::Formatear("\nY %d textos más.", static_cast<int>(callados));
    return aviso;
}
