// While a solution is in memory it names the subjects by their place and
// abbreviation: the keys of the subject-name grid neither add nor remove a
// record nor edit an abbreviation. No other road does either: the window's
// edit commands from their key, the main menu, the grid's context menu and
// the tool bar, and the find window's replacement, do nothing there and say
// nothing, as the keys do. Without a solution the same commands work. The
// row number, which no key edits, takes no replacement either.
#include "dataentry/TFormBuscar.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/NavegadorDatos.h"
#include "platform/controles/RejillaDatos.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/PruebaEjemplo.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using T = TMarcoDatosEntrada;

QWidget* Foco() { return QApplication::focusWidget(); }

// One road to a command: it acts on the data window as a planner would.
struct Camino {
    const char* nombre;
    std::function<void(TMainForm*, T*)> dar;
};

Camino Tecla(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    return {"tecla", [tecla, mods](TMainForm*, T*) { QTest::keyClick(Foco(), tecla, mods); }};
}
Camino Menu(QAction* TMainForm::*accion)
{
    return {"menu", [accion](TMainForm* f, T*) { (f->*accion)->trigger(); }};
}
Camino Contextual(QAction* T::*accion)
{
    return {"menu contextual", [accion](TMainForm*, T* m) { (m->*accion)->trigger(); }};
}
Camino Barra(QToolButton* TMainForm::*boton)
{
    return {"barra", [boton](TMainForm* f, T*) { (f->*boton)->click(); }};
}

// The find window opened by `abrir`, then one of its replacement buttons.
Camino Reemplazando(Camino abrir, QPushButton* TFormBuscar::*boton, const char* buscado, const char* valor)
{
    return {abrir.nombre, [=](TMainForm* f, T* m) {
                abrir.dar(f, m);
                auto* b = dynamic_cast<TFormBuscar*>(m->FormBuscar);
                ASSERT_NE(b, nullptr);
                b->TextoBuscar->setText(QString::fromUtf8(buscado));
                b->TextoReemplazar->setText(QString::fromUtf8(valor));
                (b->*boton)->click();
            }};
}
std::vector<Camino> Reemplazos(QPushButton* TFormBuscar::*boton, const char* buscado, const char* valor)
{
    return {Reemplazando(Tecla(Qt::Key_U, Qt::ControlModifier), boton, buscado, valor),
            Reemplazando(Menu(&TMainForm::Busca), boton, buscado, valor),
            Reemplazando(Contextual(&T::Busca), boton, buscado, valor)};
}

struct Orden {
    const char* nombre;
    std::vector<Camino> caminos;
    const char* campo = "NOMBRE";          // the column the planner stands on
    bool seleccion = false;                // a record Ctrl+clicked first
    QAction* TMainForm::*accion = nullptr; // the command's item, enabled there
    // Done before the solution comes (it may change the data).
    std::function<void(TMainForm*, T*)> preparar = {};
    bool siempreBloqueada = false; // refused without a solution too
};

const std::vector<Orden>& Ordenes()
{
    // The deposit's line, taken out and put back before the solution comes.
    const auto lineaEnDeposito = [](TMainForm* f, T*) {
        f->Suprime->trigger();
        f->Recupera->trigger();
    };
    // A record copied into the deposit.
    const auto copiado = [](TMainForm* f, T* m) {
        RejillaDatos* g = m->DBGridNomAsg;
        g->setCurrentIndex(g->model()->index(3, g->Modelo()->ColumnaDeCampo("NOMBRE")));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, g->visualRect(g->currentIndex()).center());
        f->Copia->trigger();
    };
    static const std::vector<Orden> ordenes = {
        {"cortar",
         {Tecla(Qt::Key_X, Qt::ControlModifier), Menu(&TMainForm::Corta), Contextual(&T::Corta),
          Barra(&TMainForm::SpeedButtonCorta)},
         "NOMBRE", true, &TMainForm::Corta},
        {"borrar",
         {Tecla(Qt::Key_Delete, Qt::ControlModifier), Menu(&TMainForm::Borra), Contextual(&T::Borra)},
         "NOMBRE", true, &TMainForm::Borra},
        {"pegar",
         {Tecla(Qt::Key_V, Qt::ControlModifier), Menu(&TMainForm::Pega), Contextual(&T::Pega),
          Barra(&TMainForm::SpeedButtonPega)},
         "NOMBRE", false, &TMainForm::Pega, copiado},
        {"insertar linea", {Tecla(Qt::Key_Insert), Menu(&TMainForm::Inserta), Contextual(&T::Inserta)},
         "ABREV8", false, &TMainForm::Inserta},
        {"suprimir linea",
         {Tecla(Qt::Key_S, Qt::ControlModifier), Menu(&TMainForm::Suprime), Contextual(&T::Suprime)},
         "NOMBRE", false, &TMainForm::Suprime},
        {"recuperar linea",
         {Tecla(Qt::Key_R, Qt::ControlModifier), Menu(&TMainForm::Recupera), Contextual(&T::Recupera)},
         "NOMBRE", false, &TMainForm::Recupera, lineaEnDeposito},
        {"reemplazar en Abrev", Reemplazos(&TFormBuscar::Reemplaza, "", "ZZZ"), "ABREV"},
        {"reemplazar todo en Abrev", Reemplazos(&TFormBuscar::ReemplazaTodo, "A", "ZZZ"), "ABREV"},
        {"reemplazar en N", Reemplazos(&TFormBuscar::Reemplaza, "", "99"), "N", false, nullptr, {}, true},
        {"reemplazar todo en N", Reemplazos(&TFormBuscar::ReemplazaTodo, "1", "99"), "N", false, nullptr, {},
         true},
    };
    return ordenes;
}

