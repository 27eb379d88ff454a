#include "solution/InstalarSolucion.h"

#include "solution/MarcoSolucion.h"
#include "model/Datos.h"
#include "platform/ui/Dialogos.h"
#include "solution/ConfCelda.h"
#include "solution/InformeColocacion.h"
#include "solution/SelecAula.h"
#include "solution/VerCambios.h"

#include <QTabWidget>

void InstalarSolucion()
{
    InstalarFabricaSelecAula([](QWidget* owner) -> TFormSelecAula* { return new TFormSelecAulaDialogo(owner); });
    InstalarAlRehacerSesiones(OlvidarSesionesDeVistas);
    InstalarVerCambios([](QWidget* owner) {
        TFormVerCambios vista(owner);
        vista.Tag = 1;
        FormVerCambios = &vista;
        const int r = ui::EjecutarModal(vista);
        FormVerCambios = nullptr;
        return r;
    });
    InstalarDialogoConfCelda([](QWidget* owner) -> QDialog* {
        auto* ventana = dynamic_cast<TMarcoSolucion*>(owner);
        if (!ventana || !ventana->ConfigVista)
            return nullptr;
        const QTabWidget* hojas = ventana->PageControl;
        return new TFormConfCelda(owner, *ventana->ConfigVista,
                                  hojas->tabText(hojas->currentIndex()).toStdString(), NumHoras);
    });
    InstalarFabricaMarcoSoluc([](QWidget* owner) -> TMarcoSoluc* { return new TMarcoSolucion(owner); });
}
