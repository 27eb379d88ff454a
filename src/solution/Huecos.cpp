/*
 * Scans one group's, teacher's or room's occupancy grid day by day, counting in half periods. Each
 * band between breaks gives its span from first to last occupied slot as permanence, and the empty
 * slots inside that span as gaps.
 */
#include "solution/Huecos.h"

#include "model/Cargas.h"

#include <algorithm>

namespace {

// True when s is twice a break period plus the offset, for breaks inside the day: with Corte2 at
// 3, offset 0 matches slot 6, where a band starts, and offset -1 matches slot 5, where one ends.
bool EsCorte(int s, int desplazamiento)
{
    for (int c : {Corte1, Corte2, Corte3, Corte4, Corte5, Corte6})
        if (c > 0 && c < NumHoras && s == 2 * c + desplazamiento)
            return true;
    return false;
}

} // namespace

HuecosEntidad CalcularHuecos(const EntidadHorario* lista, int indice)
{
    HuecosEntidad h;
    int tipo = 0, cuenta = 0;
    if (lista && lista == ListaGrup) {
        tipo = 1;
        cuenta = NumGrup;
    } else if (lista && lista == ListaProf) {
        tipo = 2;
        cuenta = NumProf;
    } else if (lista && lista == ListaAula) {
        tipo = 3;
        cuenta = NumAula;
    }
    if (tipo == 0 || indice < 0 || indice >= cuenta || !lista[indice].Ocupacion)
        return h;
    const int32_t* ocupacion = lista[indice].Ocupacion;
    const int huecosDia = 2 * NumHoras;
    for (int d = 0; d < NumDias; ++d) {
        int enDia = 0, primero = 0, ultimo = -1, enBanda = 0;
        for (int s = 0; s < huecosDia; ++s) {
            if (s == 0 || EsCorte(s, 0)) {
                primero = huecosDia + 1;
                ultimo = -1;
                enBanda = 0;
            }
            if (ocupacion[d * huecosDia + s] >= 0) {
                ++enDia;
                ++enBanda;
                primero = std::min(primero, s);
                ultimo = std::max(ultimo, s);
            }
            // Occupied slots 2 and 5 in one band give a span of 4 with two occupied, so 2 gap and
            // 4 permanence half periods.
            if ((EsCorte(s, -1) || s == huecosDia - 1) && ultimo >= 0) {
                const int tramo = ultimo - primero + 1;
                h.Huecos += tramo - enBanda;
                h.Permanencia += tramo;
                ultimo = -1; // a band is counted once
            }
        }
        h.Puestas += enDia;
    }
    // Floored at 0 when more is placed than the load.
    h.SinPoner = std::max(0, CalcularCargaEntidad(tipo, indice) - h.Puestas);
    return h;
}
