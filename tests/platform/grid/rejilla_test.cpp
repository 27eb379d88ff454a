#include "platform/grid/LienzoGrabador.h"
#include "platform/grid/RejillaDibujo.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace rejilla;

namespace {

// A grid of 6 columns by 8 rows, heading column 30 wide, other columns 40,
// heading row 10 high, other rows 20, in a viewport of 150 x 100 pixels:
// columns 0..3 and rows 0..4 show (the last ones in part).
struct RejillaPrueba : ::testing::Test {
    RejillaDibujo rejilla;
    std::vector<std::pair<int, int>> pintadas;
    std::vector<std::string> sucesos;

    void SetUp() override
    {
        rejilla.setFrameShape(QFrame::NoFrame);
        rejilla.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rejilla.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rejilla.FijarAnchoPorDefecto(40);
        rejilla.FijarAltoPorDefecto(20);
        rejilla.FijarColumnas(6);
        rejilla.FijarFilas(8);
        rejilla.FijarAnchoColumna(0, 30);
        rejilla.FijarAltoFila(0, 10);
        rejilla.resize(150, 100);
        rejilla.show();
        rejilla.AlDibujarCelda = [this](Lienzo& l, int c, int r, const Rect& rect, int estado) {
            pintadas.emplace_back(c, r);
            l.TextoRect(rect, rect.left, rect.top, QString("%1,%2").arg(c).arg(r));
        };
    }
    QWidget* vista() { return rejilla.viewport(); }
};

TEST_F(RejillaPrueba, LasCeldasOcupanSuAnchoYAltoConUnaLineaDetras)
{
    EXPECT_EQ(rejilla.RectCelda(0, 0), (Rect{0, 0, 30, 10}));
    EXPECT_EQ(rejilla.RectCelda(1, 1), (Rect{31, 11, 71, 31}));
    EXPECT_EQ(rejilla.RectCelda(3, 4), (Rect{113, 74, 153, 94}));
    EXPECT_TRUE(rejilla.RectCelda(4, 1).Vacio()); // past the right edge
    struct Caso {
        int x, y, c, r;
    } casos[] = {
        {0, 0, 0, 0}, {29, 9, 0, 0}, {30, 10, 0, 0}, // the line belongs to the cell before it
        {31, 11, 1, 1}, {112, 73, 2, 3}, {113, 74, 3, 4},
    };
    for (const Caso& k : casos) {
        int c, r;
        EXPECT_TRUE(rejilla.CeldaEn(k.x, k.y, c, r)) << k.x << "," << k.y;
        EXPECT_EQ(c, k.c) << k.x << "," << k.y;
        EXPECT_EQ(r, k.r) << k.x << "," << k.y;
    }
    rejilla.FijarColumnas(2);
    int c, r;
    EXPECT_FALSE(rejilla.CeldaEn(80, 5, c, r));
    EXPECT_EQ(c, -1);
    EXPECT_EQ(r, -1);
}

TEST_F(RejillaPrueba, PintaSoloLoVisiblePorFilasConLosEncabezadosFijos)
{
    rejilla.FijarPrimeraFila(4);
    rejilla.FijarPrimeraColumna(4);
    EXPECT_EQ(rejilla.PrimeraFila(), 4);
    EXPECT_EQ(rejilla.PrimeraColumna(), 4);
    LienzoGrabador lienzo;
    rejilla.Pintar(lienzo);
    const std::vector<std::pair<int, int>> esperado = {
        {0, 0}, {4, 0}, {5, 0}, {0, 4}, {4, 4}, {5, 4}, {0, 5}, {4, 5},
        {5, 5}, {0, 6}, {4, 6}, {5, 6}, {0, 7}, {4, 7}, {5, 7}};
    EXPECT_EQ(pintadas, esperado);
    // Each cell was filled in its colour before the callback wrote in it.
    const TrazoLienzo* relleno = lienzo.RellenoEn(35, 15);
    ASSERT_NE(relleno, nullptr);
    EXPECT_EQ(relleno->pincel, rejilla.ColorCeldas);
    EXPECT_EQ(lienzo.RellenoEn(5, 5)->pincel, rejilla.ColorFijas);

    // A zone paints the cells that meet it (and those a pixel or two off).
    pintadas.clear();
    lienzo.Borrar();
    rejilla.Pintar(lienzo, Rect{80, 40, 100, 50});
    const std::vector<std::pair<int, int>> zona = {{5, 5}};
    EXPECT_EQ(pintadas, zona);
}

TEST_F(RejillaPrueba, ElDesplazamientoLlegaHastaVerEntraLaUltimaFila)
{
    // 100 high: the heading (11) and four rows of 21 fit; the last first row is 4.
    rejilla.FijarPrimeraFila(20);
    EXPECT_EQ(rejilla.PrimeraFila(), 4);
    rejilla.FijarPrimeraFila(0);
    EXPECT_EQ(rejilla.PrimeraFila(), 1);
    rejilla.FijarCelda(2, 7);
    EXPECT_EQ(rejilla.PrimeraFila(), 4);
    rejilla.FijarCelda(5, 2);
    EXPECT_EQ(rejilla.PrimeraFila(), 2);
    EXPECT_EQ(rejilla.PrimeraColumna(), 4);
    // The current cell stays among the data cells.
    rejilla.FijarCelda(0, 99);
    EXPECT_EQ(rejilla.Col(), 1);
    EXPECT_EQ(rejilla.Fila(), 7);
}

TEST_F(RejillaPrueba, ElRatonMueveLaCeldaAntesDeAvisarYLaArrastra)
{
    rejilla.AlPulsarRaton = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        sucesos.push_back("pulsa " + std::to_string(rejilla.Col()) + "," + std::to_string(rejilla.Fila()));
    };
    rejilla.AlSoltarRaton = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        sucesos.push_back("suelta " + std::to_string(rejilla.Col()) + "," + std::to_string(rejilla.Fila()));
    };
    QTest::mousePress(vista(), Qt::LeftButton, {}, QPoint(80, 40));
    QTest::mouseMove(vista(), QPoint(120, 80));
    QTest::mouseRelease(vista(), Qt::LeftButton, {}, QPoint(120, 80));
    // A press on a heading leaves the current cell where it was.
    QTest::mouseClick(vista(), Qt::LeftButton, {}, QPoint(5, 60));
    const std::vector<std::string> esperado = {"pulsa 2,2", "suelta 3,4", "pulsa 3,4", "suelta 3,4"};
    EXPECT_EQ(sucesos, esperado);
}

