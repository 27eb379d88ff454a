#include "platform/ui/QtFoco.h"

#include "platform/ui/Mensajes.h"
#include "platform/ui/QtTeclasVentanas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace ui {
namespace {

// The window a widget is in: its MDI child, or its own window.
QWidget* Marco(QWidget* w)
{
    while (w && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w))
        w = w->parentWidget();
    return w;
}

// Two widgets in different windows of the program: two windows of their own,
// or two child windows of the main window. The main window's bars around its
// child windows are no other window.
bool OtraVentana(QWidget* a, QWidget* b)
{
    if (a->window() != b->window())
        return true;
    const QWidget* hijaA = Marco(a);
    const QWidget* hijaB = Marco(b);
    return hijaA != hijaB && !hijaA->isWindow() && !hijaB->isWindow();
}

// The widget the focus last left, until another one takes it: while the
// focus passes from one field to the next, the field left.
class SeguidorFoco final : public QObject {
public:
    explicit SeguidorFoco(QObject* padre) : QObject(padre) {}

    QWidget* Origen()
    {
        if (destino_) {
            QWidget* destino = destino_;
            destino_ = nullptr;
            return destino;
        }
        QWidget* foco = QApplication::focusWidget();
        // A planner who went on to another of the program's windows stays
        // there: only a field left for another place of its own window gets
        // the keys back.
        if (dejado_ && dejado_ != foco && dejado_->isVisible() && !(foco && OtraVentana(dejado_, foco)))
            return dejado_;
        return foco;
    }

    void TeclasA(QWidget* destino) { destino_ = destino; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto->isWidgetType()) {
            // A menu opening takes the focus for a while: nothing is left.
            if (evento->type() == QEvent::FocusOut &&
                static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason)
                dejado_ = static_cast<QWidget*>(objeto);
            else if (evento->type() == QEvent::FocusIn)
                dejado_ = nullptr;
        }
        return false;
    }

private:
    QPointer<QWidget> dejado_;
    QPointer<QWidget> destino_; // where the keys go after the next box, when told
};

QPointer<SeguidorFoco> seguidor;

void Devolver(QWidget* origen)
{
    if (!origen || !origen->isVisible())
        return;
    // A window given the keys keeps its own control with them.
    const bool toma = origen->isEnabled() && origen->focusPolicy() != Qt::NoFocus;
    if (!toma && !origen->isWindow())
        return;
    if (QWidget* ventana = origen->window(); !ventana->isActiveWindow())
        ventana->activateWindow();
    if (toma)
        origen->setFocus(Qt::OtherFocusReason);
}

// For a press Qt would move the keys for, from a button that takes none, the
// same press as an event it moves none for (one not from the window system).
std::unique_ptr<QMouseEvent> PulsacionSinFoco(QObject* receptor, const QEvent& evento)
{
    if (!evento.spontaneous() ||
        (evento.type() != QEvent::MouseButtonPress && evento.type() != QEvent::MouseButtonDblClick))
        return nullptr;
    auto* boton = qobject_cast<QAbstractButton*>(receptor);
    if (!boton || (boton->focusPolicy() & Qt::ClickFocus))
        return nullptr;
    QWidget* foco = QApplication::focusWidget();
    if (!foco || Marco(foco) != Marco(boton))
        return nullptr;
    const auto& raton = static_cast<const QMouseEvent&>(evento);
    auto copia = std::make_unique<QMouseEvent>(raton.type(), raton.position(), raton.scenePosition(),
                                               raton.globalPosition(), raton.button(), raton.buttons(),
                                               raton.modifiers(), raton.pointingDevice());
    copia->setTimestamp(raton.timestamp());
    return copia;
}

} // namespace

bool Entregar(QObject* receptor, QEvent* evento, const std::function<bool(QObject*, QEvent*)>& entregar)
{
    if (receptor && evento) {
        if (const std::unique_ptr<QMouseEvent> copia = PulsacionSinFoco(receptor, *evento)) {
            const bool hecho = entregar(receptor, copia.get());
            evento->setAccepted(copia->isAccepted());
            return hecho;
        }
    }
    // Windows shown and hidden move the keys, and a dialog's first field
    // has its text selected (QtTeclasVentanas.h), once the event is handled.
    if (!evento || !SigueVentanas(*evento))
        return entregar(receptor, evento);
    const QPointer<QObject> ventana = receptor;
    const bool hecho = entregar(receptor, evento);
    SeguirVentanas(ventana, *evento);
    return hecho;
}

bool EsEventoDelicado(const QEvent& evento)
{
    switch (evento.type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::ApplicationStateChange:
    case QEvent::Paint:
    case QEvent::UpdateRequest:
        return true;
    default:
        return false;
    }
}

void InstalarMensajesTrasEvento()
{
    static bool instalado = false;
    if (instalado || !qApp)
        return;
    instalado = true;
    InstalarDiferidor([](std::function<void()> accion) {
        QMetaObject::invokeMethod(qApp, std::move(accion), Qt::QueuedConnection);
    });
}

bool SaleDelCampo(const QFocusEvent& evento)
{
    switch (evento.reason()) {
    case Qt::PopupFocusReason:      // a menu or a list opens over it
    case Qt::MenuBarFocusReason:    // the menu bar takes the keys for a mnemonic
    case Qt::ActiveWindowFocusReason: // another window (a box, a dialog) is active
        return false;
    default:
        return true;
    }
}

void TeclasTrasMensaje(QWidget* destino)
{
    if (seguidor)
        seguidor->TeclasA(destino);
}

void InstalarFocoMensajes()
{
    InstalarMensajesTrasEvento();
    if (seguidor || !qApp)
        return;
    seguidor = new SeguidorFoco(qApp);
    qApp->installEventFilter(seguidor);
    InstalarAlrededorDeMensajes([]() -> std::function<void()> {
        if (!seguidor)
            return {};
        QPointer<QWidget> origen = seguidor->Origen();
        return [origen] { Devolver(origen); };
    });
}

} // namespace ui
