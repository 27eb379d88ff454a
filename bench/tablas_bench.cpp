// Benchmark of the table transfers: the time the data window's creation
// spends writing the data set into the working tables, and the time the
// commits spend reading them back, on a project data file or a synthetic
// school.
#include "bench/Sintetico.h"

#include "dataentry/Transferencias.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/db/BaseDatos.h"
#include "shell/ArchivoDatos.h"
#include "shell/TDataMod.h"
#include "shell/TablasTrabajo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// This usage text goes to stderr for any option that is unknown or has no value.
const char* const kUso =
    "uso: morvadin_bench_tablas [opciones]\n"
    "  --escuela small|mid|large   escuela sintética (por omisión mid)\n"
    "  --datos FICHERO.DAT         un fichero de datos en lugar de la escuela sintética\n"
    "  --vueltas N                 veces que se mide cada paso (5)\n";

// Times a single call on the steady clock; repetition is left to the caller.
double Milisegundos(const std::function<void()>& paso)
{
    const auto t0 = std::chrono::steady_clock::now();
    paso();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Sorts its own copy of the times and prints the smallest and the middle element. With an even
// count that is the upper of the two middle values: 3, 5, 7, 9 gives minimum 3 and median 7. The
// vector is never empty here, because vueltas is at least 1.
void Informar(const char* que, std::vector<double> tiempos)
{
    std::sort(tiempos.begin(), tiempos.end());
    std::printf("%-28s mínimo %8.1f ms   mediana %8.1f ms\n", que, tiempos.front(), tiempos[tiempos.size() / 2]);
}

} // namespace

int main(int argc, char** argv)
{
    std::string escuela = "mid", datos;
    int vueltas = 5;
    // Every option takes a value. A missing value or an unknown name prints the usage and exits
    // with 2, and a --vueltas value not above zero is treated as unknown.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) {
            std::fputs(kUso, stderr);
            return 2;
        }
        const char* v = argv[++i];
        if (a == "--escuela")
            escuela = v;
        else if (a == "--datos")
            datos = v;
        else if (a == "--vueltas" && std::atoi(v) > 0)
            vueltas = std::atoi(v);
        else {
            std::fputs(kUso, stderr);
            return 2;
        }
    }
    // Both configuration hooks of the loaders are set to null before any data is loaded.
    Enlaces.CargarConfiguracionDatos = nullptr;
    Enlaces.SalvarConfiguracionDatos = nullptr;
    if (!datos.empty()) {
        // Storage is reserved only while ListaGrup is still null; a failed reservation exits with
        // 2.
        if (!ListaGrup && !ReservarDatos())
            return 2;
        // The path is also stored in the global FicheroDatos, truncated by snprintf to that
        // buffer's size.
        std::snprintf(FicheroDatos, sizeof FicheroDatos, "%s", datos.c_str());
        if (!CargarDatos(datos)) {
            std::fprintf(stderr, "no se pudo leer %s\n", datos.c_str());
            return 2;
        }
    } else {
        sintetico::Parametros p;
        // An unknown school name and a failed load into the model produce the same message.
        if (!sintetico::ParametrosPorNombre(escuela, 1, p) || !sintetico::CargarEnModelo(sintetico::GenerarEscuela(p))) {
            std::fprintf(stderr, "escuela desconocida: %s\n", escuela.c_str());
            return 2;
        }
    }
    std::printf("%d asignaturas, %d profesores, %d grupos, %d aulas, %d filas\n", NumNomAsg, NumProf, NumGrup,
                NumAula, NumFilasAsig);

    // The working tables in a folder of their own.
    std::string plantilla = (std::filesystem::temp_directory_path() / "morvadin_tablas_XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in the string's own buffer, so afterwards plantilla holds the
    // real folder name.
    if (!mkdtemp(plantilla.data()))
        return 2;
    CrearTablas(plantilla);
    // The folder is registered under a database name after its tables are created.
    db::DefinirBaseDatos("Talvex", plantilla);
    {
        // Scoping the data module to this block destroys it before the folder is removed below.
        TDataMod dm;
        std::vector<double> volcar, cargar;
        // Each round times writing all five lists to their tables, then reading them back in the
        // same order. BorrarErrores clears whatever the loads reported, so errors do not pile up
        // from round to round.
        for (int v = 0; v < vueltas; ++v) {
            volcar.push_back(Milisegundos([&] {
                VolcarNomAsgATabla(dm);
                VolcarProfATabla(dm);
                VolcarGrupATabla(dm);
                VolcarAulaATabla(dm);
                VolcarAsigATabla(dm);
            }));
            cargar.push_back(Milisegundos([&] {
                CargarNomAsgDeTabla(dm);
                CargarProfDeTabla(dm);
                CargarGrupDeTabla(dm);
                CargarAulaDeTabla(dm);
                CargarAsigDeTabla(dm);
            }));
            BorrarErrores();
        }
        Informar("memoria a tablas", volcar);
        Informar("tablas a memoria (y checks)", cargar);
    }
    // The folder is removed only on this normal path; the early returns above leave it in place.
    std::filesystem::remove_all(plantilla);
    return 0;
}
