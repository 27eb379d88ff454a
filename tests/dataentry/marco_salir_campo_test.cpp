// A field that holds a value it must tell about when it is left, on the
// example school, left every way a planner leaves it: a menu mnemonic, a
// click on a menu, a right click, a tool-bar button, Ctrl+Tab, closing its
// window. A menu or a box that only borrows the keys opens as it should and
// leaves the field as it was (its text, the keys); the message comes once,
// after the event that left the field (never inside it: the menu bar once
// read a menu closed under it and the program died), and the program goes on.
#include "dataentry/PaginaPGA.h"
#include "dataentry/TFormPref.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/NavegadorDatos.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/ui/QtFoco.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/PruebaEjemplo.h"
#include "support/Teclado.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>

namespace {

QWidget* Foco() { return QApplication::focusWidget(); }

bool EnCampo(QWidget* campo) { return Foco() && (Foco() == campo || campo->isAncestorOf(Foco())); }

// What the field shows: a grid, what its open cell editor holds.
QString TextoDe(QWidget* w)
{
    if (auto* l = qobject_cast<QLineEdit*>(w))
        return l->text();
    if (auto* l = qobject_cast<QLineEdit*>(Foco()); l && w->isAncestorOf(l))
        return l->text();
    return {};
}

class MarcoSalirCampo : public prueba::PruebaEjemplo {
protected:
    void Preparar() override
    {
        PruebaEjemplo::Preparar();
        ui::InstalarFocoMensajes();
    }
};

// A field, what makes it hold a value to tell about, and the start of the
// message it raises ("" none).
struct Campo {
    const char* nombre;
    // Shows the field with the value typed, the keys on it; returns it.
    std::function<QWidget*(TMarcoDatosEntrada*, TMainForm*)> preparar;
    const char* mensaje;
    Qt::Key dejar = Qt::Key_Tab; // the key that leaves it for good
    bool otraVentana = false;    // it lives in a window of its own
};

// The keys typed into the field that has them.
QWidget* Teclear(QWidget* w, const char* texto)
{
    QApplication::setActiveWindow(w->window());
    w->setFocus();
    if (auto* l = qobject_cast<QLineEdit*>(w))
        l->selectAll();
    prueba::Teclear(nullptr, QString::fromUtf8(texto));
    return Foco();
}

// A way of leaving. One that opens a menu only borrows the keys: nothing is
// told, and the field keeps them and its text; but a click in the main
// window leaves a field of another window (the message comes instead).
struct Salida {
    const char* nombre;
    bool prestado;
    bool clic;
    // True when it opened a menu (closed again).
    std::function<bool(QWidget* campo, TMarcoDatosEntrada*, TMainForm*)> salir;
};

// The menu opened by the way of leaving, if one is up, is closed with
// Escape; the keys are back where they were. False when none was up.
bool CerrarMenu()
{
    QWidget* menu = QApplication::activePopupWidget();
    if (!qobject_cast<QMenu*>(menu))
        return false;
    QTest::keyClick(menu, Qt::Key_Escape);
    QApplication::processEvents();
    // A menu opened by its mnemonic leaves the bar waiting for another letter.
    if (auto* barra = qobject_cast<QMenuBar*>(Foco()))
        QTest::keyClick(barra, Qt::Key_Escape);
    QApplication::processEvents();
    return true;
}

} // namespace

