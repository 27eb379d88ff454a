// The results guard: a full generation of a synthetic school with a fixed
// seed gives, session by session, the timetable stored in tests/data/volcados,
// with the same number of candidate slots evaluated. A change that moves a
// single session fails here; a change of results that is wanted stores the
// new dumps in the same commit (MORVADIN_VOLCADOS=1 writes them).
#include "bench/AnfitrionBanco.h"
#include "bench/Sintetico.h"
#include "bench/Verificacion.h"
#include "bench/Volcado.h"

#include "generator/ColocarAnillo.h"
#include "generator/CondicionesGen.h"
#include "generator/Generador.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Caso {
    const char* escuela;
    uint32_t semilla; // the school's and the run's, as bench/medir.sh runs them
    int potencia;
};

std::string Nombre(const Caso& c)
{
    return std::string(c.escuela) + "-" + std::to_string(c.semilla) + "-p" + std::to_string(c.potencia);
}

std::string Leer(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// The first line where two dumps differ, for the failure message.
std::string PrimeraDiferencia(const std::string& a, const std::string& b)
{
    std::istringstream x(a), y(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool ha = static_cast<bool>(std::getline(x, la));
        const bool hb = static_cast<bool>(std::getline(y, lb));
        if (!ha && !hb)
            return "";
        if (!ha || !hb || la != lb)
            return "line " + std::to_string(n) + ": \"" + la + "\" stored \"" + lb + "\"";
    }
}

class GuardaResultados : public ::testing::TestWithParam<Caso> {};

TEST_P(GuardaResultados, ElHorarioEsElGuardado)
{
    const Caso c = GetParam();
    // What the generator keeps from one run to the next, as a fresh program has it.
    UltimaIntentadaTodas = UltimaIntentadaNoColocadas = UltimaIntentadaDesplazadas = 0;
    FlexPrimera = FlexActual = -1;
    CondicionesPorDefecto();
    AjustesGen ajustes = AjustesDesdeCondiciones();
    ajustes.Potencia = c.potencia;
    sintetico::Parametros p;
    ASSERT_TRUE(sintetico::ParametrosPorNombre(c.escuela, c.semilla, p));
    ASSERT_TRUE(sintetico::CargarEnModelo(sintetico::GenerarEscuela(p)));

    AnfitrionBanco anfitrion(c.semilla);
    const ResultadoGen r = GenerarSinVentana("PonerTodas", ajustes, c.semilla, &anfitrion);
    ASSERT_TRUE(r.terminado);
    EXPECT_TRUE(sintetico::VerificarSolucion().Correcta());

    const std::string volcado = sintetico::VolcarSolucion(anfitrion.Evaluaciones());
    const std::string ruta = MORVADIN_SOURCE_DIR "/tests/data/volcados/" + Nombre(c) + ".txt";
    if (std::getenv("MORVADIN_VOLCADOS")) {
        ASSERT_TRUE(sintetico::EscribirVolcado(ruta, anfitrion.Evaluaciones()));
    }
    const std::string guardado = Leer(ruta);
    ASSERT_FALSE(guardado.empty()) << ruta;
    EXPECT_TRUE(volcado == guardado) << PrimeraDiferencia(volcado, guardado);
}

INSTANTIATE_TEST_SUITE_P(Escuelas, GuardaResultados,
                         // The meeting of 100 teachers is one ring of 100 sessions, which
                         // this run displaces (seed 14 is the first where one candidate
                         // meets it at two members far apart along its links).
                         ::testing::Values(Caso{"small", 1, 2}, Caso{"small", 1, 4}, Caso{"mid", 1, 2},
                                           Caso{"mid", 1, 4}, Caso{"reunion", 14, 4}),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                             std::string n = Nombre(i.param);
                             for (char& ch : n)
                                 if (ch == '-')
                                     ch = '_';
                             return n;
                         });

} // namespace
