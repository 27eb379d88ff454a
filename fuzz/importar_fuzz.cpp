// libFuzzer target of the import of dBase tables: the first byte picks one
// of the five importable layouts, the rest is the table file, taken as it
// is or rebuilt in that layout.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/IntercambioDBase.h"
#include "shell/TablasTrabajo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    if (tamano < 1)
        return 0;
    static const char* const tablas[5] = {"NomAsg", "Prof", "Grup", "Aula", "Asig"};
    const TablaTrabajo* t = BuscarTablaTrabajo(tablas[datos[0] % 5]);
    TablaImportada salida;
    std::string error;
    PrepararTabla(std::vector<uint8_t>(datos + 1, datos + tamano), *t, "fuzz.dbf", salida, error);
    return 0;
}
