/*
 * Checks AsignaClav, which turns each assignment row into a key holding the indices of its
 * subject, group, teacher and room, its sessions as half-hour durations, its connection data and a
 * starting column, and builds a member list per connection number. A build returns 1, or 0 after
 * it shows a message box; LiberarClaves drops the keys so that ObtenerClaveAsig gives null until
 * the next build. The fixture holds subjects MAT and FIS, groups 1A and 2B, teacher P0 and rooms
 * A0 and A1, plus a MensajesGuion that fails on any box not announced with Espera.
 */
#include "model/Claves.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using prueba::AnadirFilaAsig;

class Claves : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::ReiniciarModelo();
        prueba::AnadirNomAsg("MAT");
        prueba::AnadirNomAsg("FIS");
        prueba::AnadirGrup("1A", "1", "A");
        prueba::AnadirGrup("2B", "2", "B");
        prueba::AnadirProf("P0");
        prueba::AnadirAula("A0");
        prueba::AnadirAula("A1");
    }
    // Reads connection n's member rows up to the -1 that ends the list; a connection without a
    // list gives an empty vector.
    static std::vector<int> Miembros(int n)
    {
        std::vector<int> v;
        for (const int32_t* m = ListaConexiones[n].Miembros; m && *m != -1; ++m)
            v.push_back(*m);
        return v;
    }
    MensajesGuion guion; // any unexpected box fails the test
};

TEST_F(Claves, ResuelveLasAbreviaturas)
{
    AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P0", .aula = "A1", .ncon = 3, .nivelcon = 2});
    AnadirFilaAsig({.asig = "QUI", .grup = "1*", .prof = "P*", .aula = "A*"});
    AnadirFilaAsig({.asig = "FIS", .grup = "9Z", .prof = "Z9", .aula = "B1"});
    ASSERT_EQ(AsignaClav(), 1);

    const ClaveAsig* k = ObtenerClaveAsig(0);
    EXPECT_EQ(k->Asig, 0);
    EXPECT_EQ(k->Grup, 0);
    EXPECT_EQ(k->Prof, 0);
    // A1 is the second room, index 1; FilaAsigProf stays -1 because the teacher is not '*'.
    EXPECT_EQ(k->Aula, 1);
    EXPECT_EQ(k->NCON, 3);
    EXPECT_EQ(k->NIVELCON, 2);
    EXPECT_EQ(k->FilaAsigProf, -1);
    // A pattern that matches: chosen at placement; a group pattern is no group.
    k = ObtenerClaveAsig(1);
    // QUI is no subject, so NINGUNO; a row given no connection number keeps NINGUNO in NCON.
    EXPECT_EQ(k->Asig, NINGUNO);
    EXPECT_EQ(k->Grup, NINGUNO);
    EXPECT_EQ(k->Prof, PATRON);
    EXPECT_EQ(k->Aula, PATRON);
    EXPECT_EQ(k->NCON, NINGUNO);
    k = ObtenerClaveAsig(2);
    // FIS is index 1; the unknown group, teacher and room all stay NINGUNO rather than PATRON.
    EXPECT_EQ(k->Asig, 1);
    EXPECT_EQ(k->Grup, NINGUNO);
    EXPECT_EQ(k->Prof, NINGUNO);
    EXPECT_EQ(k->Aula, NINGUNO);
}

TEST_F(Claves, ElProfesorAsteriscoTomaLaFilaDelRepartoDeSuNivelYCurso)
{
    prueba::AnadirAsigProf("MAT", "2", "B", {{"P0", 1}});
    prueba::AnadirAsigProf("MAT", "1", "A", {{"P0", 1}});
    AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "*"});
    AnadirFilaAsig({.asig = "FIS", .grup = "1A", .prof = "*"});
    AnadirFilaAsig({.asig = "MAT", .grup = "XX", .prof = "*"});
    ASSERT_EQ(AsignaClav(), 1);
    // The distribution holds MAT 2B at index 0 and MAT 1A at index 1; the row of group 1A, level 1
    // course A, takes index 1.
    EXPECT_EQ(ObtenerClaveAsig(0)->FilaAsigProf, 1);
    EXPECT_EQ(ObtenerClaveAsig(0)->Prof, PATRON);
    // FIS has no distribution row, and group XX has no level or course to match, so both keep -1.
    EXPECT_EQ(ObtenerClaveAsig(1)->FilaAsigProf, -1);
    EXPECT_EQ(ObtenerClaveAsig(2)->FilaAsigProf, -1);
}

