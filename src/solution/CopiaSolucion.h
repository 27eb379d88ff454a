#pragma once
// A copy of the whole solution state a hand edit may change (sessions, the
// occupancy grids, the cell texts, the distribution counters, the change
// list and the modified flag), to put everything back byte for byte when
// an edit is refused or cannot be completed.
#include "model/Datos.h"

#include <cstdint>
#include <vector>

class CopiaSolucion {
public:
    // Takes the copy now.
    CopiaSolucion();
    // Puts the model back as it was when the copy was taken; without
    // `cambios` the change list stays as the attempt left it, to be shown.
    void Restaurar(bool cambios = true) const;

private:
    std::vector<Sesion> sesiones_;
    int32_t ultimaSesion_ = -1;
    std::vector<int32_t> grup_, prof_, aula_;
    std::vector<TextoCelda> textos_;
    int32_t textosEnUso_ = 0;
    std::vector<FilaAsigProf> asigProf_;
    std::vector<Cambio> cambios_;
    int32_t numCambios_ = 0;
    uint8_t solucionModificada_ = 0;
};
