/*
 * Holds the generator's shared solution state, marks every displaced-row entry empty at start-up
 * through a static initialiser, and provides the cell-text lookup and change-list clearing.
 */
#include "generator/ServiciosSolucion.h"

#include <algorithm>
#include <cstring>

int32_t SesionEditadaGen = -1;
int32_t AsigDesplazadas[TAM_ASIG_DESPLAZADAS];

namespace {
// Nothing displaced when the program starts.
[[maybe_unused]] const bool desplazadasVacias = [] {
    std::fill(AsigDesplazadas, AsigDesplazadas + TAM_ASIG_DESPLAZADAS, -1);
    return true;
}();
} // namespace

int BuscarTextoCelda(int dia, int mediaHora, const EntidadHorario* lista, int entidad)
{
    if (!lista || !ListaTextosCelda || entidad < 0)
        return -1;
    int campo;
    if (lista == ListaProf && entidad < NumProf)
        campo = 0;
    else if (lista == ListaGrup && entidad < NumGrup)
        campo = 1;
    else if (lista == ListaAula && entidad < NumAula)
        campo = 2;
    else
        return -1;
    // Half periods count from the week's start: with NumHoras 6, day 2 and half period 3 give
    // 2*12+3 = 27.
    const int hueco = dia * NumHoras * 2 + mediaHora;
    const char* abrev = lista[entidad].ABREV;
    for (int i = 0; i < NumTextosCelda; ++i) {
        const TextoCelda& t = ListaTextosCelda[i];
        // Entries with Hueco -1 are skipped as unused.
        if (t.Hueco == -1 || t.Hueco != hueco)
            continue;
        const char* suyo = campo == 0 ? t.Prof : campo == 1 ? t.Grup : t.Aula;
        // The comparison stops at the Prof field's width, whichever field is read.
        if (std::strncmp(suyo, abrev, sizeof t.Prof) == 0)
            return i;
    }
    return -1;
}

void BorrarListaCambios()
{
    if (ListaCambios) {
        for (int i = 0; i < CAPACIDAD_CAMBIOS; ++i)
            ListaCambios[i] = Cambio{-1, -1, -1};
    }
    NumCambios = 0;
}
