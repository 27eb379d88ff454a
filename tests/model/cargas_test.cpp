/*
 * Checks the load functions, which sum a group's, teacher's or room's hours over the assignment
 * rows in half hours, so 3 hours count as 6. Each test starts from a reset model with subjects
 * MAT, FIS and LEN, groups G0 and G1 of level 1 course A and G2 of level 2 course B, teachers P0
 * and P1 and room A0. The keys behind the sums are built on the first query and describe the rows
 * of that build, so a test that adds rows after a query frees them with LiberarClaves before
 * asking again.
 */
#include "model/Cargas.h"
#include "model/Claves.h"
#include "model/Textos.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using prueba::AnadirFilaAsig;

class Cargas : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::ReiniciarModelo();
        for (const char* a : {"MAT", "FIS", "LEN"})
            prueba::AnadirNomAsg(a);
        prueba::AnadirGrup("G0", "1", "A");
        prueba::AnadirGrup("G1", "1", "A");
        prueba::AnadirGrup("G2", "2", "B");
        prueba::AnadirProf("P0");
        prueba::AnadirProf("P1");
        prueba::AnadirAula("A0");
    }
};

TEST_F(Cargas, FilasSinConexionSumanSusHoras)
{
    AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "P0", .aula = "A0", .nhoras = " 3", .sesi = "111"});
    AnadirFilaAsig({.asig = "FIS", .grup = "G0", .prof = "P1", .aula = "A*", .nhoras = "2", .sesi = "11"});
    EXPECT_EQ(ListaClaves, nullptr);
    // (3 + 2) hours x 2 = 10 half hours; the key list exists only after this first query.
    EXPECT_EQ(CalcularCargaGrup(0), 10);
    EXPECT_NE(ListaClaves, nullptr); // built on demand
    EXPECT_EQ(CalcularCargaProf(0), 6);
    EXPECT_EQ(CalcularCargaAula(0), 6); // the room pattern belongs to no room
    EXPECT_EQ(CalcularCargaGrup(1), 0);
    EXPECT_STREQ(ObtenerFilaAsig(0)->NHORAS, " 3"); // the rows are only read

    // A malformed hours text counts as -1.
    AnadirFilaAsig({.asig = "LEN", .grup = "G0", .nhoras = "x"});
    // The keys still describe the first two rows; freeing them makes the next query rebuild with
    // the third, giving 10 - 1 = 9, so the -1 is added as it stands, not doubled.
    LiberarClaves();
    EXPECT_EQ(CalcularCargaGrup(0), 9);
}

TEST_F(Cargas, UnaConexionCuentaUnaVezPorEntidad)
{
    AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "P0", .aula = "A0", .nhoras = "4",
                    .ncon = 5, .nivelcon = 1, .sesicon = "2.2"});
    AnadirFilaAsig({.asig = "FIS", .grup = "G0", .prof = "P0", .aula = "A0", .nhoras = "4",
                    .ncon = 5, .nivelcon = 2, .sesicon = "22"});
    // Parallel levels of one group take the same time; a teacher or room adds them.
    EXPECT_EQ(CalcularCargaGrup(0), 8);
    // Teacher P0 and room A0 take the 8 half hours of each level, 8 + 8 = 16.
    EXPECT_EQ(CalcularCargaProf(0), 16);
    EXPECT_EQ(CalcularCargaAula(0), 16);
    // The first argument picks the kind of entity, 1 group, 2 teacher and 3 room; 4 and 0 give 0
    // here.
    EXPECT_EQ(CalcularCargaEntidad(1, 0), 8);
    EXPECT_EQ(CalcularCargaEntidad(2, 0), 16);
    EXPECT_EQ(CalcularCargaEntidad(3, 0), 16);
    EXPECT_EQ(CalcularCargaEntidad(4, 0), 0);
    EXPECT_EQ(CalcularCargaEntidad(0, 0), 0);
}

