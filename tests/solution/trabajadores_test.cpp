// Fix and mark, taking out of a cell, the distribution counters, the free
// cell texts and the start of a connection block.
#include "Escena.h"

#include "solution/Trabajadores.h"

#include <gtest/gtest.h>

namespace {

using namespace escena;

// Reads the flag byte straight from the global session table, so each check sees what the worker
// under test wrote there.
uint8_t Flags(int s) { return ListaSesiones[s].Flags; }

// A ring of two sessions (1A with P1 in A1, 1B with P2 in A2) placed at hueco.
int Anillo(const Escuela& e, int hueco)
{
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int b = Sesion1(e.LEN, e.G1B, e.P2, e.A2);
    // The sessions are linked before placing, and placing the first puts its partner at the same
    // slot too: the later tests find b, always index a + 1, in P2's and A2's timetables.
    prueba::EnlazarAnillo(a, b);
    Colocar(a, hueco);
    return a;
}

// Fixing and marking exclude each other, and each toggles its own bit. Fixing a marked session
// gives FIJA, and marking a fixed one gives MARCADA. BLOQUEADA is never touched.
TEST(Trabajadores, FixAndMarkToggleEachSessionOfTheRingAndExcludeEachOther)
{
    // The cell is in the second session's timetable.
    struct Caso {
        uint8_t antes, antesCelda;
        // The field picks FijarSesion when true and MarcarSesion when false.
        bool fijar; // else mark
        uint8_t despues, despuesCelda;
    };
    // When the two sessions of the ring disagree, each one flips separately. In the first of those
    // rows, a goes from 0 to FIJA while the cell's session goes from FIJA to 0.
    const Caso casos[] = {
        {0, 0, true, FLAG_FIJA, FLAG_FIJA},
        {FLAG_FIJA, FLAG_FIJA, true, 0, 0},
        {FLAG_MARCADA, FLAG_MARCADA, true, FLAG_FIJA, FLAG_FIJA},
        {0, 0, false, FLAG_MARCADA, FLAG_MARCADA},
        {FLAG_MARCADA, FLAG_MARCADA, false, 0, 0},
        {FLAG_FIJA, FLAG_FIJA, false, FLAG_MARCADA, FLAG_MARCADA},
        {FLAG_FIJA | FLAG_BLOQUEADA, FLAG_FIJA | FLAG_BLOQUEADA, true, FLAG_BLOQUEADA, FLAG_BLOQUEADA},
        // A ring whose sessions disagree: each session toggles its own bit.
        {0, FLAG_FIJA, true, FLAG_FIJA, 0},
        {FLAG_MARCADA, 0, false, 0, FLAG_MARCADA},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.antes) + "/" + std::to_string(c.antesCelda) + (c.fijar ? " fijar" : " marcar"));
        // Each case starts from a new school, so no flags or placements carry over from the case
        // before.
        const Escuela e = Nueva();
        const int a = Anillo(e, Slot(2, 0));
        ListaSesiones[a].Flags = c.antes;
        ListaSesiones[a + 1].Flags = c.antesCelda;
        // The flag is cleared first, so the check below proves that this call set it.
        SolucionModificada = 0;
        // Slot 1 of day 2 lies inside the session placed at Slot(2, 0), so the call reaches it
        // through a slot other than its first.
        if (c.fijar)
            FijarSesion(ListaProf, e.P2, 2, 1);
        else
            MarcarSesion(ListaProf, e.P2, 2, 1);
        EXPECT_EQ(Flags(a), c.despues);
        EXPECT_EQ(Flags(a + 1), c.despuesCelda);
        EXPECT_EQ(SolucionModificada, 1) << "the flags are saved with the solution";
    }
}

