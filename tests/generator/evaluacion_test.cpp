// Evaluation of a candidate slot: collisions and refusal codes, the choice of
// an open teacher or room, and the condition tests, on small hand-built
// session tables (5 days of 6 periods: 12 half-period cells a day).
#include "AnfitrionGuion.h"
#include "generator/CondicionesGen.h"
#include "generator/Evaluacion.h"
#include "generator/Busqueda.h"
#include "generator/IndicesBusqueda.h"
#include "model/Marcas.h"
#include "model/Ocupacion.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

using prueba::AnadirSesion;
using prueba::Poner;

class Evaluacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::ReiniciarModelo(5, 6);
        Corte1 = Corte2 = Corte3 = Corte4 = Corte5 = Corte6 = 0;
        CondicionesPorDefecto();
        ModoColocar = 1;
        AvisoProfesorDado = 0;
        mat = prueba::AnadirNomAsg("MAT", 4);
        len = prueba::AnadirNomAsg("LEN", 2);
        fis = prueba::AnadirNomAsg("FIS", 3);
        for (const char* g : {"G0", "G1"})
            prueba::AnadirGrup(g);
        for (const char* p : {"P0", "P1", "P2"})
            prueba::AnadirProf(p);
        for (const char* a : {"A0", "A1", "A2"})
            prueba::AnadirAula(a);
        fila = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "P0", .aula = "A0", .sesi = "222"});
    }

    int Sesion1(int asig, int grup, int prof, int aula, int duracion = 2, char tipo = 0, int f = 0)
    {
        return AnadirSesion(
            {.fila = f, .asig = asig, .grup = grup, .prof = prof, .aula = aula, .duracion = duracion, .tipo = tipo});
    }

    int Choques(int x, int hueco)
    {
        std::fill(lista, lista + TAM_LISTA_DESPLAZAR, -1);
        return BuscarChoques(x, hueco, lista, 1);
    }

    std::vector<int> Listados() const
    {
        std::vector<int> v;
        for (int k = 0; k < TAM_LISTA_DESPLAZAR; ++k) {
            if (lista[k] != -1)
                v.push_back(lista[k]);
        }
        return v;
    }

    int mat = 0, len = 0, fis = 0, fila = 0;
    int32_t lista[TAM_LISTA_DESPLAZAR];
};

TEST_F(Evaluacion, SameSubjectForTheGroupThatDay)
{
    const int puesta = Sesion1(mat, 0, 0, 0);
    const int otraLongitud = Sesion1(mat, 0, 1, 1, 4);
    const int x = Sesion1(mat, 0, 2, 2);
    prueba::TablasGenerador();
    Poner(puesta, 0);

    EXPECT_EQ(Choques(x, 4), CHOQUE_MISMA_ASIG);
    EXPECT_EQ(Choques(x, 12), 0) << "another day";

    // Another length: that ring has to leave instead.
    QuitarAnillo(puesta, 0);
    Poner(otraLongitud, 0);
    EXPECT_EQ(Choques(x, 6), 1);
    EXPECT_EQ(Listados(), std::vector<int>{otraLongitud});
}

TEST_F(Evaluacion, AFixedRingIsNeverListedToLeave)
{
    // Same subject, another length, and another building in the segment:
    // rings that would have to leave, unless the user fixed them.
    const int otraLongitud = Sesion1(mat, 0, 1, 1, 4);
    const int f = prueba::AnadirFilaAsig({.asig = "LEN", .grup = "G1", .prof = "P2", .aula = "A2", .sesi = "2", .edificio = 'N'});
    const int lejos = Sesion1(fis, 1, 2, 1);
    ListaSesiones[lejos].EDIFICIO = 'S';
    const int x = Sesion1(mat, 0, 0, 0);
    const int y = AnadirSesion({.fila = f, .asig = len, .grup = 1, .prof = 2, .aula = 2});
    prueba::TablasGenerador();
    Poner(otraLongitud, 0);
    Poner(lejos, 12);
    EXPECT_EQ(Choques(x, 6), 1);
    EXPECT_EQ(Choques(y, 16), 1);
    ListaSesiones[otraLongitud].Flags = FLAG_FIJA;
    ListaSesiones[lejos].Flags = FLAG_FIJA;
    EXPECT_EQ(Choques(x, 6), CHOQUE_FIJA);
    EXPECT_EQ(Choques(y, 16), CHOQUE_FIJA);
}

TEST_F(Evaluacion, TwoBlockSessionsOfOneSubjectMayShareADay)
{
    const int puesta = Sesion1(mat, 0, 0, 0, 2, 'B');
    const int x = Sesion1(mat, 0, 1, 1, 2, 'B');
    prueba::TablasGenerador();
    Poner(puesta, 0);
    EXPECT_EQ(Choques(x, 2), 0);
}

