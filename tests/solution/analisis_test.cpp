// What a placement would cost: the displaced list and its flags, the marks
// broken, and the room choice.
#include "Escena.h"

#include "solution/AnalisisColocacion.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace escena;

// Filled with -1 so any entry the analysis leaves unwritten can be told apart from a session
// index.
struct Lista {
    int32_t e[TAM_LISTA_DESPLAZADAS];
    Lista() { std::fill(std::begin(e), std::end(e), -1); }
};

// P1 teaches at most three periods a day, and on Thursday already LEN of
// `grupo` at 1.0 and HIS of 1B at 5.0; answers MAT of 1A with P1 over two
// periods.
int DiaDeP1(const Escuela& e, int grupo)
{
    // P1 already teaches two periods on Thursday, so a MAT of four half periods would bring him to
    // four, one over the maximum of three.
    ListaProf[e.P1].MAXHDIA = 3;
    Colocar(Sesion1(e.LEN, grupo, e.P1, e.A2), Slot(3, 0));
    // Slot(3, 8) covers half periods 8 and 9, the fifth period, clear of any span MAT could take
    // from half 0 to half 3.
    Colocar(Sesion1(e.HIS, e.G1B, e.P1, e.A2), Slot(3, 8));
    return Sesion1(e.MAT, e.G1A, e.P1, e.A1, 4);
}

