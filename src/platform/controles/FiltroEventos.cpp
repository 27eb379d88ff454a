#include "platform/controles/FiltroEventos.h"

#include "platform/ui/QtFoco.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <memory>

namespace {

class FiltroEventos : public QObject {
public:
    FiltroEventos(QObject* dueno, std::function<bool(QObject*, QEvent*)> filtro)
        : QObject(dueno), filtro_(std::move(filtro))
    {
    }

protected:
    bool eventFilter(QObject* receptor, QEvent* evento) override { return filtro_(receptor, evento); }

private:
    std::function<bool(QObject*, QEvent*)> filtro_;
};

} // namespace

QObject* FiltrarEventos(QObject* vigilado, QObject* dueno, std::function<bool(QObject*, QEvent*)> filtro)
{
    auto* f = new FiltroEventos(dueno, std::move(filtro));
    vigilado->installEventFilter(f);
    return f;
}

void AlTerminarEdicion(QLineEdit* linea, QObject* dueno, std::function<void()> accion)
{
    // The focus-out's reason is seen here before the box ends its editing.
    auto prestado = std::make_shared<bool>(false);
    FiltrarEventos(linea, dueno, [prestado](QObject*, QEvent* evento) {
        if (evento->type() == QEvent::FocusOut)
            *prestado = !ui::SaleDelCampo(*static_cast<QFocusEvent*>(evento));
        else if (evento->type() == QEvent::FocusIn)
            *prestado = false;
        return false;
    });
    QObject::connect(linea, &QLineEdit::editingFinished, dueno, [prestado, accion = std::move(accion)] {
        if (!*prestado)
            accion();
    });
}
