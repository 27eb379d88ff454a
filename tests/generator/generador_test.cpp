// Runs of the generator through the scripted host: full generation with its
// organising steps and review passes, stop, skip, automatic resume and time
// limit, the single-session modes and the conditions read from the window.
#include "AnfitrionGuion.h"
#include "generator/Busqueda.h"
#include "generator/Conductores.h"
#include "generator/CondicionesGen.h"
#include "generator/Generador.h"
#include "generator/ServiciosSolucion.h"
#include "model/Apila.h"
#include "model/Errores.h"
#include "model/Numerar.h"
#include "model/Ocupacion.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Texts of the two questions a full generation asks: whether to save the solution it produced, and
// whether to run the data checks first. Each test queues its answers to them in the order they are
// asked.
const char* const SALVAR = "Salvar solución?";
const char* const COMPROBAR = " ¿ HACER COMPROBACIONES ? ";

// Adds a group whose abbreviation is abrev, passing "1" and the text after the first character, so
// "1C" passes "1C", "1", "C", with an optional cuadro of slot marks.
int Grupo(const char* abrev, const char* cuadro = nullptr) { return prueba::Grupo(abrev, "1", abrev + 1, cuadro); }

// The timetable as the list of every session's Hueco, indexes 0 to UltimaSesion inclusive. Two
// runs that produce equal lists placed each session in the same slot.
std::vector<int> Huecos()
{
    std::vector<int> v;
    for (int i = 0; i <= UltimaSesion; ++i)
        v.push_back(ListaSesiones[i].Hueco);
    return v;
}

// Counts sessions with a negative Hueco. The tests treat -1 as "not placed".
int SinColocar()
{
    int n = 0;
    for (int i = 0; i <= UltimaSesion; ++i)
        n += ListaSesiones[i].Hueco < 0;
    return n;
}

// True if any status line the host recorded contains parte as a substring, so a partial text such
// as "NO PUEDO COLOCAR" matches a longer report.
bool AlgunEstado(const AnfitrionGuion& a, const std::string& parte)
{
    return std::any_of(a.estados.begin(), a.estados.end(),
                       [&](const std::string& e) { return e.find(parte) != std::string::npos; });
}

// Counts the recorded status lines that contain parte. The tests use it to count failure reports
// rather than just to detect them.
int CuantosEstados(const AnfitrionGuion& a, const std::string& parte)
{
    return static_cast<int>(std::count_if(a.estados.begin(), a.estados.end(),
                                          [&](const std::string& e) { return e.find(parte) != std::string::npos; }));
}

// Each test starts from prueba::PrepararGenerador and ends with prueba::TerminarGenerador, because
// the generator works on globals such as ListaSesiones, HaySolucion and ModoGenerar that would
// otherwise carry over from one test to the next.
class Generador : public ::testing::Test {
protected:
    void SetUp() override { prueba::PrepararGenerador(); }
    void TearDown() override { prueba::TerminarGenerador(); }

    // Loads the two-group school of the test model. A full run on it gives 24 sessions, with
    // UltimaSesion at 23.
    void Escuela() { prueba::EscuelaDosGrupos(); }

    // Rows of group 1C, whose every slot is forbidden: each of their
    // sessions fails at once (no candidate at all).
    void Imposibles(int sesiones)
    {
        // A cuadro of 60 'z' marks, one mark for each slot of the group.
        Grupo("1C", std::string(60, 'z').c_str());
        const int aula = prueba::AnadirAula("A9");
        (void)aula;
        // Splits the count into rows of at most five sessions. Taking 51 as an example gives ten
        // rows of 5 and one row of 1, so 11 rows in all. This is why the failure count later is (n
        // + 4) / 5.
        while (sesiones > 0) {
            const int n = std::min(sesiones, 5);
            // Indexed by n from 1 to 5. Entry 0 is never used. sesi[n] holds n '1' characters and
            // horas[n] the matching hour count.
            static const char* const sesi[] = {"", "1", "11", "111", "1111", "11111"};
            static const char* const horas[] = {"", "1", "2", "3", "4", "5"};
            prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1C", .prof = "P9", .aula = "A9", .nhoras = horas[n],
                                    .sesi = sesi[n]});
            sesiones -= n;
        }
    }

    // Organises the tables without the data checks. Later tests show it leaves every session
    // unplaced (SinColocar equals UltimaSesion + 1).
    void Organizar() { prueba::OrganizarSinComprobar(); }
};

