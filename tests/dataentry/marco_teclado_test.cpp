// The data window driven from the keyboard through its real widgets: Up and
// Down in a cell's list editor move between records, Insert leaves the new
// record's first column current so that Tab runs along it, Esc gives an edit
// up, a Space mark of the preference window is kept when its cell is left,
// a command's key never edits the field under the cursor, the navigator's
// cancel gives the record back, and the identifying columns stay in view.
#include "dataentry/OrdenYSeleccion.h"
#include "dataentry/TFormBuscar.h"
#include "dataentry/TFormPref.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/controles/ComboDatos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/NavegadorDatos.h"
#include "platform/controles/RejillaDatos.h"
#include "shell/ArchivoDatos.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"
#include "support/PruebaVentanaDatos.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Keys go where the user's would: to the widget with the focus.
QWidget* Foco() { return QApplication::focusWidget(); }
void Teclear(const char* texto)
{
    for (const char* c = texto; *c; ++c)
        QTest::keyClick(Foco(), *c);
}

class MarcoTeclado : public prueba::PruebaVentanaDatos {
protected:
    // Subjects MAT LEN FIS, teachers P1 P2 P3, groups 1A 1B, rooms A1 A2;
    // rows MAT 1A P1 A1, LEN 1A P2 A2, FIS 1B P3 A1.
    void Preparar() override
    {
        prueba::ReiniciarModelo(5, 6);
        for (const char* a : {"MAT", "LEN", "FIS"})
            prueba::AnadirNomAsg(a);
        for (const char* p : {"P1", "P2", "P3"})
            prueba::AnadirProf(p);
        prueba::Grupo("1A", "1ESO", "A");
        prueba::Grupo("1B", "1ESO", "B");
        prueba::AnadirAula("A1");
        prueba::AnadirAula("A2");
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "3", .sesi = "111"});
        prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "A2", .nhoras = "2", .sesi = "11"});
        prueba::AnadirFilaAsig({.asig = "FIS", .grup = "1B", .prof = "P3", .aula = "A1", .nhoras = "2", .sesi = "11"});
        m_ = MostrarVentanaDatos();
        ASSERT_NE(m_, nullptr);
        QApplication::setActiveWindow(form_.get());
        DatosModificados = 0;
    }

    // The assignment grid with the focus on a record and a column.
    RejillaDatos* Asignaturas(int fila, const char* campo)
    {
        m_->MostrarPagina(m_->TabAsig);
        RejillaDatos* g = m_->DBGridAsig;
        g->setFocus();
        g->setCurrentIndex(g->model()->index(fila, g->Modelo()->ColumnaDeCampo(campo)));
        QApplication::processEvents();
        return g;
    }
    static QWidget* Editor(RejillaDatos* g)
    {
        for (QObject* o : g->viewport()->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && w->inherits("QComboBox")) return w;
        for (QObject* o : g->viewport()->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && w->hasFocus()) return w;
        return nullptr;
    }
    static std::vector<std::string> Columna(const char* campo)
    {
        std::vector<std::string> r;
        db::Cursor& t = DataMod->TablaAsig;
        const db::Marcador m = t.GetBookmark();
        for (t.First(); !t.Eof(); t.Next())
            r.push_back(t.AsString(campo));
        t.GotoBookmark(m);
        return r;
    }

    TMarcoDatosEntrada* m_ = nullptr;
};

