// Placing one ring: ring steps, the teacher settlement from the distribution,
// the flexible exchanges, the failure report and the session line.
#include "AnfitrionGuion.h"
#include "generator/AsignarProfesores.h"
#include "generator/Busqueda.h"
#include "generator/ColocarAnillo.h"
#include "generator/CondicionesGen.h"
#include "generator/DescribirSesion.h"
#include "generator/Evaluacion.h"
#include "model/Ocupacion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using prueba::AnadirSesion;
using prueba::Poner;

// Every placed session holds its cells in its grids, and every grid cell
// names a placed session of that entity that covers the cell.
::testing::AssertionResult Coherente()
{
    // Cells are half periods, so one day spans twice the number of hours; with 5 days of 6 hours
    // that is 12 cells a day and 60 in the week scanned below.
    const int h2 = 2 * NumHoras;
    for (int i = 0; i <= UltimaSesion; ++i) {
        const Sesion& s = ListaSesiones[i];
        // A negative slot means the session is unplaced, so it holds no cells to check.
        if (s.Hueco < 0)
            continue;
        // The three entities are read through the accessors, not the raw fields, so the check
        // follows whatever the accessors answer for reassigned or chosen entities.
        const int entidades[3] = {GrupSesion(&s), ProfSesion(&s), AulaSesion(&s)};
        EntidadHorario* listas[3] = {ListaGrup, ListaProf, ListaAula};
        for (int k = 0; k < 3; ++k) {
            // An index at or above PATRON has no grid row of its own, so there is nothing to look
            // up for that entity.
            if (entidades[k] >= PATRON)
                continue;
            // Each cell from the start slot through slot plus duration minus one must name session
            // i; a duration of 2 at slot 4 checks cells 4 and 5.
            for (int c = s.Hueco; c < s.Hueco + s.Duracion; ++c) {
                if (listas[k][entidades[k]].Ocupacion[c] != i)
                    return ::testing::AssertionFailure() << "session " << i << " missing from cell " << c;
            }
        }
    }
    // The converse pass checks that no grid keeps a stale entry that points at a session that was
    // moved or taken out.
    for (int k = 0; k < 3; ++k) {
        EntidadHorario* lista = k == 0 ? ListaGrup : k == 1 ? ListaProf : ListaAula;
        const int n = k == 0 ? NumGrup : k == 1 ? NumProf : NumAula;
        for (int e = 0; e < n; ++e) {
            for (int c = 0; c < NumDias * h2; ++c) {
                const int v = lista[e].Ocupacion[c];
                // Negative cell values are treated as free and skipped.
                if (v < 0)
                    continue;
                const Sesion& s = ListaSesiones[v];
                const int suya = k == 0 ? GrupSesion(&s) : k == 1 ? ProfSesion(&s) : AulaSesion(&s);
                // A cell is wrong if its session is unplaced, does not cover the cell, or belongs
                // to another entity of the same kind.
                if (s.Hueco < 0 || c < s.Hueco || c >= s.Hueco + s.Duracion || suya != e)
                    return ::testing::AssertionFailure() << "cell " << c << " of entity " << e << " names " << v;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class Colocar : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With every break cleared, a day has no break segments, so only the end of the day limits
        // a session.
        Corte1 = Corte2 = Corte3 = Corte4 = Corte5 = Corte6 = 0;
        CondicionesPorDefecto();
        // The failure report reads this mode: 1 gives the "NO PUEDO COLOCAR" text and 0 gives "NO
        // PUEDO MOVER".
        ModoColocar = 1;
        EstadoGenerar = 0;
        PasoRepaso = 0;
        SesionActualGen = 0;
        // The teacher warning is marked as already given here, while the evaluation fixture sets 0
        // and expects exactly one message box.
        AvisoProfesorDado = 1;
        // A value of -1 means no flexible exchange is in progress; a refused exchange must leave
        // both fields at -1.
        FlexPrimera = FlexActual = -1;
        // Kept marks from an earlier test would otherwise answer preference questions; TearDown
        // repeats this so nothing carries over to the next test.
        OlvidarCuadrosFilas();
    }
    void TearDown() override { OlvidarCuadrosFilas(); }

    // Indices follow insertion order: G0 and G1 are groups 0 and 1, P0 to P3 are teachers 0 to 3,
    // and A0 to A3 are rooms 0 to 3. The tests rely on these numbers.
    void Escuela(int dias, int horas)
    {
        // Each school starts from an empty model with the given number of days and hours.
        prueba::ReiniciarModelo(dias, horas);
        mat = prueba::AnadirNomAsg("MAT");
        len = prueba::AnadirNomAsg("LEN");
        for (const char* g : {"G0", "G1"})
            prueba::AnadirGrup(g, "E", "1");
        for (const char* p : {"P0", "P1", "P2", "P3"})
            prueba::AnadirProf(p);
        for (const char* a : {"A0", "A1", "A2", "A3"})
            prueba::AnadirAula(a);
    }

    int mat = 0, len = 0;
    // The host records what the generator reports: evaluated candidates in bombeos, status texts
    // in estados, the button state in botones, and the clock in ahora.
    AnfitrionGuion anfitrion;
};

TEST_F(Colocar, RingSteps)
{
    Escuela(5, 6);
    // Rings {0}, {1, 2}, {3}, {4, 5, 6}.
    for (int i = 0; i < 7; ++i)
        AnadirSesion({.asig = mat});
    // The link covers the whole index range, so linking 4 and 6 also makes 5 part of that ring.
    prueba::EnlazarAnillo(1, 2);
    prueba::EnlazarAnillo(4, 6);
    struct Caso {
        int i, siguiente, anterior;
    };
    // The next ring is the index just below the ring's lowest member, and the previous ring is the
    // index just above its highest. For {4, 5, 6} that gives 3 and 7. An index out of range, such
    // as -5, comes back unchanged.
    for (Caso c : {Caso{0, -1, 1}, Caso{1, 0, 3}, Caso{2, 0, 3}, Caso{3, 2, 4}, Caso{4, 3, 7}, Caso{5, 3, 7},
                   Caso{6, 3, 7}, Caso{-5, -5, -5}}) {
        EXPECT_EQ(AnilloSiguiente(c.i), c.siguiente) << c.i;
        EXPECT_EQ(AnilloAnterior(c.i), c.anterior) << c.i;
    }
}

TEST_F(Colocar, FlexibleLevelSteps)
{
    Escuela(5, 6);
    // Each call appends a ring of sessions at levels 1 to niveles and returns its last index. That
    // index is what NivelFlexible is asked about.
    auto anillo = [&](int niveles) {
        const int primero = UltimaSesion + 1;
        for (int n = 1; n <= niveles; ++n) {
            const int s = AnadirSesion({.asig = mat});
            ListaSesiones[s].NIVELCON = static_cast<int16_t>(n);
        }
        prueba::EnlazarAnillo(primero, UltimaSesion);
        return UltimaSesion;
    };
    // Levels 2..m, then 2..m-1, and so on down to 2 alone.
    const int tres = anillo(3);
    std::vector<int> pasos;
    // For three levels the steps run 2, 3, then 2, then 0. The 0 marks that no level is left to
    // try.
    for (int k = 1; k <= 4; ++k)
        pasos.push_back(NivelFlexible(tres, k));
    EXPECT_EQ(pasos, (std::vector<int>{2, 3, 2, 0}));
    const int cuatro = anillo(4);
    pasos.clear();
    for (int k = 1; k <= 7; ++k)
        pasos.push_back(NivelFlexible(cuatro, k));
    EXPECT_EQ(pasos, (std::vector<int>{2, 3, 4, 2, 3, 2, 0}));
    // A ring of one level has no level 2, so even the first step answers 0.
    EXPECT_EQ(NivelFlexible(anillo(1), 1), 0);
}

TEST_F(Colocar, SamePattern)
{
    Escuela(5, 6);
    const int a0 = AnadirSesion({.fila = 0, .asig = mat});
    const int a1 = AnadirSesion({.fila = 1, .asig = mat, .duracion = 4});
    prueba::EnlazarAnillo(a0, a1);
    const int b0 = AnadirSesion({.fila = 1, .asig = mat, .duracion = 4});
    const int b1 = AnadirSesion({.fila = 0, .asig = mat});
    prueba::EnlazarAnillo(b0, b1);
    const int c = AnadirSesion({.fila = 0, .asig = mat});
    // The order of members does not matter: a1 and b0 have the same length and row as b0 and b1 in
    // turn.
    EXPECT_EQ(MismoPatron(a1, b0), 1);
    // The check is one-sided. The single-session ring c matches a0's ring, but a0's ring has a
    // member of length 4 that c lacks, so the reverse call answers 0.
    EXPECT_EQ(MismoPatron(c, a0), 1) << "every session of the first ring has one in the second";
    EXPECT_EQ(MismoPatron(a0, c), 0);
    EXPECT_EQ(MismoPatron(-1, c), 0);
}

TEST_F(Colocar, ConnectionLevelRingWithATeacherTwiceIsNeverPlaced)
{
    Escuela(5, 6);
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "P0", .aula = "A0", .sesi = "2"});
    const int s0 = AnadirSesion({.fila = 0, .asig = mat, .grup = 0, .prof = 0, .aula = 0});
    const int s1 = AnadirSesion({.fila = 0, .asig = len, .grup = 1, .prof = 0, .aula = 1});
    prueba::EnlazarAnillo(s0, s1);
    // Both members are at connection level 3 while sharing teacher P0, which can never fit in one
    // slot.
    ListaSesiones[s0].NIVELCON = ListaSesiones[s1].NIVELCON = 3;
    // The generator tables are built from the sessions as they stand, so every field edit on a
    // session has to come before this call.
    prueba::TablasGenerador();
    EXPECT_EQ(ColocarSesion(s1, -1), 0);
    EXPECT_EQ(EstadoGenerar, 1);
    EXPECT_EQ(ListaSesiones[s1].Hueco, -1);
    // The search stops before evaluating any slot, so the host's pump count stays at zero.
    EXPECT_EQ(anfitrion.bombeos, 0) << "no candidate was evaluated";
}

