#include "bench/Diagnostico.h"
#include "bench/Sintetico.h"
#include "bench/Verificacion.h"

#include "generator/CondicionesGen.h"
#include "generator/Generador.h"
#include "model/Datos.h"
#include "support/MensajesGuion.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace sintetico;

namespace {

void CargarPequena(uint32_t semilla)
{
    Parametros p;
    ASSERT_TRUE(ParametrosPorNombre("small", semilla, p));
    ASSERT_TRUE(CargarEnModelo(GenerarEscuela(p)));
    CondicionesPorDefecto();
}

} // namespace

// What a planner does when a full generation leaves sessions unplaced: the
// depth slider one notch up and "Poner no colocadas" on the solution in
// memory. The small school of seed 1 leaves a ring at Potencia 2 that only a
// chain of two moves can place.
TEST(GeneracionSintetica, UnaBusquedaMasProfundaColocaLoQueLaPotenciaDosDejo)
{
    ASSERT_NO_FATAL_FAILURE(CargarPequena(1));
    AjustesGen ajustes = AjustesDesdeCondiciones();
    ajustes.Potencia = 2;
    MensajesGuion mensajes;
    // Yes: the checks give Numerar its load ratios, hence the ring order.
    mensajes.Espera(ui::IDYES, " ¿ HACER COMPROBACIONES ? ").Espera(ui::IDNO, "Salvar solución?");
    const ResultadoGen primera = GenerarSinVentana("PonerTodas", ajustes, 1);
    ASSERT_TRUE(primera.terminado);
    ASSERT_GT(primera.sinColocar, 0) << "the school no longer shows what this test is about";
    EXPECT_TRUE(VerificarSolucion().Correcta());

    mensajes.Espera(ui::IDNO, "Salvar solución?");
    ajustes.Potencia = 3;
    const ResultadoGen segunda = GenerarSinVentana("PonerNoColocadas", ajustes, 4);
    EXPECT_TRUE(mensajes.Agotado());
    EXPECT_TRUE(segunda.terminado);
    EXPECT_EQ(segunda.sesiones, primera.sesiones);
    EXPECT_EQ(segunda.sinColocar, 0);
    const InformeVerificacion v = VerificarSolucion();
    EXPECT_TRUE(v.Correcta()) << (v.fallos.empty() ? "" : v.fallos.front());
    EXPECT_EQ(v.colocadas, primera.sesiones);
}

// The generator's evaluation of a direct fit against one read straight off
// the grids, the marks and the rules of the day, for every ring of a finished
// timetable taken out in turn and every slot of the week. The second school
// adds guard duties, rows without a group: one a day for each teacher, so a
// guard taken out cannot go back to a day that holds another one of its
// teacher's. The third adds a room pattern "*a" that only the room "Tal"
// matches, the letter's case respected: the home rooms A01 to A08 hold an
// "A" and must not be taken for it.
TEST(GeneracionSintetica, LaEvaluacionCoincideConLoQueDicenLasRejillas)
{
    enum class Variante { Base, Guardias, AulaEnOtroCaso };
    for (const Variante v : {Variante::Base, Variante::Guardias, Variante::AulaEnOtroCaso}) {
        SCOPED_TRACE(static_cast<int>(v));
        Parametros p;
        ASSERT_TRUE(ParametrosPorNombre("small", 2, p));
        Escuela e = GenerarEscuela(p);
        if (v == Variante::Guardias) {
            e.asignaturas.push_back({"Guardia", "GUAR", "GUARDIA", 1});
            for (int t = 0; t < 4; ++t) {
                Fila f;
                f.asig = "GUAR";
                f.prof = e.profesores[static_cast<size_t>(t)].abrev;
                f.nhoras = "3";
                f.sesi = "111";
                e.filas.push_back(f);
            }
        }
        if (v == Variante::AulaEnOtroCaso) {
            // "Tal" can be used on the first two days only.
            Aula taller;
            taller.abrev = "Tal";
            taller.nombre = "Taller";
            taller.cuadro = std::string(static_cast<size_t>(e.HuecosSemana()), '.');
            for (int k = 2 * e.horas * 2; k < e.HuecosSemana(); ++k)
                taller.cuadro[static_cast<size_t>(k)] = 'x';
            e.aulas.push_back(taller);
            e.asignaturas.push_back({"Taller", "TALL", "TALLER", 1});
            // The groups' weeks are full: rows of a teacher alone.
            for (int t = 0; t < 2; ++t) {
                Fila f;
                f.asig = "TALL";
                f.prof = e.profesores[static_cast<size_t>(t)].abrev;
                f.aula = "*a";
                f.nhoras = "1";
                f.sesi = "1";
                e.filas.push_back(f);
            }
        }
        ASSERT_TRUE(CargarEnModelo(e));
        CondicionesPorDefecto();
        AjustesGen ajustes = AjustesDesdeCondiciones();
        MensajesGuion mensajes;
        mensajes.Espera(ui::IDYES, " ¿ HACER COMPROBACIONES ? ").Espera(ui::IDNO, "Salvar solución?");
        ASSERT_TRUE(GenerarSinVentana("PonerTodas", ajustes, 2).terminado);
        if (v == Variante::AulaEnOtroCaso) {
            // Both workshop sessions placed, so that the contrast takes them out.
            int enTaller = 0;
            for (int s = 0; s <= UltimaSesion; ++s) {
                const FilaAsig* f = ObtenerFilaAsig(ListaSesiones[s].FilaAsig);
                enTaller += f && std::strcmp(f->AULA, "*a") == 0 && ListaSesiones[s].Hueco >= 0;
            }
            ASSERT_EQ(enTaller, 2);
        }

        std::FILE* salida = std::tmpfile();
        ASSERT_NE(salida, nullptr);
        EXPECT_EQ(ContrastarEvaluacion(salida), 0);
        std::fclose(salida);
        EXPECT_TRUE(VerificarSolucion().Correcta()) << "every ring is back where it was";
    }
}
