#pragma once
// The permutation ring of the solution windows: places 1..9 of up to nine
// rings, each with the slot it was marked at; Permutar moves every place's
// ring on to the next place's slot and the last to the first.
#include <cstdint>

class QWidget;

struct PlazaPermutar {
    int32_t Sesion; // -1 free
    int32_t Hueco;  // -1 free
};
constexpr int TAM_ANILLO_PERMUTAR = 10; // entry 0 is never used
extern PlazaPermutar AnilloPermutar[TAM_ANILLO_PERMUTAR];

// Every place free.
void LimpiarAnilloPermutar();
// Number of used places (they are always 1..n without gaps).
int PlazasPermutar();
// Removes the place holding a session of s's ring (later places move down),
// or puts s into the first free place with hueco; nothing when all nine are used.
void MarcarPlazaPermutar(int s, int hueco);
// Moves every place's ring on, through one placement report owned by
// owner; answers the report's result (1 without remarks). Accepted: the
// places are freed; blocked or refused: the timetable is put back as it
// was and the places stay. Fewer than two places: nothing, answers 1.
int PermutarAnillos(QWidget* owner);