TEST_F(Colocar, OpenTeacherTakesTheTeachersOfAnIdenticalPlacedRing)
{
    Escuela(5, 6);
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "*", .aula = "A0", .sesi = "22"});
    prueba::AnadirAsigProf("MAT", "E", "1", {{"P2", 1}});
    const int puesta = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = PATRON, .aula = 0});
    const int x = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = PATRON, .aula = 0});
    // Both sessions point at distribution row 0, which offers P2 for one group.
    ListaSesiones[puesta].FilaAsigProf = ListaSesiones[x].FilaAsigProf = 0;
    ListaSesiones[puesta].ProfElegido = 1;
    prueba::TablasGenerador();
    Poner(puesta, 0);
    ASSERT_EQ(ColocarSesion(x, -1), 1);
    // A cell of 12 or more is on day 1 or later, since each day spans 12 cells.
    EXPECT_GE(ListaSesiones[x].Hueco, 12) << "another day than its sister";
    EXPECT_EQ(ListaSesiones[x].ProfElegido, 1);
    // The teacher is copied from the identical placed ring, so the distribution count for P2 is
    // not touched.
    EXPECT_EQ(ListaAsigProf[0].Asignados[0], 0) << "no combination was tried";
    EXPECT_TRUE(Coherente());
}

TEST_F(Colocar, FollowingRingsOfTheRowGoWithTheSameTeacher)
{
    Escuela(5, 6);
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "*", .aula = "A0", .sesi = "222"});
    prueba::AnadirAsigProf("MAT", "E", "1", {{"P2", 1}});
    for (int i = 0; i < 3; ++i) {
        const int s = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = PATRON, .aula = 0});
        ListaSesiones[s].FilaAsigProf = 0;
    }
    prueba::TablasGenerador();
    // Placing session 2 also places the row's following ring 1 with the same teacher. Index 0 is
    // left unplaced.
    ASSERT_EQ(ColocarSesion(2, -1), 1);
    EXPECT_GE(ListaSesiones[2].Hueco, 0);
    EXPECT_GE(ListaSesiones[1].Hueco, 0);
    EXPECT_EQ(ListaSesiones[0].Hueco, -1) << "index 0 is left to the driver";
    EXPECT_EQ(AnilloSiguiente(SesionActualGen), 0) << "the driver goes on with the first ring not placed";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ListaSesiones[i].ProfElegido, 2);
    // The three sessions share one chosen teacher but count as one group against the distribution.
    EXPECT_EQ(ListaAsigProf[0].Asignados[0], 1);
    EXPECT_TRUE(Coherente());
}

