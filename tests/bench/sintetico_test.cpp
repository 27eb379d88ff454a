/*
 * Builds synthetic schools from named sizes and seeds and checks them. ParametrosPorNombre fills a
 * Parametros, GenerarEscuela turns it into an Escuela that carries its own hidden timetable, and
 * VerificarHorarioOculto checks that timetable on the Escuela alone. The last two tests also push
 * the school through the global model: CargarEnModelo, then Numerar and Apila, then
 * ColocarHorarioOculto and VerificarSolucion, in that order, because each step reads the globals
 * the one before it filled.
 */
#include "bench/Sintetico.h"
#include "bench/Verificacion.h"

#include "model/Apila.h"
#include "model/Datos.h"
#include "model/Numerar.h"
#include "support/MensajesGuion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

using namespace sintetico;

namespace {

// Uses EXPECT_TRUE rather than ASSERT_TRUE because gtest's ASSERT macros only work in void
// functions. An unknown name therefore still generates a school from whatever p holds.
Escuela Pequena(uint32_t semilla)
{
    Parametros p;
    EXPECT_TRUE(ParametrosPorNombre("small", semilla, p));
    return GenerarEscuela(p);
}

// Everything the data set holds, and the hidden timetable, as one text.
std::string Volcado(const Escuela& e)
{
    std::ostringstream o;
    o << e.dias << ' ' << e.horas << ' ' << e.corte << '\n';
    for (const auto& a : e.asignaturas)
        o << a.abrev << '|' << a.nombre << '|' << a.pond << '\n';
    for (const auto& g : e.grupos)
        o << g.abrev << '|' << g.nivel << g.curso << g.grupo << '|' << g.cuadro << '\n';
    for (const auto& p : e.profesores)
        o << p.abrev << '|' << p.nombre << '|' << p.depart << '|' << p.cuadro << '\n';
    for (const auto& a : e.aulas)
        o << a.abrev << '|' << a.nombre << '|' << a.cuadro << '\n';
    for (const auto& f : e.filas)
        o << f.asig << '|' << f.grup << '|' << f.prof << '|' << f.aula << '|' << f.nhoras << '|' << f.sesi << '|'
          << f.sesicon << '|' << f.ncon << '|' << f.nivelcon << '|' << f.nalum << '\n';
    // The hidden timetable goes last, so two schools with equal data but different placements
    // still give different dumps.
    for (const auto& s : e.horario)
        o << s.fila << ' ' << s.dia << ' ' << s.hora << ' ' << s.horas << ' ' << s.aula << '\n';
    return o.str();
}

// For example, "x.p.x" with 'x' gives 2.
int Contar(const std::string& s, char c) { return static_cast<int>(std::count(s.begin(), s.end(), c)); }

} // namespace

TEST(Sintetico, LaMismaSemillaDaLaMismaEscuelaYOtraSemillaOtra)
{
    const std::string a = Volcado(Pequena(7));
    EXPECT_EQ(a, Volcado(Pequena(7)));
    // Any field written by Volcado that changes with the seed makes the dumps differ.
    EXPECT_NE(a, Volcado(Pequena(8)));
}

TEST(Sintetico, LosTamanosConocidosYUnNombreDesconocido)
{
    Parametros p;
    EXPECT_FALSE(ParametrosPorNombre("enorme", 1, p));
    ASSERT_TRUE(ParametrosPorNombre("mid", 1, p));
    int grupos = 0;
    for (const auto& c : p.cursos)
        grupos += c.grupos;
    EXPECT_EQ(grupos, 30);
    EXPECT_EQ(p.profesores, 60);
}

