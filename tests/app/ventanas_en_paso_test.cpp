// The solution windows and the data window on the example school with its
// solution: a row typed into the assignment grid, the tab not changed, is in
// the session table and the "Sin colocar" list as soon as a solution window
// shows it, whichever road takes the planner there.
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/controles/TextoQt.h"
#include "platform/core/Texto.h"
#include "platform/ui/Dialogos.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "solution/InstalarSolucion.h"
#include "solution/MarcoSolucion.h"
#include "support/PruebaEjemploSolucion.h"
#include "support/Teclado.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

const char* const QUITADAS = "Se han quitado algunas sesiones debido a los cambios efectuados en los datos.\n\n"
                             "Tenga en cuenta que está activada la reorganización automática.";

class VentanasEnPaso : public prueba::PruebaEjemploSolucion {
protected:
    void Preparar() override
    {
        PruebaEjemploSolucion::Preparar();
        InstalarOrdenesSolucion(*form_);
        reorganizarAntes_ = ReorganizarAuto;
        ReorganizarAuto = 1;
    }
    void TearDown() override
    {
        PruebaEjemploSolucion::TearDown();
        InstalarAlRehacerSesiones(nullptr);
        ReorganizarAuto = reorganizarAntes_;
    }

    // The example and its solution open as the planner leaves them.
    TMarcoSolucion* Abrir() { return AbrirConSolucion(); }

    // A row like the first one, of one session, typed at the end of the
    // assignment grid; the tab stays as it is.
    void TeclearFila(TMarcoDatosEntrada* m)
    {
        form_->ClientArea->setActiveSubWindow(m);
        m->MostrarPagina(m->TabAsig);
        QApplication::processEvents();
        RejillaDatos* g = m->DBGridAsig;
        // A row of a group, a teacher and a room of its own, in no connection.
        const FilaAsig* f = nullptr;
        for (int i = 0; i < NumFilasAsig && !f; ++i) {
            const FilaAsig* x = ObtenerFilaAsig(i);
            if (x->GRUP[0] && x->PROF[0] && !std::strchr(x->PROF, '*') && x->AULA[0] && !std::strchr(x->AULA, '*') &&
                x->NCON == 29999)
                f = x;
        }
        ASSERT_NE(f, nullptr);
        auto texto = [](const char* campo, std::size_t n) {
            std::string t(campo, strnlen(campo, n));
            return t.substr(0, t.find_last_not_of(' ') + 1);
        };
        asig_ = texto(f->ASIG, sizeof f->ASIG);
        const std::pair<const char*, std::string> campos[] = {{"ASIG", asig_},
                                                              {"GRUP", texto(f->GRUP, sizeof f->GRUP)},
                                                              {"PROF", texto(f->PROF, sizeof f->PROF)},
                                                              {"AULA", texto(f->AULA, sizeof f->AULA)},
                                                              {"NHORAS", "1"},
                                                              {"SESI", "1"}};
        g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, 0));
        QApplication::setActiveWindow(form_.get());
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Down);
        for (const auto& [campo, valor] : campos) {
            const int columna = g->Modelo()->ColumnaDeCampo(campo);
            for (int i = 0; i < 40 && g->currentIndex().column() != columna; ++i)
                QTest::keyClick(QApplication::focusWidget(),
                                g->currentIndex().column() < columna ? Qt::Key_Tab : Qt::Key_Backtab);
            ASSERT_EQ(g->currentIndex().column(), columna) << campo;
            prueba::Teclear(nullptr, controles::DesdeTabla(valor));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }

    // The subjects listed in the "Sin colocar" page of v.
    static std::vector<std::string> SinColocar(TMarcoSolucion* v)
    {
        std::vector<std::string> r;
        for (int f = 0; f < v->SGSinColocar->rowCount(); ++f) {
            const QTableWidgetItem* item = v->SGSinColocar->item(f, 1);
            if (item && !item->text().trimmed().isEmpty())
                r.push_back(item->text().trimmed().toStdString());
        }
        return r;
    }

    std::string asig_;
    int reorganizarAntes_ = 0;
};

int Sueltas()
{
    int n = 0;
    for (int i = 0; i <= UltimaSesion; ++i)
        n += ObtenerSesion(i)->Hueco < 0;
    return n;
}