TEST_F(Colocar, AFollowingRingOfTheRowIsPlacedOnlyWhenUnplacedAndNotFixed)
{
    Escuela(5, 6);
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "*", .aula = "A0", .sesi = "2242"});
    prueba::AnadirAsigProf("MAT", "E", "1", {{"P2", 1}});
    // Session 2 is longer: no identical ring lends its teacher to 3.
    for (int i = 0; i < 4; ++i) {
        const int s = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = PATRON, .aula = 0,
                                    .duracion = i == 2 ? 4 : 2});
        ListaSesiones[s].FilaAsigProf = 0;
    }
    prueba::TablasGenerador();
    for (bool fija : {false, true}) {
        ListaSesiones[2].ProfElegido = 2;
        // Cell 24 is the start of day 2. Session 2 is placed by hand with P2 chosen before ring 3
        // is placed.
        Poner(2, 24);
        ListaSesiones[2].Flags = fija ? FLAG_FIJA : 0;
        ASSERT_EQ(ColocarSesion(3, -1), 1) << fija;
        EXPECT_GE(ListaSesiones[3].Hueco, 0);
        EXPECT_EQ(ListaSesiones[2].Hueco, 24) << "left where it stands";
        EXPECT_EQ(ListaSesiones[1].Hueco, -1) << "left to the driver";
        EXPECT_EQ(SesionActualGen, 3) << "the driver goes on below the placed ring";
        EXPECT_TRUE(Coherente());
        // Taking both rings out and zeroing the count puts the second pass, with the fixed flag
        // set, back to the same starting state.
        for (int s : {3, 2})
            QuitarAnillo(s, ListaSesiones[s].Hueco);
        ListaAsigProf[0].Asignados[0] = 0;
    }
}

