// The comments file: any bytes can be looked up, and a comment stored in them
// is found again.
#include "Comun.h"

#include "model/Datos.h"
#include "shell/ArchivoComentarios.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    static const bool listo = [] {
        fuzz::Preparar();
        fuzz::CargarDatosBase();
        return true;
    }();
    (void)listo;
    fuzz::Escribir(fuzz::Ruta("F.ZOM"), datos, n);
    for (const EntidadHorario* lista : {ListaProf, ListaGrup, ListaAula}) {
        for (int i = 0; i < 2; ++i) {
            const int r = CargarComentario(lista, i);
            fuzz::Comprobar(r >= -1);
            // The comment may fill the buffer; nothing follows its terminator.
            const size_t largo = strnlen(ComentarioHorario, TAM_COMENTARIO_HORARIO);
            for (size_t k = largo; k < TAM_COMENTARIO_HORARIO; ++k)
                fuzz::Comprobar(ComentarioHorario[k] == '\0');
        }
    }
    std::memset(ComentarioHorario, 0, TAM_COMENTARIO_HORARIO);
    std::memcpy(ComentarioHorario, datos, n < 300 ? n : 300);
    ComentarioHorario[300] = '\0';
    char guardado[TAM_COMENTARIO_HORARIO];
    std::memcpy(guardado, ComentarioHorario, sizeof guardado);
    SalvarComentario(ListaGrup, 1);
    fuzz::Comprobar(CargarComentario(ListaGrup, 1) >= 0);
    fuzz::Comprobar(std::strcmp(ComentarioHorario, guardado) == 0);
    return 0;
}
