// The displacement search: candidate order, direct fits and displacements by
// depth, the undo of a failed search, frames that cannot be allocated, and
// the chain of changes shown to the user.
#include "AnfitrionGuion.h"
#include "generator/AsignarProfesores.h"
#include "generator/Busqueda.h"
#include "generator/ColocarAnillo.h"
#include "generator/CondicionesGen.h"
#include "generator/Evaluacion.h"
#include "generator/PropuestaCambios.h"
#include "generator/ServiciosSolucion.h"
#include "model/Ocupacion.h"
#include "platform/core/Reloj.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using prueba::AnadirSesion;
using prueba::Poner;

std::vector<int> Lista(const int32_t* lista, int n) { return std::vector<int>(lista, lista + n); }

class Busqueda : public ::testing::Test {
protected:
    void SetUp() override
    {
        Corte1 = Corte2 = Corte3 = Corte4 = Corte5 = Corte6 = 0;
        CondicionesPorDefecto();
        ModoColocar = 1;
        EstadoGenerar = 0;
        SesionActualGen = 0;
        MemoriaBusqueda = 0;
        AvisoProfesorDado = 1;
        LimiteFramesBusqueda = 1 << 18;
    }
    void TearDown() override
    {
        LimiteFramesBusqueda = 1 << 18;
        OlvidarCuadrosFilas();
    }

    // One day of two periods (cells 0..3, candidate slots 0 and 2): x can
    // only go to slot 0, where y stands; y may go to slot 2 unless told not.
    void DiaCorto(bool yPuedeMoverse)
    {
        prueba::ReiniciarModelo(1, 2);
        const int mat = prueba::AnadirNomAsg("MAT");
        const int len = prueba::AnadirNomAsg("LEN");
        prueba::AnadirGrup("G0");
        prueba::AnadirProf("P0", "..zz");
        prueba::AnadirProf("P1", yPuedeMoverse ? "...." : "..zz");
        prueba::AnadirAula("A0");
        prueba::AnadirAula("A1");
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "P0", .aula = "A0", .sesi = "2"});
        prueba::AnadirFilaAsig({.asig = "LEN", .grup = "G0", .prof = "P1", .aula = "A1", .sesi = "2"});
        y = AnadirSesion({.fila = 1, .asig = len, .grup = 0, .prof = 1, .aula = 1});
        x = AnadirSesion({.fila = 0, .asig = mat, .grup = 0, .prof = 0, .aula = 0});
        prueba::TablasGenerador();
        OlvidarCuadrosFilas();
        Poner(y, 0);
    }

    int x = -1, y = -1;
};

TEST_F(Busqueda, CandidateOrderForAFixedSeed)
{
    prueba::ReiniciarModelo(5, 6);
    prueba::AnadirNomAsg("MAT");
    // A 'd' mark stands only where another entity has an 'a'.
    prueba::AnadirGrup("G0", "", "", "z.a.o.p.a.x.");
    prueba::AnadirProf("P0");
    prueba::AnadirAula("A0", "........d...");
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "P0", .aula = "A0", .sesi = "2"});
    const int x = AnadirSesion({.fila = 0, .asig = 0, .grup = 0, .prof = 0, .aula = 0});
    prueba::TablasGenerador();
    OlvidarCuadrosFilas();

    int32_t lista[MAX_HUECOS + 1];
    core::SembrarAleatorio(99);
    const int n = OrdenarHuecos(x, lista);

    // Day 0 (the least loaded, all being empty): 'o', then the '.' cells
    // (none), 'a' upwards, 'd' downwards, 'p', 'x'; never 'z' nor odd cells.
    std::vector<int> esperada = {4, 2, 8, 6, 10};
    // The other days: the even cells from a random even start, round the
    // day; every day draws its start.
    std::mt19937 azar(99);
    std::uniform_int_distribution<int>(0, 11)(azar);
    for (int d = 1; d < 5; ++d) {
        int r = std::uniform_int_distribution<int>(0, 11)(azar);
        r -= r & 1;
        for (int j = 0; j < 6; ++j)
            esperada.push_back(d * 12 + (r + 2 * j) % 12);
    }
    EXPECT_EQ(Lista(lista, n), esperada);
    EXPECT_EQ(lista[n], -1);

    core::SembrarAleatorio(99);
    int32_t otra[MAX_HUECOS + 1];
    ASSERT_EQ(OrdenarHuecos(x, otra), n);
    EXPECT_EQ(Lista(otra, n), esperada) << "the same seed, the same order";
}

