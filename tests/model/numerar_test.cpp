/*
 * Tests that Numerar orders the subject rows from easiest to hardest by a difficulty score,
 * checking each score against hand-worked sums. Each test builds a small model through the prueba
 * helpers and calls Numerar (or CalcularDificultadAsig after AsignaClav). It then reads the global
 * results: OrdenAsig, the load and weighting tables, and the ratio pointers that must be gone
 * afterwards. All of this state is global, so SetUp and TearDown reset it around every test. The
 * scripted dialog replies in mensajes must be queued before the call that shows them.
 */
#include "model/Apila.h"
#include "model/Claves.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Numerar.h"
#include "platform/ui/Estado.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using prueba::Grupo;

using prueba::FilaPrueba;

class Numerar_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The model has 5 days of 6 periods, which the tests count as 12 slots a day and 60 a
        // week. The three subject names give the rows something to refer to.
        prueba::ReiniciarModelo(5, 6);
        // With checks off, most tests need no scripted prompt. The warnings test turns them on and
        // queues the yes answer itself.
        HacerComprobaciones = 0;
        ComprobacionActiva = 1;
        prueba::AnadirNomAsg("MAT");
        prueba::AnadirNomAsg("LEN");
        prueba::AnadirNomAsg("ING");
    }
    void TearDown() override
    {
        // Freeing the work tables here keeps one test's arrays from reaching the next. The checks
        // flag goes back to its default of 1.
        LiberarTablasTrabajo();
        HacerComprobaciones = 1;
    }

    // Marks of a week of 60 slots with the first `prohibidos` forbidden.
    static std::string Cuadro(int prohibidos)
    {
        // Cuadro(20) gives 20 'x' then 40 '.', so prohibidos must lie in 0 to 60.
        return std::string(static_cast<size_t>(prohibidos), 'x') + std::string(60 - prohibidos, '.');
    }

    // Expected messages must be queued with Espera before the Numerar call that raises them.
    MensajesGuion mensajes;
};

TEST_F(Numerar_, DificultadEstructuralDeLosEjemplos)
{
    Grupo("1A");
    const int simple = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "4", .sesi = "22"});
    const int media = prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .nhoras = "4\xBD", .sesi = "2\xBD" "2"});
    const int bloque = prueba::AnadirFilaAsig({.asig = "ING", .grup = "1A", .nhoras = "4", .sesi = "22",
                                               .ncon = 1, .nivelcon = 1, .sesicon = "(22)"});
    // A stray character gives a token that is a negative byte ('p': 128, -128).
    const int rara = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "4", .sesi = "2p"});
    ASSERT_EQ(AsignaClav(), 1);

    EXPECT_FLOAT_EQ(CalcularDificultadAsig(simple), 40.4f);  // 4 x 5 x 2 + 2 / 5
    EXPECT_FLOAT_EQ(CalcularDificultadAsig(media), 504.0f);  // (5 x 5 x 2 + 0.4) x 10
    EXPECT_FLOAT_EQ(CalcularDificultadAsig(bloque), 2020.0f); // 40.4 x (10 x 5)
    EXPECT_FLOAT_EQ(CalcularDificultadAsig(rara), 40.4f);    // the negative token is never the longest
}

TEST_F(Numerar_, LaCargaFrenteALosHuecosUtilesSumaSuTramo)
{
    // 4 hours (8 half periods) against 40, 12, 6 and no usable slots.
    const struct {
        int prohibidos;
        double d;
    } casos[] = {{20, 0.4}, {48, 8.0 / 12.0 * 10.0}, {54, 8.0 / 6.0 * 20.0}, {60, 8.0 * 20.0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.prohibidos);
        // Each case rebuilds the model, so the single row is OrdenAsig[0] and no earlier group's
        // grid is involved.
        prueba::ReiniciarModelo(5, 6);
        prueba::AnadirNomAsg("MAT");
        Grupo("1A", "1", "A", Cuadro(c.prohibidos).c_str());
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "4", .sesi = "1111"});
        ASSERT_EQ(Numerar(), 1);
        ASSERT_NE(OrdenAsig, nullptr);
        // Huecos is the count of usable slots, e.g. 60 - 20 = 40.
        EXPECT_EQ(OrdenAsig[0].Huecos, 60 - c.prohibidos);
        // Four sessions of 2: 2 x 5 x 2 + 4 / 5 = 20.8.
        EXPECT_NEAR(OrdenAsig[0].Dificultad, 20.8 + c.d, 1e-4);
    }
}