TEST_F(Cargas, DentroDeUnAmbitoLasFilasDeCadaEntidadSonLasDeSusClaves)
{
    AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "P0", .aula = "A0", .nhoras = "3", .sesi = "111"});
    AnadirFilaAsig({.asig = "FIS", .grup = "G1", .prof = "P0", .nhoras = "2", .sesi = "11"});
    AnadirFilaAsig({.asig = "LEN", .grup = "G0", .prof = "P1", .aula = "A0", .nhoras = "1", .sesi = "1"});
    const auto cargas = [] {
        return std::vector<int>{CalcularCargaGrup(0), CalcularCargaGrup(1), CalcularCargaGrup(2),
                                CalcularCargaProf(0), CalcularCargaProf(1), CalcularCargaAula(0)};
    };
    // G0 has rows of 3 and 1 hours, 8 half hours; G1 has 2 hours, 4; P0 has 3 + 2 = 10; P1 has 2;
    // A0 has 3 + 1 = 8, since the FIS row names no room.
    const std::vector<int> esperadas{8, 4, 0, 10, 2, 8};
    EXPECT_EQ(cargas(), esperadas);
    {
        // The same sums while a query scope is open; this scope closes at the brace, before the
        // rows change.
        AmbitoConsultas consultas;
        EXPECT_EQ(cargas(), esperadas);
    }
    // New keys between two scopes: the rows of each entity are those of the new keys.
    std::strcpy(ListaFilasAsig[1].GRUP, "G0");
    std::strcpy(ListaFilasAsig[2].PROF, "P0");
    // AsignaClav rebuilds the keys from the edited rows, and the scope opened after it indexes
    // those new keys.
    ASSERT_EQ(AsignaClav(), 1);
    AmbitoConsultas consultas;
    // All three rows now belong to G0 and P0, 6 hours or 12 half hours; G1 and P1 drop to 0 and A0
    // is unchanged.
    EXPECT_EQ(cargas(), (std::vector<int>{12, 0, 0, 12, 0, 8}));
}

TEST_F(Cargas, LasHorasFueraDeLasColumnasSeSuman)
{
    AnadirFilaAsig({.asig = "MAT", .grup = "G0", .nhoras = "5", .sesi = "221", .ncon = 3, .nivelcon = 1,
                    .sesicon = "22"});
    // The connected sessions "22" cover 4 hours, 8 half hours, and the fifth hour outside them
    // adds 2.
    EXPECT_EQ(CalcularCargaGrup(0), 8 + 2);
}

TEST_F(Cargas, SinNivelLasFilasDeUnaColumnaCuentanUnaVez)
{
    AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "P0", .nhoras = "2", .ncon = 6, .sesicon = "2"});
    AnadirFilaAsig({.asig = "FIS", .grup = "G0", .prof = "P0", .nhoras = "2", .ncon = 6, .sesicon = "2"});
    // Without a level both rows share one column of connection 6, so their 2 hours count once, 4
    // half hours, for the teacher as well.
    EXPECT_EQ(CalcularCargaGrup(0), 4);
    EXPECT_EQ(CalcularCargaProf(0), 4);
}

TEST_F(Cargas, UnNumeroDeConexionFueraDeRangoNoEsConexion)
{
    AnadirFilaAsig({.asig = "MAT", .grup = "G0", .nhoras = "2", .ncon = 0, .nivelcon = 1, .sesicon = "2"});
    AnadirFilaAsig({.asig = "FIS", .grup = "G0", .nhoras = "3", .ncon = 1500, .nivelcon = 1, .sesicon = "3"});
    AnadirFilaAsig({.asig = "LEN", .grup = "G0", .nhoras = "1", .ncon = -4, .nivelcon = 1, .sesicon = "1"});
    // Numbers 0, 1500 and -4 are not connections, so the rows add separately: 2 + 3 + 1 hours, 12
    // half hours.
    EXPECT_EQ(CalcularCargaGrup(0), 12);
    ListaNomAsg[0].POND = 2;
    ListaNomAsg[1].POND = 3;
    ListaNomAsg[2].POND = 1;
    // Each row's half hours times its subject's weight, 4 x 2 + 6 x 3 + 2 x 1 = 28, integer
    // divided by the total 12, plus 1, gives 3.
    EXPECT_EQ(CalcularCargaPonderadaGrup(0, 12), (8 + 18 + 2) / 12 + 1);
}

