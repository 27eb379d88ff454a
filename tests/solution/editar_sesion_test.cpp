// The session and cell editor, driven as a person would: boxes typed,
// buttons clicked.
#include "Escena.h"
#include "support/MensajesGuion.h"

#include "solution/EditarSesion.h"
#include "solution/OrdenesEdicion.h"
#include "solution/Trabajadores.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace escena;

// setEditText changes only the editable text without choosing a list item. The editor works from
// what is typed, as a person typing would.
void Escribir(QComboBox* c, const char* texto) { c->setEditText(QString::fromUtf8(texto)); }

// Opens the editor on the cell as the Editar command does; `accion` works
// the dialog and clicks the button that closes it.
void Editar(EntidadHorario* lista, int entidad, int dia, int media, const std::function<void(TFormEditarSesion&)>& accion)
{
    // Returning the dialog's own result lets the button clicked in `accion` decide how the modal
    // run ends.
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        auto& editor = dynamic_cast<TFormEditarSesion&>(d);
        accion(editor);
        return editor.result();
    });
    OrdenEditar(nullptr, lista, entidad, dia, media);
}

TEST(EditarSesion, APlacedSessionIsShownAndCannotBeReassigned)
{
    const Escuela e = Nueva();
    // The row's session code and link fields feed the labels checked below: "11" for LabSes and "7
    // F 2" for LabCon.
    const int f1 = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .sesi = "11",
                                           .ncon = 7, .tipocon = 'F', .nivelcon = 2, .sesicon = "1"});
    const int a = prueba::AnadirSesion({.fila = f1, .asig = e.MAT, .grup = e.G1A, .prof = e.P1, .aula = e.A1});
    const int b = Sesion1(e.LEN, e.G1B, e.P2, e.A2, 3);
    // Linking b into a's ring is what makes LabAsigCon list both subjects with their counts.
    prueba::EnlazarAnillo(a, b);
    Colocar(a, Slot(0, 2));
    ListaSesiones[a].ProfReasig = e.P3;

    // The cell is day 0, half-slot 3, inside a, which starts at Slot(0, 2). Labdh reports a's
    // start with a one-based day: "Dia: 1, Hora: 2.0".
    Editar(ListaProf, e.P1, 0, 3, [&](TFormEditarSesion& ed) {
        EXPECT_EQ(ed.PageControl->currentWidget(), ed.TabSesion);
        EXPECT_EQ(ed.wwDBLookupComboDlgNomAsg->currentText(), "MAT");
        EXPECT_EQ(ed.wwDBLookupComboDlgProfes->currentText(), "P1");
        EXPECT_EQ(ed.EdSesion->text(), "1");
        EXPECT_EQ(ed.Labdh->text(), "Dia: 1, Hora: 2.0");
        EXPECT_EQ(ed.LabSes->text(), "11");
        EXPECT_EQ(ed.LabCon->text(), "7 F 2");
        EXPECT_EQ(ed.LabAsigCon->text(), "MAT(1) LEN(1) ");
        EXPECT_EQ(ed.wwDBLookupComboDlgProfesLib->currentText(), "P3");
        // For a placed session the free-teacher box is disabled. Typing into it anyway and closing
        // must leave ProfReasig as it was.
        EXPECT_FALSE(ed.wwDBLookupComboDlgProfesLib->isEnabled());
        Escribir(ed.wwDBLookupComboDlgProfesLib, "");
        ed.BCerrar->click();
    });
    EXPECT_EQ(ListaSesiones[a].ProfReasig, e.P3) << "a placed session keeps its reassignments";
    // Closing the editor leaves the session it showed as the held one.
    EXPECT_EQ(SesionEditada, a);
}

