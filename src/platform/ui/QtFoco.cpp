#include "platform/ui/QtFoco.h"

#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace ui {
namespace {

// The widget the focus last left, until another one takes it: while the
// focus passes from one field to the next, the field left.
class SeguidorFoco final : public QObject {
public:
    explicit SeguidorFoco(QObject* padre) : QObject(padre) {}

    QWidget* Origen() const
    {
        QWidget* foco = QApplication::focusWidget();
        if (dejado_ && dejado_ != foco && dejado_->isVisible())
            return dejado_;
        return foco;
    }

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
};

QPointer<SeguidorFoco> seguidor;

void Devolver(QWidget* origen)
{
    if (!origen || !origen->isVisible() || !origen->isEnabled() || origen->focusPolicy() == Qt::NoFocus)
        return;
    if (QWidget* ventana = origen->window(); !ventana->isActiveWindow())
        ventana->activateWindow();
    origen->setFocus(Qt::OtherFocusReason);
}

} // namespace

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
