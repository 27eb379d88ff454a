/*
 * Saves and restores the global solution state. The constructor copies the sessions, the group,
 * teacher and room occupancy grids, the cell texts, the distribution rows, the change list and the
 * counters into vectors. Restaurar writes them back over the same global arrays. The grids are
 * flattened with each entity taking HuecosSemana() slots in turn, so restoring relies on the
 * entity counts and the week size being the same at both calls.
 */
#include "solution/CopiaSolucion.h"

#include <algorithm>
#include <cstring>

namespace {

void CopiarRejillas(const EntidadHorario* lista, int cuenta, std::vector<int32_t>& destino)
{
    const int huecos = std::max(0, HuecosSemana());
    // Entities without a grid keep -1 in their part, so each part stays at the offset of its
    // entity index.
    destino.assign(static_cast<size_t>(std::max(0, cuenta)) * huecos, -1);
    for (int e = 0; e < cuenta; ++e) {
        if (lista[e].Ocupacion)
            std::copy_n(lista[e].Ocupacion, huecos, destino.begin() + static_cast<size_t>(e) * huecos);
    }
}

void PonerRejillas(EntidadHorario* lista, int cuenta, const std::vector<int32_t>& origen)
{
    const int huecos = std::max(0, HuecosSemana());
    // Stops before any entity whose part would lie beyond the saved data, so a list grown since
    // the copy gets back only what was saved.
    for (int e = 0; e < cuenta && static_cast<size_t>(e + 1) * huecos <= origen.size(); ++e) {
        if (lista[e].Ocupacion)
            std::copy_n(origen.begin() + static_cast<size_t>(e) * huecos, huecos, lista[e].Ocupacion);
    }
}

} // namespace

CopiaSolucion::CopiaSolucion()
{
    ultimaSesion_ = UltimaSesion;
    // Sessions run from 0 to UltimaSesion, clamped to the array's capacity; with UltimaSesion at
    // -1 none are copied.
    const int n = std::clamp(UltimaSesion + 1, 0, MaxSesiones);
    if (ListaSesiones)
        sesiones_.assign(ListaSesiones, ListaSesiones + n);
    if (ListaGrup)
        CopiarRejillas(ListaGrup, NumGrup, grup_);
    if (ListaProf)
        CopiarRejillas(ListaProf, NumProf, prof_);
    if (ListaAula)
        CopiarRejillas(ListaAula, NumAula, aula_);
    if (ListaTextosCelda)
        textos_.assign(ListaTextosCelda, ListaTextosCelda + NumTextosCelda);
    textosEnUso_ = NumTextosEnUso;
    if (ListaAsigProf)
        asigProf_.assign(ListaAsigProf, ListaAsigProf + std::clamp(NumAsigProf, 0, MaxAsigProf));
    if (ListaCambios)
        cambios_.assign(ListaCambios, ListaCambios + CAPACIDAD_CAMBIOS);
    numCambios_ = NumCambios;
    solucionModificada_ = SolucionModificada;
}

void CopiaSolucion::Restaurar(bool cambios) const
{
    UltimaSesion = ultimaSesion_;
    if (ListaSesiones)
        std::copy(sesiones_.begin(), sesiones_.end(), ListaSesiones);
    if (ListaGrup)
        PonerRejillas(ListaGrup, NumGrup, grup_);
    if (ListaProf)
        PonerRejillas(ListaProf, NumProf, prof_);
    if (ListaAula)
        PonerRejillas(ListaAula, NumAula, aula_);
    if (ListaTextosCelda)
        std::copy(textos_.begin(), textos_.end(), ListaTextosCelda);
    NumTextosEnUso = textosEnUso_;
    if (ListaAsigProf)
        std::copy(asigProf_.begin(), asigProf_.end(), ListaAsigProf);
    // With `cambios` false, the change list left by the failed attempt stays in place while
    // everything else goes back.
    if (cambios) {
        if (ListaCambios)
            std::copy(cambios_.begin(), cambios_.end(), ListaCambios);
        NumCambios = numCambios_;
    }
    SolucionModificada = solucionModificada_;
}