TEST(EditarSesion, ReassigningAsksAboutEachClashAndStopsAtNo)
{
    const Escuela e = Nueva();
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int b = Sesion1(e.LEN, e.G1B, e.P2, e.A2);
    prueba::EnlazarAnillo(a, b);
    // A room reassignment is set beforehand so the test can show it survives the refused step.
    ListaSesiones[a].AulaReasig = e.A2;
    MensajesGuion mensajes;
    // The two answers are scripted in the order the editor checks the fields: teacher first, then
    // group. The Yes keeps P2. The No stops there, so the group and the room typed after it are
    // never applied.
    mensajes.Espera(ui::IDYES, "El profesor reasignado tiene LEN del grupo 1B en esa misma sesión.\n ¿Efectuar el cambio?.")
        .Espera(ui::IDNO, "El grupo reasignado tiene LEN del profesor P2 en esa misma sesión.\n ¿Efectuar el cambio?.");
    SeleccionarSesion(a);
    Editar(ListaGrup, e.G1A, 0, 0, [&](TFormEditarSesion& ed) {
        EXPECT_TRUE(ed.wwDBLookupComboDlgProfesLib->isEnabled());
        Escribir(ed.wwDBLookupComboDlgProfesLib, "P2");
        Escribir(ed.wwDBLookupComboDlgGruposLib, "1B");
        Escribir(ed.wwDBLookupComboDlgAulasLib, "LAB");
        ed.BCerrar->click();
    });
    EXPECT_EQ(ListaSesiones[a].ProfReasig, e.P2);
    EXPECT_EQ(ListaSesiones[a].GrupReasig, NINGUNO);
    EXPECT_EQ(ListaSesiones[a].AulaReasig, e.A2) << "the kind after the refusal is not touched";
    // Agotado confirms that both scripted messages were shown and used up.
    EXPECT_TRUE(mensajes.Agotado());

    // The teacher's own abbreviation, or an empty box, removes the reassignment.
    Editar(ListaGrup, e.G1A, 0, 0, [&](TFormEditarSesion& ed) {
        EXPECT_EQ(ed.wwDBLookupComboDlgProfesLib->currentText(), "P2");
        // Typing the session's own teacher clears the teacher reassignment. The emptied room box
        // clears the room one.
        Escribir(ed.wwDBLookupComboDlgProfesLib, "P1");
        Escribir(ed.wwDBLookupComboDlgAulasLib, "");
        ed.BCerrar->click();
    });
    EXPECT_EQ(ListaSesiones[a].ProfReasig, NINGUNO);
    EXPECT_EQ(ListaSesiones[a].AulaReasig, NINGUNO);
}

TEST(EditarSesion, SearchButtonsMoveTheCurrentSession)
{
    const Escuela e = Nueva();
    const int x = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    // x and y share subject, group and teacher and differ only in room, so moving to y shows A2 in
    // the room box.
    const int y = Sesion1(e.MAT, e.G1A, e.P1, e.A2);
    const int r1 = Sesion1(e.HIS, e.G1B, e.P2, e.A1);
    const int r2 = Sesion1(e.LEN, e.G1B, e.P3, e.A2);
    // r1 and r2 form a ring. The subject search below finds r1 and then moves on along its ring.
    prueba::EnlazarAnillo(r1, r2);
    SeleccionarSesion(x);
    Editar(ListaGrup, e.G1A, 0, 0, [&](TFormEditarSesion& ed) {
        EXPECT_EQ(ed.SesionActual(), x);
        ed.EdSesion->setText(QStringLiteral(".")); // a length of "." counts as empty
        ed.BOtraSesion->click();
        EXPECT_EQ(ed.SesionActual(), y);
        EXPECT_EQ(ed.wwDBLookupComboDlgAulas->currentText(), "A2");
        // Only subject and group are filled, so HIS of 1B matches r1 alone.
        Escribir(ed.wwDBLookupComboDlgNomAsg, "HIS");
        Escribir(ed.wwDBLookupComboDlgGrupos, "1B");
        Escribir(ed.wwDBLookupComboDlgProfes, "");
        Escribir(ed.wwDBLookupComboDlgAulas, "");
        ed.BOtraAsig->click();
        EXPECT_EQ(ed.SesionActual(), r2) << "the next session of the found one's ring";
        EXPECT_EQ(ed.wwDBLookupComboDlgNomAsg->currentText(), "LEN");
        // Limpiar empties the fields and the current session and also releases the global held
        // session.
        ed.BLimpiar->click();
        EXPECT_EQ(ed.SesionActual(), -1);
        EXPECT_EQ(ed.wwDBLookupComboDlgNomAsg->currentText(), "");
        EXPECT_EQ(SesionEditada, -1);
        // With no session and empty fields the buttons walk no ring.
        ed.BOtraAsig->click();
        ed.BOtraSesion->click();
        EXPECT_EQ(ed.SesionActual(), -1);
        ed.BCerrar->click();
    });
    EXPECT_EQ(SesionEditada, -1);
}

TEST(EditarSesion, ClosingWithChangedFieldsHoldsTheSessionTheyDescribe)
{
    const Escuela e = Nueva();
    const int x = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int otra = Sesion1(e.HIS, e.G1B, e.P2, e.A2);
    SeleccionarSesion(x);
    Editar(ListaGrup, e.G1A, 0, 0, [&](TFormEditarSesion& ed) {
        // All four fields are changed to match `otra`. On closing, the editor holds the session
        // those fields describe instead of x.
        Escribir(ed.wwDBLookupComboDlgNomAsg, "HIS");
        Escribir(ed.wwDBLookupComboDlgGrupos, "1B");
        Escribir(ed.wwDBLookupComboDlgProfes, "P2");
        Escribir(ed.wwDBLookupComboDlgAulas, "A2");
        ed.BCerrar->click();
    });
    EXPECT_EQ(SesionEditada, otra);
}

