// The session lists and the teachers' information pages as text, computed
// from a small school; the row-to-session rule the list commands rely on.
#include "Escena.h"

#include "model/Claves.h"
#include "shell/Configuracion.h"
#include "solution/Huecos.h"
#include "solution/InfoProfesores.h"
#include "solution/ListasSesiones.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Filas = std::vector<std::vector<std::string>>;

// Sessions: 0 MAT 1A P1 A1 fixed on LUNES period 1; 1 LEN 1B P2 with its room
// chosen for a pattern, 1.5 periods, reassigned to P3, unplaced, in
// connection 5 'F' level 2; 2 HIS 1A with a teacher pattern not yet chosen,
// fixed and marked on MARTES in the second half of period 3, connection 7
// 'F' without level; 3 MAT 1B P1 type 'L', unplaced; 4 LEN 1A P2 reassigned
// group 1B, placed on JUEVES period 2.
struct Listas : ::testing::Test {
    void SetUp() override
    {
        e = escena::Nueva();
        const int fConex = prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1B", .prof = "P2", .aula = "*",
                                                   .sesi = "1", .ncon = 5, .tipocon = 'F', .nivelcon = 2});
        const int fHis =
            prueba::AnadirFilaAsig({.asig = "HIS", .grup = "1A", .prof = "*", .aula = "A2", .sesi = "1", .ncon = 7,
                                    .tipocon = 'F'});
        const int s0 = escena::Sesion1(e.MAT, e.G1A, e.P1, e.A1);
        const int s1 = prueba::AnadirSesion({.fila = fConex, .asig = e.LEN, .grup = e.G1B, .prof = e.P2,
                                             .aula = PATRON, .duracion = 3});
        const int s2 = prueba::AnadirSesion({.fila = fHis, .asig = e.HIS, .grup = e.G1A, .prof = PATRON, .aula = e.A2});
        escena::Sesion1(e.MAT, e.G1B, e.P1, e.A1, 2, 'L');
        const int s4 = escena::Sesion1(e.LEN, e.G1A, e.P2, e.A2);
        ObtenerSesion(s1)->AulaElegida = e.LAB;
        ObtenerSesion(s1)->ProfReasig = e.P3;
        ObtenerSesion(s2)->ProfElegido = NINGUNO;
        ObtenerSesion(s4)->GrupReasig = e.G1B;
        escena::Colocar(s0, 0);
        escena::Colocar(s2, escena::Slot(1, 5));
        escena::Colocar(s4, escena::Slot(3, 2));
        ObtenerSesion(s0)->Flags |= FLAG_FIJA;
        ObtenerSesion(s2)->Flags |= FLAG_FIJA | FLAG_MARCADA;
    }
    escena::Escuela e;
};

