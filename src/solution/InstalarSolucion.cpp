#include "solution/InstalarSolucion.h"

#include "solution/SelecAula.h"

void InstalarSolucion()
{
    InstalarFabricaSelecAula([](QWidget* owner) -> TFormSelecAula* { return new TFormSelecAulaDialogo(owner); });
}