TEST_F(Evaluacion, EndOfDayAndBreaks)
{
    const int corta = Sesion1(mat, 0, 0, 0, 4);   // two periods
    const int larga = Sesion1(len, 1, 1, 1, 10);  // five periods
    prueba::TablasGenerador();
    EXPECT_EQ(Choques(corta, 10), CHOQUE_FIN_DIA);
    EXPECT_EQ(Choques(corta, 8), 0);

    Corte1 = 2;
    Corte2 = 4;
    struct Caso {
        int hueco;
        int esperado;
    };
    for (Caso c : {Caso{0, 0}, Caso{2, CHOQUE_FIN_DIA}, Caso{4, 0}, Caso{6, CHOQUE_FIN_DIA}, Caso{8, 0}})
        EXPECT_EQ(Choques(corta, c.hueco), c.esperado) << "cell " << c.hueco;
    // Longer than every segment between breaks: it may cross them.
    EXPECT_EQ(Choques(larga, 0), 0);
    EXPECT_EQ(Choques(larga, 2), 0);
}

TEST_F(Evaluacion, FixedOrLockedSessionInTheWay)
{
    const int estorbo = Sesion1(len, 1, 0, 1);
    const int x = Sesion1(mat, 0, 0, 0);
    prueba::TablasGenerador();
    Poner(estorbo, 2);
    EXPECT_EQ(Choques(x, 2), 1);
    for (uint8_t flag : {FLAG_FIJA, FLAG_BLOQUEADA}) {
        ListaSesiones[estorbo].Flags = flag;
        EXPECT_EQ(Choques(x, 2), CHOQUE_FIJA);
    }
}

TEST_F(Evaluacion, TeachersDailyMaximum)
{
    ListaProf[0].MAXHDIA = 3; // six half periods a day
    const int a = Sesion1(len, 1, 0, 1, 2);
    const int b = Sesion1(fis, 1, 0, 1, 3);
    const int x = Sesion1(mat, 0, 0, 0, 4);
    prueba::TablasGenerador();
    Poner(a, 0);
    Poner(b, 2);
    EXPECT_EQ(Choques(x, 6), CHOQUE_MAX_DIA);
    // A colliding session of that teacher frees its cells.
    EXPECT_EQ(Choques(x, 2), 1);
    EXPECT_EQ(Listados(), std::vector<int>{b});
}

TEST_F(Evaluacion, OpenRoomsOfOneTeacherOrOfNoneInARingShareTheRoom)
{
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "P0", .aula = "A*", .sesi = "2"});
    ListaAula[0].Cuadro[0] = 'x'; // A0 unusable at the candidate
    const int s0 = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = 0, .aula = PATRON});
    const int s1 = AnadirSesion({.fila = f, .asig = len, .grup = 1, .prof = 0, .aula = PATRON});
    prueba::EnlazarAnillo(s0, s1);
    prueba::TablasGenerador();

    EXPECT_EQ(EvaluarHueco(s1, 0, 0, 0, 0, 1, lista), 0);
    // Among rooms alike the last one scanned is taken.
    EXPECT_EQ(ListaSesiones[s0].AulaElegida, 2);
    EXPECT_EQ(ListaSesiones[s1].AulaElegida, 2);

    // A session without a teacher chooses for itself and for every session
    // of the ring without a chosen teacher; on its own, s0 would have taken
    // A0, the room that fits its pupils best.
    ListaAula[0].Cuadro[0] = '.';
    ListaAula[0].MAXALUM = 25;
    ListaSesiones[s0].NumAlum = 20;
    ListaSesiones[s0].Prof = 1;
    ListaSesiones[s1].Prof = NINGUNO;
    EXPECT_EQ(EvaluarHueco(s1, 0, 0, 0, 0, 1, lista), 0);
    EXPECT_EQ(ListaSesiones[s1].AulaElegida, 2);
    EXPECT_EQ(ListaSesiones[s0].AulaElegida, 2);
}

