/*
 * Builds the two teacher pages as text tables, one row per teacher, reading each teacher's
 * occupancy grid directly or through CalcularHuecos.
 */
#include "solution/InfoProfesores.h"

#include "model/Datos.h"
#include "platform/core/Formato.h"
#include "shell/Configuracion.h"
#include "solution/Huecos.h"
#include "solution/Seleccion.h"

#include <algorithm>
#include <string>

namespace {

std::string Numero(int i) { return std::to_string(i + 1); }

// Hours of a count of half periods, as the page shows them.
std::string Horas(double horas) { return core::Formatear("%2.1f ", horas); }

} // namespace

TablaTexto ProfesoresDisponibles()
{
    TablaTexto t;
    t.Titulo = "Cuadro de profesores sin clase";
    t.Cabeceras = {"N\xBA", TextoCampo(TextoProf)};
    t.Muestras = {"0000", ""};
    // Days past the seventh get no columns; each column is headed by the day's first letter and
    // the period number.
    const int dias = std::min(NumDias, 7);
    for (int d = 0; d < dias; ++d) {
        for (int p = 0; p < NumHoras; ++p) {
            // A day without a name gives an empty heading, as the C text ends at its NUL.
            const char letra = NombresDias[d][0];
            t.Cabeceras.push_back(letra ? core::Formatear("%c%d", letra, p + 1) : std::string());
            t.Muestras.push_back("OOO");
        }
    }
    const int porDia = 2 * NumHoras;
    for (int i = 0; i < NumProf; ++i) {
        const EntidadHorario& prof = ListaProf[i];
        std::vector<std::string> fila = {Numero(i), TextoCampo(prof.NOMBRE)};
        for (int d = 0; d < dias; ++d) {
            for (int p = 0; p < NumHoras; ++p) {
                // Each day holds 2*NumHoras half-period slots and a period covers two of them:
                // with NumHoras 6, day 1 period 2 reads slots 16 and 17. A teacher without a grid
                // shows free everywhere.
                const int h = d * porDia + 2 * p;
                const bool libre = !prof.Ocupacion || (prof.Ocupacion[h] < 0 && prof.Ocupacion[h + 1] < 0);
                fila.push_back(libre ? "D" : "");
            }
        }
        t.Filas.push_back(std::move(fila));
    }
    return t;
}

TablaTexto InformeHorariosProfesores()
{
    TablaTexto t;
    t.Titulo = "Informe de horarios de profesores";
    t.Cabeceras = {"N\xBA",   "Abrev.", TextoCampo(TextoProf), "Puestas", "Sin poner", "Huecos", "Permanencia",
                   "H.Disp.Exteriores"};
    t.Muestras = {"0000", "OOOOO", "", "OOOOOOO", "OOOOOOO", "OOOOOOO", "OOOOOOOOO", "OOOOOOOOO000"};
    for (int i = 0; i < NumProf; ++i) {
        const EntidadHorario& prof = ListaProf[i];
        const HuecosEntidad h = CalcularHuecos(ListaProf, i);
        // Half-period counts times 0.5 give hours; the last column is the week's periods less half
        // the permanence by integer division: 5 days of 6 periods with permanence 45 gives 30 - 22
        // = 8.
        t.Filas.push_back({Numero(i), TextoCampo(prof.ABREV), TextoCampo(prof.NOMBRE), Horas(h.Puestas * 0.5),
                           Horas(h.SinPoner * 0.5), Horas(h.Huecos * 0.5), Horas(h.Permanencia * 0.5),
                           Horas(NumDias * NumHoras - h.Permanencia / 2)});
    }
    return t;
}
