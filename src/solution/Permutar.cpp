#include "solution/Permutar.h"

PlazaPermutar AnilloPermutar[TAM_ANILLO_PERMUTAR] = {
    {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},
    {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},
};

void LimpiarAnilloPermutar() {}
int PlazasPermutar() { return 0; }
void MarcarPlazaPermutar(int s, int hueco) {}
int PermutarAnillos(QWidget* owner) { return 1; }
