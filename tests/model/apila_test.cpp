#include "model/Apila.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Numerar.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using prueba::Grupo;

// The fields of a session that the organiser decides.
struct Esperada {
    int fila;
    int duracion;
    int siguiente;
    int bloque = 0;
    int posicion = 0;
    char tipo = 0;
    int ncon = NINGUNO;
    int nivel = NINGUNO;
};

std::string Describir(const Sesion& s)
{
    std::ostringstream o;
    o << "fila " << s.FilaAsig << " dur " << int(s.Duracion) << " sig " << s.Siguiente << " bloque "
      << s.NumBloque << "/" << s.PosBloque << " tipo " << int(s.TIPO) << " ncon " << s.NCON << " nivel "
      << s.NIVELCON;
    return o.str();
}

std::string Describir(const Esperada& e)
{
    std::ostringstream o;
    o << "fila " << e.fila << " dur " << e.duracion << " sig " << e.siguiente << " bloque " << e.bloque << "/"
      << e.posicion << " tipo " << int(e.tipo) << " ncon " << e.ncon << " nivel " << e.nivel;
    return o.str();
}

// The whole session table against the expected one, index by index; every
// session unplaced and of its row's pupils.
void CompararTabla(const std::vector<Esperada>& esperadas)
{
    ASSERT_EQ(UltimaSesion, static_cast<int>(esperadas.size()) - 1);
    for (size_t i = 0; i < esperadas.size(); ++i) {
        const Sesion& s = *ObtenerSesion(static_cast<int>(i));
        EXPECT_EQ(Describir(s), Describir(esperadas[i])) << "sesión " << i;
        EXPECT_EQ(s.Hueco, LIBRE) << i;
        EXPECT_EQ(s.Flags, 0) << i;
        EXPECT_EQ(s.NumAlum, ObtenerFilaAsig(s.FilaAsig)->NALUM) << i;
        EXPECT_EQ(s.ProfElegido, NINGUNO) << i;
        EXPECT_EQ(s.AulaElegida, NINGUNO) << i;
        EXPECT_EQ(s.GrupReasig, NINGUNO) << i;
        EXPECT_EQ(s.ProfReasig, NINGUNO) << i;
        EXPECT_EQ(s.AulaReasig, NINGUNO) << i;
        const char tipocon = esperadas[i].ncon == NINGUNO ? 0 : ObtenerFilaAsig(s.FilaAsig)->TIPOCON;
        EXPECT_EQ(s.TIPOCON, tipocon) << i;
    }
}

class Apila_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::ReiniciarModelo(5, 6);
        HacerComprobaciones = 0;
        ComprobacionActiva = 1;
        for (const char* a : {"MAT", "LEN", "ING", "FIS"})
            prueba::AnadirNomAsg(a);
        Grupo("1A", "1", "A");
        Grupo("1B", "1", "B");
    }
    void TearDown() override
    {
        LiberarTablasTrabajo();
        HacerComprobaciones = 1;
        ComprobacionActiva = 1;
    }

    int Organizar() { return Numerar() ? Apila() : 0; }

    MensajesGuion mensajes;
};

TEST_F(Apila_, UnaFilaSinConexionDaSesionesSueltasConSuEdificio)
{
    const int aula = prueba::AnadirAula("A1");
    ListaAula[aula].EDIFICIO = 'N';
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .aula = "A1", .nhoras = "3\xBD", .sesi = "2\xBD" "1",
                            .nalum = 25, .tipo = 'G'});
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1B", .aula = "A1", .nhoras = "1", .sesi = "1",
                            .edificio = 'S'});
    HaySolucion = 0;
    ASSERT_EQ(Organizar(), 1);
    EXPECT_EQ(HaySolucion, 1);

    // LEN is the easier row, so it comes first.
    CompararTabla({{1, 2, 0}, {0, 5, 1, 0, 0, 'G'}, {0, 2, 2, 0, 0, 'G'}});
    EXPECT_EQ(ObtenerSesion(0)->EDIFICIO, 'S');
    EXPECT_EQ(ObtenerSesion(1)->EDIFICIO, 'N');
    EXPECT_EQ(ObtenerSesion(1)->Aula, aula);
    EXPECT_EQ(ObtenerSesion(1)->Grup, 0);
    EXPECT_EQ(ObtenerSesion(1)->NumAlum, 25);
    EXPECT_EQ(ObtenerSesion(1)->FilaAsigProf, -1);
    EXPECT_EQ(OrdenAsig, nullptr);
}

