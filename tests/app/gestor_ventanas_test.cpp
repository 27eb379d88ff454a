// The example school with its solution, the data window and a solution
// window open, driven the way a window manager moves the keys: a field that
// holds a value it refuses is told once, at a leave of the planner's own (a
// key, a click elsewhere in its window or in another of its windows, a
// command), and the planner then stays where they went. Another window,
// the help, another program or its box taking the keys is no leave: nothing
// is told and the program takes nothing back.
#include "ayuda/InstalarAyuda.h"
#include "ayuda/TFormAyuda.h"
#include "dataentry/PaginaPGA.h"
#include "dataentry/TFormPref.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "platform/controles/EditorCampo.h"
#include "platform/ui/QtFoco.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "solution/InstalarSolucion.h"
#include "solution/MarcoSolucion.h"
#include "support/PanelCruzado.h"
#include "support/PruebaEjemploSolucion.h"
#include "support/Teclado.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>

namespace {

QWidget* Foco() { return QApplication::focusWidget(); }

bool EnCampo(QWidget* campo) { return Foco() && (Foco() == campo || campo->isAncestorOf(Foco())); }

std::string Nombre(QWidget* w) { return w ? w->objectName().toStdString() + " (" + w->metaObject()->className() + ")" : "nada"; }

class GestorVentanas : public prueba::PruebaEjemploSolucion {
protected:
    void Preparar() override
    {
        PruebaEjemploSolucion::Preparar();
        InstalarOrdenesSolucion(*form_);
        InstalarPaginasAyuda();
        ui::InstalarFocoMensajes();
    }

    // The example and its solution: the data window, then a solution window
    // on its "Sin colocar" page, the data window active again.
    TMarcoDatosEntrada* Abrir()
    {
        soluc_ = AbrirConSolucion();
        EXPECT_NE(soluc_, nullptr);
        auto* m = dynamic_cast<TMarcoDatosEntrada*>(MarcoDatos);
        if (m)
            form_->ClientArea->setActiveSubWindow(m);
        QApplication::processEvents();
        DatosModificados = 0;
        return m;
    }

    // A click as the window system brings it: under a window manager the
    // window is made active first; on a bare display the press comes first
    // and asks for the activation.
    static void Clic(QWidget* w, bool gestor, QPoint punto = {})
    {
        if (punto.isNull())
            punto = w->rect().center();
        QWidget* ventana = w->window();
        if (gestor && QApplication::activeWindow() != ventana) {
            QApplication::setActiveWindow(ventana);
            QApplication::processEvents();
        }
        QTest::mousePress(w, Qt::LeftButton, {}, punto);
        if (!gestor && QApplication::activeWindow() != ventana)
            QApplication::setActiveWindow(ventana);
        QApplication::processEvents();
        QTest::mouseRelease(w, Qt::LeftButton, {}, punto);
        QApplication::processEvents();
    }

    TMarcoSolucion* soluc_ = nullptr;
};

// A field holding a value that its field refuses, with the keys.
struct Campo {
    const char* nombre;
    // Shows the field, the keys on it; returns it.
    std::function<QWidget*(TMarcoDatosEntrada*)> mostrar;
    // Puts the refused value in it.
    std::function<void(QWidget*)> teclear;
    // The start of what its leave tells.
    const char* mensaje;
    // Another place of its own window, and a place in another window of the
    // program, that a click takes the planner to.
    std::function<QWidget*(TMarcoDatosEntrada*)> otroSitio;
    std::function<QWidget*(TMarcoDatosEntrada*, TMarcoSolucion*)> otraVentana;
    // A refused value left in its own window stays there to be mended.
    bool seQueda;
};

// Where a way of leaving takes the keys.
enum class Destino {
    Campo,       // back to the field, told
    OtraVentana, // where the planner went, told
    Fuera,       // nowhere in the program: nothing told
    Ayuda,       // the help window: nothing told
    Menu,        // a menu opened: nothing told
};

QString Texto(QWidget* w)
{
    if (auto* l = qobject_cast<QLineEdit*>(w))
        return l->text();
    return {};
}

} // namespace

