// The held session, its edit strings and status text, and the searches by
// fields.
#include "Escena.h"
#include "support/MensajesGuion.h"

#include "platform/ui/Estado.h"
#include "solution/Trabajadores.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace escena;

// Records the texts of status panel 1.
class Panel1 final : public ui::ServicioEstado {
public:
    // Installs this panel as the status service for its lifetime; the destructor installs nullptr
    // so no later test writes to a destroyed panel.
    Panel1() { ui::InstalarServicioEstado(this); }
    ~Panel1() override { ui::InstalarServicioEstado(nullptr); }
    // Keeps only the last text sent to panel 1 and ignores every other panel. The starting value
    // "(nada)" lets a test tell a text that was never written from one written empty.
    void TextoPanel(int panel, const std::string& texto) override
    {
        if (panel == 1)
            ultimo = texto;
    }
    void RelojDeArena(bool) override {}
    std::string ultimo = "(nada)";
};

// The edit strings hold Windows-1252 text, while this file's literals such as "Sesión desconocida"
// are UTF-8. Converting first lets them compare.
std::string Utf8(const char* w) { return core::Win1252AUtf8(w); }

// Each case builds a fresh school and sets up a free text as the edited one. It then holds a
// prepared session and checks the edit strings, the status panel, and that the free text is let
// go.
TEST(Seleccion, HoldingASessionDescribesItInTheStringsAndTheStatusLine)
{
    struct Caso {
        const char* nombre;
        std::function<int(const Escuela&)> preparar;
        const char* prof;
        const char* profVar;
        const char* aula;
        const char* aulaVar;
        const char* panel;
    };
    const Caso casos[] = {
        {"placed, three half periods",
         [](const Escuela& e) {
             // A length of 3 is shown as "Ses: 1½", and type 'B' appears after "Tipo:". Slot(1, 4)
             // is reported as "Dia: 2, Hora: 3.0".
             const int s = Sesion1(e.MAT, e.G1A, e.P1, e.A1, 3, 'B');
             Colocar(s, Slot(1, 4));
             return s;
         },
         "P1", "", "A1", "", " Asig: MAT  Grup: 1A  Prof: P1  Aula: A1  Ses: 1½  Tipo: B Dia: 2, Hora: 3.0"},
        {"unplaced",
         [](const Escuela& e) { return Sesion1(e.LEN, e.G1B, e.P2, e.A2); },
         "P2", "", "A2", "", " Asig: LEN  Grup: 1B  Prof: P2  Aula: A2  Ses: 1  Tipo:  Dia: 0, Hora: 0.0"},
        {"teacher chosen at placement",
         [](const Escuela& e) {
             // With a PATRON teacher, the edit string shows the teacher chosen at placement and
             // the variant string shows "*". A length of 1 shows as "0½".
             const int s = Sesion1(e.MAT, e.G1A, PATRON, e.A1, 1);
             ListaSesiones[s].ProfElegido = e.P2;
             return s;
         },
         "P2", "*", "A1", "", " Asig: MAT  Grup: 1A  Prof: P2  Aula: A1  Ses: 0½  Tipo:  Dia: 0, Hora: 0.0"},
        {"reassigned teacher, group and room",
         [](const Escuela& e) {
             // The edit strings keep the session's own teacher and room. The panel adds each
             // reassignment in brackets after the original.
             const int s = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
             ListaSesiones[s].ProfReasig = e.P3;
             ListaSesiones[s].GrupReasig = e.G1B;
             ListaSesiones[s].AulaReasig = e.LAB;
             return s;
         },
         "P1", "", "A1", "",
         " Asig: MAT  Grup: 1A(1B)  Prof: P1(P3)  Aula: A1(LAB)  Ses: 1  Tipo:  Dia: 0, Hora: 0.0"},
        {"room chosen at placement from a pattern",
         [](const Escuela& e) {
             // The row's room is the pattern "A*". AulaEditada shows the chosen room, and
             // AulaVarEditada shows the row's pattern.
             const int fila = prueba::AnadirFilaAsig({.asig = "HIS", .grup = "1A", .prof = "P1", .aula = "A*", .sesi = "1"});
             const int s = prueba::AnadirSesion(
                 {.fila = fila, .asig = e.HIS, .grup = e.G1A, .prof = e.P1, .aula = PATRON, .duracion = 2});
             ListaSesiones[s].AulaElegida = e.A2;
             return s;
         },
         "P1", "", "A2", "A*", " Asig: HIS  Grup: 1A  Prof: P1  Aula: A2  Ses: 1  Tipo:  Dia: 0, Hora: 0.0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Escuela e = Nueva();
        Panel1 panel;
        const int s = c.preparar(e);
        // Creates a free text and copies text 0 into TextoCeldaEditado, so the later Hueco check
        // shows that selecting the session cleared it.
        Texto(0, 3, "P1", "", "");
        TextoCeldaEditado = *ObtenerTextoCelda(0);
        SeleccionarSesion(s);
        EXPECT_EQ(SesionEditada, s);
        EXPECT_EQ(SesionEditadaGen, s);
        EXPECT_EQ(TextoCeldaEditado.Hueco, -1) << "holding a session releases the text";
        EXPECT_STREQ(ProfEditado, c.prof);
        EXPECT_STREQ(ProfVarEditado, c.profVar);
        EXPECT_STREQ(AulaEditada, c.aula);
        EXPECT_STREQ(AulaVarEditada, c.aulaVar);
        // The edited text position follows the held session's slot.
        EXPECT_EQ(PosTextoEditado, ListaSesiones[s].Hueco);
        EXPECT_EQ(panel.ultimo, c.panel);
    }
}

// Holding -1 after a session clears the index, the strings and the position, and writes an empty
// panel text instead of leaving "(nada)".
TEST(Seleccion, HoldingNothingEmptiesTheStringsAndThePanel)
{
    const Escuela e = Nueva();
    Panel1 panel;
    SeleccionarSesion(Sesion1(e.MAT, e.G1A, e.P1, e.A1));
    SeleccionarSesion(-1);
    EXPECT_EQ(SesionEditada, -1);
    EXPECT_EQ(SesionEditadaGen, -1);
    EXPECT_STREQ(AsigEditada, "");
    EXPECT_STREQ(PosicionEditada, "");
    EXPECT_EQ(PosTextoEditado, -1);
    EXPECT_EQ(panel.ultimo, "");
}

// LeerCamposSesion returns 1 and shows one Stop box for the first field that names nothing; it
// returns 0 when all fields are accepted. Each case fills the fields before the bad one with valid
// names, so exactly one message is expected.
TEST(Seleccion, ReadingTheFieldsRefusesWhatNamesNothing)
{
    struct Caso {
        const char* asig;
        const char* grup;
        const char* prof;
        const char* aula;
        const char* mensaje; // empty: accepted
    };
    const Caso casos[] = {
        {"", "", "", "", "Se debe escribir un nombre de asignatura."},
        {"XXX", "", "", "", "Asignatura desconocida."},
        {"MAT", "9Z", "", "", "Grupo desconocido."},
        {"MAT", "1A", "PX", "", "Profesor desconocido."},
        {"MAT", "1A", "P1", "ZZ", "Aula desconocida."},
        {"MAT", "1*", "P1", "A1", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.asig) + "/" + c.grup + "/" + c.prof + "/" + c.aula);
        const Escuela e = Nueva();
        MensajesGuion mensajes;
        // An empty message means the case must raise no box at all.
        if (*c.mensaje)
            mensajes.Espera(ui::IDOK, c.mensaje);
        core::CopiarTexto(AsigEditada, sizeof AsigEditada, c.asig);
        core::CopiarTexto(GrupEditado, sizeof GrupEditado, c.grup);
        core::CopiarTexto(ProfEditado, sizeof ProfEditado, c.prof);
        core::CopiarTexto(AulaEditada, sizeof AulaEditada, c.aula);
        // The accepted case checks that g comes back -1, so these start at 0 to show the call
        // wrote them.
        int a = 0, g = 0, p = 0, r = 0;
        EXPECT_EQ(LeerCamposSesion(a, g, p, r), *c.mensaje ? 1 : 0);
        if (!*c.mensaje) {
            EXPECT_EQ(a, e.MAT);
            EXPECT_EQ(g, -1) << "a group matched only as a pattern";
            EXPECT_EQ(p, e.P1);
            EXPECT_EQ(r, e.A1);
        } else {
            ASSERT_EQ(mensajes.Cajas().size(), 1u);
            EXPECT_EQ(mensajes.Cajas()[0].icono, ui::Icono::Stop);
        }
    }
}

