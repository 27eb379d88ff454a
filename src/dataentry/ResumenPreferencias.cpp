/*
 * Builds the text grid of the preference summary. One count call fills four counters for each day
 * and period from the trimmed patterns, and those counters are laid out under day, half and key
 * headings.
 */
#include "dataentry/ResumenPreferencias.h"

#include "model/Datos.h"
#include "model/Marcas.h"
#include "model/Textos.h"
#include "platform/core/Formato.h"
#include "shell/Configuracion.h"

#include <cstring>
#include <vector>

std::string PatronResumen(const std::string& texto)
{
    char p[5] = {};
    // Only the first 4 characters count: "  ab cd" becomes "  ab", then "ab".
    std::strncpy(p, texto.c_str(), 4);
    QuitarBlancosInicio(p);
    QuitarBlancosFinal(p);
    return p;
}

std::vector<std::vector<std::string>> TextosResumenPref(int clase, const PatronesResumen& patrones)
{
    const int columnas = 2 * NumDias + 1;
    std::vector<std::vector<std::string>> t(static_cast<std::size_t>(NumHoras + 3),
                                            std::vector<std::string>(static_cast<std::size_t>(columnas)));
    // Four counters per slot, day-major: c[0]/c[1] feed the first half column and c[2]/c[3] the
    // second.
    std::vector<int32_t> contadores(static_cast<std::size_t>(NumDias * NumHoras * 4), 0);
    ContarDisponibilidad(PatronResumen(patrones.asig).c_str(), PatronResumen(patrones.grup).c_str(),
                         PatronResumen(patrones.prof).c_str(), PatronResumen(patrones.aula).c_str(), clase,
                         contadores.data());
    t[1][0] = "Hora";
    for (int d = 0; d < NumDias; ++d) {
        t[0][2 * d + 1] = NombresDias[d];
        // Half headings are written only with half periods; the key row is written under both
        // columns either way.
        if (MediasHoras) {
            t[1][2 * d + 1] = "1\xAA Mitad";
            t[1][2 * d + 2] = "2\xAA Mitad";
        }
        t[2][2 * d + 1] = t[2][2 * d + 2] = ".p/xz";
    }
    for (int p = 0; p < NumHoras; ++p) {
        std::vector<std::string>& fila = t[static_cast<std::size_t>(3 + p)];
        fila[0] = core::Formatear("%2d", p + 1);
        for (int d = 0; d < NumDias; ++d) {
            const int32_t* c = &contadores[static_cast<std::size_t>((d * NumHoras + p) * 4)];
            fila[2 * d + 1] = core::Formatear("%d/%d", c[0], c[1]);
            fila[2 * d + 2] = core::Formatear("%d/%d", c[2], c[3]);
        }
    }
    return t;
}
