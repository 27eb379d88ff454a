/*
 * Builds a plain-text dump of the global session table and of the distribution rows, and writes it
 * to a file. VolcarSolucion puts a header with the evaluation and session counts, then one line of
 * 26 integers per session in a fixed field order, then one line per ListaAsigProf row listing its
 * Asignados values. EscribirVolcado only streams that text to disk.
 */
#include "bench/Volcado.h"

#include "model/Datos.h"

#include <cstdio>
#include <fstream>

namespace sintetico {

std::string VolcarSolucion(int64_t evaluaciones)
{
    std::string t;
    char linea[256];
    // With no solution the header says 0 sessions and the loop below writes no session lines, but
    // the distribution rows are still listed.
    std::snprintf(linea, sizeof linea, "evaluaciones %lld\nsesiones %d\n", static_cast<long long>(evaluaciones),
                  HaySolucion ? UltimaSesion + 1 : 0);
    t += linea;
    t += "# sesion fila asig grup prof elegido copia aula elegida copia reasig(grup prof aula) reparto "
         "siguiente flags hueco duracion alumnos tipo bloque(pos num) edificio ncon tipocon nivelcon\n";
    for (int i = 0; HaySolucion && i <= UltimaSesion; ++i) {
        const Sesion& s = ListaSesiones[i];
        std::snprintf(linea, sizeof linea, "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d\n",
                      i, s.FilaAsig, s.Asig, s.Grup, s.Prof, s.ProfElegido, s.CopiaProfElegido, s.Aula,
                      s.AulaElegida, s.CopiaAulaElegida, s.GrupReasig, s.ProfReasig, s.AulaReasig, s.FilaAsigProf,
                      s.Siguiente, s.Flags, s.Hueco, s.Duracion, s.NumAlum, s.TIPO, s.PosBloque, s.NumBloque,
                      s.EDIFICIO, s.NCON, s.TIPOCON, s.NIVELCON);
        t += linea;
    }
    t += "# reparto: grupos dados a cada profesor\n";
    for (int q = 0; q < NumAsigProf; ++q) {
        std::snprintf(linea, sizeof linea, "%d", q);
        t += linea;
        for (uint8_t dados : ListaAsigProf[q].Asignados) {
            std::snprintf(linea, sizeof linea, " %d", dados);
            t += linea;
        }
        t += '\n';
    }
    return t;
}

bool EscribirVolcado(const std::string& ruta, int64_t evaluaciones)
{
    // Binary mode keeps the '\n' endings as written, so two dumps can be compared byte for byte,
    // and trunc replaces any earlier file.
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << VolcarSolucion(evaluaciones);
    f.close();
    // The stream state after close reflects any failure to open, write or flush.
    return static_cast<bool>(f);
}

} // namespace sintetico
