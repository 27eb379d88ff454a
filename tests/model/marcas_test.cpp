#include "model/Marcas.h"
#include "model/Textos.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

class Marcas : public ::testing::Test {
protected:
    void SetUp() override { prueba::ReiniciarModelo(5, 6); }

    static std::string Codigos(std::string texto)
    {
        char codigos[41];
        memset(codigos, '#', sizeof codigos);
        std::vector<char> copia(texto.begin(), texto.end());
        copia.push_back('\0');
        return TextoPrefACodigos(codigos, copia.data());
    }
    static std::string Texto(const char* codigos)
    {
        char texto[161];
        return CodigosPrefATexto(codigos, texto);
    }
    // A week of '.' with the given marks at the given slots.
    static std::string Semana(std::initializer_list<std::pair<int, char>> marcas = {})
    {
        std::string s(HuecosSemana(), '.');
        for (auto [hueco, m] : marcas)
            s[hueco] = m;
        return s;
    }
};

struct CasoPref {
    const char* texto;
    const char* codigos;
};

TEST_F(Marcas, TextoPrefACodigosLeeCadaElemento)
{
    const CasoPref casos[] = {
        {"Lx(1,3)", "Ax26"},
        {"x(0,\xBD)", "@x01"},
        {"3p(2,4)", "3p48"},
        {"Lx(1,3)x(4,5)", "Ax26@x8:"},   // an item right after another: every day
        {"Lx(1,3) x(4,5)", "Ax26Ax8:"},  // after a blank: the day of the item before
        {"Lx(1,9)", "Ax2<"},             // lowered to the end of the day
        {"lX(1,3)", "Ax26"},             // day in either case, mark lower-cased
        {"Dz(0,6)", "Gz0<"},
        {"Lq(1,3)", ""},
        {"Lx(3,1)", ""},
        {"Lx(1,3)Mq(1,2)", "Ax26"},
        {"Lx(1,3)Mx(1", "Ax26"},
        {"Lx(a,3)", "Ax06"},             // a bound that is no hours text counts as 0
        {"6x(1,2)", "@x24"},             // a digit beyond the week as the first item
        {"Vo(1\xBD,2)", "Eo34"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Codigos(c.texto), c.codigos) << c.texto;
}

TEST_F(Marcas, TextoPrefACodigosGuardaDiezCodigosComoMucho)
{
    std::string texto;
    for (int i = 0; i < 11; ++i)
        texto += "x(0,1)";
    EXPECT_EQ(Codigos(texto), "@x02@x02@x02@x02@x02@x02@x02@x02@x02@x02");
}

// Ten codes whose text passes 80 characters (a day of twenty periods): the
// text holds all ten and gives all ten back. No ten codes the parser can give
// make a text longer than LARGO_TEXTO_PREF.
TEST_F(Marcas, DiezCodigosDeTextoLargoVuelvenEnteros)
{
    NumHoras = 20;
    const CasoPref casos[] = {
        {"Lx(10,12)", "AxDH"},        // nine characters each, ninety in all
        {"Mz(10\xBD,11\xBD)", "BzEG"}, // eleven each: the longest an item is
        {"5p(18\xBD,19\xBD)", "5pUW"},
        {"Do(19\xBD,20)", "GoWX"},
    };
    for (const CasoPref& c : casos) {
        SCOPED_TRACE(c.texto);
        const std::string texto = prueba::Repetido(c.texto, 10), codigos = prueba::Repetido(c.codigos, 10);
        ASSERT_LE(texto.size(), static_cast<std::size_t>(LARGO_TEXTO_PREF));
        EXPECT_EQ(Codigos(texto), codigos);
        EXPECT_EQ(Texto(codigos.c_str()), texto);
    }
    std::size_t largo = 0;
    for (char dia : {'@', 'A', '1'}) {
        for (int desde = 0; desde <= 40; ++desde) {
            for (int hasta = desde; hasta <= 40; ++hasta) {
                const char codigo[5] = {dia, 'x', static_cast<char>('0' + desde), static_cast<char>('0' + hasta), 0};
                largo = std::max(largo, Texto(codigo).size());
            }
        }
    }
    EXPECT_EQ(10 * largo, static_cast<std::size_t>(LARGO_TEXTO_PREF));
}

TEST_F(Marcas, LosCodigosVuelvenATexto)
{
    EXPECT_EQ(Texto("Ax26"), "Lx(1,3)");
    EXPECT_EQ(Texto("@x01"), "x(0,\xBD)");
    EXPECT_EQ(Texto("3p48"), "3p(2,4)");
    EXPECT_EQ(Texto("Ax13Gz0<"), "Lx(\xBD,1\xBD)Dz(0,6)");
    EXPECT_EQ(Texto(""), "");
    // A code with no valid day is skipped.
    EXPECT_EQ(Texto("Kx26Bp02"), "Mp(0,1)");
    // The text of the codes parses back into the same codes.
    for (const char* c : {"Ax26@x8:", "3p48Cd02", "Ex0<"})
        EXPECT_EQ(Codigos(Texto(c)), c);

    // A smaller buffer gets the text cut short.
    char corto[10];
    EXPECT_STREQ(CodigosPrefATexto("Ax26Bx26", corto, sizeof corto), "Lx(1,3)Mx");
}

TEST_F(Marcas, UnaListaMasCortaNoResucitaCodigosViejos)
{
    // Three codes, then the list re-read from a one-item text.
    char pref[41] = "Ax26Bz02Cz02";
    char texto[] = "Lx(1,3)";
    TextoPrefACodigos(pref, texto);
    EXPECT_STREQ(pref, "Ax26");
    EXPECT_EQ(Texto(pref), "Lx(1,3)");

    // A list whose terminator is followed by old bytes: readers stop at the NUL.
    char sucia[41] = "Ax26";
    memcpy(sucia + 5, "Bz02Cz02Dz02", 12);
    std::string marcas = Semana();
    CodigosPrefACuadro(marcas.data(), sucia, 0);
    EXPECT_EQ(marcas.find('z'), std::string::npos);
    EXPECT_EQ(Texto(sucia), "Lx(1,3)");
}

// A stored list keeps what a text can give in the week (5 days of 6
// periods: bounds up to "<", day counts up to "5"), and says what changed.
TEST_F(Marcas, NormalizarCodigosPrefDejaLoQueUnTextoDa)
{
    struct Caso {
        const char* guardado;
        const char* queda;
        int guardados, quedan, cambiados;
    };
    const Caso casos[] = {
        {"", "", 0, 0, 0},
        {"Ax26@z013p48Gd0<5x02", "Ax26@z013p48Gd0<5x02", 5, 5, 0}, // Sunday's "D" is a text too
        {"0x02Ax02", "Ax02", 2, 1, 1},                              // day "0"
        {"Hx02Kx02Bp13", "Bp13", 3, 1, 2},                          // unknown days
        {"6x02", "", 1, 0, 1},                                      // more days than the week has
        {"Aq02AX02", "Ax02", 2, 1, 2},                              // unknown mark; a capital one lowered
        {"Ax52Bx22", "Bx22", 2, 1, 1},                              // reversed bounds; equal ones kept
        {"Ax0ZBx\xC0\xC1" "Cx/4", "Ax0<Bx<<Cx04", 3, 3, 3},        // bounds past the day or below it
        {"Ax02Bx1", "Ax02", 2, 1, 1},                               // a code cut short by the NUL
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado);
        char lista[41] = {};
        std::strcpy(lista, c.guardado);
        // Old bytes after the terminator go only with a list that changed.
        if (std::strlen(c.guardado) < 36)
            lista[39] = '#';
        const CambioCodigosPref cambio = NormalizarCodigosPref(lista);
        EXPECT_EQ(cambio.guardados, c.guardados);
        EXPECT_EQ(cambio.quedan, c.quedan);
        EXPECT_EQ(cambio.cambiados, c.cambiados);
        char esperado[41] = {};
        std::strcpy(esperado, c.queda);
        if (c.cambiados == 0 && std::strlen(c.guardado) < 36)
            esperado[39] = '#';
        EXPECT_EQ(std::string(lista, 41), std::string(esperado, 41));
        // What is kept is what its own text gives back.
        EXPECT_EQ(Codigos(Texto(lista)), c.queda);
    }
    // Ten valid codes are all kept, and the list stays as stored.
    char diez[41];
    std::memset(diez, 0, sizeof diez);
    for (int k = 0; k < 10; ++k)
        std::memcpy(diez + 4 * k, "Ex8:", 4);
    const CambioCodigosPref cambio = NormalizarCodigosPref(diez);
    EXPECT_EQ(cambio.guardados, 10);
    EXPECT_EQ(cambio.cambiados, 0);
}