TEST_F(MarcoTeclado, ArribaYAbajoEnUnaCeldaDeListaCambianDeFilaSinCambiarSuValor)
{
    struct Caso {
        const char* campo;
        Qt::Key tecla;
        const char* tecleado; // typed into the cell first ("" none)
        int filaFinal;
        std::vector<std::string> valores;
    };
    const Caso casos[] = {
        {"PROF", Qt::Key_Down, "", 2, {"P1", "P2", "P3"}},
        {"PROF", Qt::Key_Up, "", 0, {"P1", "P2", "P3"}},
        {"AULA", Qt::Key_Down, "", 2, {"A1", "A2", "A1"}},
        {"GRUP", Qt::Key_Up, "", 0, {"1A", "1A", "1B"}},
        {"ASIG", Qt::Key_Down, "", 2, {"MAT", "LEN", "FIS"}},
        {"TIPO", Qt::Key_Down, "", 2, {"", "", ""}},
        // What was typed stays in the record left.
        {"PROF", Qt::Key_Down, "P3", 2, {"P1", "P3", "P3"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + (c.tecla == Qt::Key_Down ? " abajo " : " arriba ") + c.tecleado);
        RejillaDatos* g = Asignaturas(1, c.campo);
        QTest::keyClick(g, Qt::Key_F2);
        QWidget* editor = Editor(g);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->inherits("QComboBox"));
        if (*c.tecleado) {
            auto* combo = qobject_cast<QComboBox*>(editor);
            combo->lineEdit()->selectAll();
            QTest::keyClicks(editor, c.tecleado);
        }
        QTest::keyClick(editor, c.tecla);
        QApplication::processEvents();
        EXPECT_EQ(g->currentIndex().row(), c.filaFinal);
        EXPECT_EQ(g->indexWidget(g->currentIndex()), nullptr);
        EXPECT_FALSE(editor->isVisible()) << "the editor closed";
        EXPECT_EQ(Columna(c.campo), c.valores);
        // Back as it was for the next case.
        DataMod->TablaAsig.First();
        DataMod->TablaAsig.MoveBy(1);
        if (DataMod->TablaAsig.AsString("PROF") != "P2") {
            DataMod->TablaAsig.Edit();
            DataMod->TablaAsig.SetAsString("PROF", "P2");
            DataMod->TablaAsig.Post();
        }
    }
    // The weight's number editor: Down is the next subject, not a weight less.
    m_->MostrarPagina(m_->TabNomAsg);
    RejillaDatos* n = m_->DBGridNomAsg;
    n->setFocus();
    n->setCurrentIndex(n->model()->index(0, n->Modelo()->ColumnaDeCampo("POND")));
    QTest::keyClick(n, Qt::Key_F2);
    ASSERT_TRUE(Foco() && Foco()->inherits("QAbstractSpinBox"));
    QTest::keyClick(Foco(), Qt::Key_Down);
    EXPECT_EQ(n->currentIndex().row(), 1);
    EXPECT_EQ(DataMod->TablaNomAsg.AsString("POND"), "1");
    DataMod->TablaNomAsg.First();
    EXPECT_EQ(DataMod->TablaNomAsg.AsString("POND"), "1");

    // Alt+Down still opens the list.
    RejillaDatos* g = Asignaturas(0, "PROF");
    QTest::keyClick(g, Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(Editor(g));
    ASSERT_NE(combo, nullptr);
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
    EXPECT_EQ(g->currentIndex().row(), 0);
}

TEST_F(MarcoTeclado, InsertarDejaLaPrimeraColumnaYElTabuladorRecorreLaFilaNueva)
{
    // From the key and from the menu, whatever column the grid stood on.
    for (bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "menu" : "tecla");
        RejillaDatos* g = Asignaturas(1, "SESICON");
        if (menu)
            form_->Inserta->trigger();
        else
            QTest::keyClick(g, Qt::Key_Insert);
        ASSERT_EQ(DataMod->TablaAsig.State(), db::Estado::Insercion);
        EXPECT_EQ(g->currentIndex().row(), 1) << "the new record at the current row";
        EXPECT_EQ(g->CampoActivo(), "ASIG") << "its first column a key edits, past the fixed number";
        Teclear("QUI");
        QTest::keyClick(Foco(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(g->CampoActivo(), "GRUP");
        EXPECT_EQ(DataMod->TablaAsig.State(), db::Estado::Insercion) << "still the new record";
        EXPECT_EQ(DataMod->TablaAsig.AsString("ASIG"), "QUI");
        EXPECT_EQ(DatosModificados, 1);
        // Esc leaves the cell, Esc again gives the new record up.
        QTest::keyClick(Foco(), Qt::Key_Escape);
        EXPECT_EQ(DataMod->TablaAsig.State(), db::Estado::Insercion);
        QTest::keyClick(Foco(), Qt::Key_Escape);
        EXPECT_EQ(DataMod->TablaAsig.State(), db::Estado::Consulta);
        EXPECT_EQ(Columna("ASIG"), (std::vector<std::string>{"MAT", "LEN", "FIS"}));
    }
    // Typed and left by Down, it is posted at its place, and the next one
    // begun after the last, as from one begun at the end.
    RejillaDatos* g = Asignaturas(2, "AULA");
    QTest::keyClick(g, Qt::Key_Insert);
    Teclear("QUI");
    QTest::keyClick(Foco(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(DataMod->TablaAsig.State(), db::Estado::Insercion);
    EXPECT_FALSE(DataMod->TablaAsig.Modified());
    EXPECT_EQ(g->currentIndex().row(), 4);
    EXPECT_EQ(Columna("ASIG"), (std::vector<std::string>{"MAT", "LEN", "FIS", "QUI"})) << "the others untouched";
}

TEST_F(MarcoTeclado, EscDevuelveElValorDeUnaCeldaEditada)
{
    RejillaDatos* g = Asignaturas(0, "NHORAS");
    QTest::keyClicks(g, "5");
    QTest::keyClick(Foco(), Qt::Key_Tab);
    EXPECT_EQ(DataMod->TablaAsig.AsString("NHORAS"), "5");
    QTest::keyClick(Foco(), Qt::Key_Escape); // the next cell's editor
    EXPECT_EQ(DataMod->TablaAsig.State(), db::Estado::Edicion);
    QTest::keyClick(Foco(), Qt::Key_Escape); // the record
    EXPECT_EQ(DataMod->TablaAsig.State(), db::Estado::Consulta);
    EXPECT_EQ(Columna("NHORAS"), (std::vector<std::string>{"3", "2", "2"}));
}

TEST_F(MarcoTeclado, UnaMarcaDeEspacioSeGuardaAlDejarSuCelda)
{
    // The ways of leaving the cell: an arrow, Tab, Enter is no way (it moves
    // on itself), the mouse.
    struct Caso {
        const char* como;
        std::function<void(QTableWidget*)> salir;
    };
    const Caso casos[] = {
        {"derecha", [](QTableWidget* g) { QTest::keyClick(g, Qt::Key_Right); }},
        {"abajo", [](QTableWidget* g) { QTest::keyClick(g, Qt::Key_Down); }},
        {"tabulador", [](QTableWidget* g) { QTest::keyClick(g, Qt::Key_Tab); }},
        {"raton",
         [](QTableWidget* g) {
             QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(3, 4)).center());
         }},
    };
    m_->MostrarPagina(m_->TabProfes);
    ASSERT_NE(m_->FormPref, nullptr);
    TFormPref& f = *m_->FormPref;
    QTableWidget* g = f.gridPref;
    int fila = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        DatosModificados = 0;
        g->setFocus();
        g->setCurrentCell(fila, 2); // Tuesday
        QTest::keyClick(g, Qt::Key_Space);
        EXPECT_EQ(g->item(fila, 2)->text(), "p");
        EXPECT_EQ(g->currentRow(), fila) << "Space stays on its cell";
        EXPECT_EQ(g->currentColumn(), 2);
        c.salir(g);
        const int hueco = 1 * 12 + fila * 2;
        EXPECT_EQ(ListaProf[0].Cuadro[hueco], 'p');
        EXPECT_EQ(DataMod->TablaProf.AsString("CUAD1").substr(hueco, 2), "pp") << "both halves of the period";
        EXPECT_EQ(g->item(fila, 2)->text(), "p") << "shown as stored";
        EXPECT_EQ(DatosModificados, 1);
        // Another teacher and back: the mark is still there.
        DataMod->TablaProf.Next();
        EXPECT_EQ(f.windowTitle(), "Preferencias: P2");
        EXPECT_EQ(g->item(fila, 2)->text(), ".");
        DataMod->TablaProf.Prior();
        EXPECT_EQ(f.windowTitle(), "Preferencias: P1");
        EXPECT_EQ(g->item(fila, 2)->text(), "p");
        ++fila;
    }
    // Arrows alone change nothing.
    DatosModificados = 0;
    g->setCurrentCell(0, 0);
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up})
        QTest::keyClick(g, k);
    EXPECT_EQ(DatosModificados, 0);
    // A typed mark is taken and the cell moves on.
    QTest::keyClick(g, 'X');
    EXPECT_EQ(ListaProf[0].Cuadro[0], 'x');
    EXPECT_EQ(g->currentColumn(), 2) << "the next shown column";
}

