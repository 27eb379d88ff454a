// The settings file reader, at both levels: any bytes leave every text of the
// settings ended inside its field and every value other code indexes with in
// range, and the settings then written read back to the same bytes.
#include "Comun.h"

#include "platform/core/Archivos.h"
#include "shell/Configuracion.h"

#include <vector>

namespace {

void ComprobarCorto(const char (&campo)[11])
{
    const auto largo = static_cast<uint8_t>(campo[0]);
    fuzz::Comprobar(largo <= 10);
    if (largo < 10)
        fuzz::Comprobar(campo[largo + 1] == '\0');
}

void ComprobarAjustes()
{
    for (const ConfigCelda& c : ConfigCeldas) {
        for (const auto& col : c.Columnas)
            fuzz::Terminado(col);
        fuzz::Comprobar(c.NLin >= 1 && c.NLin <= 10);
        fuzz::Comprobar(c.Desde >= 1 && c.Desde <= c.Hasta && c.Hasta <= NumHoras);
        fuzz::Comprobar(c.MediaCursor >= 0 && c.MediaCursor <= 1);
        fuzz::Comprobar(c.DiaCursor >= 0 && c.DiaCursor < 7 && c.HuecoCursor >= 0 && c.HuecoCursor < 40);
        fuzz::Comprobar(c.EntidadCursor >= 0 && c.SesionCursor >= -1);
        for (int32_t a : c.Anchos)
            fuzz::Comprobar(a >= 0);
        fuzz::Comprobar(c.Fuente != nullptr);
        fuzz::Terminado(c.Fuente->Nombre);
        fuzz::Comprobar(c.Fuente->Tamano > 0);
    }
    fuzz::Terminado(NombreRespaldo);
    fuzz::Comprobar(NombreRespaldoValido(NombreRespaldo));
    fuzz::Comprobar(MinutosRespaldo >= 1.0 && MinutosRespaldo <= 100000.0);
    fuzz::Comprobar(NumDias >= 1 && NumDias <= 7 && NumHoras >= 1 && NumHoras <= 20);
    fuzz::Terminado(DirDatos);
    fuzz::Terminado(TextoHorario);
    fuzz::Terminado(TextoProf);
    fuzz::Terminado(TextoGrup);
    fuzz::Terminado(TextoAula);
    for (const auto& d : NombresDias)
        fuzz::Terminado(d);
    for (const EtiquetaHora& e : EtiquetasHoras) {
        fuzz::Terminado(e.Numero);
        fuzz::Terminado(e.Texto);
        ComprobarCorto(e.Hora);
        ComprobarCorto(e.Duracion);
    }
    fuzz::Terminado(FuentePantalla.Nombre);
    fuzz::Comprobar(VentanaDatosMax >= 0 && VentanaDatosMax <= 2);
    fuzz::Comprobar(VentanaSolucMax >= 0 && VentanaSolucMax <= 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    static const bool listo = [] {
        fuzz::Preparar();
        CrearFuentesCeldas();
        return true;
    }();
    (void)listo;
    ConfiguracionPorDefecto();
    const std::string entrada = fuzz::Ruta("ENTRADA.CFG");
    fuzz::Escribir(entrada, datos, n);
    // The data level leaves the folder of the data files out.
    LeerConfiguracion(entrada, n > 0 && datos[n - 1] % 2 ? 2 : 1);
    ComprobarAjustes();

    const std::string primera = fuzz::Ruta("PRIMERA.CFG");
    const std::string segunda = fuzz::Ruta("SEGUNDA.CFG");
    fuzz::Comprobar(EscribirConfiguracion(primera));
    LeerConfiguracion(primera, 1);
    ComprobarAjustes();
    fuzz::Comprobar(EscribirConfiguracion(segunda));
    std::vector<uint8_t> a, b;
    fuzz::Comprobar(core::LeerArchivo(primera, a) && core::LeerArchivo(segunda, b));
    fuzz::Comprobar(a.size() == TamanoConfiguracion && a == b);
    return 0;
}
