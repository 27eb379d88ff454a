// Benchmark of the timetable generator: loads a project data file or builds a
// synthetic school, runs one generator mode without a window and verifies the
// timetable it leaves. Exits 1 when the verification fails, 2 on bad usage or
// data that cannot be loaded.
#include "bench/AnfitrionBanco.h"
#include "bench/Diagnostico.h"
#include "bench/Sintetico.h"
#include "bench/Verificacion.h"
#include "bench/Volcado.h"

#include "generator/CondicionesGen.h"
#include "generator/Generador.h"
#include "model/Datos.h"
#include "shell/ArchivoDatos.h"
#include "shell/ArchivoSolucion.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Printed to stderr whenever LeerOpciones returns false. The defaults given for school, data seed,
// mode, potencia, seed and fault list match those set in Opciones and LeerOpciones.
const char* const kUso =
    "uso: morvadin_bench_generar [opciones]\n"
    "  --escuela small|mid|large   escuela sintética (por omisión mid); reunion: la grande\n"
    "                              con una tarde en la que se reúnen 100 profesores\n"
    "  --semilla-datos N           semilla de la escuela sintética (1)\n"
    "  --datos FICHERO.DAT         un fichero de datos en lugar de la escuela sintética\n"
    "  --salvar-datos FICHERO.DAT  escribe los datos cargados y termina\n"
    "  --modo MODO                 modo del generador (PonerTodas); otro modo se ejecuta\n"
    "                              tras una generación completa que no se mide\n"
    "  --potencia N                profundidad de búsqueda 1..6 (2)\n"
    "  --semilla N                 semilla de la generación (1)\n"
    "  --ponderacion|--alternancia|--contiguidad|--preferencias 0|1|2   No, Si, Obligatoria\n"
    "  --prohibiciones 0|1         respetar las marcas 'x' (1)\n"
    "  --tiempo-max-sesion M       minutos por sesión, 0 sin límite (0)\n"
    "  --lista-fallos N            fallos de la verificación que se describen (20)\n"
    "  --completar                 tras el modo, lo que haría quien genera: sube la potencia\n"
    "                              de uno en uno y ejecuta PonerNoColocadas hasta no dejar\n"
    "                              sesiones sin colocar o llegar a 6\n"
    "  --contrastar                tras la ejecución, compara la evaluación del generador con\n"
    "                              una comprobación directa en las rejillas, anillo a anillo\n"
    "  --volcado FICHERO           escribe cada sesión de la tabla final, para comparar\n"
    "                              dos ejecuciones byte a byte\n"
    "  --diagnostico               por qué no se colocó cada anillo, al fallar y al final\n"
    "                              (el diagnóstico puede cambiar el curso de la ejecución)\n"
    "  --salvar-solucion FICHERO   escribe la solución de la ejecución (con sus textos de\n"
    "                              celda); su nombre debe ser el del fichero de datos\n";

// Command-line settings; an empty path means that step is skipped. ajustes is filled by
// LeerOpciones from the generator's default conditions before any option is applied.
struct Opciones {
    std::string escuela = "mid";
    uint32_t semillaDatos = 1;
    std::string datos;
    std::string salvarDatos;
    std::string volcado;
    std::string salvarSolucion;
    std::string modo = "PonerTodas";
    uint32_t semilla = 1;
    AjustesGen ajustes;
    int listaFallos = 20;
    bool diagnostico = false;
    bool completar = false;
    bool contrastar = false;
};

// Accepts only a whole decimal number: it fails when no digit is read, when characters trail (as
// in "3x"), or when the value lies outside [minimo, maximo]. For example, "7" is rejected for
// --potencia, whose range is 1..6. valor is written even on failure.
bool LeerEntero(const char* texto, long minimo, long maximo, long& valor)
{
    char* fin = nullptr;
    valor = std::strtol(texto, &fin, 10);
    return fin != texto && *fin == 0 && valor >= minimo && valor <= maximo;
}