TEST_F(Apila_, TresFilasConectadasDanUnAnilloPorColumna)
{
    // Level 1: MAT (22) then LEN (2); level 2: ING (222). Columns 0 and 1 join
    // MAT with ING, column 2 joins LEN with ING.
    const int mat = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "4", .sesi = "22",
                                            .ncon = 1, .nivelcon = 1, .sesicon = "22"});
    const int len = prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .nhoras = "2", .sesi = "2",
                                            .ncon = 1, .nivelcon = 1, .sesicon = "2"});
    const int ing = prueba::AnadirFilaAsig({.asig = "ING", .grup = "1B", .nhoras = "6", .sesi = "222",
                                            .ncon = 1, .nivelcon = 2, .sesicon = "222"});
    const int suelta = prueba::AnadirFilaAsig({.asig = "FIS", .grup = "1B", .nhoras = "2", .sesi = "2"});
    ASSERT_EQ(Organizar(), 1);

    // The columns are built from the last down; in a ring each member links to
    // the one before it and the first to the last.
    CompararTabla({
        {suelta, 4, 0},
        {len, 4, 2, 0, 0, 0, 1, 1},
        {ing, 4, 1, 0, 0, 0, 1, 2},
        {mat, 4, 4, 0, 0, 0, 1, 1},
        {ing, 4, 3, 0, 0, 0, 1, 2},
        {mat, 4, 6, 0, 0, 0, 1, 1},
        {ing, 4, 5, 0, 0, 0, 1, 2},
    });
    // Every token became a session.
    for (int f : {mat, len, ing})
        EXPECT_STREQ(ObtenerClaveAsig(f)->Duraciones, std::string(std::strlen(ObtenerFilaAsig(f)->SESI), '*').c_str());
}

TEST_F(Apila_, LoQueLasColumnasNoTomanQuedaSuelto)
{
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "6", .sesi = "222",
                                          .ncon = 5, .nivelcon = 1, .sesicon = "22"});
    ASSERT_EQ(Organizar(), 1);
    CompararTabla({{f, 4, 0, 0, 0, 0, 5, 1}, {f, 4, 1, 0, 0, 0, 5, 1}, {f, 4, 2}});
}

TEST_F(Apila_, LosParentesisHacenBloquesNumeradosConSuPosicion)
{
    const int a = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "4", .sesi = "22",
                                          .ncon = 1, .nivelcon = 1, .sesicon = "(22)"});
    const int b = prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1B", .nhoras = "4", .sesi = "22",
                                          .ncon = 1, .nivelcon = 2, .sesicon = "(22)"});
    // A block after a plain column: its "(" stands at position 1.
    const int c = prueba::AnadirFilaAsig({.asig = "ING", .grup = "1A", .nhoras = "6", .sesi = "222",
                                          .ncon = 2, .nivelcon = 1, .sesicon = "2(22)"});
    ASSERT_EQ(Organizar(), 1);
    CompararTabla({
        {a, 4, 1, 1, 2, 'B', 1, 1},
        {b, 4, 0, 1, 2, 'B', 1, 2},
        {a, 4, 3, 1, 1, 'B', 1, 1},
        {b, 4, 2, 1, 1, 'B', 1, 2},
        {c, 4, 4, 2, 2, 'B', 2, 1},
        {c, 4, 5, 2, 1, 'B', 2, 1},
        {c, 4, 6, 0, 0, 0, 2, 1},
    });
}