TEST_F(Colocar, TeachersFromTheDistribution)
{
    Escuela(5, 6);
    for (int r = 0; r < 3; ++r)
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "*", .sesi = "2", .ncon = 7});
    const int otra = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G1", .prof = "*", .sesi = "2"});
    // Counts are indexed by position in the distribution: XX is position 0, P0 is 1 and P1 is 2.
    // XX offers three groups but names no teacher of this school.
    const int d = prueba::AnadirAsigProf("MAT", "E", "1", {{"XX", 3}, {"P0", 1}, {"P1", 1}});
    for (int r = 0; r < 3; ++r) {
        const int s = AnadirSesion({.fila = r, .asig = mat, .grup = 0, .prof = PATRON});
        ListaSesiones[s].FilaAsigProf = d;
    }
    const int ajena = AnadirSesion({.fila = otra, .asig = mat, .grup = 1, .prof = PATRON});
    ListaSesiones[ajena].FilaAsigProf = d;

    // A second argument of 1 asks for a combination this distribution cannot form, so the call
    // answers 0 and chooses nobody.
    EXPECT_EQ(AsignarProfesores(0, 1), 0);
    EXPECT_EQ(ListaSesiones[0].ProfElegido, NINGUNO) << "no combination 1: nothing changes";

    // The whole connection in one call: P0, then P1, then nobody.
    EXPECT_EQ(AsignarProfesores(1, 0), 1);
    EXPECT_EQ(ListaSesiones[0].ProfElegido, 0);
    EXPECT_EQ(ListaSesiones[1].ProfElegido, 1);
    // P0 and P1 each give only one group, so the third session of the connection is left without a
    // teacher.
    EXPECT_EQ(ListaSesiones[2].ProfElegido, NINGUNO);
    EXPECT_EQ(ListaSesiones[ajena].ProfElegido, NINGUNO) << "another row outside the connection";
    EXPECT_EQ(ListaAsigProf[d].Asignados[1], 1);
    EXPECT_EQ(ListaAsigProf[d].Asignados[2], 1);
}