TEST_F(Generador, FullGenerationPlacesEverySession)
{
    Escuela();
    AnfitrionGuion anfitrion;
    anfitrion.ventanaSolucion = false;
    MensajesGuion mensajes;
    // The boxes are expected in this order: decline the checks, then accept the save. Agotado()
    // later confirms that both were shown.
    mensajes.Espera(ui::IDNO, COMPROBAR).Espera(ui::IDYES, SALVAR);
    Generar("PonerTodas");

    EXPECT_TRUE(mensajes.Agotado());
    EXPECT_EQ(SinColocar(), 0);
    // 24 sessions, indexed 0 to 23.
    EXPECT_EQ(UltimaSesion, 23);
    EXPECT_EQ(HaySolucion, 1);
    EXPECT_EQ(anfitrion.nombradas, 1);
    EXPECT_EQ(anfitrion.guardados, 1);
    // Saving clears the modified flag, so a solution that has just been saved does not prompt
    // again.
    EXPECT_EQ(SolucionModificada, 0) << "the solution just saved is not left modified";
    EXPECT_GE(anfitrion.cierres, 1);
    EXPECT_EQ(anfitrion.restauradas, 1);
    EXPECT_EQ(anfitrion.solucionesAbiertas, 1);
    EXPECT_EQ(anfitrion.textos[EtiquetaGen::TextoGen], " \n* * *   F I N   * * * ");
    EXPECT_EQ(anfitrion.textos[EtiquetaGen::SinColSes], "0");
    EXPECT_TRUE(AlgunEstado(anfitrion, "G E N E R A N D O"));
    EXPECT_FALSE(VentanaGenAbierta());
}

TEST_F(Generador, TheSameSeedGivesTheSameTimetable)
{
    std::vector<std::vector<int>> horarios;
    // Seed 7 twice and seed 8 once. The school is rebuilt on each turn, so the only thing that
    // differs between runs is the seed.
    for (uint32_t semilla : {7u, 7u, 8u}) {
        Escuela();
        AnfitrionGuion anfitrion;
        MensajesGuion mensajes;
        mensajes.Espera(ui::IDNO, COMPROBAR).Espera(ui::IDNO, SALVAR);
        anfitrion.semilla = semilla;
        Generar("PonerTodas");
        ASSERT_EQ(SinColocar(), 0);
        horarios.push_back(Huecos());
    }
    EXPECT_EQ(horarios[0], horarios[1]);
    EXPECT_NE(horarios[0], horarios[2]) << "another seed, another timetable";

    // The entry of the benchmark gives the same timetable for the same seed.
    Escuela();
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDNO, COMPROBAR).Espera(ui::IDNO, SALVAR);
    // The entry without a window, driven by the settings read back from the conditions, must
    // reproduce the seed-7 timetable from the windowed run.
    const ResultadoGen r = GenerarSinVentana("PonerTodas", AjustesDesdeCondiciones(), 7);
    EXPECT_TRUE(r.terminado);
    EXPECT_EQ(r.sesiones, 24);
    EXPECT_EQ(r.sinColocar, 0);
    EXPECT_EQ(Huecos(), horarios[0]);
}

TEST_F(Generador, AFailedCheckLeavesNoNewSolution)
{
    Escuela();
    // Group 9Z is not one of the school's groups, so the checks made before generating report an
    // error.
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "9Z", .prof = "P0", .aula = "A0", .nhoras = "1", .sesi = "1"});
    AnfitrionGuion anfitrion;
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDNO, COMPROBAR).Espera(ui::IDOK, "Los errores impiden generar solucion.");
    // Cleared beforehand so the assertion below shows that the failed run did not set it.
    HaySolucion = 0;
    Generar("PonerTodas");
    EXPECT_EQ(HaySolucion, 0);
    EXPECT_EQ(anfitrion.nombradas, 0);
    EXPECT_EQ(anfitrion.marcoDatos, 1);
    EXPECT_EQ(anfitrion.cierres, 1);
    EXPECT_EQ(anfitrion.solucionesAbiertas, 0) << "the checks found errors";
}