// A text read whole, item by item: what reads is kept as the parser would
// take it, an item that does not read is left out and the reading goes on,
// and what was not taken as written is counted (5 days of 6 periods).
TEST_F(Marcas, LeerTextoPrefTomaCadaElementoQueSeLeeYCuentaLoDemas)
{
    struct Caso {
        const char* texto;
        const char* codigos;
        int tomados, acotados, quitados;
        bool sobrante;
    };
    const Caso casos[] = {
        {"", "", 0, 0, 0, false},
        {"lx(1,3)Mp(2,4)x(0,\xBD)2z(1,2)", "Ax26Bp48@x012z24", 4, 0, 0, false}, // as the parser takes them
        {"Lx(1,3) x(2,4)", "Ax26Ax48", 2, 0, 0, false},  // a blank before the mark keeps the day, as parsed
        {"Lx(1,3)Mz(x,6)", "Ax26", 1, 0, 1, false},      // an hour that is none is not 0
        {"Lx(1,3", "", 0, 0, 1, false},                  // no closing bracket
        {"Vq(1,2)Mp(2,4)", "Bp48", 1, 0, 1, false},      // an unknown mark, and the next item still read
        {"Jx(3,1)", "", 0, 0, 1, false},                 // reversed bounds
        {"Lx(1,99)", "Ax2<", 0, 1, 0, false},            // a bound past the day brought to it
        {"Lx(13)Mx(1,2)", "Bx24", 1, 0, 1, false},       // no comma: the parser would take the next item's
        {"9x(1,3)Qx(1,3)", "", 0, 0, 2, false},          // a day count above the week's days, no day
        {"abcMx(1,2)", "Bx24", 1, 0, 0, true},           // text that no item takes
        {"Mx(1,2) y mas", "Bx24", 1, 0, 0, true},
        {"x(1,2)x(1,2)x(1,2)x(1,2)x(1,2)x(1,2)x(1,2)x(1,2)x(1,2)x(1,2)x(3,4)",
         "@x24@x24@x24@x24@x24@x24@x24@x24@x24@x24", 10, 0, 1, false}, // an eleventh code
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        char codigos[41];
        std::memset(codigos, '#', sizeof codigos);
        const std::string texto = c.texto;
        const LecturaPref l = LeerTextoPref(codigos, texto.c_str());
        EXPECT_EQ(texto, c.texto) << "the text is not altered";
        EXPECT_EQ(std::string(codigos), c.codigos);
        EXPECT_EQ(l.tomados, c.tomados);
        EXPECT_EQ(l.acotados, c.acotados);
        EXPECT_EQ(l.quitados, c.quitados);
        EXPECT_EQ(l.sobrante, c.sobrante);
        EXPECT_EQ(l.Exacta(), c.acotados == 0 && c.quitados == 0 && !c.sobrante);
        // What is kept is what its own text gives back to the parser.
        EXPECT_EQ(Codigos(Texto(codigos)), c.codigos);
        // A text that reads whole is read by both alike.
        if (l.Exacta()) {
            EXPECT_EQ(Codigos(c.texto), c.codigos);
        }
    }
}

