#include "model/Textos.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct CasoComodin {
    const char* patron;
    const char* nombre;
    bool ignorar;
    int esperado;
};

TEST(Textos, CoincideComodinSoloHonraElAsteriscoEnLosExtremos)
{
    const CasoComodin casos[] = {
        {"AB*", "ABC", false, 1},   {"AB*", "XABC", false, 0}, {"*BC", "ABC", false, 1},
        {"*BC", "BC", false, 1},    {"*B", "ABC", false, 1},   {"*X", "ABC", false, 0},
        {"A*C", "ABC", false, 0},   {"*", "", false, 1},       {"*", "ABC", false, 1},
        {"ab*", "ABC", true, 1},    {"ab*", "ABC", false, 0},  {"", "", false, 1},
        {"", "A", false, 0},        {"ABC", "ABC", false, 1},  {"ABC", "ABCD", false, 0},
        {"abc", "ABC", true, 1},    {"*b", "ABC", true, 1},
        // A "*" at both ends: a prefix whose text begins with a literal "*".
        {"*X*", "*XY", false, 1},   {"*X*", "AXY", false, 0},  {"**", "*A", false, 1},
        // Only ASCII letters change case; "½" and accented bytes stay as they are.
        {"a\xBD*", "A\xBD" "B", true, 1}, {"\xE9*", "\xC9", true, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CoincideComodin(c.patron, c.nombre, c.ignorar), c.esperado)
            << c.patron << " / " << c.nombre << " / " << c.ignorar;
}

TEST(Textos, CoincideComodinComparaCopiasDeCientoVeintisieteCaracteres)
{
    std::string largo(300, 'A');
    std::string otro = largo;
    otro[200] = 'B';
    EXPECT_EQ(CoincideComodin(largo.c_str(), otro.c_str(), false), 1);
    otro[100] = 'B';
    EXPECT_EQ(CoincideComodin(largo.c_str(), otro.c_str(), false), 0);
}

TEST(Textos, QuitarBlancos)
{
    char texto[] = "  AB  ";
    EXPECT_STREQ(QuitarBlancosFinal(texto), "  AB");
    EXPECT_STREQ(QuitarBlancosInicio(texto), "AB");
    char blancos[] = "   ";
    EXPECT_STREQ(QuitarBlancosFinal(blancos), "");
    char blancos2[] = "   ";
    EXPECT_STREQ(QuitarBlancosInicio(blancos2), "");
    char vacio[] = "";
    EXPECT_STREQ(QuitarBlancosInicio(QuitarBlancosFinal(vacio)), "");
}

TEST(Textos, CopiarEnPosicionNoEscribeElTerminadorYRespetaLaCapacidad)
{
    char linea[11] = "..........";
    CopiarEnPosicion(linea, "AB", 3);
    EXPECT_STREQ(linea, "...AB.....");
    CopiarEnPosicion(linea, "XYZW", 8, sizeof linea);
    EXPECT_STREQ(linea, "...AB...XY");
    CopiarEnPosicion(linea, "Q", 10, sizeof linea);
    EXPECT_STREQ(linea, "...AB...XY");
}

class Busquedas : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::ReiniciarModelo();
        prueba::AnadirProf("MAT");
        prueba::AnadirProf("LEN");
        prueba::AnadirNomAsg("FIS");
        prueba::AnadirNomAsg("QUI");
        prueba::AnadirNomAsg("FIS");
    }
};

TEST_F(Busquedas, BuscarEntidadDistingueNombreExactoPatronYNada)
{
    PNumLista = &NumProf;
    EXPECT_EQ(BuscarEntidad(ListaProf, "M*", -1), -1);
    EXPECT_EQ(BuscarEntidad(ListaProf, "LEN", -1), 1);
    EXPECT_EQ(BuscarEntidad(ListaProf, "FIS", -1), -2);
    // The skipped record still matches as a pattern.
    EXPECT_EQ(BuscarEntidad(ListaProf, "LEN", 1), -1);
    EXPECT_EQ(BuscarEntidad(ListaProf, "", -1), -2);
    EXPECT_EQ(BuscarEntidad(ListaProf, "*", -1), -1);
    // Only the first *PNumLista records are searched.
    int32_t uno = 1;
    PNumLista = &uno;
    EXPECT_EQ(BuscarEntidad(ListaProf, "LEN", -1), -2);
    // A count past the array is never walked beyond it.
    int32_t enorme = 100000;
    PNumLista = &enorme;
    EXPECT_EQ(BuscarEntidad(ListaProf, "ZZZ", -1), -2);
    PNumLista = nullptr;
    EXPECT_EQ(BuscarEntidad(ListaProf, "LEN", -1), -2);
}

