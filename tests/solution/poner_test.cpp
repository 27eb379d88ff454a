// Putting the held session or text into a cell: the report, the answers,
// the displaced rings, and a placement that cannot be completed.
#include "Escena.h"
#include "support/MensajesGuion.h"

#include "generator/Generador.h"
#include "generator/ServiciosSolucion.h"
#include "solution/AnalisisColocacion.h"
#include "solution/Trabajadores.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace escena;

// Last line of the report when a placement is refused; each refused case compares the report's
// final line against it.
const char* const IMPOSIBLE = "¡¡¡Imposible colocar la sesión!!!.";

// With neither a session nor a text held, PonerEnCelda returns 1, shows no status text and leaves
// the whole snapshot as it was.
TEST(Poner, NothingHeldDoesNothing)
{
    Nueva();
    prueba::EstadoGrabado estado;
    const std::string antes = Foto();
    EXPECT_EQ(PonerEnCelda(0, 0), 1);
    EXPECT_TRUE(estado.textos.empty());
    EXPECT_TRUE(Foto() == antes);
}

// Session a has teacher pattern "*", with P1 chosen from distribution row reparto, and is ringed
// with b. Holding b and putting it at (2,4) places the whole ring at once: both sessions go to
// Slot(2,4), P1's cell at Slot(2,5) holds a, and the counter of P1, the row's first teacher,
// becomes 1. The session stays held, the held text position follows the cell, and the status shows
// the wait text and then clears it.
TEST(Poner, AFreeCellWithoutRemarksPlacesTheRingAtOnce)
{
    const Escuela e = Nueva();
    const int reparto = prueba::AnadirAsigProf("MAT", "1", "A", {{"P1", 1}});
    const int fila = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "*", .aula = "A1", .sesi = "1"});
    const int a = prueba::AnadirSesion({.fila = fila, .asig = e.MAT, .grup = e.G1A, .prof = PATRON, .aula = e.A1});
    const int b = Sesion1(e.LEN, e.G1B, e.P2, e.A2);
    prueba::EnlazarAnillo(a, b);
    ListaSesiones[a].ProfElegido = e.P1;
    ListaSesiones[a].FilaAsigProf = reparto;
    SeleccionarSesion(b);
    prueba::EstadoGrabado estado;

    EXPECT_EQ(PonerEnCelda(2, 4), 1);
    EXPECT_EQ(ListaSesiones[a].Hueco, Slot(2, 4));
    EXPECT_EQ(ListaSesiones[b].Hueco, Slot(2, 4));
    EXPECT_EQ(ListaProf[e.P1].Ocupacion[Slot(2, 5)], a);
    EXPECT_EQ(ListaAsigProf[reparto].Asignados[0], 1);
    EXPECT_EQ(SolucionModificada, 1);
    EXPECT_EQ(SesionEditada, b) << "still held";
    EXPECT_EQ(PosTextoEditado, Slot(2, 4));
    EXPECT_EQ(estado.textos, (std::vector<std::string>{"Un momento ....", ""}));
    EXPECT_FALSE(estado.Reloj());
}

// P1 is the second teacher of the distribution row, so its counter sits at index 1 and is set by
// hand to match the placement. The ring is taken out through group 1A's cell (4,3), one slot past
// its start, and the snapshot changes. Putting it back at (4,2) must restore everything, counters,
// the other session and the free text included.
TEST(Poner, TakingARingOutAndPuttingItBackLeavesEverythingAsItWas)
{
    const Escuela e = Nueva();
    const int reparto = prueba::AnadirAsigProf("MAT", "1", "A", {{"P2", 1}, {"P1", 1}});
    const int fila = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "*", .aula = "A1", .sesi = "1"});
    const int a = prueba::AnadirSesion({.fila = fila, .asig = e.MAT, .grup = e.G1A, .prof = PATRON, .aula = e.A1});
    ListaSesiones[a].ProfElegido = e.P1;
    ListaSesiones[a].FilaAsigProf = reparto;
    Colocar(a, Slot(4, 2));
    ListaAsigProf[reparto].Asignados[1] = 1;
    Colocar(Sesion1(e.LEN, e.G1B, e.P2, e.A2), Slot(4, 2));
    Texto(9, Slot(1, 0), "P3", "", "");
    const std::string antes = Foto();

    QuitarDeCelda(ListaGrup, e.G1A, 4, 3);
    EXPECT_TRUE(Foto() != antes);
    EXPECT_EQ(PonerEnCelda(4, 2), 1);
    EXPECT_TRUE(Foto() == antes);
}

