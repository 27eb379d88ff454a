/*
 * Derives on-screen sizes from a font's metrics: the widest code of a given length and a grid
 * row's height.
 */
#include "platform/controles/MedidasTexto.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>

QString CodigoMasAncho(const QFont& fuente, int caracteres)
{
    static const QString capitales = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const QFontMetricsF fm(fuente);
    // Only a strictly wider character replaces the current one, so on a tie the earlier one is
    // kept.
    QChar ancha = capitales.front();
    for (QChar c : capitales)
        if (fm.horizontalAdvance(c) > fm.horizontalAdvance(ancha))
            ancha = c;
    return QString(caracteres, ancha);
}

// Example: a 13-pixel line gives the minimum of 18, while a 20-pixel line gives 22.
int AltoFila(const QFont& fuente) { return std::max(18, QFontMetrics(fuente).height() + 2); }
