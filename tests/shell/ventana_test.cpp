// The main window: menus and tool bars as child windows come and go, the
// solution-window slots, command routing, hints, caption, screen font, idle
// handler and about box.
#include "shell/TMainForm.h"

#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Pruebas.h"
#include "model/Regenerar.h"
#include "platform/core/Archivos.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/QtEstado.h"
#include "shell/AcercaDe.h"
#include "shell/ArchivoCentro.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "support/MensajesGuion.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDialog>
#include <QFontComboBox>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Collects the captions of the menu-bar entries that are visible, in menu-bar order. Hidden menus
// are left out, so the result shows which menu set the window is currently displaying.
QStringList TitulosMenu(TMainForm& f)
{
    QStringList t;
    for (QAction* a : f.menuBar()->actions())
        if (a->isVisible())
            t << a->text();
    return t;
}

// A data window that counts the edit commands, commits and font changes it receives.
class MarcoDatosContador : public TMarcoDatos {
public:
    using TMarcoDatos::TMarcoDatos;
    // Each override only bumps its counter and does not call the base, so no real cut, commit or
    // font code runs. The test reads how many times the main window routed each command here.
    void Cortar() override { ++cortes; }
    void CargarPaginaActiva() override { ++commits; }
    void AplicarFuente(const ObjetoFuente&) override { ++fuentes; }
    int cortes = 0;
    int commits = 0;
    int fuentes = 0;
};

// A data window whose commit finds an error in the data.
class MarcoDatosConError : public TMarcoDatos {
public:
    using TMarcoDatos::TMarcoDatos;
    // Every commit records exactly one error through AnadirError, so after one commit NumErrores
    // is 1. That value is global, and the tests using this class reset it themselves.
    void CargarPaginaActiva() override { AnadirError("Error", "ASIG", 0, 0); }
};

// Enabled state of a menu item or tool-bar control found by its name.
bool Habilitado(TMainForm& f, const char* nombre)
{
    // Menu items and many tool-bar entries are QActions, so a QAction with that object name is
    // looked for first. Otherwise any widget of that name counts, such as a tool button or a combo
    // box. An unknown name records a non-fatal failure naming it and returns false.
    if (auto* a = f.findChild<QAction*>(QString::fromLatin1(nombre)))
        return a->isEnabled();
    auto* w = f.findChild<QWidget*>(QString::fromLatin1(nombre));
    EXPECT_NE(w, nullptr) << nombre;
    return w && w->isEnabled();
}

// Each test gets a fresh main window, shown at a fixed size, with a temporary folder as the
// current folder. TearDown puts the shared globals and the folder back so one test's leftovers do
// not reach the next.
class Ventana : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary folder becomes the current folder so files written with relative paths
        // land there. The previous folder is kept and restored in TearDown.
        ASSERT_TRUE(dir_.isValid());
        anterior_ = core::CarpetaActual();
        ASSERT_TRUE(core::CambiarCarpetaActual(dir_.path().toStdString()));
        form_ = std::make_unique<TMainForm>();
        // 1000 pixels is the width the status-line test compares against: a long panel text must
        // not push the minimum width past it.
        form_->resize(1000, 700);
        form_->show();
        // Lets show and layout finish, so tests that query visibility or widget sizes see the
        // settled state.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The form is destroyed first, then the data-window factory and the modified/solution
        // flags go back to their idle values. Without this reset, a later test would start with a
        // counting or error-raising data window and stale flags.
        form_.reset();
        InstalarFabricaMarcoDatos(nullptr);
        DatosModificados = 0;
        SolucionModificada = 0;
        HaySolucion = 0;
        core::CambiarCarpetaActual(anterior_);
    }
    // Sets the active child window and runs the pending events, so the handlers that swap menus
    // and tool bars on activation have run before the caller checks anything.
    void Activar(QMdiSubWindow* v)
    {
        form_->ClientArea->setActiveSubWindow(v);
        QApplication::processEvents();
    }

    QTemporaryDir dir_;
    std::string anterior_;
    // Scripted message boxes: Espera queues the box a test expects, with its answer. Cajas lists
    // the boxes shown and Agotado tells whether every expected one appeared.
    MensajesGuion mensajes_;
    std::unique_ptr<TMainForm> form_;
};

// A fresh window shows only the start menu set and the start tool bar. It has no data window, and
// all ten solution slots are empty and free.
TEST_F(Ventana, AlArrancarMuestraElPrimerMenuYLaPrimeraBarra)
{
    EXPECT_EQ(TitulosMenu(*form_), (QStringList{"&Archivos", "&Utilidades", "A&yuda"}));
    EXPECT_TRUE(form_->SpeedBarInicio->isVisible());
    EXPECT_FALSE(form_->SpeedBarDatos->isVisible());
    EXPECT_FALSE(form_->SpeedBarSoluc->isVisible());
    EXPECT_FALSE(form_->Soluciones->isEnabled());
    EXPECT_FALSE(form_->Exportar->isEnabled());
    EXPECT_EQ(form_->windowTitle(), "Morvadin");
    EXPECT_EQ(MarcoDatos, nullptr);
    // Ten solution-window slots exist; ListaMarcoSoluc holds the window and MarcoSolucEnUso the
    // in-use mark for each.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(ListaMarcoSoluc[i], nullptr);
        EXPECT_EQ(form_->MarcoSolucEnUso[i], 0);
    }
    // Commands of parts not installed stand in their menus, disabled.
    EXPECT_FALSE(form_->PonerTodas->isEnabled());
    EXPECT_TRUE(form_->FileExitItem->isEnabled());
    EXPECT_TRUE(form_->HelpAboutItem->isEnabled());
    // Panel 0, which takes hints, has a fixed width of 250. Panel 1, which shows the session line,
    // gets at least 300.
    EXPECT_EQ(form_->StatusLine->Panel(0)->width(), 250);
    EXPECT_GE(form_->StatusLine->Panel(1)->width(), 300);
}