TEST_F(MarcoTeclado, LoCambiadoEnLaVentanaDePreferenciasSeGuardaAntesDeUnClicEnOtraVentana)
{
    // The press reaches the other window before this one hears that it lost
    // the focus (as on a desktop): here it never hears it at all.
    m_->MostrarPagina(m_->TabProfes);
    ASSERT_NE(m_->FormPref, nullptr);
    TFormPref& f = *m_->FormPref;
    QTableWidget* g = f.gridPref;
    const auto pulsar = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); };
    struct Caso {
        const char* que;
        std::function<void()> cambiar;
        std::function<void()> comprobar;
    };
    const Caso casos[] = {
        {"una marca de espacio",
         [&] {
             g->setFocus();
             g->setCurrentCell(0, 2);
             QTest::keyClick(g, Qt::Key_Space);
         },
         [&] {
             EXPECT_EQ(ListaProf[0].Cuadro[12], 'p');
             EXPECT_EQ(DataMod->TablaProf.AsString("CUAD1").substr(12, 2), "pp");
             EXPECT_EQ(g->item(0, 2)->text(), "p");
         }},
        {"un texto de preferencias",
         [&] {
             f.EditPref->setFocus();
             f.EditPref->clear();
             QTest::keyClicks(f.EditPref, "Lx(1,3)");
         },
         [&] {
             EXPECT_EQ(DataMod->TablaProf.AsString("PREF"), "Lx(1,3)");
             EXPECT_EQ(f.EditPref->text(), "Lx(1,3)");
             EXPECT_EQ(g->item(1, 0)->text(), "x");
         }},
        {"cortar",
         [&] { f.BCortar->click(); },
         [&] {
             EXPECT_EQ(DataMod->TablaProf.AsString("PREF"), "");
             EXPECT_EQ(DataMod->TablaProf.AsString("CUAD1").substr(0, 60), std::string(60, '.'));
             EXPECT_EQ(ListaProf[0].Cuadro[12], '.');
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_EQ(f.windowTitle(), "Preferencias: P1");
        QApplication::setActiveWindow(&f);
        DatosModificados = 0;
        c.cambiar();
        // The next teacher from the navigator, then back.
        pulsar(m_->wwDBNavigator1->BotonNav(NavegadorDatos::Siguiente));
        EXPECT_EQ(f.windowTitle(), "Preferencias: P2");
        EXPECT_EQ(DatosModificados, 1);
        pulsar(m_->wwDBNavigator1->BotonNav(NavegadorDatos::Anterior));
        EXPECT_EQ(f.windowTitle(), "Preferencias: P1");
        c.comprobar();
    }
    // The other teacher got nothing of it.
    EXPECT_EQ(ListaProf[1].Cuadro[12], '.');
    DataMod->TablaProf.Next();
    EXPECT_EQ(DataMod->TablaProf.AsString("PREF"), "");
}

TEST_F(MarcoTeclado, LoQueTieneUnaCeldaAbiertaLlegaALaMemoriaAlConfirmarLaPagina)
{
    // Typed into a cell and left there, as a menu command comes next.
    RejillaDatos* g = Asignaturas(1, "NALUM");
    Teclear("30");
    ASSERT_NE(Editor(g), nullptr) << "the cell is still being edited";
    EXPECT_EQ(DatosModificados, 1);
    m_->CargarPaginaActiva();
    EXPECT_EQ(ListaFilasAsig[1].NALUM, 30);
    EXPECT_EQ(Editor(g), nullptr);
}

TEST_F(MarcoTeclado, ElNumeroDeConexionSoloSeMuestra)
{
    // The connection table is made again from the rows at every showing of
    // its tab: what is typed over its number never reaches anything.
    ListaFilasAsig[0].NCON = 5;
    m_->MostrarPagina(m_->TabConex);
    EditorCampo* numero = m_->EditNumConex;
    ASSERT_EQ(numero->text(), "005");
    numero->setFocus();
    QTest::keyClick(numero, Qt::Key_End);
    Teclear("9");
    QTest::keyClick(numero, Qt::Key_Backspace);
    EXPECT_EQ(numero->text(), "005");
    EXPECT_EQ(DataMod->TablaConex.AsString("ABREV"), "005");
    EXPECT_EQ(DataMod->TablaConex.State(), db::Estado::Consulta);
}

TEST_F(MarcoTeclado, LaTeclaDeUnaOrdenNoCambiaElCampoBajoElCursor)
{
    // A teacher's name: find is off on this tab; the text stays.
    m_->MostrarPagina(m_->TabProfes);
    EditorCampo* nombre = m_->wwDBEditNomProf;
    nombre->setText("Ana");
    nombre->setFocus();
    QTest::keyClicks(nombre, "s");
    ASSERT_EQ(DataMod->TablaProf.AsString("NOMBRE"), "Anas");
    for (auto [tecla, mods] : {std::pair{Qt::Key_U, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ControlModifier}}) {
        nombre->setCursorPosition(0);
        QTest::keyClick(nombre, tecla, mods);
        EXPECT_EQ(nombre->text(), "Anas");
        EXPECT_EQ(DataMod->TablaProf.AsString("NOMBRE"), "Anas");
    }
    // A cell being edited on the assignment tab: Ctrl+U opens the find window.
    RejillaDatos* g = Asignaturas(0, "AULA");
    QTest::keyClick(g, Qt::Key_F2);
    QWidget* editor = Editor(g);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_U, Qt::ControlModifier);
    ASSERT_NE(m_->FormBuscar, nullptr);
    EXPECT_TRUE(m_->FormBuscar->isVisible());
    EXPECT_EQ(qobject_cast<QComboBox*>(editor)->currentText(), "A1");
    EXPECT_EQ(Columna("AULA")[0], "A1");
}