TEST_F(Busqueda, StartsOnTheTeachersLeastLoadedDay)
{
    prueba::ReiniciarModelo(3, 1);
    prueba::AnadirNomAsg("MAT");
    prueba::AnadirGrup("G0");
    prueba::AnadirGrup("G1");
    prueba::AnadirProf("P0");
    prueba::AnadirAula("A0");
    prueba::AnadirAula("A1");
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "P0", .aula = "A0", .sesi = "2"});
    const int x = AnadirSesion({.fila = 0, .asig = 0, .grup = 0, .prof = 0, .aula = 0});
    const int otra = AnadirSesion({.fila = 0, .asig = 0, .grup = 1, .prof = 0, .aula = 1});
    prueba::TablasGenerador();
    OlvidarCuadrosFilas();
    Poner(otra, 0);
    int32_t lista[MAX_HUECOS + 1];
    const int n = OrdenarHuecos(x, lista);
    EXPECT_EQ(Lista(lista, n), (std::vector<int>{2, 4, 0}));
}

TEST_F(Busqueda, DepthZeroUsesOnlyDirectFits)
{
    DiaCorto(true);
    Potencia = 1;
    const prueba::Foto antes = prueba::Fotografiar();
    EXPECT_EQ(Coloca(x, -1), 0);
    EXPECT_TRUE(prueba::Fotografiar() == antes);
}

TEST_F(Busqueda, DepthOnePlacesByDisplacingARingThatGoesElsewhere)
{
    DiaCorto(true);
    Potencia = 2;
    ASSERT_EQ(Coloca(x, -1), 1);
    EXPECT_EQ(ListaSesiones[x].Hueco, 0);
    EXPECT_EQ(ListaSesiones[y].Hueco, 2);
    const int32_t* g = ListaGrup[0].Ocupacion;
    EXPECT_EQ(Lista(g, 4), (std::vector<int>{x, x, y, y}));
    EXPECT_EQ(Lista(ListaProf[1].Ocupacion, 4), (std::vector<int>{-2, -2, y, y}));
    EXPECT_EQ(Lista(ListaAula[1].Ocupacion, 4), (std::vector<int>{-2, -2, y, y}));
}

TEST_F(Busqueda, FailedSearchChangesNothing)
{
    DiaCorto(false);
    Potencia = 3;
    const prueba::Foto antes = prueba::Fotografiar();
    EXPECT_EQ(Coloca(x, -1), 0);
    EXPECT_TRUE(prueba::Fotografiar() == antes);
    EXPECT_EQ(EstadoGenerar, 0);
    EXPECT_EQ(MemoriaBusqueda, 0) << "every frame and candidate list given back";
}

TEST_F(Busqueda, ADisplacedRingGoesBackToTheSlotItsRecordHolds)
{
    // One day of two periods. Ring {r0, r1} stands at slot 0, but r1 holds
    // only cell 1 (z had cell 0 first). x can only go to slot 0 and must
    // displace z and the ring, which cannot move: the search fails and the
    // ring has to come back to slot 0, not to cell 1 where r1 was found.
    prueba::ReiniciarModelo(1, 2);
    for (const char* a : {"MAT", "LEN", "FIS"})
        prueba::AnadirNomAsg(a);
    prueba::AnadirGrup("G0");
    prueba::AnadirGrup("G1");
    prueba::AnadirProf("P0");
    prueba::AnadirProf("P1", "..zz");
    prueba::AnadirProf("P5", "..zz");
    for (const char* a : {"A0", "A1", "A5"})
        prueba::AnadirAula(a);
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G1", .prof = "P1", .aula = "A1", .sesi = "2"});
    prueba::AnadirFilaAsig({.asig = "FIS", .grup = "G0", .prof = "P5", .aula = "A5", .sesi = "2"});
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "G0", .prof = "P0", .aula = "A0", .sesi = "1"});
    const int r0 = AnadirSesion({.fila = 0, .asig = 0, .grup = 1, .prof = 1, .aula = 1});
    const int r1 = AnadirSesion({.fila = 0, .asig = 1, .grup = 0, .prof = 0, .aula = 0});
    prueba::EnlazarAnillo(r0, r1);
    const int z = AnadirSesion({.fila = 2, .asig = 1, .grup = 0, .prof = 0, .aula = 0, .duracion = 1});
    const int x = AnadirSesion({.fila = 1, .asig = 2, .grup = 0, .prof = 2, .aula = 2});
    prueba::TablasGenerador();
    OlvidarCuadrosFilas();
    Poner(z, 0);
    Poner(r1, 0);
    ASSERT_EQ(ListaGrup[0].Ocupacion[0], z);
    ASSERT_EQ(ListaGrup[0].Ocupacion[1], r1);
    ListaSesiones[z].Flags = 0;
    // z cannot move either: LEN for G0 has only its slot.
    std::memcpy(ListaProf[0].Cuadro, ".zzz", 4);
    OlvidarCuadrosFilas();

    Potencia = 2;
    const prueba::Foto antes = prueba::Fotografiar();
    EXPECT_EQ(Coloca(x, -1), 0);
    EXPECT_TRUE(prueba::Fotografiar() == antes);
    EXPECT_EQ(ListaSesiones[r0].Hueco, 0);
    EXPECT_EQ(ListaSesiones[r1].Hueco, 0);
}