TEST_F(Apila_, UnaColumnaDeTokenNegativoNoHaceSesiones)
{
    // 'p' gives the token 128, a negative byte: no length, so its column
    // builds nothing and the tokens it leaves become lone sessions.
    ComprobacionActiva = 0;
    const int a = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "4", .sesi = "22", .ncon = 1,
                                          .nivelcon = 1, .sesicon = "2p"});
    const int b = prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1B", .nhoras = "4", .sesi = "22", .ncon = 1,
                                          .nivelcon = 2, .sesicon = "2p"});
    ASSERT_EQ(Organizar(), 1);
    CompararTabla({{a, 4, 1, 0, 0, 0, 1, 1}, {b, 4, 0, 0, 0, 0, 1, 2}, {a, 4, 2}, {b, 4, 3}});
}

TEST_F(Apila_, ColumnasDesigualesSeNieganConSuMensaje)
{
    const struct {
        const char* sesi1;
        const char* sesicon1;
        const char* nhoras1;
        const char* sesi2;
        const char* sesicon2;
        const char* nhoras2;
        const char* mensaje;
        int construidas;
    } casos[] = {
        {"2", "2", "2", "1", "1", "1",
         "En la conexión nº 1, columna 1\nno son iguales todas las sesiones.\no paréntesis incorrectos.", 1},
        {"222", "222", "6", "2", "(2)", "2", "En la conexión nº 1, columna 3 paréntesis incorrectos.", 1},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.mensaje);
        prueba::ReiniciarModelo(5, 6);
        prueba::AnadirNomAsg("MAT");
        prueba::AnadirNomAsg("LEN");
        Grupo("1A");
        Grupo("1B");
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = k.nhoras1, .sesi = k.sesi1, .ncon = 1,
                                .nivelcon = 1, .sesicon = k.sesicon1});
        prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1B", .nhoras = k.nhoras2, .sesi = k.sesi2, .ncon = 1,
                                .nivelcon = 2, .sesicon = k.sesicon2});
        HaySolucion = 1;
        mensajes.Espera(ui::IDOK, k.mensaje);
        EXPECT_EQ(Organizar(), 0);
        EXPECT_EQ(HaySolucion, 0);
        ASSERT_EQ(mensajes.Cajas().size() > 0, true);
        EXPECT_EQ(mensajes.Cajas().back().titulo, "Atención");
        EXPECT_EQ(mensajes.Cajas().back().icono, ui::Icono::Exclamacion);
        // What was built stays, each ring closed.
        EXPECT_EQ(UltimaSesion, k.construidas - 1);
        for (int s = 0; s <= UltimaSesion; ++s)
            EXPECT_EQ(ObtenerSesion(s)->Siguiente, s);
        EXPECT_EQ(OrdenAsig, nullptr);
    }
}

TEST_F(Apila_, MasSesionesQueLaCapacidadNoTocanLaTabla)
{
    prueba::ReiniciarModelo(7, 6);
    prueba::AnadirNomAsg("MAT");
    Grupo("1A");
    // 1715 rows of seven sessions: 12005 sessions.
    for (int i = 0; i < 1715; ++i)
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "7", .sesi = "1111111"});
    ASSERT_EQ(Numerar(), 1);
    HaySolucion = 1;
    UltimaSesion = 3;
    ObtenerSesion(0)->Hueco = 17;
    mensajes.Espera(ui::IDOK, "MEMORIA INSUFICIENTE EN APILA");
    EXPECT_EQ(Apila(), 0);
    EXPECT_EQ(UltimaSesion, 3);
    EXPECT_EQ(ObtenerSesion(0)->Hueco, 17);
    EXPECT_EQ(HaySolucion, 1);
}

