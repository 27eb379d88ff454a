#pragma once
// First organising step: keys, the work arrays shared by the check and the
// generator, the pre-generation check, and the order of the assignment rows
// by difficulty (OrdenAsig, ascending), which Apila then turns into sessions.
#include "model/Datos.h"

// 1 when the rows are ordered; 0 when the keys could not be built, memory ran
// out or the check found errors (the message has been shown). After a failed
// check every work array is freed and its pointer is null.
int Numerar();

// Structural difficulty of a row: its longest session against the week, its
// half-period lengths and its parenthesised connection blocks.
float CalcularDificultadAsig(int fila);

// Callbacks of OrdenarShell over OrdenAsig: 1 when entry a is harder than
// entry b, 0 when equal, -1 when easier; and the exchange of two entries.
int CompararDificultad(int a, int b);
void IntercambiarOrden(int a, int b);

// Frees every work array of the organising steps and sets its pointer to null.
void LiberarTablasTrabajo();
