// The band swap and the teacher swap, with their refusals and undo.
#include "Escena.h"
#include "support/MensajesGuion.h"

#include "dataentry/TransferenciaAsig.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Externos.h"
#include "shell/ArchivoDatos.h"
#include "shell/Marcos.h"
#include "shell/TDataMod.h"
#include "shell/TablasTrabajo.h"
#include "solution/Intercambios.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

using namespace escena;

// Fills the globals the band swap reads. Each band is a day and a period index, and -1 on one side
// leaves that side open: (0, -1) is a whole day and (-1, 1) is one period on every day. The three
// patterns narrow which rings move, and "*" takes every teacher, group and room.
void Bandas(int d1, int h1, int d2, int h2, const char* prof = "*", const char* grup = "*", const char* aula = "*")
{
    DiaInter1 = d1;
    HoraInter1 = h1;
    DiaInter2 = d2;
    HoraInter2 = h2;
    core::CopiarTexto(ProfInter, 5, prof);
    core::CopiarTexto(GrupInter, 5, grup);
    core::CopiarTexto(AulaInter, 5, aula);
}

// Reads where a session starts, in the same Slot units the tests place sessions with.
int Hueco(int s) { return ListaSesiones[s].Hueco; }

TEST(Intercambios, BandsOfDaysPeriodsAndOnePeriod)
{
    struct Caso {
        const char* nombre;
        int d1, h1, d2, h2;
        int origenA, destinoA; // a ring of the first band
        int origenB, destinoB; // a ring of the second band
    };
    // In "period 2 with period 5", h=1 and h=4 are 0-based periods. So a goes from Slot(3,2) to
    // Slot(3,8): the same day, moved on by three periods of two halves each.
    const Caso casos[] = {
        {"day 1 with day 3", 0, -1, 2, -1, Slot(0, 5), Slot(2, 5), Slot(2, 0), Slot(0, 0)},
        {"period 2 with period 5 on every day", -1, 1, -1, 4, Slot(3, 2), Slot(3, 8), Slot(1, 9), Slot(1, 2)},
        {"one period with another", 1, 0, 4, 3, Slot(1, 1), Slot(4, 6), Slot(4, 6), Slot(1, 0)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case needs a fresh school, because a swap changes the shared global lists.
        const Escuela e = Nueva();
        const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1, 1);
        const int b = Sesion1(e.LEN, e.G1B, e.P2, e.A2, 2);
        // Slot(3,11) is outside every band of the three cases, so quieta must never move.
        const int quieta = Sesion1(e.HIS, e.G1A, e.P3, e.LAB, 1);
        Colocar(a, c.origenA);
        Colocar(b, c.origenB);
        Colocar(quieta, Slot(3, 11));
        Bandas(c.d1, c.h1, c.d2, c.h2);
        // 1 means the swap was made without a report, so no owner window is passed.
        EXPECT_EQ(IntercambiarDiasHoras(nullptr), 1) << "no report needed";
        EXPECT_EQ(Hueco(a), c.destinoA);
        EXPECT_EQ(Hueco(b), c.destinoB);
        EXPECT_EQ(Hueco(quieta), Slot(3, 11));
        // The group's grid must name a at its new slot, so the grids move along with Hueco.
        EXPECT_EQ(ListaGrup[e.G1A].Ocupacion[c.destinoA], a);
        EXPECT_EQ(SolucionModificada, 1);
    }
}

TEST(Intercambios, ABandSwapUndoneByItsInverseOrRefusedLeavesEverythingAsItWas)
{
    const Escuela e = Nueva();
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int b = Sesion1(e.LEN, e.G1B, e.P2, e.A2);
    const int c = Sesion1(e.HIS, e.G1A, e.P3, e.LAB);
    Colocar(a, Slot(0, 0));
    Colocar(b, Slot(2, 2));
    Colocar(c, Slot(2, 0)); // in a's way: a report with a displaced ring
    // Two snapshots: the plain one checks the refused swap, and the one taken with true checks the
    // double swap.
    const std::string antes = Foto(), antesLibres = Foto(true);

    Bandas(0, -1, 2, -1, "P*", "*", "A*"); // c's room is not in the band: it stays in the way
    {
        Guion guion;
        // Queues a Cancel answer for the report dialog this swap is expected to show.
        guion.Informe(ui::mrCancel);
        // 2 is the result when the report is shown and not accepted.
        EXPECT_EQ(IntercambiarDiasHoras(nullptr), 2);
        ASSERT_EQ(guion.informes.size(), 1u);
        EXPECT_TRUE(guion.informes[0].poner) << "a displaced ring does not block";
    }
    // Cancelling the report leaves every ring in place.
    EXPECT_TRUE(Foto() == antes) << "refused: every ring where it stood";

    // With every ring of days 0 and 2, a and c trade days and keep their periods. b moves from
    // Slot(2,2) to Slot(0,2).
    Bandas(0, -1, 2, -1); // every ring of the two days
    EXPECT_EQ(IntercambiarDiasHoras(nullptr), 1);
    EXPECT_EQ(Hueco(a), Slot(2, 0));
    EXPECT_EQ(Hueco(c), Slot(0, 0));
    EXPECT_EQ(Hueco(b), Slot(0, 2));
    // Applying the same pair of days a second time is its own inverse.
    IntercambiarDiasHoras(nullptr);
    EXPECT_TRUE(Foto(true) == antesLibres) << "the same swap again undoes it";
}

