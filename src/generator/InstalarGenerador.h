#pragma once
// Installs the generator into the main window once it exists: the program's
// host (the generator window), the "Generar" menu's modes and the
// reorganisation (called by the program's start-up, before the window shows).
void InstalarGenerador();
