#pragma once
// The depth-limited displacement search: the rings of one search frame are
// placed one by one, each walking its candidate slots in a fixed order; a
// slot where other rings are in the way is taken provisionally at depths
// above 0, and a child frame tries to place the displaced rings again.
#include "generator/IndicesBusqueda.h"

#include <cstdint>

// One entry of a search frame.
struct NodoRecurre {
    int32_t Sesion;        // a session of the ring to place, -1 empty entry
    int32_t HuecoAnterior; // start slot before it was displaced, -1 none
    int32_t HuecoNuevo;    // slot where the search placed it, -1 not placed
    NodoRecurre* Hijo;     // frame of the rings it displaced
    NodoRecurre* Padre;    // frame that holds its displacer
};
constexpr int NODOS_FRAME = 10;
// Memory counted for a frame.
constexpr int MEMORIA_FRAME = 200;

// A frame of ten empty entries, or null when memory ran out (or the
// frames in use reached LimiteFramesBusqueda).
NodoRecurre* ReservarFrame(NodoRecurre* padre);
// Frees the frame and every frame below it.
void LiberarFrames(NodoRecurre* frame);
// Most frames the search may hold at once.
extern int32_t LimiteFramesBusqueda;

// 1 when every used entry of the frame ends placed, else 0.
int Recurre(NodoRecurre* frame, int profundidad, int pond, int alt, int contig, int pref);
// Candidate start slots of ring s in search order into lista (one entry per
// slot of the week), -1 after the last; returns how many.
int OrdenarHuecos(int s, int32_t* lista);
// Whether ring s (or its block) fits into the day from cell h.
bool CabeEnHueco(int s, int dia, int h);
void BloquearAnillo(int s);
void DesbloquearAnillo(int s);
// Before each search of a placement: no session locked and no room cell
// left freed (-2) by a removal. The first search of a placement clears every
// session and room; the others only what the searches before them locked or
// freed. While a run is followed (SeguirEjecucion), every removal is
// recorded, so that only its first search clears everything.
void PrepararBusqueda(bool primera);
void SeguirEjecucion(bool activo);
// The searches of one placement: every removal is recorded meanwhile.
class AmbitoBusqueda {
public:
    AmbitoBusqueda();
    ~AmbitoBusqueda();
    AmbitoBusqueda(const AmbitoBusqueda&) = delete;
    AmbitoBusqueda& operator=(const AmbitoBusqueda&) = delete;

private:
    bool propio_;
};
// Takes out every ring the tree placed, then puts every displaced ring back.
void DeshacerFrame(NodoRecurre* frame);

// Availability marks of assignment rows, kept for one run (the data do not
// change during a run), the week's cells (HuecosSemana) of each. Olvidar drops them.
const char* CuadroFila(int fila);
void OlvidarCuadrosFilas();
// What the entities' marks were last read for: while a run executes, a value
// that changes only when the row marks are dropped; outside one, the scope.
extern uint64_t selloMarcasEjecucion; // 0 outside a run
inline uint64_t SelloMarcas() { return selloMarcasEjecucion ? selloMarcasEjecucion : EpocaIndices(); }
