// How long the data-aware grid takes over a table of many rows: binding it,
// painting the visible cells, scrolling, jumping to the last record, and
// editing a cell and moving on (which posts the record to disk).
//
//   morvadin_bench_rejilla [--filas N] [--repeticiones R]
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Cursor.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Times the whole loop on the monotonic steady clock and divides by veces, so 20 calls taking 50
// ms in total return 2.5 ms per call.
double Milisegundos(const std::function<void()>& f, int veces)
{
    const auto inicio = std::chrono::steady_clock::now();
    for (int i = 0; i < veces; ++i) f();
    const auto fin = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(fin - inicio).count() / veces;
}

} // namespace

int main(int argc, char** argv)
{
    int filas = 5000, repeticiones = 20;
    // Options are read as name–value pairs. The loop stops when no value follows, so a lone
    // trailing option is ignored, and unknown names are skipped along with their value. atoi turns
    // a non-numeric value into 0.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--filas") == 0) filas = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--repeticiones") == 0) repeticiones = std::atoi(argv[i + 1]);
    }
    // This must come before QApplication is built, because Qt chooses its platform plugin at
    // construction. A value already in the environment is left untouched.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // The table files live in this temporary folder, which QTemporaryDir removes when main
    // returns.
    QTemporaryDir dir;
    const std::string carpeta = dir.path().toStdString();

    // The assignment table of the data window, with its index on N.
    db::CrearTabla(carpeta, "asig",
                   {db::CampoEntero("N"), db::CampoTexto("ASIG", 4), db::CampoTexto("GRUP", 4),
                    db::CampoTexto("PROF", 4), db::CampoTexto("AULA", 4), db::CampoTexto("NALUM", 4),
                    db::CampoTexto("NHORAS", 3), db::CampoTexto("SESI", 14), db::CampoTexto("TIPO", 1),
                    db::CampoTexto("NCON", 3), db::CampoTexto("SESICON", 14), db::CampoTexto("TIPOCON", 1),
                    db::CampoTexto("NIVELCON", 2), db::CampoTexto("EDIFICIO", 1), db::CampoTexto("PREF", 80)},
                   {{"N", "N"}});
    db::Cursor t(carpeta, "asig");
    t.SetIndexName("N");
    t.Open();
    // The fill time covers appending and posting every row plus the final move to the first
    // record.
    const auto llenar = std::chrono::steady_clock::now();
    t.DisableControls();
    // Each row gets N = i + 1 and codes that cycle with different periods; row 100, for example,
    // gets M3, G40, P100 and A10. NALUM, TIPO, EDIFICIO and the connection fields stay unset.
    for (int i = 0; i < filas; ++i) {
        t.Append();
        t.SetAsInteger("N", i + 1);
        t.SetAsString("ASIG", "M" + std::to_string(i % 97));
        t.SetAsString("GRUP", "G" + std::to_string(i % 60));
        t.SetAsString("PROF", "P" + std::to_string(i % 116));
        t.SetAsString("AULA", "A" + std::to_string(i % 90));
        t.SetAsString("NHORAS", "3");
        t.SetAsString("SESI", "111");
        t.Post();
    }
    t.EnableControls();
    t.First();
    const double msLlenar =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - llenar).count();

    // The widget size fixes how many rows and columns are visible, and so how much each grab has
    // to paint.
    RejillaDatos rejilla;
    rejilla.resize(1000, 700);
    // Binding and column setup are timed once, not averaged over repeticiones.
    const double msEnlazar = Milisegundos(
        [&] {
            rejilla.EnlazarCursor(&t);
            rejilla.EstablecerColumnas({{"N", "N", 4, true, "", ""},
                                        {"ASIG", "Asig.", 7, true, "", ""},
                                        {"GRUP", "Grupo", 7, true, "", ""},
                                        {"PROF", "Prof.", 7, true, "", ""},
                                        {"AULA", "Aula", 7, true, "", ""},
                                        {"EDIFICIO", "Edif", 1, true, "", ""},
                                        {"NALUM", "Nº~Alum", 4, true, "#[#][#]", ""},
                                        {"NHORAS", "Nº~Hor", 3, true, "*3[#,\xBD]", ""},
                                        {"SESI", "Sesiones", 12, true, "*14[#,\xBD,.]", ""},
                                        {"TIPO", "Tipo~Hora", 4, true, "", ""},
                                        {"NCON", "Nº~Con", 4, true, "#[#][#]", ""},
                                        {"TIPOCON", "Tipo~Con", 4, true, "", ""},
                                        {"NIVELCON", "Nivel~Con", 4, true, "{ ,#}", ""},
                                        {"SESICON", "Sesiones~Conexión", 12, true, "*14[#,(,),\xBD,.]", ""}});
        },
        1);
    // Showing the grid and processing events first means the first timed grab does not also pay
    // for the initial show and layout.
    rejilla.show();
    QApplication::processEvents();

    // grab renders the widget into a QPixmap, which forces a full paint of the visible cells; the
    // pixmap is then discarded.
    const double msPintar = Milisegundos([&] { (void)rejilla.grab(); }, repeticiones);
    QScrollBar* barra = rejilla.verticalScrollBar();
    int paso = 0;
    const double msDesplazar = Milisegundos(
        [&] {
            // Each step moves the bar three positions further (3, 6, 9, …) and wraps at the scroll
            // maximum. std::max keeps the divisor at 1 when every row fits and the maximum is 0.
            // With a maximum of 4980, step 1661 gives 4983 % 4980 = 3.
            barra->setValue((++paso * 3) % std::max(barra->maximum(), 1));
            (void)rejilla.grab();
        },
        repeticiones);
    const double msUltimo = Milisegundos(
        [&] {
            // Each round jumps to the last record, paints there, then returns to the first, so
            // every round starts from the same place and the timing includes both moves.
            t.Last();
            (void)rejilla.grab();
            t.First();
        },
        repeticiones);
    ModeloTablaQt* m = rejilla.Modelo();
    int fila = 0;
    const double msEditar = Milisegundos(
        [&] {
            // Column 7 is NHORAS, the eighth entry in the column list above, counting from 0.
            // Every edit writes "4" through the grid's model rather than through the cursor
            // directly.
            m->setData(m->index(fila, 7), "4", Qt::EditRole);
            // After the last row the index wraps to 0, so repetitions beyond filas start again at
            // the top.
            fila = (fila + 1) % filas;
            m->IrAFila(fila); // posts the edited record
            (void)rejilla.grab();
        },
        repeticiones);

    // The fill time is a single total; the other figures are per-repetition averages from
    // Milisegundos.
    std::printf("filas: %d (llenar la tabla: %.0f ms)\n", filas, msLlenar);
    std::printf("enlazar la rejilla:          %8.2f ms\n", msEnlazar);
    std::printf("pintar lo visible:           %8.2f ms\n", msPintar);
    std::printf("desplazar y pintar:          %8.2f ms\n", msDesplazar);
    std::printf("ir al ultimo y pintar:       %8.2f ms\n", msUltimo);
    std::printf("editar, pasar de fila, pintar: %6.2f ms\n", msEditar);
    return 0;
}
