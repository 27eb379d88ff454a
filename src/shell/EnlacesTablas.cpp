/*
 * Installs two Enlaces hooks whose lambdas add each department or cell-text line read to the data
 * module's look-up tables, and removes them again. The lambdas capture the module by reference, so
 * it must outlive the installed hooks.
 */
#include "shell/EnlacesTablas.h"

#include "platform/db/Cursor.h"
#include "shell/ArchivoDatos.h"
#include "shell/TDataMod.h"

void AnadirSiFalta(db::Cursor& tabla, const char* etiqueta, const char* campo, const char* texto)
{
    // The state is remembered so that a table this function opened is closed again.
    const bool abierta = tabla.Active();
    if (!abierta)
        tabla.Open();
    tabla.SetIndexName(etiqueta);
    if (!tabla.FindKey({texto})) {
        tabla.Append();
        tabla.SetAsString(campo, texto);
        tabla.Post();
    }
    if (!abierta)
        tabla.Close();
}

void InstalarEnlacesTablas(TDataMod& modulo)
{
    Enlaces.DepartamentoLeido = [&modulo](const char* departamento) {
        AnadirSiFalta(modulo.TablaDepart, "DEP", "DEP", departamento);
    };
    Enlaces.LineaTextoCeldaLeida = [&modulo](const char* linea) {
        AnadirSiFalta(modulo.TablaTextosCelda, "TEXTO", "TEXTO", linea);
    };
}

void QuitarEnlacesTablas()
{
    Enlaces.DepartamentoLeido = nullptr;
    Enlaces.LineaTextoCeldaLeida = nullptr;
}