TEST_F(GestorVentanas, UnCampoRechazadoSeDiceUnaVezYNadieVuelveAtras)
{
    const Campo campos[] = {
        {"código de preferencias",
         [](TMarcoDatosEntrada* m) -> QWidget* {
             m->MostrarPagina(m->TabProfes);
             QApplication::processEvents();
             if (!m->FormPref || !m->FormPref->isVisible())
                 return nullptr;
             QApplication::setActiveWindow(m->FormPref);
             m->FormPref->EditPref->setFocus();
             return m->FormPref->EditPref;
         },
         [](QWidget* w) {
             static_cast<QLineEdit*>(w)->selectAll();
             prueba::Teclear(w, QStringLiteral("tizfcu"));
         },
         "Código de preferencias no válido: \"tizfcu\".\nSe conserva el que había",
         [](TMarcoDatosEntrada* m) -> QWidget* { return m->FormPref->gridPref->viewport(); },
         [](TMarcoDatosEntrada* m, TMarcoSolucion*) -> QWidget* { return m->wwDBEditNomProf; }, true},
        {"número de un profesor",
         [](TMarcoDatosEntrada* m) -> QWidget* {
             m->MostrarPagina(m->TabProfes);
             QApplication::processEvents();
             QApplication::setActiveWindow(m->window());
             m->wwDBEditNumProf->setFocus();
             return m->wwDBEditNumProf;
         },
         [](QWidget* w) {
             static_cast<QLineEdit*>(w)->selectAll();
             prueba::Teclear(w, QStringLiteral("-"));
         },
         "\"-\" no es un valor válido para el campo N.",
         [](TMarcoDatosEntrada* m) -> QWidget* { return m->wwDBEditNomProf; },
         [](TMarcoDatosEntrada*, TMarcoSolucion* s) -> QWidget* { return s->SGSinColocar->viewport(); }, false},
        {"número de conexión del panel de la tabla cruzada",
         [](TMarcoDatosEntrada* m) -> QWidget* {
             PaginaPGA* p = prueba::SituarPanel(m);
             if (!p)
                 return nullptr;
             p->EdNCon->setFocus();
             return p->EdNCon;
         },
         // No key makes one (each is refused as it is typed): a text put
         // into the box stands for one that got there otherwise.
         [](QWidget* w) { static_cast<QLineEdit*>(w)->setText(QStringLiteral("12a")); },
         "\"12a\" no es un valor válido para el campo N. Con.\nNo se ha cambiado nada.",
         [](TMarcoDatosEntrada* m) -> QWidget* { return m->PaginaCruzada->EdNAlum; },
         [](TMarcoDatosEntrada*, TMarcoSolucion* s) -> QWidget* { return s->SGSinColocar->viewport(); }, false},
    };
    struct Salida {
        const char* nombre;
        Destino destino;
        std::function<void(TMainForm*, TMarcoSolucion*, const Campo&, QWidget* campo, TMarcoDatosEntrada*)> salir;
    };
    const Salida salidas[] = {
        {"Tab", Destino::Campo,
         [](TMainForm*, TMarcoSolucion*, const Campo&, QWidget* campo, TMarcoDatosEntrada*) { QTest::keyClick(campo, Qt::Key_Tab); }},
        {"clic en otro sitio de su ventana", Destino::Campo,
         [](TMainForm*, TMarcoSolucion*, const Campo& c, QWidget*, TMarcoDatosEntrada* m) { Clic(c.otroSitio(m), true); }},
        {"clic en otra ventana suya, con gestor", Destino::OtraVentana,
         [](TMainForm*, TMarcoSolucion* sol, const Campo& c, QWidget*, TMarcoDatosEntrada* m) { Clic(c.otraVentana(m, sol), true); }},
        {"clic en otra ventana suya, sin gestor", Destino::OtraVentana,
         [](TMainForm*, TMarcoSolucion* sol, const Campo& c, QWidget*, TMarcoDatosEntrada* m) { Clic(c.otraVentana(m, sol), false); }},
        {"Alt+Tab a otro programa", Destino::Fuera,
         [](TMainForm*, TMarcoSolucion*, const Campo&, QWidget*, TMarcoDatosEntrada*) { QApplication::setActiveWindow(nullptr); }},
        {"F1", Destino::Ayuda,
         [](TMainForm*, TMarcoSolucion*, const Campo&, QWidget* campo, TMarcoDatosEntrada*) { QTest::keyClick(campo, Qt::Key_F1); }},
        {"clic en la barra de menús", Destino::Menu,
         [](TMainForm* f, TMarcoSolucion*, const Campo&, QWidget*, TMarcoDatosEntrada*) {
             QMenuBar* barra = f->menuBar();
             Clic(barra, true, barra->actionGeometry(f->Datos1->menuAction()).center());
         }},
        {"la caja de otro programa", Destino::Fuera,
         [](TMainForm*, TMarcoSolucion*, const Campo&, QWidget*, TMarcoDatosEntrada*) {
             // A window of its own, owned by nothing of the program.
             auto* caja = new QWidget(nullptr, Qt::Dialog);
             caja->setObjectName("CajaOtroPrograma");
             caja->setAttribute(Qt::WA_DeleteOnClose);
             caja->resize(200, 100);
             caja->show();
             QApplication::setActiveWindow(caja);
         }},
    };
    for (const Salida& s : salidas) {
        for (const Campo& c : campos) {
            SCOPED_TRACE(std::string(c.nombre) + ", " + s.nombre);
            TMarcoDatosEntrada* m = Abrir();
            ASSERT_NE(m, nullptr);
            ASSERT_NE(soluc_, nullptr);
            const QPointer<QWidget> campo(c.mostrar(m));
            ASSERT_NE(campo, nullptr);
            QWidget* ventana = campo->window();
            const QString enVigor = Texto(campo);
            c.teclear(campo);
            // The activation asked for by the focus given settles first.
            QApplication::processEvents();
            const QString tecleado = Texto(campo);
            ASSERT_NE(tecleado, enVigor);
            ASSERT_TRUE(EnCampo(campo));
            const size_t antes = mensajes_.Cajas().size();
            const bool dice = s.destino == Destino::Campo || s.destino == Destino::OtraVentana;
            if (dice)
                mensajes_.Espera(ui::IDOK);
            s.salir(form_.get(), soluc_, c, campo, m);
            QApplication::processEvents();
            QApplication::processEvents();
            EXPECT_TRUE(mensajes_.Agotado());
            ASSERT_EQ(mensajes_.Cajas().size() - antes, dice ? 1u : 0u) << "a box comes once, or not at all";
            if (dice) {
                EXPECT_EQ(mensajes_.Cajas().back().texto.rfind(c.mensaje, 0), 0u) << mensajes_.Cajas().back().texto;
            }
            ASSERT_FALSE(campo.isNull());
            switch (s.destino) {
            case Destino::Campo:
                EXPECT_EQ(QApplication::activeWindow(), ventana);
                EXPECT_TRUE(EnCampo(campo)) << Nombre(Foco());
                EXPECT_EQ(Texto(campo), c.seQueda ? tecleado : enVigor);
                break;
            case Destino::OtraVentana: {
                QWidget* otra = c.otraVentana(m, soluc_);
                EXPECT_EQ(QApplication::activeWindow(), otra->window()) << "the planner is not taken back";
                EXPECT_TRUE(Foco() && (Foco() == otra || Foco()->isAncestorOf(otra) || otra->isAncestorOf(Foco())))
                    << Nombre(Foco());
                if (otra->window() == form_.get() && ventana == form_.get()) {
                    EXPECT_EQ(form_->ClientArea->activeSubWindow(), soluc_) << "the solution window stays active";
                }
                EXPECT_EQ(Texto(campo), enVigor) << "the value in force";
                break;
            }
            case Destino::Fuera:
                EXPECT_NE(QApplication::activeWindow(), ventana) << "the program takes nothing back";
                if (QApplication::activeWindow()) {
                    EXPECT_EQ(QApplication::activeWindow()->objectName(), "CajaOtroPrograma");
                }
                break;
            case Destino::Ayuda:
                ASSERT_NE(VentanaAyuda(), nullptr);
                EXPECT_EQ(QApplication::activeWindow(), VentanaAyuda()) << "the help stays in front";
                break;
            case Destino::Menu:
                EXPECT_NE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr) << "the menu opened";
                if (QWidget* menu = QApplication::activePopupWidget())
                    QTest::keyClick(menu, Qt::Key_Escape);
                QApplication::processEvents();
                // The bar stays waiting for a letter until a second Escape.
                if (auto* barra = qobject_cast<QMenuBar*>(Foco()))
                    QTest::keyClick(barra, Qt::Key_Escape);
                QApplication::processEvents();
                break;
            }
            // The window manager handing the keys about (its focus going back
            // after a box, another window, the planner coming back): nothing
            // more is told.
            if (QWidget* otra = QApplication::activeWindow(); otra && otra->objectName() == "CajaOtroPrograma")
                otra->close();
            if (VentanaAyuda())
                VentanaAyuda()->hide();
            const size_t dichas = mensajes_.Cajas().size();
            for (QWidget* w : {static_cast<QWidget*>(form_.get()), ventana, static_cast<QWidget*>(form_.get()), ventana}) {
                QApplication::setActiveWindow(w);
                QApplication::processEvents();
            }
            EXPECT_EQ(mensajes_.Cajas().size(), dichas) << "nothing is told again";
            if (!dice) {
                // Nothing was left: the planner comes back to the field as it
                // was, and the planner's own leave tells it once.
                EXPECT_TRUE(EnCampo(campo)) << Nombre(Foco());
                EXPECT_EQ(Texto(campo), tecleado);
                mensajes_.Espera(ui::IDOK);
                QTest::keyClick(Foco(), Qt::Key_Tab);
                QApplication::processEvents();
                EXPECT_TRUE(mensajes_.Agotado());
                EXPECT_EQ(mensajes_.Cajas().size(), dichas + 1);
            }
            // What stays typed is given up before the next case.
            if (campo && c.seQueda && Texto(campo) != enVigor) {
                QApplication::setActiveWindow(ventana);
                campo->setFocus();
                QTest::keyClick(campo, Qt::Key_Escape);
            }
            for (db::Cursor* t : {&DataMod->TablaProf, &DataMod->TablaAsig})
                if (t->Active() && t->State() != db::Estado::Consulta)
                    t->Cancel();
            form_->CerrarVentanasHijas();
            QApplication::processEvents();
        }
    }
}

