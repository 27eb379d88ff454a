// The project data file reader: any bytes either load into a consistent model
// that writes and reads back to the same file, or are refused.
#include "Comun.h"

#include "platform/core/Archivos.h"
#include "shell/ArchivoDatos.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    fuzz::Preparar();
    const std::string entrada = fuzz::Ruta("ENTRADA.DAT");
    fuzz::Escribir(entrada, datos, n);
    if (!CargarDatos(entrada))
        return 0;
    fuzz::ComprobarModelo();
    const std::string primera = fuzz::Ruta("PRIMERA.DAT");
    const std::string segunda = fuzz::Ruta("SEGUNDA.DAT");
    fuzz::Comprobar(SalvarDatos(primera) == 1);
    fuzz::Comprobar(CargarDatos(primera) == 1);
    fuzz::Comprobar(SalvarDatos(segunda) == 1);
    std::vector<uint8_t> a, b;
    fuzz::Comprobar(core::LeerArchivo(primera, a) && core::LeerArchivo(segunda, b));
    fuzz::Comprobar(a == b);
    return 0;
}
