#pragma once
// Where the data, solution and preference windows open from the places the
// settings keep. Plain arithmetic that takes any value a settings file can
// hold: a window never opens larger than its area, nor with its title bar
// out of reach.
#include "model/Datos.h"

#include <cstdint>
#include <vector>

// A window's place: left, top, width and height in pixels.
struct LugarVentana {
    int32_t x = 0, y = 0, ancho = 0, alto = 0;
    bool operator==(const LugarVentana&) const = default;
};

// A saved rectangle (left, top, right, bottom) inside an area: no wider or
// taller than the area nor smaller than the minimum (the minimum wins over
// a smaller area), and wholly inside the area, or at its top left corner
// when it is larger.
LugarVentana DentroDelArea(const Rectangulo& guardado, const LugarVentana& area, int32_t anchoMinimo,
                           int32_t altoMinimo);

// The data window when it is not maximised, in a client area of the given
// size: a saved rectangle whose right or bottom edge lies below 300 is no
// window's, and the window goes to the top left corner, 640 wide and
// `altoPorDefecto` high; any other, within the area.
LugarVentana LugarVentanaDatos(const Rectangulo& guardado, int32_t anchoArea, int32_t altoArea,
                               int32_t altoPorDefecto, int32_t anchoMinimo, int32_t altoMinimo);

// A solution window when it is not maximised: for a saved rectangle that is
// no window's, 50 from the top left corner and 70 narrower and 120 lower
// than the client area; any other, within the area.
LugarVentana LugarVentanaSoluc(const Rectangulo& guardado, int32_t anchoArea, int32_t altoArea,
                               int32_t anchoMinimo, int32_t altoMinimo);

// The floating preference window on a screen's free area: at least the size
// its grid needs (`ancho` x `alto`), the saved size when larger, and never
// larger than the screen unless its grid needs it. Its place is the saved
// one within the screen, when the saved top and left are both from 1 on
// (`mover`); otherwise the caller leaves it where it stands.
LugarVentana LugarVentanaPref(const Rectangulo& guardado, const LugarVentana& pantalla, int32_t ancho,
                              int32_t alto, bool& mover);

// What the window manager puts around a window's own area: its borders and
// title bar, in pixels.
struct MarcoVentana {
    int32_t izquierda = 0, arriba = 0, derecha = 0, abajo = 0;
};

// A window's own area placed so that it and its frame, title bar included,
// stand wholly in the area (a screen's free area): no larger than the area
// less the frame, unless its minimum asks for more (then at the area's top
// left corner, the title bar in reach), and moved in as little as it takes.
LugarVentana ConMarcoEnArea(const LugarVentana& cliente, const MarcoVentana& marco, const LugarVentana& area,
                            int32_t anchoMinimo, int32_t altoMinimo);

// The main window's place when it is not maximised: four fifths of the
// screen's free area each way, centred, its frame within the area.
LugarVentana LugarVentanaPrincipal(const LugarVentana& area, const MarcoVentana& marco, int32_t anchoMinimo,
                                   int32_t altoMinimo);

// The child windows in cascade in a client area of the given size, given
// bottom first: each `paso` (its title bar's height) right of and below the
// one under it, all of one size, as large as the area leaves once every step
// is taken and not below the minimum. The title bar of each stays in sight
// above the ones below it; when the area cannot hold every step, the
// cascade begins again at the top left corner.
std::vector<LugarVentana> Cascada(int32_t ventanas, int32_t anchoArea, int32_t altoArea, int32_t paso,
                                  int32_t anchoMinimo, int32_t altoMinimo);
