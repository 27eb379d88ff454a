#pragma once
// Why the rings a run left unplaced could not be placed: every start slot of
// the week evaluated as the search evaluates it, at the most relaxed levels
// of the conditions, and for the slots that need rings displaced, whether
// those rings could then go, one after another, anywhere they fit at once
// (what the second depth of the search, Potencia 2, tries).
#include <cstdio>

// The ring of session s, when it is unplaced.
void DiagnosticarAnillo(std::FILE* salida, int s);
// Every unplaced ring, at most maxAnillos of them.
void DiagnosticarSinColocar(std::FILE* salida, int maxAnillos = 10);
// Takes every placed ring out in turn and compares, slot by slot, the
// generator's evaluation of a direct fit with one read straight off the
// grids, the marks and the rules of the day; puts the ring back. Prints the
// first maxAvisos differences and answers how many there were.
int ContrastarEvaluacion(std::FILE* salida, int maxAvisos = 20);