TEST(Trabajadores, SpreadingAStateReachesTheTimetableOrTheWholeSolution)
{
    const Escuela e = Nueva();
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int b = Sesion1(e.LEN, e.G1A, e.P2, e.A2);
    const int otra = Sesion1(e.HIS, e.G1B, e.P3, e.LAB);
    const int libre = Sesion1(e.HIS, e.G1B, e.P3, e.LAB);
    Colocar(a, 0);
    Colocar(b, 4);
    Colocar(otra, 8);
    // The placed sessions a and b belong to 1A, otra belongs to 1B, and libre stays unplaced.
    ListaSesiones[a].Flags = FLAG_MARCADA | FLAG_BLOQUEADA;
    ListaSesiones[b].Flags = FLAG_FIJA;
    ListaSesiones[otra].Flags = FLAG_FIJA;
    ListaSesiones[libre].Flags = FLAG_MARCADA;

    // The cell's session is not fixed: everything of 1A loses fixed and marked.
    FijarTodo(ListaGrup, e.G1A, 0, 0);
    // Cell (0, 0) holds a, which is marked but not fixed. FijarTodo therefore clears FIJA and
    // MARCADA from every placed session of 1A, here a and b.
    EXPECT_EQ(Flags(a), FLAG_BLOQUEADA) << "the lock stays";
    EXPECT_EQ(Flags(b), 0);
    EXPECT_EQ(Flags(otra), FLAG_FIJA) << "another timetable";

    // Marking b first makes the cell's session marked, so MarcarTodo then spreads MARCADA over 1A.
    // That takes a from BLOQUEADA to MARCADA | BLOQUEADA.
    MarcarSesion(ListaGrup, e.G1A, 0, 4);
    MarcarTodo(ListaGrup, e.G1A, 0, 4);
    EXPECT_EQ(Flags(a), FLAG_MARCADA | FLAG_BLOQUEADA);

    // There are two toggles on otra's cell in A's lab: FIJA goes to 0 and back again, so otra ends
    // fixed as it began.
    FijarSesion(ListaAula, e.LAB, 0, 8);
    FijarSesion(ListaAula, e.LAB, 0, 8); // not fixed now
    // This turns a from marked to fixed. Slot 1 still lies inside a, so FijarHorario then fixes
    // every placed session of 1A, and b goes from MARCADA to FIJA.
    FijarSesion(ListaGrup, e.G1A, 0, 0);
    FijarHorario(ListaGrup, e.G1A, 0, 1);
    EXPECT_EQ(Flags(a), FLAG_FIJA | FLAG_BLOQUEADA);
    EXPECT_EQ(Flags(b), FLAG_FIJA);
    EXPECT_EQ(Flags(otra), FLAG_FIJA);
    EXPECT_EQ(Flags(libre), FLAG_MARCADA) << "unplaced sessions are not touched";

    FijarHorario(ListaGrup, e.G1A, 1, 0); // a free cell: nothing
    EXPECT_EQ(Flags(b), FLAG_FIJA);
}

TEST(Trabajadores, TakingOutAContinuationCellTakesTheWholeRingFromEveryTimetable)
{
    const Escuela e = Nueva();
    // Both sessions take day 3 from slot 2, so slot 3 is their second half.
    const int a = Anillo(e, Slot(3, 2));
    ListaSesiones[a].Flags = FLAG_FIJA;
    ListaSesiones[a + 1].Flags = FLAG_FIJA | FLAG_BLOQUEADA;
    SolucionModificada = 0;

    QuitarDeCelda(ListaAula, e.A2, 3, 3); // second half of the second session
    // Both sessions are unplaced, and each one loses all its flags, BLOQUEADA included.
    for (int s : {a, a + 1}) {
        EXPECT_EQ(ListaSesiones[s].Hueco, -1);
        EXPECT_EQ(Flags(s), 0);
    }
    // Each slot of the week is empty again for 1A, for P1 (the other session's teacher) and for
    // A2.
    for (int c = 0; c < HuecosSemana(); ++c) {
        EXPECT_LT(ListaGrup[e.G1A].Ocupacion[c], 0);
        EXPECT_LT(ListaProf[e.P1].Ocupacion[c], 0);
        EXPECT_LT(ListaAula[e.A2].Ocupacion[c], 0);
    }
    EXPECT_EQ(SesionEditada, a + 1) << "the session found in the cell";
    EXPECT_EQ(SolucionModificada, 1);
}

