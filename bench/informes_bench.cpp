// Time to lay out and compose the printed timetables of a synthetic school
// with its hidden timetable placed: the all-groups table (one row per group
// across column pages) and the one-entity timetables of every group; and
// the clipboard text of all groups, as a table and as one week table each.
//
//   morvadin_bench_informes [--escuela large] [--semilla-datos 1]
//                           [--repeticiones 5] [--pdf FICHERO] [--pdf-grupos FICHERO]
//                           [--portapapeles FICHERO]
#include "bench/Sintetico.h"

#include "dataentry/TransferenciaEntidades.h"
#include "model/Apila.h"
#include "model/Datos.h"
#include "model/Numerar.h"
#include "platform/db/BaseDatos.h"
#include "platform/report/Dibujo.h"
#include "platform/ui/Mensajes.h"
#include "reports/ComposicionCelda.h"
#include "reports/TFormHorario.h"
#include "reports/TFormHorarios.h"
#include "shell/Configuracion.h"
#include "shell/TDataMod.h"
#include "shell/TablasTrabajo.h"
#include "solution/CopiaPortapapeles.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Answers every question with its first button, silently.
class Silencio final : public ui::ServicioMensajes {
public:
    int Mostrar(const std::string&, const std::string&, ui::Icono, ui::Botones) override { return ui::IDYES; }
};

// Elapsed time of one call of f, in milliseconds, on the steady clock so that wall-clock changes
// do not skew it.
double Milisegundos(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct Medida {
    std::vector<double> ms;
    // Sorts a copy, so ms keeps its recording order. For an even count the upper middle is taken:
    // {3, 1, 4, 2} sorts to {1, 2, 3, 4} and gives v[2] = 3. No samples gives 0.
    double Mediana() const
    {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    double Minimo() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
};

void Informar(const char* que, const Medida& m, size_t paginas)
{
    std::printf("%-44s %8.1f ms (min %8.1f)  %zu pages\n", que, m.Mediana(), m.Minimo(), paginas);
}

} // namespace

int main(int argc, char** argv)
{
    // Runs headless on the offscreen platform unless the caller chose one. It must be set before
    // QApplication is constructed.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::string escuela = "large";
    uint32_t semilla = 1;
    int repeticiones = 5;
    std::string pdf, pdfGrupos, portapapeles;
    // Options are read in name-value pairs. Unknown names, and a last name with no value, are
    // ignored. atoi gives 0 for non-numbers, so --repeticiones is raised to at least 1.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--escuela")
            escuela = argv[i + 1];
        else if (a == "--semilla-datos")
            semilla = static_cast<uint32_t>(std::atoi(argv[i + 1]));
        else if (a == "--repeticiones")
            repeticiones = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--pdf")
            pdf = argv[i + 1];
        else if (a == "--pdf-grupos")
            pdfGrupos = argv[i + 1];
        else if (a == "--portapapeles")
            portapapeles = argv[i + 1];
    }

    Silencio silencio;
    // Installed before any model work so every box is answered without waiting, and uninstalled at
    // the end, before silencio goes out of scope.
    ui::InstalarServicioMensajes(&silencio);
    ConfiguracionPorDefecto();
    sintetico::Parametros p;
    if (!sintetico::ParametrosPorNombre(escuela, semilla, p)) {
        std::fprintf(stderr, "escuela desconocida: %s\n", escuela.c_str());
        return 2;
    }
    const sintetico::Escuela e = sintetico::GenerarEscuela(p);
    // Loading must succeed and both Numerar and Apila must return 1 before the hidden timetable is
    // placed; otherwise the program exits with 1.
    if (!sintetico::CargarEnModelo(e) || Numerar() != 1 || Apila() != 1) {
        std::fprintf(stderr, "la escuela no se pudo organizar\n");
        return 1;
    }
    const int sinColocar = sintetico::ColocarHorarioOculto(e);
    std::printf("school %s seed %u: %d groups, %d teachers, %d rooms, %d sessions, %d rings unplaced\n",
                escuela.c_str(), semilla, NumGrup, NumProf, NumAula, UltimaSesion + 1, sinColocar);

    // All groups, one row each (default all-groups cells, A4 portrait).
    Medida disposicion, composicion;
    informe::ModeloPaginas modelo;
    // A new form is built for each repetition, so every layout starts from nothing. Layout and
    // composition are timed separately, and modelo keeps the pages of the last repetition.
    for (int r = 0; r < repeticiones; ++r) {
        TFormHorarios f(nullptr);
        f.ModoVista = 5;
        f.Lista = ListaGrup;
        f.Config = &ConfigCeldas[1];
        disposicion.ms.push_back(Milisegundos([&] { f.CrearRejilla(&ConfigCeldas[1]); }));
        composicion.ms.push_back(Milisegundos([&] { modelo = f.QR.Componer(); }));
    }
    Informar("all groups: layout (CrearRejilla)", disposicion, modelo.paginas.size());
    Informar("all groups: compose the pages", composicion, modelo.paginas.size());
    if (!pdf.empty()) {
        Medida escritura;
        // The PDF is written once, from the last repetition's page model.
        escritura.ms.push_back(Milisegundos([&] { informe::GuardarPdf(modelo, QString::fromStdString(pdf)); }));
        Informar("all groups: write the PDF", escritura, modelo.paginas.size());
    }

    // Every group's own timetable over the working group table.
    QTemporaryDir dir;
    CrearTablas(dir.path().toStdString());
    db::DefinirBaseDatos("Talvex", dir.path().toStdString());
    TDataMod dm;
    VolcarGrupATabla(dm);
    Medida una;
    informe::ModeloPaginas modeloUna;
    for (int r = 0; r < repeticiones; ++r) {
        TFormHorario f(nullptr);
        f.ModoVista = TIPO_GRUP;
        f.Lista = ListaGrup;
        f.Config = &ConfigCeldas[0];
        f.ExprNombre->Enabled = false;
        f.Tabla.SetDatabaseName("Talvex");
        f.Tabla.SetTableName("GRUP.DBF");
        f.Tabla.Open();
        // Here layout and composition form a single measurement, unlike the all-groups case.
        una.ms.push_back(Milisegundos([&] {
            f.CrearRejilla(&ConfigCeldas[0]);
            modeloUna = f.QR.Componer();
        }));
    }
    Informar("every group's timetable: layout and compose", una, modeloUna.paginas.size());
    if (!pdfGrupos.empty())
        informe::GuardarPdf(modeloUna, QString::fromStdString(pdfGrupos));

    // The clipboard text of all groups: the table (dialog defaults, with the
    // day and period headings) and one week table per group (markers on).
    SeleccionClip cabeceras;
    cabeceras.dias = cabeceras.horas = true;
    // Mode 5 gives the table of all groups and mode 2 gives one week table per group, as the
    // printed labels say; the same heading selection is used for both.
    for (const int modo : {5, 2}) {
        Medida clip;
        std::string texto, error;
        for (int r = 0; r < repeticiones; ++r)
            clip.ms.push_back(Milisegundos([&] { TextoHorariosClip(modo, 0, cabeceras, texto, error); }));
        std::printf("%-44s %8.1f ms (min %8.1f)  %zu bytes\n",
                    modo == 5 ? "clipboard text: all groups, table" : "clipboard text: every group's timetable",
                    clip.Mediana(), clip.Minimo(), texto.size());
        // Only the table text, from mode 5, is saved to the --portapapeles file.
        if (modo == 5 && !portapapeles.empty())
            std::ofstream(portapapeles, std::ios::binary) << texto;
    }
    ui::InstalarServicioMensajes(nullptr);
    return 0;
}
