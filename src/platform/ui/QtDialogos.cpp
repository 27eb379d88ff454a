#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace ui {
namespace {
EjecutorModal ejecutor;

// The window that was active when a dialog opened is active again when it
// closes, its control with the keys as before: with no window manager
// nothing else gives them back, and the next keys would go nowhere.
class VentanaDevuelta {
public:
    explicit VentanaDevuelta(const QDialog& dialogo)
        : ventana_(QApplication::activeWindow() ? QApplication::activeWindow()
                   : dialogo.parentWidget()   ? dialogo.parentWidget()->window()
                                              : nullptr)
    {
    }
    VentanaDevuelta(const VentanaDevuelta&) = delete;
    VentanaDevuelta& operator=(const VentanaDevuelta&) = delete;
    ~VentanaDevuelta()
    {
        if (ventana_ && ventana_->isVisible() && !ventana_->isActiveWindow())
            ventana_->activateWindow();
    }

private:
    QPointer<QWidget> ventana_;
};

} // namespace

EjecutorModal InstalarEjecutorModal(EjecutorModal nuevo)
{
    EjecutorModal anterior = std::move(ejecutor);
    ejecutor = std::move(nuevo);
    return anterior;
}

int EjecutarModal(QDialog& dialogo)
{
    const VentanaDevuelta devuelta(dialogo);
    if (!ejecutor) {
        int r = dialogo.exec();
        return r == QDialog::Rejected ? mrCancel : r;
    }
    // Headless: the dialog is shown, so that what it does on showing runs as
    // it would, then answered by the runner and closed.
    EjecutorModal e = ejecutor; // the runner may open nested dialogs
    dialogo.show();
    int r = e(dialogo);
    if (dialogo.isVisible())
        dialogo.done(r);
    return r;
}

} // namespace ui