// The tool bar's Pr goes the way of every command: a refused preference code
// is told, the window stays shown with the code as typed and the button down;
// the keys go to the code. Under a window manager the click has made the
// main window active first.
TEST_F(GestorVentanas, ElBotonPrPasaPorElCaminoDeLasOrdenes)
{
    for (bool gestor : {true, false}) {
        SCOPED_TRACE(gestor ? "con gestor" : "sin gestor");
        TMarcoDatosEntrada* m = Abrir();
        ASSERT_NE(m, nullptr);
        m->MostrarPagina(m->TabProfes);
        QApplication::processEvents();
        TFormPref* f = m->FormPref;
        ASSERT_NE(f, nullptr);
        QApplication::setActiveWindow(f);
        f->EditPref->setFocus();
        f->EditPref->selectAll();
        prueba::Teclear(f->EditPref, QStringLiteral("tizfcu"));
        QToolButton* pr = form_->SpeedButtonPref;
        ASSERT_TRUE(pr->isVisible());
        ASSERT_TRUE(pr->isChecked());
        mensajes_.Espera(ui::IDOK, "Código de preferencias no válido: \"tizfcu\".\nSe conserva el que había; "
                                   "corríjalo o pulse Esc.");
        Clic(pr, gestor);
        QApplication::processEvents();
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_TRUE(f->isVisible()) << "the command waits for the code";
        EXPECT_EQ(f->EditPref->text(), "tizfcu");
        EXPECT_TRUE(pr->isChecked());
        EXPECT_TRUE(m->InterruptorPreferencias());
        EXPECT_EQ(QApplication::activeWindow(), f);
        EXPECT_EQ(Foco(), f->EditPref);
        // Mended, the same button hides the window.
        QTest::keyClick(f->EditPref, Qt::Key_Escape);
        Clic(pr, gestor);
        QApplication::processEvents();
        EXPECT_FALSE(f->isVisible());
        EXPECT_FALSE(pr->isChecked());
        EXPECT_FALSE(m->InterruptorPreferencias());
        form_->CerrarVentanasHijas();
        QApplication::processEvents();
    }
}