TEST_F(Numerar_, ProfesorYAulaElegidosPesanMedio)
{
    Grupo("1A", "1", "A");
    prueba::AnadirProf("P1");
    prueba::AnadirAula("A1");
    prueba::AnadirAula("A2");
    prueba::AnadirAsigProf("MAT", "1", "A", {{"P1", 2}});
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .nhoras = "2", .sesi = "2"});
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "*", .nhoras = "2", .sesi = "2"});
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "*", .aula = "A*", .nhoras = "2", .sesi = "2"});
    ASSERT_EQ(Numerar(), 1);

    // 4 x 5 x 2 + 1 / 5, plus 4 / 60 x 2; the ratios are 0 without the warnings.
    const float base = 40.2f + 4.0f / 60.0f * 2.0f;
    std::vector<float> dificultad(3);
    // OrdenAsig is sorted, so scores are mapped back by Fila. Row 0 names its teacher. Row 1's "*"
    // teacher adds 0.5, and row 2's "A*" room adds a further 0.5.
    for (int k = 0; k < 3; ++k)
        dificultad[OrdenAsig[k].Fila] = OrdenAsig[k].Dificultad;
    EXPECT_NEAR(dificultad[0], base, 1e-4);
    EXPECT_NEAR(dificultad[1], base + 0.5f, 1e-4);
    EXPECT_NEAR(dificultad[2], base + 1.0f, 1e-4);
}

TEST_F(Numerar_, LasFilasQuedanOrdenadasDeLaMasFacilALaMasDificil)
{
    Grupo("1A");
    Grupo("1B");
    // Difficulty: structure + hours against 60 usable slots (+ connection size).
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "6", .sesi = "222"});       // 40.6 + 0.4
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .nhoras = "2", .sesi = "2"});         // 40.2 + 0.13
    prueba::AnadirFilaAsig({.asig = "ING", .grup = "1A", .nhoras = "1\xBD", .sesi = "1\xBD"}); // 302 + 0.1
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1B", .nhoras = "1", .sesi = "1"});         // 20.2 + 0.07
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1B", .nhoras = "2", .sesi = "2", .ncon = 3,
                            .nivelcon = 1, .sesicon = "2"});                                     // 40.2 + 0.13 + 1
    ASSERT_EQ(Numerar(), 1);

    std::vector<int> filas;
    for (int k = 0; k < NumFilasAsig; ++k) {
        filas.push_back(OrdenAsig[k].Fila);
        if (k > 0) {
            EXPECT_LE(OrdenAsig[k - 1].Dificultad, OrdenAsig[k].Dificultad);
        }
    }
    // The trailing sums give 20.27 (row 3), 40.33 (row 1), 41.0 (row 0), 41.33 (row 4) and 302.1
    // (row 2), hence this order.
    EXPECT_EQ(filas, (std::vector<int>{3, 1, 0, 4, 2}));
    // The ratios and connection sizes live only during the ordering.
    EXPECT_EQ(RatioGrup, nullptr);
    EXPECT_EQ(RatioProf, nullptr);
    EXPECT_EQ(RatioAula, nullptr);
    EXPECT_EQ(PesoConexion, nullptr);
    EXPECT_NE(CargasGrup, nullptr);
    // Loads are in half periods. 1A holds 6 + 2 + 1.5 hours, which is 19 halves. 1B holds 1 + 2
    // hours, which is 6 halves.
    EXPECT_EQ(CargasGrup[0], 19);
    EXPECT_EQ(CargasGrup[1], 6);
    EXPECT_EQ(PonderacionesGrup[0], 2); // weighted 19 / load 19 + 1
}

