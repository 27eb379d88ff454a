#include "dataentry/TransferenciaConex.h"

#include "dataentry/TransferenciaCampos.h"
#include "dataentry/TransferenciaComun.h"
#include "model/Datos.h"
#include "shell/TDataMod.h"

#include <string>

void VolcarConexATabla(TDataMod& dm)
{
    db::Cursor& t = dm.TablaConex;
    VaciarYAbrir(t);
    {
        ControlesSuspendidos suspendidos(t);
        CargandoTablas cargando(dm);
        for (int i = 0; i < NumFilasAsig; ++i) {
            const FilaAsig* f = ObtenerFilaAsig(i);
            if (!f || !ConexionValida(f->NCON))
                continue;
            const std::string abrev = TextoConexion(f->NCON);
            if (t.HayRegistroCon("ABREV", abrev))
                continue;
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