TEST_F(Generador, CancellingTheSaveQuestionChangesNothing)
{
    Escuela();
    Organizar();
    // Marking the current solution as modified makes the run first ask whether to save it.
    // Cancelling that question must leave the whole state equal to the snapshot taken before.
    SolucionModificada = 1;
    const prueba::Foto antes = prueba::Fotografiar();
    AnfitrionGuion anfitrion;
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDCANCEL, "Solución CENTRO.R01 ha sido modificada. Salvar ?");
    Generar("PonerTodas");
    EXPECT_TRUE(prueba::Fotografiar() == antes);
    EXPECT_EQ(anfitrion.botones, BotonesGen::Reposo);
    EXPECT_EQ(anfitrion.cierres, 0);
    EXPECT_EQ(anfitrion.nombradas, 0);
}

TEST_F(Generador, StopThenResumeByHand)
{
    Escuela();
    AnfitrionGuion anfitrion;
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDNO, COMPROBAR).Espera(ui::IDNO, SALVAR);
    int sinColocarAlParar = -1;
    // The script runs inside the host once the window is open. It presses Generar, stops the run
    // partway through, checks the idle state, then presses Generar again.
    anfitrion.guion = [&] {
        anfitrion.AlBombear(5, [] { PulsadoParar(); });
        PulsadoGenerar();
        // Read after PulsadoGenerar returns, which is once the stop has taken effect. It must be
        // positive, meaning the stop caught the run before every session was placed.
        sinColocarAlParar = SinColocar();
        // Parar leaves the window idle: the timer does not resume.
        anfitrion.Avanzar(60000);
        EXPECT_TRUE(VentanaGenAbierta());
        EXPECT_EQ(anfitrion.botones, BotonesGen::Reposo);
        EXPECT_TRUE(AlgunEstado(anfitrion, "NO PUEDO COLOCAR"));
        EXPECT_EQ(sinColocarAlParar, SinColocar());
        PulsadoGenerar(); // resumes at the ring after the stopped one
    };
    Generar("PonerTodas");
    EXPECT_GT(sinColocarAlParar, 0);
    EXPECT_EQ(SinColocar(), 0) << "the review pass placed the stopped ring";
    EXPECT_TRUE(mensajes.Agotado());
}

TEST_F(Generador, SkipAbandonsTheRingAndTheRunGoesOn)
{
    Escuela();
    // Per the comment, P9 is teacher 5 in ListaProf. With MAXHDIA at 0, every slot tried for its
    // session is refused.
    ListaProf[5].MAXHDIA = 0; // P9 may teach no hour: every candidate refused
    prueba::AnadirFilaAsig({.asig = "FIS", .grup = "1A", .prof = "P9", .aula = "A0", .nhoras = "1", .sesi = "1"});
    Organizar();
    AnfitrionGuion anfitrion;
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDNO, SALVAR);
    int saltos = 0;
    // Called on every pump. saltos is incremented only on pumps where P9's session is the one
    // being resumed, and the skip is pressed only the first time. A final count of 1 therefore
    // means no later pump returned to that session.
    anfitrion.cadaBombeo = [&] {
        if (GeneradorEjecutando() && ListaSesiones[SesionReanudar].Prof == 5 && saltos++ == 0)
            PulsadoSaltarSesion();
    };
    // PonerNoColocadas places only unplaced sessions and asks nothing about checks, so the only
    // box expected is the save question.
    Generar("PonerNoColocadas");
    EXPECT_EQ(saltos, 1) << "one candidate evaluated, then abandoned";
    EXPECT_EQ(SinColocar(), 1);
    EXPECT_FALSE(AlgunEstado(anfitrion, "NO PUEDO COLOCAR")) << "a skip is no failure";
    EXPECT_TRUE(AlgunEstado(anfitrion, "R E G E N E R A N D O"));
    EXPECT_TRUE(mensajes.Agotado());
}

TEST_F(Generador, AFailedRingResumesEvenWithinTheFirstSecond)
{
    Escuela();
    Imposibles(1);
    AnfitrionGuion anfitrion;
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDNO, COMPROBAR).Espera(ui::IDNO, SALVAR);
    // Host clock before the run. A single failed session must still pause more than 10000 ms of
    // host time before the run resumes and reaches its end.
    const int64_t inicio = anfitrion.ahora;
    Generar("PonerTodas");
    EXPECT_TRUE(mensajes.Agotado()) << "the run reached its end";
    EXPECT_GT(anfitrion.ahora - inicio, 10000) << "after the ten seconds' pause";
    EXPECT_EQ(SinColocar(), 1);
}

