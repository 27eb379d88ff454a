#pragma once
// Saved states of a data file: numbered snapshots 01 to 99 kept beside it,
// each a copy of the data set (".Znn"), of the solution (".Snn", only when
// there was one) and of its cell texts (".Lnn"), written and read by the
// ordinary data-file and solution writers and readers.
#include <cstdint>
#include <string>
#include <vector>

constexpr int MaxEstados = 99;

// The letter (Z, S or L, upper case) and number of a state file of the data
// file named `nombreDatos`: its name equal to that one without regard to
// case, its extension a dot, the letter in either case and two digits.
struct ArchivoEstado {
    char letra = 0;
    int numero = -1;
};
bool EsArchivoEstado(const std::string& nombreArchivo, const std::string& nombreDatos,
                     ArchivoEstado& estado);

// Path of a state file of the current data file FicheroDatos (its folder,
// its name, "." letter and the number in two digits); an existing file is
// found whatever the case of its name.
std::string RutaEstado(char letra, int numero);
// The folder of the current data file, where its states are kept.
std::string CarpetaEstados();
// "No se puede leer el directorio <folder>" followed by `consecuencia`.
void AvisarCarpetaIlegible(const char* consecuencia);

struct EstadoListado {
    int numero = 0;
    int64_t cambio = 0; // status-change time of its data copy
};
// The whole states of the current data file in its folder, in name order:
// those with a data copy, and with a solution copy and its cell texts both
// or neither. False when the folder cannot be listed (the list is then
// empty).
bool ListarEstados(std::vector<EstadoListado>& estados);
// The path of a file that state `numero` (0..99) lacks to be whole; empty
// when it is whole.
std::string FaltaEnEstado(int numero);
// The line the saved-states window shows: the number in two digits, three
// blanks, the date, two blanks, the time ("03   2024-05-06  10:15:00").
std::string LineaEstado(const EstadoListado& estado);
// The number in the first two characters of a listed line, -1 when none.
int NumeroDeLinea(const std::string& linea);

// Saves the current data set, and the solution when there is one, as the
// first free state, all its files put in place together once all are
// written, the data copy last. Rows the data copy cannot give back keep it
// from being saved, as they keep the planner's saves. The modified flags
// stay as they were: the user's own files are still unsaved. The number
// saved, or 0 when nothing was (the reason has been shown).
int SalvarEstadoActual();

// Restores a state: reads every file of it on trial (a state that is not
// whole, or that a reader refuses, is told and leaves the data set, the
// solution and their windows as they were), asks about saving modified data
// and solution, closes the child windows, reads the data copy under the data
// file's name and the solution copy under the provisional ".R##", and opens
// their windows. What was read counts as modified: it is not what the
// user's files hold. 1 when the data were restored.
int RecuperarEstado(int numero);

// Deletes the files of state `numero` (1..99); with -1 every state file of
// the current data file. Files already gone are no error.
void BorrarEstado(int numero);