TEST_F(Ventana, LaBarraDeEstadoMuestraEnteraLaLineaDeLaSesionRetenida)
{
    // The longest form of the held session's line: every entity reassigned,
    // a half period, the type and the position.
    const std::string linea =
        " Asig: LBG  Grup: E1A(E1B)  Prof: CCV(SSI)  Aula: LAB1(A01)  Ses: 1½  Tipo: B Dia: 4, Hora: 5.0";
    ui::TextoPanel(1, linea);
    QApplication::processEvents();
    QLabel* panel = form_->StatusLine->Panel(1);
    EXPECT_GE(panel->width(), 300);
    // The text's drawn width must fit inside the panel's content area. In other words, the panel
    // grows enough to show the line without clipping.
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width());
    // A long text does not widen the window.
    EXPECT_LE(form_->minimumSizeHint().width(), 1000);
}

TEST_F(Ventana, AlArrancarSoloEsperanLosElementosQueNoTienenQuienLosAtienda)
{
    // This window's own commands stand enabled (of the preferences button the
    // data window sets only the down state); the solution commands wait for a
    // solution window, those of other parts for their installation.
    struct Caso {
        const char* nombre;
        bool habilitado;
    };
    // Expected enabled state for each control, looked up by its object name. Names that match no
    // QAction fall back to a widget lookup in Habilitado.
    const Caso casos[] = {
        {"FileExitItem", true},          {"MenuItem15", true},
        {"Fuente1", true},               {"Fuente2", true},
        {"HelpContentsItem", true},      {"HelpHowToUseItem", true},
        {"HelpAboutItem", true},         {"MenuItemContenidos", true},
        {"MenuItemComoUsar", true},      {"MenuItemAcercaDe", true},
        {"Datos", true},                 {"ReorganizarAutomat", true},
        {"MenuItemTileHor", true},       {"MenuItemTileVert", true},
        {"MenuItemCascada", true},       {"MenuItemOrganizarIconos", true},
        {"SpeedButtonPref", true},       {"SpeedButtonPoner", true},
        {"SpeedButtonFijar", true},      {"SpeedButtonfijartodo", true},
        {"SpeedButtonFijarhorario", true}, {"SpeedButtonMarcar", true},
        {"SpeedButtonMarcartodo", true}, {"SpeedButtonPermutar", true},
        {"SpeedButtonIntercambiar", true}, {"SpeedButtonConfCelda", true},
        {"SpeedButtonCopiaClip", true},  {"OvcFontComboBox", true},
        {"OvcComboSizeFontBox", true},   {"NuevosDatosMenuItem", true},
        {"SpeedButton4", true},          {"SalvarDatosComo", true},
        {"Inserta", true},               {"Corta", false},
        {"Busca", false},
        {"Soluciones", false},           {"Exportar", false},
        {"PonerTodas", false},           {"ReorganizarSistema", false},
        {"Parmetrosgenerales1", false},  {"Cambiodeidioma", false},
        {"Cambiodeidioma1", false},      {"CopiadeSeguridad1", false},
    };
    // The name is streamed into the failure message so a mismatch says which control it was.
    for (const Caso& c : casos)
        EXPECT_EQ(Habilitado(*form_, c.nombre), c.habilitado) << c.nombre;

    // "&Datos" shows the data window.
    form_->Datos->trigger();
    // Triggering Datos must create the data window, which the start menu's only data entry leads
    // to.
    EXPECT_NE(MarcoDatos, nullptr);
}

TEST_F(Ventana, LaPrimeraActivacionDeUnaVentanaHijaPasaAlSegundoMenu)
{
    // The second menu set has eight captions, Editar among them, and is shown while the data
    // window is active.
    const QStringList segundo{"&Archivos", "&Editar", "&Datos", "&Generar", "&Soluciones",
                              "&Utilidades", "&Ventanas", "A&yuda"};
    form_->MostrarMarcoDatos(0);
    ASSERT_NE(MarcoDatos, nullptr);
    // The menu and tool-bar switch happens on activation, not on creation, so the data window is
    // activated explicitly.
    Activar(MarcoDatos);
    EXPECT_EQ(TitulosMenu(*form_), segundo);
    EXPECT_TRUE(form_->MenuItemEditar->menuAction()->isVisible());
    EXPECT_TRUE(form_->SpeedBarDatos->isVisible());
    EXPECT_FALSE(form_->SpeedBarInicio->isVisible());

    // A solution window being active hides the Editar menu and swaps the data tool bar for the
    // solution tool bar, leaving seven visible captions.
    form_->CrearMarcoSoluc();
    Activar(ListaMarcoSoluc[0]);
    EXPECT_EQ(MarcoSoluc, ListaMarcoSoluc[0]);
    EXPECT_EQ(TitulosMenu(*form_), (QStringList{"&Archivos", "&Datos", "&Generar", "&Soluciones",
                                                "&Utilidades", "&Ventanas", "A&yuda"}));
    EXPECT_FALSE(form_->MenuItemEditar->menuAction()->isVisible());
    EXPECT_TRUE(form_->SpeedBarSoluc->isVisible());
    EXPECT_FALSE(form_->SpeedBarDatos->isVisible());

    // Closing every child window leaves menus and tool bars as they are.
    form_->CerrarVentanasHijas();
    QApplication::processEvents();
    EXPECT_EQ(MarcoDatos, nullptr);
    EXPECT_TRUE(form_->ClientArea->subWindowList().isEmpty());
    EXPECT_TRUE(form_->SpeedBarSoluc->isVisible());
    // Seven captions remain because the last switch was made for the solution window, and closing
    // everything does not switch back.
    EXPECT_EQ(TitulosMenu(*form_).size(), 7);

    // The second "&Archivos" opens with a separator that takes its room.
    QAction* primera = form_->Archivos->actions().value(0);
    ASSERT_NE(primera, nullptr);
    EXPECT_TRUE(primera->isSeparator());
    // A non-zero height shows the leading separator is actually laid out in the menu, not
    // collapsed.
    EXPECT_GT(form_->Archivos->actionGeometry(primera).height(), 0);
}