// AnalizarDesplazadas packs its answer as flags times 256 plus the number of rings listed, which
// the checks below split with / and %.
TEST(Analisis, FlagsOfTheDisplacementAnalysis)
{
    struct Caso {
        const char* nombre;
        std::function<int(const Escuela&)> preparar; // returns the session to analyse
        int hueco;
        int flags;
        int cuenta;
    };
    const Caso casos[] = {
        {"passes the end of the day",
         [](const Escuela& e) { return Sesion1(e.MAT, e.G1A, e.P1, e.A1, 2); }, Slot(0, 11), DESPL_NO_CABE, 0},
        {"fixed session in the group's cell, whatever else",
         [](const Escuela& e) {
             const int x = Sesion1(e.LEN, e.G1B, e.P1, e.A2);
             Colocar(x, Slot(1, 0));
             ColocarFija(Sesion1(e.HIS, e.G1A, e.P3, e.LAB), Slot(1, 1));
             return Sesion1(e.MAT, e.G1A, e.P1, e.A1, 2);
         },
         Slot(1, 0), DESPL_FIJA, 0},
        {"same ring in the group's and the teacher's cells is listed once",
         [](const Escuela& e) {
             Colocar(Sesion1(e.LEN, e.G1A, e.P1, e.A2), Slot(2, 0));
             return Sesion1(e.MAT, e.G1A, e.P1, e.A1, 2);
         },
         Slot(2, 0), 0, 1},
        {"same subject and group that day",
         [](const Escuela& e) {
             Colocar(Sesion1(e.MAT, e.G1A, e.P2, e.A2), Slot(0, 0));
             return Sesion1(e.MAT, e.G1A, e.P1, e.A1);
         },
         Slot(0, 6), DESPL_MISMO_DIA, 0},
        {"two sessions of type B of one subject may share a day",
         [](const Escuela& e) {
             Colocar(Sesion1(e.MAT, e.G1A, e.P2, e.A2, 2, 'B'), Slot(0, 0));
             return Sesion1(e.MAT, e.G1A, e.P1, e.A1, 2, 'B');
         },
         Slot(0, 6), 0, 0},
        {"a session of type G never gets the day or teacher flags",
         [](const Escuela& e) {
             ListaProf[e.P1].MAXHDIA = 0;
             Colocar(Sesion1(e.MAT, e.G1A, e.P2, e.A2), Slot(0, 0));
             return Sesion1(e.MAT, e.G1A, e.P1, e.A1, 2, 'G');
         },
         Slot(0, 6), 0, 0},
        {"across a break, with bands of 4, 4 and 4",
         [](const Escuela& e) {
             // Cuts at periods 2 and 4 end bands at half periods 4 and 8; a span of four halves
             // from half 2 covers 2 to 5 and so crosses half 4.
             Corte1 = 2;
             Corte2 = 4;
             return Sesion1(e.MAT, e.G1A, e.P1, e.A1, 4);
         },
         Slot(0, 2), DESPL_CORTE, 0},
        {"longer than every band: no break flag",
         [](const Escuela& e) {
             Corte1 = 2;
             Corte2 = 4;
             return Sesion1(e.MAT, e.G1A, e.P1, e.A1, 10);
         },
         Slot(0, 0), 0, 0},
        {"the teacher's daily maximum",
         [](const Escuela& e) { return DiaDeP1(e, e.G1B); },
         Slot(3, 3), DESPL_MAX_DIA, 0},
        {"not when a ring of that teacher found in the teacher's cells leaves",
         [](const Escuela& e) { return DiaDeP1(e, e.G1B); },
         Slot(3, 0), 0, 1},
        {"a ring of that teacher listed through the group's cells frees none of his time",
         [](const Escuela& e) { return DiaDeP1(e, e.G1A); },
         Slot(3, 0), DESPL_MAX_DIA, 1},
        {"no group, teacher or room: nothing at once, not even the end of the day",
         [](const Escuela& e) {
             // A MAT of 1A at half periods 10 and 11 shares no entity with the entity-less
             // session, so nothing is listed.
             Colocar(Sesion1(e.MAT, e.G1A, e.P1, e.A1), Slot(0, 10));
             return prueba::AnadirSesion({.asig = e.MAT, .duracion = 2});
         },
         Slot(0, 11), 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Escuela e = Nueva();
        const int s = c.preparar(e);
        Lista lista;
        const int r = AnalizarDesplazadas(&ListaSesiones[s], c.hueco, lista.e);
        EXPECT_EQ(r / 256, c.flags);
        EXPECT_EQ(r % 256, c.cuenta);
    }
}

TEST(Analisis, AtMostTwentyRingsAreListedAndTheSpanStopsAtTheDay)
{
    const Escuela e = Nueva();
    // Twelve periods a day keep the daily-maximum flag out of the way, so only the cap on listed
    // rings shows.
    ListaProf[e.P1].MAXHDIA = 12;
    // Twelve rings of 1A and twelve of P1 over the whole of day 1.
    for (int h = 0; h < 12; ++h) {
        Colocar(prueba::AnadirSesion({.asig = e.HIS, .grup = e.G1A, .duracion = 1}), Slot(1, h));
        Colocar(prueba::AnadirSesion({.asig = e.LEN, .grup = e.G1B, .prof = e.P1, .duracion = 1}), Slot(1, h));
    }
    const int s = Sesion1(e.MAT, e.G1A, e.P1, e.A1, 12);
    Lista lista;
    // The span would meet twenty-four rings, twelve of 1A and twelve of P1, yet only twenty are
    // counted and written.
    EXPECT_EQ(AnalizarDesplazadas(&ListaSesiones[s], Slot(1, 0), lista.e), 20);
    for (int k = MAX_DESPLAZADAS; k < TAM_LISTA_DESPLAZADAS; ++k)
        EXPECT_EQ(lista.e[k], -1);

    // Starting mid-day the span would run into day 2: only day 1 is looked at.
    Colocar(Sesion1(e.LEN, e.G1A, e.P2, e.A2), Slot(2, 0));
    Lista otra;
    // From Slot(1, 10) only halves 10 and 11 of day 1 are checked, so the LEN of 1A placed on day
    // 2 at half 0 is never reached.
    const int r = AnalizarDesplazadas(&ListaSesiones[s], Slot(1, 10), otra.e);
    EXPECT_EQ(r / 256, DESPL_NO_CABE);
    EXPECT_EQ(r % 256, 4) << "two rings of 1A and two of P1 in half periods 10 and 11";
}

TEST(Analisis, TheHeldTextsAnalysisListsTheSessionsInItsEntitiesCells)
{
    const Escuela e = Nueva();
    const int x = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    Colocar(x, Slot(0, 0));
    Texto(0, 0, "", "1A", "ZZ"); // an unknown room is ignored
    // The held item is this text rather than a session, as SesionEditada -1 shows; the analysis
    // reads TextoCeldaEditado.
    TextoCeldaEditado = *ObtenerTextoCelda(0);
    SesionEditada = -1;
    Lista lista;
    // Slot(0, 1) overlaps half period 1 of x, the one session in group 1A's cells there.
    EXPECT_EQ(AnalizarDesplazadasTexto(Slot(0, 1), lista.e), 1);
    EXPECT_EQ(lista.e[0], x);
    ListaSesiones[x].Flags = FLAG_BLOQUEADA;
    Lista otra;
    // With x blocked it is no longer listed; 1024 reads, as above, as flags 4 with nothing listed.
    EXPECT_EQ(AnalizarDesplazadasTexto(Slot(0, 1), otra.e), 1024);
}

TEST(Analisis, MarksAndPreferencesBrokenByASession)
{
    struct Caso {
        const char* nombre;
        const char* cuadroGrup;
        const char* cuadroProf;
        const char* prefFila;
        const char* prefGrup;
        int esperado;
    };
    const Caso casos[] = {
        {"nothing broken", nullptr, nullptr, "", "", 1},
        {"row undesired", nullptr, nullptr, "@p46", "", -8},
        {"row forbidden", nullptr, nullptr, "@x56", "", -7},
        {"group undesired first, teacher forbidden after", "....p", ".....x", "", "", -4},
        {"teacher forbidden", nullptr, "....z", "", "", -2},
        {"group forbidden by its codes", nullptr, nullptr, "", "Ax46", -1},
        {"group's day-count preference", nullptr, nullptr, "", "5p0<", -10},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from an empty model so the marks and preferences of one case cannot
        // reach the next.
        prueba::ReiniciarModelo(5, 6);
        const int mat = prueba::AnadirNomAsg("MAT");
        const int g = prueba::AnadirGrup("1A", "1", "A", c.cuadroGrup, c.prefGrup);
        const int p = prueba::AnadirProf("P1", c.cuadroProf);
        const int a = prueba::AnadirAula("A1");
        const int fila = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .sesi = "1",
                                                 .pref = c.prefFila});
        const int s = prueba::AnadirSesion({.fila = fila, .asig = mat, .grup = g, .prof = p, .aula = a});
        // Every case is checked at half period 4; 1 means nothing is broken, and each negative
        // code is the value given for that case.
        EXPECT_EQ(ComprobarPrefSesion(&ListaSesiones[s], 4), c.esperado);
    }
}