TEST_F(Evaluacion, OpenRoomIsChosenAfreshForEachCandidate)
{
    prueba::AnadirAula("GIM1");
    prueba::AnadirAula("GIM2");
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "P0", .aula = "GIM*", .sesi = "2"});
    const int x = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = 0, .aula = PATRON});
    const int enGrupo = Sesion1(len, 0, 1, 1);    // G0 busy at cell 0
    const int enGim1 = Sesion1(fis, 1, 2, 3);     // GIM1 busy at cell 0
    const int enGim2 = Sesion1(fis, 1, 2, 4);     // GIM2 busy at cell 4
    prueba::TablasGenerador();
    Poner(enGrupo, 0);
    Poner(enGim1, 0);
    Poner(enGim2, 4);

    // Cell 0: only GIM2 is free, and the group's session has to leave.
    EXPECT_EQ(EvaluarHueco(x, 0, 0, 0, 0, 1, lista), 1);
    EXPECT_EQ(ListaSesiones[x].AulaElegida, 4);
    // Cell 4: GIM1 is free, so the ring fits there; the room of cell 0 does
    // not hold.
    EXPECT_EQ(EvaluarHueco(x, 4, 0, 0, 0, 1, lista), 0);
    EXPECT_EQ(ListaSesiones[x].AulaElegida, 3);

    // A placed ring keeps the room its removal needs, whatever the answer.
    Poner(x, 4);
    EXPECT_EQ(EvaluarHueco(x, 16, 0, 0, 0, 1, lista), 0);
    EXPECT_EQ(EvaluarHueco(x, 23, 0, 0, 0, 1, lista), HUECO_RECHAZADO);
    EXPECT_EQ(ListaSesiones[x].AulaElegida, 3);
    QuitarAnillo(x, 4);
    EXPECT_EQ(ListaAula[3].Ocupacion[4], LIBERADO);
}

TEST_F(Evaluacion, NoRoomForAnOpenRoom)
{
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "P0", .aula = "B*", .sesi = "2"});
    const int x = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = 0, .aula = PATRON});
    prueba::TablasGenerador();
    EXPECT_EQ(Choques(x, 0), CHOQUE_SIN_AULA);
    // The refusal leaves no room chosen.
    EXPECT_EQ(EvaluarHueco(x, 0, 0, 0, 0, 1, lista), HUECO_RECHAZADO);
    EXPECT_EQ(ListaSesiones[x].AulaElegida, NINGUNO);
}

TEST_F(Evaluacion, OpenTeacherFromTheDistributionWithOneWarningPerRing)
{
    ListaGrup[0].NIVEL[0] = 'E';
    const int d = prueba::AnadirAsigProf("MAT", "E", "", {{"XX", 1}, {"P1", 1}});
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "*", .aula = "A0", .sesi = "22"});
    const int x = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = PATRON, .aula = 0});
    const int y = AnadirSesion({.fila = f, .asig = len, .grup = 1, .prof = PATRON, .aula = 1});
    ListaSesiones[x].FilaAsigProf = ListaSesiones[y].FilaAsigProf = d;
    prueba::TablasGenerador();
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDOK, TEXTO_AVISO_PROFESOR);

    EXPECT_EQ(Choques(x, 0), 0);
    EXPECT_EQ(ListaSesiones[x].ProfElegido, 1) << "XX names no teacher";
    EXPECT_EQ(ListaAsigProf[d].Asignados[1], 1);
    // P1 has given its one group: nobody is left for another session.
    ListaSesiones[y].FilaAsig = prueba::AnadirFilaAsig({.asig = "LEN", .grup = "G1", .prof = "*", .sesi = "2"});
    EXPECT_EQ(Choques(y, 0), CHOQUE_SIN_PROF);
    EXPECT_EQ(mensajes.Cajas().size(), 1u);
}

TEST_F(Evaluacion, OpenTeacherIsChosenAfreshForEachCandidate)
{
    ListaGrup[0].NIVEL[0] = 'E';
    const int d = prueba::AnadirAsigProf("MAT", "E", "", {{"P1", 2}, {"P2", 2}});
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "*", .aula = "A0", .sesi = "2"});
    const int x = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = PATRON, .aula = 0});
    ListaSesiones[x].FilaAsigProf = d;
    const int enGrupo = Sesion1(len, 0, 0, 2); // G0 busy at cell 0
    const int enP1 = Sesion1(fis, 1, 1, 1);    // P1 busy at cell 4
    prueba::TablasGenerador();
    Poner(enGrupo, 0);
    Poner(enP1, 4);
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDOK, TEXTO_AVISO_PROFESOR);
    const uint8_t* dados = ListaAsigProf[d].Asignados;

    // Cell 0: P1 is free, and the group's session has to leave.
    EXPECT_EQ(EvaluarHueco(x, 0, 0, 0, 0, 1, lista), 1);
    EXPECT_EQ(ListaSesiones[x].ProfElegido, 1);
    EXPECT_EQ(dados[0], 1);
    // Cell 4: P1 teaches there but P2 is free, so the ring fits; the group
    // counted for P1 is given back.
    EXPECT_EQ(EvaluarHueco(x, 4, 0, 0, 0, 1, lista), 0);
    EXPECT_EQ(ListaSesiones[x].ProfElegido, 2);
    EXPECT_EQ(dados[0], 0);
    EXPECT_EQ(dados[1], 1);
    // A refused slot leaves no teacher chosen and nothing counted.
    EXPECT_EQ(EvaluarHueco(x, 23, 0, 0, 0, 1, lista), HUECO_RECHAZADO);
    EXPECT_EQ(ListaSesiones[x].ProfElegido, NINGUNO);
    EXPECT_EQ(dados[1], 0);

    // A placed ring keeps the teacher its removal needs.
    EXPECT_EQ(EvaluarHueco(x, 4, 0, 0, 0, 1, lista), 0);
    Poner(x, 4);
    EXPECT_EQ(EvaluarHueco(x, 16, 0, 0, 0, 1, lista), 0);
    EXPECT_EQ(ListaSesiones[x].ProfElegido, 2);
    EXPECT_EQ(dados[1], 1);
    QuitarAnillo(x, 4);
    EXPECT_EQ(ListaProf[2].Ocupacion[4], LIBERADO);
    EXPECT_EQ(mensajes.Cajas().size(), 1u);
}