TEST_F(Busquedas, DentroDeUnAmbitoDeConsultasLasRespuestasSonLasMismas)
{
    prueba::AnadirProf("LEN"); // a repeated name: the first one answers
    // A name that fills its field, with no terminator.
    std::memcpy(ListaProf[prueba::AnadirProf("X")].ABREV, "ABCDE", 5);
    PNumLista = &NumProf;
    const std::pair<const char*, int> casos[] = {{"MAT", 0},    {"LEN", 1},     {"M*", -1},   {"*", -1},
                                                 {"FIS", -2},   {"", -2},       {"LE", -2},   {"ABCDE", 3},
                                                 {"ABCD", -2},  {"ABCDEF", -2}, {"MATES", -2}};
    for (const auto& [nombre, esperado] : casos)
        EXPECT_EQ(BuscarEntidad(ListaProf, nombre, -1), esperado) << nombre;
    {
        AmbitoConsultas consultas;
        for (const auto& [nombre, esperado] : casos)
            EXPECT_EQ(BuscarEntidad(ListaProf, nombre, -1), esperado) << nombre;
        // A skipped index and a smaller count are honoured inside the scope too.
        EXPECT_EQ(BuscarEntidad(ListaProf, "LEN", 1), 2);
        EXPECT_EQ(BuscarEntidad(ListaProf, "LEN", 2), 1);
        EXPECT_EQ(BuscarEntidad(ListaProf, "MAT", 0), -1);
        EXPECT_EQ(BuscarEntidad(ListaProf, "FIS", 0), -2);
        int32_t uno = 1;
        PNumLista = &uno;
        EXPECT_EQ(BuscarEntidad(ListaProf, "LEN", -1), -2);
        PNumLista = &NumProf;
        EXPECT_EQ(BuscarEntidad(ListaProf, "LEN", -1), 1);
    }
    // Names changed between two scopes are found under their new names, also
    // by the answers to patterns asked in the first scope.
    std::strcpy(ListaProf[1].ABREV, "ING");
    std::strcpy(ListaProf[0].ABREV, "FIS");
    AmbitoConsultas consultas;
    EXPECT_EQ(BuscarEntidad(ListaProf, "ING", -1), 1);
    EXPECT_EQ(BuscarEntidad(ListaProf, "LEN", -1), 2);
    EXPECT_EQ(BuscarEntidad(ListaProf, "M*", -1), -2);
    EXPECT_EQ(BuscarEntidad(ListaProf, "FIS", 0), -1);
    EXPECT_EQ(BuscarEntidad(ListaProf, "*S", -1), -1);
}

TEST_F(Busquedas, MuchosNombresRepetidosDanDentroDeUnAmbitoLoMismoQueFuera)
{
    // Enough names of scattered letters for the scope's table to put several
    // in one slot: every name, a repeated one with its first index skipped,
    // and names not there.
    std::vector<std::string> nombres = {"", "Q1", "ZZZZZ"};
    uint32_t semilla = 12345;
    for (int i = 0; i < 390; ++i) {
        std::string n;
        for (int k = 0; k < 4; ++k) {
            semilla = semilla * 1103515245u + 12345u;
            n += static_cast<char>('A' + (semilla >> 16) % 26);
        }
        if (i % 7 == 6)
            n = nombres[nombres.size() - 3];
        prueba::AnadirProf(n.c_str());
        nombres.push_back(n);
    }
    prueba::AnadirProf("");
    PNumLista = &NumProf;
    std::vector<std::pair<int, int>> fuera;
    for (const std::string& n : nombres) {
        const int primera = BuscarEntidad(ListaProf, n.c_str(), -1);
        fuera.emplace_back(primera, BuscarEntidad(ListaProf, n.c_str(), std::max(primera, 0)));
    }
    AmbitoConsultas consultas;
    for (size_t k = 0; k < nombres.size(); ++k) {
        const int primera = BuscarEntidad(ListaProf, nombres[k].c_str(), -1);
        ASSERT_EQ(primera, fuera[k].first) << nombres[k];
        ASSERT_EQ(BuscarEntidad(ListaProf, nombres[k].c_str(), std::max(primera, 0)), fuera[k].second) << nombres[k];
    }
}