// Holding the placed session and putting it elsewhere places the unplaced session that shares its
// row (igual): the original stays at slot 0, the LEN session on another row stays unplaced, and
// igual becomes the held session. A second put finds no identical unplaced session left, shows the
// message, returns 0 and changes nothing.
TEST(Poner, AHeldPlacedSessionPlacesAnIdenticalUnplacedRing)
{
    const Escuela e = Nueva();
    const int colocada = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int otra = Sesion1(e.LEN, e.G1A, e.P1, e.A1);
    const int igual = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    ListaSesiones[igual].FilaAsig = ListaSesiones[colocada].FilaAsig;
    Colocar(colocada, 0);
    SeleccionarSesion(colocada);

    EXPECT_EQ(PonerEnCelda(1, 0), 1);
    EXPECT_EQ(ListaSesiones[igual].Hueco, Slot(1, 0));
    EXPECT_EQ(ListaSesiones[colocada].Hueco, 0);
    EXPECT_EQ(ListaSesiones[otra].Hueco, -1);
    EXPECT_EQ(SesionEditada, igual);

    MensajesGuion mensajes;
    mensajes.Espera(ui::IDOK, "Todas las sesiones idénticas a la editada\nestán colocadas");
    const std::string antes = Foto();
    EXPECT_EQ(PonerEnCelda(2, 0), 0);
    EXPECT_TRUE(Foto() == antes);
}

// The fixed LEN session of 1A at Slot(0,4) would have to move. The report is cancelled, the result
// is 2, and the state and the held item are kept. The report's second line names the fixed
// session, and of the buttons checked only "No poner" and save are offered.
TEST(Poner, ABlockedPlacementShowsItsReasonsAndChangesNothing)
{
    const Escuela e = Nueva();
    ColocarFija(Sesion1(e.LEN, e.G1A, e.P2, e.A2), Slot(0, 4));
    const int s = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    SeleccionarSesion(s);
    const std::string antes = Foto();

    Guion guion;
    guion.Informe(ui::mrCancel);
    EXPECT_EQ(PonerEnCelda(0, 4), 2);
    EXPECT_TRUE(Foto() == antes);
    EXPECT_EQ(SesionEditada, s) << "the item stays held";
    ASSERT_EQ(guion.informes.size(), 1u);
    const InformeVisto& v = guion.informes[0];
    EXPECT_EQ(v.lineas.back(), IMPOSIBLE);
    EXPECT_EQ(v.lineas.at(1), "Es necesario desplazar una sesión fija: (LEN  1A   P2   A2   1.0        )");
    EXPECT_FALSE(v.poner);
    EXPECT_FALSE(v.verCambios);
    EXPECT_FALSE(v.desplazadas);
    EXPECT_TRUE(v.noPoner);
    EXPECT_TRUE(v.salvar);
}

