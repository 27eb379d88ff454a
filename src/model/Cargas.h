#pragma once
// Class loads of groups, teachers and rooms, in half periods; a connection
// counts once per entity, from its columns.

// kind 1 group, 2 teacher, 3 room; 0 for any other kind.
int CalcularCargaEntidad(int tipo, int indice);
int CalcularCargaGrup(int grup);
int CalcularCargaProf(int prof);
int CalcularCargaAula(int aula);
// Weighting factor (>= 1) of a group with that load.
int CalcularCargaPonderadaGrup(int grup, int carga);
// Half periods of the subject for one group of that level and course; 0 none.
float CalcularHorasAsigNivelCurso(const char* asig, const char* nivel, const char* curso);
