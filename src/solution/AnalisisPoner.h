#pragma once
// The placement analysis behind the placement report: the report's lines,
// its blocking and warning flags, the change-list entries of the moves it
// foresees, and the assignment rows it leaves displaced. Plain code; the
// report window (InformeColocacion.h) only shows the lines.
#include <cstdint>
#include <string>
#include <vector>

constexpr int LARGO_LINEA_INFORME = 100; // 99 characters and the terminator
// A report of more lines than this opens at what the move displaces (or at
// its end when it is blocked): the lines of a big ring fill the first pages.
constexpr int LINEAS_INFORME_LARGO = 100;

// The stored lines of one report, in the model's code page. No line is
// dropped: a ring of a hundred sessions must still show what it displaces.
struct LineasInforme {
    std::vector<std::string> Lineas;
};

// The line that begins the list of what a move displaces.
inline constexpr const char* CABECERA_DESPLAZADAS = "Es necesario desplazar:  ";

// Non-zero when the last analysis found a blocking problem.
extern int32_t InformeBloqueado;

// Appends a line cut after 99 characters.
void AgregarLinea(LineasInforme* informe, const char* texto);
// Analyses putting the held session's ring (or the held text) at hueco (or
// -1): adds report lines and change entries, sets the flags it finds (never
// clears them) and InformeBloqueado; lista is the caller's displaced list.
// A move whose entries the change list cannot hold is blocked.
void AnalizarPoner(LineasInforme* informe, int hueco, int32_t& bloqueo, int32_t& aviso,
                   int32_t* lista);
// AsigDesplazadas from the change list: the rows of the sessions taken out
// and not put back by a later entry, filled from index 0 without gaps; a
// session without a row of the data set gives none.
void ListarDesplazadas();
// Appends a change entry unless the list is full; false when full.
bool AnadirCambio(int sesion, int huecoNuevo, int huecoViejo);
// Whether cell text t names (by abbreviation, exactly) the group, teacher or
// room given (-1 names none): such a text goes when a session of those
// entities, or another text of them, takes its cell.
struct TextoCelda;
bool TextoTapadoPorTexto(const TextoCelda& t, int grup, int prof, int aula);
