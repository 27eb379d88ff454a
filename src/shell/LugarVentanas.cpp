/*
 * Turns saved window rectangles into places that fit an area, working in 64 bits and narrowing to
 * 32 only in the result. Medida bounds a size, Encajar moves a position into the area, and A32
 * narrows the result. The public functions fall back to a default place when the saved rectangle
 * is too small to be a window's. ConMarcoEnArea fits the outer frame rather than the client area.
 */
#include "shell/LugarVentanas.h"

#include <algorithm>

namespace {

// Sizes and edges in 64 bits: the difference of two saved edges may not fit
// in 32.
int64_t Acotar(int64_t v, int64_t minimo, int64_t maximo) { return std::clamp(v, minimo, std::max(minimo, maximo)); }

// A size no larger than the area's, unless the minimum asks for more.
int64_t Medida(int64_t guardada, int64_t area, int64_t minimo)
{
    // Acotar raises the maximum to the minimum, so std::clamp never gets reversed bounds, and a
    // negative minimum becomes 0. Example: saved 2000, area 1280, minimum 400 gives 1280; a saved
    // size of -50 (right edge left of the left edge) gives 400.
    return Acotar(guardada, std::max<int64_t>(minimo, 0), std::max<int64_t>(area, minimo));
}

int32_t A32(int64_t v)
{
    // Saturates rather than wraps, so an out-of-range 64-bit value becomes INT32_MIN or INT32_MAX.
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The place moved inside the area, or to its top left corner when larger.
LugarVentana Encajar(int64_t x, int64_t y, int64_t ancho, int64_t alto, const LugarVentana& area)
{
    const int64_t x0 = area.x, y0 = area.y;
    // When the size exceeds the area, the upper bound x0 + area.ancho - ancho falls below x0 and
    // Acotar returns x0. Example: area from 0, 1000 wide, and a 300-wide window at x 900 gets x
    // 700.
    return {A32(Acotar(x, x0, x0 + area.ancho - ancho)), A32(Acotar(y, y0, y0 + area.alto - alto)), A32(ancho),
            A32(alto)};
}

// A zeroed rectangle fails because both the right and bottom edges must reach 300.
bool EsDeVentana(const Rectangulo& r) { return r.right >= 300 && r.bottom >= 300; }

} // namespace

LugarVentana DentroDelArea(const Rectangulo& guardado, const LugarVentana& area, int32_t anchoMinimo,
                           int32_t altoMinimo)
{
    // Right minus left is taken in 64 bits, so extreme saved edges cannot overflow.
    const int64_t ancho = Medida(int64_t{guardado.right} - guardado.left, area.ancho, anchoMinimo);
    const int64_t alto = Medida(int64_t{guardado.bottom} - guardado.top, area.alto, altoMinimo);
    return Encajar(guardado.left, guardado.top, ancho, alto, area);
}

LugarVentana LugarVentanaDatos(const Rectangulo& guardado, int32_t anchoArea, int32_t altoArea,
                               int32_t altoPorDefecto, int32_t anchoMinimo, int32_t altoMinimo)
{
    // The default height still honours the minimum height.
    if (!EsDeVentana(guardado))
        return {0, 0, 640, std::max(altoPorDefecto, altoMinimo)};
    return DentroDelArea(guardado, {0, 0, anchoArea, altoArea}, anchoMinimo, altoMinimo);
}

LugarVentana LugarVentanaSoluc(const Rectangulo& guardado, int32_t anchoArea, int32_t altoArea,
                               int32_t anchoMinimo, int32_t altoMinimo)
{
    // The default shrinks with the area but never below 200 by 150.
    if (!EsDeVentana(guardado))
        return {50, 50, A32(std::max<int64_t>(200, int64_t{anchoArea} - 70)),
                A32(std::max<int64_t>(150, int64_t{altoArea} - 120))};
    return DentroDelArea(guardado, {0, 0, anchoArea, altoArea}, anchoMinimo, altoMinimo);
}

LugarVentana LugarVentanaPref(const Rectangulo& guardado, const LugarVentana& pantalla, int32_t ancho,
                              int32_t alto, bool& mover)
{
    // The grid's size is both the lower bound and the floor of the cap, so the grid always fits; a
    // saved size can only enlarge it.
    const int64_t w = Medida(std::max<int64_t>(ancho, int64_t{guardado.right} - guardado.left), pantalla.ancho, ancho);
    const int64_t h = Medida(std::max<int64_t>(alto, int64_t{guardado.bottom} - guardado.top), pantalla.alto, alto);
    // The place is computed even when mover is false, and the caller then ignores x and y.
    mover = guardado.top >= 1 && guardado.left >= 1;
    return Encajar(guardado.left, guardado.top, w, h, pantalla);
}

LugarVentana ConMarcoEnArea(const LugarVentana& cliente, const MarcoVentana& marco, const LugarVentana& area,
                            int32_t anchoMinimo, int32_t altoMinimo)
{
    // A negative frame size counts as 0.
    const int64_t izquierda = std::max(marco.izquierda, 0), arriba = std::max(marco.arriba, 0);
    const int64_t derecha = std::max(marco.derecha, 0), abajo = std::max(marco.abajo, 0);
    const int64_t bordesAncho = izquierda + derecha, bordesAlto = arriba + abajo;
    // The client area gets only what the area leaves after the borders, unless the minimum asks
    // for more.
    const int64_t ancho = Medida(cliente.ancho, int64_t{area.ancho} - bordesAncho, anchoMinimo);
    const int64_t alto = Medida(cliente.alto, int64_t{area.alto} - bordesAlto, altoMinimo);
    // The outer rectangle is fitted, then the borders are added back. Example: area 0,0 1920x1040,
    // frame 8,31,8,8, client 1900x1000 at 0,0: the outer rectangle at -8,-31, 1916x1039, moves to
    // 0,0, so the client lands at 8,31.
    const LugarVentana l =
        Encajar(int64_t{cliente.x} - izquierda, int64_t{cliente.y} - arriba, ancho + bordesAncho, alto + bordesAlto, area);
    return {A32(int64_t{l.x} + izquierda), A32(int64_t{l.y} + arriba), A32(ancho), A32(alto)};
}

LugarVentana LugarVentanaPrincipal(const LugarVentana& area, const MarcoVentana& marco, int32_t anchoMinimo,
                                   int32_t altoMinimo)
{
    // Example: a 1920x1080 area at 0,0 gives 1536x864 at 192,108 before the frame is fitted.
    const int64_t ancho = int64_t{area.ancho} * 4 / 5, alto = int64_t{area.alto} * 4 / 5;
    const LugarVentana centrado{A32(area.x + (int64_t{area.ancho} - ancho) / 2),
                                A32(area.y + (int64_t{area.alto} - alto) / 2), A32(ancho), A32(alto)};
    return ConMarcoEnArea(centrado, marco, area, anchoMinimo, altoMinimo);
}

std::vector<LugarVentana> Cascada(int32_t ventanas, int32_t anchoArea, int32_t altoArea, int32_t paso,
                                  int32_t anchoMinimo, int32_t altoMinimo)
{
    std::vector<LugarVentana> lugares;
    // Zero or negative window counts give an empty list.
    if (ventanas <= 0)
        return lugares;
    // A step below 1 becomes 1, which keeps the divisions below defined.
    const int64_t d = std::max<int32_t>(paso, 1);
    // The steps the area holds with a window of its smallest below the last.
    const int64_t caben =
        std::max<int64_t>(1, std::min((int64_t{anchoArea} - anchoMinimo) / d, (int64_t{altoArea} - altoMinimo) / d) + 1);
    // pasos is the largest step used, and later windows wrap back to offset 0. When the area is
    // smaller than the minimum, the quotient is zero or negative, so caben stays 1 and every
    // window opens at 0,0.
    const int64_t pasos = std::min<int64_t>(ventanas, caben) - 1;
    const int64_t ancho = std::max<int64_t>(anchoMinimo, int64_t{anchoArea} - pasos * d);
    const int64_t alto = std::max<int64_t>(altoMinimo, int64_t{altoArea} - pasos * d);
    for (int64_t i = 0; i < ventanas; ++i) {
        // Example: 5 windows, area 800x600, step 20, minimum 300x200: caben = min(25,20)+1 = 21,
        // pasos 4, each window 720x520, offsets 0 to 80. With 30 windows, pasos is 20, the size is
        // 400x200, and the 22nd window starts again at 0.
        const int64_t desplazamiento = (i % (pasos + 1)) * d;
        lugares.push_back({A32(desplazamiento), A32(desplazamiento), A32(ancho), A32(alto)});
    }
    return lugares;
}