TEST(Analisis, MarksBrokenByTheHeldText)
{
    prueba::ReiniciarModelo(5, 6);
    prueba::AnadirGrup("1A", "1", "A", "...p");
    prueba::AnadirProf("P1", "...x");
    prueba::AnadirAula("A1", "..p");
    Texto(0, 0, "P1", "1A", "A1");
    TextoCeldaEditado = *ObtenerTextoCelda(0);
    // The held text is checked against the marks of its group, teacher and room at half periods 3,
    // 2 and 0.
    EXPECT_EQ(ComprobarPrefTexto(3), -2);
    EXPECT_EQ(ComprobarPrefTexto(2), -6);
    EXPECT_EQ(ComprobarPrefTexto(0), 1);
    core::CopiarTexto(TextoCeldaEditado.Prof, sizeof TextoCeldaEditado.Prof, "");
    // With the text's teacher emptied the same half period 3 gives -4, so the teacher's cell no
    // longer decides the result.
    EXPECT_EQ(ComprobarPrefTexto(3), -4);
}

// A session of HIS for 1A with P1 whose room is chosen among "A*".
int SesionAulaAbierta(const Escuela& e)
{
    const int fila = prueba::AnadirFilaAsig({.asig = "HIS", .grup = "1A", .prof = "P1", .aula = "A*", .sesi = "1"});
    return prueba::AnadirSesion({.fila = fila, .asig = e.HIS, .grup = e.G1A, .prof = e.P1, .aula = PATRON});
}