TEST_F(Busquedas, FilasDeConexionSoloDentroDeUnAmbito)
{
    prueba::AnadirFilaAsig({.asig = "FIS", .grup = "1A", .prof = "MAT", .ncon = 3});
    prueba::AnadirFilaAsig({.asig = "QUI", .grup = "1A", .prof = "LEN"});
    prueba::AnadirFilaAsig({.asig = "QUI", .grup = "1B", .prof = "LEN", .ncon = 3});
    EXPECT_EQ(FilasDeConexion(3), nullptr);
    {
        AmbitoConsultas consultas;
        ASSERT_NE(FilasDeConexion(3), nullptr);
        EXPECT_EQ(*FilasDeConexion(3), (std::vector<int32_t>{0, 2}));
        EXPECT_TRUE(FilasDeConexion(4)->empty());
    }
    // A later scope sees the rows as they are then: a number changed, a row added.
    ObtenerFilaAsig(0)->NCON = 4;
    {
        AmbitoConsultas consultas;
        EXPECT_EQ(*FilasDeConexion(3), (std::vector<int32_t>{2}));
        EXPECT_EQ(*FilasDeConexion(4), (std::vector<int32_t>{0}));
    }
    prueba::AnadirFilaAsig({.asig = "FIS", .grup = "1B", .prof = "MAT", .ncon = 4});
    AmbitoConsultas consultas;
    EXPECT_EQ(*FilasDeConexion(4), (std::vector<int32_t>{0, 3}));
}

TEST_F(Busquedas, BuscarNomAsgSaltaElIndiceDado)
{
    // The same answers inside a scope, where exact names are hashed.
    for (const bool enAmbito : {false, true}) {
        SCOPED_TRACE(enAmbito);
        std::optional<AmbitoConsultas> consultas;
        if (enAmbito)
            consultas.emplace();
        EXPECT_EQ(BuscarNomAsg("FIS", -1), 0);
        EXPECT_EQ(BuscarNomAsg("FIS", 0), 2);
        EXPECT_EQ(BuscarNomAsg("QUI", 1), -1);
        EXPECT_EQ(BuscarNomAsg("F*", -1), -1);
        EXPECT_EQ(BuscarNomAsg("", -1), -1);
    }
    // A subject renamed between two scopes is found under its new name only,
    // and a record past the count is not found.
    std::strcpy(ListaNomAsg[0].ABREV, "MUS");
    AmbitoConsultas consultas;
    EXPECT_EQ(BuscarNomAsg("MUS", -1), 0);
    EXPECT_EQ(BuscarNomAsg("FIS", -1), 2);
    NumNomAsg = 2;
    EXPECT_EQ(BuscarNomAsg("FIS", -1), -1);
}

TEST_F(Busquedas, BuscarFilaAsigHallaLaPrimeraYLaDeLaConexion)
{
    prueba::AnadirFilaAsig({.asig = "FIS", .grup = "1A", .prof = "MAT"});
    prueba::AnadirFilaAsig({});
    prueba::AnadirFilaAsig({.asig = "FIS", .grup = "1A", .prof = "MAT", .ncon = 4});
    EXPECT_EQ(BuscarFilaAsig("FIS", "1A", "MAT"), 0);
    EXPECT_EQ(BuscarFilaAsig("FIS", "1A", "LEN"), -1);
    // An erased row answers only to an empty subject.
    EXPECT_EQ(BuscarFilaAsig("", "", ""), 1);
    EXPECT_EQ(BuscarFilaAsig("FIS", "", ""), -1);
    EXPECT_EQ(BuscarFilaAsigConexion("FIS", "1A", "MAT", 4), 2);
    EXPECT_EQ(BuscarFilaAsigConexion("FIS", "1A", "MAT", NINGUNO), 0);
    EXPECT_EQ(BuscarFilaAsigConexion("FIS", "1A", "MAT", 5), -1);
}

// Records every call so that the exact sequence of the sort shows.
struct Registro {
    explicit Registro(std::vector<int> valores) : v(std::move(valores)) {}
    std::vector<int> v;
    std::vector<std::pair<int, int>> cambios;
    int comparaciones = 0;
    void Ordenar()
    {
        OrdenarShell(
            static_cast<int>(v.size()),
            [this](int a, int b) {
                ++comparaciones;
                return v[a] - v[b];
            },
            [this](int a, int b) {
                cambios.emplace_back(a, b);
                std::swap(v[a], v[b]);
            });
    }
};

TEST(Textos, OrdenarShellSigueLaSecuenciaDeSaltos)
{
    Registro r({5, 4, 3, 2, 1});
    r.Ordenar();
    EXPECT_EQ(r.v, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(r.cambios, (std::vector<std::pair<int, int>>{{0, 2}, {1, 3}, {2, 4}, {0, 2}}));

    // Equal items are never swapped.
    Registro iguales({7, 7, 7, 7});
    iguales.Ordenar();
    EXPECT_TRUE(iguales.cambios.empty());

    for (int n : {0, 1}) {
        Registro corto(std::vector<int>(n, 3));
        corto.Ordenar();
        EXPECT_EQ(corto.comparaciones, 0);
        EXPECT_TRUE(corto.cambios.empty());
    }

    Registro mezcla({9, -2, 14, 0, 3, 3, 8, -7, 21, 5, 1});
    mezcla.Ordenar();
    EXPECT_TRUE(std::is_sorted(mezcla.v.begin(), mezcla.v.end()));
}

} // namespace