TEST(Intercambios, InvalidRequestsDoNothing)
{
    const Escuela e = Nueva();
    Colocar(Sesion1(e.MAT, e.G1A, e.P1, e.A1), Slot(0, 0));
    const std::string antes = Foto();
    // Rows in order: a second band that is missing; a band paired with itself; day 5; period 6; a
    // single period paired with a whole day. Each must return 0 and change nothing.
    const int peticiones[][4] = {{0, -1, -1, -1}, {0, 1, 0, 1}, {5, 0, 1, 0}, {0, 6, 1, 0}, {0, 0, 1, -1}};
    for (const auto& p : peticiones) {
        Bandas(p[0], p[1], p[2], p[3]);
        EXPECT_EQ(IntercambiarDiasHoras(nullptr), 0);
        EXPECT_TRUE(Foto() == antes);
    }
}

TEST(Intercambios, PatternsChooseTheRingsAndARingMovesWholeOnce)
{
    const Escuela e = Nueva();
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int b = Sesion1(e.LEN, e.G1B, e.P2, e.A2);
    // Links a and b into one ring, so b stands wherever a is placed.
    prueba::EnlazarAnillo(a, b);
    Colocar(a, Slot(0, 0));
    // This session has no teacher at all, so it is not a P1 session.
    const int sinProf = prueba::AnadirSesion({.asig = e.HIS, .grup = e.G1A, .aula = e.LAB});
    Colocar(sinProf, Slot(1, 4));
    const int otra = Sesion1(e.HIS, e.G1B, e.P3, e.LAB);
    Colocar(otra, Slot(1, 6));

    // Only rings of days 0 and 1 whose teacher matches P1 are chosen. Sessions without a teacher
    // pass the teacher pattern too.
    Bandas(0, -1, 1, -1, "P1");
    IntercambiarDiasHoras(nullptr);
    EXPECT_EQ(Hueco(a), Slot(1, 0));
    EXPECT_EQ(Hueco(b), Slot(1, 0)) << "the ring moves whole, also where P1 does not teach";
    // b also holds the second half at day 1, so the ring's whole length moved.
    EXPECT_EQ(ListaGrup[e.G1B].Ocupacion[Slot(1, 1)], b);
    EXPECT_EQ(ListaGrup[e.G1B].Ocupacion[Slot(0, 0)], -1);
    EXPECT_EQ(Hueco(sinProf), Slot(0, 4)) << "a session without a teacher is not filtered out";
    EXPECT_EQ(Hueco(otra), Slot(1, 6));

    // "PX" matches no teacher, so only sinProf moves, back to day 1, and a stays.
    Bandas(0, -1, 1, -1, "PX");
    IntercambiarDiasHoras(nullptr);
    EXPECT_EQ(Hueco(sinProf), Slot(1, 4));
    EXPECT_EQ(Hueco(a), Slot(1, 0));
}

TEST(Intercambios, AFixedSessionInTheTargetBlocksAndEverythingStays)
{
    const Escuela e = Nueva();
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int b = Sesion1(e.LEN, e.G1B, e.P2, e.A2);
    Colocar(a, Slot(0, 0));
    Colocar(b, Slot(2, 0));
    // The fixed HIS session holds G1A at Slot(2,0), where a would land.
    ColocarFija(Sesion1(e.HIS, e.G1A, e.P3, e.LAB), Slot(2, 0));
    Bandas(0, -1, 2, -1, "*", "1*", "A*"); // the fixed session's room is not in the bands
    const std::string antes = Foto();
    Guion guion;
    guion.Informe(ui::mrCancel);
    // Cancelling the report gives 2, and no ring moves.
    EXPECT_EQ(IntercambiarDiasHoras(nullptr), 2);
    EXPECT_TRUE(Foto() == antes);
    ASSERT_EQ(guion.informes.size(), 1u);
    // The report's last line states that the swap is impossible.
    EXPECT_EQ(guion.informes[0].lineas.back(), "¡¡¡Imposible efectuar cambios!!!.");
}