TEST_F(Colocar, APlacedSessionKeepsItsTeacher)
{
    Escuela(5, 6);
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "*", .aula = "A0", .sesi = "24"});
    const int d = prueba::AnadirAsigProf("MAT", "E", "1", {{"P1", 2}});
    const int puesta = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = PATRON, .aula = 0});
    const int x = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = PATRON, .aula = 0, .duracion = 4});
    ListaSesiones[puesta].FilaAsigProf = ListaSesiones[x].FilaAsigProf = d;
    ListaSesiones[puesta].ProfElegido = 3;
    prueba::TablasGenerador();
    Poner(puesta, 0);
    EXPECT_EQ(AsignarProfesores(x, 0), 1);
    // P1 is position 0 of the distribution but teacher 1 of the school, so the chosen value is 1.
    // The placed sister keeps P3.
    EXPECT_EQ(ListaSesiones[x].ProfElegido, 1);
    EXPECT_EQ(ListaSesiones[puesta].ProfElegido, 3);
    EXPECT_TRUE(Coherente());
}

TEST_F(Colocar, ATeacherChosenByASearchThatPlacedItsRingIsSettled)
{
    Escuela(5, 6);
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "*", .aula = "A0", .sesi = "2"});
    const int d = prueba::AnadirAsigProf("MAT", "E", "1", {{"P1", 2}});
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "G1", .prof = "P0", .aula = "A1", .sesi = "22"});
    const int x = AnadirSesion({.fila = f, .asig = mat, .grup = 0, .prof = PATRON, .aula = 0});
    ListaSesiones[x].FilaAsigProf = d;
    // A connection level ring with one teacher twice: its search stops
    // before any candidate.
    const int z0 = AnadirSesion({.fila = 1, .asig = len, .grup = 1, .prof = 0, .aula = 1});
    const int z1 = AnadirSesion({.fila = 1, .asig = len, .grup = 1, .prof = 0, .aula = 2});
    prueba::EnlazarAnillo(z0, z1);
    ListaSesiones[z0].NIVELCON = ListaSesiones[z1].NIVELCON = 3;
    prueba::TablasGenerador();
    // The pointer reads straight from the distribution row, so later checks see every change to
    // the counts.
    const uint8_t* dados = ListaAsigProf[d].Asignados;

    // The search chooses P1 for x and places it; the next ring of the chain
    // fails, so x is taken out again and the distribution settles it anew.
    ASSERT_EQ(Coloca(x, -1), 1);
    ASSERT_EQ(ListaSesiones[x].ProfElegido, 1);
    // The z ring is at connection level 3 with P0 twice, so it can never be placed and the chain
    // fails at once.
    ASSERT_EQ(Coloca(z1, -1), 0);
    QuitarAnillo(x, ListaSesiones[x].Hueco);
    ASSERT_EQ(AsignarProfesores(x, 0), 1);
    ASSERT_EQ(ListaSesiones[x].ProfElegido, 1);
    ASSERT_EQ(dados[0], 2);

    // A refused slot leaves the settled teacher and its group alone.
    int32_t lista[TAM_LISTA_DESPLAZAR];
    // Cell 11 is the last cell of day 0, so a session of two cells would run past the day's end
    // and is refused.
    EXPECT_EQ(EvaluarHueco(x, 11, 0, 0, 0, 0, lista), HUECO_RECHAZADO);
    EXPECT_EQ(ListaSesiones[x].ProfElegido, 1);
    EXPECT_EQ(dados[0], 2);
}

