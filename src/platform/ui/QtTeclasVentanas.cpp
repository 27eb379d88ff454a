#include "platform/ui/QtTeclasVentanas.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace ui {
namespace {

// A window up, with the window that had the keys when it showed.
struct Mostrada {
    QPointer<QWidget> ventana;
    QPointer<QWidget> anterior;
    bool porEntrar = true; // its first field has not had the keys yet
};
// Those shown for typing: the keys go back as they go.
std::vector<Mostrada> paraTeclear;

std::vector<Mostrada>::iterator Buscar(const QWidget* ventana)
{
    return std::find_if(paraTeclear.begin(), paraTeclear.end(), [&](const Mostrada& m) { return m.ventana == ventana; });
}

QWidget* VentanaDelPadre(const QWidget& ventana)
{
    return ventana.parentWidget() ? ventana.parentWidget()->window() : nullptr;
}

void AlMostrar(QWidget& ventana)
{
    std::erase_if(paraTeclear, [&](const Mostrada& m) { return !m.ventana || m.ventana == &ventana; });
    if (!TomaLasTeclas(ventana))
        return;
    QWidget* anterior = QApplication::activeWindow();
    // None yet (a dialog just closed, the keys on their way back): its owner.
    if (!anterior || anterior == &ventana)
        anterior = VentanaDelPadre(ventana);
    // A dialog's or a tool window's first field: not a field of the main
    // window, which the planner enters as he chooses.
    const bool dialogo = ventana.windowType() == Qt::Dialog || ventana.windowType() == Qt::Tool;
    paraTeclear.push_back({&ventana, anterior, dialogo});
    // A window manager may leave a new window without the keys (a tool
    // window under openbox) and with none nobody gives them: asked for here,
    // they are given once the window is on the screen.
    ventana.activateWindow();
}

void AlOcultar(QWidget& ventana)
{
    const auto it = Buscar(&ventana);
    if (it == paraTeclear.end())
        return;
    const Mostrada m = *it;
    paraTeclear.erase(it);
    // Another window took the keys meanwhile: they stay there.
    if (QWidget* activa = QApplication::activeWindow(); activa && activa != &ventana && activa->isVisible())
        return;
    QWidget* destino = m.anterior;
    if (!destino || destino == &ventana || !destino->isVisible())
        destino = VentanaDelPadre(ventana);
    if (destino && destino != &ventana && destino->isVisible())
        destino->activateWindow();
}

} // namespace

bool TomaLasTeclas(const QWidget& ventana)
{
    if (!ventana.isWindow())
        return false;
    switch (ventana.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
    case Qt::ForeignWindow:
        return false;
    default:
        break;
    }
    return !ventana.testAttribute(Qt::WA_ShowWithoutActivating) &&
           !ventana.testAttribute(Qt::WA_DontShowOnScreen) &&
           !(ventana.windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

void DarTeclas(QWidget& ventana, QWidget* campo)
{
    if (ventana.isMinimized())
        ventana.showNormal();
    else
        ventana.show();
    ventana.raise();
    // Up already, its showing asked for nothing.
    ventana.activateWindow();
    if (campo)
        EntrarEnCampo(*campo);
}

void EntrarEnCampo(QWidget& campo)
{
    campo.setFocus(Qt::OtherFocusReason);
    SeleccionarTexto(campo);
}

void SeleccionarTexto(QWidget& campo)
{
    if (auto* edicion = qobject_cast<QLineEdit*>(&campo))
        edicion->selectAll();
    else if (auto* numero = qobject_cast<QAbstractSpinBox*>(&campo))
        numero->selectAll();
}

bool SigueVentanas(const QEvent& evento)
{
    switch (evento.type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::FocusIn:
        return true;
    default:
        return false;
    }
}

void SeguirVentanas(QObject* receptor, const QEvent& evento)
{
    if (!receptor || !receptor->isWidgetType())
        return;
    auto* w = static_cast<QWidget*>(receptor);
    // The first field a window shown for typing gives the keys to has its
    // text selected, so that what is typed replaces it (not a field clicked;
    // the window's own focus, as a dialog shows, is no field).
    if (evento.type() == QEvent::FocusIn) {
        if (w->isWindow())
            return;
        const auto it = Buscar(w->window());
        if (it != paraTeclear.end() && it->porEntrar) {
            it->porEntrar = false;
            if (static_cast<const QFocusEvent&>(evento).reason() != Qt::MouseFocusReason)
                SeleccionarTexto(*w);
        }
        return;
    }
    if (!w->isWindow() || evento.spontaneous())
        return;
    if (evento.type() == QEvent::Show)
        AlMostrar(*w);
    else if (evento.type() == QEvent::Hide)
        AlOcultar(*w);
}

} // namespace ui
