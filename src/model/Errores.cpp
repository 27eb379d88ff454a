/*
 * Records check errors as rows in a database cursor handed over by the data module, and raises
 * NumErrores for rows that name a record. Clearing goes through a handler the main window
 * installs, or empties the table directly.
 */
#include "model/Errores.h"

#include "platform/db/Cursor.h"

int NumErrores = 0;
unsigned char ComprobacionActiva = 1;

namespace {
db::Cursor* tablaErrores = nullptr;
std::function<void()> borrarVentana;
}

void EstablecerTablaErrores(db::Cursor* tabla) { tablaErrores = tabla; }
db::Cursor* TablaErroresActual() { return tablaErrores; }

void AnadirError(const char* texto, const char* tabla, int linea, int item)
{
    if (tablaErrores) {
        // The cursor is opened on first use, so an append works even if it was handed over closed.
        if (!tablaErrores->Active()) tablaErrores->Open();
        tablaErrores->Append();
        tablaErrores->SetAsString("TABLA", tabla ? tabla : "");
        tablaErrores->SetAsInteger("LINEA", linea);
        tablaErrores->SetAsInteger("ITEM", item);
        tablaErrores->SetAsString("TEXTO", texto ? texto : "");
        tablaErrores->Post();
    }
    // A negative linea still logs the row but leaves the flag as it was.
    if (linea >= 0) NumErrores = 1;
}

void BorrarErrores()
{
    if (tablaErrores) {
        // EmptyTable runs on the closed table, which is then reopened so later appends find it
        // active.
        tablaErrores->Close();
        tablaErrores->EmptyTable();
        tablaErrores->Open();
    }
    NumErrores = 0;
}

void InstalarBorrarErroresVentana(std::function<void()> borrar) { borrarVentana = std::move(borrar); }

void BorrarErroresVentana()
{
    if (borrarVentana)
        borrarVentana();
    else
        BorrarErrores();
}
