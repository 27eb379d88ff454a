#pragma once
// The check between the data and the generator: the table checks into a
// fresh error table (any finding blocks), the loads, usable slots and
// connection sizes the ordering needs, and, when asked for, the warnings.

// Day names the warnings print. The settings point it at their day names at
// start-up; until then it points at the model's own defaults.
extern char (*PNombresDias)[21];

// 1 when the organising may go on; 0 to stop (the reason has been shown).
// Writes CargasGrup/Prof/Aula, the rows and usable slots of OrdenAsig,
// PesoConexion and, only while the warnings run, RatioGrup/Prof/Aula; a work
// array that does not exist is skipped.
int Pruebas();