TEST_F(Ventana, CerrarLaVentanaDeDatosDesdeSuMarcoLaMinimizaConLosErroresQueHalle)
{
    InstalarFabricaMarcoDatos([](QWidget* owner) { return new MarcoDatosConError(owner); });
    form_->MostrarMarcoDatos(0);
    TMarcoDatos* datos = MarcoDatos;
    ASSERT_NE(datos, nullptr);
    // close() returning false means the close was refused. The window is minimized instead, and
    // the global MarcoDatos still points to the same object.
    EXPECT_FALSE(datos->close());
    QApplication::processEvents();
    EXPECT_EQ(MarcoDatos, datos);
    EXPECT_TRUE(datos->isMinimized());
    EXPECT_EQ(NumErrores, 1); // the commit's errors are not emptied after it
    // Only closing every child window destroys it.
    form_->CerrarVentanasHijas();
    QApplication::processEvents();
    EXPECT_EQ(MarcoDatos, nullptr);
    EXPECT_TRUE(form_->ClientArea->subWindowList().isEmpty());
    // NumErrores is global and is not reset in TearDown, so the test clears what the commit added.
    NumErrores = 0;
}

TEST_F(Ventana, LaComprobacionPreviaCierraElPanelDeErroresDeLaVentanaDeDatos)
{
    form_->MostrarMarcoDatos(0);
    ASSERT_NE(MarcoDatos, nullptr);
    // Places the split 150 pixels above the bottom, which opens the error panel. Afterwards, a
    // split position equal to the full height means the panel is closed.
    MarcoDatos->FijarSplitErrores(MarcoDatos->height() - 150);
    // Pruebas is expected to report, in exactly this box, that the errors stop generation, and to
    // return 0.
    mensajes_.Espera(ui::IDOK, "Los errores impiden generar solucion.");
    EXPECT_EQ(Pruebas(), 0);
    EXPECT_EQ(MarcoDatos->PosicionSplitErrores(), MarcoDatos->height());
    form_->CerrarVentanasHijas();
    QApplication::processEvents();
    // Clears the global error count left by the check.
    NumErrores = 0;
}

TEST_F(Ventana, LaUndecimaVentanaDeSolucionesNoSeAbre)
{
    // A do-nothing handler is installed so the export item has an action. It still stays disabled
    // until a solution window exists.
    form_->InstalarOrden("ExportarClick", [] {});
    EXPECT_FALSE(form_->Exportar->isEnabled()); // not before a solution window
    // Eleven requests against ten slots: the last one finds no free slot and opens nothing, so
    // only ten solution windows are counted.
    for (int i = 0; i < 11; ++i)
        form_->CrearMarcoSoluc();
    QApplication::processEvents();
    int abiertas = 0;
    for (QMdiSubWindow* v : form_->ClientArea->subWindowList())
        abiertas += dynamic_cast<TMarcoSoluc*>(v) ? 1 : 0;
    EXPECT_EQ(abiertas, 10);
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(ListaMarcoSoluc[i], nullptr);
        // Slot i gets caption "Soluciones i+1" and Tag i; for example, slot 0 is "Soluciones 1"
        // with Tag 0.
        EXPECT_EQ(ListaMarcoSoluc[i]->windowTitle(), QString("Soluciones %1").arg(i + 1));
        EXPECT_EQ(ListaMarcoSoluc[i]->Tag, i);
        EXPECT_EQ(form_->MarcoSolucEnUso[i], 1);
    }
    // MarcoSoluc follows the most recently created window, here the one in slot 9.
    EXPECT_EQ(MarcoSoluc, ListaMarcoSoluc[9]);
    EXPECT_TRUE(form_->Soluciones->isEnabled());
    EXPECT_TRUE(form_->Exportar->isEnabled());
    // With all ten slots full, the tile items are disabled.
    EXPECT_FALSE(form_->MenuItemTileHor->isEnabled());

    // Closing "Soluciones 1" frees slot 0: the next window takes it and its
    // caption, and the tile items come back although others are open.
    ListaMarcoSoluc[0]->close();
    QApplication::processEvents();
    EXPECT_EQ(ListaMarcoSoluc[0], nullptr);
    EXPECT_EQ(form_->MarcoSolucEnUso[0], 0);
    form_->CrearMarcoSoluc();
    ASSERT_NE(ListaMarcoSoluc[0], nullptr);
    EXPECT_EQ(ListaMarcoSoluc[0]->windowTitle(), "Soluciones 1");
    EXPECT_TRUE(form_->MenuItemTileHor->isEnabled());
    EXPECT_TRUE(form_->MenuItemTileVert->isEnabled());
}

