#pragma once
// Checks of a solution in the data model, independent of the generator that
// produced it: no group, teacher or room in two places at once, no session on
// a forbidden mark, every ring at one time, and grids that agree with the
// session records.
#include <string>
#include <vector>

struct EntidadHorario;
struct FilaAsig;

namespace sintetico {

// The marks of the week as the generator reads them, one per half-period
// slot: an entity's own marks with its preference codes applied, or the marks
// an assignment row's codes give ('.' everywhere for no row).
std::string MarcasEntidad(const EntidadHorario& e);
std::string MarcasFila(const FilaAsig* fila);
// Whether a mark forbids a session: 'z' always, 'x' with prohibiciones.
inline bool MarcaProhibida(char m, bool prohibiciones) { return m == 'z' || (prohibiciones && m == 'x'); }

struct InformeVerificacion {
    int sesiones = 0;   // UltimaSesion + 1
    int colocadas = 0;
    int sinColocar = 0;
    int fallosTotales = 0;            // every fault found
    std::vector<std::string> fallos;  // the first ones, described
    bool Correcta() const { return fallosTotales == 0; }
};

// Verifies the session table and the grids of the model. Sessions of one ring
// may share an entity (a group split among the lanes of a connection). With
// prohibiciones set, 'x' marks are forbidden as well as 'z' (the entities'
// marks with their preference codes, and the row's codes). At most maxFallos
// faults are described.
InformeVerificacion VerificarSolucion(bool prohibiciones = true, int maxFallos = 40);

} // namespace sintetico
