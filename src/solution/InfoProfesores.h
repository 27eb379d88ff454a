#pragma once
// The two information pages of the teachers: the periods in which each
// teacher has no class, and each teacher's placed, unplaced, gap and
// permanence hours with the hours of the week spent outside the school.
// One body row per teacher, in the order of ListaProf.
#include "solution/TablaTexto.h"

// "Prof. disp": number, name, then "D" under every (day, period) whose two
// half periods are free in the teacher's grid.
TablaTexto ProfesoresDisponibles();
// "Info. prof": number, abbreviation, name and the five figures in hours.
TablaTexto InformeHorariosProfesores();