TEST_F(Claves, LasSesionesPasanAMediasHoras)
{
    AnadirFilaAsig({.asig = "MAT", .sesi = "2\xBD" "1", .sesicon = "(2)."});
    AnadirFilaAsig({.asig = "MAT", .sesi = "11111111"});
    ASSERT_EQ(AsignaClav(), 1);
    const ClaveAsig* k = ObtenerClaveAsig(0);
    // The '1' token gives 2 half hours, and zeros fill the slots after the last token.
    EXPECT_EQ(std::vector<int>(k->Duraciones, k->Duraciones + 8), (std::vector<int>{5, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(std::vector<int>(k->Columnas, k->Columnas + 5), (std::vector<int>{40, 4, 41, 46, 0}));
    // At most seven tokens, always terminated.
    k = ObtenerClaveAsig(1);
    // The eighth '1' is dropped and slot 7 holds the 0 that ends the list.
    EXPECT_EQ(std::vector<int>(k->Duraciones, k->Duraciones + 8), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 0}));
    EXPECT_EQ(k->Apilada, 0);
}

TEST_F(Claves, ListasDeMiembrosYColumnas)
{
    AnadirFilaAsig({.asig = "MAT", .ncon = 7, .nivelcon = 1, .sesicon = "2.2"});
    AnadirFilaAsig({.asig = "MAT", .ncon = 8, .nivelcon = 1, .sesicon = "2"});
    AnadirFilaAsig({.asig = "FIS", .ncon = 7, .nivelcon = 2, .sesicon = "222"});
    AnadirFilaAsig({.asig = "FIS", .ncon = 7, .nivelcon = 1, .sesicon = "22"});
    AnadirFilaAsig({.asig = "FIS", .ncon = 7, .nivelcon = NINGUNO, .sesicon = "2"});
    AnadirFilaAsig({.asig = "FIS", .ncon = 7, .nivelcon = 1, .sesicon = "(2)(2)(2)"});
    AnadirFilaAsig({.asig = "FIS", .ncon = 7, .nivelcon = 1, .sesicon = "2"});
    ASSERT_EQ(AsignaClav(), 1);
    // Members are listed in row order whatever their level, row 4 without one included; row 1
    // alone is in connection 8.
    EXPECT_EQ(Miembros(7), (std::vector<int>{0, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Miembros(8), (std::vector<int>{1}));
    // Connection 9 has no rows, so no list at all.
    EXPECT_EQ(ListaConexiones[9].Miembros, nullptr);
    EXPECT_EQ(ObtenerClaveAsig(0)->Columna, 0);
    // Within connection 7, level 1, row 3 starts after the three tokens of row 0's "2.2".
    EXPECT_EQ(ObtenerClaveAsig(3)->Columna, 3);
    EXPECT_EQ(ObtenerClaveAsig(2)->Columna, 0); // every level starts at column 0
    EXPECT_EQ(ObtenerClaveAsig(4)->Columna, 0); // no level: no offset
    // Row 5 starts after row 0's three tokens and row 3's two: 3 + 2 = 5.
    EXPECT_EQ(ObtenerClaveAsig(5)->Columna, 5);
    EXPECT_EQ(ObtenerClaveAsig(6)->Columna, 14); // all nine tokens of the row before
    EXPECT_FLOAT_EQ(ContarMiembrosConexion(7), 6.0f);
    EXPECT_FLOAT_EQ(ContarMiembrosConexion(9), 0.0f);

    // A new run rebuilds the lists from the rows as they are now.
    ObtenerFilaAsig(0)->NCON = 8;
    ASSERT_EQ(AsignaClav(), 1);
    // Row 0 moved to connection 8: it leaves 7's list, joins 8's ahead of row 1, and row 3 now
    // opens level 1 at column 0.
    EXPECT_EQ(Miembros(7), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(Miembros(8), (std::vector<int>{0, 1}));
    EXPECT_EQ(ObtenerClaveAsig(3)->Columna, 0);
}

TEST_F(Claves, LasClavesDeUnaOrganizacionNoPasanALaSiguiente)
{
    // The array is kept from one organising step to the next: what the
    // earlier one wrote, there and past the rows of the later one, is gone.
    AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P0", .aula = "A1", .sesi = "22"});
    AnadirFilaAsig({.asig = "FIS", .grup = "2B", .prof = "P0", .aula = "A0", .ncon = 4, .nivelcon = 1});
    AnadirFilaAsig({.asig = "FIS", .grup = "1A", .prof = "P0", .aula = "A0", .ncon = 4, .nivelcon = 1});
    ASSERT_EQ(AsignaClav(), 1);
    // Writes into row 0's key to see whether a later build keeps any of it.
    ObtenerClaveAsig(0)->Apilada = 1;
    ObtenerClaveAsig(0)->Duraciones[0] = '*';
    LiberarClaves();
    EXPECT_EQ(ObtenerClaveAsig(0), nullptr);

    // The next build covers one row only; rows 1 and 2 had keys of connection 4 in the first
    // build.
    NumFilasAsig = 1;
    ASSERT_EQ(AsignaClav(), 1);
    const ClaveAsig* k = ObtenerClaveAsig(0);
    // The key is rebuilt: "22" gives a first duration of 2 x 2 = 4 half hours, and A1 is room 1.
    EXPECT_EQ(k->Apilada, 0);
    EXPECT_EQ(k->Duraciones[0], 4);
    EXPECT_EQ(k->Aula, 1);
    const ClaveAsig cero{};
    // Every key past the single row compares byte for byte with a value-initialised ClaveAsig.
    for (int i = 1; i < MaxFilasAsig; ++i)
        ASSERT_EQ(std::memcmp(ObtenerClaveAsig(i), &cero, sizeof cero), 0) << "row " << i;
}

TEST_F(Claves, NumerosDeConexionFueraDeRangoNoTienenLista)
{
    AnadirFilaAsig({.asig = "MAT", .ncon = 0, .nivelcon = 1, .sesicon = "2"});
    AnadirFilaAsig({.asig = "MAT", .ncon = 1000, .nivelcon = 1, .sesicon = "2"});
    AnadirFilaAsig({.asig = "MAT", .ncon = 29998, .nivelcon = 1, .sesicon = "2"});
    AnadirFilaAsig({.asig = "MAT", .ncon = -3, .nivelcon = 1, .sesicon = "2"});
    ASSERT_EQ(AsignaClav(), 1);
    // Neither 0 nor 1000 gets a member list, matching the 1 to 999 range that the checks accept.
    EXPECT_EQ(ListaConexiones[0].Miembros, nullptr);
    EXPECT_EQ(ListaConexiones[1000].Miembros, nullptr);
    EXPECT_EQ(ObtenerClaveAsig(1)->NCON, 1000); // the key keeps the number for the checks
    // ContarMiembrosConexion gives 0 for numbers outside the array too, negative ones included.
    for (int n : {0, 1000, 29998, -3})
        EXPECT_FLOAT_EQ(ContarMiembrosConexion(n), 0.0f) << n;
}

TEST_F(Claves, CienFilasEnUnaConexionSiCientoUnaNo)
{
    for (int i = 0; i < 100; ++i)
        AnadirFilaAsig({.asig = "MAT", .ncon = 12, .nivelcon = 1, .sesicon = "1"});
    ASSERT_EQ(AsignaClav(), 1);
    // 100 rows is the most that one connection takes.
    EXPECT_FLOAT_EQ(ContarMiembrosConexion(12), 100.0f);

    AnadirFilaAsig({.asig = "MAT", .ncon = 12, .nivelcon = 1, .sesicon = "1"});
    // The 101st row makes the build show this box with an OK button and return 0.
    guion.Espera(ui::IDOK, "Demasiadas asignaturas conectadas (mas de 100) en conexión 12");
    EXPECT_EQ(AsignaClav(), 0);
    ASSERT_EQ(guion.Cajas().size(), 1u);
    EXPECT_EQ(guion.Cajas()[0].titulo, "Atención");
    EXPECT_EQ(guion.Cajas()[0].icono, ui::Icono::Stop);
    // A failed build leaves no keys at all, not even those of the rows built before it stopped.
    EXPECT_EQ(ListaClaves, nullptr);
    EXPECT_EQ(ObtenerClaveAsig(0), nullptr);
}

TEST_F(Claves, AvisaEnElPanelMientrasTrabaja)
{
    prueba::EstadoGrabado estado;
    // Even with no rows the build shows its wait text on the status panel with the clock on, then
    // clears both.
    EXPECT_EQ(AsignaClav(), 1);
    EXPECT_EQ(estado.textos, (std::vector<std::string>{"-Un momento... ", ""}));
    EXPECT_EQ(estado.relojes, (std::vector<bool>{true, false}));
}

} // namespace