class Flexibles : public Colocar {
protected:
    // One day of three periods. Connection 5 is flexible: ring F = {0, 1}
    // placed at slot 0 (levels 1 and 2), ring s = {2, 3} unplaced, whose
    // level 2 has another teacher and room.
    void SetUp() override
    {
        Colocar::SetUp();
        Escuela(1, 3);
        // Every row is in flexible connection 5 with one session. The two LEN rows differ only in
        // teacher and room.
        auto fila = [](const char* asig, const char* grup, const char* prof, const char* aula, int nivel) {
            return prueba::AnadirFilaAsig({.asig = asig, .grup = grup, .prof = prof, .aula = aula, .sesi = "2",
                                           .ncon = 5, .tipocon = 'F', .nivelcon = static_cast<int16_t>(nivel)});
        };
        const int r1 = fila("MAT", "G0", "P0", "A0", 1);
        const int r2 = fila("LEN", "G1", "P1", "A1", 2);
        const int r3 = fila("LEN", "G1", "P2", "A2", 2);
        // The session copies the row's connection number, type and level directly, since the
        // exchange compares these fields between rings.
        auto sesion = [&](int f, int asig, int grup, int prof, int aula, int nivel) {
            const int s = AnadirSesion({.fila = f, .asig = asig, .grup = grup, .prof = prof, .aula = aula});
            ListaSesiones[s].NCON = 5;
            ListaSesiones[s].TIPOCON = 'F';
            ListaSesiones[s].NIVELCON = static_cast<int16_t>(nivel);
            return s;
        };
        // The sessions are numbered 0 to 3 in this order: ring F is {0, 1} and ring s is {2, 3},
        // and sessions 1 and 3 are the level-2 members.
        sesion(r1, mat, 0, 0, 0, 1);
        sesion(r2, len, 1, 1, 1, 2);
        prueba::EnlazarAnillo(0, 1);
        sesion(r1, mat, 0, 0, 0, 1);
        sesion(r3, len, 1, 2, 2, 2);
        prueba::EnlazarAnillo(2, 3);
        prueba::TablasGenerador();
        // Ring F is placed at cell 0 through its member 1, and ring s stays unplaced.
        Poner(1, 0);
    }
};

TEST_F(Flexibles, ExchangeKeepsGridsAndRecordsTogether)
{
    int a = 0, b = 0;
    ASSERT_EQ(ProbarFlexibles(3, a, b), 1);
    EXPECT_EQ(FlexActual, 1);
    // The exchange swaps the teachers of the level-2 records between the two rings. The placed
    // session 1 now teaches with P2 and the unplaced session 3 with P1.
    EXPECT_EQ(ListaSesiones[1].Prof, 2) << "level 2 went over to the placed ring";
    EXPECT_EQ(ListaSesiones[3].Prof, 1);
    EXPECT_EQ(ListaSesiones[1].Hueco, 0);
    EXPECT_EQ(ListaSesiones[3].Hueco, -1);
    // Both sides of the swap reach the grids: P2's cell 0 names session 1, and P1's cell 0 is free
    // again.
    EXPECT_EQ(ListaProf[2].Ocupacion[0], 1);
    EXPECT_LT(ListaProf[1].Ocupacion[0], 0);
    EXPECT_TRUE(Coherente());
}

TEST_F(Flexibles, TheExchangeInProgressOutlivesTheRingsPlacedMeanwhile)
{
    const int suelta = AnadirSesion({.fila = 0, .asig = mat, .prof = 3, .aula = 3});
    // The new session was added after the fixture built the tables, so they are built again.
    prueba::TablasGenerador();
    int a = 0, b = 0;
    ASSERT_EQ(ProbarFlexibles(3, a, b), 1);
    ASSERT_EQ(FlexPrimera, 3);
    ASSERT_EQ(FlexActual, 1);
    ASSERT_EQ(ColocarSesion(suelta, -1), 1);
    EXPECT_EQ(FlexPrimera, 3);
    EXPECT_EQ(FlexActual, 1);
    EXPECT_TRUE(Coherente());
}

TEST_F(Flexibles, AnExchangeThatNoLongerFitsIsUndone)
{
    // P2 already teaches at cell 0, so handing P2 to the placed session 1 would collide there.
    const int estorbo = AnadirSesion({.fila = 0, .asig = len, .prof = 2});
    Poner(estorbo, 0);
    const prueba::Foto antes = prueba::Fotografiar();
    int a = 0, b = 0;
    EXPECT_EQ(ProbarFlexibles(3, a, b), 0);
    // A refused exchange leaves the model exactly as the snapshot taken before it.
    EXPECT_TRUE(prueba::Fotografiar() == antes);
    EXPECT_EQ(FlexPrimera, -1);
    EXPECT_EQ(FlexActual, -1);
    EXPECT_TRUE(Coherente());
}

TEST_F(Flexibles, ARingOfAnotherConnectionIsNeverAPartner)
{
    // Moving ring F to connection 6 takes it out of ring s's connection, so it can never be a
    // partner.
    ListaSesiones[0].NCON = ListaSesiones[1].NCON = 6;
    const prueba::Foto antes = prueba::Fotografiar();
    int a = 0, b = 0;
    EXPECT_EQ(ProbarFlexibles(3, a, b), 0);
    EXPECT_TRUE(prueba::Fotografiar() == antes);
}