TEST_F(MarcoTeclado, CancelarDelNavegadorDevuelveElRegistro)
{
    // A field edited, its box left (the abbreviation's check runs), then the
    // navigator's cancel.
    struct Caso {
        EditorCampo* TMarcoDatosEntrada::*campo;
        const char* nombre;
        const char* antes;
    };
    const Caso casos[] = {
        {&TMarcoDatosEntrada::wwDBEditAbrevGrup, "ABREV", "1A"},
        {&TMarcoDatosEntrada::wwDBEdit11, "NIVEL", "1ESO"},
    };
    m_->MostrarPagina(m_->TabGrupos);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EditorCampo* e = m_->*c.campo;
        ASSERT_EQ(e->text(), c.antes);
        e->setFocus();
        e->end(false);
        QTest::keyClick(e, Qt::Key_Backspace);
        ASSERT_EQ(DataMod->TablaGrup.AsString(c.nombre), std::string(c.antes).substr(0, strlen(c.antes) - 1));
        m_->wwDBEdit8->setFocus();
        QApplication::processEvents();
        QTest::mouseClick(m_->wwDBNavigator2->BotonNav(NavegadorDatos::Cancelar), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(DataMod->TablaGrup.State(), db::Estado::Consulta);
        EXPECT_EQ(DataMod->TablaGrup.AsString(c.nombre), c.antes);
        EXPECT_EQ(e->text(), c.antes);
    }
    m_->MostrarPagina(m_->TabNomAsg);
    EXPECT_STREQ(ListaGrup[0].ABREV, "1A");
    EXPECT_STREQ(ListaGrup[0].NIVEL, "1ESO");
}