TEST(Trabajadores, TakingOutAFreeCellHoldsItsTextOrNothing)
{
    const Escuela e = Nueva();
    const int s = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    SeleccionarSesion(s);
    // Cell (0, 0) of P1 holds neither a session nor a text, so nothing changes.
    QuitarDeCelda(ListaProf, e.P1, 0, 0); // nothing there
    EXPECT_EQ(SesionEditada, s) << "the held item is unchanged";

    // Text record 7 belongs to P1 and 1A in cell (1, 2).
    Texto(7, Slot(1, 2), "P1", "1A", "", "Guardia");
    // Taking out a text makes it the held item and drops the held session.
    QuitarDeCelda(ListaProf, e.P1, 1, 2);
    EXPECT_EQ(SesionEditada, -1);
    EXPECT_EQ(TextoCeldaEditado.Hueco, Slot(1, 2));
    EXPECT_STREQ(TextoCeldaEditado.Lineas[0], "Guardia");
    EXPECT_EQ(PosTextoEditado, Slot(1, 2));
    EXPECT_EQ(ObtenerTextoCelda(7)->Hueco, -1) << "its record is freed";
    EXPECT_STREQ(ObtenerTextoCelda(7)->Prof, "");
}

TEST(Trabajadores, DistributionCountersCountGroupsNotSessions)
{
    const Escuela e = Nueva();
    // Index 1 of Asignados counts for P2, the second teacher of the distribution.
    const int reparto = prueba::AnadirAsigProf("MAT", "1", "A", {{"P1", 2}, {"P2", 2}});
    const int fila = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "*", .aula = "A1", .sesi = "11"});
    auto sesion = [&] {
        const int s = prueba::AnadirSesion({.fila = fila, .asig = e.MAT, .grup = e.G1A, .prof = PATRON, .aula = e.A1});
        // The row's teacher is the pattern, so the distribution is charged to the chosen teacher,
        // P2.
        ListaSesiones[s].ProfElegido = e.P2;
        ListaSesiones[s].FilaAsigProf = reparto;
        return s;
    };
    const int s1 = sesion();
    const int s2 = sesion();
    Colocar(s1, 0);
    // Slot 12 is day 1, slot 0, the cell taken out further down.
    Colocar(s2, 12);
    // The one group, 1A, is already counted against P2.
    ListaAsigProf[reparto].Asignados[1] = 1;

    // s2 still holds 1A with P2, so the counter stays at 1.
    QuitarDeCelda(ListaGrup, e.G1A, 0, 0);
    EXPECT_EQ(ListaAsigProf[reparto].Asignados[1], 1) << "the other session keeps the group";
    QuitarDeCelda(ListaGrup, e.G1A, 1, 0);
    EXPECT_EQ(ListaAsigProf[reparto].Asignados[1], 0);
    QuitarCuentaAsigProf(s2);
    EXPECT_EQ(ListaAsigProf[reparto].Asignados[1], 0) << "never below 0";
    // Adding s1 back raises only P2's counter. P1's counter, at index 0, stays 0.
    PonerCuentaAsigProf(s1);
    EXPECT_EQ(ListaAsigProf[reparto].Asignados[1], 1);
    EXPECT_EQ(ListaAsigProf[reparto].Asignados[0], 0);
}

TEST(Trabajadores, ARingOfOneRowAndTeacherCountsOnceEachWay)
{
    const Escuela e = Nueva();
    const int reparto = prueba::AnadirAsigProf("MAT", "1", "A", {{"P1", 2}});
    const int fila = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "*", .aula = "A1", .sesi = "11"});
    const int a = prueba::AnadirSesion({.fila = fila, .asig = e.MAT, .grup = e.G1A, .prof = PATRON, .aula = e.A1});
    const int b = prueba::AnadirSesion({.fila = fila, .asig = e.MAT, .grup = e.G1B, .prof = PATRON, .aula = e.A2});
    for (int s : {a, b}) {
        ListaSesiones[s].ProfElegido = e.P1;
        ListaSesiones[s].FilaAsigProf = reparto;
    }
    prueba::EnlazarAnillo(a, b);
    Colocar(a, 0);
    // The ring is one row with one teacher, so it counts once rather than once per session: 1, not
    // 2.
    CuentaAnilloAsigProf(a, +1);
    EXPECT_EQ(ListaAsigProf[reparto].Asignados[0], 1);
    // Taking out the ring through 1B's cell subtracts that single count, giving 0.
    QuitarDeCelda(ListaGrup, e.G1B, 0, 0);
    EXPECT_EQ(ListaAsigProf[reparto].Asignados[0], 0);
}

