/*
 * Checks Regenerar, which rebuilds the sessions from the edited rows and puts each old ring back
 * in its slot, by comparing snapshots taken before and after. SolucionColocada numbers the rows
 * with Numerar, stacks the sessions with Apila, fills the teacher and room chosen for pattern
 * rows, places every ring and links sessions to distribution rows, in that order. Foto captures
 * every session field, all occupancy cells and the distribution counts, and CompararFotos matches
 * two of them, optionally by ring. A failed regeneration must leave the open solution untouched
 * and SesionesAnteriores released.
 */
#include "model/Apila.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Numerar.h"
#include "model/Ocupacion.h"
#include "model/Regenerar.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using prueba::Grupo;

using prueba::FilaPrueba;

// Puts every session field into one string, so a failed comparison names the session and shows
// which field moved.
std::string Describir(const Sesion& s)
{
    std::ostringstream o;
    o << "fila " << s.FilaAsig << " asig " << s.Asig << " grup " << s.Grup << " prof " << s.Prof << "/"
      << s.ProfElegido << "/" << s.CopiaProfElegido << " aula " << s.Aula << "/" << s.AulaElegida << "/"
      << s.CopiaAulaElegida << " reasig " << s.GrupReasig << "/" << s.ProfReasig << "/" << s.AulaReasig
      << " reparto " << s.FilaAsigProf << " sig " << s.Siguiente << " flags " << int(s.Flags) << " hueco "
      << s.Hueco << " dur " << int(s.Duracion) << " alum " << s.NumAlum << " tipo " << int(s.TIPO)
      << " bloque " << s.NumBloque << "/" << s.PosBloque << " edif " << int(s.EDIFICIO) << " ncon " << s.NCON
      << " tipocon " << int(s.TIPOCON) << " nivel " << s.NIVELCON;
    return o.str();
}

// Everything of the solution that a regeneration may touch.
struct Foto {
    int ultima = 0;
    int haySolucion = 0;
    std::vector<std::string> sesiones;
    std::vector<int32_t> celdas;
    std::vector<int> asignados;

    static Foto Tomar()
    {
        Foto f;
        f.ultima = UltimaSesion;
        f.haySolucion = HaySolucion;
        for (int s = 0; s <= UltimaSesion; ++s)
            f.sesiones.push_back(Describir(*ObtenerSesion(s)));
        // Cells of all groups, teachers and rooms in that order, HuecosSemana per entity, so any
        // change of occupancy shows.
        for (auto [lista, n] : {std::pair{ListaGrup, NumGrup}, {ListaProf, NumProf}, {ListaAula, NumAula}})
            for (int e = 0; e < n; ++e)
                f.celdas.insert(f.celdas.end(), lista[e].Ocupacion, lista[e].Ocupacion + HuecosSemana());
        // The first ten Asignados counts of each distribution row.
        for (int q = 0; q < NumAsigProf; ++q)
            f.asignados.insert(f.asignados.end(), ListaAsigProf[q].Asignados, ListaAsigProf[q].Asignados + 10);
        return f;
    }
};

// porAnillo: a cell that two members of one ring share may name either.
void CompararFotos(const Foto& a, const Foto& b, bool porAnillo = false)
{
    EXPECT_EQ(a.ultima, b.ultima);
    EXPECT_EQ(a.haySolucion, b.haySolucion);
    ASSERT_EQ(a.sesiones.size(), b.sesiones.size());
    for (size_t s = 0; s < a.sesiones.size(); ++s)
        EXPECT_EQ(a.sesiones[s], b.sesiones[s]) << "sesión " << s;
    // Exact cells unless porAnillo; then negative cells must still match and other cells need only
    // name members of the same ring, checked by MismoAnillo.
    if (!porAnillo) {
        EXPECT_EQ(a.celdas, b.celdas);
    } else {
        ASSERT_EQ(a.celdas.size(), b.celdas.size());
        for (size_t c = 0; c < a.celdas.size(); ++c) {
            if (a.celdas[c] < 0)
                EXPECT_EQ(a.celdas[c], b.celdas[c]) << c;
            else
                EXPECT_EQ(MismoAnillo(a.celdas[c], b.celdas[c]), 1) << c;
        }
    }
    EXPECT_EQ(a.asignados, b.asignados);
}