// Each case builds a fresh scene: g stands in 1A's way and p in P1's way, both at Slot(1,0). The
// report offers both "Poner" and displaced placement, and the button pressed gives the result: 2
// keeps the snapshot, while 1 and 6 both remove the displaced rings and place s.
TEST(Poner, TheReportsButtonsDecideWhetherTheDisplacedRingsLeave)
{
    struct Caso {
        const char* nombre;
        QPushButton* TFormInforme::*boton;
        int resultado;
    };
    // Pointers to the report's button members tell the script which button to press.
    const Caso casos[] = {
        {"No poner", &TFormInforme::BNoPoner, 2},
        {"Poner", &TFormInforme::BPoner, 1},
        {"Poner desplazadas (Generar)", &TFormInforme::BPonerDesplazadas, 6},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Escuela e = Nueva();
        const int g = Sesion1(e.LEN, e.G1A, e.P2, e.A2);
        const int p = Sesion1(e.HIS, e.G1B, e.P1, e.LAB);
        Colocar(g, Slot(1, 0));
        Colocar(p, Slot(1, 0));
        const int s = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
        SeleccionarSesion(s);
        const std::string antes = Foto();
        Guion guion;
        guion.Pulsar(c.boton);
        EXPECT_EQ(PonerEnCelda(1, 0), c.resultado);
        ASSERT_EQ(guion.informes.size(), 1u);
        EXPECT_TRUE(guion.informes[0].poner);
        EXPECT_TRUE(guion.informes[0].desplazadas);
        if (c.resultado == 2) {
            EXPECT_TRUE(Foto() == antes);
            continue;
        }
        EXPECT_EQ(ListaSesiones[g].Hueco, -1);
        EXPECT_EQ(ListaSesiones[p].Hueco, -1);
        EXPECT_EQ(ListaSesiones[s].Hueco, Slot(1, 0));
        // The displaced rows are listed in order, g's then p's, and ended by -1.
        EXPECT_EQ(AsigDesplazadas[0], ListaSesiones[g].FilaAsig);
        EXPECT_EQ(AsigDesplazadas[1], ListaSesiones[p].FilaAsig);
        EXPECT_EQ(AsigDesplazadas[2], -1);
    }
}

// A session read while its row was gone from the data (row -1) is displaced
// between two others: the displaced rows hold only the others' rows, from
// the first entry on, and "Poner desplazadas" places both again.
TEST(Poner, ADisplacedSessionWithoutARowLeavesTheOthersToBePlacedAgain)
{
    const Escuela e = Nueva();
    const int g1C = prueba::Grupo("1C", "1", "C");
    // Rows the checks before a generation accept.
    auto sesion = [](int asig, int grup, int prof, int aula) {
        const int fila = prueba::AnadirFilaAsig({.asig = ListaNomAsg[asig].ABREV, .grup = ListaGrup[grup].ABREV,
                                                 .prof = ListaProf[prof].ABREV, .aula = ListaAula[aula].ABREV,
                                                 .nhoras = "1", .sesi = "1", .nalum = 20});
        return prueba::AnadirSesion({.fila = fila, .asig = asig, .grup = grup, .prof = prof, .aula = aula});
    };
    const int enGrupo = sesion(e.LEN, e.G1A, e.P2, e.A2); // in 1A's way
    const int enAula = sesion(e.LEN, e.G1B, e.P3, e.A1);  // in A1's way
    const int s = sesion(e.MAT, e.G1A, e.P1, e.A1);
    const int sinFila = sesion(e.HIS, g1C, e.P1, e.LAB);  // in P1's way, its row then gone
    // sinFila's row was the last one added, so lowering the count drops it from the data, and
    // FilaAsig -1 leaves its session without a row.
    --NumFilasAsig;
    ListaSesiones[sinFila].FilaAsig = -1;
    // All three share Slot(1,0), each blocking s in its group, its room or its teacher.
    for (int x : {enGrupo, enAula, sinFila})
        Colocar(x, Slot(1, 0));
    const int filaGrupo = ListaSesiones[enGrupo].FilaAsig, filaAula = ListaSesiones[enAula].FilaAsig;
    SeleccionarSesion(s);
    {
        Guion guion;
        guion.Pulsar(&TFormInforme::BPonerDesplazadas);
        ASSERT_EQ(PonerEnCelda(1, 0), 6);
    }
    // ListaCambios lists the displaced sessions from entry 1 on, with the row-less one in the
    // middle. Even so, the displaced rows hold only the other two rows, with no gap, and end with
    // -1.
    ASSERT_EQ(ListaCambios[1].Sesion, enGrupo);
    ASSERT_EQ(ListaCambios[2].Sesion, sinFila) << "listed between the other two";
    ASSERT_EQ(ListaCambios[3].Sesion, enAula);
    EXPECT_EQ(std::vector<int32_t>(AsigDesplazadas, AsigDesplazadas + 3), (std::vector<int32_t>{filaGrupo, filaAula, -1}));

    // With a solution marked as present, a "PonerDesplazadas" generation with default settings
    // must finish and place both sessions of the two displaced rows again. The flag is reset
    // afterwards.
    HaySolucion = 1;
    MensajesGuion mensajes;
    EXPECT_TRUE(GenerarSinVentana("PonerDesplazadas", AjustesGen{}, 1).terminado);
    int puestas = 0;
    for (int i = 0; i <= UltimaSesion; ++i) {
        const Sesion& x = ListaSesiones[i];
        if (x.FilaAsig == filaGrupo || x.FilaAsig == filaAula) {
            EXPECT_GE(x.Hueco, 0) << "row " << x.FilaAsig;
            ++puestas;
        }
    }
    EXPECT_EQ(puestas, 2);
    HaySolucion = 0;
}