TEST(Analisis, RoomChoiceOffersTheFreeMatchingRoomsAndKeepsOnlyAFreeOne)
{
    struct Caso {
        const char* nombre;
        int respuesta;
        const char* tecleada;
        bool aulaElegidaA2; // else stays none
    };
    const Caso casos[] = {
        {"OK with a free room, trailing blanks", ui::mrOk, "A2  ", true},
        {"Cancelar keeps the chosen room", ui::mrCancel, "", false},
        {"OK with an empty edit", ui::mrOk, "", false},
        {"a room outside the pattern", ui::mrOk, "LAB", false},
        {"a room taken over the span", ui::mrOk, "A1", false},
        {"a pattern names no room", ui::mrOk, "A*", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Escuela e = Nueva();
        // A third room matching A* lets the offer list more than one free room.
        prueba::AnadirAula("A3");
        Colocar(Sesion1(e.MAT, e.G1B, e.P2, e.A1, 1), Slot(0, 5));
        // A1 is taken at half period 5 and A4 at half 4, so a two-half span from half 4 finds both
        // busy; LAB is left out by the pattern, leaving A2 and A3.
        Colocar(Sesion1(e.MAT, e.G1B, e.P2, prueba::AnadirAula("A4"), 1), Slot(0, 4));
        const int s = SesionAulaAbierta(e);
        Guion guion;
        guion.Aula(c.respuesta, c.tecleada);
        Lista lista;
        // However the room choice is answered, the analysis itself raises no flag.
        EXPECT_EQ(AnalizarDesplazadas(&ListaSesiones[s], Slot(0, 4), lista.e) / 256, 0);
        EXPECT_EQ(ListaSesiones[s].AulaElegida, c.aulaElegidaA2 ? e.A2 : NINGUNO);
        ASSERT_EQ(guion.aulas.size(), 1u);
        EXPECT_EQ(guion.aulas[0].actual, "La asignatura HIS no tiene aula:\n");
        EXPECT_EQ(guion.aulas[0].disponibles, "Puede intentar poner HIS en una de las siguientes:\nA2, A3");
        EXPECT_EQ(guion.aulas[0].edit, "");
    }
}

TEST(Analisis, ATakenChosenRoomIsNamedAndItsOccupantListedWhenKept)
{
    const Escuela e = Nueva();
    const int ocupante = Sesion1(e.MAT, e.G1B, e.P2, e.A1);
    Colocar(ocupante, Slot(0, 0));
    const int s = SesionAulaAbierta(e);
    ListaSesiones[s].AulaElegida = e.A1;
    Guion guion;
    // Cancel keeps the taken room, so its occupant at half periods 0 and 1 is listed.
    guion.Aula(ui::mrCancel);
    Lista lista;
    EXPECT_EQ(AnalizarDesplazadas(&ListaSesiones[s], Slot(0, 0), lista.e), 1);
    EXPECT_EQ(lista.e[0], ocupante);
    ASSERT_EQ(guion.aulas.size(), 1u);
    EXPECT_EQ(guion.aulas[0].actual, "El aula A1 está ocupada.");
    EXPECT_EQ(guion.aulas[0].edit, "A1");

    // A free chosen room asks nothing.
    ListaSesiones[s].AulaElegida = e.A2;
    Lista otra;
    // The Guion holds no further step, so any dialog shown here would fail the test.
    EXPECT_EQ(AnalizarDesplazadas(&ListaSesiones[s], Slot(0, 0), otra.e), 0);
}

} // namespace