class Regenerar_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::ReiniciarModelo(5, 6);
        // Checks start off; the tests expect Regenerar to leave HacerComprobaciones at 1 whether
        // it succeeds or fails.
        HacerComprobaciones = 0;
        ComprobacionActiva = 1;
        // ReorganizarAuto changes the notice shown when sessions are removed.
        ReorganizarAuto = 1;
        // Cleared so a test can see Regenerar set it.
        SolucionRegenerada = 0;
        for (const char* a : {"MAT", "LEN", "ING", "FIS"})
            prueba::AnadirNomAsg(a);
        Grupo("1A", "1", "A");
        Grupo("1B", "1", "B");
        p1 = prueba::AnadirProf("P1");
        p2 = prueba::AnadirProf("P2");
        p3 = prueba::AnadirProf("P3");
        prueba::AnadirAula("A1");
        a2 = prueba::AnadirAula("A2");
    }
    void TearDown() override
    {
        LiberarTablasTrabajo();
        HacerComprobaciones = 1;
    }

    // A small solution: lone rows, a connection of two rows, a teacher and a
    // room chosen at placement, a fixed session and a cell text.
    void SolucionColocada()
    {
        // Distribution row for LEN of 1A counting P2 once; row 1's "*" teacher resolves through
        // it.
        prueba::AnadirAsigProf("LEN", "1", "A", {{"P2", 1}});
        // Row 0 gives two 2-hour MAT sessions, row 2 asks for a room by the pattern "A*", and rows
        // 3 and 4 form connection 7, one ring across 1A and 1B.
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "4", .sesi = "22"});
        prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .prof = "*", .nhoras = "2", .sesi = "2"});
        prueba::AnadirFilaAsig({.asig = "FIS", .grup = "1B", .prof = "P3", .aula = "A*", .nhoras = "2", .sesi = "11"});
        prueba::AnadirFilaAsig({.asig = "ING", .grup = "1A", .prof = "P2", .nhoras = "2", .sesi = "2", .ncon = 7,
                                .nivelcon = 1, .sesicon = "2"});
        prueba::AnadirFilaAsig({.asig = "ING", .grup = "1B", .prof = "P3", .nhoras = "2", .sesi = "2", .ncon = 7,
                                .nivelcon = 2, .sesicon = "2"});
        // Numerar runs before Apila, which builds the sessions the loops below walk.
        ASSERT_EQ(Numerar(), 1);
        ASSERT_EQ(Apila(), 1);

        // Each ring at a slot of its own, four half periods apart.
        int hueco = 0;
        for (int s = 0; s <= UltimaSesion; ++s) {
            Sesion* ses = ObtenerSesion(s);
            // Pattern sessions get their choice as at placement, P2 as teacher and A2 as room, in
            // both the chosen and the copy fields.
            if (ses->Prof == PATRON)
                ses->ProfElegido = ses->CopiaProfElegido = p2;
            if (ses->Aula == PATRON)
                ses->AulaElegida = ses->CopiaAulaElegida = a2;
        }
        for (int s = 0; s <= UltimaSesion; ++s) {
            // A placed session went in with an earlier member of its ring, so PonerAnillo runs
            // once per ring, at cells 0, 4, 8 and so on.
            if (ObtenerSesion(s)->Hueco >= 0)
                continue;
            ASSERT_NE(PonerAnillo(s, hueco), 0) << s;
            hueco += 4;
        }
        // Session 1 is marked fixed, so the flag's survival is checked too.
        ObtenerSesion(1)->Flags = FLAG_FIJA;
        for (int s = 0; s <= UltimaSesion; ++s)
            EnlazarAsigProf(s);
        // A cell text on cell 3 of 1A that regeneration must keep.
        TextoCelda* t = ObtenerTextoCelda(0);
        t->Hueco = 3;
        std::strcpy(t->Grup, "1A");
        std::strcpy(t->Lineas[0], "Tutoria");
    }

    int p1 = 0, p2 = 0, p3 = 0, a2 = 0;
    MensajesGuion mensajes;
};