TEST(Trabajadores, FreeCellTexts)
{
    const Escuela e = Nueva();
    Texto(0, Slot(0, 0), "P1", "", "");
    Texto(1, Slot(0, 0), "P1", "", "", "segundo");
    Texto(2, Slot(0, 2), "", "1B", "");
    Texto(3, Slot(0, 4), "", "", "A1");
    EXPECT_EQ(BuscarTextoCelda(0, 0, ListaProf, e.P1), 0) << "the lower record wins";
    EXPECT_EQ(BuscarTextoCelda(0, 0, ListaGrup, e.G1A), -1);
    // Records 0 to 3 are in use, so the first free record is 4.
    EXPECT_EQ(NuevoTextoCelda(), 4);

    // A session of 1A with P2 in A1 over slots 2..5 covers the room's text
    // only: the group's text at slot 2 belongs to 1B.
    Colocar(Sesion1(e.LEN, e.G1A, e.P2, e.A1, 4), Slot(0, 2));
    SolucionModificada = 0;
    // A text is freed only when a session of its own entity now covers its cell. A1's text at slot
    // 4 lies under the new session and is freed. The text at slot 2 belongs to 1B and stays. P1's
    // text at slot 0 is outside slots 2..5 and stays.
    QuitarTextosTapados();
    EXPECT_EQ(ObtenerTextoCelda(0)->Hueco, Slot(0, 0));
    EXPECT_EQ(ObtenerTextoCelda(2)->Hueco, Slot(0, 2));
    EXPECT_EQ(ObtenerTextoCelda(3)->Hueco, -1);
    EXPECT_EQ(SolucionModificada, 1);

    // Giving every record a slot leaves none free.
    for (int i = 0; i < NumTextosCelda; ++i)
        ObtenerTextoCelda(i)->Hueco = 5;
    EXPECT_EQ(NuevoTextoCelda(), -1) << "all records in use";
}

TEST(Trabajadores, StartOfAConnectionBlock)
{
    const Escuela e = Nueva();
    const int f1 = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .sesi = "1", .ncon = 7});
    const int f2 = prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1B", .prof = "P2", .sesi = "1", .ncon = 7});
    const int suelta = Sesion1(e.HIS, e.G1A, e.P3, e.LAB);
    const int a = prueba::AnadirSesion({.fila = f1, .asig = e.MAT, .grup = e.G1A, .prof = e.P1});
    const int b = prueba::AnadirSesion({.fila = f2, .asig = e.LEN, .grup = e.G1B, .prof = e.P2});
    prueba::EnlazarAnillo(a, b);
    const int sinFila = prueba::AnadirSesion({.fila = -1, .asig = e.MAT, .grup = e.G1B, .prof = e.P3});
    Colocar(a, 6);

    // a and b share connection 7, so both give suelta, the session created just before them.
    // sinFila has no row, so it gives b, the session just before it. suelta, first of the sessions
    // created here, gives -1. A negative index comes back unchanged.
    EXPECT_EQ(InicioBloqueConexion(b), suelta);
    EXPECT_EQ(InicioBloqueConexion(a), suelta);
    EXPECT_EQ(InicioBloqueConexion(suelta), -1);
    EXPECT_EQ(InicioBloqueConexion(sinFila), b) << "a session without a row is not connected";
    EXPECT_EQ(InicioBloqueConexion(-3), -3);
}

} // namespace