TEST_F(MarcoSalirCampo, ElMensajeDeUnCampoDejadoLlegaUnaVezTrasElEventoYElCampoSigueIgual)
{
    const Campo campos[] = {
        {"código de preferencias",
         [](TMarcoDatosEntrada* m, TMainForm*) {
             m->MostrarPagina(m->TabProfes);
             return Teclear(m->FormPref->EditPref, "tizfcu");
         },
         "Código de preferencias no válido: \"tizfcu\".", Qt::Key_Tab, true},
        {"abreviatura de un profesor que ya existe",
         [](TMarcoDatosEntrada* m, TMainForm*) {
             m->MostrarPagina(m->TabProfes);
             DataMod->TablaProf.Next();
             return Teclear(m->wwDBEditAbrevProf, "SNB");
         },
         "Este profesor ya existe."},
        {"abreviatura de un aula que ya existe",
         [](TMarcoDatosEntrada* m, TMainForm*) {
             m->MostrarPagina(m->TabAulas);
             DataMod->TablaAula.First();
             const std::string primera = DataMod->TablaAula.AsString("ABREV");
             DataMod->TablaAula.Next();
             static std::string texto;
             texto = primera;
             return Teclear(m->wwDBEditAbrevAula, texto.c_str());
         },
         "Este aula ya existe."},
        {"número de un profesor", [](TMarcoDatosEntrada* m, TMainForm*) {
             m->MostrarPagina(m->TabProfes);
             return Teclear(m->wwDBEditNumProf, "-");
         },
         "\"-\" no es un valor válido para el campo N."},
        // (A teacher's fewest hours and a group's pupils take no sign: a
        // group's number does.)
        {"número de un grupo", [](TMarcoDatosEntrada* m, TMainForm*) {
             m->MostrarPagina(m->TabGrupos);
             QApplication::processEvents(); // the preference window it shows has settled
             return Teclear(m->wwDBEdit1, "-");
         },
         "\"-\" no es un valor válido para el campo N."},
        // (No cell of the data window's grids takes a value it then refuses:
        // N takes no key and the other columns refuse a wrong key as it is
        // typed. The grid's own road is in the grid's tests.)
        {"horas del panel de la tabla cruzada",
         [](TMarcoDatosEntrada* m, TMainForm*) {
             m->MostrarPagina(m->TabPGA);
             return Teclear(m->PaginaCruzada->EdNHoras, "3");
         },
         ""},
    };
    const Salida salidas[] = {
        {"Alt+S", true, false,
         [](QWidget*, TMarcoDatosEntrada*, TMainForm*) {
             QTest::keyClick(Foco(), Qt::Key_S, Qt::AltModifier);
             QApplication::processEvents();
             return CerrarMenu();
         }},
        {"clic en el menú Datos", true, true,
         [](QWidget*, TMarcoDatosEntrada*, TMainForm* f) {
             QMenuBar* barra = f->menuBar();
             QAction* datos = f->Datos1->menuAction();
             QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(datos).center());
             QApplication::processEvents();
             return CerrarMenu();
         }},
        {"clic derecho en el campo", true, false,
         [](QWidget*, TMarcoDatosEntrada*, TMainForm*) {
             QWidget* w = Foco();
             QContextMenuEvent menu(QContextMenuEvent::Mouse, w->rect().center(), w->mapToGlobal(w->rect().center()));
             QApplication::sendEvent(w, &menu);
             QApplication::processEvents();
             return CerrarMenu();
         }},
        {"botón Pr de la barra", false, true,
         [](QWidget*, TMarcoDatosEntrada*, TMainForm* f) {
             QToolButton* pr = f->SpeedButtonPref;
             QTest::mouseClick(pr, Qt::LeftButton);
             QApplication::processEvents();
             if (pr->isEnabled() && !pr->isChecked())
                 QTest::mouseClick(pr, Qt::LeftButton);
             return false;
         }},
        {"Ctrl+Tab", false, false,
         [](QWidget*, TMarcoDatosEntrada*, TMainForm*) {
             QTest::keyClick(Foco(), Qt::Key_Tab, Qt::ControlModifier);
             return false;
         }},
        {"cerrar su ventana", false, false,
         [](QWidget* campo, TMarcoDatosEntrada* m, TMainForm*) {
             if (campo->window() == m->FormPref)
                 m->FormPref->close();
             else
                 m->close();
             return false;
         }},
    };
    for (const Salida& s : salidas) {
        for (const Campo& c : campos) {
            SCOPED_TRACE(std::string(c.nombre) + ", " + s.nombre);
            TMarcoDatosEntrada* m = Abrir();
            ASSERT_NE(m, nullptr);
            const QPointer<QWidget> campo(c.preparar(m, form_.get()));
            ASSERT_NE(campo, nullptr);
            const QString tecleado = TextoDe(campo);
            const size_t antes = mensajes_.Cajas().size();
            if (*c.mensaje)
                mensajes_.Espera(ui::IDOK);
            const bool menu = s.salir(campo, m, form_.get());
            QApplication::processEvents();
            if (s.prestado && !(s.clic && c.otraVentana)) {
                EXPECT_TRUE(menu) << "the menu opened, and stayed open until Escape";
                EXPECT_EQ(mensajes_.Cajas().size(), antes) << "nothing is told while a menu borrows the keys";
                EXPECT_TRUE(EnCampo(campo)) << (Foco() ? Foco()->objectName().toStdString() : "nada");
                EXPECT_EQ(TextoDe(campo), tecleado) << "the field keeps what was typed";
            }
            ASSERT_FALSE(campo.isNull());
            if (mensajes_.Cajas().size() == antes && campo->isVisible()) {
                // Not left yet (another window had the keys for a while, or
                // none): its window active again, a key leaves it.
                QApplication::setActiveWindow(campo->window());
                QApplication::processEvents();
                EXPECT_TRUE(EnCampo(campo)) << (Foco() ? Foco()->objectName().toStdString() : "nada");
                if (Foco())
                    QTest::keyClick(Foco(), c.dejar);
                QApplication::processEvents();
            }
            const std::vector<CajaMostrada>& cajas = mensajes_.Cajas();
            EXPECT_EQ(cajas.size() - antes, *c.mensaje ? 1u : 0u);
            if (*c.mensaje && cajas.size() > antes) {
                EXPECT_EQ(cajas.back().texto.rfind(c.mensaje, 0), 0u) << "[" << cajas.back().texto << "]";
            }
            EXPECT_TRUE(mensajes_.Agotado());
            // The program goes on: the window answers the next command. (What
            // was typed is given up first: left again, it would be told again.)
            for (db::Cursor* t : {&DataMod->TablaProf, &DataMod->TablaAula, &DataMod->TablaAsig})
                if (t->Active() && t->State() != db::Estado::Consulta)
                    t->Cancel();
            form_->CerrarVentanasHijas();
            QApplication::processEvents();
        }
    }
}