TEST_F(Busqueda, ARingOfAHundredSessionsIsDisplacedAsOneRing)
{
    // Two days of two periods (slots 0, 2 and 4, 6). A ring of 100 sessions,
    // one group each, stands at slot 0; member 80 also holds room A0. x, of
    // group G10 (member 10) and room A0, can only go to slot 0: it meets the
    // ring at two members 70 links apart, and the ring must move.
    prueba::ReiniciarModelo(2, 2);
    const int act = prueba::AnadirNomAsg("ACT");
    const int mat = prueba::AnadirNomAsg("MAT");
    for (int g = 0; g < 100; ++g)
        prueba::AnadirGrup(("G" + std::to_string(g)).c_str());
    prueba::AnadirProf("PX", "..zzzzzz");
    prueba::AnadirAula("A0");
    prueba::AnadirFilaAsig({.asig = "ACT", .sesi = "1", .ncon = 1, .sesicon = "1"});
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G10", .prof = "PX", .aula = "A0", .sesi = "1"});
    int primera = -1;
    for (int k = 0; k < 100; ++k) {
        const int m = AnadirSesion({.fila = 0, .asig = act, .grup = k, .aula = k == 80 ? 0 : NINGUNO});
        primera = primera < 0 ? m : primera;
    }
    prueba::EnlazarAnillo(primera, primera + 99);
    const int x = AnadirSesion({.fila = 1, .asig = mat, .grup = 10, .prof = 0, .aula = 0});
    prueba::TablasGenerador();
    OlvidarCuadrosFilas();
    Poner(primera, 0);

    int32_t lista[TAM_LISTA_DESPLAZAR];
    EXPECT_EQ(EvaluarHueco(x, 0, 0, 0, 0, 0, lista), 1) << "one ring in the way";
    EXPECT_TRUE(MismoAnillo(primera, lista[0]));
    EXPECT_EQ(lista[1], -1);

    Potencia = 2;
    ASSERT_EQ(Coloca(x, -1), 1);
    EXPECT_EQ(ListaSesiones[x].Hueco, 0);
    const int hueco = ListaSesiones[primera].Hueco;
    EXPECT_TRUE(hueco == 2 || hueco == 4 || hueco == 6) << hueco;
    for (int k = 0; k < 100; ++k)
        ASSERT_EQ(ListaSesiones[primera + k].Hueco, hueco) << "member " << k;
    EXPECT_TRUE(RejillasDelAnilloExactas(primera)) << "no member left behind in a cell";
    EXPECT_TRUE(RejillasDelAnilloExactas(x));
}

TEST_F(Busqueda, AMovedRingNeverGetsItsOwnSlotBack)
{
    DiaCorto(true);
    QuitarAnillo(y, 0);
    ModoColocar = 0;
    Potencia = 1;
    ASSERT_EQ(Coloca(y, 0), 1);
    EXPECT_EQ(ListaSesiones[y].Hueco, 2);

    // P1 can only teach at slot 0 now: nowhere to move.
    QuitarAnillo(y, 2);
    std::memcpy(ListaProf[1].Cuadro, "..zz", 4);
    OlvidarCuadrosFilas();
    Poner(y, 0);
    QuitarAnillo(y, 0);
    EXPECT_EQ(Coloca(y, 0), 0);
}

TEST_F(Busqueda, TheLastCandidateIsTriedToo)
{
    prueba::ReiniciarModelo(1, 2);
    prueba::AnadirNomAsg("MAT");
    prueba::AnadirNomAsg("LEN");
    prueba::AnadirGrup("G0", "", "", "..x.");
    prueba::AnadirProf("P0");
    prueba::AnadirProf("P1");
    prueba::AnadirAula("A0");
    prueba::AnadirAula("A1");
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "P0", .aula = "A0", .sesi = "2"});
    const int fija = AnadirSesion({.fila = 0, .asig = 1, .grup = 0, .prof = 1, .aula = 1});
    const int x = AnadirSesion({.fila = 0, .asig = 0, .grup = 0, .prof = 0, .aula = 0});
    prueba::TablasGenerador();
    OlvidarCuadrosFilas();
    Poner(fija, 0);
    ListaSesiones[fija].Flags = FLAG_FIJA;
    Prohibiciones = 0;
    Potencia = 2;
    ASSERT_EQ(Coloca(x, -1), 1);
    EXPECT_EQ(ListaSesiones[x].Hueco, 2);
    EXPECT_EQ(ListaSesiones[fija].Hueco, 0) << "a fixed session is never displaced";
}

