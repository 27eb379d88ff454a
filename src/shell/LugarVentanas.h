#pragma once
// Where the data, solution and preference windows open from the places the
// settings keep. Plain arithmetic that takes any value a settings file can
// hold: a window never opens larger than its area, nor with its title bar
// out of reach.
#include "model/Datos.h"

#include <cstdint>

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