TEST_F(Generador, TimeLimitSkipsARing)
{
    Escuela();
    ListaProf[5].MAXHDIA = 0; // P9 may teach no hour: every candidate refused
    prueba::AnadirFilaAsig({.asig = "FIS", .grup = "1A", .prof = "P9", .aula = "A0", .nhoras = "1", .sesi = "1"});
    Organizar();
    AnfitrionGuion anfitrion;
    AjustesGen ajustes = AjustesDesdeCondiciones();
    // A one-unit time limit per session. With every pump advancing the host clock by 10000 ms, the
    // limit is passed while the P9 session is still being tried, so the ring is skipped rather
    // than reported.
    ajustes.TiempoMaxSesion = 1;
    anfitrion.ajustes = ajustes;
    anfitrion.msPorBombeo = 10000;
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDNO, SALVAR);
    Generar("PonerNoColocadas");
    EXPECT_FALSE(AlgunEstado(anfitrion, "NO PUEDO COLOCAR"));
    EXPECT_EQ(SinColocar(), 1);
    EXPECT_TRUE(mensajes.Agotado());

    // Without a limit the same ring fails and is reported.
    CondicionesPorDefecto();
    Escuela();
    ListaProf[5].MAXHDIA = 0;
    prueba::AnadirFilaAsig({.asig = "FIS", .grup = "1A", .prof = "P9", .aula = "A0", .nhoras = "1", .sesi = "1"});
    Organizar();
    AnfitrionGuion otro;
    otro.msPorBombeo = 10000;
    MensajesGuion mensajes2;
    mensajes2.Espera(ui::IDNO, SALVAR);
    Generar("PonerNoColocadas");
    EXPECT_TRUE(AlgunEstado(otro, "NO PUEDO COLOCAR"));
}

TEST_F(Generador, ReviewPassesOnlyUpToFiftyUnplaced)
{
    // 50 impossible sessions still get the first review pass and 51 do not. Both runs must end
    // with the search depth, the review pass counter and the mode restored.
    for (int imposibles : {50, 51}) {
        Escuela();
        Imposibles(imposibles);
        AnfitrionGuion anfitrion;
        MensajesGuion mensajes;
        mensajes.Espera(ui::IDNO, COMPROBAR).Espera(ui::IDNO, SALVAR);
        Generar("PonerTodas");
        EXPECT_TRUE(mensajes.Agotado());
        EXPECT_EQ(SinColocar(), imposibles);
        EXPECT_EQ(AlgunEstado(anfitrion, "R E P A S A N D O   1"), imposibles <= 50) << imposibles;
        // Identical sessions after a failed one are passed over: one report per row.
        EXPECT_EQ(CuantosEstados(anfitrion, "NO PUEDO COLOCAR"), (imposibles + 4) / 5) << imposibles;
        EXPECT_EQ(Potencia, 2) << "the depth is back after the passes";
        EXPECT_EQ(PasoRepaso, 0);
        EXPECT_STREQ(ModoGenerar, "PonerTodas");
    }
}

TEST_F(Generador, AHostShowingNoProgressHearsOfFailuresAndTheEndAndGetsTheSameTimetable)
{
    prueba::Foto horario[2];
    for (bool progreso : {true, false}) {
        Escuela();
        Imposibles(5);
        AnfitrionGuion anfitrion;
        anfitrion.progreso = progreso;
        MensajesGuion mensajes;
        mensajes.Espera(ui::IDNO, COMPROBAR).Espera(ui::IDNO, SALVAR);
        Generar("PonerTodas");
        EXPECT_TRUE(mensajes.Agotado());
        // Indexed by the bool, so horario[0] is the run without progress and horario[1] the run
        // with it.
        horario[progreso] = prueba::Fotografiar();
        EXPECT_EQ(CuantosEstados(anfitrion, "NO PUEDO COLOCAR"), 1) << progreso;
        EXPECT_EQ(anfitrion.textos[EtiquetaGen::TextoGen], " \n* * *   F I N   * * * ") << progreso;
        EXPECT_EQ(anfitrion.textos[EtiquetaGen::SinColSes], "5") << progreso;
        EXPECT_FALSE(anfitrion.textos[EtiquetaGen::Pot].empty()) << "the conditions tried are always shown";
        // The status of each ring, the total and the memory only where shown.
        EXPECT_EQ(AlgunEstado(anfitrion, "G E N E R A N D O"), progreso);
        // 24 sessions of the school plus the 5 impossible ones gives 29. The total is shown only
        // when the host shows progress.
        EXPECT_EQ(anfitrion.textos[EtiquetaGen::TotSes], progreso ? "29" : "");
    }
    EXPECT_TRUE(horario[0] == horario[1]);
}