TEST_F(Ventana, LaUltimaVentanaDeSolucionesAlCerrarseQuitaSolucionesYExportar)
{
    // Installing an export handler lets the test see Exportar enabled while solution windows exist
    // and disabled once the last one closes.
    form_->InstalarOrden("ExportarClick", [] {});
    form_->CrearMarcoSoluc();
    form_->CrearMarcoSoluc();
    // The window in slot 1 is closed first, so one solution window still remains.
    ListaMarcoSoluc[1]->close();
    QApplication::processEvents();
    EXPECT_TRUE(form_->Soluciones->isEnabled());
    EXPECT_TRUE(form_->MenuItemTileHor->isEnabled()); // exactly one left
    ListaMarcoSoluc[0]->close();
    QApplication::processEvents();
    // Once no solution window is left, Soluciones and Exportar are disabled and MarcoSoluc is
    // cleared.
    EXPECT_FALSE(form_->Soluciones->isEnabled());
    EXPECT_FALSE(form_->Exportar->isEnabled());
    EXPECT_EQ(MarcoSoluc, nullptr);
}

TEST_F(Ventana, LasOrdenesDeEdicionSoloVanALaVentanaDeDatosActiva)
{
    // The counting data window lets the test see which edit commands actually reached it.
    InstalarFabricaMarcoDatos([](QWidget* owner) { return new MarcoDatosContador(owner); });
    form_->MostrarMarcoDatos(0);
    auto* datos = dynamic_cast<MarcoDatosContador*>(MarcoDatos);
    ASSERT_NE(datos, nullptr);
    Activar(datos);
    form_->EditCut();
    EXPECT_EQ(datos->cortes, 1);
    form_->CrearMarcoSoluc();
    Activar(ListaMarcoSoluc[0]);
    // With a solution window active, the cut is not routed to the data window, so its count stays
    // at 1.
    form_->EditCut();
    EXPECT_EQ(datos->cortes, 1);
    // The generation commands commit the page even with no generator.
    form_->PonerActualClick();
    EXPECT_EQ(datos->commits, 1);
}

TEST_F(Ventana, LasOrdenesInstaladasHabilitanSusElementos)
{
    int llamadas = 0;
    EXPECT_FALSE(form_->FilePrintItem->isEnabled());
    EXPECT_FALSE(form_->SpeedButton9->isEnabled());
    // Installing one named order enables every element bound to it: FilePrintItem, MenuItem12 and
    // SpeedButton22 here.
    form_->InstalarOrden("FilePrint", [&] { ++llamadas; });
    EXPECT_TRUE(form_->FilePrintItem->isEnabled());
    EXPECT_TRUE(form_->MenuItem12->isEnabled());
    EXPECT_TRUE(form_->SpeedButton22->isEnabled());
    form_->FilePrintItem->trigger();
    form_->SpeedButton9->click();
    // Two calls: one from the menu item and one from SpeedButton9, which is also bound to
    // FilePrint.
    EXPECT_EQ(llamadas, 2);

    std::string modo;
    // The generate handler receives the triggering action's name as its mode, here
    // "MoverMarcadas".
    form_->InstalarGenerar([&](const std::string& m) { modo = m; });
    EXPECT_TRUE(form_->MoverMarcadas->isEnabled());
    form_->MoverMarcadas->trigger();
    EXPECT_EQ(modo, "MoverMarcadas");
}