TEST_F(MarcoTeclado, LasColumnasQueIdentificanLaFilaQuedanALaVista)
{
    m_->resize(600, 400);
    RejillaDatos* g = Asignaturas(0, "N");
    QApplication::processEvents();
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_GT(g->horizontalScrollBar()->value(), 0) << "the grid scrolled sideways";
    EXPECT_EQ(g->currentIndex().row(), 2);
    const QRect ultima = g->visualRect(g->currentIndex());
    EXPECT_LE(ultima.right(), g->viewport()->width()) << "the last column in view";
    int x = 0;
    for (const char* campo : {"N", "ASIG", "GRUP", "PROF"}) {
        SCOPED_TRACE(campo);
        const QModelIndex i = g->model()->index(2, g->Modelo()->ColumnaDeCampo(campo));
        const QRect r = g->visualRect(i);
        EXPECT_EQ(r.left(), x) << "where it stands unscrolled";
        EXPECT_EQ(g->indexAt(r.center()), i) << "and a click there is on it";
        x += g->columnWidth(i.column());
    }
    EXPECT_GE(ultima.left(), x) << "not beneath the columns kept in view";
    // A click on a title kept in view is on that title.
    QHeaderView* titulos = g->horizontalHeader();
    const int asig = g->Modelo()->ColumnaDeCampo("ASIG");
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, QPoint(titulos->sectionPosition(asig) + 4, 4));
    EXPECT_EQ(CampoOrden, "TablaAsigASIG");
    // Left walks back to the columns kept in view without scrolling them away.
    for (int k = 0; k < 30 && g->CampoActivo() != "PROF"; ++k)
        QTest::keyClick(g, Qt::Key_Left);
    EXPECT_EQ(g->CampoActivo(), "PROF");
    // Ctrl+Home goes back to the start, to the first column a key edits.
    QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(g->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(g->currentIndex(), g->model()->index(0, g->Modelo()->ColumnaDeCampo("ASIG")));
}

} // namespace

