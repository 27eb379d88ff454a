/*
 * Records each drawing call as a TrazoLienzo. Nuevo stamps it with the brush, style and colours in
 * force, and it is appended to trazos_ in call order; the queries only walk that list.
 */
#include "platform/grid/LienzoGrabador.h"

namespace rejilla {

TrazoLienzo LienzoGrabador::Nuevo(TrazoLienzo::Tipo tipo) const
{
    TrazoLienzo t;
    t.tipo = tipo;
    t.pincel = ColorPincel;
    t.estilo = Estilo;
    t.fuente = ColorFuente;
    t.pluma = ColorPluma;
    return t;
}

void LienzoGrabador::Rellenar(const Rect& r)
{
    // A clear brush records nothing, as a canvas would paint nothing.
    if (Estilo == EstiloPincel::Vacio)
        return;
    TrazoLienzo t = Nuevo(TrazoLienzo::Relleno);
    t.rect = r;
    trazos_.push_back(t);
}

void LienzoGrabador::TextoRect(const Rect& recorte, int x, int y, const QString& texto)
{
    TrazoLienzo t = Nuevo(TrazoLienzo::Texto);
    t.rect = recorte;
    t.recortado = true;
    t.x = x;
    t.y = y;
    t.texto = texto;
    trazos_.push_back(t);
}

void LienzoGrabador::Texto(int x, int y, const QString& texto)
{
    // Uncut text keeps an empty rect and recortado false, which is how it differs from a TextoRect
    // call.
    TrazoLienzo t = Nuevo(TrazoLienzo::Texto);
    t.x = x;
    t.y = y;
    t.texto = texto;
    trazos_.push_back(t);
}

void LienzoGrabador::Linea(int x1, int y1, int x2, int y2)
{
    TrazoLienzo t = Nuevo(TrazoLienzo::Linea);
    t.x = x1;
    t.y = y1;
    t.x2 = x2;
    t.y2 = y2;
    trazos_.push_back(t);
}

void LienzoGrabador::RectFoco(const Rect& r)
{
    TrazoLienzo t = Nuevo(TrazoLienzo::Foco);
    t.rect = r;
    trazos_.push_back(t);
}

std::vector<QString> LienzoGrabador::Textos() const
{
    std::vector<QString> textos;
    for (const TrazoLienzo& t : trazos_)
        if (t.tipo == TrazoLienzo::Texto)
            textos.push_back(t.texto);
    return textos;
}

const TrazoLienzo* LienzoGrabador::RellenoEn(int x, int y) const
{
    // The search runs from the end, so the fill drawn last, the one on top, wins; right and bottom
    // are excluded, as in Rect.
    for (auto it = trazos_.rbegin(); it != trazos_.rend(); ++it)
        if (it->tipo == TrazoLienzo::Relleno && x >= it->rect.left && x < it->rect.right
            && y >= it->rect.top && y < it->rect.bottom)
            return &*it;
    return nullptr;
}

const TrazoLienzo* LienzoGrabador::TextoIgual(const QString& texto) const
{
    for (const TrazoLienzo& t : trazos_)
        if (t.tipo == TrazoLienzo::Texto && t.texto == texto)
            return &t;
    return nullptr;
}

} // namespace rejilla
