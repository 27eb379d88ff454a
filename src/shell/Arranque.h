#pragma once
// Program entry: the forms created in order, the message loop, and the
// display of an exception that reaches the loop (the application object and
// its event delivery: Aplicacion.h).
#include "shell/Aplicacion.h"

#include <chrono>
#include <functional>
#include <string>

class QLockFile;

// The application's help file.
inline constexpr const char* ArchivoAyuda = "MorvadinQ7.hlp";

// The application's name, help file and the toolkit's own texts (font and
// file dialogs, key names, child-window menus) in Spanish. The title is not
// made the display name, which would be appended to every window's caption.
void PrepararAplicacion();

// Creates, in order, the main window, the data module and the room-choice
// dialog. False when the program cannot go on (the reason has been shown).
bool CrearFormularios();
// Frees what CrearFormularios created, last first.
void LiberarFormularios();

// The program's own folder: MORVADIN_HOME when set, else "Morvadin" in the
// user's home folder. Empty when neither can be known.
std::string CarpetaPropiaPrograma();

// Makes the program's own folder (and the folders above it) when missing and
// moves into it: the program folder is the current folder at launch, and
// start-up deletes and re-creates its working tables there, so it must never
// be a folder of the user's. False, with the reason given as a start-up
// refusal, when it cannot.
bool EntrarCarpetaPrograma();

// Takes the lock of the program folder `carpeta` for as long as `cerrojo`
// lives. "" when taken; else why the program cannot start there: another
// program holds it ("El programa ya está abierto…"), or the folder cannot be
// written, with the folder and the reason.
std::string TomarCarpetaPrograma(QLockFile& cerrojo, const std::string& carpeta);

// A start-up refusal: on standard error, then in a stop box that closes by
// itself after `espera` when no one answers it.
void AvisarRechazoArranque(const std::string& texto,
                           std::chrono::milliseconds espera = std::chrono::seconds(30));

// Start-up in the program's own folder, the forms, the message loop until
// the main window closes, and their release. `instalarPartes` runs once the
// forms exist and before the main window shows: the upper parts install
// their windows and commands into it there. The process's exit status: 0
// once the program ran, 1 when it could not start (the reason has been
// given on standard error and in a box).
int ArrancarPrograma(const std::function<void()>& instalarPartes = {});

// The whole program, with its application object and message service:
// returns the process's exit code.
int EjecutarPrograma(int argc, char** argv, const std::function<void()>& instalarPartes = {});
