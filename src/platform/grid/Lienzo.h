#pragma once
// The canvas an owner-drawn grid hands to its cell painter: a brush, a font
// with its colour and a pen, and the few drawing calls the painters use.
// Coordinates are pixels; a Rect runs from left/top up to right/bottom, both
// excluded, and a line leaves out its end point, so a painter's arithmetic
// on cell edges reads the same as it does on paper.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string_view>

namespace rejilla {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Ancho() const { return right - left; }
    int Alto() const { return bottom - top; }
    bool Vacio() const { return right <= left || bottom <= top; }
    QRect AQt() const { return QRect(left, top, right - left, bottom - top); }
    static Rect De(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
    bool operator==(const Rect&) const = default;
};

// A Windows colour value (red in the low byte) as Qt's colour.
inline QColor ColorWindows(int32_t valor)
{
    const auto v = static_cast<uint32_t>(valor);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Model text (Windows-1252 bytes, up to the first NUL) as painted; a table
// per byte, since painters convert every text of every cell.
QString TextoWindows(std::string_view win1252);
inline QString TextoWindows(const char* win1252, std::size_t maximo)
{
    std::size_t n = 0;
    while (n < maximo && win1252[n] != 0)
        ++n;
    return TextoWindows(std::string_view(win1252, n));
}

enum class EstiloPincel { Solido, Vacio };

class Lienzo {
public:
    virtual ~Lienzo() = default;

    // State, as a painter sets it before it draws.
    QColor ColorPincel = Qt::white;
    EstiloPincel Estilo = EstiloPincel::Solido;
    QColor ColorFuente = Qt::black;
    QColor ColorPluma = Qt::black;
    void FijarFuente(const QFont& fuente);
    const QFont& Fuente() const { return fuente_; }

    // Fills the rectangle with the brush (nothing with a clear brush).
    virtual void Rellenar(const Rect& r) = 0;
    // Writes the text with its top-left at (x, y) in the font colour, cut
    // to `recorte`; the background is left as it is.
    virtual void TextoRect(const Rect& recorte, int x, int y, const QString& texto) = 0;
    // The same without cutting.
    virtual void Texto(int x, int y, const QString& texto) = 0;
    // A line in the pen colour from (x1, y1) up to, not including, (x2, y2).
    virtual void Linea(int x1, int y1, int x2, int y2) = 0;
    // A dotted frame just inside the rectangle.
    virtual void RectFoco(const Rect& r) = 0;

    // Width in pixels of the text in the current font, and the height of a line.
    virtual int AnchoTexto(const QString& texto);
    virtual int AltoTexto();

protected:
    // Called when the font changed.
    virtual void FuenteCambiada() {}
    QFont fuente_;
};

} // namespace rejilla
