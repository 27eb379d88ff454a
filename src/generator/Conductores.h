#pragma once
// The drivers of the seven modes: which rings a run attempts, what comes
// before the first one, what happens after a ring fails and how the run
// ends; and the review passes of a full generation.

// Fresh start of "PonerTodas": save question, check and organising steps,
// new session table, then the loop.
void EmpezarPonerTodas();
void BuclePonerTodas();
void BuclePonerNoColocadas();
void BuclePonerDesplazadas();
void PonerSesionEditada(int s);
void MoverSesionEditada(int s);
void BucleMoverNoCondic();
void BucleMoverMarcadas();

// Prepares a run on the existing solution (regeneration); false stops it.
bool Reorganizar();
// Review passes after a full generation, when at most 50 sessions are unplaced.
void Repasar();
// Unplaced sessions above which no review pass runs.
constexpr int MAX_SIN_COLOCAR_REPASO = 50;

// Session of the table that stands for session s of the table as it was
// before a regeneration (-1 when none does): the held session of
// "PonerEditada" and "MoverEditada" is followed this way.
struct HuellaSesion {
    bool valida = false;
    char asig[5] = {}, grup[5] = {}, prof[5] = {}, aula[5] = {};
    int duracion = 0, hueco = -1;
    char tipo = 0;
};
HuellaSesion TomarHuella(int s);
int BuscarHuella(const HuellaSesion& h);
