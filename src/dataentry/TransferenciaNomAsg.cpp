/*
 * Copies subject names between ListaNomAsg and TablaNomAsg. VolcarNomAsgATabla rewrites the table
 * from the array while the list table is closed, numbering rows by their position.
 * CargarNomAsgDeTabla reads rows back, up to MaxNomAsg, and in a committing read keeps the table
 * on its row. Afterwards it reports surplus rows and runs the subject-name check; a copy read
 * skips both.
 */
#include "dataentry/TransferenciaNomAsg.h"

#include "dataentry/TransferenciaCampos.h"
#include "dataentry/TransferenciaComun.h"
#include "model/Comprobaciones.h"
#include "model/Datos.h"
#include "shell/TDataMod.h"

#include <cstring>
#include <optional>
#include <string>

void VolcarNomAsgATabla(TDataMod& dm)
{
    db::Cursor& t = dm.TablaNomAsg;
    dm.TablaNomAsgList.Close();
    VaciarYAbrir(t);
    {
        ControlesSuspendidos suspendidos(t);
        CargandoTablas cargando(dm);
        for (int i = 0; i < NumNomAsg; ++i) {
            const NomAsg& r = ListaNomAsg[i];
            AnadirFila(t, [&] {
                // N is derived from the position rather than stored, so a reload after reordering
                // numbers the rows again from 1.
                t.SetAsInteger("N", i + 1);
                t.SetAsString("NOMBRE", TextoCampo(r.NOMBRE, sizeof r.NOMBRE));
                t.SetAsString("ABREV", TextoCampo(r.ABREV, sizeof r.ABREV));
                t.SetAsString("ABREV8", TextoCampo(r.ABREV8, sizeof r.ABREV8));
                t.SetAsInteger("POND", r.POND);
                // Both colours are stored as decimal text, and the read turns them back into
                // numbers with ValorDecimal.
                t.SetAsString("COLORFONDO", std::to_string(r.COLORFONDO));
                t.SetAsInteger("ESTILOFOND", r.ESTILOFOND);
                t.SetAsString("COLORFUENT", std::to_string(r.COLORFUENT));
            });
        }
    }
    t.First();
    dm.TablaNomAsgList.Open();
}

void CargarNomAsgDeTabla(TDataMod& dm, ModoLectura modo)
{
    db::Cursor& t = dm.TablaNomAsg;
    const bool copia = modo == ModoLectura::Copiar;
    if (copia && !t.Active())
        return;
    Abrir(t);
    bool sobran = false;
    {
        std::optional<PosicionGuardada> posicion;
        if (!copia) {
            posicion.emplace(t);
            // A pending edit of a grid belongs to the read (a blank new record stays).
            t.FlushBuffers();
            if (dm.TablaNomAsgList.Active())
                dm.TablaNomAsgList.Refresh();
        }
        LecturaFilas filas(t, modo);
        int i = 0;
        for (; !filas.Fin() && i < MaxNomAsg; ++i, filas.Siguiente()) {
            NomAsg& r = ListaNomAsg[i];
            // The old record is copied out before the memset, so its texts can be passed to
            // CopiarDeTabla alongside the table's texts.
            const NomAsg antes = r;
            std::memset(&r, 0, sizeof r);
            CopiarDeTabla(r.NOMBRE, sizeof r.NOMBRE, filas.AsString("NOMBRE"), TextoCampo(antes.NOMBRE, sizeof antes.NOMBRE));
            CopiarDeTabla(r.ABREV, sizeof r.ABREV, filas.AsString("ABREV"), TextoCampo(antes.ABREV, sizeof antes.ABREV));
            CopiarDeTabla(r.ABREV8, sizeof r.ABREV8, filas.AsString("ABREV8"), TextoCampo(antes.ABREV8, sizeof antes.ABREV8));
            // The weight is kept in a byte: its low eight bits. Left empty
            // (a table of another program may not have it) it is a new
            // subject's 1: 0 is no weight.
            r.POND = filas.IsNull("POND") ? 1 : static_cast<uint8_t>(filas.AsInteger("POND") & 0xFF);
            r.COLORFONDO = ValorDecimal(filas.AsString("COLORFONDO"));
            r.ESTILOFOND = filas.AsInteger("ESTILOFOND");
            r.COLORFUENT = ValorDecimal(filas.AsString("COLORFUENT"));
        }
        NumNomAsg = i;
        // True only when rows remain after MaxNomAsg of them were read.
        sobran = !filas.Fin();
    }
    if (copia)
        return;
    if (sobran)
        AvisarFilasSobrantes(MaxNomAsg, "nombres de asignatura");
    ComprobarNomAsg();
}
