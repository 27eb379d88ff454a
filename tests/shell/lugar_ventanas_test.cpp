// Where windows go when they are restored or cascaded, as plain arithmetic:
// a restored window stands on the screen's free area with its frame, title
// bar included; a cascade leaves every window's title bar in sight.
#include "shell/LugarVentanas.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

std::string Texto(const LugarVentana& l)
{
    return "(" + std::to_string(l.x) + "," + std::to_string(l.y) + " " + std::to_string(l.ancho) + "x" +
           std::to_string(l.alto) + ")";
}

// The window with its frame stands wholly in the area.
bool MarcoDentro(const LugarVentana& l, const MarcoVentana& m, const LugarVentana& area)
{
    const int64_t izquierda = int64_t{l.x} - m.izquierda, arriba = int64_t{l.y} - m.arriba;
    const int64_t derecha = int64_t{l.x} + l.ancho + m.derecha, abajo = int64_t{l.y} + l.alto + m.abajo;
    return izquierda >= area.x && arriba >= area.y && derecha <= int64_t{area.x} + area.ancho &&
           abajo <= int64_t{area.y} + area.alto;
}

} // namespace

TEST(LugarVentanas, UnaVentanaRestauradaCabeConSuMarcoEnLaPantalla)
{
    const LugarVentana pantalla{0, 0, 1600, 1000};
    const MarcoVentana openbox{1, 23, 1, 5};
    constexpr int32_t maximo = std::numeric_limits<int32_t>::max();
    constexpr int32_t minimo = std::numeric_limits<int32_t>::min();
    struct Caso {
        const char* nombre;
        LugarVentana cliente;
        MarcoVentana marco;
        LugarVentana area;
        LugarVentana esperado; // {} when only the frame's fit is checked
    };
    const Caso casos[] = {
        // The size of the whole screen at its top left corner: the title bar
        // stood above the screen.
        {"la pantalla entera", {0, 0, 1600, 1000}, openbox, pantalla, {1, 23, 1598, 972}},
        {"ya cabe", {100, 100, 800, 600}, openbox, pantalla, {100, 100, 800, 600}},
        {"sin marco", {0, 0, 1600, 1000}, {}, pantalla, {0, 0, 1600, 1000}},
        {"el título por encima", {200, 10, 800, 600}, openbox, pantalla, {200, 23, 800, 600}},
        {"más allá de la derecha y abajo", {1400, 900, 800, 600}, openbox, pantalla, {799, 395, 800, 600}},
        {"un área que no empieza en cero", {0, 0, 1000, 700}, openbox, {50, 30, 1000, 700}, {51, 53, 998, 672}},
        {"valores extremos", {minimo, maximo, maximo, maximo}, openbox, pantalla, {}},
        {"un marco disparatado", {0, 0, 800, 600}, {maximo, maximo, minimo, minimo}, pantalla, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const LugarVentana l = ConMarcoEnArea(c.cliente, c.marco, c.area, 100, 80);
        if (c.esperado.ancho) {
            EXPECT_EQ(l, c.esperado) << Texto(l);
        }
        if (c.marco.izquierda >= 0 && c.marco.arriba < 1000) {
            EXPECT_TRUE(MarcoDentro(l, c.marco, c.area)) << Texto(l);
        }
        EXPECT_GE(l.ancho, 100);
        EXPECT_GE(l.alto, 80);
    }
    // A minimum larger than the screen: the title bar at the top left
    // corner, in reach; the rest goes past the bottom and the right.
    const LugarVentana grande = ConMarcoEnArea({300, 300, 400, 300}, openbox, {0, 0, 640, 480}, 900, 700);
    EXPECT_EQ(grande, (LugarVentana{1, 23, 900, 700})) << Texto(grande);
}

TEST(LugarVentanas, LaVentanaPrincipalRestauradaQuedaCentradaConSuMarco)
{
    const MarcoVentana openbox{1, 23, 1, 5};
    struct Caso {
        LugarVentana area;
        LugarVentana esperado;
    };
    const Caso casos[] = {
        {{0, 0, 1600, 1000}, {160, 100, 1280, 800}},
        {{0, 30, 1920, 1050}, {192, 135, 1536, 840}},
        // Too small a screen for four fifths and the frame: the frame fits.
        {{0, 0, 200, 120}, {20, 23, 160, 92}},
    };
    for (const Caso& c : casos) {
        const LugarVentana l = LugarVentanaPrincipal(c.area, openbox, 50, 50);
        EXPECT_EQ(l, c.esperado) << Texto(l);
        EXPECT_TRUE(MarcoDentro(l, openbox, c.area)) << Texto(l);
    }
}

TEST(LugarVentanas, EnCascadaCadaTituloQuedaALaVista)
{
    struct Caso {
        int32_t ventanas, ancho, alto, paso, anchoMinimo, altoMinimo;
    };
    const Caso casos[] = {
        {1, 1600, 900, 24, 300, 200},  {2, 1600, 900, 24, 300, 200}, {11, 1600, 900, 24, 600, 400},
        {11, 640, 480, 24, 300, 200},  {5, 500, 400, 30, 300, 200},  {3, 200, 150, 20, 300, 200},
        {6, 400, 300, 40, 300, 200}, {2, 1600, 900, 0, 300, 200},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.ventanas) + " en " + std::to_string(c.ancho) + "x" + std::to_string(c.alto));
        const std::vector<LugarVentana> l =
            Cascada(c.ventanas, c.ancho, c.alto, c.paso, c.anchoMinimo, c.altoMinimo);
        ASSERT_EQ(static_cast<int32_t>(l.size()), c.ventanas);
        const int32_t paso = std::max(c.paso, 1);
        // The steps the area holds: the cascade begins again after them.
        int32_t tramo = c.ventanas;
        for (int32_t i = 1; i < c.ventanas; ++i) {
            if (l[i].x == 0 && l[i].y == 0) {
                tramo = i;
                break;
            }
        }
        for (int32_t i = 0; i < c.ventanas; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(l[i].ancho, l[0].ancho) << "all of one size";
            EXPECT_EQ(l[i].alto, l[0].alto);
            EXPECT_GE(l[i].ancho, c.anchoMinimo);
            EXPECT_GE(l[i].alto, c.altoMinimo);
            EXPECT_EQ(l[i].x, (i % tramo) * paso);
            EXPECT_EQ(l[i].y, (i % tramo) * paso);
            // Each window above this one (later in the list) in the same run
            // begins below its title bar: the bar is never covered.
            for (int32_t j = i + 1; j < c.ventanas && j / tramo == i / tramo; ++j)
                EXPECT_GE(l[j].y, l[i].y + paso);
            // Within the area unless the minimum is larger.
            if (c.anchoMinimo <= c.ancho && c.altoMinimo <= c.alto) {
                EXPECT_LE(l[i].x + l[i].ancho, c.ancho);
                EXPECT_LE(l[i].y + l[i].alto, c.alto);
            }
        }
    }
    EXPECT_TRUE(Cascada(0, 800, 600, 24, 100, 100).empty());
}