// Fills the two (subject, group, teacher) pairs the teacher swap reads. The first pair's sessions
// take the second pair's teacher, and the other way round.
void Pares(const char* a1, const char* g1, const char* p1, const char* a2, const char* g2, const char* p2)
{
    core::CopiarTexto(AsigInter1, 5, a1);
    core::CopiarTexto(GrupInter1, 5, g1);
    core::CopiarTexto(ProfInter1, 5, p1);
    core::CopiarTexto(AsigInter2, 5, a2);
    core::CopiarTexto(GrupInter2, 5, g2);
    core::CopiarTexto(ProfInter2, 5, p2);
}

TEST(Intercambios, TeachersOfTwoPairsChangeInSessionsAndRows)
{
    const Escuela e = Nueva();
    const int f1 = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .sesi = "1", .ncon = 3});
    const int fOtra = prueba::AnadirFilaAsig({.asig = "HIS", .grup = "1B", .prof = "P3", .aula = "LAB", .sesi = "1", .ncon = 3});
    const int a = prueba::AnadirSesion({.fila = f1, .asig = e.MAT, .grup = e.G1A, .prof = e.P1, .aula = e.A1});
    const int conectada = prueba::AnadirSesion({.fila = fOtra, .asig = e.HIS, .grup = e.G1B, .prof = e.P3, .aula = e.LAB});
    // Rings a to a session of another row, so the test can show that only the pair's own sessions
    // change teacher.
    prueba::EnlazarAnillo(a, conectada);
    const int b = Sesion1(e.LEN, e.G1B, e.P2, e.A2);
    Colocar(a, Slot(0, 0));
    Colocar(b, Slot(3, 4));
    // Reset here so that the check at the end shows the swap itself set it.
    DatosModificados = 0;

    Pares("MAT", "1A", "P1", "LEN", "1B", "P2");
    EXPECT_EQ(IntercambiarProfesores(nullptr), 1);
    EXPECT_EQ(ListaSesiones[a].Prof, e.P2);
    EXPECT_EQ(ListaSesiones[conectada].Prof, e.P3) << "only the pair's sessions change";
    EXPECT_EQ(ListaSesiones[b].Prof, e.P1);
    EXPECT_EQ(Hueco(a), Slot(0, 0));
    // The teacher grids follow the swap while the placements stay.
    EXPECT_EQ(ListaProf[e.P2].Ocupacion[Slot(0, 0)], a);
    EXPECT_EQ(ListaProf[e.P1].Ocupacion[Slot(3, 4)], b);
    // The rows' PROF text changes for the pair's rows only.
    EXPECT_STREQ(ObtenerFilaAsig(f1)->PROF, "P2");
    EXPECT_STREQ(ObtenerFilaAsig(fOtra)->PROF, "P3");
    EXPECT_STREQ(ObtenerFilaAsig(ListaSesiones[b].FilaAsig)->PROF, "P1");
    EXPECT_EQ(DatosModificados, 1);
}

TEST(Intercambios, ATeacherSwapMadeTwiceGivesBackSessionsGridsAndRows)
{
    const Escuela e = Nueva();
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    // a2 shares a's row. Below, sinColocar shares b's row and is never placed.
    const int a2 = prueba::AnadirSesion(
        {.fila = ListaSesiones[a].FilaAsig, .asig = e.MAT, .grup = e.G1A, .prof = e.P1, .aula = e.A1});
    const int b = Sesion1(e.LEN, e.G1B, e.P2, e.A2);
    const int sinColocar = prueba::AnadirSesion(
        {.fila = ListaSesiones[b].FilaAsig, .asig = e.LEN, .grup = e.G1B, .prof = e.P2, .aula = e.A2});
    Colocar(a, Slot(0, 0));
    Colocar(a2, Slot(1, 4));
    Colocar(b, Slot(3, 4));
    const std::string antes = Foto(true);
    // Rows 0 and 1 are a's and b's rows.
    const std::string filas = std::string(ObtenerFilaAsig(0)->PROF) + ObtenerFilaAsig(1)->PROF;

    Pares("MAT", "1A", "P1", "LEN", "1B", "P2");
    EXPECT_EQ(IntercambiarProfesores(nullptr), 1);
    EXPECT_EQ(ListaSesiones[a2].Prof, e.P2);
    EXPECT_EQ(ListaSesiones[sinColocar].Prof, e.P1) << "an unplaced session of the pair changes teacher too";
    EXPECT_EQ(Hueco(sinColocar), LIBRE);
    EXPECT_EQ(ListaProf[e.P2].Ocupacion[Slot(1, 4)], a2);
    // A negative cell is free: P1's grid no longer holds a2.
    EXPECT_LT(ListaProf[e.P1].Ocupacion[Slot(1, 4)], 0);

    // The reverse request names the teachers as they stand after the first swap.
    Pares("MAT", "1A", "P2", "LEN", "1B", "P1");
    EXPECT_EQ(IntercambiarProfesores(nullptr), 1);
    EXPECT_TRUE(Foto(true) == antes);
    EXPECT_EQ(std::string(ObtenerFilaAsig(0)->PROF) + ObtenerFilaAsig(1)->PROF, filas);
}

