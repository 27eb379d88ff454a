// The cell-text companion reader, beside a small valid solution file.
#include "Comun.h"

#include "model/Datos.h"
#include "shell/ArchivoSolucion.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    static const bool listo = [] {
        fuzz::Preparar();
        fuzz::CargarDatosBase();
        // Two sessions of one ring, placed, and an empty comment.
        std::string s = "TALVEX-VD.15E 1 ";
        for (int i = 0; i < 2; ++i) {
            char r[68] = {};
            std::memcpy(r, "MAT", 3);
            std::memcpy(r + 5, "1A", 2);
            r[46] = static_cast<char>(1 - i);
            r[50] = 4;
            r[52] = 2;
            s.append(r, sizeof r);
        }
        s.append(1200, '\0');
        fuzz::Escribir(fuzz::Ruta("BASE.R01"), reinterpret_cast<const uint8_t*>(s.data()), s.size());
        return true;
    }();
    (void)listo;
    fuzz::Escribir(fuzz::Ruta("BASE.T01"), datos, n);
    if (CargarSolucion(fuzz::Ruta("BASE.R01")))
        fuzz::ComprobarSolucion();
    return 0;
}
