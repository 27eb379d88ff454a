#include "solution/InstalarSolucion.h"

#include "solution/MarcoSolucion.h"
#include "solution/SelecAula.h"

void InstalarSolucion()
{
    InstalarFabricaSelecAula([](QWidget* owner) -> TFormSelecAula* { return new TFormSelecAulaDialogo(owner); });
    InstalarAlRehacerSesiones(OlvidarSesionesDeVistas);
    InstalarFabricaMarcoSoluc([](QWidget* owner) -> TMarcoSoluc* { return new TMarcoSolucion(owner); });
}
