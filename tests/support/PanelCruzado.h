#pragma once
// The cross table of the data window with its current cell on a cell that
// holds an assignment row, the value panel showing that row.
#include "dataentry/PaginaPGA.h"
#include "dataentry/TMarcoDatosEntrada.h"

#include <QApplication>

namespace prueba {

// The first cell of row `fila` (a few rows in) that holds a row, made
// current, the window given the keys; nullptr when the row has none.
inline PaginaPGA* SituarPanel(TMarcoDatosEntrada* m, int fila = 3)
{
    m->MostrarPagina(m->TabPGA);
    PaginaPGA* p = m->PaginaCruzada;
    int c = 1;
    while (c < p->Cuadro.NumColumnasDatos() && p->Cuadro.ObtenerCeldaPGA(fila, c) < 0)
        ++c;
    if (p->Cuadro.ObtenerCeldaPGA(fila, c) < 0)
        return nullptr;
    p->Cuadro.FilaActualPGA = fila;
    p->Cuadro.ColumnaActualPGA = c;
    p->OvcTablePGAActiveCellChanged(fila, c);
    QApplication::setActiveWindow(p->window());
    return p;
}

} // namespace prueba