TEST_F(Ventana, LasPistasVanAlPanel0)
{
    QStatusTipEvent pista(QStringLiteral("Salir del programa"));
    // A status-tip event sent to the main window lands in status panel 0.
    QApplication::sendEvent(form_.get(), &pista);
    EXPECT_EQ(form_->StatusLine->Panel(0)->text(), "Salir del programa");
    EXPECT_EQ(form_->FileExitItem->statusTip(), "Salir del programa");
    EXPECT_EQ(form_->SpeedButtonCopiaClip->toolTip(), "Copiar");
    EXPECT_EQ(form_->SpeedButtonCopiaClip->statusTip(),
              "Copiar horarios en el prortapapeles de Windows");
    // Shortcuts are compared as QKeySequence values parsed from their portable text form.
    EXPECT_EQ(form_->Suprime->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(form_->Borra->shortcut(), QKeySequence("Ctrl+Del"));
    EXPECT_EQ(form_->Inserta->shortcut(), QKeySequence("Ins"));
}

TEST_F(Ventana, ReorganizarSistemaConfirmaLaPaginaReorganizaYMuestraLasVentanas)
{
    // With no errors the child windows come back to the normal state; with
    // errors they stay as they were, the data window in front.
    InstalarFabricaMarcoDatos([](QWidget* owner) { return new MarcoDatosContador(owner); });
    // Runs the same scenario twice: once with the reorganization finding no errors and once with
    // it finding one.
    for (const int errores : {0, 1}) {
        form_->CerrarVentanasHijas();
        form_->CrearMarcoSoluc();
        auto* datos = dynamic_cast<MarcoDatosContador*>(MarcoDatos);
        ASSERT_NE(datos, nullptr);
        TMarcoSoluc* soluc = ListaMarcoSoluc[0];
        // The solution window is minimized first so the test can see whether reorganizing restores
        // it.
        soluc->showMinimized();
        QApplication::processEvents();
        // Set to 1 so the hook can observe that the flag was already cleared before reorganization
        // ran.
        SolucionRegenerada = 1;
        int commits = -1;
        int regenerada = -1;
        // The hook records the commit count and the regeneration flag at the moment it is called.
        // It then sets NumErrores as if the reorganization had found that many errors.
        form_->InstalarReorganizar([&] {
            commits = datos->commits;
            regenerada = SolucionRegenerada;
            NumErrores = errores;
        });
        ASSERT_TRUE(form_->ReorganizarSistema->isEnabled());
        form_->ReorganizarSistema->trigger();
        // A commit count of 1 at hook time means the page was committed before reorganizing.
        EXPECT_EQ(commits, 1) << errores;
        EXPECT_EQ(regenerada, 0) << errores;
        EXPECT_EQ(MarcoDatos, datos);
        // Without errors the windows return to the normal state, so the minimized window is
        // restored; with an error it stays minimized.
        EXPECT_EQ(soluc->isMinimized(), errores != 0) << errores;
        NumErrores = 0;
    }
    // Removing the reorganize handler disables the menu item again.
    form_->InstalarReorganizar(nullptr);
    EXPECT_FALSE(form_->ReorganizarSistema->isEnabled());
}

TEST_F(Ventana, LosParametrosGeneralesSeMuestranMientrasRespondenTres)
{
    struct Caso {
        std::vector<int> respuestas;
        bool abreDatos;
    };
    // Each case is the sequence of dialog results. An answer of 3 shows the dialog again. A final
    // 1 opens the data window, while 2 closes without opening it; for example, {3, 3, 1} shows the
    // dialog three times and then opens the data window.
    const Caso casos[] = {{{1}, true}, {{3, 3, 1}, true}, {{3, 2}, false}, {{2}, false}};
    for (const Caso& c : casos) {
        form_->CerrarVentanasHijas();
        int creados = 0;
        int liberados = 0;
        // Counts the dialog runs and indexes the scripted answers; at() throws if the dialog runs
        // more often than answers were given.
        std::size_t vistas = 0;
        form_->InstalarParametrosGenerales([&](QWidget* owner) {
            EXPECT_EQ(owner, form_.get());
            ++creados;
            auto* d = new QDialog(owner);
            QObject::connect(d, &QObject::destroyed, [&] { ++liberados; });
            return d;
        });
        // Replaces modal execution with the lambda, whose return value stands as the dialog's
        // result for each run.
        ui::EjecutorModalTemporal ejecutor([&](QDialog&) { return c.respuestas.at(vistas++); });
        ASSERT_TRUE(form_->Parmetrosgenerales1->isEnabled());
        form_->Parmetrosgenerales1->trigger();
        // However many times the dialog is shown, it is built once and freed once.
        EXPECT_EQ(creados, 1);
        EXPECT_EQ(vistas, c.respuestas.size());
        EXPECT_EQ(liberados, 1);
        EXPECT_EQ(MarcoDatos != nullptr, c.abreDatos) << c.respuestas.size();
    }
}

TEST_F(Ventana, ElCambioDeIdiomaVuelveAAplicarLaFuente)
{
    InstalarFabricaMarcoDatos([](QWidget* owner) { return new MarcoDatosContador(owner); });
    form_->MostrarMarcoDatos(0);
    auto* datos = dynamic_cast<MarcoDatosContador*>(MarcoDatos);
    ASSERT_NE(datos, nullptr);
    bool abierto = false;
    form_->InstalarCambioIdioma([&](QWidget* owner) {
        auto* d = new QDialog(owner);
        // abierto is true while the dialog object exists, so after the trigger it shows the dialog
        // has been destroyed.
        QObject::connect(d, &QObject::destroyed, [&] { abierto = false; });
        abierto = true;
        return d;
    });
    int fuentesConElDialogo = -1;
    ui::EjecutorModalTemporal ejecutor([&](QDialog&) {
        // Records how many fonts the data window had received while the dialog was showing.
        fuentesConElDialogo = datos->fuentes;
        return ui::mrOk;
    });
    ASSERT_TRUE(form_->Cambiodeidioma->isEnabled());
    ASSERT_TRUE(form_->Cambiodeidioma1->isEnabled());
    form_->Cambiodeidioma->trigger();
    EXPECT_FALSE(abierto);
    // Exactly one font application follows the dialog.
    EXPECT_EQ(datos->fuentes, fuentesConElDialogo + 1);
}

TEST_F(Ventana, ElNombreDelCentroSeGuardaEnLaCarpetaDelProgramaYSeLeeAlArrancar)
{
    // The dialog's OK changes the name; the main window keeps it apart from
    // any data file, and the next start reads it back.
    form_->InstalarCambioIdioma([](QWidget* owner) {
        // The factory sets the center name before the dialog shows, standing for the change the
        // user would confirm with OK.
        core::CopiarTexto(NombreCentro, sizeof NombreCentro, "IES R\xEDo Claro");
        return new QDialog(owner);
    });
    ui::EjecutorModalTemporal ejecutor([](QDialog&) { return ui::mrOk; });
    form_->Cambiodeidioma->trigger();
    std::vector<uint8_t> texto;
    ASSERT_TRUE(core::LeerArchivo(RutaNombreCentro(DirPrograma), texto));
    // The file holds the name byte for byte, followed by CR LF.
    EXPECT_EQ(std::string(texto.begin(), texto.end()), "IES R\xEDo Claro\r\n");

    // The first form is destroyed and the global name is zeroed, so only the constructor's read
    // from the file can restore it.
    form_.reset();
    std::memset(NombreCentro, 0, sizeof NombreCentro);
    form_ = std::make_unique<TMainForm>();
    EXPECT_STREQ(NombreCentro, "IES R\xEDo Claro");
    std::memset(NombreCentro, 0, sizeof NombreCentro);
}

TEST_F(Ventana, ElDialogoDeFuenteAceptadoSinCambiosConservaLaFuente)
{
    // "Arial" is drawn with another face; accepting the dialog as it opens
    // keeps the name, another face is taken by its own.
    ASSERT_STREQ(FuentePantalla.Nombre, "Arial");
    // 11 is chosen so the unchanged-dialog case can show the size is kept.
    FuentePantalla.Tamano = 11;
    {
        ui::EjecutorModalTemporal ejecutor([](QDialog&) { return ui::mrOk; });
        // Accepting the dialog as it opens keeps the configured name "Arial", even though the
        // dialog holds the face it is actually drawn with.
        form_->Fuente1Click();
    }
    EXPECT_STREQ(FuentePantalla.Nombre, "Arial");
    EXPECT_EQ(FuentePantalla.Tamano, 11);
    {
        ui::EjecutorModalTemporal ejecutor([](QDialog& d) {
            // A face picked in the dialog is stored under its own name and size, and the size box
            // follows with "14".
            static_cast<QFontDialog&>(d).setCurrentFont(QFont(QStringLiteral("Liberation Mono"), 14));
            return ui::mrOk;
        });
        form_->Fuente1Click();
    }
    EXPECT_STREQ(FuentePantalla.Nombre, "Liberation Mono");
    EXPECT_EQ(FuentePantalla.Tamano, 14);
    EXPECT_EQ(form_->OvcComboSizeFontBox->currentText(), "14");
    {
        ui::EjecutorModalTemporal ejecutor([](QDialog& d) {
            static_cast<QFontDialog&>(d).setCurrentFont(QFont(QStringLiteral("Liberation Serif"), 20));
            // Cancelling discards the dialog's font; the previous screen font stays.
            return ui::mrCancel;
        });
        form_->Fuente1Click();
    }
    EXPECT_STREQ(FuentePantalla.Nombre, "Liberation Mono");
    EXPECT_EQ(FuentePantalla.Tamano, 14);
}

TEST_F(Ventana, LasCajasDeLaBarraMuestranLaFuenteEnVigorLaPongaQuienLaPonga)
{
    // The screen font is global; it is saved here and restored at the end.
    const ObjetoFuente antes = FuentePantalla;
    // The planner picked 11 in the size box of the data window's bar.
    form_->MostrarMarcoDatos(0);
    Activar(MarcoDatos);
    // Choosing an entry in the size box changes the screen font at once, which the assert checks.
    form_->OvcComboSizeFontBox->setCurrentIndex(form_->OvcComboSizeFontBox->findText("11"));
    ASSERT_EQ(FuentePantalla.Tamano, 11);
    form_->CrearMarcoSoluc();
    const std::string datos = core::Combinar(dir_.path().toStdString(), "NUEVO.DAT");
    // Points the data-file path into the temporary folder so saving and loading settings have a
    // file beside it.
    std::strcpy(FicheroDatos, datos.c_str());
    // Activates the data window so its tool-bar boxes are the ones shown. Families are compared
    // through QFontInfo because the resolved family can differ from the requested name.
    auto enBarra = [&](const char* familia, int tamano) {
        Activar(MarcoDatos);
        EXPECT_EQ(form_->OvcComboSizeFontBox->currentText(), QString::number(tamano));
        EXPECT_EQ(QFontInfo(form_->OvcFontComboBox->currentFont()).family(),
                  QFontInfo(QFont(QString::fromLatin1(familia))).family());
        // The box left as it shows changes nothing.
        form_->OvcComboSizeFontBoxChange();
        EXPECT_EQ(FuentePantalla.Tamano, tamano);
    };
    struct Caso {
        const char* camino;
        std::function<void()> poner;
        const char* familia;
        int tamano;
    } casos[] = {
        {"Utilidades > Fuente with a solution window active",
         [&] {
             Activar(ListaMarcoSoluc[0]);
             ui::EjecutorModalTemporal ejecutor([](QDialog& d) {
                 static_cast<QFontDialog&>(d).setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 16));
                 return ui::mrOk;
             });
             form_->Fuente1->trigger();
         },
         "DejaVu Sans", 16},
        {"the settings of a data file read as it opens",
         [&] {
             // Saves Liberation Serif 20 to the settings, changes the global font, then loads the
             // settings. The boxes must then show the loaded font, not the one in effect before.
             std::strcpy(FuentePantalla.Nombre, "Liberation Serif");
             FuentePantalla.Tamano = 20;
             form_->SalvarConfiguracion(2);
             std::strcpy(FuentePantalla.Nombre, "DejaVu Sans");
             FuentePantalla.Tamano = 16;
             form_->CargarConfiguracion(2);
         },
         "Liberation Serif", 20},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.camino);
        c.poner();
        enBarra(c.familia, c.tamano);
    }
    // Clears the data-file path and restores the font so later tests see neither.
    FicheroDatos[0] = '\0';
    FuentePantalla = antes;
}

