// One main for every test program: an offscreen application object exists for
// the tests that touch widgets, fonts or the clipboard. It delivers events as
// the program's does: a box raised inside a focus change, an activation or a
// paint waits for the end of that event.
#include "platform/ui/Mensajes.h"
#include "platform/ui/QtFoco.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

class AplicacionPrueba final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receptor, QEvent* evento) override
    {
        const ui::EventoDelicado delicado(evento && ui::EsEventoDelicado(*evento));
        return ui::Entregar(receptor, evento, [this](QObject* r, QEvent* e) { return QApplication::notify(r, e); });
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    AplicacionPrueba app(argc, argv);
    ui::InstalarMensajesTrasEvento();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
