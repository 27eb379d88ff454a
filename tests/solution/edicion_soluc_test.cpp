// The solution window's editing commands: the pop-up menu with its
// shortcuts, the tool bar, and the hand-offs to the generator.
#include "VentanaPrueba.h"

#include "platform/ui/Dialogos.h"
#include "solution/EditarSesion.h"
#include "solution/InformeColocacion.h"
#include "solution/Seleccion.h"

#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

namespace {

class Edicion : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        v = NuevaVentana();
        ASSERT_NE(v, nullptr);
        form_->ClientArea->setActiveSubWindow(v);
        // The generator is swapped for a recorder of the mode strings it is called with, so each
        // hand-off can be checked without running a generation.
        form_->InstalarGenerar([this](const std::string& modo) { modos.push_back(modo); });
        // Pending events are run so the subwindow's activation has settled before any test issues
        // a command.
        QApplication::processEvents();
    }
    // Finds the pop-up menu's action by its object name, the same name the first test checks for
    // every item.
    QAction* Item(const char* nombre) { return v->PopupMenuSol->findChild<QAction*>(QString::fromLatin1(nombre)); }
    // Sets the grid's current cell. The commands below act on that cell. Column counts days from 1
    // and row counts periods from 1, so (3, 4) becomes slot (3-1)*12 + (4-1)*2 = 30 and (1, 2)
    // becomes slot 2.
    void Celda(int columna, int fila) { v->RejillaVista->FijarCelda(columna, fila); }

    TMarcoSolucion* v = nullptr;
    std::vector<std::string> modos;
};

TEST_F(Edicion, ThePopUpMenuItemsAndTheirShortcuts)
{
    const struct {
        const char* nombre;
        const char* texto;
        const char* atajo;
    } items[] = {
        {"Quitar1", "&Quitar", "Ctrl+Q"},          {"Poner1", "&Poner", "Ctrl+P"},
        {"Editar1", "&Editar", "Ctrl+E"},          {"Fijar1", "&Fijar", "Ctrl+F"},
        {"Fijartodo1", "Fijar &todo", "Ctrl+T"},   {"Fijarhorario1", "Fijar &horario", "Ctrl+H"},
        {"Marcar1", "&Marcar", "Ctrl+M"},          {"Marcartodo1", "Marcar t&odo", "Ctrl+O"},
        {"Permutar", "Perm&utar", "Ctrl+U"},       {"Intercambiar", "&Intercambiar", "Ctrl+I"},
        {"Configurarcelda1", "Conf. &celda", "Ctrl+C"}, {"MoverGenerar1", "Mover (&Generar)", "Ctrl+G"},
    };
    const QList<QAction*> acciones = v->PopupMenuSol->actions();
    // The count is asserted first so the loop's indexing stays in range. Entries are compared in
    // order, so the menu's item order is part of what is tested.
    ASSERT_EQ(acciones.size(), static_cast<qsizetype>(std::size(items)));
    for (size_t k = 0; k < std::size(items); ++k) {
        EXPECT_EQ(acciones[k]->objectName(), items[k].nombre);
        EXPECT_EQ(acciones[k]->text(), QString::fromUtf8(items[k].texto));
        // QKeySequence::toString gives the portable text form, such as "Ctrl+Q".
        EXPECT_EQ(acciones[k]->shortcut().toString(), items[k].atajo);
    }
}

TEST_F(Edicion, FixAndMarkFromTheToolBarAndTheMenu)
{
    Celda(1, 1); // Monday period 1 of P1
    // The tool bar button and the menu item set the same flags. The flags are compared whole, so
    // marking replaces FLAG_FIJA rather than adding to it.
    form_->SpeedButtonFijarClick();
    EXPECT_EQ(ObtenerSesion(s0)->Flags, FLAG_FIJA);
    Item("Marcar1")->trigger();
    EXPECT_EQ(ObtenerSesion(s0)->Flags, FLAG_MARCADA);
    Celda(2, 1); // an empty cell: nothing
    // Fijar on a cell with no session leaves the flags of s0 as the menu left them.
    Item("Fijar1")->trigger();
    EXPECT_EQ(ObtenerSesion(s0)->Flags, FLAG_MARCADA);
}

