/*
 * Turns Windows-1252 model text into the QString the painters draw, and keeps the canvas's font,
 * telling subclasses when it changes; the base measures text with the font's own metrics.
 */
#include "platform/grid/Lienzo.h"

#include "platform/core/Texto.h"

#include <QFontMetrics>

#include <array>

namespace rejilla {

QString TextoWindows(std::string_view win1252)
{
    // Built once, on first call: each byte maps to the first UTF-16 unit of its Win1252AUtf8
    // conversion, or to '?' when that conversion is empty.
    static const std::array<char16_t, 256> tabla = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const QString q = QString::fromStdString(core::Win1252AUtf8(std::string_view(&c, 1)));
            t[b] = q.isEmpty() ? u'?' : q.at(0).unicode();
        }
        return t;
    }();
    QString texto(qsizetype(win1252.size()), Qt::Uninitialized);
    QChar* destino = texto.data();
    std::size_t n = 0;
    // Stops at the first NUL; truncate drops the unwritten tail.
    for (; n < win1252.size() && win1252[n] != 0; ++n)
        destino[n] = QChar(tabla[static_cast<unsigned char>(win1252[n])]);
    texto.truncate(qsizetype(n));
    return texto;
}

void Lienzo::FijarFuente(const QFont& fuente)
{
    if (fuente == fuente_)
        return;
    fuente_ = fuente;
    FuenteCambiada();
}

int Lienzo::AnchoTexto(const QString& texto)
{
    return QFontMetrics(fuente_).horizontalAdvance(texto);
}

int Lienzo::AltoTexto()
{
    return QFontMetrics(fuente_).height();
}

} // namespace rejilla
