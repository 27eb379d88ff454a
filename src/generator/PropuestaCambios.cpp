/*
 * Turns the frame tree of a chain of moves into the change list and asks the host whether to apply
 * it, mapping the host's answer to apply or reject.
 */
#include "generator/PropuestaCambios.h"

#include "generator/AnfitrionGenerador.h"
#include "generator/BaseGen.h"
#include "generator/Busqueda.h"
#include "generator/CondicionesGen.h"
#include "generator/ServiciosSolucion.h"
#include "platform/ui/Estado.h"

using namespace gen;

namespace {

// Depth first: each used entry writes one row per ring member, then descends into its child. Rows
// past NUM_CAMBIOS are dropped, though the walk goes on.
void Llenar(const NodoRecurre* frame, int& fila)
{
    for (int i = 0; i < NODOS_FRAME; ++i) {
        const NodoRecurre& e = frame[i];
        if (e.Sesion < 0)
            continue;
        ParaCadaMiembro(e.Sesion, [&](int m) {
            if (fila < NUM_CAMBIOS)
                ListaCambios[fila++] = Cambio{m, e.HuecoNuevo, e.HuecoAnterior};
        });
        if (e.Hijo)
            Llenar(e.Hijo, fila);
    }
}

} // namespace

void LlenarListaCambios(const NodoRecurre* frame)
{
    int fila = 0;
    if (frame && ListaCambios)
        Llenar(frame, fila);
}

int MostrarCambios(const NodoRecurre* frame)
{
    int resultado;
    {
        ui::OperacionLarga espera("Un momento ....");
        BorrarListaCambios();
        LlenarListaCambios(frame);
        resultado = Anfitrion().ProponerCambios();
    }
    // 7 rejects the chain and sets EstadoGenerar to 1, 2 only rejects it, and any other value
    // applies it.
    switch (resultado) {
    case 7:
        EstadoGenerar = 1;
        return 0;
    case 2:
        return 0;
    default:
        return 1;
    }
}