// Every byte of a mark string that is no mark becomes free, counted with
// the first; a valid string is left as it was.
TEST_F(Marcas, SanearMarcasDejaLibreLoQueNoEsMarca)
{
    std::string marcas = ".pxzoad" + std::string("\0 X?", 4) + ".";
    const CambioMarcas cambio = SanearMarcas(marcas.data(), static_cast<int>(marcas.size()));
    EXPECT_EQ(marcas, ".pxzoad.....");
    EXPECT_EQ(cambio.cambiadas, 4);
    EXPECT_EQ(cambio.primera, 7);
    EXPECT_EQ(cambio.byte, 0);
    const CambioMarcas ninguno = SanearMarcas(marcas.data(), static_cast<int>(marcas.size()));
    EXPECT_EQ(ninguno.cambiadas, 0);
    EXPECT_EQ(ninguno.primera, -1);
}

TEST_F(Marcas, TextoAMediasHoras)
{
    struct {
        const char* texto;
        int medias;
    } casos[] = {{" 12 ", 24}, {"1\xBD", 3}, {"\xBD", 1}, {"\xBD" "1", -1}, {"1,5", -1}, {"", 0},
                 {"  ", 0},    {"3", 6},     {"1\xBD\xBD", -1}, {"1 2", -1}};
    for (const auto& c : casos) {
        std::string t = c.texto;
        EXPECT_EQ(TextoAMediasHoras(t.data()), c.medias) << c.texto;
    }
    char recortado[] = "  7  ";
    TextoAMediasHoras(recortado);
    EXPECT_STREQ(recortado, "7");
    // An absurdly long number stays a large positive count.
    char largo[] = "999999999999999999999";
    EXPECT_GT(TextoAMediasHoras(largo), 0);
}