TEST_F(Generador, TheLastSessionEachDriverAttemptedIsKeptFromRunToRun)
{
    Escuela();
    Imposibles(1);
    Organizar();
    HaySolucion = 1;
    int imposible = -1;
    // Keeps the last session of group index 2, the group Imposibles adds after the school's two
    // groups.
    for (int i = 0; i <= UltimaSesion; ++i) {
        if (ListaSesiones[i].Grup == 2)
            imposible = i;
    }
    ASSERT_GE(imposible, 0);

    // A run of "PonerNoColocadas" failed on it last: the next run passes
    // over it as over an identical session that has just failed.
    UltimaIntentadaNoColocadas = imposible;
    {
        AnfitrionGuion anfitrion;
        MensajesGuion mensajes;
        mensajes.Espera(ui::IDNO, SALVAR);
        Generar("PonerNoColocadas");
        EXPECT_TRUE(mensajes.Agotado());
        EXPECT_EQ(SinColocar(), 1);
        EXPECT_FALSE(AlgunEstado(anfitrion, "NO PUEDO COLOCAR"));
    }

    // So does the first review pass of a full generation, which has nothing
    // else to place.
    UltimaIntentadaNoColocadas = imposible;
    // Cleared so that no question about saving the current solution comes before the checks
    // question.
    SolucionModificada = 0;
    AnfitrionGuion anfitrion;
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDNO, COMPROBAR).Espera(ui::IDNO, SALVAR);
    Generar("PonerTodas");
    EXPECT_TRUE(mensajes.Agotado());
    ASSERT_EQ(SinColocar(), 1);
    ASSERT_EQ(ListaSesiones[imposible].Hueco, -1) << "the same table";
    // The main loop reports the failure once. The first review pass then has only this session
    // left, passes over it, and goes straight to pass 2.
    EXPECT_EQ(CuantosEstados(anfitrion, "NO PUEDO COLOCAR"), 1) << "attempted in the main loop";
    EXPECT_FALSE(AlgunEstado(anfitrion, "R E P A S A N D O   1"));
    EXPECT_TRUE(AlgunEstado(anfitrion, "R E P A S A N D O   2"));
}

TEST_F(Generador, EditedSessionIsFollowedAcrossTheRegeneration)
{
    Escuela();
    Organizar();
    HaySolucion = 1;
    // The held session: the HIS session of group 1B.
    int his = -1;
    for (int i = 0; i <= UltimaSesion; ++i) {
        // Subject 4 is HIS and group 1 is 1B in the test model.
        if (ListaSesiones[i].Asig == 4 && ListaSesiones[i].Grup == 1)
            his = i;
    }
    ASSERT_GE(his, 0);
    SesionEditadaGen = his;
    // An easier row comes first in the new table: every index moves.
    prueba::AnadirNomAsg("REL", 1);
    prueba::AnadirFilaAsig({.asig = "REL", .grup = "1A", .prof = "P4", .aula = "A0", .nhoras = "1", .sesi = "1"});

    AnfitrionGuion anfitrion;
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDOK, "Se han quitado algunas sesiones debido a los cambios efectuados en los datos.\n\n");
    Generar("PonerEditada");
    EXPECT_TRUE(mensajes.Agotado()) << "no question of saving after a single session";
    ASSERT_GE(SesionEditadaGen, 0);
    const Sesion& s = ListaSesiones[SesionEditadaGen];
    EXPECT_EQ(s.Asig, 4);
    EXPECT_EQ(s.Grup, 1);
    EXPECT_GE(s.Hueco, 0);
    // After PonerEditada exactly one session is placed: the one being followed.
    EXPECT_EQ(SinColocar(), UltimaSesion) << "only the held session was placed";
}

