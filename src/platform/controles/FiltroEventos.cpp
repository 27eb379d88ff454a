#include "platform/controles/FiltroEventos.h"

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
