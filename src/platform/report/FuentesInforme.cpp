/*
 * Builds the Qt fonts of reports and a fixed 96 dpi canvas for measuring them, so that text widths
 * do not depend on the screen.
 */
#include "platform/report/FuentesInforme.h"

#include <QImage>

namespace informe {

namespace {
void Sustituciones()
{
    // The static initialiser runs once, so the substitution is registered on the first font
    // requested.
    static const bool hechas = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)hechas;
}
} // namespace

QFont FuenteQt(const Fuente& fuente, double escala)
{
    Sustituciones();
    QFont f(fuente.familia.isEmpty() ? QStringLiteral("Arial") : fuente.familia);
    // A size that is zero or negative falls back to 10 points, and a non-positive escala is
    // treated as 1.
    const double puntos = fuente.puntos > 0 ? fuente.puntos : 10.0;
    f.setPointSizeF(puntos / (escala > 0 ? escala : 1.0));
    f.setBold(fuente.negrita);
    // Metrics must not depend on the screen's hinting.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPaintDevice* Lienzo96()
{
    // One small static image serves every measurement, so every QFontMetricsF built on it shares
    // the same resolution.
    static QImage lienzo = [] {
        QImage i(4, 4, QImage::Format_RGB32);
        // Dots per metre are dots per inch divided by 0.0254; 96 dpi gives 3780.
        const int puntosPorMetro = qRound(PixelesPorPulgada / 0.0254);
        i.setDotsPerMeterX(puntosPorMetro);
        i.setDotsPerMeterY(puntosPorMetro);
        return i;
    }();
    return &lienzo;
}

} // namespace informe
