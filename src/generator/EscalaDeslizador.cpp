/*
 * Draws the figures of a slider's range in a strip, each centred under the position the slider's
 * handle would take at that value. For each value, the slider's style is asked for the handle
 * rectangle, and its centre is mapped through window coordinates into this widget. An event filter
 * on the slider repaints the strip when the slider's geometry, style or direction changes.
 */
#include "generator/EscalaDeslizador.h"

#include <QEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

// The slider's own style options: QSlider fills them in a protected member.
struct OpcionesDeslizador : QSlider {
    // Reaches the protected initStyleOption through a pointer to a member taken in this derived
    // struct, then calls it on a plain QSlider. The struct itself is never created.
    static QStyleOptionSlider De(const QSlider& s)
    {
        QStyleOptionSlider opciones;
        void (QSlider::*iniciar)(QStyleOptionSlider*) const = &OpcionesDeslizador::initStyleOption;
        (s.*iniciar)(&opciones);
        return opciones;
    }
};

} // namespace

EscalaDeslizador::EscalaDeslizador(QSlider* deslizador, QWidget* padre) : QWidget(padre), deslizador_(deslizador)
{
    setObjectName(QStringLiteral("EscalaDeslizador"));
    // Any change of the slider's size, range or style moves the figures.
    deslizador_->installEventFilter(this);
}

int EscalaDeslizador::CentroCifra(int valor) const
{
    // The options are rebuilt for each value with both position and value set, so the style
    // reports the handle where that value would put it.
    QStyleOptionSlider opciones = OpcionesDeslizador::De(*deslizador_);
    opciones.sliderPosition = valor;
    opciones.sliderValue = valor;
    const QRect asa =
        deslizador_->style()->subControlRect(QStyle::CC_Slider, &opciones, QStyle::SC_SliderHandle, deslizador_);
    // Mapping through the common window lets the slider and this strip sit anywhere in it, not
    // only as parent and child.
    const QPoint centro = deslizador_->mapTo(window(), QPoint(asa.center().x(), 0));
    return mapFrom(window(), centro).x();
}

QSize EscalaDeslizador::sizeHint() const
{
    // One text line plus two pixels of height, and the slider's preferred width.
    return {deslizador_->sizeHint().width(), fontMetrics().height() + 2};
}

QSize EscalaDeslizador::minimumSizeHint() const { return {0, fontMetrics().height() + 2}; }

void EscalaDeslizador::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics medidas = fontMetrics();
    for (int v = deslizador_->minimum(); v <= deslizador_->maximum(); ++v) {
        const QString cifra = QString::number(v);
        const int ancho = medidas.horizontalAdvance(cifra);
        // Centred on the handle's centre, kept inside the widget at the ends.
        const int x = std::clamp(CentroCifra(v) - ancho / 2, 0, std::max(0, width() - ancho));
        p.drawText(QRect(x, 0, ancho, height()), Qt::AlignLeft | Qt::AlignVCenter, cifra);
    }
}

bool EscalaDeslizador::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == deslizador_) {
        switch (evento->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
            update();
            break;
        default:
            break;
        }
    }
    // The base result is returned, so the slider still receives every event it watches.
    return QWidget::eventFilter(objeto, evento);
}
