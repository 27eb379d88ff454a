// One main for every test program: the program's own application object, so
// that every event a test sends or causes is delivered as the program
// delivers it (the keys of the windows shown and hidden, a box raised inside
// a focus change, a press on a button that takes none), offscreen.
#include "platform/ui/QtFoco.h"
#include "shell/Aplicacion.h"

#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Aplicacion app(argc, argv);
    ui::InstalarMensajesTrasEvento();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