// The school holds every feature the generator must cope with.
TEST(Sintetico, LaEscuelaPequenaTieneConexionesDivisionesPatronesYMarcas)
{
    const Escuela e = Pequena(1);
    EXPECT_EQ(e.grupos.size(), 8u);
    // Each session has exactly one entry in the hidden timetable.
    EXPECT_EQ(e.NumSesiones(), static_cast<int>(e.horario.size()));
    std::set<int> conexiones;
    int divididas = 0, patrones = 0, grupoDividido = 0;
    for (const auto& f : e.filas) {
        if (f.ncon != SIN_CONEXION) {
            conexiones.insert(f.ncon);
            EXPECT_EQ(f.sesicon, f.sesi);
            EXPECT_GE(f.nivelcon, 1);
            EXPECT_LE(f.nivelcon, 5);
        }
        // Counts rows whose sesi is "21" and rows whose room contains '*'.
        divididas += f.sesi == "21";
        patrones += f.aula.find('*') != std::string::npos;
    }
    // A connection whose lanes split one group.
    for (int n : conexiones) {
        std::multiset<std::string> grupos;
        for (const auto& f : e.filas)
            if (f.ncon == n)
                grupos.insert(f.grup);
        // A connection counts when a group repeats among its rows. For groups {1A, 1A, 1B}, the
        // set has 2 entries and the multiset 3.
        grupoDividido += std::set<std::string>(grupos.begin(), grupos.end()).size() < grupos.size();
    }
    EXPECT_GE(conexiones.size(), 5u);
    EXPECT_GT(divididas, 0);
    EXPECT_GT(patrones, 0);
    EXPECT_GT(grupoDividido, 0);
    int x = 0, p = 0;
    for (const auto& pr : e.profesores) {
        x += Contar(pr.cuadro, 'x');
        p += Contar(pr.cuadro, 'p');
    }
    EXPECT_GT(x, 0);
    EXPECT_GT(p, 0);
}

// Every group has one tutor, a teacher who already teaches the group, and
// no teacher tutors two groups.
TEST(Sintetico, CadaGrupoTieneUnTutorQueLeDaClaseYNingunoTutelaDos)
{
    for (uint32_t semilla : {1u, 2u, 3u}) {
        const Escuela e = Pequena(semilla);
        std::multiset<std::string> grupos;
        std::set<int> tutores;
        for (const auto& t : e.filas) {
            if (t.asig != "TUT")
                continue;
            grupos.insert(t.grup);
            // Tutors are compared by teacher index; the text abbreviation is printed only on
            // failure. A second insert of the same index returns false.
            EXPECT_TRUE(tutores.insert(t.profesor).second) << "semilla " << semilla << ": " << t.prof;
            EXPECT_TRUE(std::any_of(e.filas.begin(), e.filas.end(), [&](const Fila& f) {
                return f.asig != "TUT" && f.grupo == t.grupo && f.profesor == t.profesor;
            })) << "semilla " << semilla << ": " << t.prof << " no da clase a " << t.grup;
        }
        // Together with the next check, this means one TUT row for each group and none repeated.
        EXPECT_EQ(grupos.size(), e.grupos.size()) << "semilla " << semilla;
        EXPECT_EQ(std::set<std::string>(grupos.begin(), grupos.end()).size(), grupos.size());
    }
}

TEST(Sintetico, ElHorarioOcultoNoTieneChoquesYRespetaSusMarcas)
{
    for (uint32_t semilla : {1u, 2u, 3u}) {
        const Escuela e = Pequena(semilla);
        const auto fallos = VerificarHorarioOculto(e);
        // gtest evaluates the streamed message only when the check fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(fallos.empty()) << "semilla " << semilla << ": " << fallos.front();
    }
}

// The check of the hidden timetable catches what it claims to.
TEST(Sintetico, LaComprobacionDelHorarioOcultoVeLosFallos)
{
    const Escuela buena = Pequena(1);
    // Two lone sessions of one teacher: the second moved onto the first's time.
    int a = -1, b = -1;
    // The first lone one-hour session becomes a. The scan stops at the first later lone one-hour
    // session with the same teacher and another group, which becomes b.
    for (size_t i = 0; i < buena.horario.size() && b < 0; ++i) {
        const Fila& f = buena.filas[buena.horario[i].fila];
        if (f.ncon != SIN_CONEXION || buena.horario[i].horas != 1)
            continue;
        if (a < 0)
            a = static_cast<int>(i);
        else if (f.profesor == buena.filas[buena.horario[a].fila].profesor && f.grupo != buena.filas[buena.horario[a].fila].grupo)
            b = static_cast<int>(i);
    }
    ASSERT_GE(b, 0);
    // Each fault is made on its own copy of the sound school, so every check sees a single fault.
    Escuela choque = buena;
    choque.horario[b].dia = choque.horario[a].dia;
    choque.horario[b].hora = choque.horario[a].hora;
    const auto fallos = VerificarHorarioOculto(choque);
    EXPECT_TRUE(std::any_of(fallos.begin(), fallos.end(),
                            [](const std::string& s) { return s.find("profesor") != std::string::npos; }));

    Escuela marcada = buena;
    // The session's row index is the same in every copy, so s stays valid for the copy called
    // horas as well.
    const SesionOculta& s = marcada.horario[a];
    // This marks the group's grid with 'x' at the very slot the session occupies.
    marcada.grupos[marcada.filas[s.fila].grupo].cuadro[marcada.Hueco(s)] = 'x';
    EXPECT_FALSE(VerificarHorarioOculto(marcada).empty());

    Escuela horas = buena;
    // The row now claims nine hours, which differs from what the hidden timetable places for it.
    horas.filas[s.fila].nhoras = "9";
    EXPECT_FALSE(VerificarHorarioOculto(horas).empty());
}