TEST_F(Listas, CadaListaSusSesionesEnOrdenConSusTextos)
{
    const std::vector<std::string> cabeceras = {"N\xBA",   "Asig.",    "Prof.", "Prof.rea", "Grupo", "Grup.rea",
                                                "Aula",    "Aula.rea", "Ses.",  "Tipo",     "N Con", "D\xED" "a(hora)"};
    struct Caso {
        ClaseLista clase;
        const char* titulo;
        Filas filas;
        std::vector<int> sesiones;
    } casos[] = {
        {ClaseLista::SinColocar,
         "Lista de sesiones sin colocar",
         {{"  1", "LEN", "P2", "P3", "1B", "", "LAB", "", "1.5", "", "5 F 2"},
          {"  2", "MAT", "P1", "", "1B", "", "A1", "", "1.0", "L", ""}},
         {1, 3}},
        {ClaseLista::Reasignadas,
         "Informe de sesiones reasignadas",
         {{"  1", "LEN", "P2", "P3", "1B", "", "LAB", "", "1.5", "", "5 F 2", ""},
          {"  2", "LEN", "P2", "", "1A", "1B", "A2", "", "1.0", "", "", "JUEVES (2.0)"}},
         {1, 4}},
        {ClaseLista::Fijas,
         "Lista de sesiones fijas",
         {{"  1", "MAT", "P1", "", "1A", "", "A1", "", "1.0", "", "", "LUNES (1.0)"},
          {"  2", "HIS", "", "", "1A", "", "A2", "", "1.0", "", "7 F", "MARTES (3.5)"}},
         {0, 2}},
        {ClaseLista::Marcadas,
         "Lista de sesiones marcadas",
         {{"  1", "HIS", "", "", "1A", "", "A2", "", "1.0", "", "7 F", "MARTES (3.5)"}},
         {2}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.titulo);
        const TablaTexto t = TablaListaSesiones(k.clase);
        EXPECT_EQ(t.Titulo, k.titulo);
        const bool sinDia = k.clase == ClaseLista::SinColocar;
        EXPECT_EQ(t.Cabeceras, std::vector<std::string>(cabeceras.begin(), cabeceras.end() - (sinDia ? 1 : 0)));
        EXPECT_EQ(t.Filas, k.filas);
        EXPECT_EQ(t.FilasEnBlanco, 19);
        // Row k is the k-th listed session; the heading and rows past the end name none.
        EXPECT_EQ(SesionDeFila(k.clase, 0), -1);
        for (size_t r = 0; r < k.sesiones.size(); ++r)
            EXPECT_EQ(SesionDeFila(k.clase, static_cast<int>(r) + 1), k.sesiones[r]);
        EXPECT_EQ(SesionDeFila(k.clase, static_cast<int>(k.sesiones.size()) + 1), -1);
    }
}

TEST_F(Listas, CasosLimiteDeLasCeldas)
{
    // The teacher chosen for the pattern shows under "Prof.".
    ObtenerSesion(2)->ProfElegido = e.P3;
    // A length of 0 and a start outside the week show nothing.
    ObtenerSesion(0)->Duracion = 0;
    ObtenerSesion(0)->Hueco = static_cast<int32_t>(HuecosSemana() + 40);
    const TablaTexto fijas = TablaListaSesiones(ClaseLista::Fijas);
    ASSERT_EQ(fijas.Filas.size(), 2u);
    EXPECT_EQ(fijas.Filas[0][8], "");
    EXPECT_EQ(fijas.Filas[0][11], "");
    EXPECT_EQ(fijas.Filas[1][2], "P3");

    // Nothing listed: the heading and the empty rows only.
    for (int s = 0; s <= UltimaSesion; ++s)
        ObtenerSesion(s)->Flags &= static_cast<uint8_t>(~FLAG_MARCADA);
    const TablaTexto marcadas = TablaListaSesiones(ClaseLista::Marcadas);
    EXPECT_TRUE(marcadas.Filas.empty());
    EXPECT_EQ(marcadas.Cabeceras.size(), 12u);
    EXPECT_EQ(SesionDeFila(ClaseLista::Marcadas, 1), -1);
}

