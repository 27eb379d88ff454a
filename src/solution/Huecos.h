#pragma once
// The hours of one group, teacher or room over its occupancy grid, in half
// periods: placed, not placed (its class load less the placed), the gaps
// between its classes and its time at the school (permanence), the day cut
// into bands at the breaks so that time between bands never counts.
#include "model/Datos.h"

#include <cstdint>

struct HuecosEntidad {
    int32_t Puestas = 0;
    int32_t SinPoner = 0;
    int32_t Huecos = 0;
    int32_t Permanencia = 0;
};

// The kind is the array's identity (ListaGrup, ListaProf, ListaAula); for
// another array, or an index out of range, the counts stay 0.
HuecosEntidad CalcularHuecos(const EntidadHorario* lista, int indice);