TEST_F(Ventana, ConfigurarCeldaEscribeLosAjustesJuntoALosDatosAunqueNuncaSeSalvaran)
{
    // The data file itself was never written; its settings file appears
    // beside it with the placement of the active solution window.
    const std::string datos = core::Combinar(dir_.path().toStdString(), "NUEVO.DAT");
    std::strcpy(FicheroDatos, datos.c_str());
    form_->CrearMarcoSoluc();
    Activar(ListaMarcoSoluc[0]);
    ListaMarcoSoluc[0]->setGeometry(30, 40, 300, 200);
    form_->SpeedButtonConfCelda->click();
    const std::string cfg = core::Combinar(dir_.path().toStdString(), "NUEVO.CFG");
    std::vector<uint8_t> b;
    ASSERT_TRUE(core::LeerArchivo(cfg, b));
    // The settings file is 4666 bytes; the solution rectangle sits at offsets 4598 to 4613 as four
    // 32-bit values.
    ASSERT_EQ(b.size(), 4666u);
    EXPECT_FALSE(core::Existe(datos));
    // Assembles a little-endian 32-bit value. The top byte is widened to unsigned first so
    // shifting it by 24 cannot overflow int.
    auto i32 = [&](std::size_t pos) {
        return static_cast<int32_t>(b[pos] | b[pos + 1] << 8 | b[pos + 2] << 16 |
                                    static_cast<uint32_t>(b[pos + 3]) << 24);
    };
    // RectSoluc: left, top, right, bottom.
    EXPECT_EQ(i32(4598), 30);
    EXPECT_EQ(i32(4602), 40);
    // right = left + width = 30 + 300 = 330; bottom = top + height = 40 + 200 = 240.
    EXPECT_EQ(i32(4606), 330);
    EXPECT_EQ(i32(4610), 240);
    FicheroDatos[0] = '\0';
}

