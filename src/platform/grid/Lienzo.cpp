#include "platform/grid/Lienzo.h"

#include <QFontMetrics>

namespace rejilla {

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
