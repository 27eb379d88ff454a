/*
 * Registers this part's factories and callbacks with the rest of the program: the room selector,
 * the session-rebuild hook, both change views, the cell configuration dialog, the solution window
 * factory and the comment-saving hook.
 */
#include "solution/InstalarSolucion.h"

#include "generator/FormCambios.h"

#include "solution/MarcoSolucion.h"
#include "model/Datos.h"
#include "platform/ui/Dialogos.h"
#include "shell/ArchivoDatos.h"
#include "shell/TMainForm.h"
#include "solution/ConfCelda.h"
#include "solution/InformeColocacion.h"
#include "solution/SelecAula.h"
#include "solution/VerCambios.h"

#include <QTabWidget>

void InstalarSolucion()
{
    InstalarFabricaSelecAula([](QWidget* owner) -> TFormSelecAula* { return new TFormSelecAulaDialogo(owner); });
    InstalarAlRehacerSesiones(OlvidarSesionesDeVistas);
    // The placement report shows the change list as Tag 1, the generator's
    // change proposal as Tag 2 (no "Poner desplazadas").
    auto verCambios = [](int tag) {
        // Each call runs a fresh view on the stack and publishes it in FormVerCambios only while
        // it is modal.
        return [tag](QWidget* owner) {
            TFormVerCambios vista(owner);
            vista.Tag = tag;
            FormVerCambios = &vista;
            const int r = ui::EjecutarModal(vista);
            FormVerCambios = nullptr;
            return r;
        };
    };
    InstalarVerCambios(verCambios(1));
    InstalarVerCambiosGen(verCambios(2));
    InstalarDialogoConfCelda([](QWidget* owner) -> QDialog* {
        auto* ventana = dynamic_cast<TMarcoSolucion*>(owner);
        // No dialog for an owner that is not a solution window or has no view configuration;
        // otherwise the dialog gets the current tab's title and NumHoras.
        if (!ventana || !ventana->ConfigVista)
            return nullptr;
        const QTabWidget* hojas = ventana->PageControl;
        return new TFormConfCelda(owner, *ventana->ConfigVista,
                                  hojas->tabText(hojas->currentIndex()).toStdString(), NumHoras);
    });
    InstalarFabricaMarcoSoluc([](QWidget* owner) -> TMarcoSoluc* { return new TMarcoSolucion(owner); });
    // A comment being edited is stored before anything is written.
    Enlaces.GuardarComentarios = [] {
        // Only the ten slots in use and showing their comment tab are stored.
        for (int i = 0; i < 10; ++i) {
            if (!MainForm || !MainForm->MarcoSolucEnUso[i])
                continue;
            auto* w = dynamic_cast<TMarcoSolucion*>(ListaMarcoSoluc[i]);
            if (w && w->PageControl->currentWidget() == w->TabComent)
                w->TabComentExit();
        }
    };
}