TEST(EditarSesion, FreeTextOfTheCell)
{
    struct Caso {
        const char* nombre;
        const char* prof;
        const char* grup;
        const char* aula;
        // When the message is empty, the case expects the text to be stored. Otherwise it expects
        // that warning, answered OK, and nothing stored.
        const char* mensaje; // empty: stored
    };
    const Caso casos[] = {
        {"stored, the view's teacher preset", nullptr, "1A", "", ""},
        {"a pattern names no teacher", "P*", "", "", "Profesor desconocido"},
        {"a group busy in that cell", nullptr, "1B", "", "El grupo tiene la celda ocupada por una sesión normal"},
        {"a room freed by a taken-out session does not block", nullptr, "", "A2", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from a fresh school, so a text stored by one case cannot affect the
        // next.
        const Escuela e = Nueva();
        // This session of 1B starts at Slot(1, 2) and also covers Slot(1, 3), the edited cell.
        // That makes group 1B busy there.
        Colocar(Sesion1(e.MAT, e.G1B, e.P3, e.A1), Slot(1, 2));
        // LIBERADO marks A2's cell as freed by a taken-out session. The fourth case shows this
        // does not block a text in that room.
        ListaAula[e.A2].Ocupacion[Slot(1, 3)] = LIBERADO;
        MensajesGuion mensajes;
        if (*c.mensaje)
            mensajes.Espera(ui::IDOK, c.mensaje);
        Editar(ListaProf, e.P1, 1, 3, [&](TFormEditarSesion& ed) {
            // Nothing is held and the cell is empty, so the editor opens on the session tab. The
            // test switches to the free-text tab itself.
            EXPECT_EQ(ed.PageControl->currentWidget(), ed.TabSesion) << "an empty cell, nothing held";
            ed.PageControl->setCurrentWidget(ed.TabTextoLibre);
            // The text's teacher box starts with the view's own entity, P1.
            EXPECT_EQ(ed.wwDBLookupComboDlgProfesTexto->currentText(), "P1");
            if (c.prof)
                Escribir(ed.wwDBLookupComboDlgProfesTexto, c.prof);
            Escribir(ed.wwDBLookupComboDlgGruposTexto, c.grup);
            Escribir(ed.wwDBLookupComboDlgAulasTexto, c.aula);
            // This line is longer than a stored line can hold. It is checked as cut at 25
            // characters.
            Escribir(ed.wwDBLookupComboDlgTexto[0], "Reunión de departamento de Matemáticas");
            Escribir(ed.wwDBLookupComboDlgTexto[4], "quinta");
            ed.BOKTextos->click();
        });
        // Looks the text up by the cell's day and half-slot and the view's entity. -1 means
        // nothing was stored there.
        const int t = BuscarTextoCelda(1, 3, ListaProf, e.P1);
        if (*c.mensaje) {
            EXPECT_EQ(t, -1);
            continue;
        }
        ASSERT_GE(t, 0);
        // Lines are stored in Windows-1252, where "ó" is one byte, so the cut keeps exactly 25
        // characters: "Reunión de departamento d".
        EXPECT_EQ(core::Win1252AUtf8(ObtenerTextoCelda(t)->Lineas[0]), "Reunión de departamento d") << "25 characters";
        EXPECT_STREQ(ObtenerTextoCelda(t)->Lineas[4], "quinta");
        // Storing a text marks the solution as modified.
        EXPECT_EQ(SolucionModificada, 1);
    }
}

TEST(EditarSesion, ATextWithoutOwnersIsDeleted)
{
    const Escuela e = Nueva();
    Texto(4, Slot(2, 0), "P1", "1A", "");
    Editar(ListaProf, e.P1, 2, 0, [&](TFormEditarSesion& ed) {
        // Text 4 was made with the default first line "TXT", which shows the editor loaded it from
        // the cell.
        EXPECT_EQ(ed.wwDBLookupComboDlgTexto[0]->currentText(), "TXT");
        // Teacher and group are cleared and the room was already empty. A text with no owner is
        // removed from its cell, so its Hueco becomes -1.
        Escribir(ed.wwDBLookupComboDlgProfesTexto, "");
        Escribir(ed.wwDBLookupComboDlgGruposTexto, "");
        ed.BOKTextos->click();
    });
    EXPECT_EQ(ObtenerTextoCelda(4)->Hueco, -1);
}

} // namespace