// Returns false for help, for an option missing its value, for an unknown option or for an
// out-of-range number, and main then prints the usage. Conditions are reset first, so ajustes
// starts from the defaults, with Potencia forced to 2. A repeated option overwrites the earlier
// value.
bool LeerOpciones(int argc, char** argv, Opciones& o)
{
    CondicionesPorDefecto();
    o.ajustes = AjustesDesdeCondiciones();
    o.ajustes.Potencia = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--ayuda" || a == "-h" || a == "--help")
            return false;
        if (a == "--diagnostico") {
            o.diagnostico = true;
            continue;
        }
        if (a == "--contrastar") {
            o.contrastar = true;
            continue;
        }
        if (a == "--completar") {
            o.completar = true;
            continue;
        }
        // Every option other than the three flags above takes a value, so a last argument with
        // nothing after it is a usage error.
        if (i + 1 >= argc)
            return false;
        // The pre-increment consumes the value, so it is never read as an option name.
        const char* v = argv[++i];
        long n = 0;
        auto entero = [&](long minimo, long maximo) { return LeerEntero(v, minimo, maximo, n); };
        // A numeric option whose value fails entero matches no later branch and reaches the final
        // else, which rejects the whole command line.
        if (a == "--escuela")
            o.escuela = v;
        else if (a == "--semilla-datos" && entero(0, 0xFFFFFFFFL))
            o.semillaDatos = static_cast<uint32_t>(n);
        else if (a == "--datos")
            o.datos = v;
        else if (a == "--salvar-solucion")
            o.salvarSolucion = v;
        else if (a == "--salvar-datos")
            o.salvarDatos = v;
        else if (a == "--volcado")
            o.volcado = v;
        else if (a == "--modo")
            o.modo = v;
        else if (a == "--potencia" && entero(1, 6))
            o.ajustes.Potencia = static_cast<int>(n);
        else if (a == "--semilla" && entero(0, 0xFFFFFFFFL))
            o.semilla = static_cast<uint32_t>(n);
        else if (a == "--ponderacion" && entero(0, 2))
            o.ajustes.Ponderacion = static_cast<int>(n);
        else if (a == "--alternancia" && entero(0, 2))
            o.ajustes.Alternancia = static_cast<int>(n);
        else if (a == "--contiguidad" && entero(0, 2))
            o.ajustes.Contiguidad = static_cast<int>(n);
        else if (a == "--preferencias" && entero(0, 2))
            o.ajustes.Preferencias = static_cast<int>(n);
        else if (a == "--prohibiciones" && entero(0, 1))
            o.ajustes.Prohibiciones = static_cast<int>(n);
        else if (a == "--tiempo-max-sesion" && entero(0, 1000))
            o.ajustes.TiempoMaxSesion = static_cast<int>(n);
        else if (a == "--lista-fallos" && entero(0, 100000))
            o.listaFallos = static_cast<int>(n);
        else
            return false;
    }
    return true;
}

// Counts the rings of the session table and, through colocados, how many are placed (Hueco >= 0 at
// the counted member). Each ring is counted once, at the member whose Siguiente is not below its
// own index. For example, a ring 4→9→7→4 is counted at 4 (Siguiente 9) and skipped at 9 and 7; a
// lone session links to itself and is counted. Callers check HaySolucion first.
int ContarAnillos(int* colocados)
{
    int anillos = 0;
    *colocados = 0;
    for (int s = 0; s <= UltimaSesion; ++s) {
        const Sesion& x = ListaSesiones[s];
        // The lowest member of a ring links to the highest (itself when alone).
        if (x.Siguiente < s)
            continue;
        ++anillos;
        *colocados += x.Hueco >= 0;
    }
    return anillos;
}

} // namespace