TEST_F(Apila_, NuncaEscribePasadaLaCapacidad)
{
    // One day: the count takes one token a row, but each row holds six.
    prueba::ReiniciarModelo(1, 20);
    prueba::AnadirNomAsg("MAT");
    Grupo("1A");
    for (int i = 0; i < 2001; ++i)
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "12", .sesi = "222222"});
    ComprobacionActiva = 0;
    ASSERT_EQ(Numerar(), 1);
    Sesion* repuesto = &ListaSesiones[MaxSesiones];
    std::memset(repuesto, 0x5A, sizeof(Sesion));
    mensajes.Espera(ui::IDOK, "MEMORIA INSUFICIENTE EN APILA");
    EXPECT_EQ(Apila(), 0);
    EXPECT_EQ(UltimaSesion, MaxSesiones - 1);
    EXPECT_EQ(HaySolucion, 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(repuesto);
    for (size_t i = 0; i < sizeof(Sesion); ++i)
        ASSERT_EQ(bytes[i], 0x5A) << i;
}

TEST_F(Apila_, UnaConexionMasAnchaQueSusColumnasTermina)
{
    prueba::ReiniciarModelo(7, 6);
    prueba::AnadirNomAsg("MAT");
    // Sixteen rows of seven columns on one level: the last starts at column
    // 105 and the one before runs past column 100.
    for (int i = 0; i < 16; ++i) {
        const std::string g = "G" + std::to_string(i);
        Grupo(g.c_str());
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = g.c_str(), .nhoras = "7", .sesi = "1111111", .ncon = 9,
                                .nivelcon = 1, .sesicon = "1111111"});
    }
    ASSERT_EQ(Organizar(), 1);
    EXPECT_EQ(UltimaSesion, 16 * 7 - 1);
    int sueltas = 0;
    for (int s = 0; s <= UltimaSesion; ++s) {
        const Sesion& ses = *ObtenerSesion(s);
        EXPECT_EQ(ObtenerSesion(ses.Siguiente)->Siguiente, s) << s; // rings of one
        sueltas += ses.NCON == NINGUNO;
    }
    EXPECT_EQ(sueltas, 4 + 7);
}

TEST_F(Apila_, EnlazarAsigProfCuentaUnGrupoPorFilaYProfesor)
{
    prueba::AnadirProf("P1");
    const int p2 = prueba::AnadirProf("P2");
    const int q = prueba::AnadirAsigProf("MAT", "1", "A", {{"P1", 0}, {"P2", 1}});
    const int fila = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "*", .nhoras = "4", .sesi = "22"});
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .prof = "P1", .nhoras = "2", .sesi = "2"});
    ASSERT_EQ(Organizar(), 1);

    std::vector<int> deLaFila;
    for (int s = 0; s <= UltimaSesion; ++s) {
        Sesion* ses = ObtenerSesion(s);
        ses->Hueco = 2 * s;
        if (ses->FilaAsig == fila) {
            ses->ProfElegido = p2;
            ses->FilaAsigProf = -1;
            deLaFila.push_back(s);
        }
    }
    ASSERT_EQ(deLaFila.size(), 2u);
    for (int s = 0; s <= UltimaSesion; ++s)
        EnlazarAsigProf(s);
    EXPECT_EQ(ListaAsigProf[q].Asignados[0], 0);
    EXPECT_EQ(ListaAsigProf[q].Asignados[1], 1);
    for (int s : deLaFila)
        EXPECT_EQ(ObtenerSesion(s)->FilaAsigProf, q);

    // Unplaced, or given to another teacher: nothing is counted.
    ListaAsigProf[q].Asignados[1] = 0;
    ObtenerSesion(deLaFila[0])->Hueco = LIBRE;
    ObtenerSesion(deLaFila[1])->ProfReasig = 0;
    for (int s : deLaFila)
        EnlazarAsigProf(s);
    EXPECT_EQ(ListaAsigProf[q].Asignados[1], 0);
}

} // namespace