// Fills all six edit strings. The length goes through Utf8AWin1252 because "1½" is written in
// UTF-8 here, while the buffer holds Windows-1252.
void Campos(const char* asig, const char* grup, const char* prof, const char* aula, const char* sesi = "",
            const char* tipo = "")
{
    core::CopiarTexto(AsigEditada, sizeof AsigEditada, asig);
    core::CopiarTexto(GrupEditado, sizeof GrupEditado, grup);
    core::CopiarTexto(ProfEditado, sizeof ProfEditado, prof);
    core::CopiarTexto(AulaEditada, sizeof AulaEditada, aula);
    core::CopiarTexto(SesiEditada, sizeof SesiEditada, core::Utf8AWin1252(sesi).c_str());
    core::CopiarTexto(TipoEditado, sizeof TipoEditado, tipo);
}

// Sessions are made in order colocada, libre, otra. From start 0, the unplaced libre wins over the
// earlier placed one. From start 1 the first match is taken, and from otra the search wraps to
// colocada.
TEST(Seleccion, SearchByFieldsPrefersUnplacedSessionsFromTheStart)
{
    const Escuela e = Nueva();
    const int colocada = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int libre = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int otra = Sesion1(e.MAT, e.G1B, e.P1, e.A1);
    Colocar(colocada, 0);

    Campos("MAT", "1A", "", "");
    EXPECT_EQ(BuscarSesionCampos(0), libre);
    // A successful search also holds the found session.
    EXPECT_EQ(SesionEditada, libre);
    EXPECT_EQ(BuscarSesionCampos(1), libre) << "from a later start any session counts";
    EXPECT_EQ(BuscarSesionCampos(otra), colocada) << "the search wraps around";

    Colocar(libre, 4);
    EXPECT_EQ(BuscarSesionCampos(0), colocada) << "only placed ones left: the first of them";
}