TEST_F(Numerar_, LosRatiosDeLasAdvertenciasEntranEnLaDificultad)
{
    Grupo("1A", "1", "A", Cuadro(20).c_str());
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "4", .sesi = "22"});
    HacerComprobaciones = 1;
    mensajes.Espera(ui::IDYES, " ¿ HACER COMPROBACIONES ? ");
    ASSERT_EQ(Numerar(), 1);
    // 40.4 + load 8 / 40 available + 8 / 40 x 2.
    EXPECT_NEAR(OrdenAsig[0].Dificultad, 40.4 + 0.2 + 0.4, 1e-4);
}

TEST_F(Numerar_, UnaComprobacionFallidaNoDejaTablasDeTrabajo)
{
    Grupo("1A");
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "2", .sesi = "2"});
    ASSERT_EQ(Numerar(), 1);
    ASSERT_NE(CargasProf, nullptr);

    // Without rows the check blocks: every work array is gone, none dangles.
    NumFilasAsig = 0;
    mensajes.Espera(ui::IDOK, "Los errores impiden generar solucion.");
    EXPECT_EQ(Numerar(), 0);
    EXPECT_EQ(NumErrores, 1);
    // Each table is cast to const void* so the single list can hold arrays of different element
    // types.
    for (const void* p : {static_cast<const void*>(UsoAulas), static_cast<const void*>(AlumnosProf),
                          static_cast<const void*>(CargasProf), static_cast<const void*>(CargasGrup),
                          static_cast<const void*>(CargasAula), static_cast<const void*>(PonderacionesGrup),
                          static_cast<const void*>(RatioGrup), static_cast<const void*>(RatioProf),
                          static_cast<const void*>(RatioAula), static_cast<const void*>(PesoConexion),
                          static_cast<const void*>(OrdenAsig)})
        EXPECT_EQ(p, nullptr);
    // Apila has nothing to build from.
    EXPECT_EQ(Apila(), 0);
}

TEST_F(Numerar_, LosContadoresDelRepartoEmpiezanEnCero)
{
    Grupo("1A", "1", "A");
    prueba::AnadirProf("P1");
    const int q = prueba::AnadirAsigProf("MAT", "1", "A", {{"P1", 1}});
    // A nonzero count is planted first, so the expectation shows Numerar resets it rather than
    // merely finding zero.
    ListaAsigProf[q].Asignados[0] = 3;
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "*", .nhoras = "2", .sesi = "2"});
    ASSERT_EQ(Numerar(), 1);
    EXPECT_EQ(ListaAsigProf[q].Asignados[0], 0);
}


TEST_F(Numerar_, LosTresPasosSeVenEnElPanelYApilaLosBorra)
{
    Grupo("1A");
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "2", .sesi = "2"});
    // The recorder is created before Numerar so it captures the clock and every text shown on the
    // panel.
    prueba::EstadoGrabado estado;
    ASSERT_EQ(Numerar(), 1);
    // The clock is still shown between Numerar and Apila. Apila is the call that stops it.
    EXPECT_TRUE(estado.Reloj());
    ASSERT_EQ(Apila(), 1);
    EXPECT_FALSE(estado.Reloj());
    std::vector<std::string> pasos;
    // Only texts starting with the organizing prefix are kept, since the panel also shows other
    // messages.
    for (const auto& t : estado.textos) {
        if (t.rfind("-Un momento... organizando", 0) == 0)
            pasos.push_back(t);
    }
    EXPECT_EQ(pasos, (std::vector<std::string>{"-Un momento... organizando(Paso 1).",
                                               "-Un momento... organizando(Paso 2).",
                                               "-Un momento... organizando(Paso 3)."}));
    // The last text is empty: Apila leaves the panel cleared.
    EXPECT_EQ(estado.textos.back(), "");
}

} // namespace
