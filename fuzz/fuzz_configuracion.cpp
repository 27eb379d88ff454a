// The settings file reader, at both levels: any bytes leave every text of the
// settings ended inside its field and every value other code indexes with in
// range, and the settings then written read back to the same bytes. What was
// read then goes where the program takes it: the places the windows open at,
// and the minutes the printed "Dura" item shows.
#include "Comun.h"

#include "model/Datos.h"
#include "platform/core/Archivos.h"
#include "reports/ComposicionCelda.h"
#include "shell/Configuracion.h"
#include "shell/LugarVentanas.h"

#include <algorithm>
#include <cstring>
#include <string>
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

// No smaller than its minimum, no larger than the area unless the minimum
// asks for it, and inside the area (at its corner when larger).
void ComprobarDentro(const LugarVentana& l, const LugarVentana& area, int32_t anchoMinimo, int32_t altoMinimo)
{
    fuzz::Comprobar(l.ancho >= anchoMinimo && l.ancho <= std::max(area.ancho, anchoMinimo));
    fuzz::Comprobar(l.alto >= altoMinimo && l.alto <= std::max(area.alto, altoMinimo));
    const int64_t derecha = int64_t{l.x} + l.ancho, abajo = int64_t{l.y} + l.alto;
    fuzz::Comprobar(l.x >= area.x && (derecha <= int64_t{area.x} + area.ancho || l.x == area.x));
    fuzz::Comprobar(l.y >= area.y && (abajo <= int64_t{area.y} + area.alto || l.y == area.y));
}

bool EsDeVentana(const Rectangulo& r) { return r.right >= 300 && r.bottom >= 300; }

// The data, solution and preference windows opened from the places read, in
// client areas and screens of a few sizes.
void ComprobarLugares()
{
    static const LugarVentana areas[] = {
        {0, 0, 1600, 900}, {0, 0, 640, 480}, {0, 0, 0, 0}, {-1920, 24, 3840, 2136}};
    constexpr int32_t anchoMinimo = 320, altoMinimo = 200;
    for (const LugarVentana& a : areas) {
        const LugarVentana datos = LugarVentanaDatos(RectDatos, a.ancho, a.alto, a.alto - 70, anchoMinimo, altoMinimo);
        if (EsDeVentana(RectDatos))
            ComprobarDentro(datos, {0, 0, a.ancho, a.alto}, anchoMinimo, altoMinimo);
        const LugarVentana soluc = LugarVentanaSoluc(RectSoluc, a.ancho, a.alto, anchoMinimo, altoMinimo);
        if (EsDeVentana(RectSoluc))
            ComprobarDentro(soluc, {0, 0, a.ancho, a.alto}, anchoMinimo, altoMinimo);
        bool mover = false;
        const LugarVentana pref = LugarVentanaPref(RectPref, a, 180, 300, mover);
        fuzz::Comprobar(pref.ancho >= 180 && pref.ancho <= std::max(a.ancho, 180));
        fuzz::Comprobar(pref.alto >= 300 && pref.alto <= std::max(a.alto, 300));
        if (mover)
            ComprobarDentro(pref, a, 180, 300);
    }
}

// One teacher whose single session fills the whole day, however long the
// week read: the "Dura" of its printed cell sums every period of the day.
void PrepararSesionDelDia()
{
    EntidadHorario& p = ListaProf[0];
    p.Cuadro = new char[MAX_HUECOS];
    std::memset(p.Cuadro, '.', MAX_HUECOS);
    p.Ocupacion = new int32_t[MAX_HUECOS];
    std::fill_n(p.Ocupacion, MAX_HUECOS, 0);
    NumProf = 1;
    Sesion& s = *ObtenerSesion(0);
    s.FilaAsig = -1;
    s.Asig = s.Grup = s.Aula = s.AulaElegida = s.ProfElegido = NINGUNO;
    s.GrupReasig = s.ProfReasig = s.AulaReasig = NINGUNO;
    s.Prof = 0;
    s.Siguiente = 0;
    s.Hueco = 0;
    UltimaSesion = 0;
}

// The minutes the printed "Dura" item shows, its widest text, and the text of
// the cell of a session over the whole day: each number printed whole.
void ComprobarDuraciones()
{
    for (int fila = 0; fila < 40; ++fila)
        fuzz::Comprobar(MinutosDeFila(fila) >= 0 && MinutosDeFila(fila) <= 999);
    ObtenerSesion(0)->Duracion = static_cast<int8_t>(2 * NumHoras);
    ConfigCelda dura = ConfigCeldas[2];
    std::strcpy(dura.Columnas[0], "Dura");
    for (const int medias : {0, 1}) {
        MediasHoras = medias;
        for (const bool hastaFin : {true, false}) {
            const int maximos = MinutosDuraMaximos(hastaFin);
            fuzz::Comprobar(maximos >= 0 && maximos <= 40 * 999);
            fuzz::Comprobar(TextoDura(maximos) == "[" + std::to_string(maximos) + "m]");
            // The whole day, or the first period.
            const int esperados = hastaFin ? maximos : MinutosDeFila(0) + (medias ? MinutosDeFila(1) : 0);
            for (const ConfigCelda* config : {&dura, &ConfigCeldas[2]}) {
                CeldaImpresa celda;
                celda.config = config;
                celda.entidad = 0;
                celda.ocupacionDia = ListaProf[0].Ocupacion;
                celda.lineasMitad1 = config->NLin;
                celda.duraHastaFin = hastaFin;
                LineaCelda linea;
                ComponerLineaImpresa(celda, 0, 0, 0, 0, linea);
                if (config == &dura)
                    fuzz::Comprobar(linea.texto[0] == TextoDura(esperados));
            }
        }
    }
    MediasHoras = 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    static const bool listo = [] {
        fuzz::Preparar();
        CrearFuentesCeldas();
        PrepararSesionDelDia();
        return true;
    }();
    (void)listo;
    ConfiguracionPorDefecto();
    const std::string entrada = fuzz::Ruta("ENTRADA.CFG");
    fuzz::Escribir(entrada, datos, n);
    // The data level leaves the folder of the data files out.
    LeerConfiguracion(entrada, n > 0 && datos[n - 1] % 2 ? 2 : 1);
    ComprobarAjustes();
    ComprobarLugares();
    ComprobarDuraciones();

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
