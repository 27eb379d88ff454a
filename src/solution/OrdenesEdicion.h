#pragma once
// The work of the solution window's editing commands on the current cell
// (entity array of the view, entity, day, half period of the day): the
// window's handlers find the cell, call these and refresh every solution
// window when they answer true.
#include "model/Datos.h"

class QWidget;

// Poner: the held item into the cell, the displaced rows to the generator
// when the report asks for it, covered texts swept.
bool OrdenPoner(int dia, int mediaHora);
// Drag and drop: the session (or else the free text) grabbed in the source
// cell (lista, entidad, diaOrigen, huecoOrigen) is taken out and put into
// the cell (dia, mediaHora); refused, everything is put back as it was.
void OrdenSoltar(const EntidadHorario* lista, int entidad, int diaOrigen, int huecoOrigen, int sesion, int texto,
                 int dia, int mediaHora);
// Editar: the session and cell editor on the cell's session or free text.
bool OrdenEditar(QWidget* owner, EntidadHorario* lista, int entidad, int dia, int mediaHora);
// Permutar: the permute dialog, then mark a place, clear, or permute.
bool OrdenPermutar(QWidget* owner, EntidadHorario* lista, int entidad, int dia, int mediaHora);
// Intercambiar: the swap dialog, then the band or the teacher swap.
bool OrdenIntercambiar(QWidget* owner, EntidadHorario* lista, int entidad);
// The editor for session s from a session list (no cell).
void EditarSesionDeLista(QWidget* owner, int s, EntidadHorario* lista, int entidad);
