/*
 * Chooses teachers for sessions whose teacher is picked at placement, taking them from the
 * subject-teacher distribution rows and counting each one given in that row's Asignados.
 */
#include "generator/AsignarProfesores.h"

#include "generator/BaseGen.h"
#include "generator/ColocarAnillo.h"
#include "model/Textos.h"

using namespace gen;

namespace {

// The row's NCON, or NINGUNO when ObtenerFilaAsig finds no row.
int NconFila(int fila)
{
    const FilaAsig* f = ObtenerFilaAsig(fila);
    return f ? f->NCON : NINGUNO;
}

} // namespace

int AsignarProfesores(int s, int k)
{
    if (k != 0 || s < 0 || s > UltimaSesion)
        return 0;
    const int fila = S(s).FilaAsig;
    const int ncon = NconFila(fila);
    // Without a connection only sessions of s's own row are related; with one, every session whose
    // row carries the same connection is related.
    auto relacionada = [&](int i) {
        return ncon == NINGUNO ? S(i).FilaAsig == fila : NconFila(S(i).FilaAsig) == ncon;
    };

    // First pass: related unplaced sessions drop any room or teacher chosen for a PATRON slot.
    // Sessions of connection type 'F' do so only when they share s's pattern.
    for (int i = 0; i <= UltimaSesion; ++i) {
        Sesion& x = S(i);
        if (!relacionada(i) || x.Hueco >= 0)
            continue;
        if (x.TIPOCON == 'F' && !MismoPatron(s, i))
            continue;
        if (x.Aula == PATRON)
            x.AulaElegida = NINGUNO;
        if (x.Prof == PATRON)
            x.ProfElegido = NINGUNO;
    }

    for (int i = 0; i <= UltimaSesion; ++i) {
        Sesion& x = S(i);
        if (!relacionada(i))
            continue;
        // A session is open when it has no teacher at all, or a PATRON teacher whose choice is not
        // yet below PATRON.
        const bool abierta = x.Prof == NINGUNO || (x.Prof == PATRON && x.ProfElegido >= PATRON);
        if (!abierta || x.FilaAsigProf < 0 || x.FilaAsigProf >= NumAsigProf)
            continue;
        FilaAsigProf& d = ListaAsigProf[x.FilaAsigProf];
        // Takes the first of the ten distribution slots whose teacher exists and still has fewer
        // assignments than NGR. Example: a slot with NGR 2 and Asignados 2 is skipped.
        for (int t = 0; t < 10; ++t) {
            PNumLista = &NumProf;
            const int p = BuscarEntidad(ListaProf, d.PR[t], -1);
            if (p < 0 || d.Asignados[t] >= d.NGR[t])
                continue;
            x.ProfElegido = p;
            ++d.Asignados[t];
            // The other unplaced sessions of the row teach with it; a placed
            // one keeps the teacher its grid cells belong to.
            for (int j = 0; j <= UltimaSesion; ++j) {
                if (S(j).FilaAsig == x.FilaAsig && S(j).Hueco < 0)
                    S(j).ProfElegido = p;
            }
            break;
        }
    }
    return 1;
}