TEST_F(Regenerar_, CadaAnilloVuelveASuHueco)
{
    SolucionColocada();
    const Foto antes = Foto::Tomar();
    // P2 is counted once in the LEN distribution row before regeneration.
    ASSERT_EQ(ListaAsigProf[0].Asignados[0], 1);

    // A change of a room's long name only.
    std::strcpy(ListaAula[a2].NOMBRE, "Laboratorio");
    EXPECT_EQ(Regenerar(), 1);
    EXPECT_TRUE(mensajes.Cajas().empty());
    EXPECT_EQ(SolucionRegenerada, 1);
    EXPECT_EQ(HacerComprobaciones, 1);
    CompararFotos(antes, Foto::Tomar());
    EXPECT_EQ(ObtenerTextoCelda(0)->Hueco, 3);
    EXPECT_STREQ(ObtenerTextoCelda(0)->Lineas[0], "Tutoria");
    // Regenerar releases its copy of the old sessions when done.
    EXPECT_EQ(SesionesAnteriores, nullptr);
}

TEST_F(Regenerar_, UnProfesorRenombradoEnFichaYFilasVuelveASuHueco)
{
    SolucionColocada();
    const Foto antes = Foto::Tomar();
    // The teacher's record and every row naming it change together, so the rows still resolve and
    // the rings still match.
    std::strcpy(ListaProf[p1].ABREV, "PX");
    for (int i = 0; i < NumFilasAsig; ++i) {
        if (std::strcmp(ObtenerFilaAsig(i)->PROF, "P1") == 0)
            std::strcpy(ObtenerFilaAsig(i)->PROF, "PX");
    }
    EXPECT_EQ(Regenerar(), 1);
    EXPECT_TRUE(mensajes.Cajas().empty());
    CompararFotos(antes, Foto::Tomar());
}

TEST_F(Regenerar_, UnaSesionSinColocarConservaSuReasignacion)
{
    SolucionColocada();
    // One of the two identical MAT sessions of 1A taken out and given to P3.
    int s = 0;
    // First session of row 0, one of its two identical MAT sessions.
    while (ObtenerSesion(s)->FilaAsig != 0)
        ++s;
    // Takes out this session's ring only, leaving it unplaced, before it is reassigned to P3.
    ASSERT_GE(QuitarAnillo(s, ObtenerSesion(s)->Hueco), 0);
    ASSERT_LT(ObtenerSesion(s)->Hueco, 0);
    ObtenerSesion(s)->ProfReasig = p3;
    const Foto antes = Foto::Tomar();
    EXPECT_EQ(Regenerar(), 1);
    EXPECT_TRUE(mensajes.Cajas().empty());
    // Each session as it was: the one taken out still unplaced and given to
    // P3, its twin still placed (the grids keep the marks of the removal).
    EXPECT_EQ(antes.sesiones, Foto::Tomar().sesiones);
}

TEST_F(Regenerar_, UnaSesionMenosNoEsUnaSesionQuitada)
{
    SolucionColocada();
    std::vector<int> huecos;
    for (int s = 0; s <= UltimaSesion; ++s) {
        if (ObtenerSesion(s)->FilaAsig == 0)
            huecos.push_back(ObtenerSesion(s)->Hueco);
    }
    ASSERT_EQ(huecos.size(), 2u);
    // Row 0 shrinks from two 2-hour sessions to one: the survivor takes the first old slot, P1's
    // cell at the second slot is freed, and no notice appears since no session is left unplaced.
    std::strcpy(ObtenerFilaAsig(0)->NHORAS, "2");
    std::strcpy(ObtenerFilaAsig(0)->SESI, "2");

    EXPECT_EQ(Regenerar(), 1);
    EXPECT_TRUE(mensajes.Cajas().empty());
    int encontradas = 0;
    for (int s = 0; s <= UltimaSesion; ++s) {
        const Sesion* ses = ObtenerSesion(s);
        EXPECT_GE(ses->Hueco, 0) << s;
        if (ses->FilaAsig == 0) {
            ++encontradas;
            EXPECT_EQ(ses->Hueco, huecos[0]);
            EXPECT_EQ(ListaProf[p1].Ocupacion[huecos[1]], LIBRE);
        }
    }
    EXPECT_EQ(encontradas, 1);
}

