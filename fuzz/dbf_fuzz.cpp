// libFuzzer target of the dBase readers: the .dbf codec with every field of
// every record read back, and the tag list of an .mdx.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/db/Error.h"
#include "platform/db/FormatoDbf.h"
#include "platform/db/FormatoMdx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    const std::vector<uint8_t> bytes(datos, datos + tamano);
    try {
        db::ContenidoDbf c = db::LeerDbf(bytes, "fuzz.dbf");
        for (const std::string& r : c.registros) {
            for (size_t i = 0; i < c.estructura.campos.size(); ++i) {
                const int campo = static_cast<int>(i);
                db::LeerCampo(c.estructura, r, campo);
                db::CampoVacio(c.estructura, r, campo);
                if (db::EsNumerico(c.estructura.campos[i].tipo)) db::LeerNumero(c.estructura, r, campo);
            }
        }
    } catch (const db::Error&) {
        // A refused file is the expected answer to most inputs.
    }
    db::LeerEtiquetasMdx(bytes);
    return 0;
}