// With the data window open, its assignment table is committed into the
// rows: the swap must have written the new teachers there too.
TEST(Intercambios, TeacherSwapReachesTheAssignmentTableOfAnOpenDataWindow)
{
    const Escuela e = Nueva();
    Sesion1(e.HIS, e.G1B, e.P3, e.LAB); // row 0, under the filter
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int b = Sesion1(e.LEN, e.G1B, e.P2, e.A2);
    Colocar(a, Slot(0, 0));
    Colocar(b, Slot(3, 4));

    // A temporary folder for the tables, with the database defined there.
    prueba_db::CarpetaTemporal dir;
    CrearTablas(dir.Ruta());
    db::DefinirBaseDatos("Talvex", dir.Ruta());
    TDataMod dm;
    // DataMod points at a local module, so it is cleared before the test ends.
    DataMod = &dm;
    // Copies the assignment rows into the table the window edits.
    VolcarAsigATabla(dm);
    db::Cursor& t = dm.TablaAsig;
    db::CondicionFiltro condicion;
    condicion.campo = "GRUP";
    condicion.valor = "1A";
    t.SetFilter({condicion}); // the user sees 1A's rows only

    TMarcoDatos marco;
    // Points MarcoDatos at a local frame for this call only, then clears it before the frame goes
    // out of scope.
    MarcoDatos = &marco;
    Pares("MAT", "1A", "P1", "LEN", "1B", "P2");
    EXPECT_EQ(IntercambiarProfesores(nullptr), 1);
    MarcoDatos = nullptr;
    EXPECT_EQ(t.Filter().size(), 1u) << "the user's filter is kept";
    // Loading the table back overwrites the rows. Row 2 (LEN 1B) is hidden by the filter, yet it
    // must come back with P1, so the swap wrote through the table too.
    CargarAsigDeTabla(dm); // the window's commit
    EXPECT_STREQ(ObtenerFilaAsig(0)->PROF, "P3");
    EXPECT_STREQ(ObtenerFilaAsig(1)->PROF, "P2");
    EXPECT_STREQ(ObtenerFilaAsig(2)->PROF, "P1");
    DataMod = nullptr;
}

TEST(Intercambios, TeacherSwapRefusals)
{
    const Escuela e = Nueva();
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int b = Sesion1(e.LEN, e.G1B, e.P2, e.A2);
    Colocar(a, Slot(0, 0));
    Colocar(b, Slot(1, 0));
    // P2 is busy when a stands: swapping would put P2 twice.
    ColocarFija(Sesion1(e.HIS, e.G1B, e.P2, e.LAB), Slot(0, 0));
    const std::string antes = Foto();
    {
        MensajesGuion mensajes;
        // The second pair names HIS in 1A, which this school lacks. Its message is answered with
        // OK, and the call returns 0 with nothing changed.
        mensajes.Espera(ui::IDOK, "La segunda asignatura, no existe o no tiene profesor fijo");
        Pares("MAT", "1A", "P1", "HIS", "1A", "P2");
        EXPECT_EQ(IntercambiarProfesores(nullptr), 0);
    }
    Guion guion;
    // Cancels the report caused by P2's clash at a's slot.
    guion.Informe(ui::mrCancel);
    Pares("MAT", "1A", "P1", "LEN", "1B", "P2");
    EXPECT_EQ(IntercambiarProfesores(nullptr), 2);
    EXPECT_TRUE(Foto() == antes) << "every teacher and ring back";
}

} // namespace
