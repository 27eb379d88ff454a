// A record begun with Insert above any record of a grid goes on as one begun
// at the grid's end: Tab, Enter or Down past it leave the planner on a new
// blank record or on the one just posted, never in another record's cell, so
// that what is typed next changes no record already there. With the subject
// abbreviations locked no key begins a subject that could not be completed.
// Esc in an upper edit gives back what the record holds.
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/controles/ComboDatos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/NavegadorDatos.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/controles/TextoQt.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/PruebaEjemplo.h"
#include "support/Teclado.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

QWidget* Foco() { return QApplication::focusWidget(); }

using Campos = std::vector<std::pair<std::string, std::string>>;
using T = TMarcoDatosEntrada;

using MarcoInsertar = prueba::PruebaEjemplo;

// A tab of the data window shown, and its grid.
std::function<RejillaDatos*(T*)> Pestana(QWidget* T::*pagina, RejillaDatos* T::*rejilla)
{
    return [pagina, rejilla](T* m) {
        m->MostrarPagina(m->*pagina);
        return m->*rejilla;
    };
}

// The keys that go on past a record: Tab and Down in every grid, Enter from
// either keyboard where Enter walks the columns.
struct Tecla {
    const char* nombre;
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
};
const Tecla kTabulador{"tabulador", Qt::Key_Tab, Qt::NoModifier};
const Tecla kAbajo{"abajo", Qt::Key_Down, Qt::NoModifier};
const Tecla kIntro{"intro", Qt::Key_Return, Qt::NoModifier};
const Tecla kIntroNumerico{"intro del teclado numerico", Qt::Key_Enter, Qt::KeypadModifier};

// One grid of the table below each (they take a while).
class MarcoInsertarRejilla : public prueba::PruebaEjemplo, public ::testing::WithParamInterface<int> {};