TEST_F(Generador, AResumedSingleSessionModeTriesItsSessionAgain)
{
    for (const char* modo : {"PonerEditada", "MoverEditada"}) {
        Escuela();
        Organizar();
        HaySolucion = 1;
        int his = -1;
        for (int i = 0; i <= UltimaSesion; ++i) {
            if (ListaSesiones[i].Asig == 4 && ListaSesiones[i].Grup == 1)
                his = i;
        }
        ASSERT_GE(his, 0);
        const bool mover = std::strcmp(modo, "MoverEditada") == 0;
        // For MoverEditada the session must already be placed. Slot 0 gives the test a known
        // starting place to check against after the move.
        if (mover)
            prueba::Poner(his, 0);
        SesionEditadaGen = his;
        AnfitrionGuion anfitrion;
        MensajesGuion mensajes;
        anfitrion.guion = [&] {
            // Teacher 4's daily maximum is set to 0 inside the script, so the first attempt fails
            // and leaves the session where it was. Restoring it to 5 before pressing Generar again
            // lets the resumed attempt succeed.
            ListaProf[4].MAXHDIA = 0; // its teacher may teach no hour: every slot refused
            PulsadoGenerar();
            EXPECT_EQ(CuantosEstados(anfitrion, "NO PUEDO"), 1) << modo;
            EXPECT_EQ(ListaSesiones[his].Hueco, mover ? 0 : -1) << modo;
            ListaProf[4].MAXHDIA = 5;
            PulsadoGenerar(); // resumes: the same session once more
        };
        Generar(modo);
        EXPECT_GE(ListaSesiones[his].Hueco, 0) << modo;
        EXPECT_NE(ListaSesiones[his].Hueco, mover ? 0 : -1) << modo;
        EXPECT_EQ(anfitrion.textos[EtiquetaGen::TextoGen], " \n* * *   F I N   * * * ") << modo;
    }
}

TEST_F(Generador, ARunOnTheSolutionAttemptsTheSessionsTheRegenerationAdded)
{
    Escuela();
    Organizar();
    HaySolucion = 1;
    const int antes = UltimaSesion;
    // New rows: the regenerated table is longer than the one the run starts on.
    prueba::AnadirNomAsg("REL", 1);
    // Two new rows of 3 sessions each for P9. The regenerated table therefore has 6 more sessions,
    // and the run on the existing solution must place all of them.
    prueba::AnadirFilaAsig({.asig = "REL", .grup = "1A", .prof = "P9", .aula = "A0", .nhoras = "3", .sesi = "111"});
    prueba::AnadirFilaAsig({.asig = "REL", .grup = "1B", .prof = "P9", .aula = "A1", .nhoras = "3", .sesi = "111"});
    AnfitrionGuion anfitrion;
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDOK, "Se han quitado algunas sesiones debido a los cambios efectuados en los datos.\n\n")
        .Espera(ui::IDNO, SALVAR);
    Generar("PonerNoColocadas");
    EXPECT_TRUE(mensajes.Agotado());
    EXPECT_EQ(UltimaSesion, antes + 6);
    EXPECT_EQ(SinColocar(), 0);
}

TEST_F(Generador, MovingTheEditedSession)
{
    Escuela();
    Organizar();
    HaySolucion = 1;
    AnfitrionGuion anfitrion;
    {
        MensajesGuion mensajes;
        // With no edited session, the mode shows a message and sets ParoPulsado. With session 0
        // chosen while unplaced, it shows a different message.
        mensajes.Espera(ui::IDOK, "No hay sesión editada");
        SesionEditadaGen = -1;
        Generar("MoverEditada");
        EXPECT_EQ(ParoPulsado, 1);
        mensajes.Espera(ui::IDOK, "La sesión editada no está colocada");
        SesionEditadaGen = 0;
        Generar("MoverEditada");
        EXPECT_TRUE(mensajes.Agotado());
    }
    // Puts session 0 in slot 0. The move must then land it in some other, placed slot, with no
    // save question but with the solution marked modified.
    prueba::Poner(0, 0);
    SolucionModificada = 0;
    SesionEditadaGen = 0;
    MensajesGuion mensajes;
    Generar("MoverEditada");
    EXPECT_GT(ListaSesiones[0].Hueco, 0);
    EXPECT_EQ(SolucionModificada, 1) << "no save question, but the solution is modified";
    EXPECT_TRUE(mensajes.Cajas().empty());
}

