#pragma once
// The cross table of assignments: rows are the entities of one kind, columns
// those of another (teachers 'P', groups 'G', subject names 'A'), and each
// cell shows the assignment row that joins its row's entity and its column's
// entity, by the abbreviation of the third kind. It works on the in-memory
// assignment rows themselves; the data window's commit writes them to the
// working table and reads them back. Row 0 and column 0 are the headings;
// data cells run from 1.
//
// The cell array is sized from the axes each time it is filled, and every
// read of a cell outside it gives "empty".
#include <cstdint>
#include <string>
#include <vector>

#include "model/Datos.h"

// Windows colours of the cross table's cells; COLOR_VENTANA is the window
// colour of the system, not a value.
constexpr int32_t COLOR_VENTANA = static_cast<int32_t>(0xFF000005);
constexpr int32_t COLOR_NEGRO = 0x000000;
constexpr int32_t COLOR_BLANCO = 0xFFFFFF;
constexpr int32_t COLOR_GRIS = 0x808080;
constexpr int32_t COLOR_AMARILLO = 0x00FFFF;

struct ColoresCeldaPGA {
    int32_t fondo = COLOR_VENTANA;
    int32_t letra = COLOR_NEGRO;
    bool operator==(const ColoresCeldaPGA&) const = default;
};

// The value panel above the table: the texts of its controls (Windows-1252).
struct PanelPGA {
    std::string asig, grup, prof, aula;
    std::string nalum, nhoras, sesi, tipo, edificio;
    std::string ncon, tipocon, nivelcon, sesicon;
    // The text of a kind's entity lookup.
    std::string& Entidad(char tipo);
    const std::string& Entidad(char tipo) const;
};

class CuadroPGA {
public:
    // Axis kinds; never equal.
    char TipoFilasPGA = 'P';
    char TipoColumnasPGA = 'G';
    // A new kind for an axis, refused (false) when the other axis has it.
    bool FijarTipoFilas(char tipo);
    bool FijarTipoColumnas(char tipo);
    // The kind that is on neither axis: the one the cells show.
    char TipoTercero() const;

    // Entities of the row and column kinds.
    int NumFilasDatos() const;
    int NumColumnasDatos() const;
    // ABREV of row entity r - 1 and column entity c - 1 ("" outside).
    std::string AbrevFila(int r) const;
    std::string AbrevColumna(int c) const;
    // Entities of the third kind, and ABREV of its entity k (from 0).
    int NumTerceros() const;
    std::string AbrevTercero(int k) const;

    // Rebuilds the cells from the assignment rows (erased rows included):
    // a row joins the cell of its two axis entities, found by abbreviation;
    // of several rows of one cell the last one shows. Empties TextoCeldaPGA.
    void LlenarCeldasPGA();
    // The assignment row of cell (r, c), -1 when it is empty or is not a
    // data cell of the table as last filled.
    int ObtenerCeldaPGA(int r, int c) const;
    // Sets the cell; nothing outside the data cells.
    void PonerCeldaPGA(int valor, int r, int c);

    // The text of any cell, headings included.
    std::string TextoCelda(int r, int c) const;
    // The colours of a data cell; (filaActiva, columnaActiva) is the table's
    // active cell, whose row and connection are drawn black.
    ColoresCeldaPGA ColoresCelda(int r, int c, int filaActiva, int columnaActiva) const;
    // Assignment rows whose two axis fields name the entities of cell (r, c).
    int FilasDeCelda(int r, int c) const;

    // The current cell: every edit of the panel is written to it.
    int FilaActualPGA = 0;
    int ColumnaActualPGA = 0;
    // The third entity typed for the empty current cell, until its row is made.
    std::string TextoCeldaPGA;

    // What the panel shows for cell (r, c); false for a heading.
    bool ValoresPanel(int r, int c, PanelPGA& panel) const;
    // The panel written into cell (r, c): an empty cell with a third entity
    // typed gets a new row (first free slot) for its two entities; then the
    // row takes the room and the other values. A cell whose third entity
    // was emptied is left empty. True when a row was made or changed.
    // Only the values that differ from what the row shows are written; when
    // one of them is not a value of its field (too long, not a number, not
    // of its mask) nothing is written and `rechazo` says which and why.
    bool EscribirPanel(int r, int c, const PanelPGA& panel, std::string* rechazo = nullptr);
    // Why one of the panel's values that differ from what cell (r, c) shows
    // cannot go into its field ("" when all can).
    std::string RechazoPanel(int r, int c, const PanelPGA& panel) const;
    // Leaving the third kind's lookup: its text becomes TextoCeldaPGA on an
    // empty current cell, or the row's field of that kind; then the panel is
    // written to the current cell. True when a row was made or changed.
    bool SalirEntidadTercera(const PanelPGA& panel, std::string* rechazo = nullptr);
    // "Otra Asig.": the cell shows the next row (cyclically) of its two
    // entities, or none.
    void OtraAsigCelda(int r, int c);
    // "Nueva Asig.": the current cell empty, its row kept, for another row.
    void NuevaAsig();
    // The row of (r0, c0) moved to the entities of (r1, c1); the first cell
    // shows another row of its entities. False when nothing moved (same cell,
    // a heading, an empty cell). Sets DatosModificados.
    bool MoverFila(int r0, int c0, int r1, int c1);

    // The one-row clipboard of the cross table; empty when its ASIG is.
    FilaAsig FilaCopiada = FilaVacia();
    // Each false when it did nothing (a heading, or nothing to paste).
    bool Cortar(int r, int c);
    bool Copiar(int r, int c);
    bool Pegar(int r, int c);
    bool Borrar(int r, int c);

    // The first assignment row slot whose ASIG is empty, emptied for a new
    // row (NumFilasAsig grows to include it); -1 when every slot is in use.
    static int FilaLibre();

private:
    static FilaAsig FilaVacia();
    // A data cell of the table as last filled.
    bool DentroDeTabla(int r, int c) const;
    // The slot of a new row for cell (r, c), with its two axis entities.
    int NuevaFila(int r, int c, const FilaAsig& modelo);
    int filas_ = 0, columnas_ = 0;
    std::vector<int32_t> celdas_;
};