// Length is matched in halves: "1" finds the length-2 session, and "1½" the length-3 one. Type "B"
// picks out the 'B' session.
TEST(Seleccion, SearchByFieldsFiltersLengthTypeAndChosenTeachers)
{
    const Escuela e = Nueva();
    const int uno = Sesion1(e.LEN, e.G1A, e.P2, e.A1, 2);
    const int unoYMedio = Sesion1(e.LEN, e.G1A, e.P2, e.A1, 3, 'B');
    prueba::AnadirAsigProf("HIS", "1", "A", {{"P1", 1}, {"P3", 1}});
    const int fila = prueba::AnadirFilaAsig({.asig = "HIS", .grup = "1A", .prof = "*", .aula = "A1", .sesi = "1"});
    const int elegida = prueba::AnadirSesion({.fila = fila, .asig = e.HIS, .grup = e.G1A, .prof = PATRON, .aula = e.A1});
    // Points the PATRON session at distribution row 0, whose teachers P1 and P3 let P3 match it.
    ListaSesiones[elegida].FilaAsigProf = 0;

    Campos("LEN", "", "", "", "1");
    EXPECT_EQ(BuscarSesionCampos(0), uno);
    Campos("LEN", "", "", "", "1½");
    EXPECT_EQ(BuscarSesionCampos(0), unoYMedio);
    Campos("LEN", "", "", "", "", "B");
    EXPECT_EQ(BuscarSesionCampos(0), unoYMedio);
    Campos("HIS", "", "P3", "");
    EXPECT_EQ(BuscarSesionCampos(0), elegida) << "a teacher of its distribution row";

    // When nothing matches, the search returns -1, drops the held session, writes "Sesión
    // desconocida" and shows an exclamation box.
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDOK, "Esta sesión no existe en los datos");
    Campos("HIS", "", "P2", "");
    EXPECT_EQ(BuscarSesionCampos(0), -1);
    EXPECT_EQ(SesionEditada, -1);
    EXPECT_EQ(Utf8(PosicionEditada), "Sesión desconocida");
    EXPECT_EQ(mensajes.Cajas().at(0).icono, ui::Icono::Exclamacion);
}