TEST_F(Evaluacion, TeacherFromTheDistributionIsNotChosenAgain)
{
    ListaGrup[0].NIVEL[0] = 'E';
    const int d = prueba::AnadirAsigProf("MAT", "E", "", {{"P1", 2}, {"P2", 2}});
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "*", .aula = "A0", .sesi = "2"});
    const int x = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = PATRON, .aula = 0});
    ListaSesiones[x].FilaAsigProf = d;
    const int enP1 = Sesion1(fis, 1, 1, 1); // P1 busy at cell 4
    prueba::TablasGenerador();
    Poner(enP1, 4);
    // Settled before the search, as the distribution does.
    ListaSesiones[x].ProfElegido = 1;
    ListaAsigProf[d].Asignados[0] = 1;

    for (int hueco : {0, 4, 23})
        EvaluarHueco(x, hueco, 0, 0, 0, 1, lista);
    EXPECT_EQ(EvaluarHueco(x, 4, 0, 0, 0, 1, lista), 1) << "P1's session has to leave";
    EXPECT_EQ(ListaSesiones[x].ProfElegido, 1);
    EXPECT_EQ(ListaAsigProf[d].Asignados[0], 1);
    EXPECT_EQ(ListaAsigProf[d].Asignados[1], 0);
}

TEST_F(Evaluacion, OpenTeacherOfARingPlacedOutsideTheSearchIsKept)
{
    ListaGrup[0].NIVEL[0] = 'E';
    const int d = prueba::AnadirAsigProf("MAT", "E", "", {{"P1", 2}, {"P2", 2}});
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "*", .aula = "A0", .sesi = "2"});
    const int x = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = PATRON, .aula = 0});
    ListaSesiones[x].FilaAsigProf = d;
    const int enP1 = Sesion1(fis, 1, 1, 1); // P1 busy at cell 4
    prueba::TablasGenerador();
    Poner(enP1, 4);
    AvisoProfesorDado = 1;
    const uint8_t* dados = ListaAsigProf[d].Asignados;

    // Placed by the running search (locked) and taken out again: chosen afresh.
    EXPECT_EQ(EvaluarHueco(x, 0, 0, 0, 0, 1, lista), 0);
    Poner(x, 0);
    ListaSesiones[x].Flags = FLAG_BLOQUEADA;
    EXPECT_EQ(EvaluarHueco(enP1, 16, 0, 0, 0, 1, lista), 0);
    QuitarAnillo(x, 0);
    ListaSesiones[x].Flags = 0;
    EXPECT_EQ(EvaluarHueco(x, 4, 0, 0, 0, 1, lista), 0);
    EXPECT_EQ(ListaSesiones[x].ProfElegido, 2);
    EXPECT_EQ(dados[0], 0);

    // Placed outside it: a later search moves the ring with its teacher, and
    // puts it back with that teacher when it finds no other place.
    Poner(x, 4);
    EXPECT_EQ(EvaluarHueco(enP1, 16, 0, 0, 0, 1, lista), 0);
    QuitarAnillo(x, 4);
    EXPECT_EQ(EvaluarHueco(x, 16, 0, 0, 0, 1, lista), 0);
    EXPECT_EQ(EvaluarHueco(x, 23, 0, 0, 0, 1, lista), HUECO_RECHAZADO);
    EXPECT_EQ(ListaSesiones[x].ProfElegido, 2);
    EXPECT_EQ(dados[1], 1);
}