TEST_F(Regenerar_, LasSesionesQuitadasSeAvisan)
{
    const struct {
        uint8_t reorganizar;
        const char* texto;
    } casos[] = {
        {1, "Se han quitado algunas sesiones debido a los cambios efectuados en los datos.\n\n"
            "Tenga en cuenta que está activada la reorganización automática."},
        {0, "Se han quitado algunas sesiones debido a los cambios efectuados en los datos.\n\n"},
    };
    // Each case rebuilds the model through SetUp; row 0 given to P3 leaves its sessions unplaced
    // while the other rings return, and the notice gains a line when ReorganizarAuto is on.
    for (const auto& c : casos) {
        SetUp();
        SolucionColocada();
        ReorganizarAuto = c.reorganizar;
        // MAT of 1A goes to another teacher: its old ring matches nothing.
        std::strcpy(ObtenerFilaAsig(0)->PROF, "P3");
        mensajes.Espera(ui::IDOK, c.texto);
        EXPECT_EQ(Regenerar(), 1);
        EXPECT_EQ(mensajes.Cajas().back().icono, ui::Icono::Exclamacion);
        EXPECT_EQ(SolucionRegenerada, 1);
        for (int s = 0; s <= UltimaSesion; ++s) {
            const Sesion* ses = ObtenerSesion(s);
            // Exactly the sessions of row 0 end unplaced.
            EXPECT_EQ(ses->Hueco < 0, ses->FilaAsig == 0) << s;
        }
    }
}