// The floating preference window's place goes into the settings written
// while it exists; a settings file read gives its place, and none keeps it.
TEST_F(Ventana, ElSitioDeLaVentanaDePreferenciasSeGuardaYSeLee)
{
    const std::string carpeta = dir_.path().toStdString();
    std::strcpy(FicheroDatos, core::Combinar(carpeta, "NUEVO.DAT").c_str());
    // A plain tool window whose object name FormPref is all that ties it to the saving code.
    auto pref = std::make_unique<QWidget>(form_.get(), Qt::Tool);
    pref->setObjectName(QStringLiteral("FormPref"));
    pref->move(120, 80);
    pref->resize(200, 300);
    pref->show();
    QApplication::processEvents();
    // Placeholder values that make it visible whether saving overwrote RectPref with the window's
    // place.
    RectPref = {1, 2, 3, 4};
    form_->SalvarConfiguracion(2);
    EXPECT_EQ(RectPref.left, 120);
    EXPECT_EQ(RectPref.top, 80);
    // right = 120 + 200 = 320; bottom = 80 + 300 = 380.
    EXPECT_EQ(RectPref.right, 320);
    EXPECT_EQ(RectPref.bottom, 380);
    // The window is destroyed before loading, so the expected place can only come from the
    // settings file.
    pref.reset();

    // Without a settings file of its own, a data file keeps the place it
    // found; with one, its place.
    struct Caso {
        const char* datos;
        Rectangulo esperado;
    } casos[] = {{"OTRO.DAT", {1, 2, 3, 4}}, {"NUEVO.DAT", {120, 80, 320, 380}}};
    for (const Caso& c : casos) {
        RectPref = {1, 2, 3, 4};
        std::strcpy(FicheroDatos, core::Combinar(carpeta, c.datos).c_str());
        form_->CargarConfiguracion(2);
        EXPECT_EQ(RectPref.left, c.esperado.left) << c.datos;
        EXPECT_EQ(RectPref.top, c.esperado.top) << c.datos;
        EXPECT_EQ(RectPref.right, c.esperado.right) << c.datos;
        EXPECT_EQ(RectPref.bottom, c.esperado.bottom) << c.datos;
    }
    FicheroDatos[0] = '\0';
    RectPref = {0, 0, 0, 0};
}

TEST_F(Ventana, ReorganizarAutomaticamenteConmutaLaMarca)
{
    // The option starts checked; each trigger flips both the check mark and the global
    // ReorganizarAuto.
    EXPECT_TRUE(form_->ReorganizarAutomat->isChecked()); // default 1
    form_->ReorganizarAutomat->trigger();
    EXPECT_EQ(ReorganizarAuto, 0);
    form_->ReorganizarAutomat->trigger();
    EXPECT_EQ(ReorganizarAuto, 1);
}

TEST_F(Ventana, ElTamanoEscritoSoloCambiaLaFuenteSiEsPositivo)
{
    struct Caso {
        const char* texto;
        int tamano;
    };
    // The cases run in order and each starts from the previous size. "14abc" takes its leading
    // digits, 14. "abc", "0" and "-3" leave 14 in place, and "9" gives 9.
    const Caso casos[] = {{"12", 12}, {"14abc", 14}, {"abc", 14}, {"0", 14}, {"-3", 14}, {"9", 9}};
    for (const Caso& c : casos) {
        form_->OvcComboSizeFontBox->setEditText(QString::fromLatin1(c.texto));
        form_->OvcComboSizeFontBoxChange();
        EXPECT_EQ(FuentePantalla.Tamano, c.tamano) << c.texto;
    }
}