TEST_F(Evaluacion, TeacherCopiedFromTheRowIsTestedForCollisions)
{
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "*", .aula = "A0", .sesi = "22"});
    const int hermana = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = PATRON, .aula = 0});
    const int x = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = PATRON, .aula = 0});
    const int ocupa = Sesion1(len, 1, 2, 1);
    ListaSesiones[hermana].ProfElegido = 2;
    prueba::TablasGenerador();
    AvisoProfesorDado = 1;
    Poner(ocupa, 14);

    EXPECT_EQ(Choques(x, 14), 1);
    EXPECT_EQ(ListaSesiones[x].ProfElegido, 2);
    EXPECT_EQ(Listados(), std::vector<int>{ocupa});
    ListaSesiones[ocupa].Flags = FLAG_FIJA;
    ListaSesiones[x].ProfElegido = NINGUNO;
    EXPECT_EQ(Choques(x, 14), CHOQUE_FIJA);
}

TEST_F(Evaluacion, TeacherChangesBuildingOnlyAtBreaks)
{
    Corte1 = 3;
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "P0", .aula = "A0", .sesi = "2", .edificio = 'N'});
    const int x = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = 0, .aula = 0});
    const int lejos = Sesion1(len, 1, 0, 1);
    ListaSesiones[lejos].EDIFICIO = 'S';
    prueba::TablasGenerador();
    Poner(lejos, 0);
    EXPECT_EQ(Choques(x, 2), 1) << "same segment, another building";
    EXPECT_EQ(Listados(), std::vector<int>{lejos});
    EXPECT_EQ(Choques(x, 6), 0) << "after the break";
    EdificioSoloEnCortes = 0;
    EXPECT_EQ(Choques(x, 2), 0);
}

TEST_F(Evaluacion, EvaluationAnswers)
{
    const int estorbo = Sesion1(len, 0, 1, 1);
    const int x = Sesion1(mat, 0, 0, 0);
    prueba::TablasGenerador();
    Poner(estorbo, 0);
    EXPECT_EQ(EvaluarHueco(x, -1, 0, 0, 0, 1, lista), HUECO_RECHAZADO);
    EXPECT_EQ(EvaluarHueco(x, 2, 0, 0, 0, 1, lista), 0);
    EXPECT_EQ(EvaluarHueco(x, 0, 0, 0, 0, 1, lista), 1);
    EXPECT_EQ(lista[0], estorbo);
    EXPECT_EQ(EvaluarHueco(x, 11, 0, 0, 0, 1, lista), HUECO_RECHAZADO) << "over the day's end";
}

TEST_F(Evaluacion, RingListedOnceAndWholeBlocks)
{
    const int a0 = Sesion1(len, 1, 1, 1);
    const int a1 = Sesion1(len, 1, 2, 2);
    prueba::EnlazarAnillo(a0, a1);
    const int b = Sesion1(fis, 1, 1, 1);
    const int c = Sesion1(fis, 1, 2, 2);
    ListaSesiones[b].NumBloque = ListaSesiones[c].NumBloque = 7;
    prueba::TablasGenerador();
    Poner(b, 0);
    Poner(c, 2);

    std::fill(lista, lista + TAM_LISTA_DESPLAZAR, -1);
    EXPECT_EQ(AnadirAnillo(lista, a1), 1);
    EXPECT_EQ(AnadirAnillo(lista, a0), 0) << "same ring";
    EXPECT_EQ(AnadirAnillo(lista, b), 1);
    EXPECT_EQ(Listados(), (std::vector<int>{a1, c, b})) << "the whole block, rings from the top down";
}

TEST_F(Evaluacion, LeastLoadedDay)
{
    const int x = Sesion1(mat, 0, 0, 0);
    prueba::TablasGenerador();
    for (int d = 0; d < 5; ++d) {
        for (int k = 0; k < (d == 3 ? 1 : 2); ++k)
            Poner(Sesion1(len, 1, 0, 1, 1), d * 12 + k);
    }
    EXPECT_EQ(DiaMenosCargado(x), 3);
}

// --- conditions -----------------------------------------------------------

