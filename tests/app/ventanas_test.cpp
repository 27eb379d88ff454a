// Every window and dialog of the program shown as it opens where no window
// manager sizes it: big enough to use, every control at its minimum size or
// more, every label, button, check box and column title whole, on every page.
#include "ayuda/TFormAyuda.h"
#include "dataentry/TFormBuscar.h"
#include "dataentry/TFormCambioIdioma.h"
#include "dataentry/TFormColor.h"
#include "dataentry/TFormParaGen.h"
#include "generator/FormCambios.h"
#include "generator/FormGenerar.h"
#include "model/Ocupacion.h"
#include "platform/db/Cursor.h"
#include "reports/TFormConfImp.h"
#include "reports/TFormSelecImprimir.h"
#include "shell/AcercaDe.h"
#include "shell/Configuracion.h"
#include "shell/DialogoRespaldo.h"
#include "shell/Marcos.h"
#include "shell/VentanaEstados.h"
#include "solution/ConfCelda.h"
#include "solution/DialogosIntercambio.h"
#include "solution/EditarSesion.h"
#include "solution/InformeColocacion.h"
#include "solution/NavegadorEntidades.h"
#include "solution/SelecAula.h"
#include "solution/SelecClip.h"
#include "solution/VerCambios.h"
#include "support/ModeloPrueba.h"
#include "support/Ventanas.h"

#include <QApplication>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// A school with long names, so that the texts the windows show are long.
void Escuela()
{
    // Builds a small model whose long subject and teacher names make the windows' texts long: one
    // subject, teacher, group and room, and one session of duration 2 linking them.
    ConfiguracionPorDefecto();
    prueba::ReiniciarModelo(5, 6);
    prueba::AnadirNomAsg("MAT", 1, "MATEMATICAS APLICADAS A LAS CIENCIAS");
    const int p = prueba::AnadirProf("P1");
    std::strcpy(ListaProf[p].NOMBRE, "MARIA DEL CARMEN FERNANDEZ");
    const int g = prueba::AnadirGrup("1A", "ESO", "1");
    const int a = prueba::AnadirAula("A1");
    const int s = prueba::AnadirSesion({.fila = 0, .asig = 0, .grup = g, .prof = p, .aula = a, .duracion = 2});
    // The set-up expects this call to return 1 before any window reads the model.
    EXPECT_EQ(PonerAnillo(s, 0), 1);
    // One entry that refers to the session just added; NumCambios counts it, so windows that read
    // ListaCambios have a row to show.
    ListaCambios[0] = {s, 4, 0};
    NumCambios = 1;
}

// The window's faults on each page of each of its page controls.
std::vector<std::string> DefectosEnCadaPagina(QWidget& ventana)
{
    // Starts with the faults of the window as first shown, each tab widget on its current page,
    // reported without a page prefix.
    std::vector<std::string> defectos = prueba::Defectos(ventana);
    // findChildren walks every tab widget at any depth, so nested page controls are visited too,
    // each left on its last page afterwards.
    for (QTabWidget* paginas : ventana.findChildren<QTabWidget*>()) {
        for (int i = 0; i < paginas->count(); ++i) {
            paginas->setCurrentIndex(i);
            // Lets the newly selected page lay itself out before its sizes are checked.
            QApplication::processEvents();
            // Prefixing the tab's title names the page where each fault was found.
            for (std::string& d : prueba::Defectos(ventana))
                defectos.push_back(paginas->tabText(i).toStdString() + ": " + d);
        }
    }
    return defectos;
}

TEST(Ventanas, EveryWindowShowsItsTextsWholeWithoutAWindowManager)
{
    Escuela();
    // Shared by the cell configuration and print selection windows, whose lambdas capture it by
    // reference.
    ConfigCelda& config = ConfigCeldas[2];
    db::Cursor tabla; // closed: a search dialog with no rows
    const struct {
        const char* nombre;
        std::function<QWidget*()> crear;
    } ventanas[] = {
        {"generator", [] { return new TFormGenerar; }},
        {"change proposal", [] { return new TFormCambios; }},
        {"change view", [] { return new TFormVerCambios; }},
        {"swap", [] { return new TFormIntercambiar; }},
        {"permute", [] { return new TFormPermutar; }},
        {"session editor", [] { return new TFormEditarSesion; }},
        {"cell configuration", [&] { return new TFormConfCelda(nullptr, config, "Prof.", NumHoras); }},
        {"cell configuration of all groups", [&] { return new TFormConfCelda(nullptr, config, "Grupos", NumHoras); }},
        {"clipboard selection", [] { return new TFormSelecClip(nullptr, "Prof."); }},
        {"clipboard selection of groups", [] { return new TFormSelecClip(nullptr, "Grupo"); }},
        {"search",
         [&] {
             const std::vector<ColumnaBusqueda> columnas{{"ABREV", "Abrev."}, {"NOMBRE", "Nombre", 20}};
             return new DialogoBuscarEntidad(QStringLiteral("Nombres de asignaturas"), tabla, columnas);
         }},
        {"placement report", [] { return new TFormInforme; }},
        {"room choice", [] { return new TFormSelecAulaDialogo; }},
        {"print selection", [&] { return new TFormSelecImprimir(nullptr, "TabProfe", &config); }},
        {"print setup", [] { return new TFormConfImp(nullptr); }},
        {"general parameters", [] { return new TFormParaGen(nullptr); }},
        {"colour", [] { return new TFormColor(nullptr); }},
        {"language", [] { return new TFormCambioIdioma(nullptr); }},
        {"find", [] { return new TFormBuscar([] { return TFormBuscar::Destino{}; }); }},
        {"saved states", [] { return new TFormEstados; }},
        {"backup", [] { return new TFormRespaldo; }},
        {"about", [] { return new TFormAcercade; }},
        {"help", [] { return new TFormAyuda; }},
    };
    for (const auto& v : ventanas) {
        SCOPED_TRACE(v.nombre);
        // Each window is made fresh and owned here, so it is destroyed before the next one is
        // created.
        std::unique_ptr<QWidget> ventana(v.crear());
        // Shows the window at the size it takes with no window manager, so the checks see its own
        // initial geometry.
        prueba::MostrarSinGestor(*ventana);
        const std::vector<std::string> defectos = DefectosEnCadaPagina(*ventana);
        // Printing the whole list makes a failure show every fault, each with its page where it
        // has one.
        EXPECT_TRUE(defectos.empty()) << ::testing::PrintToString(defectos);
    }
}

} // namespace
