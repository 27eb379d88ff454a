#include "ayuda/InstalarAyuda.h"

#include "ayuda/TFormAyuda.h"
#include "shell/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace {

// The help of a widget, as the widget that carries its context names it;
// over an open menu, that of the highlighted item or of the menu itself.
void AyudaDe(QWidget* w)
{
    if (auto* menu = qobject_cast<QMenu*>(w)) {
        for (QAction* a : {menu->activeAction(), menu->menuAction()}) {
            const QVariant c = a ? a->property("contextoAyuda") : QVariant();
            if (c.isValid() && c.toInt() != 0) {
                MostrarAyuda(c.toInt());
                return;
            }
        }
    }
    const QWidget* portador = PortadorAyuda(w);
    MostrarAyuda(ContextoAyudaDe(w), portador ? portador->objectName() : QString());
}

// F1 in a window other than the main one (dialogs, the find window, open
// menus, the help itself): the main window's own F1 reaches only its
// widgets. A key that a shortcut took never gets here.
class FiltroF1 : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* receptor, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() != Qt::Key_F1 || tecla->modifiers() != Qt::NoModifier)
            return false;
        auto* w = qobject_cast<QWidget*>(receptor);
        if (!w || !MainForm)
            return false;
        AyudaDe(w);
        return true;
    }
};

} // namespace

void InstalarPaginasAyuda()
{
    if (!MainForm)
        return;
    MainForm->InstalarAyuda([](int contexto) { MostrarAyuda(contexto); });
    static QPointer<FiltroF1> filtro;
    if (!filtro) {
        filtro = new FiltroF1(qApp);
        qApp->installEventFilter(filtro);
    }
}
