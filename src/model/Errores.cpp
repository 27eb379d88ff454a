#include "model/Errores.h"

int NumErrores = 0;
unsigned char ComprobacionActiva = 1;

namespace {
db::Cursor* tablaErrores = nullptr;
}

void EstablecerTablaErrores(db::Cursor* tabla) { tablaErrores = tabla; }
db::Cursor* TablaErroresActual() { return tablaErrores; }

void AnadirError(const char* texto, const char* tabla, int linea, int item)
{
    (void)texto; (void)tabla; (void)item;
    if (linea >= 0) NumErrores = 1;
}

void BorrarErrores() { NumErrores = 0; }