int main(int argc, char** argv)
{
    Opciones o;
    if (!LeerOpciones(argc, argv, o)) {
        std::fputs(kUso, stderr);
        return 2;
    }
    // The data-level settings file is neither read nor written here.
    Enlaces.CargarConfiguracionDatos = nullptr;
    Enlaces.SalvarConfiguracionDatos = nullptr;

    // One host is passed to every generator call. Its counters and collected boxes are read after
    // the run, and Reiniciar is called after the load and after the unmeasured generation, before
    // the measured one.
    AnfitrionBanco anfitrion(o.semilla);
    // Every box shown, as the file readers and writers report a bad file there.
    auto cajas = [&anfitrion] {
        for (const auto& [texto, veces] : anfitrion.Cajas())
            std::printf("mensaje (%d): %s\n", veces, texto.c_str());
        std::fflush(stdout);
    };
    if (!o.datos.empty()) {
        // Model storage is reserved only while ListaGrup is still null; a failed reservation exits
        // with 2.
        if (!ListaGrup && !ReservarDatos()) {
            std::fprintf(stderr, "no se pudo reservar el modelo\n");
            return 2;
        }
        // snprintf truncates a path longer than FicheroDatos instead of overflowing it.
        std::snprintf(FicheroDatos, sizeof FicheroDatos, "%s", o.datos.c_str());
        const bool leido = CargarDatos(o.datos);
        // A file read with warnings says them here too, before the run's own.
        cajas();
        anfitrion.Reiniciar();
        if (!leido) {
            std::fprintf(stderr, "no se pudo leer %s\n", o.datos.c_str());
            return 2;
        }
        std::printf("datos: %s\n", o.datos.c_str());
    } else {
        sintetico::Parametros p;
        // An unknown school name, or a generated school the model cannot hold, ends the run with
        // exit code 2.
        if (!sintetico::ParametrosPorNombre(o.escuela, o.semillaDatos, p)) {
            std::fprintf(stderr, "escuela desconocida: %s\n", o.escuela.c_str());
            return 2;
        }
        const sintetico::Escuela e = sintetico::GenerarEscuela(p);
        if (!sintetico::CargarEnModelo(e)) {
            std::fprintf(stderr, "la escuela no cabe en el modelo\n");
            return 2;
        }
        std::printf("escuela: %s, semilla de datos %u\n", o.escuela.c_str(), o.semillaDatos);
    }
    // Rough session count: the sum of the lengths of each row's SESI text. strnlen stops at the
    // field size when there is no terminator, and rows for which ObtenerFilaAsig returns null are
    // skipped.
    int sesionesDatos = 0;
    for (int i = 0; i < NumFilasAsig; ++i) {
        if (const FilaAsig* f = ObtenerFilaAsig(i))
            sesionesDatos += static_cast<int>(strnlen(f->SESI, sizeof f->SESI));
    }
    std::printf("tamaño: %d grupos, %d profesores, %d aulas, %d asignaturas, %d filas, unas %d sesiones\n",
                NumGrup, NumProf, NumAula, NumNomAsg, NumFilasAsig, sesionesDatos);

    // --salvar-datos writes the loaded data and ends the program, so the generator never runs.
    // FicheroDatos is pointed at the target before SalvarDatos.
    if (!o.salvarDatos.empty()) {
        std::snprintf(FicheroDatos, sizeof FicheroDatos, "%s", o.salvarDatos.c_str());
        const bool escrito = SalvarDatos(o.salvarDatos);
        cajas();
        if (!escrito) {
            std::fprintf(stderr, "no se pudo escribir %s\n", o.salvarDatos.c_str());
            return 2;
        }
        std::printf("escrito: %s\n", o.salvarDatos.c_str());
        return 0;
    }

    // Any other mode runs on top of a full PonerTodas generation outside the timed region. It gets
    // a copy of the settings, so o.ajustes stays as given for the measured run.
    if (o.modo != "PonerTodas") {
        AjustesGen ajustes = o.ajustes;
        const ResultadoGen previo = GenerarSinVentana("PonerTodas", ajustes, o.semilla, &anfitrion);
        std::printf("generación previa: %d sesiones sin colocar de %d\n", previo.sinColocar, previo.sesiones);
        anfitrion.Reiniciar();
    }

    // Each ring the generator fails to place is diagnosed as it happens, starting from
    // SesionReanudar.
    if (o.diagnostico)
        anfitrion.AlFallarAnillo = [] {
            std::printf("al fallar:\n");
            DiagnosticarAnillo(stdout, SesionReanudar);
        };
    std::printf("modo: %s, potencia %d, semilla %u\n", o.modo.c_str(), o.ajustes.Potencia, o.semilla);
    std::fflush(stdout);
    // Passed as a copy again; after the call, ajustes.Potencia is the level --completar starts
    // raising from.
    AjustesGen ajustes = o.ajustes;
    const auto inicio = std::chrono::steady_clock::now();
    ResultadoGen r = GenerarSinVentana(o.modo.c_str(), ajustes, o.semilla, &anfitrion);
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    std::printf("tiempo: %.4f s\n", segundos);
    std::printf("primera pasada: sin colocar %d\n", r.sinColocar);

    // The planner's next step in the window: the slider one notch up and
    // "Poner no colocadas", until nothing is left.
    if (o.completar && r.terminado) {
        int potencia = ajustes.Potencia;
        // Each step raises Potencia by one, up to 6, rebuilds the settings from o.ajustes so that
        // only Potencia differs, and uses seed semilla + potencia. For example, a first pass at 2
        // leaving 3 sessions runs PonerNoColocadas at 3, then at 4, and so on, until sinColocar is
        // 0 or the step at 6 is done.
        while (r.sinColocar > 0 && potencia < 6) {
            ++potencia;
            AjustesGen mas = o.ajustes;
            mas.Potencia = potencia;
            r = GenerarSinVentana("PonerNoColocadas", mas, o.semilla + static_cast<uint32_t>(potencia), &anfitrion);
            std::printf("completar: PonerNoColocadas, potencia %d: sin colocar %d\n", potencia, r.sinColocar);
        }
        // This total includes the measured first pass as well as every completion step.
        const double total =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        std::printf("tiempo hasta completar: %.4f s\n", total);
    }

    int colocados = 0;
    // The session table is read only when a solution exists; otherwise every ring count is
    // reported as 0.
    const int anillos = HaySolucion ? ContarAnillos(&colocados) : 0;
    std::printf("evaluaciones: %lld\n", static_cast<long long>(anfitrion.Evaluaciones()));
    std::printf("anillos: %d, colocados %d, sin colocar %d\n", anillos, colocados, anillos - colocados);
    // The printed wait is 10 seconds per failed ring, Pausas() × 10.
    std::printf("anillos fallidos: %d (pausas que la ventana habría esperado: %d s)\n", anfitrion.Pausas(),
                anfitrion.Pausas() * 10);
    std::printf("sesiones: %d, sin colocar %d, terminado %s\n", r.sesiones, r.sinColocar,
                r.terminado ? "si" : "no");
    // Boxes raised during generation are printed after the summary.
    cajas();

    // Written before verification and diagnosis, so the dump holds the table as the generator left
    // it; a failed write exits with 2.
    if (!o.volcado.empty() && !sintetico::EscribirVolcado(o.volcado, anfitrion.Evaluaciones())) {
        std::fprintf(stderr, "no se pudo escribir %s\n", o.volcado.c_str());
        return 2;
    }

    // The global Prohibiciones decides whether 'x' marks count as forbidden; at most listaFallos
    // faults are described.
    const sintetico::InformeVerificacion v = sintetico::VerificarSolucion(Prohibiciones != 0, o.listaFallos);
    if (v.Correcta()) {
        std::printf("verificación: correcta (%d colocadas, %d sin colocar)\n", v.colocadas, v.sinColocar);
    } else {
        std::printf("verificación: %d fallos\n", v.fallosTotales);
        for (const auto& f : v.fallos)
            std::printf("  %s\n", f.c_str());
    }
    if (!o.salvarSolucion.empty()) {
        // Saving fails when there is no solution or when SalvarSolucion returns anything other
        // than 1; either case exits with 2, even if verification passed.
        if (!HaySolucion || SalvarSolucion(o.salvarSolucion) != 1) {
            std::fprintf(stderr, "no se pudo escribir %s\n", o.salvarSolucion.c_str());
            return 2;
        }
        std::printf("solución escrita: %s\n", o.salvarSolucion.c_str());
    }
    // After the verification: the diagnosis evaluates slots, which may
    // choose rooms of the unplaced rings.
    if (o.diagnostico && HaySolucion && v.sinColocar > 0) {
        std::printf("al final de la ejecución:\n");
        DiagnosticarSinColocar(stdout);
    }
    // With --contrastar, any mismatch between the generator's evaluation and the direct check
    // exits with 1 before the verification result is consulted.
    if (o.contrastar && HaySolucion && ContrastarEvaluacion(stdout) > 0)
        return 1;
    // Exit code 0 only for a correct timetable; the verification's faults give 1.
    return v.Correcta() ? 0 : 1;
}