TEST_F(Busqueda, AFailedSearchLeavesNoTeacherChosenForACandidate)
{
    // One candidate slot, where a session that cannot move stands: at depth
    // 0 the slot names a ring to displace and is passed over.
    prueba::ReiniciarModelo(1, 2);
    const int mat = prueba::AnadirNomAsg("MAT");
    const int len = prueba::AnadirNomAsg("LEN");
    prueba::AnadirGrup("G0", "E", "", "..zz");
    prueba::AnadirProf("P0", "..zz");
    prueba::AnadirProf("P1");
    prueba::AnadirAula("A0");
    prueba::AnadirAula("A1");
    const int d = prueba::AnadirAsigProf("MAT", "E", "", {{"P1", 1}});
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "*", .aula = "A0", .sesi = "2"});
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "G0", .prof = "P0", .aula = "A1", .sesi = "2"});
    const int quieta = AnadirSesion({.fila = 1, .asig = len, .grup = 0, .prof = 0, .aula = 1});
    const int x = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = PATRON, .aula = 0});
    ListaSesiones[x].FilaAsigProf = d;
    prueba::TablasGenerador();
    OlvidarCuadrosFilas();
    Poner(quieta, 0);
    const uint8_t* dados = ListaAsigProf[d].Asignados;

    Potencia = 1;
    const prueba::Foto antes = prueba::Fotografiar();
    EXPECT_EQ(Coloca(x, -1), 0);
    EXPECT_TRUE(prueba::Fotografiar() == antes) << "the teacher chosen for the slot is dropped";
    EXPECT_EQ(dados[0], 0) << "and its group given back";

    // The teacher the distribution then settles is the ring's for every
    // candidate, and stays when the ring fails again.
    ASSERT_EQ(AsignarProfesores(x, 0), 1);
    ASSERT_EQ(ListaSesiones[x].ProfElegido, 1);
    ASSERT_EQ(dados[0], 1);
    Potencia = 2;
    EXPECT_EQ(Coloca(x, -1), 0);
    EXPECT_EQ(ListaSesiones[x].ProfElegido, 1);
    EXPECT_EQ(dados[0], 1);
}

TEST_F(Busqueda, FramesThatCannotBeAllocated)
{
    DiaCorto(true);
    Potencia = 2;
    const prueba::Foto antes = prueba::Fotografiar();
    {
        MensajesGuion mensajes;
        mensajes.Espera(ui::IDOK, "MEMORIA INSUFICIENTE EN COLOCA 2");
        LimiteFramesBusqueda = 0;
        EXPECT_EQ(Coloca(x, -1), 0);
        EXPECT_EQ(EstadoGenerar, 1);
        EXPECT_EQ(SesionActualGen, SESION_SIN_MEMORIA);
        EXPECT_TRUE(mensajes.Agotado());
    }
    EstadoGenerar = 0;
    SesionActualGen = 0;
    {
        MensajesGuion mensajes;
        mensajes.Espera(ui::IDOK, "MEMORIA INSUFICIENTE EN RECURRE 2");
        LimiteFramesBusqueda = 1;
        EXPECT_EQ(Coloca(x, -1), 1) << "handled: the driver skips the ring";
        EXPECT_EQ(EstadoGenerar, 2);
        EXPECT_EQ(SesionActualGen, SESION_SIN_MEMORIA);
        EXPECT_TRUE(mensajes.Agotado());
    }
    EXPECT_TRUE(prueba::Fotografiar() == antes);
}

