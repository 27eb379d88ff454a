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
    // Not editingFinished: it comes once per edit, so a focus that was only
    // borrowed would take the check from the real leave. A combo box's line
    // gets its focus events from the combo, past its own filters: they are
    // watched on the combo.
    auto alSalir = std::make_shared<std::function<void()>>(std::move(accion));
    QWidget* vigilado = linea->focusProxy() ? linea->focusProxy() : linea;
    FiltrarEventos(vigilado, dueno, [alSalir](QObject*, QEvent* evento) {
        if (evento->type() == QEvent::FocusOut && ui::SaleDelCampo(*static_cast<QFocusEvent*>(evento)))
            (*alSalir)();
        return false;
    });
    QObject::connect(linea, &QLineEdit::returnPressed, dueno, [alSalir] { (*alSalir)(); });
}