TEST_F(Regenerar_, UnaRegeneracionFallidaConservaLaSolucionAbierta)
{
    const struct {
        const char* caso;
        void (*cambio)();
        const char* mensaje;
        bool sinTablas; // the check failed, so the work arrays are gone
    } casos[] = {
        {"un profesor desconocido", [] { std::strcpy(ObtenerFilaAsig(0)->PROF, "PZ"); },
         "Los errores impiden generar solucion.", true},
        {"sin filas", [] { NumFilasAsig = 0; }, "Los errores impiden generar solucion.", true},
        {"columnas desiguales",
         [] {
             // Row 4 becomes one 1-hour session while row 3 keeps "2", so column 1 of connection 7
             // differs; this case expects the work arrays to remain.
             std::strcpy(ObtenerFilaAsig(4)->SESI, "1");
             std::strcpy(ObtenerFilaAsig(4)->NHORAS, "1");
             std::strcpy(ObtenerFilaAsig(4)->SESICON, "1");
         },
         "En la conexión nº 7, columna 1\nno son iguales todas las sesiones.\no paréntesis incorrectos.", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // SetUp rebuilds the model for each case, since the previous case changed it.
        SetUp();
        SolucionColocada();
        const Foto antes = Foto::Tomar();
        c.cambio();
        mensajes.Espera(ui::IDOK, c.mensaje);
        // A failed regeneration returns 0 and leaves the snapshot, the cell text and the switch as
        // they were.
        EXPECT_EQ(Regenerar(), 0);
        EXPECT_EQ(SolucionRegenerada, 0);
        EXPECT_EQ(HacerComprobaciones, 1);
        CompararFotos(antes, Foto::Tomar());
        EXPECT_EQ(ObtenerTextoCelda(0)->Hueco, 3);
        if (c.sinTablas) {
            EXPECT_EQ(CargasGrup, nullptr);
            EXPECT_EQ(OrdenAsig, nullptr);
        }
        EXPECT_EQ(SesionesAnteriores, nullptr);
    }
}

class RegenerarFlexible : public Regenerar_ {
protected:
    // A flexible connection of group 1A: A and C on level 1, B and D on
    // level 2, so the organiser makes the rings {C, D} and {A, B}.
    void Conexion()
    {
        // P4 exists only so the FIS row names a known teacher.
        const int p4 = prueba::AnadirProf("P4");
        (void)p4;
        // Rows 0 to 3 are A (MAT), B (LEN), C (ING) and D (FIS), with levels alternating 1, 2.
        for (auto [asig, prof, nivel] : {std::tuple{"MAT", "P1", 1}, {"LEN", "P2", 2}, {"ING", "P3", 1},
                                         {"FIS", "P4", 2}})
            prueba::AnadirFilaAsig({.asig = asig, .grup = "1A", .prof = prof, .nhoras = "2", .sesi = "2",
                                    .ncon = 8, .tipocon = 'F', .nivelcon = static_cast<int16_t>(nivel),
                                    .sesicon = "2"});
        ASSERT_EQ(Numerar(), 1);
        ASSERT_EQ(Apila(), 1);
        // Apila orders the four sessions C, D, A, B, that is rows 2, 3, 0, 1.
        ASSERT_EQ(UltimaSesion, 3);
        ASSERT_EQ(ObtenerSesion(0)->FilaAsig, 2);
        ASSERT_EQ(ObtenerSesion(1)->FilaAsig, 3);
        ASSERT_EQ(ObtenerSesion(2)->FilaAsig, 0);
        ASSERT_EQ(ObtenerSesion(3)->FilaAsig, 1);
    }
};

TEST_F(RegenerarFlexible, LosAnillosRecompuestosVuelvenASuHueco)
{
    Conexion();
    // As the generator may leave a flexible connection: {C, B} and {A, D}.
    std::swap(*ObtenerSesion(1), *ObtenerSesion(3));
    prueba::EnlazarAnillo(0, 1);
    prueba::EnlazarAnillo(2, 3);
    // Copied back, the rings keep the distribution rows their sessions had,
    // whatever the rows' keys say.
    prueba::AnadirAsigProf("LEN", "1", "A", {{"P2", 0}});
    // Ties session 1, now B of LEN, to the new distribution row by hand.
    ObtenerSesion(1)->FilaAsigProf = 0;
    // Ring {C, B} goes to cell 12, ring {A, D} to cell 0.
    ASSERT_NE(PonerAnillo(0, 12), 0);
    ASSERT_NE(PonerAnillo(2, 0), 0);
    const Foto antes = Foto::Tomar();

    EXPECT_EQ(Regenerar(), 1);
    EXPECT_TRUE(mensajes.Cajas().empty());
    // The members share the group: its cells may name any of them now.
    CompararFotos(antes, Foto::Tomar(), true);
}

TEST_F(RegenerarFlexible, UnaConexionFlexibleCambiadaSeDetecta)
{
    Conexion();
    // Copies of the current sessions serve as the previous ones, so connection 8 starts unchanged.
    std::vector<Sesion> anteriores(ObtenerSesion(0), ObtenerSesion(0) + 4);
    SesionesAnteriores = anteriores.data();
    UltimaSesionAnterior = 3;
    EXPECT_EQ(ConexionFlexibleCambiada(8), 0);
    anteriores[3].Prof = p1; // one session of the connection changed teacher
    EXPECT_EQ(ConexionFlexibleCambiada(8), 1);
    UltimaSesionAnterior = 2; // one session fewer
    anteriores[3].Prof = ObtenerSesion(3)->Prof;
    EXPECT_EQ(ConexionFlexibleCambiada(8), 1);
    // Connection 9 has no sessions, so it is reported unchanged.
    EXPECT_EQ(ConexionFlexibleCambiada(9), 0);
    // Reset so no later code reads the vector after it is destroyed.
    SesionesAnteriores = nullptr;
    UltimaSesionAnterior = -1;
}

} // namespace