TEST_F(Ventana, ElTituloLlevaLosNombresEnMinusculas)
{
    // The data name in the title is lowercased and its extension dropped. NombreDatos keeps the
    // base name as written, "CURSO".
    std::strcpy(FicheroDatos, "/Datos/Centro/CURSO.DAT");
    HaySolucion = 0;
    form_->RefrescarTitulo();
    EXPECT_EQ(form_->windowTitle(), "Morvadin  /datos/centro/curso");
    EXPECT_STREQ(NombreDatos, "CURSO");
    std::strcpy(FicheroSolucion, "/Datos/Centro/CURSO.R03");
    HaySolucion = 1;
    form_->RefrescarTitulo();
    // With a solution present, the title shows the solution file lowercased and keeping its
    // extension, which ExtSolucion holds as ".r03".
    EXPECT_STREQ(ExtSolucion, ".r03");
    EXPECT_EQ(form_->windowTitle(), "Morvadin  /datos/centro/curso.r03");
    // Paths are the file system's bytes (UTF-8).
    std::strcpy(FicheroDatos, "/ÑANDÚ/CURSO.DAT");
    HaySolucion = 0;
    form_->RefrescarTitulo();
    EXPECT_EQ(form_->windowTitle(), QString::fromUtf8("Morvadin  /ñandú/curso"));
}

TEST_F(Ventana, ElAvisoDeMemoriaPasaPorLaVentana)
{
    // The warning's text is "MEMORIA INSUFICIENTE " followed by the caller's text. It must come as
    // an exclamation box titled "Atención".
    mensajes_.Espera(ui::IDOK, "MEMORIA INSUFICIENTE EN LEER 1");
    ui::AvisoMemoriaInsuficiente("EN LEER 1");
    ASSERT_EQ(mensajes_.Cajas().size(), 1u);
    EXPECT_EQ(mensajes_.Cajas()[0].titulo, "Atención");
    EXPECT_EQ(mensajes_.Cajas()[0].icono, ui::Icono::Exclamacion);
}

TEST_F(Ventana, ElManejadorInactivoNoCorreDuranteUnaOperacionLarga)
{
    int comprobaciones = 0;
    // The idle handler calls the installed backup check, passing the form's own timer.
    form_->InstalarComprobarRespaldo([&](TemporizadorRespaldo* t) {
        ++comprobaciones;
        EXPECT_EQ(t, form_->Temporizador);
    });
    form_->AppIdle();
    EXPECT_EQ(comprobaciones, 1);
    // While the busy bracket is open, the idle handler skips the check.
    TMainForm::EntrarOcupado();
    form_->AppIdle();
    TMainForm::SalirOcupado();
    EXPECT_EQ(comprobaciones, 1);
    {
        // A live long operation also suppresses the check until it is destroyed at the end of the
        // block.
        ui::OperacionLarga larga(" - Salvando: X");
        form_->AppIdle();
    }
    EXPECT_EQ(comprobaciones, 1);
    form_->AppIdle();
    EXPECT_EQ(comprobaciones, 2);
}

TEST_F(Ventana, LaCajaAcercaDeMuestraElCentro)
{
    // The name is stored as bytes in NombreCentro; the label must show it as the text expected
    // below.
    std::strcpy(NombreCentro, "IES Monta\xF1\x61");
    QString centro, version;
    {
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            auto* acerca = dynamic_cast<TFormAcercade*>(&d);
            EXPECT_NE(acerca, nullptr);
            if (acerca) {
                centro = acerca->OvcLabelNombre->text();
                version = acerca->OvcLabel3->text();
                EXPECT_EQ(acerca->windowTitle(), "Acerca de Morvadin Q-7");
                EXPECT_EQ(acerca->size(), QSize(545, 281));
            }
            return ui::mrOk;
        });
        form_->HelpAbout();
    }
    EXPECT_EQ(centro, QString::fromUtf8("IES Montaña"));
    EXPECT_EQ(version, QString::fromUtf8("Versión: 1.04"));
    // The global pointer to the about box is cleared once the box is closed.
    EXPECT_EQ(FormAcercade, nullptr);
    // Clears the global name so later tests do not see it.
    NombreCentro[0] = '\0';
}

} // namespace

TEST_F(Ventana, SinPaginasDeAyudaLasOrdenesDeAyudaLoDicen)
{
    const char* aviso = "La ayuda del programa no está instalada.";
    for (QAction* a : {form_->HelpContentsItem, form_->HelpHowToUseItem, form_->MenuItemContenidos,
                       form_->MenuItemComoUsar}) {
        // With no help pages installed, each help command must show exactly this information box.
        mensajes_.Espera(ui::IDOK, aviso);
        a->trigger();
    }
    // F1 too.
    mensajes_.Espera(ui::IDOK, aviso);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The shortcut override is sent ahead of the key press, as a real key stroke would be, so F1
    // is handled like the menu commands.
    QKeyEvent sobre(QEvent::ShortcutOverride, Qt::Key_F1, Qt::NoModifier);
    form_->activateWindow();
    form_->setFocus();
    QApplication::sendEvent(form_.get(), &sobre);
    QApplication::sendEvent(form_.get(), &f1);
    QApplication::processEvents();
    // Agotado confirms every expected box appeared; the loop then checks that each one was an
    // information box.
    ASSERT_TRUE(mensajes_.Agotado());
    for (const CajaMostrada& c : mensajes_.Cajas()) {
        EXPECT_EQ(c.titulo, "Información");
        EXPECT_EQ(c.icono, ui::Icono::Informacion);
    }

    // Once the program's help pages are installed, they open by context.
    std::vector<int> contextos;
    // With help installed, contents opens context 0 and how-to-use opens context -1, in call
    // order.
    form_->InstalarAyuda([&](int c) { contextos.push_back(c); });
    form_->HelpContents();
    form_->HelpHowToUse();
    EXPECT_EQ(contextos, (std::vector<int>{0, -1}));
}
