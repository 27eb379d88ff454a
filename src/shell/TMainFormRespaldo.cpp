// The main window's commands of the saved states and the backup settings,
// and their installation with the idle-time backup check.
#include "shell/TMainForm.h"

#include "platform/controles/TextoQt.h"
#include "platform/core/Texto.h"
#include "platform/ui/Dialogos.h"
#include "shell/Configuracion.h"
#include "shell/DialogoRespaldo.h"
#include "shell/EstadosGuardados.h"
#include "shell/Respaldo.h"
#include "shell/VentanaEstados.h"

#include <QLineEdit>
#include <QSpinBox>

#include <cmath>

void TMainForm::SalvarestadoactualClick() { SalvarEstadoActual(); }

void TMainForm::RecuperarestadosanterioresClick()
{
    FormEstados = new TFormEstados(this);
    ui::EjecutarModal(*FormEstados);
    delete FormEstados;
    FormEstados = nullptr;
}

void TMainForm::CopiadeseguridadClick()
{
    FormRespaldo = new TFormRespaldo(this);
    // The interval is rounded to whole minutes for the spin box, so 7.5 shows as 8.
    FormRespaldo->SpinIntervalo->setValue(static_cast<int>(std::lround(MinutosRespaldo)));
    // The stored name is Windows-1252 text and is converted to UTF-8 for display.
    FormRespaldo->EdArchivo->setText(QString::fromStdString(core::Win1252AUtf8(NombreRespaldo)));
    // Values are taken only on OK. The interval is always taken, but a trimmed name replaces the
    // old one only if NombreRespaldoValido accepts it.
    if (ui::EjecutarModal(*FormRespaldo) == ui::mrOk) {
        MinutosRespaldo = FormRespaldo->SpinIntervalo->value();
        const std::string nombre =
            controles::ParaTabla(FormRespaldo->EdArchivo->text().trimmed());
        if (NombreRespaldoValido(nombre.c_str()))
            core::CopiarTexto(NombreRespaldo, sizeof NombreRespaldo, nombre.c_str());
    }
    // FormRespaldo points at the dialog only while it runs and is null again afterwards.
    delete FormRespaldo;
    FormRespaldo = nullptr;
}

// Registers the idle-time backup check and the three commands by name. The lambdas hold the window
// by reference, so it must outlive them.
void InstalarRespaldo(TMainForm& ventana)
{
    ventana.InstalarComprobarRespaldo(ComprobarRespaldo);
    ventana.InstalarOrden("SalvarestadoactualClick", [&ventana] { ventana.SalvarestadoactualClick(); });
    ventana.InstalarOrden("RecuperarestadosanterioresClick",
                          [&ventana] { ventana.RecuperarestadosanterioresClick(); });
    ventana.InstalarOrden("CopiadeseguridadClick", [&ventana] { ventana.CopiadeseguridadClick(); });
}