TEST_F(Cargas, ElProfesorSumaLosGruposDelReparto)
{
    AnadirFilaAsig({.asig = "MAT", .grup = "G2", .prof = "*", .nhoras = "4"});
    AnadirFilaAsig({.asig = "MAT", .grup = "G1", .prof = "*", .nhoras = "3"});
    prueba::AnadirAsigProf("MAT", "1", "A", {{"P0", 1}, {"P9", 1}, {"P1", 2}});
    // G1 is the only level 1 course A group with a MAT row, 3 hours or 6 half hours; G2 gives 8.
    EXPECT_FLOAT_EQ(CalcularHorasAsigNivelCurso("MAT", "1", "A"), 6.0f);
    EXPECT_FLOAT_EQ(CalcularHorasAsigNivelCurso("MAT", "2", "B"), 8.0f);
    EXPECT_FLOAT_EQ(CalcularHorasAsigNivelCurso("FIS", "1", "A"), 0.0f);
    // P1 takes two groups in the distribution, 2 x 6 = 12, and P0 one; P9 names no teacher of the
    // model.
    EXPECT_EQ(CalcularCargaProf(1), 12);
    EXPECT_EQ(CalcularCargaProf(0), 6);
    EXPECT_EQ(CalcularCargaGrup(1), 6);
}

TEST_F(Cargas, ConConexionLasHorasSeRepartenEntreSusFilas)
{
    AnadirFilaAsig({.asig = "MAT", .grup = "G1", .prof = "*", .nhoras = "3", .ncon = 9, .nivelcon = 1,
                    .sesicon = "111"});
    AnadirFilaAsig({.asig = "MAT", .grup = "G2", .prof = "*", .nhoras = "3", .ncon = 9, .nivelcon = 2,
                    .sesicon = "111"});
    AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "*", .nhoras = "3", .ncon = 9, .nivelcon = 3,
                    .sesicon = "111"});
    AnadirFilaAsig({.asig = "FIS", .grup = "G1", .prof = "P0", .nhoras = "3", .ncon = 9, .nivelcon = 4,
                    .sesicon = "111"});
    prueba::AnadirAsigProf("MAT", "1", "A", {{"P8", 1}, {"P9", 1}, {"P1", 2}});
    EXPECT_FLOAT_EQ(CalcularHorasAsigNivelCurso("MAT", "1", "A"), 2.0f);
    // Teacher P1's share of 2 groups doubles the 2.0 above into a load of 4.
    EXPECT_EQ(CalcularCargaProf(1), 4);
}

TEST_F(Cargas, CargaPonderadaDelGrupo)
{
    // With a total of 0 the result is 1, whether or not the group has rows.
    EXPECT_EQ(CalcularCargaPonderadaGrup(0, 0), 1);
    ListaNomAsg[0].POND = 3;
    ListaNomAsg[1].POND = 1;
    AnadirFilaAsig({.asig = "MAT", .grup = "G0", .nhoras = "4"});
    AnadirFilaAsig({.asig = "FIS", .grup = "G0", .nhoras = "4"});
    AnadirFilaAsig({.asig = "MAT", .grup = "G1", .nhoras = "4"});
    LiberarClaves(); // the keys describe the rows of their last build
    // MAT weighs 3 and FIS 1: (8 x 3 + 8 x 1) / 16 + 1 = 3; the MAT row of G1 is not counted for
    // G0.
    EXPECT_EQ(CalcularCargaPonderadaGrup(0, 16), 3);
    EXPECT_EQ(CalcularCargaPonderadaGrup(0, 0), 1);

    // The rows of one connection weigh once, by the first of them.
    ObtenerFilaAsig(0)->NCON = 4;
    ObtenerFilaAsig(1)->NCON = 4;
    LiberarClaves();
    // Only the first row, MAT with weight 3, counts: 8 x 3 = 24, and 24 / 16 + 1 = 2.
    EXPECT_EQ(CalcularCargaPonderadaGrup(0, 16), 24 / 16 + 1);
}

} // namespace
