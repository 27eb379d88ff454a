/*
 * Gives the data window its record helpers that need no window. These warn when a teacher, group
 * or room abbreviation is repeated among the rows the cursor shows. They also reorder an entity
 * kind by reading its table into memory under an index and rebuilding the table from memory.
 * Finally, they list a teacher's shares of the distribution rows.
 */
#include "dataentry/RegistrosDatos.h"

#include "dataentry/TransferenciaEntidades.h"
#include "model/Cargas.h"
#include "model/Datos.h"
#include "platform/core/Formato.h"
#include "platform/db/Cursor.h"
#include "platform/ui/Mensajes.h"
#include "shell/ArchivoDatos.h"
#include "shell/TDataMod.h"

#include <algorithm>
#include <cstring>

int ContarAbrevRepetida(db::Cursor& t)
{
    // With no current record and no insert in progress, there is nothing to compare.
    if (!t.Active() || (t.IsEmpty() && t.State() != db::Estado::Insercion))
        return 0;
    // Counted over the rows as they stand, the record being edited with its
    // typed values, without moving: the edit stays pending, so the
    // navigator's cancel can still give it up.
    const std::string abrev = t.AsString("ABREV");
    const int campo = t.FieldIndex("ABREV");
    int n = 0;
    // The current record counts itself, so a unique abbreviation gives 1 and only 2 or more warn.
    for (int fila = 0; fila < t.FilasVisibles(); ++fila) {
        if (t.AsStringEnFila(fila, campo) == abrev)
            ++n;
    }
    return n;
}

bool AvisarAbrevRepetida(db::Cursor& t, ClaseEntidad clase)
{
    if (ContarAbrevRepetida(t) <= 1)
        return false;
    // The texts follow the order of ClaseEntidad: Profesor, Grupo, Aula.
    static const char* const kTextos[3] = {"Este profesor ya existe.", "Este grupo ya existe.", "Este aula ya existe."};
    ui::Mensaje(kTextos[static_cast<int>(clase)], "Atención", ui::Icono::Exclamacion, ui::Botones::Aceptar);
    return true;
}

std::string IndiceOrden(ClaseEntidad clase, int tag)
{
    static const std::vector<std::string> kProf = {"N", "ABREV", "NOMBRE", "DEPART"};
    static const std::vector<std::string> kGrup = {"N", "ABREV", "TNCG"};
    static const std::vector<std::string> kAula = {"N", "NOMBRE", "ABREV", "EDIFICIO"};
    const std::vector<std::string>& v = clase == ClaseEntidad::Profesor ? kProf
                                        : clase == ClaseEntidad::Grupo  ? kGrup
                                                                        : kAula;
    // Tags run from 1; for example, Aula tag 3 gives "ABREV", and tag 0 or one past the list gives
    // an empty string.
    return tag >= 1 && tag <= static_cast<int>(v.size()) ? v[static_cast<std::size_t>(tag - 1)] : std::string();
}

bool Reordenar(TDataMod& dm, ClaseEntidad clase, int tag)
{
    // Reordering is refused while a solution is open.
    if (HaySolucion) {
        ui::Mensaje("No se puede reordenar mientras haya una solución abierta", "Atención", ui::Icono::Exclamacion,
                    ui::Botones::Aceptar);
        return false;
    }
    const std::string indice = IndiceOrden(clase, tag);
    if (indice.empty())
        return false;
    db::Cursor& t = clase == ClaseEntidad::Profesor ? dm.TablaProf
                    : clase == ClaseEntidad::Grupo  ? dm.TablaGrup
                                                    : dm.TablaAula;
    const EntidadHorario* lista = clase == ClaseEntidad::Profesor ? ListaProf
                                  : clase == ClaseEntidad::Grupo  ? ListaGrup
                                                                  : ListaAula;
    const int32_t& numero = clase == ClaseEntidad::Profesor ? NumProf
                            : clase == ClaseEntidad::Grupo  ? NumGrup
                                                            : NumAula;
    // The order is kept in the data file: a new one is a change to save.
    auto orden = [&] {
        // The order is compared as the sequence of abbreviations before and after.
        std::vector<std::string> abrevs;
        for (int i = 0; lista && i < numero; ++i)
            abrevs.emplace_back(lista[i].ABREV, strnlen(lista[i].ABREV, sizeof lista[i].ABREV));
        return abrevs;
    };
    const std::vector<std::string> antes = orden();
    t.SetIndexName(indice);
    switch (clase) {
    case ClaseEntidad::Profesor: CargarProfDeTabla(dm); break;
    case ClaseEntidad::Grupo: CargarGrupDeTabla(dm); break;
    case ClaseEntidad::Aula: CargarAulaDeTabla(dm); break;
    }
    // The index is cleared before the table is rebuilt from memory.
    t.SetIndexName("");
    switch (clase) {
    case ClaseEntidad::Profesor: VolcarProfATabla(dm); break;
    case ClaseEntidad::Grupo: VolcarGrupATabla(dm); break;
    case ClaseEntidad::Aula: VolcarAulaATabla(dm); break;
    }
    // Sorting into the order already held leaves the flag as it was.
    if (orden() != antes)
        DatosModificados = 1;
    return true;
}

std::vector<std::string> LineasAsigDeProf(const std::string& abrev)
{
    std::vector<std::string> lineas;
    if (!ListaAsigProf)
        return lineas;
    for (int r = 0; r < std::min(NumAsigProf, MaxAsigProf); ++r) {
        const FilaAsigProf& d = ListaAsigProf[r];
        // Each of the ten teacher slots of a row that names the teacher gives its own line.
        for (int k = 0; k < 10; ++k) {
            if (std::string(d.PR[k], strnlen(d.PR[k], sizeof d.PR[k])) != abrev)
                continue;
            // The hours are half periods times 0.5 times the groups: 6 halves and 2 groups give
            // 6.0 h.
            const double h = CalcularHorasAsigNivelCurso(d.ASIG, d.NIVEL, d.CURSO) * 0.5 * d.NGR[k];
            lineas.push_back(core::Formatear("%d grupos de %s niv %s cur %s (%2.1f h)", int(d.NGR[k]), d.ASIG,
                                             d.NIVEL, d.CURSO, h));
        }
    }
    return lineas;
}
