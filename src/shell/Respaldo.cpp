#include "shell/Respaldo.h"

#include "model/Datos.h"
#include "platform/core/Reloj.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "shell/ArchivoDatos.h"
#include "shell/ArchivoSolucion.h"
#include "shell/Configuracion.h"
#include "shell/TMainForm.h" // TemporizadorRespaldo

std::string RutaRespaldo(const char* extension)
{
    // The name is the settings' Windows-1252 text; paths are UTF-8. A name
    // that is not a plain file name never reaches the file system.
    const char* nombre = NombreRespaldoValido(NombreRespaldo) ? NombreRespaldo : "RESPALDO";
    return core::ResolverNombre(core::CarpetaActual(), core::Win1252AUtf8(nombre) + extension);
}

void ComprobarRespaldo(TemporizadorRespaldo* reloj)
{
    if (!reloj)
        return;
    const int64_t ahora = core::SegundosDesdeEpoca();
    if (ahora == reloj->UltimaComprobacion)
        return;
    reloj->UltimaComprobacion = ahora;
    if (!HayDatos)
        return;
    if (static_cast<double>(ahora - reloj->UltimoRespaldo) <= MinutosRespaldo * 60.0)
        return;
    reloj->UltimoRespaldo = ahora;

    // What stands typed with no editor open (a record in edit, a value of the
    // cross table's panel, a preference text, the comments of the data and
    // of a solution window) is copied as it stands: the copy holds it, and
    // the flags put back after the copy count it. The data window shows
    // what it showed: its records stay in edit, unposted and unchecked,
    // for the planner's own leave. A value its field refuses is neither
    // taken nor told: the copy holds the one in force.
    if (Enlaces.CopiarPaginaActiva)
        Enlaces.CopiarPaginaActiva();
    if (Enlaces.GuardarComentarios)
        Enlaces.GuardarComentarios();
    const uint8_t datosModificados = DatosModificados;
    const uint8_t solucionModificada = SolucionModificada;
    EscribirDatos(RutaRespaldo(".DAT"));
    if (HaySolucion)
        SalvarSolucion(RutaRespaldo(".R00"));
    DatosModificados = datosModificados;
    SolucionModificada = solucionModificada;
}
