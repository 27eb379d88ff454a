/*
 * Installs the program's host first; only when a main window exists does it hand the window the
 * generate and reorganise actions.
 */
#include "generator/InstalarGenerador.h"

#include "generator/AnfitrionVentana.h"
#include "generator/Conductores.h"
#include "generator/Generador.h"
#include "shell/TMainForm.h"

void InstalarGenerador()
{
    InstalarAnfitrionGenerador(&AnfitrionPrograma());
    if (!MainForm)
        return;
    // Both actions do nothing while the generator window is open.
    MainForm->InstalarGenerar([](const std::string& modo) {
        // Never a second run inside the one being shown.
        if (VentanaGenAbierta())
            return;
        Generar(modo.c_str());
    });
    MainForm->InstalarReorganizar([] {
        if (!VentanaGenAbierta())
            Reorganizar();
    });
}
