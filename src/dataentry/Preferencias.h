#pragma once
// What the floating preference window shows and edits, without the window:
// the marks and preference text of one group, teacher or room (editable) or
// the inherited availability of one assignment row (read-only), the count
// line, the keys of a grid cell, the end of a cell edit, the check of the
// typed text, the write-back into the record's table and into memory, and
// cut, copy and paste. Texts are Windows-1252.
#include "model/Datos.h"
#include "model/Marcas.h"

#include <string>

namespace db { class Cursor; }

constexpr int TAM_CUADRO_PREF = MAX_HUECOS;
// The longest preference text and its terminator.
constexpr int TAM_TEXTO_PREF_VENTANA = LARGO_TEXTO_PREF + 1;

struct EstadoPref {
    char TipoPref = 0;     // 0 nothing, 'g' group, 'p' teacher, 'a' room, 's' assignment row
    char AbrevPref[5] = {};
    int FilaPref = -1;     // the assignment row shown (kind 's'), -1 none
    char CuadroPref[TAM_CUADRO_PREF] = {};
    char CuadroVisible[TAM_CUADRO_PREF] = {};
    char CuadroCodigos[TAM_CUADRO_PREF] = {};
    char TextoPref[TAM_TEXTO_PREF_VENTANA] = {};
    int EditablePref = 0;
    char CuadroCopiado[TAM_CUADRO_PREF] = {};
    char TextoCopiado[TAM_TEXTO_PREF_VENTANA] = {};
    bool HayCopia = false; // "Pegar" enabled
    std::string Titulo;    // the caption (Windows-1252)
    std::string Recuento;  // the count line
};

// The seven marks in the order Space cycles them.
constexpr char kMarcasPref[] = ".pxzado";

// The loader's first step: nothing shown.
void VaciarPref(EstadoPref& e);
// A group ('g'), teacher ('p') or room ('a') from the current record of its
// table: ABREV, PREF and the marks of CUAD1 and CUAD2.
void CargarPrefEntidad(EstadoPref& e, char tipo, const db::Cursor& tabla);
// An assignment row in memory with the PREF text of its table record.
void CargarPrefFilaAsig(EstadoPref& e, int fila, const std::string& pref);

// Rebuilds the shown marks, the caption and the count line from the members.
void RefrescarCuadroPref(EstadoPref& e);
// The count line alone.
void CalcularRecuentoPref(EstadoPref& e);

// Slot of grid cell (columna, fila), both from 1; -1 when it carries no data.
int HuecoCeldaPref(int columna, int fila);
// Last column the active cell may stand on before it wraps to the next row.
int UltimaColumnaPref();

// A key typed on the cell of slot `hueco`: returns the mark the cell takes;
// `avanzar` tells whether the active cell moves on. Sets DatosModificados.
char TeclaCeldaPref(EstadoPref& e, int hueco, char tecla, bool& avanzar);
// The end of a cell edit: an entity's own mark is taken where no code fixes
// the slot (both halves without half periods); anything else is put back.
void FinEdicionCeldaPref(EstadoPref& e, int hueco);

// The typed preference text: TextoPref takes its normal form; false when the
// normal form has another length (an item is malformed), TextoPref then
// left as it was.
bool ValidarTextoPref(EstadoPref& e, const std::string& texto);

// Writes the preference text back: an assignment row into tablaAsig's PREF
// and its codes in memory; an entity into tablaMaestra's PREF and the codes
// of the entity in memory. Nothing when nothing is shown, or when the table
// has no current record to write into.
void EscribirTextoPref(EstadoPref& e, db::Cursor* tablaMaestra, db::Cursor* tablaAsig);
// Writes the marks of an entity back into CUAD1 and CUAD2 of tablaMaestra and
// into its Cuadro in memory; nothing for a row, or without a current record.
void EscribirCuadroPref(EstadoPref& e, db::Cursor* tablaMaestra);

void CopiarPref(EstadoPref& e);
// Cortar and Pegar write a row's text at once; an entity's reach the table at
// the next write-back.
void CortarPref(EstadoPref& e, db::Cursor* tablaAsig);
void PegarPref(EstadoPref& e, db::Cursor* tablaAsig);

// Colours of a cell by its mark (Windows colour values, red in the low byte).
struct ColoresMarca {
    int32_t fondo;
    int32_t texto;
};
ColoresMarca ColoresMarcaPref(char marca);
