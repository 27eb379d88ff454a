#include "solution/AnalisisPoner.h"

int32_t InformeBloqueado = 0;

void AgregarLinea(LineasInforme* informe, const char* texto) {}
void AnalizarPoner(LineasInforme* informe, int hueco, int32_t& bloqueo, int32_t& aviso,
                   int32_t* lista)
{
}
void ListarDesplazadas() {}
bool AnadirCambio(int sesion, int huecoNuevo, int huecoViejo) { return false; }
