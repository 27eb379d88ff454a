/*
 * Wraps one strip widget in a frameless scroll area that scrolls only sideways. Its height is
 * fixed to the strip's minimum height, plus the horizontal scroll bar's height while the strip's
 * minimum width exceeds the area's width. It is recomputed on every resize.
 */
#include "platform/controles/FranjaDesplazable.h"

#include <QScrollBar>

FranjaDesplazable::FranjaDesplazable(QWidget* franja, QWidget* padre) : QScrollArea(padre)
{
    setObjectName(franja->objectName() + QStringLiteral("Franja"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setWidget(franja);
    AjustarAlto();
}

QSize FranjaDesplazable::sizeHint() const
{
    const QSize franja = widget() ? widget()->sizeHint() : QSize();
    // The height given is the fixed one AjustarAlto set, so a layout cannot stretch the strip
    // vertically.
    return {franja.width(), height()};
}

QSize FranjaDesplazable::minimumSizeHint() const { return {0, height()}; }

void FranjaDesplazable::resizeEvent(QResizeEvent* evento)
{
    QScrollArea::resizeEvent(evento);
    AjustarAlto();
}

void FranjaDesplazable::AjustarAlto()
{
    if (!widget())
        return;
    // Example: a strip needing 600 pixels in an area 500 wide shows the bar, and the bar's height
    // is added.
    const bool desplaza = widget()->minimumSizeHint().width() > width();
    const int alto = widget()->minimumSizeHint().height() + (desplaza ? horizontalScrollBar()->sizeHint().height() : 0);
    if (alto != height())
        setFixedHeight(alto);
}
