#include "platform/ui/Dialogos.h"

#include <QDialog>

namespace ui {
namespace {
EjecutorModal ejecutor;
} // namespace

EjecutorModal InstalarEjecutorModal(EjecutorModal nuevo)
{
    EjecutorModal anterior = std::move(ejecutor);
    ejecutor = std::move(nuevo);
    return anterior;
}

int EjecutarModal(QDialog& dialogo)
{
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
