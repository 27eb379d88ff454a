/*
 * Tests ui::QtEstado, which puts two panels in a QStatusBar and drives the wait cursor, both
 * called directly and through the free functions TextoPanel, RelojDeArena and OperacionLarga once
 * installed as the current status service. The fixture installs it in SetUp, uninstalls it before
 * destroying it in TearDown, and then checks that no override cursor is left behind.
 */
#include "platform/ui/QtEstado.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

class QtEstadoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 250 becomes panel 0's width, checked below.
        estado_ = std::make_unique<ui::QtEstado>(ventana_.statusBar(), 250);
        ventana_.show();
        ui::InstalarServicioEstado(estado_.get());
    }
    void TearDown() override
    {
        ui::InstalarServicioEstado(nullptr);
        estado_.reset();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    QMainWindow ventana_;
    std::unique_ptr<ui::QtEstado> estado_;
};

TEST_F(QtEstadoTest, PanelesEnLaBarraDeEstado)
{
    ASSERT_NE(estado_->Panel(0), nullptr);
    ASSERT_NE(estado_->Panel(1), nullptr);
    // Only indices 0 and 1 exist; out of range on either side gives nullptr.
    EXPECT_EQ(estado_->Panel(2), nullptr);
    EXPECT_EQ(estado_->Panel(-1), nullptr);
    EXPECT_EQ(estado_->Panel(0)->parentWidget(), ventana_.statusBar());
    EXPECT_EQ(estado_->Panel(0)->width(), 250);

    ui::TextoPanel(0, " - Salvando: curso.dat");
    ui::TextoPanel(1, "Año 1½");
    ui::TextoPanel(5, "nada"); // no such panel: ignored
    EXPECT_EQ(estado_->Panel(0)->text(), QString(" - Salvando: curso.dat"));
    EXPECT_EQ(estado_->Panel(1)->text(), QString("Año 1½"));
}

TEST_F(QtEstadoTest, RelojDeArenaComoElCursorDePantalla)
{
    ui::RelojDeArena(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The hourglass is a flag, not a counter: a second true pushes no second override cursor, so
    // one false removes it and a further false does nothing.
    ui::RelojDeArena(true); // setting it twice does not stack
    ui::RelojDeArena(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ui::RelojDeArena(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QtEstadoTest, OperacionLargaPoneYQuitaTextoYReloj)
{
    {
        // OperacionLarga sets panel 0's text and the hourglass for its lifetime and clears both
        // when destroyed.
        ui::OperacionLarga op("-Un momento... ");
        EXPECT_EQ(estado_->Panel(0)->text(), QString("-Un momento... "));
        EXPECT_TRUE(estado_->RelojActivo());
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(estado_->Panel(0)->text(), QString());
    EXPECT_FALSE(estado_->RelojActivo());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtEstado, SobreviveASuBarraYQuitaElRelojAlDestruirse)
{
    auto barra = std::make_unique<QStatusBar>();
    ui::QtEstado estado(barra.get());
    estado.RelojDeArena(true);
    // Destroying the bar destroys its child panels; the QtEstado then reports nullptr and ignores
    // text.
    barra.reset();
    estado.TextoPanel(0, "x"); // the panels went with the bar
    EXPECT_EQ(estado.Panel(0), nullptr);
    {
        // An instance with no bar still drives the cursor; its destructor must take back the
        // cursor it set, or the final check would still see one.
        ui::QtEstado otro(nullptr);
        otro.RelojDeArena(true);
    }
    estado.RelojDeArena(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