TEST_P(MarcoInsertarRejilla, UnRegistroInsertadoSigueComoUnoEmpezadoAlFinal)
{
    struct Rejilla {
        const char* nombre;
        std::function<RejillaDatos*(T*)> mostrar;
        Campos registro; // typed column after column
        std::vector<Tecla> teclas;
        std::function<void(db::Cursor&)> preparar = {}; // records added first, where the school has none
    };
    // The example school distributes no subject: three shares first.
    const auto tresRepartos = [](db::Cursor& t) {
        for (const char* asig : {"MAT", "LEN", "ING"}) {
            t.Append();
            t.SetAsInteger("N", t.RecordCount() + 1);
            t.SetAsString("ASIG", asig);
            t.SetAsString("NIVEL", "1ESO");
            t.SetAsString("PR1", "AAA");
            t.SetAsInteger("NGR1", 1);
            t.Post();
        }
    };
    const Rejilla rejillas[] = {
        {"nombres de asignaturas",
         Pestana(&T::TabNomAsg, &T::DBGridNomAsg),
         {{"ABREV", "RBX"}, {"ABREV8", "ROBOX"}, {"NOMBRE", "Robox"}, {"POND", "3"}},
         {kTabulador, kIntro, kIntroNumerico, kAbajo}},
        {"asignaturas",
         Pestana(&T::TabAsig, &T::DBGridAsig),
         {{"ASIG", "LEN"}, {"GRUP", "E1A"}, {"PROF", "MRJ"}, {"NHORAS", "2"}},
         {kTabulador, kAbajo}},
        {"asignaturas de un profesor",
         Pestana(&T::TabProfes, &T::DBGridAsigProf),
         {{"ASIG", "LEN"}, {"GRUP", "E1A"}, {"NHORAS", "2"}},
         {kTabulador, kAbajo}},
        {"reparto",
         Pestana(&T::TabAsigProf, &T::DBGridAsigDeProf),
         {{"ASIG", "LEN"}, {"NIVEL", "2ESO"}, {"PR1", "BBB"}, {"NGR1", "2"}},
         {kTabulador, kAbajo},
         tresRepartos},
        {"filas de una conexion",
         Pestana(&T::TabConex, &T::DBGridConex),
         {{"ASIG", "LEN"}, {"GRUP", "E1A"}, {"PROF", "MRJ"}, {"NHORAS", "2"}},
         {kTabulador, kAbajo}},
    };
    // Where the record is begun: Insert on the first, a middle or the last
    // record, or (-1) Down from the last one, which begins it at the end.
    enum Lugar { AlFinal = -1, Primero, Medio, Ultimo };
    int guardado = 0;
    // The file saved after a record begun there, typed (or left blank),
    // gone on from with the key past its last column, then "XYZ" typed
    // from the first column of the record the grid then stands on.
    const auto salvar = [&](const Rejilla& r, Lugar lugar, bool tecleado, const Tecla& k) {
        TMarcoDatosEntrada* m = Abrir();
        EXPECT_NE(m, nullptr);
        if (!m) return std::vector<uint8_t>{};
        RejillaDatos* g = r.mostrar(m);
        db::Cursor* t = g->Cursor();
        if (r.preparar) r.preparar(*t);
        const int filas = g->model()->rowCount();
        EXPECT_GE(filas, 3);
        const int primera = g->ColumnasFijas();
        const int ultima = g->model()->columnCount() - 1;
        const std::string ultimoCampo = g->Modelo()->CampoDeColumna(ultima);
        if (lugar == AlFinal) {
            EnCelda(g, filas - 1, g->Modelo()->CampoDeColumna(primera));
            QTest::keyClick(Foco(), Qt::Key_Down);
        } else {
            // From the record's last column: Insert begins at the first.
            EnCelda(g, lugar == Primero ? 0 : lugar == Medio ? filas / 2 : filas - 1, ultimoCampo);
            QTest::keyClick(Foco(), Qt::Key_Insert);
        }
        EXPECT_EQ(t->State(), db::Estado::Insercion);
        EXPECT_EQ(g->currentIndex().column(), primera);
        if (tecleado) {
            for (const auto& [campo, valor] : r.registro) {
                IrACampo(g, campo);
                prueba::Teclear(nullptr, controles::DesdeTabla(valor));
            }
        }
        IrACampo(g, ultimoCampo);
        QTest::keyClick(Foco(), k.tecla, k.mods);
        QApplication::processEvents();
        // Where the keys go now: a new record, or the one just posted.
        if (t->State() == db::Estado::Insercion) {
            EXPECT_FALSE(t->Modified()) << "a blank record";
            EXPECT_EQ(g->currentIndex().row(), t->FilaInsercion());
        }
        QTest::keyClick(Foco(), Qt::Key_Home);
        prueba::Teclear(nullptr, QStringLiteral("XYZ"));
        return Guardado("guardado" + std::to_string(++guardado) + ".DAT");
    };
    ASSERT_LT(static_cast<std::size_t>(GetParam()), std::size(rejillas));
    const Rejilla& r = rejillas[GetParam()];
    for (const Tecla& k : r.teclas) {
        for (bool tecleado : {true, false}) {
            SCOPED_TRACE(std::string(r.nombre) + ", " + k.nombre + (tecleado ? ", tecleado" : ", en blanco"));
            const std::vector<uint8_t> alFinal = salvar(r, AlFinal, tecleado, k);
            for (Lugar lugar : {Primero, Medio, Ultimo}) {
                SCOPED_TRACE(lugar == Primero ? "primero" : lugar == Medio ? "medio" : "ultimo");
                EXPECT_TRUE(salvar(r, lugar, tecleado, k) == alFinal) << "the same file as from the end";
                if (HasFatalFailure()) return;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rejillas, MarcoInsertarRejilla, ::testing::Range(0, 5));

TEST_F(MarcoInsertar, ElRitmoDeInsertarEnMedioDejaIntactoElRegistroDeAlLado)
{
    // Click TEC, Insert, RBX Tab ROBOX Tab Robox Tab 3 Tab, then XYZ.
    TMarcoDatosEntrada* m = Abrir();
    ASSERT_NE(m, nullptr);
    m->MostrarPagina(m->TabNomAsg);
    RejillaDatos* g = m->DBGridNomAsg;
    db::Cursor& t = DataMod->TablaNomAsg;
    ASSERT_TRUE(t.Locate("ABREV", "TEC"));
    const int fila = t.FilaActual();
    ASSERT_GT(fila, 0);
    ASSERT_LT(fila, g->model()->rowCount() - 1);
    const int numero = NumNomAsg;
    EnCelda(g, fila, "ABREV");
    QTest::keyClick(Foco(), Qt::Key_Insert);
    prueba::Teclear(nullptr, QStringLiteral("RBX\tROBOX\tRobox\t3\t"));
    QApplication::processEvents();
    EXPECT_EQ(t.State(), db::Estado::Insercion);
    EXPECT_EQ(g->indexWidget(g->currentIndex()), Foco()) << "the new record's cell is open";
    EXPECT_EQ(g->currentIndex().row(), t.FilaInsercion());
    prueba::Teclear(nullptr, QStringLiteral("XYZ"));
    m->CargarPaginaActiva();
    ASSERT_EQ(NumNomAsg, numero + 2);
    int tec = -1, rbx = -1, xyz = -1;
    for (int i = 0; i < NumNomAsg; ++i) {
        const std::string a = ListaNomAsg[i].ABREV;
        if (a == "TEC") tec = i;
        if (a == "RBX") rbx = i;
        if (a == "XYZ") xyz = i;
    }
    EXPECT_GE(tec, 0) << "TEC keeps its abbreviation";
    ASSERT_GE(rbx, 0);
    EXPECT_STREQ(ListaNomAsg[rbx].ABREV8, "ROBOX");
    EXPECT_STREQ(ListaNomAsg[rbx].NOMBRE, "Robox");
    EXPECT_EQ(ListaNomAsg[rbx].POND, 3);
    EXPECT_EQ(xyz, NumNomAsg - 1) << "XYZ began the next record";
}

TEST_F(MarcoInsertar, ConLasAbreviaturasBloqueadasNingunaTeclaEmpiezaUnaAsignatura)
{
    TMarcoDatosEntrada* m = Abrir();
    ASSERT_NE(m, nullptr);
    // A solution in memory, as its window's activation and the data window's
    // next one apply it.
    HaySolucion = 1;
    form_->CrearMarcoSoluc();
    form_->ClientArea->setActiveSubWindow(ListaMarcoSoluc[0]);
    QApplication::processEvents();
    form_->ClientArea->setActiveSubWindow(m);
    QApplication::processEvents();
    m->MostrarPagina(m->TabNomAsg);
    RejillaDatos* g = m->DBGridNomAsg;
    ASSERT_EQ(g->ColumnasFijas(), 2);
    const std::vector<uint8_t> antes = Guardado("antes.DAT");
    // The key, the main menu's item and the grid's context menu.
    const std::pair<const char*, std::function<void()>> caminos[] = {
        {"tecla", [] { QTest::keyClick(Foco(), Qt::Key_Insert); }},
        {"menu", [this] { form_->Inserta->trigger(); }},
        {"menu contextual", [m] { m->Inserta->trigger(); }},
    };
    for (const auto& [nombre, insertar] : caminos) {
        SCOPED_TRACE(nombre);
        EnCelda(g, 2, "ABREV8");
        insertar();
        QApplication::processEvents();
        EXPECT_EQ(DataMod->TablaNomAsg.State(), db::Estado::Consulta) << "no subject begun";
        EXPECT_EQ(g->currentIndex().row(), 2);
        if (DataMod->TablaNomAsg.State() != db::Estado::Consulta) DataMod->TablaNomAsg.Cancel();
    }
    // The other grids still begin records.
    m->MostrarPagina(m->TabAsig);
    EnCelda(m->DBGridAsig, 1, "GRUP");
    QTest::keyClick(Foco(), Qt::Key_Insert);
    EXPECT_EQ(DataMod->TablaAsig.State(), db::Estado::Insercion);
    DataMod->TablaAsig.Cancel();
    EXPECT_EQ(Guardado("despues.DAT"), antes);
}

TEST_F(MarcoInsertar, EscEnUnaEdicionDeArribaDevuelveLoQueTieneElRegistro)
{
    struct Caso {
        const char* nombre;
        QWidget* T::*pagina;
        QWidget* (*control)(T*);
        const char* tecleado;
        bool nuevo; // on a record just begun with the navigator's insert
    };
#define EDICION(miembro) [](T* m) -> QWidget* { return m->miembro; }
    const Caso casos[] = {
        {"abreviatura de profesor", &T::TabProfes, EDICION(wwDBEditAbrevProf), "PR", false},
        {"abreviatura de profesor nuevo", &T::TabProfes, EDICION(wwDBEditAbrevProf), "PRO", true},
        {"nombre de profesor", &T::TabProfes, EDICION(wwDBEditNomProf), "Pepe", false},
        {"nombre de profesor nuevo", &T::TabProfes, EDICION(wwDBEditNomProf), "Pepe", true},
        {"max. horas de profesor", &T::TabProfes, EDICION(wwDBEditMaxHProf), "7", false},
        {"min. horas de profesor", &T::TabProfes, EDICION(wwDBEditMinHProf), "4", false},
        {"numero de profesor", &T::TabProfes, EDICION(wwDBEditNumProf), "9", false},
        {"departamento de profesor", &T::TabProfes, EDICION(wwDBLookupDepartProf), "DEPX", false},
        {"abreviatura de grupo", &T::TabGrupos, EDICION(wwDBEditAbrevGrup), "G", false},
        {"abreviatura de grupo nuevo", &T::TabGrupos, EDICION(wwDBEditAbrevGrup), "GRX", true},
        {"turno de grupo", &T::TabGrupos, EDICION(wwDBEdit7), "T", false},
        {"nivel de grupo", &T::TabGrupos, EDICION(wwDBEdit11), "X", false},
        {"curso de grupo", &T::TabGrupos, EDICION(wwDBEdit13), "Z", false},
        {"grupo de grupo", &T::TabGrupos, EDICION(wwDBEdit12), "Q", false},
        {"alumnos de grupo", &T::TabGrupos, EDICION(wwDBEdit8), "3", false},
        {"numero de grupo", &T::TabGrupos, EDICION(wwDBEdit1), "4", false},
        {"abreviatura de aula", &T::TabAulas, EDICION(wwDBEditAbrevAula), "AX", false},
        {"abreviatura de aula nueva", &T::TabAulas, EDICION(wwDBEditAbrevAula), "AUX", true},
        {"nombre de aula", &T::TabAulas, EDICION(wwDBEditNomAula), "Patio", false},
        {"alumnos de aula", &T::TabAulas, EDICION(wwDBEditMaxAAula), "5", false},
        {"numero de aula", &T::TabAulas, EDICION(wwDBEditNumAula), "6", false},
        {"edificio de aula", &T::TabAulas, EDICION(wwDBEdit2), "B", false},
    };
#undef EDICION
    int guardado = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TMarcoDatosEntrada* m = Abrir();
        ASSERT_NE(m, nullptr);
        m->MostrarPagina(m->*c.pagina);
        NavegadorDatos* navegador = c.pagina == &T::TabProfes   ? m->wwDBNavigator1
                                    : c.pagina == &T::TabGrupos ? m->wwDBNavigator2
                                                                : m->wwDBNavigator3;
        db::Cursor* t = navegador->Cursor();
        t->First();
        t->MoveBy(1);
        if (c.nuevo) {
            QApplication::setActiveWindow(m->window());
            navegador->Pulsar(NavegadorDatos::Insertar);
            QApplication::processEvents();
        }
        // What an untouched window saves, the new record begun or not.
        const std::vector<uint8_t> antes = Guardado("antes" + std::to_string(++guardado) + ".DAT");
        QWidget* w = c.control(m);
        const auto texto = [w] {
            if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
            return static_cast<ComboBusqueda*>(w)->currentText();
        };
        const QString mostrado = texto();
        QApplication::setActiveWindow(m->window());
        w->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(Foco(), w->focusProxy() ? w->focusProxy() : w);
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->end(false);
        else static_cast<ComboBusqueda*>(w)->lineEdit()->end(false);
        QTest::keyClick(Foco(), Qt::Key_Backspace);
        prueba::Teclear(nullptr, QString::fromLatin1(c.tecleado));
        ASSERT_NE(texto(), mostrado);
        QTest::keyClick(Foco(), Qt::Key_Escape);
        EXPECT_EQ(texto(), mostrado) << "the field shows what the record holds";
        EXPECT_EQ(Foco(), w->focusProxy() ? w->focusProxy() : w) << "the keys stay in the field";
        EXPECT_EQ(Guardado("despues" + std::to_string(guardado) + ".DAT"), antes)
            << "saving writes the record as it was";
    }
}

TEST_F(MarcoInsertar, EscEnOtroCampoDevuelveElRegistroEntero)
{
    // Two fields typed: Esc gives back the one being edited, a second Esc
    // the record as a whole, as in the grids.
    TMarcoDatosEntrada* m = Abrir();
    ASSERT_NE(m, nullptr);
    m->MostrarPagina(m->TabProfes);
    db::Cursor& t = DataMod->TablaProf;
    t.First();
    const std::string abrev = t.AsString("ABREV"), nombre = t.AsString("NOMBRE");
    const std::vector<uint8_t> antes = Guardado("antes.DAT");
    QApplication::setActiveWindow(m->window());
    m->wwDBEditNomProf->setFocus();
    m->wwDBEditNomProf->selectAll();
    prueba::Teclear(nullptr, QStringLiteral("Otro nombre"));
    m->wwDBEditAbrevProf->setFocus();
    m->wwDBEditAbrevProf->selectAll();
    prueba::Teclear(nullptr, QStringLiteral("OTR"));
    QApplication::processEvents();
    QTest::keyClick(Foco(), Qt::Key_Escape);
    EXPECT_EQ(controles::ParaTabla(m->wwDBEditAbrevProf->text()), abrev);
    EXPECT_EQ(t.AsString("NOMBRE"), "Otro nombre") << "the other field still as typed";
    EXPECT_EQ(t.State(), db::Estado::Edicion);
    QTest::keyClick(Foco(), Qt::Key_Escape);
    EXPECT_EQ(t.State(), db::Estado::Consulta);
    EXPECT_EQ(controles::ParaTabla(m->wwDBEditNomProf->text()), nombre);
    EXPECT_EQ(Guardado("despues.DAT"), antes);
}

} // namespace