// One command of the table per test, every road with and without a solution.
class MarcoBloqueos : public prueba::PruebaEjemplo, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(MarcoBloqueos, ConUnaSolucionNingunCaminoCambiaLosNombresDeAsignaturas)
{
    const Orden& orden = Ordenes()[GetParam()];
    SCOPED_TRACE(orden.nombre);
    for (const bool solucion : {true, false}) {
        for (const Camino& camino : orden.caminos) {
            SCOPED_TRACE(std::string(camino.nombre) + (solucion ? ", con solucion" : ", sin solucion"));
            T* m = Abrir();
            ASSERT_NE(m, nullptr);
            m->MostrarPagina(m->TabNomAsg);
            RejillaDatos* g = m->DBGridNomAsg;
            if (orden.preparar) orden.preparar(form_.get(), m);
            if (solucion) ConSolucion(m);
            ASSERT_EQ(g->ColumnasFijas(), solucion ? 2 : 1);
            const std::vector<uint8_t> antes = Guardado("antes.DAT");
            const int registros = DataMod->TablaNomAsg.RecordCount();

            EnCelda(g, 2, orden.campo);
            ASSERT_EQ(g->CampoActivo(), orden.campo);
            if (orden.seleccion)
                QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                  g->visualRect(g->currentIndex()).center());
            // The command is offered: the road reaches it.
            if (orden.accion) {
                ASSERT_TRUE((form_.get()->*orden.accion)->isEnabled());
            }
            camino.dar(form_.get(), m);
            QApplication::processEvents();

            const bool bloqueada = solucion || orden.siempreBloqueada;
            const db::Estado estado = DataMod->TablaNomAsg.State();
            if (bloqueada) {
                EXPECT_EQ(estado, db::Estado::Consulta) << "no record begun or edited";
                EXPECT_EQ(DataMod->TablaNomAsg.RecordCount(), registros);
                EXPECT_EQ(DatosModificados, 0);
                EXPECT_TRUE(Guardado("despues.DAT") == antes) << "the subject names stay as they were";
            } else {
                // A record begun, put in or taken out, or a value replaced.
                EXPECT_TRUE(estado == db::Estado::Insercion || DataMod->TablaNomAsg.RecordCount() != registros ||
                            Guardado("despues.DAT") != antes);
            }
            if (m->FormBuscar) m->FormBuscar->hide();
            if (DataMod->TablaNomAsg.State() != db::Estado::Consulta) DataMod->TablaNomAsg.Cancel();
            EXPECT_TRUE(mensajes_.Agotado()) << "nothing said";
            HaySolucion = 0;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ordenes, MarcoBloqueos, ::testing::Range<std::size_t>(0, Ordenes().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                             std::string n = Ordenes()[i.param].nombre;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// The teachers', groups' and rooms' tabs: with a solution in memory their
// abbreviation edits, the insert and delete buttons of their navigators and
// their order buttons are locked; the window's edit commands, from any road,
// act there on the assignment rows shown below the record (which the lock
// leaves free), never on the teacher, group or room: after saving, each
// kind keeps its records and abbreviations in their order.
struct Entidad {
    const char* nombre;
    QWidget* T::*pagina;
    RejillaDatos* T::*rejilla;
    EditorCampo* T::*abrev;
    NavegadorDatos* T::*navegador;
    EntidadHorario** lista;
    int32_t* numero;
};

const std::vector<Entidad>& Entidades()
{
    static const std::vector<Entidad> entidades = {
        {"profesores", &T::TabProfes, &T::DBGridAsigProf, &T::wwDBEditAbrevProf, &T::wwDBNavigator1, &ListaProf,
         &NumProf},
        {"grupos", &T::TabGrupos, &T::DBGridAsigGrup, &T::wwDBEditAbrevGrup, &T::wwDBNavigator2, &ListaGrup,
         &NumGrup},
        {"aulas", &T::TabAulas, &T::DBGridAsigAula, &T::wwDBEditAbrevAula, &T::wwDBNavigator3, &ListaAula,
         &NumAula},
    };
    return entidades;
}

std::vector<std::string> Abreviaturas(const Entidad& e)
{
    std::vector<std::string> v;
    for (int i = 0; *e.lista && i < *e.numero; ++i)
        v.emplace_back((*e.lista)[i].ABREV, strnlen((*e.lista)[i].ABREV, sizeof (*e.lista)[i].ABREV));
    return v;
}

struct OrdenEntidad {
    const char* nombre;
    std::vector<Camino> caminos;
    bool seleccion = false;
    // What the command needs in the deposit, put there under the solution.
    std::function<void(TMainForm*, T*)> preparar = {};
    bool cambia = true; // it changes the assignment rows
};

class MarcoBloqueosEntidades : public prueba::PruebaEjemplo,
                               public ::testing::WithParamInterface<std::size_t> {};

TEST_P(MarcoBloqueosEntidades, ConUnaSolucionLasOrdenesNoTocanProfesoresGruposNiAulas)
{
    const Entidad& e = Entidades()[GetParam()];
    SCOPED_TRACE(e.nombre);
    const auto copiado = [&e](TMainForm* f, T* m) {
        RejillaDatos* g = m->*e.rejilla;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, g->visualRect(g->currentIndex()).center());
        f->Copia->trigger();
    };
    const auto lineaEnDeposito = [](TMainForm* f, T*) {
        f->Suprime->trigger();
        f->Recupera->trigger();
    };
    const std::vector<OrdenEntidad> ordenes = {
        {"insertar linea", {Tecla(Qt::Key_Insert), Menu(&TMainForm::Inserta), Contextual(&T::Inserta)}},
        {"borrar",
         {Tecla(Qt::Key_Delete, Qt::ControlModifier), Menu(&TMainForm::Borra), Contextual(&T::Borra)},
         true},
        {"suprimir linea",
         {Tecla(Qt::Key_S, Qt::ControlModifier), Menu(&TMainForm::Suprime), Contextual(&T::Suprime)}},
        {"cortar",
         {Tecla(Qt::Key_X, Qt::ControlModifier), Menu(&TMainForm::Corta), Contextual(&T::Corta),
          Barra(&TMainForm::SpeedButtonCorta)},
         true},
        {"pegar",
         {Tecla(Qt::Key_V, Qt::ControlModifier), Menu(&TMainForm::Pega), Contextual(&T::Pega),
          Barra(&TMainForm::SpeedButtonPega)},
         false, copiado},
        {"recuperar linea",
         {Tecla(Qt::Key_R, Qt::ControlModifier), Menu(&TMainForm::Recupera), Contextual(&T::Recupera)}, false,
         lineaEnDeposito},
    };
    for (const OrdenEntidad& orden : ordenes) {
        for (const Camino& camino : orden.caminos) {
            SCOPED_TRACE(std::string(orden.nombre) + ", " + camino.nombre);
            T* m = Abrir();
            ASSERT_NE(m, nullptr);
            m->MostrarPagina(m->*e.pagina);
            RejillaDatos* g = m->*e.rejilla;
            ASSERT_GT(g->model()->rowCount(), 1) << "the record shown has assignment rows";
            ConSolucion(m);
            ASSERT_EQ(m->RejillaActiva, g);
            EnCelda(g, 0, "ASIG");
            if (orden.preparar) orden.preparar(form_.get(), m);
            ASSERT_FALSE((m->*e.abrev)->isEnabled());
            ASSERT_TRUE((m->*e.navegador)->BotonNav(NavegadorDatos::Insertar)->isHidden());
            ASSERT_TRUE((m->*e.navegador)->BotonNav(NavegadorDatos::Borrar)->isHidden());

            const std::vector<uint8_t> antes = Guardado("antes.DAT");
            const std::vector<std::string> abreviaturas = Abreviaturas(e);
            ASSERT_FALSE(abreviaturas.empty());

            EnCelda(g, 1, "ASIG");
            if (orden.seleccion)
                QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                  g->visualRect(g->currentIndex()).center());
            camino.dar(form_.get(), m);
            QApplication::processEvents();

            // The command did its work on the assignment rows...
            db::Cursor* detalle = g->Cursor();
            ASSERT_NE(detalle, nullptr);
            const bool empezada = detalle->State() == db::Estado::Insercion;
            if (empezada) detalle->Cancel();
            if (orden.cambia) {
                EXPECT_TRUE(empezada || Guardado("despues.DAT") != antes);
            }
            // ...and none on the teachers, groups or rooms.
            Guardado("despues.DAT");
            EXPECT_EQ(Abreviaturas(e), abreviaturas);
            EXPECT_TRUE(mensajes_.Agotado()) << "nothing said";
            HaySolucion = 0;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Entidades, MarcoBloqueosEntidades, ::testing::Range<std::size_t>(0, Entidades().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) { return std::string(Entidades()[i.param].nombre); });

} // namespace