TEST_F(Evaluacion, WeightingPlacesHeavyAndLightSubjects)
{
    const int pesada = Sesion1(mat, 0, 0, 0);
    const int ligera = Sesion1(len, 0, 1, 1);
    const int vecina = Sesion1(mat, 0, 2, 2);
    prueba::TablasGenerador();
    PonderacionesGrup[0] = 1; // lim = 12 / 5 = 2
    EXPECT_EQ(CumplePonderacion(pesada, 4, 0), 1) << "level 0";

    struct Caso {
        char lugar;
        int x, hueco, esperado;
    };
    for (Caso c : {Caso{'P', pesada, 2, 1}, Caso{'P', pesada, 4, 0}, Caso{'P', ligera, 0, 0}, Caso{'P', ligera, 4, 1},
                   Caso{'F', pesada, 6, 0}, Caso{'F', pesada, 10, 1}, Caso{'F', ligera, 10, 1},
                   Caso{'F', ligera, 11, 0}, Caso{'?', pesada, 8, 1}}) {
        AsigPonderacionAlta = c.lugar;
        EXPECT_EQ(CumplePonderacion(c.x, c.hueco, 1), c.esperado) << c.lugar << " at " << c.hueco;
    }

    // Alternating: two heavy subjects side by side are refused, and so are
    // two light ones; heavy by light is not.
    const int ligera2 = Sesion1(len, 0, 2, 2);
    AsigPonderacionAlta = 'A';
    PonderacionesGrup[0] = 3;
    Poner(vecina, 4);
    EXPECT_EQ(CumplePonderacion(pesada, 6, 1), 0);
    EXPECT_EQ(CumplePonderacion(pesada, 0, 1), 1);
    Poner(ligera, 8);
    EXPECT_EQ(CumplePonderacion(pesada, 10, 1), 1);
    EXPECT_EQ(CumplePonderacion(ligera2, 10, 1), 0);
}

TEST_F(Evaluacion, APlacedSessionsConditionsLeaveOutItsOwnRingsCells)
{
    // Tested where it stands (as "MoverNoCondic" does), a long session is
    // not its own neighbour nor counted twice in the day's load.
    const int pesada = Sesion1(mat, 0, 0, 0, 4);
    const int ligera = Sesion1(len, 1, 1, 1, 4);
    prueba::TablasGenerador();
    Poner(pesada, 0);
    Poner(ligera, 0);
    AsigPonderacionAlta = 'A';
    PonderacionesGrup[0] = 3;
    EXPECT_EQ(CumplePonderacion(pesada, 0, 1), 1);
    AsigPonderacionAlta = '?';
    PonderacionesGrup[1] = 1; // 4 x 2 = 8 <= 1 x 12
    EXPECT_EQ(CumplePonderacion(ligera, 0, 1), 1);
}

TEST_F(Evaluacion, WeightingLoadOfTheDay)
{
    const int x = Sesion1(mat, 0, 0, 0, 4); // 4 x 4 = 16
    const int otra = Sesion1(len, 0, 1, 1, 2); // 2 x 2 = 4
    prueba::TablasGenerador();
    PonderacionesGrup[0] = 2;
    EXPECT_EQ(CumplePonderacion(x, 0, 1), 1) << "factor 2 switches the test off";
    PonderacionesGrup[0] = 1;
    Poner(otra, 6);
    EXPECT_EQ(CumplePonderacion(x, 0, 1), 0) << "16 + 4 > 1 x 12";
    ListaSesiones[x].Duracion = 2; // 8 + 4 <= 12
    EXPECT_EQ(CumplePonderacion(x, 0, 1), 1);
}

TEST_F(Evaluacion, StrictContiguityRefusesAGap)
{
    const int x = Sesion1(mat, 0, 0, 0);
    const int puesta = Sesion1(len, 1, 0, 1);
    prueba::TablasGenerador();
    CargasProf[0] = 40;
    Contiguidad = 2;
    Poner(puesta, 2);
    EXPECT_EQ(CumpleContiguidad(x, 4, CONTIGUIDAD_ESTRICTA), 1);
    EXPECT_EQ(CumpleContiguidad(x, 6, CONTIGUIDAD_ESTRICTA), 0);
    EXPECT_EQ(CumpleContiguidad(x, 6, 0), 1);
    EXPECT_EQ(CumpleContiguidad(x, 14, CONTIGUIDAD_ESTRICTA), 1) << "a day without the teacher";
}

TEST_F(Evaluacion, ContiguityAloneInABreakSegment)
{
    Corte1 = 3;
    const int x = Sesion1(mat, 0, 0, 0);
    const int puesta = Sesion1(len, 1, 0, 1);
    prueba::TablasGenerador();
    CargasProf[0] = 40;
    Contiguidad = 2;
    Poner(puesta, 0);
    EXPECT_EQ(CumpleContiguidad(x, 8, 2), 0);
    EXPECT_EQ(CumpleContiguidad(x, 2, 2), 1);
}

TEST_F(Evaluacion, ContiguityPassesASessionWithoutTeacher)
{
    const int x = Sesion1(mat, 0, NINGUNO, 0);
    prueba::TablasGenerador();
    Contiguidad = 2;
    EXPECT_EQ(CumpleContiguidad(x, 6, CONTIGUIDAD_ESTRICTA), 1);
    EXPECT_EQ(CumpleContiguidad(x, 6, 2), 1);
}

