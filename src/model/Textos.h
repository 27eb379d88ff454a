#pragma once
// Small text services over the fixed char arrays of the model, the look-ups
// that turn an abbreviation into an array index, and the shell sort used by
// the organising steps.
#include "model/Datos.h"

#include <cstdint>
#include <string>
#include <vector>

// Count of the entity array BuscarEntidad searches: point it at NumGrup,
// NumProf or NumAula right before each call.
extern int32_t* PNumLista;

// Remove trailing / leading blanks in place; return the same string.
char* QuitarBlancosFinal(char* texto);
char* QuitarBlancosInicio(char* texto);
// Copies the characters of texto into buffer from position on, without the
// NUL. With capacidad (the buffer's size) the copy stops before its last byte.
void CopiarEnPosicion(char* buffer, const char* texto, int posicion, int capacidad = -1);

// 1 when nombre matches patron. "*" counts only as the whole pattern, as the
// last character (prefix) or as the first (contains).
int CoincideComodin(const char* patron, const char* nombre, bool ignorarMayusculas);

// Index of the record among the first *PNumLista whose ABREV equals texto
// (saltar: index to skip, -1 none); -1 when texto matches some ABREV as a
// pattern; -2 when nothing matches.
int BuscarEntidad(const EntidadHorario* lista, const char* texto, int saltar);
// While an object of this class lives the caller promises not to change the
// data set: exact abbreviations of groups, teachers and rooms are then found
// through hashed copies of the names, and the rows of each connection number
// are listed once; both are made on first use. Scopes nest.
class AmbitoConsultas {
public:
    AmbitoConsultas();
    ~AmbitoConsultas();
    AmbitoConsultas(const AmbitoConsultas&) = delete;
    AmbitoConsultas& operator=(const AmbitoConsultas&) = delete;
};
// Counts the outermost scopes opened so far; 0 while none is open.
uint32_t EpocaConsultas();
// The rows (0..NumFilasAsig - 1) whose NCON is ncon, in index order; null
// while no scope is open.
const std::vector<int32_t>* FilasDeConexion(int ncon);

// A row whose subject is empty or only blanks: an erased row, whatever else
// it holds.
bool SinAsignatura(const FilaAsig& fila);
// What a row holds besides its subject, in the words of the assignment grid
// ("Grupo 1A, Prof. SMR"), UTF-8; empty when it holds nothing.
std::string ContenidoFilaAsig(const FilaAsig& fila);
// A row with no subject and nothing else: a free slot.
bool FilaAsigVacia(const FilaAsig& fila);

// Index of the subject name with that ABREV (other than saltar); -1 none.
int BuscarNomAsg(const char* texto, int saltar);
// First assignment row with these ASIG, GRUP and PROF; -1 none.
int BuscarFilaAsig(const char* asig, const char* grup, const char* prof);
// The same with this NCON as well.
int BuscarFilaAsigConexion(const char* asig, const char* grup, const char* prof, int16_t ncon);

// Sorts items 0..n-1 in place. comparar(a, b) > 0 when item a belongs after
// item b; intercambiar(a, b) swaps them. Not stable.
template <class Comparar, class Intercambiar>
void OrdenarShell(int n, Comparar comparar, Intercambiar intercambiar)
{
    for (int salto = n / 2; salto > 0; salto /= 2) {
        for (int b = salto; b < n; ++b) {
            for (int a = b - salto; a >= 0 && comparar(a, a + salto) >= 1; a -= salto)
                intercambiar(a, a + salto);
        }
    }
}
