/*
 * Tests the core data module with GoogleTest. A fixture resets the shared model before each test,
 * and each test then sets some global lists and counters directly. It calls one data routine and
 * checks the state left behind. The routines covered are the index-checked accessors, full
 * reinitialisation, the colour palette, clearing a solution in both modes, half-period detection,
 * reserving data, and emptying and freeing the occupancy grids.
 */
#include "model/Datos.h"
#include "model/Claves.h"
#include "model/Marcas.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every test works on global model state, so SetUp resets it through prueba::ReiniciarModelo to
// keep one test from seeing another's data.
class Datos : public ::testing::Test {
protected:
    void SetUp() override { prueba::ReiniciarModelo(); }
};

TEST_F(Datos, LosAccesoresRespetanLaCapacidadYLosIndicesNegativos)
{
    // Capacities are 12000 sessions, 6000 assignment rows and 2000 cell texts. The last valid
    // index gives the array element, while that capacity and -1 both give nullptr.
    EXPECT_EQ(ObtenerSesion(12000), nullptr);
    EXPECT_EQ(ObtenerSesion(-1), nullptr);
    EXPECT_EQ(ObtenerSesion(11999), &ListaSesiones[11999]);
    EXPECT_EQ(ObtenerFilaAsig(6000), nullptr);
    EXPECT_EQ(ObtenerFilaAsig(-1), nullptr);
    EXPECT_EQ(ObtenerFilaAsig(5999), &ListaFilasAsig[5999]);
    EXPECT_EQ(ObtenerTextoCelda(2000), nullptr);
    EXPECT_EQ(ObtenerTextoCelda(-1), nullptr);
    EXPECT_EQ(ObtenerTextoCelda(1999), &ListaTextosCelda[1999]);

    // Keys exist only after AsignaClav.
    EXPECT_EQ(ObtenerClaveAsig(0), nullptr);
    // AsignaClav returns 1 on success. ListaClaves has no entries before this call, so the key
    // accessor gives nullptr even at index 0.
    ASSERT_EQ(AsignaClav(), 1);
    EXPECT_EQ(ObtenerClaveAsig(0), &ListaClaves[0]);
    EXPECT_EQ(ObtenerClaveAsig(-1), nullptr);
    EXPECT_EQ(ObtenerClaveAsig(6000), nullptr);
}

TEST_F(Datos, InicializarDatosVaciaFilasConexionesYCuentas)
{
    prueba::AnadirNomAsg("MAT");
    prueba::AnadirGrup("1A");
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "3", .sesi = "111", .ncon = 4});
    ComentarioDatos[0] = 'x';
    ASSERT_EQ(AsignaClav(), 1);
    // The row with ncon 4 gave connection 4 a member list, so the reset below has something real
    // to clear.
    ASSERT_NE(ListaConexiones[4].Miembros, nullptr);

    LiberarCuadros();
    InicializarDatos();

    for (int i = 0; i < MaxFilasAsig; ++i) {
        ASSERT_EQ(ObtenerFilaAsig(i)->NCON, NINGUNO) << i;
        ASSERT_EQ(ObtenerFilaAsig(i)->NIVELCON, NINGUNO) << i;
        ASSERT_EQ(ObtenerFilaAsig(i)->ASIG[0], '\0') << i;
    }
    for (int n = 0; n <= 999; ++n) {
        ASSERT_EQ(ListaConexiones[n].Miembros, nullptr) << n;
        // Connection n's default background is Paleta[2 + n % 23]. For example, n = 23 gives
        // Paleta[2], the same as n = 0, which is checked below.
        ASSERT_EQ(ListaConexiones[n].COLORFONDO, Paleta[2 + n % 23]) << n;
        ASSERT_EQ(ListaConexiones[n].ESTILOFOND, 5) << n;
        ASSERT_EQ(ListaConexiones[n].COLORFUENT, 0) << n;
    }
    EXPECT_EQ(ListaConexiones[23].COLORFONDO, ListaConexiones[0].COLORFONDO);
    EXPECT_EQ(NumNomAsg + NumGrup + NumProf + NumAula + NumAsigProf + NumFilasAsig + NumTextosEnUso, 0);
    EXPECT_EQ(ComentarioDatos[0], '\0');
    EXPECT_EQ(ListaGrup[0].ABREV[0], '\0');
}

TEST_F(Datos, LaPaletaTieneLosVeintiseisColores)
{
    const int32_t esperada[26] = {0xFFFFFF, 0x000000, 0xFF2020, 0xFF4040, 0xFF6060, 0xFF8080, 0x00FF00,
                                  0x00DF00, 0x00BF00, 0x009F00, 0x2020FF, 0x4040FF, 0x6060FF, 0x8080FF,
                                  0xFFFF00, 0xFFFF40, 0xFFFF80, 0xFFFFC0, 0x00FFFF, 0x40FFFF, 0x80FFFF,
                                  0xC0FFFF, 0xFF00FF, 0xFF40FF, 0xFF80FF, 0xFFC0FF};
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(Paleta[i], esperada[i]) << i;
    // White, black and the last fuchsia are never a default colour.
    EXPECT_EQ(ObtenerColorConexion(0), 0xFF2020);
    EXPECT_EQ(ObtenerColorConexion(22), 0xFF80FF);
    EXPECT_EQ(ObtenerColorConexion(23), 0xFF2020);
    // A negative index does not reach Paleta[1]. For -1 the remainder is taken as 22, giving
    // Paleta[24].
    EXPECT_EQ(ObtenerColorConexion(-1), Paleta[24]);
    EXPECT_STREQ(FirmaFichero, "TALVEX-VD.15E");
}

