#include "shell/ArchivoComentarios.h"

#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Rutas.h"
#include "platform/ui/Mensajes.h"
#include "shell/ArchivoDatos.h"

#include <cstring>
#include <vector>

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

std::size_t RegistrosCompletos(const std::vector<uint8_t>& datos)
{
    return datos.size() < kCabecera ? 0 : (datos.size() - kCabecera) / kRegistro;
}

// The first record of that kind and abbreviation, -1 when none.
int Buscar(const std::vector<uint8_t>& datos, char tipo, const char* abrev)
{
    const std::size_t n = RegistrosCompletos(datos);
    for (std::size_t k = 0; k < n; ++k) {
        const uint8_t* r = datos.data() + kCabecera + k * kRegistro;
        char clave[5];
        std::memcpy(clave, r + kAbrev, sizeof clave);
        clave[4] = '\0';
        if (static_cast<char>(r[0]) == tipo && std::strncmp(clave, abrev, sizeof clave) == 0)
            return static_cast<int>(k);
    }
    return COMENTARIO_NINGUNO;
}

// Reads the file and finds the entity's record; `datos` keeps the file.
int Localizar(const EntidadHorario& e, char tipo, std::vector<uint8_t>& datos)
{
    const std::string ruta = RutaComentarios();
    if (!core::Existe(ruta))
        return COMENTARIO_SIN_FICHERO;
    if (EsSoloLectura(ruta) || !core::LeerArchivo(ruta, datos)) {
        ui::Mensaje("Imposible abrir archivo de comentarios", "Atención", ui::Icono::Stop);
        return COMENTARIO_ILEGIBLE;
    }
    return Buscar(datos, tipo, e.ABREV);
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
    std::vector<uint8_t> datos;
    const int r = Localizar(*e, Tipo(lista), datos);
    if (r >= 0) {
        std::memcpy(ComentarioHorario, datos.data() + kCabecera + r * kRegistro + kTexto,
                    TAM_COMENTARIO_HORARIO);
        ComentarioHorario[TAM_COMENTARIO_HORARIO - 1] = '\0';
    }
    return r;
}

void SalvarComentario(const EntidadHorario* lista, int indice)
{
    const EntidadHorario* e = Entidad(lista, indice);
    if (!e)
        return;
    std::vector<uint8_t> datos;
    const int r = Localizar(*e, Tipo(lista), datos);
    // A file that cannot be read is never written over.
    if (r == COMENTARIO_ILEGIBLE) {
        ui::Mensaje("Imposible abrir archivo de comentarios.", "Atención", ui::Icono::Stop);
        return;
    }

    std::vector<uint8_t> registro;
    core::EscritorBytes er(registro);
    er.U8(static_cast<uint8_t>(Tipo(lista)));
    er.Texto(e->ABREV, sizeof e->ABREV);
    er.Texto(ComentarioHorario, TAM_COMENTARIO_HORARIO);

    // The new file: its header and its whole records (a torn last record is dropped).
    std::vector<uint8_t> imagen;
    const std::size_t completos = RegistrosCompletos(datos);
    if (completos == 0 && datos.size() < kCabecera) {
        std::string cabecera = core::Formatear("%s ", FirmaFichero);
        imagen.assign(cabecera.begin(), cabecera.end());
    } else {
        imagen.assign(datos.begin(), datos.begin() + kCabecera + completos * kRegistro);
    }
    if (r >= 0)
        std::copy(registro.begin(), registro.end(), imagen.begin() + kCabecera + r * kRegistro);
    else
        imagen.insert(imagen.end(), registro.begin(), registro.end());

    EscribirImagenes({{RutaComentarios(), std::move(imagen)}}, "Imposible abrir archivo de comentarios.",
                     "");
}
