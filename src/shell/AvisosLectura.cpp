/*
 * Gathers the warnings raised while a file is read, grouped under titles, and turns them into the
 * message shown once it is open. Lines arrive through Anadir or Cortado, or from NombrarCortes,
 * which matches a byte reader's cut texts to the fields of a record. Texto and MostrarAlAbrir then
 * join each group under its title, in the order the titles first appeared.
 */
#include "shell/AvisosLectura.h"

#include "model/Datos.h"
#include "model/Marcas.h"
#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/ui/Mensajes.h"

#include <algorithm>
#include <cstring>

namespace {

// The most lines shown under one title; any beyond it are only counted in a closing "Y N más."
// line.
constexpr std::size_t kLineasNombradas = 15;

// A field may fill all `tam` bytes with no terminator, so the text stops at the first zero byte or
// at `tam`, whichever comes first.
std::string Utf8(const char* texto, std::size_t tam) { return core::Win1252AUtf8(std::string(texto, strnlen(texto, tam))); }

} // namespace

const char* const kTituloMarcasNoValidas =
    "Marcas del cuadro horario que no eran marcas, que se toman como libres (\".\"):";

std::string TextoMarcasCambiadas(const CambioMarcas& cambio)
{
    const unsigned char b = cambio.byte;
    const bool visible = (b > ' ' && b < 0x7F) || b >= 0xA0;
    const std::string letra = core::Win1252AUtf8(std::string(1, static_cast<char>(b)));
    const std::string cual = b == ' '   ? std::string("un blanco")
                             : visible ? core::Formatear("\"%s\"", letra.c_str())
                                       : core::Formatear("el byte %d", b);
    // Each day holds two slots per hour. With NumHoras 6 there are 12 per day, so primera 29 is
    // day 29/12+1 = 3 and hour 29%12/2+1 = 3. The floor of 1 keeps the division defined when
    // NumHoras is 0.
    const int huecosDia = std::max(2 * NumHoras, 1);
    return core::Formatear("%d %s (la primera, %s, en el día %d, hora %d)", cambio.cambiadas,
                           cambio.cambiadas == 1 ? "marca que no era marca" : "marcas que no eran marcas",
                           cual.c_str(), cambio.primera / huecosDia + 1, cambio.primera % huecosDia / 2 + 1);
}

const char* const kTituloTextosCortados =
    "Estos textos llenaban todo su campo, sin terminador, y se han cortado a lo que cabe:";

std::string LugarRegistro(const char* tabla, int indice, const char* clave, std::size_t tam)
{
    // Rows are shown counting from 1; the key is added only when it has text within its `tam`
    // bytes.
    std::string lugar = core::Formatear("%s, fila %d", tabla, indice + 1);
    if (clave && strnlen(clave, tam) > 0)
        lugar += " (" + Utf8(clave, tam) + ")";
    return lugar;
}

void AvisosLectura::Anadir(const std::string& titulo, std::string linea)
{
    // A line whose title has been seen before joins that group, so each title appears once.
    for (Grupo& g : grupos_) {
        if (g.titulo == titulo) {
            g.lineas.push_back(std::move(linea));
            return;
        }
    }
    grupos_.push_back({titulo, {std::move(linea)}});
}

void AvisosLectura::NombrarCortes(const core::LectorBytes& lector, const std::string& donde,
                                  const std::vector<CampoLeido>& campos)
{
    const auto& cortados = lector.Cortados();
    // vistos_ counts the reader's cuts already handled, so each call looks only at new ones. A cut
    // whose destination lies in none of `campos` is passed over but still counted.
    for (; vistos_ < cortados.size(); ++vistos_) {
        const char* p = cortados[vistos_].destino;
        for (const CampoLeido& c : campos) {
            if (p >= c.texto && p < c.texto + c.tam) {
                Cortado(donde, c.nombre, cortados[vistos_].leido, c.texto, c.tam);
                break;
            }
        }
    }
}

void AvisosLectura::Cortado(const std::string& donde, const char* campo, const std::string& leido,
                            const char* guardado, std::size_t tam)
{
    Anadir(kTituloTextosCortados, core::Formatear("%s, campo %s: \"%s\" queda \"%s\"", donde.c_str(), campo,
                                                  core::Win1252AUtf8(leido).c_str(), Utf8(guardado, tam).c_str()));
}

std::string AvisosLectura::Texto(const std::string& cabecera) const
{
    // With no warnings the result is empty, whatever the header.
    if (grupos_.empty())
        return {};
    std::string texto = cabecera;
    for (const Grupo& g : grupos_) {
        texto += "\n\n" + g.titulo;
        for (std::size_t i = 0; i < g.lineas.size() && i < kLineasNombradas; ++i)
            texto += "\n" + g.lineas[i];
        if (g.lineas.size() > kLineasNombradas)
            texto += core::Formatear("\nY %d más.", static_cast<int>(g.lineas.size() - kLineasNombradas));
    }
    return texto;
}

void AvisosLectura::MostrarAlAbrir(const std::string& ruta) const
{
    if (grupos_.empty())
        return;
    // Only the file's name and extension go in the message, not its folder.
    const core::PartesRuta partes = core::DividirRuta(ruta);
    ui::Mensaje(Texto(core::Formatear("Al abrir %s no todo se ha podido tomar tal como estaba en el archivo.",
                                      (partes.nombre + partes.extension).c_str())),
                "Atención", ui::Icono::Exclamacion, ui::Botones::Aceptar);
}
