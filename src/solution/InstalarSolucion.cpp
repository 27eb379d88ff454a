#include "solution/InstalarSolucion.h"

#include "solution/MarcoSolucion.h"
#include "platform/ui/Dialogos.h"
#include "solution/InformeColocacion.h"
#include "solution/SelecAula.h"
#include "solution/VerCambios.h"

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
    InstalarFabricaMarcoSoluc([](QWidget* owner) -> TMarcoSoluc* { return new TMarcoSolucion(owner); });
}
