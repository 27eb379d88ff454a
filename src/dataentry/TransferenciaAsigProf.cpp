/*
 * Moves the subject-teacher distribution rows between the array ListaAsigProf and the data
 * module's TablaAsigProf. VolcarAsigProfATabla empties the table and appends each row with N,
 * ASIG, NIVEL, CURSO and ten teacher and group-count pairs. CargarAsigProfDeTabla reads them back
 * in the table's order through LecturaFilas, rebuilding each slot and emptying the slots past the
 * last row read. A commit keeps the cursor's row, warns when rows exceed MaxAsigProf and runs
 * ComprobarAsigProf; a copy only reads.
 */
#include "dataentry/TransferenciaAsigProf.h"

#include "dataentry/TransferenciaCampos.h"
#include "dataentry/TransferenciaComun.h"
#include "model/Comprobaciones.h"
#include "model/Datos.h"
#include "platform/core/Formato.h"
#include "shell/TDataMod.h"

#include <cstring>
#include <optional>
#include <string>

namespace {

// Field names count from 1, so k = 0 gives "PR1" and k = 9 gives "PR10", one for each of the ten
// PR and NGR slots.
std::string CampoProfesor(int k) { return core::Formatear("PR%d", k + 1); }
std::string CampoGrupos(int k) { return core::Formatear("NGR%d", k + 1); }

} // namespace

void VolcarAsigProfATabla(TDataMod& dm)
{
    db::Cursor& t = dm.TablaAsigProf;
    VaciarYAbrir(t);
    {
        ControlesSuspendidos suspendidos(t);
        CargandoTablas cargando(dm);
        // Bounded by MaxAsigProf as well as NumAsigProf, so a count above capacity does not read
        // past the array.
        for (int i = 0; i < NumAsigProf && i < MaxAsigProf; ++i) {
            const FilaAsigProf& f = ListaAsigProf[i];
            AnadirFila(t, [&] {
                t.SetAsInteger("N", i + 1);
                t.SetAsString("ASIG", TextoCampo(f.ASIG, sizeof f.ASIG));
                t.SetAsString("NIVEL", TextoCampo(f.NIVEL, sizeof f.NIVEL));
                t.SetAsString("CURSO", TextoCampo(f.CURSO, sizeof f.CURSO));
                for (int k = 0; k < 10; ++k) {
                    t.SetAsString(CampoProfesor(k), TextoCampo(f.PR[k], sizeof f.PR[k]));
                    // A zero group count becomes an empty field, and reading an empty field back
                    // gives 0 again through ValorDecimal.
                    t.SetAsString(CampoGrupos(k), f.NGR[k] != 0 ? std::to_string(f.NGR[k]) : std::string());
                }
            });
        }
    }
    t.First();
}

void CargarAsigProfDeTabla(TDataMod& dm, ModoLectura modo)
{
    db::Cursor& t = dm.TablaAsigProf;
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
        }
        LecturaFilas filas(t, modo);
        const int anterior = NumAsigProf;
        int i = 0;
        for (; !filas.Fin() && i < MaxAsigProf; ++i, filas.Siguiente()) {
            FilaAsigProf& f = ListaAsigProf[i];
            // The old slot is kept before it is cleared so that CopiarDeTabla can bring back the
            // final blanks the table dropped: a slot holding "MAT  " and a table text "MAT" keep
            // "MAT  ".
            const FilaAsigProf antes = f;
            std::memset(&f, 0, sizeof f);
            CopiarDeTabla(f.ASIG, sizeof f.ASIG, filas.AsString("ASIG"), TextoCampo(antes.ASIG, sizeof antes.ASIG));
            CopiarDeTabla(f.NIVEL, sizeof f.NIVEL, filas.AsString("NIVEL"), TextoCampo(antes.NIVEL, sizeof antes.NIVEL));
            CopiarDeTabla(f.CURSO, sizeof f.CURSO, filas.AsString("CURSO"), TextoCampo(antes.CURSO, sizeof antes.CURSO));
            for (int k = 0; k < 10; ++k) {
                CopiarDeTabla(f.PR[k], sizeof f.PR[k], filas.AsString(CampoProfesor(k)),
                              TextoCampo(antes.PR[k], sizeof antes.PR[k]));
                f.NGR[k] = static_cast<uint8_t>(ValorDecimal(filas.AsString(CampoGrupos(k))));
            }
        }
        NumAsigProf = i;
        sobran = !filas.Fin();
        // The slot after the last row must be empty for the rows that "*"
        // teachers add (CompletarAsigProf), so the ones the table no longer
        // fills are emptied.
        for (int k = i; k < anterior && k < MaxAsigProf; ++k)
            std::memset(&ListaAsigProf[k], 0, sizeof ListaAsigProf[k]);
    }
    // A copy ends here, so it shows no message and runs no check.
    if (copia)
        return;
    if (sobran)
        AvisarFilasSobrantes(MaxAsigProf, "líneas de asignaturas de profesores");
    ComprobarAsigProf();
}