// A room written against an open room pattern is accepted when it fits "A*". It is then stored as
// the chosen room on every session of the ring.
TEST(Seleccion, SearchByFieldsGivesAnOpenRoomTheRoomWritten)
{
    const Escuela e = Nueva();
    const int fila = prueba::AnadirFilaAsig({.asig = "HIS", .grup = "1A", .prof = "P1", .aula = "A*", .sesi = "1"});
    const int a = prueba::AnadirSesion({.fila = fila, .asig = e.HIS, .grup = e.G1A, .prof = e.P1, .aula = PATRON});
    const int b = prueba::AnadirSesion({.fila = fila, .asig = e.HIS, .grup = e.G1B, .prof = e.P1, .aula = PATRON});
    prueba::EnlazarAnillo(a, b);

    Campos("HIS", "1A", "P1", "A2");
    EXPECT_EQ(BuscarSesionCampos(0), a);
    EXPECT_EQ(ListaSesiones[a].AulaElegida, e.A2);
    EXPECT_EQ(ListaSesiones[b].AulaElegida, e.A2) << "the whole ring";

    Campos("HIS", "1A", "P1", "LAB");
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDOK, "Esta sesión no existe en los datos");
    EXPECT_EQ(BuscarSesionCampos(0), -1) << "LAB does not match the row's pattern";

    // Writing the pattern itself still matches, but it resets the chosen room to NINGUNO.
    Campos("HIS", "1A", "P1", "A*");
    EXPECT_EQ(BuscarSesionCampos(0), a);
    EXPECT_EQ(ListaSesiones[a].AulaElegida, NINGUNO) << "a pattern names no room to choose";
}

// BuscarOtraSesion moves cyclically to the next other session with the same subject and group. A
// chosen teacher stands in for the teacher, and a session with no teacher skips the teacher test.
// It also sets the held session and the position text.
TEST(Seleccion, AnotherLikeSessionIsTheNextOtherOneOfItsSubjectGroupAndTeacher)
{
    const Escuela e = Nueva();
    const int x = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int elegidoP2 = Sesion1(e.MAT, e.G1A, PATRON, e.A1);
    ListaSesiones[elegidoP2].ProfElegido = e.P2;
    const int nadie = Sesion1(e.MAT, e.G1A, NINGUNO, e.A1);
    Sesion1(e.MAT, e.G1B, e.P1, e.A1); // another group
    const int otro = Sesion1(e.MAT, e.G1A, e.P2, e.A1);
    const int y = Sesion1(e.MAT, e.G1A, e.P1, e.A2);
    const int z = Sesion1(e.MAT, e.G1A, PATRON, e.A1);
    ListaSesiones[z].ProfElegido = e.P1;
    const int sola = Sesion1(e.HIS, e.G1B, e.P3, e.A1);
    // Placing y gives it a non-zero position, "Dia: 1, Hora: 3.5", that its case can check.
    Colocar(y, 5);

    const struct {
        const char* nombre;
        int desde, esperada;
        const char* posicion;
    } casos[] = {
        {"another teacher of its own matches; a chosen other one or none does not", x, otro, "Dia: 0, Hora: 0.0"},
        {"a chosen teacher is the teacher", elegidoP2, otro, "Dia: 0, Hora: 0.0"},
        {"the search goes on cyclically", otro, y, "Dia: 1, Hora: 3.5"},
        {"the chosen teacher matches the same teacher", y, z, "Dia: 0, Hora: 0.0"},
        {"from the last back to the first", z, x, "Dia: 0, Hora: 0.0"},
        {"no teacher: no teacher test", nadie, otro, "Dia: 0, Hora: 0.0"},
        {"alone: nothing", sola, -1, "Sesión desconocida"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The held session is preset to the start, so each case sees it overwritten, even with -1
        // for the lone session.
        SesionEditada = c.desde;
        EXPECT_EQ(BuscarOtraSesion(c.desde), c.esperada);
        EXPECT_EQ(SesionEditada, c.esperada);
        EXPECT_EQ(Utf8(PosicionEditada), c.posicion);
    }
    // With a negative start, -1 is returned and the held session x is left in place.
    SesionEditada = x;
    EXPECT_EQ(BuscarOtraSesion(-1), -1);
    EXPECT_EQ(SesionEditada, x) << "a negative argument changes nothing";
}

} // namespace
