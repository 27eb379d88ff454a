/*
 * Writes one TablaConex row for each connection number that some assignment row uses, with its
 * "%03d" abbreviation and the colours and style taken from ListaConexiones.
 */
#include "dataentry/TransferenciaConex.h"

#include "dataentry/TransferenciaCampos.h"
#include "dataentry/TransferenciaComun.h"
#include "model/Datos.h"
#include "shell/TDataMod.h"

#include <string>
#include <vector>

void VolcarConexATabla(TDataMod& dm)
{
    db::Cursor& t = dm.TablaConex;
    VaciarYAbrir(t);
    {
        ControlesSuspendidos suspendidos(t);
        CargandoTablas cargando(dm);
        // The table starts empty: a connection is written once, at its first
        // row, without searching the table for every row.
        std::vector<bool> escrita(MAX_CONEXION + 1, false);
        for (int i = 0; i < NumFilasAsig; ++i) {
            const FilaAsig* f = ObtenerFilaAsig(i);
            // ConexionValida is checked before escrita and ListaConexiones are indexed. A number
            // shared by several rows is written once, at the first such row, so the table follows
            // the order in which numbers first appear.
            if (!f || !ConexionValida(f->NCON) || escrita[f->NCON])
                continue;
            escrita[f->NCON] = true;
            // ABREV matches the NCON text of the assignment rows: 7 gives "007".
            const std::string abrev = TextoConexion(f->NCON);
            const Conexion& c = ListaConexiones[f->NCON];
            AnadirFila(t, [&] {
                t.SetAsString("ABREV", abrev);
                t.SetAsString("COLORFONDO", std::to_string(c.COLORFONDO));
                t.SetAsInteger("ESTILOFOND", c.ESTILOFOND);
                t.SetAsString("COLORFUENT", std::to_string(c.COLORFUENT));
            });
        }
    }
    t.First();
}
