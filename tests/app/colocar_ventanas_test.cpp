// Where the windows go: Ventanas > Cascada leaves every title bar in sight,
// whatever the windows' sizes and order; the main window restored from
// maximised stands on the screen with its frame.
#include "dataentry/TMarcoDatosEntrada.h"
#include "shell/TMainForm.h"
#include "support/PruebaEjemploSolucion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace {

using ColocarVentanas = prueba::PruebaEjemploSolucion;

} // namespace

// Ventanas > Cascada, whatever the windows' sizes and order: every title bar
// is in sight, under no window above it; the active window is in front.
TEST_F(ColocarVentanas, EnCascadaSeVenTodosLosTitulos)
{
    ASSERT_NE(AbrirConSolucion(), nullptr);
    auto* m = dynamic_cast<TMarcoDatosEntrada*>(MarcoDatos);
    ASSERT_NE(m, nullptr);
    QMdiSubWindow* soluc = MarcoSoluc;
    // A small solution window behind a large data window, then a second one
    // maximised.
    soluc->setGeometry(0, 0, 500, 300);
    m->setGeometry(0, 0, form_->ClientArea->viewport()->width(), form_->ClientArea->viewport()->height());
    form_->ClientArea->setActiveSubWindow(m);
    m->raise();
    QApplication::processEvents();
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        if (vuelta == 1) {
            form_->CrearMarcoSoluc();
            QApplication::processEvents();
            ASSERT_NE(MarcoSoluc, soluc);
            MarcoSoluc->showMaximized();
            QApplication::processEvents();
        }
        QMdiSubWindow* activa = form_->ClientArea->activeSubWindow();
        form_->WindowCascade();
        QApplication::processEvents();
        const QList<QMdiSubWindow*> pila = form_->ClientArea->subWindowList(QMdiArea::StackingOrder);
        ASSERT_EQ(pila.size(), vuelta + 2);
        EXPECT_EQ(pila.back(), activa) << "the active window in front";
        EXPECT_EQ(form_->ClientArea->activeSubWindow(), activa);
        const QRect area = form_->ClientArea->viewport()->rect();
        for (qsizetype i = 0; i < pila.size(); ++i) {
            QMdiSubWindow* v = pila[i];
            SCOPED_TRACE(v->windowTitle().toStdString());
            EXPECT_FALSE(v->isMaximized());
            EXPECT_TRUE(area.contains(v->geometry())) << "within the area";
            const int alto = v->widget()->mapTo(v, QPoint(0, 0)).y();
            ASSERT_GT(alto, 0);
            const QRect titulo(v->geometry().topLeft(), QSize(v->width(), alto));
            for (qsizetype j = i + 1; j < pila.size(); ++j)
                EXPECT_FALSE(titulo.intersects(pila[j]->geometry())) << "covered by " << pila[j]->windowTitle().toStdString();
        }
    }
}

// The main window restored from maximised with its place above the screen
// (its title bar out of reach, as a window manager may restore it) goes
// where it stands whole on the screen, its frame included.
TEST_F(ColocarVentanas, LaVentanaPrincipalRestauradaQuedaEnLaPantalla)
{
    const QRect libre = form_->screen()->availableGeometry();
    struct Caso {
        const char* nombre;
        QRect normal;
        bool cambia;
    };
    const Caso casos[] = {
        {"el título por encima de la pantalla", QRect(libre.x(), libre.y() - 30, libre.width(), libre.height()), true},
        {"más allá de la derecha", QRect(libre.right() - 100, libre.y() + 50, 600, 400), true},
        {"ya en la pantalla", QRect(libre.x() + 40, libre.y() + 60, 600, 400), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        form_->showNormal();
        QApplication::processEvents();
        form_->setGeometry(c.normal);
        QApplication::processEvents();
        form_->showMaximized();
        QApplication::processEvents();
        form_->showNormal();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(libre.contains(form_->frameGeometry()))
            << form_->frameGeometry().x() << "," << form_->frameGeometry().y() << " " << form_->frameGeometry().width()
            << "x" << form_->frameGeometry().height();
        if (!c.cambia) {
            EXPECT_EQ(form_->geometry(), c.normal);
        }
    }
}