TEST_F(Generador, PlacingTheDisplacedRows)
{
    Escuela();
    Organizar();
    HaySolucion = 1;
    AnfitrionGuion anfitrion;
    MensajesGuion mensajes;
    Generar("PonerDesplazadas");
    // With nothing listed in AsigDesplazadas, nothing is placed and the run still reaches its end
    // text.
    EXPECT_EQ(SinColocar(), UltimaSesion + 1) << "nothing listed, nothing placed";
    EXPECT_EQ(anfitrion.textos[EtiquetaGen::TextoGen], " \n* * *   F I N   * * * ");

    // Lists the row of session 3. Afterwards a session is placed exactly when it belongs to that
    // row.
    AsigDesplazadas[0] = ListaSesiones[3].FilaAsig;
    Generar("PonerDesplazadas");
    for (int i = 0; i <= UltimaSesion; ++i)
        EXPECT_EQ(ListaSesiones[i].Hueco >= 0, ListaSesiones[i].FilaAsig == AsigDesplazadas[0]) << i;
    EXPECT_TRUE(mensajes.Cajas().empty());
}

TEST_F(Generador, ARowListedPastTheFirstTwoHundredDisplacedIsPlacedToo)
{
    Escuela();
    Organizar();
    HaySolucion = 1;
    AnfitrionGuion anfitrion;
    MensajesGuion mensajes;
    // A big ring's move leaves hundreds of sessions displaced; rows of no
    // session come first here.
    std::fill(AsigDesplazadas, AsigDesplazadas + 250, NumFilasAsig + 100);
    AsigDesplazadas[250] = ListaSesiones[3].FilaAsig;
    Generar("PonerDesplazadas");
    for (int i = 0; i <= UltimaSesion; ++i)
        EXPECT_EQ(ListaSesiones[i].Hueco >= 0, ListaSesiones[i].FilaAsig == AsigDesplazadas[250]) << i;
}

TEST_F(Generador, MarkedSessionsAreMovedOnlyWhenPlaced)
{
    Escuela();
    Organizar();
    HaySolucion = 1;
    prueba::Poner(2, 0);
    // Session 2 is marked and placed in slot 0, and session 5 is marked but unplaced. Only the
    // placed one moves, and the unplaced one stays at -1.
    ListaSesiones[2].Flags = FLAG_MARCADA;
    ListaSesiones[5].Flags = FLAG_MARCADA; // unplaced
    AnfitrionGuion anfitrion;
    MensajesGuion mensajes;
    Generar("MoverMarcadas");
    EXPECT_NE(ListaSesiones[2].Hueco, 0);
    EXPECT_GE(ListaSesiones[2].Hueco, 0);
    EXPECT_EQ(ListaSesiones[5].Hueco, -1);
    // Exactly one session is placed: session 2 in its new slot.
    EXPECT_EQ(SinColocar(), UltimaSesion);
}

TEST_F(Generador, SessionsBreakingConditionsAreMovedUnlessOnAnO)
{
    Escuela();
    Organizar();
    HaySolucion = 1;
    // Two MAT sessions of 1A with P0 on Monday, cells 0-1 and 6-7: a gap in
    // the teacher's day. The one on the teacher's 'o' mark stays.
    std::vector<int> mat;
    for (int i = 0; i <= UltimaSesion; ++i) {
        if (ListaSesiones[i].Asig == 0 && ListaSesiones[i].Grup == 0)
            mat.push_back(i);
    }
    ASSERT_GE(mat.size(), 2u);
    // Writes 'o' into the teacher's cuadro at cells 6 and 7, the cells where mat[1] is put. This
    // is why mat[1] must stay at 6 while mat[0] is moved off cell 0.
    std::memcpy(ListaProf[0].Cuadro + 6, "oo", 2);
    prueba::Poner(mat[0], 0);
    prueba::Poner(mat[1], 6);
    AnfitrionGuion anfitrion;
    MensajesGuion mensajes;
    Generar("MoverNoCondic");
    EXPECT_NE(ListaSesiones[mat[0]].Hueco, 0);
    EXPECT_GE(ListaSesiones[mat[0]].Hueco, 0);
    EXPECT_EQ(ListaSesiones[mat[1]].Hueco, 6);
    EXPECT_TRUE(mensajes.Cajas().empty()) << "no save question after a moving mode";
    EXPECT_EQ(SolucionModificada, 1);
}

