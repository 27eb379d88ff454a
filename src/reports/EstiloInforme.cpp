/*
 * Picks a session's cell colours from its connection or subject, turns a cell configuration into a
 * report font, converts Windows-1252 model text and creates the grid's labels and rectangles on a
 * band. AnchosDeItems measures the widest printable text of each item column in a font, and
 * AnchoDeCelda adds those widths into a cell width, so callers compute item widths first and pass
 * them on.
 */
#include "reports/EstiloInforme.h"

#include "model/Datos.h"
#include "platform/core/Texto.h"
#include "reports/ComposicionCelda.h"
#include "shell/Configuracion.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <cstring>

namespace {
// Reads at most N bytes, so a field filled to its full size with no terminating NUL still ends at
// the array's bound.
template <std::size_t N>
std::string Campo(const char (&campo)[N])
{
    return std::string(campo, strnlen(campo, N));
}
} // namespace

bool ColoresDeSesion(int s, ColoresSesion& colores)
{
    // Indices outside 0..UltimaSesion never reach ObtenerSesion, and a null session from it also
    // counts as none.
    const Sesion* ses = s >= 0 && s <= UltimaSesion ? ObtenerSesion(s) : nullptr;
    if (!ses)
        return false;
    // A valid connection wins over the subject; `colores` is left untouched on every false return.
    if (ses->NCON != NINGUNO && ConexionValida(ses->NCON)) {
        const Conexion& c = ListaConexiones[ses->NCON];
        colores = {c.COLORFONDO, informe::EstiloPincelDe(c.ESTILOFOND), c.COLORFUENT};
        return true;
    }
    // The subject index must lie below both the loaded count and the array size.
    if (ses->Asig >= 0 && ses->Asig < std::min(NumNomAsg, MaxNomAsg)) {
        const NomAsg& n = ListaNomAsg[ses->Asig];
        colores = {n.COLORFONDO, informe::EstiloPincelDe(n.ESTILOFOND), n.COLORFUENT};
        return true;
    }
    return false;
}

informe::Fuente FuenteDeConfig(const ConfigCelda& config)
{
    informe::Fuente f;
    // Without a font entry, an empty name or a size of 0 or less, the default of informe::Fuente
    // for that part stays; sizes above 72 are capped.
    if (config.Fuente) {
        const std::string nombre = Campo(config.Fuente->Nombre);
        if (!nombre.empty())
            f.familia = QString::fromStdString(core::Win1252AUtf8(nombre));
        if (config.Fuente->Tamano > 0)
            f.puntos = std::min(config.Fuente->Tamano, 72);
    }
    return f;
}

QString TextoInforme(const std::string& win1252) { return QString::fromStdString(core::Win1252AUtf8(win1252)); }

std::string TituloHorarios(int tipo, const char* separador)
{
    // Any kind other than teacher or group takes the room word, and each word is read no further
    // than the size of TextoProf.
    const char* palabra = tipo == TIPO_PROF ? TextoProf : tipo == TIPO_GRUP ? TextoGrup : TextoAula;
    return Campo(TextoHorario) + separador + std::string(palabra, strnlen(palabra, sizeof TextoProf));
}

informe::Etiqueta* EtiquetaRejilla(informe::Banda& banda, const informe::Fuente& fuente, const QString& texto,
                                   double left, double top, double width, double height)
{
    auto* e = banda.Crear<informe::Etiqueta>();
    e->fuente = fuente;
    e->Transparente = true;
    e->Situar(left, top, width, height);
    e->Caption = texto;
    return e;
}

informe::Forma* FormaRejilla(informe::Banda& banda, const ConfigCelda* config, double left, double top, double width,
                             double height, int32_t color, informe::EstiloPincel estilo)
{
    auto* f = banda.Crear<informe::Forma>();
    f->Situar(left, top, width, height);
    f->ColorPincel = color;
    f->estiloPincel = estilo;
    f->pluma = !config || !config->Lineas ? informe::EstiloPluma::Transparente
               : config->Borrador       ? informe::EstiloPluma::Punteada
                                        : informe::EstiloPluma::Solida;
    return f;
}

AnchosItems AnchosDeItems(const ConfigCelda& config, const informe::Fuente& fuente, int tipo,
                                     bool duraHastaFin)
{
    AnchosItems anchos{};
    const bool acumular = tipo == TIPO_PROF && config.AcumularGrupos;
    // Hours are clamped to 0..20, so the hour item measures up to 40 half-period rows.
    const int horas = std::clamp(NumHoras, 0, 20);
    const int ultima = std::min(UltimaSesion, MaxSesiones - 1);
    for (int j = 0; j <= UltimoItemUsado(config); ++j) {
        anchos[j] = std::max(0, config.Anchos[j]);
        double mayor = 0;
        // Each distinct text is measured once per column; a text that repeats is skipped.
        std::unordered_set<std::string> medidos;
        auto medir = [&](const std::string& texto) {
            if (medidos.insert(texto).second)
                mayor = std::max(mayor, informe::Informe::AnchoTexto(fuente, TextoInforme(texto)));
        };
        switch (const ItemCelda item = ItemDeCodigo(config.Columnas[j])) {
        case ItemCelda::Vacio:
        case ItemCelda::Desconocido:
            break;
        case ItemCelda::Pref:
            for (const char marca : std::string(".pxzoad"))
                medir(std::string(1, marca));
            break;
        case ItemCelda::Hora:
            for (int i = 0; i < 2 * horas; ++i)
                medir(HoraDeFila(i));
            break;
        case ItemCelda::Dura:
            medir(TextoDura(MinutosDuraMaximos(duraHastaFin)));
            break;
        default:
            for (int s = 0; s <= ultima; ++s) {
                std::string texto;
                if (TextoItemSesion(item, s, acumular, texto))
                    medir(texto);
            }
            break;
        }
        // The configured width (negatives read as 0) grows to fit the widest text plus a pixel:
        // configured 20 with a widest text of 27.3 gives ceil(27.3)+1 = 29.
        anchos[j] = std::max(anchos[j], std::ceil(mayor) + 1);
    }
    return anchos;
}

double AnchoDeCelda(const AnchosItems& anchos, int ultimoItem, double recorte)
{
    double suma = 0;
    for (int j = 0; j <= ultimoItem && j < static_cast<int>(anchos.size()); ++j)
        suma += anchos[j];
    if (suma == 0)
        return 104;
    // The last label ends at 5 + suma - 1 from the cell's left.
    return std::max(suma + 4, suma + 5 + recorte);
}
