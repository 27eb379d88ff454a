/*
 * Matches text in one column and walks a table cursor record by record to find or replace it.
 * Coincide applies the options to one field value, BuscarSiguiente steps the cursor with MoveBy
 * and tests each field, and ReemplazarTodo alternates a search with Reemplazar until a step finds
 * nothing.
 */
#include "dataentry/BuscarReemplazar.h"

#include "dataentry/TransferenciaComun.h"
#include "platform/core/Texto.h"

int Coincide(std::string_view campo, std::string_view buscado, const OpcionesBuscar& opciones)
{
    std::string a(campo), b(buscado);
    if (opciones.mayoMin) {
        a = core::MayusculasAnsi(a);
        b = core::MayusculasAnsi(b);
    }
    if (opciones.palabraCompleta)
        return a == b ? 1 : 0;
    // With an empty sought text, even an empty field never matches. Otherwise any substring
    // counts, e.g. "MAT" in "MATE".
    return !b.empty() && a.find(b) != std::string::npos ? 1 : 0;
}

int BuscarSiguiente(db::Cursor& tabla, const std::string& campo, std::string_view buscado,
                    const OpcionesBuscar& opciones)
{
    if (!tabla.Active() || tabla.FieldIndex(campo) < 0)
        return 0;
    // Held for the whole walk and released on every return.
    ControlesSuspendidos suspendidos(tabla);
    const int paso = opciones.abajo ? 1 : -1;
    // A move that does not move is the end of the table in that direction.
    while (tabla.MoveBy(paso) != 0) {
        if (Coincide(tabla.AsString(campo), buscado, opciones))
            return 1;
    }
    return 0;
}

void Reemplazar(db::Cursor& tabla, const std::string& campo, std::string_view reemplazo)
{
    if (!tabla.Active() || tabla.IsEmpty() || tabla.FieldIndex(campo) < 0)
        return;
    tabla.Edit();
    tabla.SetAsString(campo, reemplazo);
}

int ReemplazarTodo(db::Cursor& tabla, const std::string& campo, std::string_view buscado,
                   std::string_view reemplazo, const OpcionesBuscar& opciones)
{
    int n = 0;
    // Each search starts past the record just replaced, so a replacement that still contains the
    // sought text is not found again in place.
    while (BuscarSiguiente(tabla, campo, buscado, opciones)) {
        Reemplazar(tabla, campo, reemplazo);
        ++n;
    }
    return n;
}