TEST_F(Generador, ReorganisationRefusals)
{
    Escuela();
    AnfitrionGuion anfitrion;
    MensajesGuion mensajes;
    HaySolucion = 0;
    // With no solution in memory, a reorganising mode refuses and closes the window.
    mensajes.Espera(ui::IDOK, "No hay solución en memoria.");
    Generar("PonerNoColocadas");
    EXPECT_EQ(anfitrion.cierres, 1);

    Organizar();
    HaySolucion = 1;
    // Giving one free cell text a slot makes the run ask whether to keep the free texts. Cancel
    // leaves both the text and the unplaced sessions as they were. No clears the text's Hueco to
    // -1 and lets the run place every session.
    ListaTextosCelda[7].Hueco = 3;
    mensajes.Espera(ui::IDCANCEL, "Esta solución contiene textos libres. ¿Conservarlos?");
    Generar("PonerNoColocadas");
    EXPECT_EQ(ListaTextosCelda[7].Hueco, 3);
    EXPECT_EQ(SinColocar(), UltimaSesion + 1);

    mensajes.Espera(ui::IDNO, "Esta solución contiene textos libres. ¿Conservarlos?").Espera(ui::IDNO, SALVAR);
    Generar("PonerNoColocadas");
    EXPECT_EQ(ListaTextosCelda[7].Hueco, -1);
    EXPECT_EQ(SinColocar(), 0);
    EXPECT_TRUE(mensajes.Agotado());
}

TEST(CondicionesGen, WindowControlsToConditions)
{
    CondicionesPorDefecto();
    // MediasHoras is saved here and restored at the end, because the test sets it to 0 to observe
    // the half-period rule.
    const int mediasHoras = MediasHoras;
    AjustesGen a;
    a.Ponderacion = 2;
    a.Alternancia = 1;
    a.Contiguidad = 1;
    a.Preferencias = 0;
    a.Prohibiciones = 0;
    a.PonderacionAlta = 3;
    a.MitadHora = 1;
    a.Potencia = 5;
    a.TiempoMaxSesion = 75;

    std::strcpy(ModoGenerar, "MoverNoCondic");
    MediasHoras = 0;
    PasoRepaso = 0;
    // In a moving mode the controls become minimum and maximum pairs, so a Contiguidad of "Si"
    // gives (2, 1). High-weight level 3 becomes the letter 'A'. MitadHora is dropped to 0 when
    // MediasHoras is 0, and that change is written back into a.
    AplicarAjustes(a);
    EXPECT_EQ(Ponderacion, 1);
    EXPECT_EQ(PonderacionMin, 1);
    EXPECT_EQ(Alternancia, 1);
    EXPECT_EQ(AlternanciaMin, 0);
    EXPECT_EQ(Contiguidad, 2);
    EXPECT_EQ(ContiguidadMin, 1) << "\"Si\" in a moving mode";
    EXPECT_EQ(Prohibiciones, 0);
    EXPECT_EQ(AsigPonderacionAlta, 'A');
    EXPECT_EQ(SesionesMitadHora, 0) << "without half-period mode";
    EXPECT_EQ(a.MitadHora, 0) << "and the control shows No";
    EXPECT_EQ(Potencia, 5);
    EXPECT_EQ(TiempoMaxSesion, 75);

    // The window opened after that run shows "Si"; read back in a placing mode: (2, 0).
    AjustesGen b = AjustesDesdeCondiciones();
    EXPECT_EQ(b.Contiguidad, 1);
    std::strcpy(ModoGenerar, "PonerTodas");
    AplicarAjustes(b);
    EXPECT_EQ(ContiguidadMin, 0);

    // Review passes: depth 1, and contiguity (2, 1) in pass 2 whatever is checked.
    b.Contiguidad = 0;
    // During review pass 2 the depth is forced to 1 and contiguity to (2, 1), even though
    // Contiguidad is now 0.
    PasoRepaso = 2;
    AplicarAjustes(b);
    EXPECT_EQ(Potencia, 1);
    EXPECT_EQ(Contiguidad, 2);
    EXPECT_EQ(ContiguidadMin, 1);
    PasoRepaso = 0;

    // A node with nothing checked leaves its globals.
    AjustesGen nada;
    nada.Potencia = 2;
    Prohibiciones = 1;
    AplicarAjustes(nada);
    EXPECT_EQ(Prohibiciones, 1);
    EXPECT_EQ(Ponderacion, 1);
    MediasHoras = mediasHoras;
    CondicionesPorDefecto();
}

} // namespace
