// The solution file reader (without a companion) on a small data set: any
// bytes give a consistent solution, or none.
#include "Comun.h"

#include "model/Datos.h"
#include "shell/ArchivoSolucion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    static const bool listo = [] {
        fuzz::Preparar();
        fuzz::CargarDatosBase();
        return true;
    }();
    (void)listo;
    const std::string entrada = fuzz::Ruta("ENTRADA.R01");
    fuzz::Escribir(entrada, datos, n);
    if (CargarSolucion(entrada)) {
        fuzz::ComprobarSolucion();
        fuzz::Comprobar(SalvarSolucion(fuzz::Ruta("SALIDA.R02")) == 1);
    } else {
        fuzz::Comprobar(HaySolucion == 0);
    }
    return 0;
}