// Teachers on a week of 5 days of 6 periods with a break after period 3:
// P1 has periods 1, 3 and 5 of LUNES and the second half of period 2 of
// MARTES, a load of 5 periods; P2 no class and a load of 2; P3 periods 1 and
// 6 of MIERCOLES, on both sides of the break, and a load of 1.
TEST(InfoProfesores, CifrasDeCadaProfesor)
{
    escena::Escuela e = escena::Nueva();
    Corte1 = 3;
    std::strcpy(ListaProf[e.P1].NOMBRE, "ANA");
    std::strcpy(ListaProf[e.P2].NOMBRE, "LUIS");
    std::strcpy(ListaProf[e.P3].NOMBRE, "MARIA JOSE");
    const int f1 = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "5"});
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1B", .prof = "P2", .aula = "A1", .nhoras = "2"});
    const int f3 = prueba::AnadirFilaAsig({.asig = "HIS", .grup = "1B", .prof = "P3", .aula = "A2", .nhoras = "1"});
    auto colocar = [&](int fila, int grup, int prof, int hueco, int duracion = 2) {
        const int s = prueba::AnadirSesion(
            {.fila = fila, .asig = e.MAT, .grup = grup, .prof = prof, .aula = e.A1, .duracion = duracion});
        escena::Colocar(s, hueco);
    };
    for (int periodo : {0, 2, 4})
        colocar(f1, e.G1A, e.P1, escena::Slot(0, 2 * periodo));
    colocar(f1, e.G1A, e.P1, escena::Slot(1, 3), 1);
    colocar(f3, e.G1B, e.P3, escena::Slot(2, 0));
    colocar(f3, e.G1B, e.P3, escena::Slot(2, 10));
    ASSERT_NE(AsignaClav(), 0);

    const TablaTexto info = InformeHorariosProfesores();
    EXPECT_EQ(info.Titulo, "Informe de horarios de profesores");
    EXPECT_EQ(info.Cabeceras, (std::vector<std::string>{"N\xBA", "Abrev.", "PROFESOR", "Puestas", "Sin poner",
                                                         "Huecos", "Permanencia", "H.Disp.Exteriores"}));
    // Permanence 9 half periods: 4.5 hours, and 30 - 4 periods outside.
    EXPECT_EQ(info.Filas, (Filas{{"1", "P1", "ANA", "3.5 ", "1.5 ", "1.0 ", "4.5 ", "26.0 "},
                                 {"2", "P2", "LUIS", "0.0 ", "2.0 ", "0.0 ", "0.0 ", "30.0 "},
                                 {"3", "P3", "MARIA JOSE", "2.0 ", "0.0 ", "0.0 ", "2.0 ", "28.0 "}}));
    // Without the break P3's day is one band: 8 half periods of gaps.
    Corte1 = 0;
    const HuecosEntidad sinCorte = CalcularHuecos(ListaProf, e.P3);
    EXPECT_EQ(sinCorte.Huecos, 2 * NumHoras - 4);
    EXPECT_EQ(sinCorte.Permanencia, 12);
    Corte1 = 3;

    const TablaTexto disp = ProfesoresDisponibles();
    EXPECT_EQ(disp.Titulo, "Cuadro de profesores sin clase");
    ASSERT_EQ(disp.Cabeceras.size(), 32u);
    EXPECT_EQ(disp.Cabeceras[1], "PROFESOR");
    // MARTES and MIERCOLES give the same headings.
    EXPECT_EQ(std::vector<std::string>(disp.Cabeceras.begin() + 2, disp.Cabeceras.begin() + 20),
              (std::vector<std::string>{"L1", "L2", "L3", "L4", "L5", "L6", "M1", "M2", "M3", "M4", "M5", "M6", "M1",
                                        "M2", "M3", "M4", "M5", "M6"}));
    ASSERT_EQ(disp.Filas.size(), 3u);
    auto dia = [&](int prof, int d) {
        const auto& f = disp.Filas[prof];
        return std::vector<std::string>(f.begin() + 2 + 6 * d, f.begin() + 8 + 6 * d);
    };
    using Dia = std::vector<std::string>;
    EXPECT_EQ(disp.Filas[0][0], "1");
    EXPECT_EQ(disp.Filas[0][1], "ANA");
    EXPECT_EQ(dia(0, 0), (Dia{"", "D", "", "D", "", "D"}));
    // A class in the second half of a period takes the whole period.
    EXPECT_EQ(dia(0, 1), (Dia{"D", "", "D", "D", "D", "D"}));
    for (int d = 0; d < 5; ++d)
        EXPECT_EQ(dia(1, d), Dia(6, "D")) << "day " << d;
    EXPECT_EQ(dia(2, 2), (Dia{"", "D", "D", "D", "D", ""}));
}

TEST(InfoProfesores, SinProfesoresSoloCabeceras)
{
    escena::Nueva();
    NumProf = 0;
    EXPECT_TRUE(InformeHorariosProfesores().Filas.empty());
    const TablaTexto disp = ProfesoresDisponibles();
    EXPECT_TRUE(disp.Filas.empty());
    EXPECT_EQ(disp.Cabeceras.size(), 32u);
}

} // namespace