TEST_F(VentanasEnPaso, LaVentanaDeSolucionMuestraLaFilaTecleadaPorCualquierCamino)
{
    struct Camino {
        const char* nombre;
        std::function<void(TMarcoSolucion*)> ir;
        bool nueva; // a new solution: every session unplaced
    };
    const Camino caminos[] = {
        {"un clic en la ventana",
         [](TMarcoSolucion* v) {
             QTest::mouseClick(v->PageControl, Qt::LeftButton, {}, QPoint(v->PageControl->width() / 2, 60));
         },
         false},
        {"el menú Ventanas",
         [this](TMarcoSolucion* v) {
             QMenu* menu = form_->MenuItemVentanas;
             menu->popup(form_->mapToGlobal(QPoint(40, 40)));
             QApplication::processEvents();
             QAction* destino = nullptr;
             for (QAction* a : menu->actions())
                 if (a->text().endsWith(v->windowTitle()))
                     destino = a;
             ASSERT_NE(destino, nullptr);
             menu->setActiveAction(destino);
             QTest::keyClick(menu, Qt::Key_Return);
         },
         false},
        {"Ctrl+Tab",
         [](TMarcoSolucion*) {
             QWidget* foco = QApplication::focusWidget();
             ASSERT_NE(foco, nullptr);
             QTest::keyPress(foco, Qt::Key_Control);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
             QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
         },
         false},
        {"Nuevo marco de Soluciones", [this](TMarcoSolucion*) { form_->Soluciones->trigger(); }, false},
        {"Abrir Solución",
         [this](TMarcoSolucion*) {
             const QString ruta = QString::fromStdString(Ruta("instituto.R01"));
             ui::EjecutorModalTemporal dialogo([ruta](QDialog& d) {
                 auto* f = qobject_cast<QFileDialog*>(&d);
                 if (!f)
                     return ui::mrCancel;
                 f->selectFile(ruta);
                 return ui::mrOk;
             });
             form_->AbrirSol->trigger();
         },
         false},
        {"Nueva Solución",
         [this](TMarcoSolucion*) {
             mensajes_.Espera(ui::IDNO, " ¿ HACER COMPROBACIONES ? ")
                 .Espera(ui::IDOK, "Se ha habilitado espacio para una nueva solución. Su nombre es .R##");
             form_->NuevaSol->trigger();
         },
         true},
    };
    for (const Camino& c : caminos) {
        SCOPED_TRACE(c.nombre);
        TMarcoSolucion* v = Abrir();
        ASSERT_NE(v, nullptr);
        // A road that closes v may open its successor at v's freed address:
        // only a guarded pointer tells the two apart.
        const QPointer<TMarcoSolucion> anterior = v;
        ASSERT_EQ(Sueltas(), 0) << "the example's solution places every session";
        const int sesiones = UltimaSesion + 1;
        auto* m = dynamic_cast<TMarcoDatosEntrada*>(MarcoDatos);
        ASSERT_NE(m, nullptr);
        TeclearFila(m);
        ASSERT_EQ(form_->ClientArea->activeSubWindow(), m);
        if (!c.nueva) {
            mensajes_.Espera(ui::IDOK, QUITADAS);
        }

        c.ir(v);
        // Whatever waits for the end of an event has run once the boxes came.
        EXPECT_TRUE(QTest::qWaitFor([this] { return mensajes_.Agotado(); }, 5000));
        QApplication::processEvents();
        // The window activated last (a dialog closed leaves the frame without
        // the focus where no window manager gives it back).
        auto* activa = dynamic_cast<TMarcoSolucion*>(form_->ClientArea->currentSubWindow());
        ASSERT_NE(activa, nullptr);
        EXPECT_EQ(activa, MarcoSoluc);
        EXPECT_EQ(UltimaSesion + 1, sesiones + 1) << "the typed row's session is in the table";
        EXPECT_EQ(Sueltas(), c.nueva ? sesiones + 1 : 1);
        // Another window is shown on its "Sin colocar" page as the planner
        // would choose it; v must show the row where it already stands.
        if (!anterior || activa != anterior) {
            activa->PageControl->setCurrentWidget(activa->TabSinColocar);
            QApplication::processEvents();
        }
        const std::vector<std::string> lista = SinColocar(activa);
        EXPECT_EQ(static_cast<int>(lista.size()), Sueltas());
        if (!c.nueva) {
            EXPECT_EQ(lista, std::vector<std::string>{controles::DesdeTabla(asig_).toStdString()});
        }
    }
}

} // namespace
