#include "bench/Sintetico.h"
#include "bench/Verificacion.h"

#include "generator/CondicionesGen.h"
#include "generator/Generador.h"
#include "model/Datos.h"
#include "support/MensajesGuion.h"

#include <gtest/gtest.h>

using namespace sintetico;

// What a planner does when a full generation leaves sessions unplaced: the
// depth slider one notch up and "Poner no colocadas" on the solution in
// memory. The small school of seed 1 leaves a ring at Potencia 2 that only a
// chain of two moves can place.
TEST(Completar, UnaBusquedaMasProfundaColocaLoQueLaPotenciaDosDejo)
{
    Parametros p;
    ASSERT_TRUE(ParametrosPorNombre("small", 1, p));
    ASSERT_TRUE(CargarEnModelo(GenerarEscuela(p)));

    CondicionesPorDefecto();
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