TEST_F(Colocar, FailureReportTakesTheBlockOut)
{
    Escuela(5, 6);
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .prof = "P0", .aula = "A0", .sesi = "22", .ncon = 12});
    const int parte2 = AnadirSesion({.fila = 0, .asig = mat, .grup = 0, .prof = 0, .aula = 0});
    const int parte1 = AnadirSesion({.fila = 0, .asig = mat, .grup = 0, .prof = 0, .aula = 0});
    const int ajena = AnadirSesion({.fila = 0, .asig = len, .grup = 1, .prof = 1, .aula = 1});
    // Both parts share block 4, while the other session belongs to no block.
    ListaSesiones[parte1].NumBloque = ListaSesiones[parte2].NumBloque = 4;
    prueba::TablasGenerador();
    Poner(parte1, 0);
    Poner(ajena, 0);
    anfitrion.ahora += 500; // within the first second of the window's clock
    // The flag is cleared first so that the assertion below sees it set by the report itself.
    PausaArmada = false;
    NoPuedoColocar(parte2);
    // Only the placed block partner is taken out; the unrelated session keeps its cell 0.
    EXPECT_EQ(ListaSesiones[parte1].Hueco, -1);
    EXPECT_EQ(ListaSesiones[ajena].Hueco, 0);
    EXPECT_TRUE(PausaArmada);
    EXPECT_EQ(anfitrion.botones, BotonesGen::Reposo);
    char linea[TAM_DESCRIPCION];
    DescribirSesion(&ListaSesiones[parte2], linea);
    // The status text wraps the session's own description between lines of asterisks.
    EXPECT_EQ(anfitrion.estados.back(), std::string("*\n* NO PUEDO COLOCAR *\n* ") + linea + " *\n*");

    ModoColocar = 0;
    NoPuedoColocar(parte2);
    EXPECT_EQ(anfitrion.estados.back().rfind("*\n* NO PUEDO MOVER *\n* ", 0), 0u);

    // A review pass only takes the block out.
    PasoRepaso = 1;
    PausaArmada = false;
    const size_t estados = anfitrion.estados.size();
    NoPuedoColocar(parte2);
    EXPECT_FALSE(PausaArmada);
    EXPECT_EQ(anfitrion.estados.size(), estados);
}

TEST_F(Colocar, SessionLine)
{
    Escuela(5, 6);
    prueba::AnadirFilaAsig({.asig = "MAT", .sesi = "2"});
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "G1", .prof = "P2", .aula = "A3", .sesi = "1½", .ncon = 123});
    char linea[TAM_DESCRIPCION];
    // The description is cut to LARGO_DESCRIPCION characters, which is 31 here, so padding and the
    // terminator at index 31 can be checked.
    auto texto = [&](int s) { return std::string(DescribirSesion(&ListaSesiones[s], linea), LARGO_DESCRIPCION); };

    // Open teacher and room print as blank fields. A duration of 2 half periods prints as 1.0, and
    // the type letter sits in column 25.
    const int abierta = AnadirSesion({.fila = 0, .asig = mat, .prof = PATRON, .aula = PATRON, .duracion = 2, .tipo = 'G'});
    EXPECT_EQ(texto(abierta), "MAT                 1.0  G     ");
    EXPECT_EQ(linea[31], '\0');

    // Three half periods print as 1.5, and the connection number is right-aligned in the last
    // three columns.
    const int conectada = AnadirSesion({.fila = 1, .asig = len, .grup = 1, .prof = 2, .aula = 3, .duracion = 3});
    EXPECT_EQ(texto(conectada), "LEN  G1   P2   A3   1.5     123");

    // Reassigned entities and chosen ones are what the line names.
    ListaSesiones[conectada].GrupReasig = 0;
    ListaSesiones[conectada].Prof = PATRON;
    ListaSesiones[conectada].ProfElegido = 3;
    ListaSesiones[conectada].AulaReasig = 1;
    EXPECT_EQ(texto(conectada), "LEN  G0   P3   A1   1.5     123");
}

} // namespace
