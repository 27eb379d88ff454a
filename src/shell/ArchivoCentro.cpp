/*
 * Reads the centre's name from the program folder's file into the shared NombreCentro buffer and
 * writes it back as one CRLF-ended line.
 */
#include "shell/ArchivoCentro.h"

#include "platform/core/Archivos.h"
#include "platform/core/Rutas.h"
#include "shell/AcercaDe.h"

#include <cstring>
#include <vector>

std::string RutaNombreCentro(const std::string& dirPrograma)
{
    return core::ResolverNombre(dirPrograma, "CENTRO.TXT");
}

void LeerNombreCentro(const std::string& dirPrograma)
{
    // Cleared first so a failed read leaves an empty name.
    std::memset(NombreCentro, 0, sizeof NombreCentro);
    std::vector<uint8_t> datos;
    // A longer file is read only as far as one name can reach.
    if (!core::LeerPrincipio(RutaNombreCentro(dirPrograma), datos, 4 * sizeof NombreCentro))
        return;
    std::size_t n = 0;
    // Stops at CR, LF, NUL or 80 bytes: "IES Norte\r\n" gives 9 bytes.
    while (n < datos.size() && n + 1 < sizeof NombreCentro && datos[n] != '\r' && datos[n] != '\n' &&
           datos[n] != 0)
        ++n;
    if (n > 0)
        std::memcpy(NombreCentro, datos.data(), n);
}

bool EscribirNombreCentro(const std::string& dirPrograma)
{
    const std::size_t n = strnlen(NombreCentro, sizeof NombreCentro);
    std::string linea(NombreCentro, n);
    linea += "\r\n";
    return core::EscribirArchivo(RutaNombreCentro(dirPrograma), linea.data(), linea.size());
}
