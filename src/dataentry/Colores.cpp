/*
 * Moves the three colour attributes between a table's current record and an AtributosColor, and
 * copies a connection record's colours into ListaConexiones. The colours are stored as decimal
 * text and read back with ValorDecimal, while the hatch is an integer field.
 */
#include "dataentry/Colores.h"

#include "dataentry/TransferenciaCampos.h"
#include "model/Datos.h"
#include "platform/db/Cursor.h"

#include <string>

const char* const kNombresEstilo[8] = {"Sólido",   "Limpio",           "Horizontal", "Vertical",
                                       "Diagonal", "Diagonal inversa", "Cruz",       "Cruz diagonal"};

AtributosColor LeerColores(const db::Cursor& tabla, AtributosColor a)
{
    if (!tabla.Active() || tabla.IsEmpty())
        return a;
    const std::string fondo = tabla.AsString("COLORFONDO");
    const std::string letra = tabla.AsString("COLORFUENT");
    // Only the two colours keep the base value on empty text; the hatch below is always taken from
    // the record.
    if (!fondo.empty())
        a.Fondo = ValorDecimal(fondo);
    a.Estilo = tabla.AsInteger("ESTILOFOND");
    if (!letra.empty())
        a.Letra = ValorDecimal(letra);
    return a;
}

bool EscribirColores(db::Cursor& tabla, const AtributosColor& a)
{
    if (!tabla.Active() || tabla.IsEmpty())
        return false;
    // The record is put in edit state before the fields are set, and the result of Post is what
    // the caller gets.
    tabla.Edit();
    tabla.SetAsString("COLORFONDO", std::to_string(a.Fondo));
    tabla.SetAsInteger("ESTILOFOND", a.Estilo);
    tabla.SetAsString("COLORFUENT", std::to_string(a.Letra));
    return tabla.Post();
}

void ColoresConexionAMemoria(const db::Cursor& tablaConex)
{
    if (!ListaConexiones || !tablaConex.Active() || tablaConex.IsEmpty())
        return;
    // ABREV holds the connection number as text, and that number indexes ListaConexiones directly.
    const int n = ValorDecimal(tablaConex.AsString("ABREV"));
    // A number outside the valid range names no connection, and nothing is written.
    if (!ConexionValida(n))
        return;
    Conexion& c = ListaConexiones[n];
    c.COLORFONDO = ValorDecimal(tablaConex.AsString("COLORFONDO"));
    c.ESTILOFOND = tablaConex.AsInteger("ESTILOFOND");
    c.COLORFUENT = ValorDecimal(tablaConex.AsString("COLORFUENT"));
}