TEST_F(Evaluacion, HalfPeriodSessionPairsWithAnother)
{
    const int x = Sesion1(mat, 0, 0, 0, 3);
    const int medio = Sesion1(len, 0, 1, 1, 1);
    const int otroMedio = Sesion1(fis, 0, 2, 2, 1);
    prueba::TablasGenerador();
    Contiguidad = 2;
    Poner(medio, 4);
    Poner(otroMedio, 11);
    EXPECT_EQ(CumpleContiguidad(x, 5, 1), 1) << "follows the half period in cell 4";
    EXPECT_EQ(CumpleContiguidad(x, 8, 1), 1) << "ends where the one in cell 11 begins";
    EXPECT_EQ(CumpleContiguidad(x, 7, 1), 0);
}

TEST_F(Evaluacion, PreferencesAndProhibitions)
{
    const int x = Sesion1(mat, 0, 0, 0);
    prueba::TablasGenerador();
    std::memcpy(ListaProf[0].Cuadro, "oopp", 4);
    std::memcpy(ListaGrup[0].Cuadro + 12, "xxzz", 4);
    struct Caso {
        int prohib, nivel, hueco, esperado;
    };
    for (Caso c : {Caso{1, 0, 0, 2}, Caso{1, 0, 2, 1}, Caso{1, 1, 2, 0}, Caso{1, 0, 12, 0}, Caso{0, 0, 12, 1},
                   Caso{0, 0, 14, 0}, Caso{0, 1, 0, 1}}) {
        Prohibiciones = static_cast<int8_t>(c.prohib);
        EXPECT_EQ(CumplePreferencias(x, c.hueco, c.nivel), c.esperado)
            << "prohib " << c.prohib << " level " << c.nivel << " at " << c.hueco;
    }
}

TEST_F(Evaluacion, ForbiddenMarkBeatsAnotherEntitysO)
{
    const int x = Sesion1(mat, 0, 0, 0);
    prueba::TablasGenerador();
    std::memcpy(ListaProf[0].Cuadro, "oo", 2);
    std::memcpy(ListaGrup[0].Cuadro, "xx", 2);
    EXPECT_EQ(CumplePreferencias(x, 0, 0), 0);
    // The entity's codes count as its marks ('o' on Monday's first period).
    std::memcpy(ListaGrup[0].Cuadro, "..", 2);
    std::memcpy(ListaAula[0].PREF, "Ao02", 5);
    EXPECT_EQ(CumplePreferencias(x, 0, 1), 2);
}

// Within a scope (and within a run) the marks are read from what was made of
// them once: the answer must follow the session's chosen teacher, and marks
// changed for the next scope or the next run.
TEST_F(Evaluacion, KeptPreferenceAnswersFollowTheTeacherTheScopeAndTheRun)
{
    const int x = AnadirSesion({.fila = 0, .asig = mat, .grup = 0, .prof = PATRON, .aula = 0});
    prueba::TablasGenerador();
    std::memcpy(ListaProf[0].Cuadro, "xx", 2);
    {
        AmbitoIndices ambito;
        ListaSesiones[x].ProfElegido = 0;
        EXPECT_EQ(CumplePreferencias(x, 0, 0), 0);
        ListaSesiones[x].ProfElegido = 1;
        EXPECT_EQ(CumplePreferencias(x, 0, 0), 1) << "another teacher, other marks";
        ListaSesiones[x].ProfElegido = 0;
        EXPECT_EQ(CumplePreferencias(x, 0, 0), 0);
    }
    std::memcpy(ListaProf[0].Cuadro, "oo", 2);
    {
        AmbitoIndices ambito;
        EXPECT_EQ(CumplePreferencias(x, 0, 0), 2) << "the marks of the next scope";
    }
    SeguirEjecucion(true);
    {
        AmbitoIndices ambito;
        EXPECT_EQ(CumplePreferencias(x, 0, 1), 2);
    }
    std::memcpy(ListaProf[0].Cuadro, "pp", 2);
    OlvidarCuadrosFilas(); // as a new run does
    {
        AmbitoIndices ambito;
        EXPECT_EQ(CumplePreferencias(x, 0, 1), 0) << "the marks of the next run";
    }
    SeguirEjecucion(false);
}

