#include "shell/LugarVentanas.h"

#include <algorithm>

namespace {

// Sizes and edges in 64 bits: the difference of two saved edges may not fit
// in 32.
int64_t Acotar(int64_t v, int64_t minimo, int64_t maximo) { return std::clamp(v, minimo, std::max(minimo, maximo)); }

// A size no larger than the area's, unless the minimum asks for more.
int64_t Medida(int64_t guardada, int64_t area, int64_t minimo)
{
    return Acotar(guardada, std::max<int64_t>(minimo, 0), std::max<int64_t>(area, minimo));
}

int32_t A32(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The place moved inside the area, or to its top left corner when larger.
LugarVentana Encajar(int64_t x, int64_t y, int64_t ancho, int64_t alto, const LugarVentana& area)
{
    const int64_t x0 = area.x, y0 = area.y;
    return {A32(Acotar(x, x0, x0 + area.ancho - ancho)), A32(Acotar(y, y0, y0 + area.alto - alto)), A32(ancho),
            A32(alto)};
}

bool EsDeVentana(const Rectangulo& r) { return r.right >= 300 && r.bottom >= 300; }

} // namespace

LugarVentana DentroDelArea(const Rectangulo& guardado, const LugarVentana& area, int32_t anchoMinimo,
                           int32_t altoMinimo)
{
    const int64_t ancho = Medida(int64_t{guardado.right} - guardado.left, area.ancho, anchoMinimo);
    const int64_t alto = Medida(int64_t{guardado.bottom} - guardado.top, area.alto, altoMinimo);
    return Encajar(guardado.left, guardado.top, ancho, alto, area);
}

LugarVentana LugarVentanaDatos(const Rectangulo& guardado, int32_t anchoArea, int32_t altoArea,
                               int32_t altoPorDefecto, int32_t anchoMinimo, int32_t altoMinimo)
{
    if (!EsDeVentana(guardado))
        return {0, 0, 640, std::max(altoPorDefecto, altoMinimo)};
    return DentroDelArea(guardado, {0, 0, anchoArea, altoArea}, anchoMinimo, altoMinimo);
}

LugarVentana LugarVentanaSoluc(const Rectangulo& guardado, int32_t anchoArea, int32_t altoArea,
                               int32_t anchoMinimo, int32_t altoMinimo)
{
    if (!EsDeVentana(guardado))
        return {50, 50, A32(std::max<int64_t>(200, int64_t{anchoArea} - 70)),
                A32(std::max<int64_t>(150, int64_t{altoArea} - 120))};
    return DentroDelArea(guardado, {0, 0, anchoArea, altoArea}, anchoMinimo, altoMinimo);
}

LugarVentana LugarVentanaPref(const Rectangulo& guardado, const LugarVentana& pantalla, int32_t ancho,
                              int32_t alto, bool& mover)
{
    const int64_t w = Medida(std::max<int64_t>(ancho, int64_t{guardado.right} - guardado.left), pantalla.ancho, ancho);
    const int64_t h = Medida(std::max<int64_t>(alto, int64_t{guardado.bottom} - guardado.top), pantalla.alto, alto);
    mover = guardado.top >= 1 && guardado.left >= 1;
    return Encajar(guardado.left, guardado.top, w, h, pantalla);
}