// Both sessions of the ring use room A1. Answering the report with OK sends the HIS session in
// 1A's way off, the ring is placed whole, A1's cell holds a and 1B's cell holds b.
TEST(Poner, ARingWhoseSessionsShareARoomIsPlacedWhole)
{
    const Escuela e = Nueva();
    // Both sessions of the ring are taught in room A1 at once.
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int b = Sesion1(e.LEN, e.G1B, e.P2, e.A1);
    prueba::EnlazarAnillo(a, b);
    const int estorbo = Sesion1(e.HIS, e.G1A, e.P3, e.LAB);
    Colocar(estorbo, Slot(3, 0));
    SeleccionarSesion(b);

    Guion guion;
    guion.Informe(ui::mrOk); // the ring in 1A's way leaves
    EXPECT_EQ(PonerEnCelda(3, 0), 1);
    EXPECT_EQ(ListaSesiones[a].Hueco, Slot(3, 0));
    EXPECT_EQ(ListaSesiones[b].Hueco, Slot(3, 0));
    EXPECT_EQ(ListaSesiones[estorbo].Hueco, -1);
    EXPECT_EQ(ListaAula[e.A1].Ocupacion[Slot(3, 1)], a) << "the room's cell holds the ring's first session";
    EXPECT_EQ(ListaGrup[e.G1B].Ocupacion[Slot(3, 1)], b);
}

TEST(Poner, APlacementThatCannotBeCompletedIsUndoneWhole)
{
    const Escuela e = Nueva();
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    // A teacher chosen for a session without a teacher field: the analysis
    // does not look at P3's cells, the placement writes them.
    const int b = Sesion1(e.LEN, e.G1B, NINGUNO, e.A2);
    ListaSesiones[b].ProfElegido = e.P3;
    prueba::EnlazarAnillo(a, b);
    const int estorbo = Sesion1(e.HIS, e.G1A, e.P2, e.LAB);
    Colocar(estorbo, Slot(3, 0));
    Colocar(prueba::AnadirSesion({.asig = e.HIS, .prof = e.P3, .duracion = 2}), Slot(3, 0));
    SeleccionarSesion(a);
    const std::string antes = Foto();

    Guion guion;
    guion.Informe(ui::mrOk);
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDOK, "No se puede colocar la sesión completa en esa celda.");
    EXPECT_EQ(PonerEnCelda(3, 0), 2);
    EXPECT_TRUE(Foto() == antes) << "the displaced ring is back too";
}