TEST_F(Busqueda, BlocksFitWholeAndInOrder)
{
    prueba::ReiniciarModelo(2, 6);
    prueba::AnadirNomAsg("MAT");
    const int segunda = AnadirSesion({.asig = 0, .duracion = 4});
    const int primera = AnadirSesion({.asig = 0, .duracion = 4});
    ListaSesiones[primera].NumBloque = ListaSesiones[segunda].NumBloque = 1;
    ListaSesiones[primera].PosBloque = 1;
    ListaSesiones[segunda].PosBloque = 2;
    EXPECT_TRUE(CabeEnHueco(primera, 0, 4));
    EXPECT_FALSE(CabeEnHueco(primera, 0, 6)) << "4 + 4 + 4 > 12";
    EXPECT_FALSE(CabeEnHueco(segunda, 1, 6)) << "the first part is not placed";
    ListaSesiones[primera].Hueco = 14; // day 1, cells 2..5
    EXPECT_TRUE(CabeEnHueco(segunda, 1, 6));
    EXPECT_FALSE(CabeEnHueco(segunda, 1, 8));
    EXPECT_FALSE(CabeEnHueco(segunda, 0, 6));
}

TEST_F(Busqueda, ChainOfChangesListedDepthFirst)
{
    prueba::ReiniciarModelo(5, 6);
    prueba::AnadirNomAsg("MAT");
    for (int i = 0; i < 5; ++i)
        AnadirSesion({.asig = 0});
    prueba::EnlazarAnillo(0, 1); // ring a = {0, 1}; b = 2, c = 3, d = 4
    NodoRecurre* arriba = ReservarFrame(nullptr);
    NodoRecurre* hijos = ReservarFrame(arriba);
    NodoRecurre* nietos = ReservarFrame(hijos);
    arriba[0] = {1, -1, 20, hijos, nullptr};
    hijos[0] = {2, 20, 30, nietos, arriba};
    hijos[1] = {3, 21, 40, nullptr, arriba};
    nietos[0] = {4, 30, 50, nullptr, hijos};

    BorrarListaCambios();
    LlenarListaCambios(arriba);
    std::vector<std::vector<int>> lista;
    for (int i = 0; i < NUM_CAMBIOS && ListaCambios[i].Sesion != -1; ++i)
        lista.push_back({ListaCambios[i].Sesion, ListaCambios[i].HuecoNuevo, ListaCambios[i].HuecoViejo});
    EXPECT_EQ(lista, (std::vector<std::vector<int>>{{1, 20, -1}, {0, 20, -1}, {2, 30, 20}, {4, 50, 30}, {3, 40, 21}}));
    EXPECT_EQ(NumCambios, 0);
    LiberarFrames(arriba);
}

TEST_F(Busqueda, ProposalsSteerTheSearch)
{
    AnfitrionGuion anfitrion;
    DiaCorto(true);
    Potencia = 2;
    MostrarCambiosActivo = 1;
    const prueba::Foto antes = prueba::Fotografiar();

    // "Seguir buscando" on a chain: undone, next candidate (none left).
    anfitrion.respuestasCambios = {2};
    EXPECT_EQ(Coloca(x, -1), 0);
    ASSERT_EQ(anfitrion.propuestas.size(), 1u);
    const auto& p = anfitrion.propuestas[0];
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].Sesion, x);
    EXPECT_EQ(p[0].HuecoNuevo, 0);
    EXPECT_EQ(p[1].Sesion, y);
    EXPECT_EQ(p[1].HuecoNuevo, 2);
    EXPECT_EQ(p[1].HuecoViejo, 0);
    EXPECT_TRUE(prueba::Fotografiar() == antes);
    EXPECT_EQ(EstadoGenerar, 0);

    // "Poner" applies it.
    anfitrion.respuestasCambios = {1};
    EXPECT_EQ(Coloca(x, -1), 1);
    EXPECT_EQ(ListaSesiones[y].Hueco, 2);
}

TEST_F(Busqueda, DecliningADirectFitStopsAsParar)
{
    AnfitrionGuion anfitrion;
    DiaCorto(true);
    QuitarAnillo(y, 0);
    Potencia = 1;
    MostrarCambiosActivo = 1;
    anfitrion.respuestasCambios = {2};
    EXPECT_EQ(Coloca(x, -1), 0);
    EXPECT_EQ(EstadoGenerar, 1);
    EXPECT_EQ(ParoPulsado, 1);
    EXPECT_EQ(ListaSesiones[x].Hueco, -1);

    // Alto on a chain stops too, and the chain is undone.
    EstadoGenerar = 0;
    ParoPulsado = 0;
    Poner(y, 0);
    Potencia = 2;
    const prueba::Foto antes = prueba::Fotografiar();
    anfitrion.respuestasCambios = {7};
    EXPECT_EQ(Coloca(x, -1), 0);
    EXPECT_EQ(EstadoGenerar, 1);
    EXPECT_EQ(ParoPulsado, 0) << "the automatic resume stays possible";
    EXPECT_TRUE(prueba::Fotografiar() == antes);
}

} // namespace