TEST_F(RejillaPrueba, LaTeclaLlegaAntesDelMovimientoPuedeConsumirseYVuelveDespues)
{
    rejilla.FijarCelda(2, 3);
    rejilla.AlPulsarTecla = [this](int tecla, Qt::KeyboardModifiers) {
        sucesos.push_back("baja " + std::to_string(rejilla.Fila()));
        return tecla == Qt::Key_Up; // the owner takes the up arrow
    };
    rejilla.AlSoltarTecla = [this](int, Qt::KeyboardModifiers) {
        sucesos.push_back("sube " + std::to_string(rejilla.Fila()));
    };
    QTest::keyClick(&rejilla, Qt::Key_Down);
    QTest::keyClick(&rejilla, Qt::Key_Up);
    const std::vector<std::string> esperado = {"baja 3", "sube 4", "baja 4", "sube 4"};
    EXPECT_EQ(sucesos, esperado);
    EXPECT_EQ(rejilla.Fila(), 4);

    rejilla.Tabuladores = true;
    rejilla.FijarCelda(5, 2);
    QTest::keyClick(&rejilla, Qt::Key_Tab);
    EXPECT_EQ(rejilla.Col(), 1);
    EXPECT_EQ(rejilla.Fila(), 3);
    // Nothing wraps round: Tab on the last cell and Shift+Tab on the first
    // leave the grid where it is (to the next control, when there is one).
    rejilla.FijarCelda(5, 7);
    QTest::keyClick(&rejilla, Qt::Key_Tab);
    EXPECT_EQ(rejilla.Col(), 5);
    EXPECT_EQ(rejilla.Fila(), 7);
    rejilla.FijarCelda(1, 1);
    QTest::keyClick(&rejilla, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(rejilla.Col(), 1);
    EXPECT_EQ(rejilla.Fila(), 1);
    QTest::keyClick(&rejilla, Qt::Key_Tab);
    EXPECT_EQ(rejilla.Col(), 2);
}

TEST_F(RejillaPrueba, ElUsuarioEnsanchaUnaColumnaDesdeSuEncabezado)
{
    rejilla.RedimensionarColumnas = true;
    rejilla.AlPulsarRaton = [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        sucesos.push_back("pulsa");
    };
    // The border of column 1 is at x = 71.
    QTest::mousePress(vista(), Qt::LeftButton, {}, QPoint(71, 5));
    QTest::mouseMove(vista(), QPoint(81, 5));
    QTest::mouseRelease(vista(), Qt::LeftButton, {}, QPoint(81, 5));
    EXPECT_EQ(rejilla.AnchoColumna(1), 50);
    EXPECT_TRUE(sucesos.empty());
}

TEST_F(RejillaPrueba, EnPantallaLasLineasVanAntesYUnaCeldaPuedePintarFueraDeSuRecuadro)
{
    // Cell (1, 2) paints itself red one pixel up, over the line above it.
    rejilla.AlDibujarCelda = [](Lienzo& l, int c, int r, const Rect& rect, int) {
        if (c == 1 && r == 2) {
            l.ColorPincel = Qt::red;
            l.Rellenar({rect.left, rect.top - 1, rect.right, rect.bottom});
            l.ColorPluma = Qt::blue;
            l.Linea(rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
        }
    };
    const QImage imagen = rejilla.viewport()->grab().toImage();
    EXPECT_EQ(imagen.pixelColor(40, 40), QColor(Qt::red));
    EXPECT_EQ(imagen.pixelColor(40, 31), QColor(Qt::red));          // the line above, covered
    EXPECT_EQ(imagen.pixelColor(40, 52), rejilla.ColorLineas);      // the line below, kept
    EXPECT_EQ(imagen.pixelColor(31, 51), QColor(Qt::blue));         // the cell's own last row
    EXPECT_EQ(imagen.pixelColor(71, 51), rejilla.ColorLineas);      // the end point left out
    EXPECT_EQ(imagen.pixelColor(40, 20), rejilla.ColorCeldas);
    EXPECT_EQ(imagen.pixelColor(5, 20), rejilla.ColorFijas);
}

TEST(Lienzo, ColorDeWindowsConElRojoEnElByteBajo)
{
    EXPECT_EQ(ColorWindows(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorWindows(0xC0FFEE), QColor(0xEE, 0xFF, 0xC0));
}

} // namespace
