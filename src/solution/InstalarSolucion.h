#pragma once
// Installs this part's windows, factories and commands into the main window
// once it exists (called by the program's start-up, before the window shows).
void InstalarSolucion();