// The navigator's buttons take no focus: pressing one (cancel, above all)
// leaves the keys in the field being typed in. Qt would hand them to the
// first ancestor that takes a click, leaving the field: its duplicate
// abbreviation was told on the press, the box took the release, and the
// record could never be cancelled with the mouse.
TEST_F(MarcoSalirCampo, UnBotonDelNavegadorNoDejaElCampoYCancelarDeshaceLoTecleado)
{
    struct Caso {
        const char* nombre;
        std::function<EditorCampo*(TMarcoDatosEntrada*)> campo;
        std::function<NavegadorDatos*(TMarcoDatosEntrada*)> navegador;
        std::function<QWidget*(TMarcoDatosEntrada*)> pagina;
        db::Cursor* tabla;
        const char* repetida;
    };
    const Caso casos[] = {
        {"profesor", [](TMarcoDatosEntrada* m) { return m->wwDBEditAbrevProf; },
         [](TMarcoDatosEntrada* m) { return m->wwDBNavigator1; }, [](TMarcoDatosEntrada* m) { return m->TabProfes; },
         &DataMod->TablaProf, "SNB"},
        {"grupo", [](TMarcoDatosEntrada* m) { return m->wwDBEditAbrevGrup; },
         [](TMarcoDatosEntrada* m) { return m->wwDBNavigator2; }, [](TMarcoDatosEntrada* m) { return m->TabGrupos; },
         &DataMod->TablaGrup, "E1A"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TMarcoDatosEntrada* m = Abrir();
        ASSERT_NE(m, nullptr);
        m->MostrarPagina(c.pagina(m));
        QApplication::processEvents();
        c.tabla->First();
        c.tabla->Next();
        const std::string antes = c.tabla->AsString("ABREV");
        EditorCampo* campo = c.campo(m);
        ASSERT_EQ(Teclear(campo, c.repetida), campo);
        ASSERT_EQ(c.tabla->AsString("ABREV"), c.repetida);
        const size_t cajas = mensajes_.Cajas().size();
        QToolButton* cancelar = c.navegador(m)->BotonNav(NavegadorDatos::Cancelar);
        ASSERT_TRUE(cancelar->isEnabled());
        // A planner's click: what waits for the end of the press runs before
        // the release comes.
        QTest::mousePress(cancelar, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(Foco(), campo) << (Foco() ? Foco()->metaObject()->className() : "nada");
        EXPECT_EQ(mensajes_.Cajas().size(), cajas) << "nothing is told: the field was not left";
        QTest::mouseRelease(cancelar, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(mensajes_.Cajas().size(), cajas);
        EXPECT_EQ(c.tabla->State(), db::Estado::Consulta);
        EXPECT_EQ(c.tabla->AsString("ABREV"), antes);
        EXPECT_EQ(campo->text().toStdString(), antes);
        EXPECT_EQ(Foco(), campo);
        form_->CerrarVentanasHijas();
        QApplication::processEvents();
    }
}