// An entity's codes are written over its marks once per scope: marks and
// codes changed for the next scope are seen.
TEST_F(Evaluacion, AnEntitysCodesOverItsMarksFollowTheNextScope)
{
    const int x = Sesion1(mat, 0, 0, 0);
    prueba::TablasGenerador();
    std::memcpy(ListaProf[0].PREF, "Bo06", 5); // 'o' on Tuesday from cell 0 to 6
    {
        AmbitoIndices ambito;
        EXPECT_EQ(CumplePreferencias(x, 12, 1), 2);
        EXPECT_EQ(CumplePreferencias(x, 0, 1), 1);
    }
    std::memcpy(ListaProf[0].PREF, "Ax02", 5);
    {
        AmbitoIndices ambito;
        EXPECT_EQ(CumplePreferencias(x, 12, 1), 1) << "Tuesday's code is gone";
        EXPECT_EQ(CumplePreferencias(x, 0, 1), 0) << "Monday's first period is forbidden now";
    }
    std::memcpy(ListaProf[0].Cuadro + 14, "xx", 2);
    {
        AmbitoIndices ambito;
        EXPECT_EQ(CumplePreferencias(x, 14, 1), 0) << "the marks under the codes changed";
    }
}

TEST_F(Evaluacion, RowCodesAreMarksOfTheSubject)
{
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "P0", .aula = "A0", .sesi = "2", .pref = "@p02Bx4<"});
    const int x = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = 0, .aula = 0});
    prueba::TablasGenerador();
    EXPECT_EQ(CumplePreferencias(x, 0, 0), 1);
    EXPECT_EQ(CumplePreferencias(x, 0, 1), 1) << "the row's undesired mark is tolerated";
    EXPECT_EQ(CumplePreferencias(x, 16, 0), 0) << "forbidden on Tuesday from cell 4";
}

TEST_F(Evaluacion, FreeDaysWindowsAreClampedAndOverlapped)
{
    int32_t rejilla[60];
    std::fill(rejilla, rejilla + 60, -1);
    // Three days must keep cells 0..3 free; day 1 is busy at cell 13.
    rejilla[13] = 5;
    const char tres[] = "3x04";
    EXPECT_EQ(ComprobarDiasLibres(rejilla, tres, 30, 'x'), 1);
    EXPECT_EQ(ComprobarDiasLibres(rejilla, tres, 26, 'x'), 1) << "starts at cell 2 of day 2";
    rejilla[50] = 5; // day 4 busy too: days 0, 2, 3 stay free
    EXPECT_EQ(ComprobarDiasLibres(rejilla, tres, 26, 'x'), 0) << "a session in day 2's window";
    // A session starting before the window and running into it takes it.
    EXPECT_EQ(ComprobarDiasLibres(rejilla, "4x24", 37, 'x', 2), 0);
    EXPECT_EQ(ComprobarDiasLibres(rejilla, "4x24", 37, 'x', 1), 1);
    EXPECT_EQ(ComprobarDiasLibres(rejilla, tres, 26, 'z'), 1) << "a weaker code is not tested";
    // A window past the end of the day ends with the day.
    std::fill(rejilla, rejilla + 60, -1);
    for (int d = 0; d < 5; ++d)
        rejilla[d * 12 + 11] = 5;
    EXPECT_EQ(ComprobarDiasLibres(rejilla, "1x8Z", 0, 'x'), 0);
    rejilla[11] = -2;
    EXPECT_EQ(ComprobarDiasLibres(rejilla, "1x8Z", 13, 'x'), 1);
}

TEST_F(Evaluacion, CellMarksMatchTheWeeksCodes)
{
    std::mt19937 azar(3);
    const char marcas[] = ".pxzoad";
    const char dias[] = "@ABCDEF1";
    for (int vuelta = 0; vuelta < 200; ++vuelta) {
        char codigos[41] = {};
        const int n = 1 + static_cast<int>(azar() % 10);
        for (int k = 0; k < n; ++k) {
            codigos[4 * k] = dias[azar() % 8];
            codigos[4 * k + 1] = marcas[azar() % 7];
            const int a = static_cast<int>(azar() % 14), b = static_cast<int>(azar() % 15);
            codigos[4 * k + 2] = static_cast<char>('0' + std::min(a, b));
            codigos[4 * k + 3] = static_cast<char>('0' + std::max(a, b));
        }
        for (int modo = 0; modo < 2; ++modo) {
            char semana[60];
            for (int c = 0; c < 60; ++c)
                semana[c] = marcas[(c * 7 + vuelta) % 7];
            char base[60];
            std::memcpy(base, semana, 60);
            CodigosPrefACuadro(semana, codigos, modo);
            for (int c = 0; c < 60; ++c)
                ASSERT_EQ(MarcaConCodigos(base[c], codigos, c / 12, c % 12, modo), semana[c])
                    << codigos << " mode " << modo << " cell " << c;
        }
    }
}

} // namespace