TEST_F(Edicion, TakeOutAndPutIsTheKeyboardsDragAndDrop)
{
    Celda(1, 1);
    // Quitar takes s0 out of its slot (Hueco -1) and makes it the held session, which Poner then
    // places.
    Item("Quitar1")->trigger();
    EXPECT_EQ(ObtenerSesion(s0)->Hueco, -1);
    EXPECT_EQ(SesionEditada, s0);
    Celda(3, 4); // Wednesday period 4
    form_->SpeedButtonPonerClick();
    // The session lands where the cell formula gives 30. Because the cell was free, the generator
    // gets no call.
    EXPECT_EQ(ObtenerSesion(s0)->Hueco, 2 * 12 + 6);
    EXPECT_EQ(ListaProf[p1].Ocupacion[30], s0);
    EXPECT_TRUE(modos.empty());
}

TEST_F(Edicion, DisplacedSessionsAndMovesGoToTheGenerator)
{
    // Session 1 of P2 in 1A takes Monday period 2; session 0 is put over it.
    const int s1 = prueba::AnadirSesion({.fila = fila, .asig = mat, .grup = g1, .prof = p2});
    // s1 is placed from slot 2, the cell (1, 2), so putting s0 there must displace it.
    ASSERT_EQ(PonerAnillo(s1, 2), 1);
    Celda(1, 1);
    Item("Quitar1")->trigger();
    Celda(1, 2);
    // The placement report is answered Yes before Poner opens it. Yes puts s0 in place, leaves s1
    // out, and hands the displaced rows to the generator.
    ui::EjecutorModalTemporal ejecutor([](QDialog& d) {
        EXPECT_NE(dynamic_cast<TFormInforme*>(&d), nullptr);
        return ui::mrYes; // Poner desplazadas (Generar)
    });
    Item("Poner1")->trigger();
    EXPECT_EQ(ObtenerSesion(s0)->Hueco, 2);
    EXPECT_EQ(ObtenerSesion(s1)->Hueco, -1);
    EXPECT_EQ(modos, std::vector<std::string>{"PonerDesplazadas"});
    // AsigDesplazadas lists the subject rows of the displaced sessions, here the single row of s1.
    EXPECT_EQ(AsigDesplazadas[0], fila);

    // On a free cell it does nothing, and the held session stays held.
    SeleccionarSesion(s1);
    Celda(4, 1);
    // Moving to a free cell neither calls the generator nor changes what is held.
    Item("MoverGenerar1")->trigger();
    EXPECT_EQ(modos.size(), 1u);
    EXPECT_EQ(SesionEditada, s1);
    EXPECT_EQ(SesionEditadaGen, s1);

    Celda(1, 2);
    // On an occupied cell the generator is asked to move. SesionEditadaGen takes the session found
    // in that cell (s0), not the held s1.
    Item("MoverGenerar1")->trigger();
    EXPECT_EQ(modos.back(), "MoverEditada");
    EXPECT_EQ(SesionEditadaGen, s0);
}

TEST_F(Edicion, EditOpensTheEditorOnTheCell)
{
    Celda(1, 1);
    int sesion = -2;
    // The editor is read while it is open, then cancelled so nothing is stored. The -2 start shows
    // whether the dialog was reached at all.
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        auto& editor = dynamic_cast<TFormEditarSesion&>(d);
        sesion = editor.SesionCelda;
        EXPECT_EQ(editor.ListaVista, ListaProf);
        EXPECT_EQ(editor.EntidadVista, p1);
        return ui::mrCancel;
    });
    form_->SpeedButtonEditarClick();
    EXPECT_EQ(sesion, s0);
}

} // namespace