// The row's room pattern "A*" makes the room a choice. A2 is chosen, then the report caused by the
// MAT session in 1A is cancelled: the result is 2 and the session stays unplaced, yet A2 stays
// chosen. A second put on a free cell places it in A2.
TEST(Poner, ARefusedRoomChoiceStillKeepsTheRoomChosen)
{
    const Escuela e = Nueva();
    const int fila = prueba::AnadirFilaAsig({.asig = "HIS", .grup = "1A", .prof = "P1", .aula = "A*", .sesi = "1"});
    const int s = prueba::AnadirSesion({.fila = fila, .asig = e.HIS, .grup = e.G1A, .prof = e.P1, .aula = PATRON});
    Colocar(Sesion1(e.MAT, e.G1A, e.P2, e.LAB), Slot(2, 0));
    SeleccionarSesion(s);
    Guion guion;
    guion.Aula(ui::mrOk, "A2").Informe(ui::mrCancel);
    EXPECT_EQ(PonerEnCelda(2, 0), 2);
    EXPECT_EQ(ListaSesiones[s].Hueco, -1);
    EXPECT_EQ(ListaSesiones[s].AulaElegida, e.A2);

    // Put where nothing stands, the chosen room is used.
    EXPECT_EQ(PonerEnCelda(2, 4), 1);
    EXPECT_EQ(ListaAula[e.A2].Ocupacion[Slot(2, 4)], s);
}

// Text 2, taken out of P1's cell (0,0), becomes the held text. Putting it at (1,2) warns that P1's
// text 0 there will be deleted. After OK, text 0 is gone, P2's text 1 is kept, and a search of
// P1's cell finds record 2 with "nuevo", which is now held. The solution is marked as changed.
TEST(Poner, AHeldTextIsCopiedIntoANewRecordReplacingTheTextsItCovers)
{
    const Escuela e = Nueva();
    Texto(0, Slot(1, 2), "P1", "", "", "viejo");
    Texto(1, Slot(1, 2), "P2", "", "", "ajeno");
    Texto(2, Slot(0, 0), "P1", "1A", "", "nuevo");
    QuitarDeCelda(ListaProf, e.P1, 0, 0);
    SolucionModificada = 0;

    Guion guion;
    guion.Informe(ui::mrOk); // the old text's deletion is a warning
    EXPECT_EQ(PonerEnCelda(1, 2), 1);
    ASSERT_EQ(guion.informes.size(), 1u);
    EXPECT_EQ(guion.informes[0].lineas.at(1),
              "Se eliminará un texto del prof: P1 grupo:  y aula: . dia: 2 hora: 2.0");
    EXPECT_EQ(BuscarTextoCelda(1, 2, ListaProf, e.P1), 2) << "the announced text went, a new record came";
    EXPECT_STREQ(ObtenerTextoCelda(2)->Lineas[0], "nuevo");
    EXPECT_EQ(ObtenerTextoCelda(0)->Hueco, -1);
    EXPECT_EQ(ObtenerTextoCelda(1)->Hueco, Slot(1, 2));
    EXPECT_EQ(TextoCeldaEditado.Hueco, Slot(1, 2)) << "the new record is held";
    EXPECT_EQ(SolucionModificada, 1) << "texts are saved with the solution";
}

// A held text naming no teacher, group or room returns 1, changes nothing and stays held. Once it
// names group 1A but every record is already in use, the limit message is shown, the result is 2
// and the full state is kept.
TEST(Poner, ATextOfNobodyOrWithoutAFreeRecordIsNotPlaced)
{
    Nueva();
    TextoCeldaEditado = TextoCelda{};
    TextoCeldaEditado.Hueco = 5;
    core::CopiarTexto(TextoCeldaEditado.Lineas[0], 26, "nadie");
    SesionEditada = -1;
    const std::string antes = Foto();
    EXPECT_EQ(PonerEnCelda(0, 0), 1);
    EXPECT_TRUE(Foto() == antes);
    EXPECT_EQ(TextoCeldaEditado.Hueco, 5) << "still held as it was";

    core::CopiarTexto(TextoCeldaEditado.Grup, 5, "1A");
    for (int i = 0; i < NumTextosCelda; ++i)
        Texto(i, Slot(4, 11), "", "", "A1");
    const std::string lleno = Foto();
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDOK, "Se ha alcanzado el límite de textos libres disponible (2000)");
    EXPECT_EQ(PonerEnCelda(0, 0), 2);
    EXPECT_TRUE(Foto() == lleno);
}

} // namespace
