/*
 * Installs the data-entry frame as the data window's factory and, when the main form exists, the
 * dialogs of the general parameters and of the language change.
 */
#include "dataentry/InstalarEntradaDatos.h"

#include "dataentry/TFormCambioIdioma.h"
#include "dataentry/TFormParaGen.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "shell/Marcos.h"
#include "shell/TMainForm.h"

void InstalarEntradaDatos()
{
    InstalarFabricaMarcoDatos([](QWidget* owner) -> TMarcoDatos* { return new TMarcoDatosEntrada(owner); });
    if (!MainForm)
        return;
    MainForm->InstalarParametrosGenerales([](QWidget* owner) -> QDialog* { return new TFormParaGen(owner); });
    MainForm->InstalarCambioIdioma([](QWidget* owner) -> QDialog* { return new TFormCambioIdioma(owner); });
}
