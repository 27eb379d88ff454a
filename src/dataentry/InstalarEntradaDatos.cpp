#include "dataentry/InstalarEntradaDatos.h"

#include "dataentry/TMarcoDatosEntrada.h"
#include "shell/Marcos.h"

void InstalarEntradaDatos()
{
    InstalarFabricaMarcoDatos([](QWidget* owner) -> TMarcoDatos* { return new TMarcoDatosEntrada(owner); });
}
