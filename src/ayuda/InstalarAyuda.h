#pragma once
// Installs the program's help pages into the main window (its Help menu and
// F1) and F1 in every other window of the program.
void InstalarPaginasAyuda();
