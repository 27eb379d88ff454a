#pragma once
// The chain of moves the search found, shown to the user before it is
// applied when "Mostrar Cambios" is on.
struct NodoRecurre;

// Writes the chain of the frame tree into the change list, depth first:
// each entry's ring, then its child frame.
void LlenarListaCambios(const NodoRecurre* frame);
// 1 apply the chain, 0 reject it (the answer Alto also stops the run).
int MostrarCambios(const NodoRecurre* frame);