// The organising steps take the school without a single finding, and its
// hidden timetable is a solution of the session table they build.
TEST(Sintetico, NumerarYApilaAceptanLaEscuelaPequena)
{
    const Escuela e = Pequena(1);
    ASSERT_TRUE(CargarEnModelo(e));
    EXPECT_EQ(NumGrup, 8);
    EXPECT_EQ(NumFilasAsig, static_cast<int>(e.filas.size()));
    {
        // The script answers yes to the check question that Numerar asks, and it covers only the
        // calls inside this block.
        MensajesGuion guion;
        guion.Espera(ui::IDYES, " ¿ HACER COMPROBACIONES ? ");
        HacerComprobaciones = 1;
        ASSERT_EQ(Numerar(), 1);
        ASSERT_EQ(Apila(), 1);
    }
    // UltimaSesion is the last index, so one more than it is the session count.
    EXPECT_EQ(UltimaSesion + 1, e.NumSesiones());
    EXPECT_EQ(HaySolucion, 1);

    EXPECT_EQ(ColocarHorarioOculto(e), 0);
    const InformeVerificacion inf = VerificarSolucion();
    EXPECT_TRUE(inf.Correcta()) << (inf.fallos.empty() ? "" : inf.fallos.front());
    EXPECT_EQ(inf.sinColocar, 0);
    EXPECT_EQ(inf.colocadas, e.NumSesiones());
}

// The school of the afternoon meeting: its hidden timetable is sound, the
// organising steps take it without a finding, and the meeting of 100
// teachers becomes one ring of 100 sessions that the hidden timetable places.
TEST(Sintetico, LaReunionDeCienProfesoresEsUnAnilloDeCienSesiones)
{
    Parametros p;
    // The "reunion" size, seeded with 14, is the one meant to contain the 100-teacher meeting.
    ASSERT_TRUE(ParametrosPorNombre("reunion", 14, p));
    const Escuela e = GenerarEscuela(p);
    const auto fallos = VerificarHorarioOculto(e);
    EXPECT_TRUE(fallos.empty()) << fallos.front();
    ASSERT_TRUE(CargarEnModelo(e));
    {
        MensajesGuion guion;
        guion.Espera(ui::IDYES, " ¿ HACER COMPROBACIONES ? ");
        HacerComprobaciones = 1;
        ASSERT_EQ(Numerar(), 1);
        ASSERT_EQ(Apila(), 1);
    }
    int mayor = 0;
    for (int s = 0; s <= UltimaSesion; ++s) {
        int n = 0;
        // The walk follows Siguiente from s until it returns to s. The n == 0 test lets the walk
        // start while m equals s, so a session linked to itself counts 1.
        for (int m = s; n == 0 || m != s; m = ListaSesiones[m].Siguiente)
            ++n;
        mayor = std::max(mayor, n);
    }
    // The largest ring found must be exactly the 100 sessions of the meeting.
    EXPECT_EQ(mayor, 100);
    EXPECT_EQ(ColocarHorarioOculto(e), 0);
    const InformeVerificacion inf = VerificarSolucion();
    EXPECT_TRUE(inf.Correcta()) << (inf.fallos.empty() ? "" : inf.fallos.front());
    EXPECT_EQ(inf.colocadas, e.NumSesiones());
}
