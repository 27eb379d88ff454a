#pragma once
// Indexes of the session table for the length of a search, so that the
// evaluation of a candidate slot reads them instead of walking rings,
// scanning the session table or matching room patterns again: the ring of
// every session, the sessions of every assignment row, and the rooms each
// row's room pattern matches. Inside a search only places and choices
// change, never rings, rows or rooms. Each index is made on first use and
// holds until the outermost scope closes; while a run executes, the indexes
// of rows and rooms hold from one rebuilt session table to the next.
#include <cassert>
#include <cstdint>

// What the evaluation reads of a session that a search never changes (and
// its flags, which the search keeps here as it locks and unlocks), kept
// together so that scanning a day's occupants stays within a few cache lines.
struct FichaSesion {
    int32_t asig;
    int32_t grup;
    int32_t siguiente;
    int32_t anillo; // lowest index of its ring; -1 when its links do not lead back to it
    int8_t duracion;
    char tipo;
    uint8_t flags;
    bool aulaAbierta : 1; // some member of its ring has an open room (true when its ring is not indexed)
    bool profAbierto : 1; // some member of its ring has an open teacher (likewise)
    bool enBloque : 1;    // it belongs to a block (NumBloque != 0)
    bool filaConPref : 1; // its row has preference codes
    char edificioFila;    // its row's building code (0 without a row)
};

namespace indices {
extern const FichaSesion* fichas;
extern int32_t ultimaFicha;
const FichaSesion& FichaFuera(int s);
extern int profundidad;
extern uint32_t epoca;
extern uint32_t versionFichas;
void AbrirEpoca();
} // namespace indices

// A scope for the lifetime of the object. Scopes nest; the indexes hold from
// the opening of the outermost one to its close.
class AmbitoIndices {
public:
    AmbitoIndices()
    {
        if (indices::profundidad++ == 0)
            indices::AbrirEpoca();
    }
    ~AmbitoIndices() { --indices::profundidad; }
    AmbitoIndices(const AmbitoIndices&) = delete;
    AmbitoIndices& operator=(const AmbitoIndices&) = delete;
};

// Counts the outermost scopes opened so far: what is kept for one scope
// compares it with the value it was made under.
inline uint32_t EpocaIndices() { return indices::epoca; }

// The record summary of session s; a session past the table's end (a stale
// grid cell may name one) is read from its record. Only inside a scope.
bool FichaAlDia(int s);
inline const FichaSesion& Ficha(int s)
{
    assert(FichaAlDia(s));
    return s >= 0 && s <= indices::ultimaFicha ? indices::fichas[s] : indices::FichaFuera(s);
}

// The ring of session s, named by its lowest index, whatever its size; -1
// when s lies outside the table or its links do not lead back to it. Only
// inside a scope.
inline int AnilloIndice(int s) { return s >= 0 && s <= indices::ultimaFicha ? indices::fichas[s].anillo : -1; }

// While a run executes the summaries outlive the scopes: the run rebuilds
// them when it rebuilds the session table, and mends them where it rewrites
// records (flexible exchanges) or flags (locks). Outside a run every
// outermost scope rebuilds them.
void FichasDeEjecucion(bool activo);
// Changes whenever summaries are rebuilt or a record is rewritten.
inline uint32_t VersionFichas() { return indices::versionFichas; }
void RehacerFichas();
void RehacerFicha(int s);
void FijarBloqueoFicha(int s, bool bloqueada);

// The sessions whose row is `fila`, in index order; null (n = 0) for an
// index outside 0..NumFilasAsig - 1 (callers then scan the table). Only
// inside a scope.
const int32_t* SesionesDeFila(int fila, int& n);
// The rooms whose abbreviation the room pattern of row `fila` matches, in
// index order (the pattern is "" for an index that names no row). Only
// inside a scope.
const int32_t* AulasDeFila(int fila, int& n);