TEST_F(Marcas, ObtenerTokenSesiones)
{
    const char* texto = "(2\xBD.1)";
    const int esperados[] = {40, 5, 46, 2, 41, 0, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(ObtenerTokenSesiones(texto, i), esperados[i]) << i;
    EXPECT_EQ(ObtenerTokenSesiones(texto, -1), 0);
    // Any other character: (c - 48) * 2 modulo 256, "½" alone being the byte 189.
    EXPECT_EQ(ObtenerTokenSesiones("A", 0), 34);
    EXPECT_EQ(ObtenerTokenSesiones("\xBD", 0), 26);
    EXPECT_EQ(ObtenerTokenSesiones("0", 0), 0);
}

TEST_F(Marcas, MezclarCuadroEnLosDosModos)
{
    // Mode 0: the stronger of . p x z wins; special marks yield to p and above;
    // the same at the start of the week and in its last slots.
    for (const size_t donde : {size_t{0}, static_cast<size_t>(HuecosSemana() - 7)}) {
        std::string destino(HuecosSemana(), '.');
        std::string origen(HuecosSemana(), '.');
        destino.replace(donde, 7, ".oxpxad");
        origen.replace(donde, 7, "ppzx..x");
        MezclarCuadro(destino.data(), origen.data(), 0);
        EXPECT_EQ(destino.substr(donde, 7), "ppzxxax") << donde;
    }
    std::string destino;
    std::string origen;

    // Mode 1: only the special marks move, by their own rules.
    destino = ".dxa.pd.";
    origen = "aaodoood";
    destino.resize(HuecosSemana(), '.');
    origen.resize(HuecosSemana(), '.');
    MezclarCuadro(destino.data(), origen.data(), 1);
    // A source "d" leaves "." alone.
    EXPECT_EQ(destino.substr(0, 8), "aaxdooo.");
}

TEST_F(Marcas, MezclarEnModo0CadaParDeBytesEnCadaHueco)
{
    // Every byte over every byte, in every slot of the week (the blocks and
    // the last one, which overlaps): only . p x z replace, and only a byte
    // below them as chars compare (stray bytes and the merge's "nothing").
    const int huecos = HuecosSemana();
    for (int o = 0; o < 256; ++o) {
        for (int base = 0; base < 256; base += huecos) {
            std::string destino(huecos, '.');
            std::string origen(huecos, '.');
            for (int i = 0; i < huecos; ++i) {
                destino[i] = static_cast<char>((base + i) & 0xFF);
                origen[i] = static_cast<char>((o + 37 * i) & 0xFF);
            }
            std::string esperada = destino;
            for (int i = 0; i < huecos; ++i) {
                const char m = origen[i];
                if ((m == '.' || m == 'p' || m == 'x' || m == 'z') && m > esperada[i])
                    esperada[i] = m;
            }
            MezclarCuadro(destino.data(), origen.data(), 0);
            ASSERT_EQ(destino, esperada) << o << " " << base;
        }
    }
}

TEST_F(Marcas, ContarHuecosDisponiblesVeCadaByteEnCadaHueco)
{
    // Every byte in every slot of the week, against an 'x' there (the blocks
    // counted sixteen at a time and the slots after them), and every byte
    // filling the week.
    for (int b = 0; b < 256; ++b) {
        const char m = static_cast<char>(b);
        for (int i = 0; i < HuecosSemana(); ++i)
            ASSERT_EQ(ContarHuecosDisponibles(Semana({{i, m}}).c_str(), nullptr) -
                          ContarHuecosDisponibles(Semana({{i, 'x'}}).c_str(), nullptr),
                      MarcaUtil(m) ? 1 : 0)
                << b << " " << i;
        EXPECT_EQ(ContarHuecosDisponibles(std::string(HuecosSemana(), m).c_str(), nullptr),
                  MarcaUtil(m) ? HuecosSemana() : 0)
            << b;
    }
}

TEST_F(Marcas, CodigosPrefACuadroEscribeCadaDiaDeLaSemana)
{
    std::string marcas = Semana();
    // F is past a five-day week; the day count writes nothing; o only in mode 1.
    CodigosPrefACuadro(marcas.data(), "Fx02Ax26@z013x04Bo02", 0);
    std::string esperada = Semana({{2, 'x'}, {3, 'x'}, {4, 'x'}, {5, 'x'}});
    for (int d = 0; d < 5; ++d)
        esperada[d * 12] = 'z';
    EXPECT_EQ(marcas, esperada);

    marcas = Semana();
    CodigosPrefACuadro(marcas.data(), "Bo0<", 1);
    EXPECT_EQ(marcas, Semana({{12, 'o'}, {13, 'o'}, {14, 'o'}, {15, 'o'}, {16, 'o'}, {17, 'o'},
                              {18, 'o'}, {19, 'o'}, {20, 'o'}, {21, 'o'}, {22, 'o'}, {23, 'o'}}));
    // A window past the day is cut at its end.
    marcas = Semana();
    CodigosPrefACuadro(marcas.data(), "Ax:Z", 0);
    EXPECT_EQ(marcas, Semana({{10, 'x'}, {11, 'x'}}));
}

TEST_F(Marcas, ContarHuecosDisponiblesConCodigosDeDias)
{
    const std::string libre = Semana();
    EXPECT_EQ(ContarHuecosDisponibles(libre.c_str(), nullptr), 60);
    EXPECT_EQ(ContarHuecosDisponibles(libre.c_str(), "3x04"), 48);
    // The number of days is lowered to the week.
    EXPECT_EQ(ContarHuecosDisponibles(libre.c_str(), "9x04"), 40);

    // Forbidden slots inside the window give back what the code took, up to its size.
    std::string uno = Semana({{0, 'x'}, {1, 'x'}, {2, 'z'}, {3, 'x'}});
    EXPECT_EQ(ContarHuecosDisponibles(uno.c_str(), "3x04"), 56 - 12 + 4);
    std::string todos = Semana();
    for (int d = 0; d < 5; ++d)
        for (int s = 0; s < 4; ++s)
            todos[d * 12 + s] = 'x';
    EXPECT_EQ(ContarHuecosDisponibles(todos.c_str(), "3x04"), 40 - 12 + 12);

    // A window past the end of the day (a code kept from a longer day: '@' is
    // 16 half periods) is taken as written and runs on into the next day.
    EXPECT_EQ(ContarHuecosDisponibles(libre.c_str(), "3x0@"), 60 - 3 * 16);
    const std::string martes = Semana({{12, 'x'}, {13, 'x'}});
    // Slots 12 and 13 lie in the windows of Monday and of Tuesday.
    EXPECT_EQ(ContarHuecosDisponibles(martes.c_str(), "3x0@"), 58 - 48 + 4);

    // Codes of a day are applied first; special and undesired marks are usable.
    std::string especiales = Semana({{0, 'o'}, {1, 'a'}, {2, 'd'}, {3, 'p'}, {4, 'z'}});
    EXPECT_EQ(ContarHuecosDisponibles(especiales.c_str(), "Bx0<"), 60 - 1 - 12);
}

TEST_F(Marcas, CalcularDisponibilidadAsigJuntaLasFilasDeLaConexion)
{
    prueba::AnadirProf("P1", Semana({{0, 'x'}}).c_str());
    prueba::AnadirProf("P2", Semana({{5, 'z'}, {6, 'o'}}).c_str());
    prueba::AnadirProf("P3", Semana({{7, 'x'}}).c_str());
    prueba::AnadirGrup("G1", "1", "A", nullptr, "Ap02");
    prueba::AnadirAula("A1", Semana({{9, 'z'}}).c_str());
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G1", .prof = "P1", .aula = "A*", .ncon = 3});
    prueba::AnadirFilaAsig({.asig = "FIS", .grup = "G9", .prof = "P2", .aula = "A1", .ncon = 3, .pref = "Cp01"});
    prueba::AnadirFilaAsig({.asig = "QUI", .grup = "G1", .prof = "P3", .aula = "A1"});

    std::string marcas = Semana();
    CalcularDisponibilidadAsig(f, marcas.data(), 0);
    // P1's x, G1's code p on slots 0-1 (x stays), P2's z, the room of the second
    // row, its own code; the room pattern "A*" and the unconnected row add nothing.
    EXPECT_EQ(marcas, Semana({{0, 'x'}, {1, 'p'}, {5, 'z'}, {9, 'z'}, {24, 'p'}}));

    marcas = Semana();
    CalcularDisponibilidadAsig(f, marcas.data(), 1);
    EXPECT_EQ(marcas, Semana({{6, 'o'}}));

    // An unconnected row: its own teacher, group and room only.
    marcas = Semana();
    CalcularDisponibilidadAsig(2, marcas.data(), 0);
    EXPECT_EQ(marcas, Semana({{0, 'p'}, {1, 'p'}, {7, 'x'}, {9, 'z'}}));
}

// Inside a scope of unchanging data the mark strings come from what the
// scope keeps; they must be those made without it, and a scope opened after
// the data changed must not answer with the old ones.
TEST_F(Marcas, DentroDeUnAmbitoLasMarcasSonLasDeSiempre)
{
    prueba::AnadirProf("P1", Semana({{0, 'x'}, {3, 'd'}}).c_str(), "Bz02");
    prueba::AnadirProf("P2", Semana({{3, 'd'}, {4, 'p'}}).c_str());
    prueba::AnadirGrup("G1", "1", "A", Semana({{3, 'a'}, {8, 'o'}}).c_str(), "Ap02");
    prueba::AnadirAula("A1", nullptr, "Ao67");
    // A connection whose rows share group G1: in mode 1 the order of the
    // merges counts (G1's 'a' comes again after P2's 'd').
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G1", .prof = "P1", .aula = "A1", .ncon = 4});
    prueba::AnadirFilaAsig({.asig = "FIS", .grup = "G1", .prof = "P2", .ncon = 4, .pref = "Ax89"});
    prueba::AnadirFilaAsig({.asig = "QUI", .grup = "G1", .prof = "P2", .aula = "", .pref = "Ad34"});

    // Every row in both modes, from a week of '.' and from one with marks of
    // its own; then ContarDisponibilidad over each group, teacher and room.
    const auto todo = [this] {
        std::vector<std::string> r;
        for (int fila = 0; fila < 3; ++fila) {
            for (int modo : {0, 1}) {
                for (const std::string& base : {Semana(), Semana({{3, 'p'}, {8, 'a'}, {12, 'x'}})}) {
                    std::string marcas = base;
                    CalcularDisponibilidadAsig(fila, marcas.data(), modo);
                    r.push_back(marcas);
                }
            }
        }
        int32_t c[5 * 6 * 4];
        for (const auto& [g, p, a] : {std::tuple{"G1", "*", "*"}, {"*", "P1", "*"}, {"*", "P2", "*"},
                                      {"*", "*", "A1"}, {"G1", "P2", "*"}}) {
            ContarDisponibilidad("*", g, p, a, 0, c);
            r.emplace_back(reinterpret_cast<const char*>(c), sizeof c);
        }
        return r;
    };
    const auto conAmbito = [&] {
        AmbitoConsultas consultas;
        const auto r = todo();
        EXPECT_EQ(r, todo()); // asked again within the same scope
        return r;
    };

    std::string marcas = Semana();
    CalcularDisponibilidadAsig(0, marcas.data(), 1);
    EXPECT_EQ(marcas.substr(0, 9), "...a..o.o");
    EXPECT_EQ(conAmbito(), todo());

    // Marks, codes and names changed between two scopes.
    ListaProf[0].Cuadro[5] = 'z';
    std::strcpy(ListaGrup[0].PREF, "Ad01");
    std::strcpy(ListaFilasAsig[1].PROF, "P1");
    std::strcpy(ListaFilasAsig[2].PREF, "Bx01");
    std::strcpy(ListaAula[0].ABREV, "A2");
    EXPECT_EQ(conAmbito(), todo());
}

TEST_F(Marcas, ContarDisponibilidadCuentaCadaConexionUnaVez)
{
    prueba::ReiniciarModelo(1, 2); // one day of two periods: 4 slots
    prueba::AnadirGrup("G1", "", "", "x.z.");
    prueba::AnadirGrup("G2", "", "", "..p.");
    prueba::AnadirProf("P1", "....");
    prueba::AnadirProf("P2", "...x");
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G1", .prof = "P1", .ncon = 2});
    prueba::AnadirFilaAsig({.asig = "FIS", .grup = "G1", .prof = "P2", .ncon = 2});
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "G2", .prof = "P1"});

    int32_t c[8];
    {
        prueba::EstadoGrabado estado;
        ContarDisponibilidad("*", "G1", "*", "*", 0, c);
        EXPECT_EQ(estado.textos, (std::vector<std::string>{" - Un momento ", " "}));
        EXPECT_EQ(estado.relojes, (std::vector<bool>{true, false}));
    }
    // The connection's two rows make one mark string: x . z x.
    EXPECT_EQ(std::vector<int32_t>(c, c + 8), (std::vector<int32_t>{0, 1, 1, 0, 0, 1, 0, 1}));

    // Every row of teacher P1: the connection (once) and G2's row.
    ContarDisponibilidad("*", "*", "P1", "*", 0, c);
    EXPECT_EQ(std::vector<int32_t>(c, c + 8), (std::vector<int32_t>{1, 1, 2, 0, 1, 1, 1, 1}));

    // A name matches only itself, a pattern every name it covers.
    ContarDisponibilidad("*", "*", "P", "*", 0, c);
    EXPECT_EQ(std::vector<int32_t>(c, c + 8), std::vector<int32_t>(8, 0));
    ContarDisponibilidad("*", "*", "P*", "*", 0, c);
    EXPECT_EQ(std::vector<int32_t>(c, c + 8), (std::vector<int32_t>{1, 1, 2, 0, 1, 1, 1, 1}));

    // Modes 1-3 count the entities' own mark strings.
    ContarDisponibilidad("*", "G*", "*", "*", 1, c);
    EXPECT_EQ(std::vector<int32_t>(c, c + 8), (std::vector<int32_t>{1, 1, 2, 0, 1, 1, 2, 0}));
    ContarDisponibilidad("*", "*", "P2", "*", 2, c);
    EXPECT_EQ(std::vector<int32_t>(c, c + 8), (std::vector<int32_t>{1, 0, 1, 0, 1, 0, 0, 1}));
}

TEST_F(Marcas, AcumularDisponibilidadPorPeriodoYMitad)
{
    prueba::ReiniciarModelo(2, 1);
    int32_t c[8] = {};
    AcumularDisponibilidad("xz.p", c);
    AcumularDisponibilidad("o.?d", c);
    EXPECT_EQ(std::vector<int32_t>(c, c + 8), (std::vector<int32_t>{1, 1, 1, 1, 1, 0, 2, 0}));
    // Bytes above 127 are no marks.
    AcumularDisponibilidad("\xBD" "az\x80", c);
    EXPECT_EQ(std::vector<int32_t>(c, c + 8), (std::vector<int32_t>{1, 1, 2, 1, 1, 1, 2, 0}));
}

} // namespace
