/*
 * Draws on a borrowed QPainter and caches three things: the font metrics for the painter's device,
 * whether the font is set on the painter, and the text colour last set. FuenteCambiada clears the
 * first two. Linea and RectFoco set their own pen and clear colorPuesto_, so the next text call
 * sets the font colour again.
 */
#include "platform/grid/LienzoQt.h"

#include <QPainter>

namespace rejilla {

LienzoQt::LienzoQt(QPainter& pintor) : pintor_(pintor)
{
    pintor_.setRenderHint(QPainter::Antialiasing, false);
    pintor_.setRenderHint(QPainter::TextAntialiasing, true);
    // Starting from the painter's font keeps the metrics right before any FijarFuente.
    fuente_ = pintor_.font();
}

void LienzoQt::FuenteCambiada()
{
    metricas_.reset();
    fuentePuesta_ = false;
}

const QFontMetrics& LienzoQt::Metricas()
{
    if (!metricas_)
        metricas_.emplace(fuente_, pintor_.device());
    return *metricas_;
}

void LienzoQt::PrepararTexto()
{
    if (!fuentePuesta_) {
        pintor_.setFont(fuente_);
        fuentePuesta_ = true;
    }
    // The painter's own pen is compared too, so a pen changed by another call is replaced.
    if (colorPuesto_ != ColorFuente || pintor_.pen().color() != ColorFuente) {
        pintor_.setPen(ColorFuente);
        colorPuesto_ = ColorFuente;
    }
}

void LienzoQt::Rellenar(const Rect& r)
{
    if (Estilo == EstiloPincel::Vacio || r.Vacio())
        return;
    pintor_.fillRect(r.AQt(), ColorPincel);
}

void LienzoQt::TextoRect(const Rect& recorte, int x, int y, const QString& texto)
{
    if (texto.isEmpty() || recorte.Vacio())
        return;
    PrepararTexto();
    const QFontMetrics& m = Metricas();
    // y is the text's top, while drawText takes the baseline.
    const int base = y + m.ascent();
    // Cutting costs a clip; most texts fit and are written as they are.
    const bool cabe = x >= recorte.left && y >= recorte.top && y + m.height() <= recorte.bottom
                      && x + m.horizontalAdvance(texto) <= recorte.right;
    if (cabe) {
        pintor_.drawText(x, base, texto);
        return;
    }
    pintor_.save();
    pintor_.setClipRect(recorte.AQt(), Qt::IntersectClip);
    pintor_.drawText(x, base, texto);
    pintor_.restore();
}

void LienzoQt::Texto(int x, int y, const QString& texto)
{
    if (texto.isEmpty())
        return;
    PrepararTexto();
    pintor_.drawText(x, y + Metricas().ascent(), texto);
}

void LienzoQt::Linea(int x1, int y1, int x2, int y2)
{
    // The end point is left out, as the grid lines and break lines expect.
    int fx = x2, fy = y2;
    // Example: (0,5)-(10,5) is drawn from x 0 to 9. A diagonal keeps its end point, and a
    // zero-length line draws nothing.
    if (y1 == y2 && x1 != x2)
        fx += x2 > x1 ? -1 : 1;
    else if (x1 == x2 && y1 != y2)
        fy += y2 > y1 ? -1 : 1;
    else if (x1 == x2 && y1 == y2)
        return;
    pintor_.setPen(QPen(ColorPluma, 1));
    colorPuesto_ = QColor();
    pintor_.drawLine(x1, y1, fx, fy);
}

void LienzoQt::RectFoco(const Rect& r)
{
    if (r.Ancho() < 2 || r.Alto() < 2)
        return;
    QPen pluma(Qt::black, 1, Qt::DotLine);
    pintor_.setPen(pluma);
    pintor_.setBrush(Qt::NoBrush);
    colorPuesto_ = QColor();
    // A one-pixel pen covers width + 1 pixels, so 1 is taken off to keep the frame inside; a rect
    // 10 wide is framed on exactly its 10 columns.
    pintor_.drawRect(r.left, r.top, r.Ancho() - 1, r.Alto() - 1);
}

int LienzoQt::AnchoTexto(const QString& texto)
{
    return Metricas().horizontalAdvance(texto);
}

int LienzoQt::AltoTexto()
{
    return Metricas().height();
}

} // namespace rejilla