TEST_F(MarcoTeclado, ElTabuladorNoDejaNingunNombreAMediasBajoElNumero)
{
    // The subject names at the window's own size: Tab from the abbreviation
    // to the weight and back again.
    m_->MostrarPagina(m_->TabNomAsg);
    RejillaDatos* g = m_->DBGridNomAsg;
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, g->Modelo()->ColumnaDeCampo("ABREV")));
    QApplication::processEvents();
    const int columnas = g->model()->columnCount();
    const int quietas = g->ColumnasALaVista();
    ASSERT_GT(quietas, 0);
    int borde = 0;
    for (int c = 0; c < quietas; ++c)
        borde += g->columnWidth(c);
    bool desplazada = false;
    const int pasos = columnas - 2;
    for (int k = 0; k < 2 * pasos; ++k) {
        const bool adelante = k < pasos;
        QTest::keyClick(Foco(), adelante ? Qt::Key_Tab : Qt::Key_Backtab);
        QApplication::processEvents();
        SCOPED_TRACE(g->CampoActivo());
        EXPECT_EQ(g->currentIndex().column(), adelante ? k + 2 : columnas - 1 - (k - pasos + 1));
        desplazada = desplazada || g->horizontalScrollBar()->value() > 0;
        // The first scrolled column shown starts where the number ends.
        for (int c = quietas; c < columnas; ++c) {
            const int x = g->columnViewportPosition(c);
            if (x + g->columnWidth(c) <= borde) continue;
            EXPECT_EQ(x, borde) << g->Modelo()->CampoDeColumna(c);
            break;
        }
        const QRect celda = g->visualRect(g->currentIndex());
        EXPECT_GE(celda.left(), borde);
        EXPECT_LE(celda.left() + celda.width(), g->viewport()->width());
    }
    EXPECT_TRUE(desplazada) << "the names do not fit beside the weight";
}
