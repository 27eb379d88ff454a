#include "shell/ArchivoComentarios.h"

#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/ui/Mensajes.h"
#include "shell/ArchivoDatos.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr std::size_t kCabecera = 14;
constexpr std::size_t kRegistro = 316;
constexpr std::size_t kAbrev = 1;
constexpr std::size_t kTexto = 6;

// The kind letter of an entity array; 0 for any other array.
char Tipo(const EntidadHorario* lista)
{
    if (!lista)
        return 0;
    if (lista == ListaProf)
        return 'P';
    if (lista == ListaGrup)
        return 'G';
    if (lista == ListaAula)
        return 'A';
    return 0;
}

const EntidadHorario* Entidad(const EntidadHorario* lista, int indice)
{
    int cuenta = lista == ListaProf ? NumProf : lista == ListaGrup ? NumGrup : NumAula;
    if (!Tipo(lista) || indice < 0 || indice >= cuenta)
        return nullptr;
    return &lista[indice];
}

constexpr const char* kNoCabe = "Este archivo no cabe en la memoria.";

// Whole records after the header of a file of that size.
int64_t RegistrosCompletos(int64_t tamano)
{
    return tamano < static_cast<int64_t>(kCabecera) ? 0 : (tamano - kCabecera) / kRegistro;
}

bool Coincide(const uint8_t* r, char tipo, const char* abrev)
{
    char clave[5];
    std::memcpy(clave, r + kAbrev, sizeof clave);
    clave[4] = '\0';
    return static_cast<char>(r[0]) == tipo && std::strncmp(clave, abrev, sizeof clave) == 0;
}

struct Cerrar {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fichero = std::unique_ptr<std::FILE, Cerrar>;

// Finds the entity's record, reading the file one record at a time (a file
// of any size needs no more memory); its text goes into `comentario` when
// given.
int Localizar(const EntidadHorario& e, char tipo, char* comentario)
{
    const std::string ruta = RutaComentarios();
    if (!core::Existe(ruta))
        return COMENTARIO_SIN_FICHERO;
    Fichero f(EsSoloLectura(ruta) ? nullptr : core::AbrirLectura(ruta));
    if (!f) {
        ui::Mensaje("Imposible abrir archivo de comentarios", "Atención", ui::Icono::Stop);
        return COMENTARIO_ILEGIBLE;
    }
    uint8_t r[kRegistro];
    if (std::fread(r, 1, kCabecera, f.get()) != kCabecera)
        return COMENTARIO_NINGUNO;
    for (int k = 0; k < INT_MAX && std::fread(r, 1, kRegistro, f.get()) == kRegistro; ++k) {
        if (Coincide(r, tipo, e.ABREV)) {
            // The buffer holds a comment that fills the field whole; what
            // follows a terminator is not the comment's.
            if (comentario) {
                std::memcpy(comentario, r + kTexto, TAM_COMENTARIO_HORARIO);
                const std::size_t largo = strnlen(comentario, TAM_COMENTARIO_HORARIO);
                std::memset(comentario + largo, 0, TAM_COMENTARIO_HORARIO - largo);
            }
            return k;
        }
    }
    return COMENTARIO_NINGUNO;
}

// Writes the new comments file: the old one's header and its `registros`
// whole records as they are read (a torn last record is dropped), with
// `nuevo` in place of record r, or after them when r is negative.
bool CopiarComentarios(const std::string& ruta, int64_t registros, int r, const uint8_t* nuevo,
                       core::EscrituraSegura& salida)
{
    Fichero f;
    if (core::Tamano(ruta) >= static_cast<int64_t>(kCabecera))
        f.reset(core::AbrirLectura(ruta));
    uint8_t bloque[kRegistro * 32];
    if (f) {
        if (std::fread(bloque, 1, kCabecera, f.get()) != kCabecera || !salida.Escribir(bloque, kCabecera))
            return false;
    } else {
        const std::string cabecera = core::Formatear("%s ", FirmaFichero);
        if (!salida.Escribir(cabecera.data(), cabecera.size()))
            return false;
    }
    for (int64_t k = 0; k < registros;) {
        const int64_t n = std::min<int64_t>(registros - k, 32);
        if (!f || std::fread(bloque, kRegistro, n, f.get()) != static_cast<std::size_t>(n))
            return false;
        if (r >= k && r < k + n)
            std::memcpy(bloque + (r - k) * kRegistro, nuevo, kRegistro);
        if (!salida.Escribir(bloque, n * kRegistro))
            return false;
        k += n;
    }
    return r >= 0 || salida.Escribir(nuevo, kRegistro);
}

} // namespace

std::string RutaComentarios()
{
    core::PartesRuta partes = core::DividirRuta(FicheroDatos);
    partes.extension = ".ZOM";
    return core::ResolverRuta(core::UnirRuta(partes));
}

int CargarComentario(const EntidadHorario* lista, int indice)
{
    std::memset(ComentarioHorario, 0, TAM_COMENTARIO_HORARIO);
    const EntidadHorario* e = Entidad(lista, indice);
    if (!e)
        return COMENTARIO_NINGUNO;
    try {
        return Localizar(*e, Tipo(lista), ComentarioHorario);
    } catch (const std::bad_alloc&) {
        ui::Mensaje(kNoCabe, "Atención", ui::Icono::Stop);
        return COMENTARIO_ILEGIBLE;
    }
}

void SalvarComentario(const EntidadHorario* lista, int indice)
{
    const EntidadHorario* e = Entidad(lista, indice);
    if (!e)
        return;
    try {
        const int r = Localizar(*e, Tipo(lista), nullptr);
        // A file that cannot be read is never written over.
        if (r == COMENTARIO_ILEGIBLE) {
            ui::Mensaje("Imposible abrir archivo de comentarios.", "Atención", ui::Icono::Stop);
            return;
        }
        uint8_t registro[kRegistro] = {};
        registro[0] = static_cast<uint8_t>(Tipo(lista));
        core::CopiarTexto(reinterpret_cast<char*>(registro + kAbrev), sizeof e->ABREV, e->ABREV);
        std::memcpy(registro + kTexto, ComentarioHorario, strnlen(ComentarioHorario, TAM_COMENTARIO_HORARIO));

        const std::string ruta = RutaComentarios();
        const int64_t registros = r == COMENTARIO_SIN_FICHERO ? 0 : RegistrosCompletos(core::Tamano(ruta));
        const int64_t tamano = static_cast<int64_t>(kCabecera) + (registros + (r < 0 ? 1 : 0)) * kRegistro;
        EscribirArchivos({{ruta, tamano,
                           [&](core::EscrituraSegura& salida) {
                               return CopiarComentarios(ruta, registros, r, registro, salida);
                           }}},
                         "Imposible abrir archivo de comentarios.", "");
    } catch (const std::bad_alloc&) {
        ui::Mensaje(kNoCabe, "Atención", ui::Icono::Stop);
    }
}