TEST_F(Datos, LimpiarSolucionConservaOBorraLosTextosDeCelda)
{
    const int g = prueba::AnadirGrup("1A");
    ListaGrup[g].Ocupacion[3] = 7;
    ObtenerSesion(5)->Hueco = 4;
    UltimaSesion = 5;
    prueba::AnadirAsigProf("MAT", "1", "A", {{"P1", 2}});
    ListaAsigProf[0].Asignados[0] = 2;
    ObtenerTextoCelda(0)->Hueco = 3;
    strcpy(ObtenerTextoCelda(0)->Lineas[0], "Tutoria");
    ObtenerTextoCelda(1999)->Hueco = 8;
    ASSERT_EQ(AsignaClav(), 1);

    // Mode 0 keeps the cell texts but clears grid occupancy, session slots and connections,
    // UltimaSesion, assigned counts and the keys. NGR is left untouched.
    LimpiarSolucion(0);
    EXPECT_EQ(ObtenerTextoCelda(0)->Hueco, 3);
    EXPECT_STREQ(ObtenerTextoCelda(0)->Lineas[0], "Tutoria");
    EXPECT_EQ(ListaGrup[g].Ocupacion[3], LIBRE);
    EXPECT_EQ(ObtenerSesion(5)->Hueco, 0);
    EXPECT_EQ(ObtenerSesion(5)->NCON, NINGUNO);
    EXPECT_EQ(ObtenerSesion(5)->NIVELCON, NINGUNO);
    EXPECT_EQ(UltimaSesion, 0);
    EXPECT_EQ(ListaAsigProf[0].Asignados[0], 0);
    EXPECT_EQ(ListaAsigProf[0].NGR[0], 2);
    EXPECT_EQ(ListaClaves, nullptr);

    // Mode 1 also frees every cell text and empties its lines.
    LimpiarSolucion(1);
    for (int i = 0; i < NumTextosCelda; ++i)
        ASSERT_EQ(ObtenerTextoCelda(i)->Hueco, LIBRE) << i;
    EXPECT_EQ(ObtenerTextoCelda(0)->Lineas[0][0], '\0');
}

TEST_F(Datos, UsaMediasHorasDiceQueUsaLaMediaHora)
{
    // The results seen are 0 for no half periods, 3 for a cell text, 2 for a session and 1 for a
    // row. Slot 1 counts where slot 2 does not.
    EXPECT_EQ(UsaMediasHoras(), 0);

    // A cell text on a second half counts even without a solution.
    ObtenerTextoCelda(7)->Hueco = 1;
    EXPECT_EQ(UsaMediasHoras(), 3);
    ObtenerTextoCelda(7)->Hueco = 2;
    EXPECT_EQ(UsaMediasHoras(), 0);

    // The last session on an odd slot counts only while a solution exists.
    prueba::AnadirSesion({});
    prueba::AnadirSesion({});
    ObtenerSesion(1)->Hueco = 5;
    EXPECT_EQ(UsaMediasHoras(), 0);
    HaySolucion = 1;
    // The last session on odd slot 5 is checked only while HaySolucion is set.
    EXPECT_EQ(UsaMediasHoras(), 2);

    // A "½" in a row wins over everything.
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .nhoras = "2", .sesi = "2", .sesicon = "1\xBD"});
    // The "½" mark gives 1 whether HaySolucion is set or not, and whether it sits in SESICON or in
    // NHORAS.
    EXPECT_EQ(UsaMediasHoras(), 1);
    HaySolucion = 0;
    EXPECT_EQ(UsaMediasHoras(), 1);
    ObtenerFilaAsig(f)->SESICON[0] = '\0';
    strcpy(ObtenerFilaAsig(f)->NHORAS, "1\xBD");
    EXPECT_EQ(UsaMediasHoras(), 1);
}

TEST_F(Datos, ReservarDatosDejaLosCortesCincoYSeis)
{
    Corte1 = 2;
    Corte5 = 3;
    Corte6 = 4;
    NumDias = 7;
    MaxHorasProfDia = 9;
    // ReservarDatos returns 1 and restores the defaults: 5 days of 6 hours, a teacher day of 2 to
    // 5 hours, and Corte1 at 0. Corte5 and Corte6 keep their values.
    ASSERT_EQ(ReservarDatos(), 1);
    EXPECT_EQ(Corte1, 0);
    EXPECT_EQ(Corte5, 3);
    EXPECT_EQ(Corte6, 4);
    EXPECT_EQ(NumDias, 5);
    EXPECT_EQ(NumHoras, 6);
    EXPECT_EQ(MaxHorasProfDia, 5);
    EXPECT_EQ(MinHorasProfDia, 2);
    EXPECT_EQ(MaxSesiones, 12000);
    EXPECT_EQ(MaxAsigProf, 500);
    Corte5 = Corte6 = 0;
}

TEST_F(Datos, VaciarOcupacionesYLiberarCuadros)
{
    const int p = prueba::AnadirProf("P1");
    const int a = prueba::AnadirAula("A1");
    // A LIBERADO mark and an occupied value both go back to LIBRE.
    ListaProf[p].Ocupacion[59] = LIBERADO;
    ListaAula[a].Ocupacion[0] = 3;
    VaciarOcupaciones();
    EXPECT_EQ(ListaProf[p].Ocupacion[59], LIBRE);
    EXPECT_EQ(ListaAula[a].Ocupacion[0], LIBRE);

    // After freeing, teacher and room grid pointers are nullptr. The calls that follow must cope
    // with that.
    LiberarCuadros();
    EXPECT_EQ(ListaProf[p].Cuadro, nullptr);
    EXPECT_EQ(ListaAula[a].Ocupacion, nullptr);
    // Records without grids are skipped.
    VaciarOcupaciones();
    LimpiarSolucion(0);
}

} // namespace
