#include "model/Ocupacion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

namespace {

using prueba::AnadirSesion;

class Ocupacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::ReiniciarModelo(5, 6); // 12 slots a day, 60 a week
        for (const char* g : {"G0", "G1", "G2"})
            prueba::AnadirGrup(g);
        for (const char* p : {"P0", "P1", "P2", "P3"})
            prueba::AnadirProf(p);
        for (const char* a : {"A0", "A1", "A2", "A3"})
            prueba::AnadirAula(a);
    }

    // Ring 0-1-2: session k has group, teacher and room k.
    void AnilloDeTres()
    {
        for (int k = 0; k < 3; ++k)
            AnadirSesion({.asig = k, .grup = k, .prof = k, .aula = k});
        prueba::EnlazarAnillo(0, 2);
    }

    static int32_t* Grup(int i) { return ListaGrup[i].Ocupacion; }
    static int32_t* Prof(int i) { return ListaProf[i].Ocupacion; }
    static int32_t* Aula(int i) { return ListaAula[i].Ocupacion; }

    // True when some grid holds one of the sessions in the slots [desde, hasta).
    static bool AlgunaCelda(int desde, int hasta, std::initializer_list<int> sesiones)
    {
        for (EntidadHorario* lista : {ListaGrup, ListaProf, ListaAula})
            for (int e = 0; e < 4; ++e)
                for (int c = desde; lista[e].Ocupacion && c < hasta; ++c)
                    for (int s : sesiones)
                        if (lista[e].Ocupacion[c] == s)
                            return true;
        return false;
    }
};

TEST_F(Ocupacion, UnAnilloSeColocaAunqueUnMiembroQueNoEsElPrimeroChoque)
{
    AnilloDeTres();
    const int otra = AnadirSesion({.asig = 9, .prof = 1});
    ASSERT_NE(PonerAnillo(otra, 14), 0);
    SolucionModificada = 0;

    EXPECT_NE(PonerAnillo(2, 14), 0);
    EXPECT_EQ(SolucionModificada, 1);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ObtenerSesion(k)->Hueco, 14);
    for (int c : {14, 15}) {
        EXPECT_EQ(Grup(1)[c], 1);
        EXPECT_EQ(Aula(1)[c], 1);
        EXPECT_EQ(Prof(1)[c], otra); // the busy teacher cell keeps the other session
        EXPECT_EQ(Grup(0)[c], 0);
        EXPECT_EQ(Prof(2)[c], 2);
    }
    EXPECT_EQ(Grup(0)[16], LIBRE);
}

TEST_F(Ocupacion, UnAnilloCuyoPrimerMiembroChocaNoDejaRastro)
{
    AnilloDeTres();
    const int otra = AnadirSesion({.asig = 9, .aula = 0});
    ASSERT_NE(PonerAnillo(otra, 14), 0);
    SolucionModificada = 0;

    EXPECT_EQ(PonerAnillo(1, 14), 0);
    EXPECT_EQ(SolucionModificada, 1);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ObtenerSesion(k)->Hueco, LIBRE);
    EXPECT_FALSE(AlgunaCelda(12, 24, {0, 1, 2}));
    EXPECT_EQ(Aula(0)[14], otra);
    EXPECT_EQ(ObtenerSesion(otra)->Hueco, 14);
}

TEST_F(Ocupacion, QuitarAnilloLiberaConMenosUnoYMenosDos)
{
    AnilloDeTres();
    ASSERT_NE(PonerAnillo(0, 14), 0);
    SolucionModificada = 0;

    EXPECT_EQ(QuitarAnillo(2, 20), 14); // any slot of the day; the first cell found
    EXPECT_EQ(SolucionModificada, 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ObtenerSesion(k)->Hueco, LIBRE);
        for (int c : {14, 15}) {
            EXPECT_EQ(Grup(k)[c], LIBRE);
            EXPECT_EQ(Prof(k)[c], LIBERADO);
            EXPECT_EQ(Aula(k)[c], LIBERADO);
        }
    }
    // A freed cell is free for the next placement.
    EXPECT_NE(PonerAnillo(0, 14), 0);
    EXPECT_EQ(Prof(0)[14], 0);
    // Nothing of the ring on another day: -1 and nothing cleared.
    EXPECT_EQ(QuitarSesion(ObtenerSesion(0), 0, 40, -1), -1);
    EXPECT_EQ(Grup(0)[14], 0);
}

TEST_F(Ocupacion, ElDiaDeUnHuecoNegativoSaleDeLaDivisionEntera)
{
    // Division truncates: -1 to -11 name the first day; -12 and 60 no day.
    const int s = AnadirSesion({.grup = 0, .prof = 0, .aula = 0});
    const struct {
        int hueco;
        int celda;
    } casos[] = {{-1, 2}, {-11, 2}, {-12, -1}, {60, -1}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.hueco);
        ASSERT_NE(PonerAnillo(s, 2), 0);
        EXPECT_EQ(QuitarAnillo(s, k.hueco), k.celda);
        EXPECT_EQ(ObtenerSesion(s)->Hueco, LIBRE);
        EXPECT_EQ(Grup(0)[2], k.celda < 0 ? s : LIBRE);
        EXPECT_EQ(Prof(0)[3], k.celda < 0 ? s : LIBERADO);
        QuitarAnillo(s, 2);
    }
}

TEST_F(Ocupacion, LaSesionUsaLaEntidadReasignadaOLaElegida)
{
    const int s = AnadirSesion({.grup = 0, .prof = PATRON, .aula = 0});
    Sesion* x = ObtenerSesion(s);
    x->GrupReasig = 1;
    x->ProfElegido = 2;
    x->AulaReasig = 3;
    ASSERT_EQ(PonerSesion(x, s, 4, true), 1);
    EXPECT_EQ(Grup(1)[4], s);
    EXPECT_EQ(Grup(0)[4], LIBRE);
    EXPECT_EQ(Prof(2)[5], s);
    EXPECT_EQ(Aula(3)[5], s);
    EXPECT_EQ(Aula(0)[5], LIBRE);

    EXPECT_EQ(QuitarAnillo(s, 4), 4);
    EXPECT_EQ(Grup(1)[4], LIBRE);
    EXPECT_EQ(Prof(2)[4], LIBERADO);
    EXPECT_EQ(Aula(3)[4], LIBERADO);

    // A teacher reassigned after placement: both grids are cleared.
    const int t = AnadirSesion({.grup = 2, .prof = 0});
    ASSERT_NE(PonerAnillo(t, 24), 0);
    ObtenerSesion(t)->ProfReasig = 3;
    QuitarAnillo(t, 24);
    EXPECT_EQ(Prof(0)[24], LIBERADO);
    EXPECT_EQ(Prof(0)[25], LIBERADO);
}

// The daily counts of the teachers' grids, kept on every put and take, equal
// a count of the grids after each step: a 'G' session never counts, a
// reassigned teacher after placement is cleared from both grids, a cell that
// a non-strict put finds taken is not counted twice.
TEST_F(Ocupacion, LasCuentasDiariasDeLosProfesoresSiguenCadaPonerYQuitar)
{
    CargaDiariaProf carga;
    CargaProf = &carga;
    auto contar = [](int t, int d) {
        int n = 0;
        for (int c = d * 12; c < (d + 1) * 12; ++c)
            n += Prof(t)[c] >= 0 && ObtenerSesion(Prof(t)[c])->TIPO != 'G';
        return n;
    };
    auto comprobar = [&](const char* paso) {
        for (int t = 0; t < 4; ++t)
            for (int d = 0; d < 5; ++d)
                EXPECT_EQ(carga.Cuenta(t, d), contar(t, d)) << paso << ": teacher " << t << " day " << d;
    };
    const int a = AnadirSesion({.grup = 0, .prof = 0, .duracion = 3});
    const int g = AnadirSesion({.grup = 1, .prof = 0, .tipo = 'G'});
    const int r = AnadirSesion({.grup = 2, .prof = 1});
    const int e = AnadirSesion({.grup = 0, .prof = PATRON});
    ObtenerSesion(e)->ProfElegido = 2;
    const int q = AnadirSesion({.grup = 1, .prof = 2});
    ObtenerSesion(q)->ProfReasig = 3;
    carga.Rehacer();
    ASSERT_NE(PonerAnillo(a, 10), 0); // over the day's end into day 1
    ASSERT_NE(PonerAnillo(g, 2), 0);
    ASSERT_NE(PonerAnillo(r, 26), 0);
    ASSERT_NE(PonerAnillo(e, 40), 0);
    ASSERT_NE(PonerAnillo(q, 50), 0);
    comprobar("placed");
    EXPECT_EQ(carga.Cuenta(0, 0), 2);
    EXPECT_EQ(carga.Cuenta(0, 1), 1);
    ASSERT_EQ(PonerSesion(ObtenerSesion(g), g, 10, false), 1); // the teacher's cells are a's
    comprobar("non-strict put over a taken cell");
    ObtenerSesion(r)->ProfReasig = 3;
    QuitarAnillo(r, 26);
    QuitarAnillo(e, 40);
    QuitarAnillo(a, 10);
    QuitarAnillo(q, 50);
    comprobar("taken");
    carga.Rehacer();
    comprobar("counted again");
    CargaProf = nullptr;
}

TEST_F(Ocupacion, PonerSesionRechazaIndicesYHuecosFuera)
{
    const int s = AnadirSesion({.grup = 0});
    EXPECT_EQ(PonerSesion(ObtenerSesion(s), s + 1, 0, true), 0);
    EXPECT_EQ(PonerSesion(ObtenerSesion(s), -1, 0, true), 0);
    EXPECT_EQ(PonerSesion(ObtenerSesion(s), s, 60, true), 0);
    EXPECT_EQ(PonerSesion(ObtenerSesion(s), s, -3, false), 0);
    EXPECT_EQ(ObtenerSesion(s)->Hueco, LIBRE);
    // A session running past the last slot of the week is refused when strict.
    EXPECT_EQ(PonerSesion(ObtenerSesion(s), s, 59, true), 0);
    EXPECT_EQ(Grup(0)[59], LIBRE);
    EXPECT_EQ(ObtenerSesion(s)->Hueco, LIBRE);
}

TEST_F(Ocupacion, MismoAnillo)
{
    AnilloDeTres();
    const int sola = AnadirSesion({});
    EXPECT_EQ(MismoAnillo(0, 0), 1);
    EXPECT_EQ(MismoAnillo(0, 2), 1);
    EXPECT_EQ(MismoAnillo(2, 1), 1);
    EXPECT_EQ(MismoAnillo(0, sola), 0);
    EXPECT_EQ(MismoAnillo(sola, sola), 1);
    EXPECT_EQ(MismoAnillo(0, -1), 0);
    EXPECT_EQ(MismoAnillo(-1, 0), 0);
}

TEST_F(Ocupacion, UnAnilloRotoNuncaDaVueltasNiLeeFueraDeLaTabla)
{
    for (int k = 0; k < 3; ++k)
        AnadirSesion({.asig = 1, .grup = k, .prof = k});
    // 0 -> 1 -> 2 -> 1: the walk never comes back to 0, so it is no free ring.
    ObtenerSesion(0)->Siguiente = 1;
    ObtenerSesion(1)->Siguiente = 2;
    ObtenerSesion(2)->Siguiente = 1;
    EXPECT_EQ(MismoAnillo(0, 2), 1);
    EXPECT_EQ(MismoAnillo(0, 7), 0);
    PonerAnillo(0, 0);
    QuitarAnillo(0, 0);
    EXPECT_FALSE(AlgunaCelda(0, 12, {0, 1, 2}));
    Sesion plantillas[3] = {*ObtenerSesion(0), *ObtenerSesion(1), *ObtenerSesion(2)};
    int salida[4];
    EXPECT_EQ(BuscarAnilloLibre(plantillas, salida, 3), 0);

    // Links outside the table end the walk.
    ObtenerSesion(0)->Siguiente = 50000;
    ObtenerSesion(1)->Siguiente = -7;
    EXPECT_EQ(MismoAnillo(0, 50000), 0);
    EXPECT_EQ(MismoAnillo(1, -7), 0);
    EXPECT_NE(PonerAnillo(0, 24), 0);
    EXPECT_EQ(ObtenerSesion(0)->Hueco, 24);
    EXPECT_EQ(QuitarAnillo(1, 24), -1);
    EXPECT_EQ(BuscarAnilloLibre(plantillas, salida, 1), 0);
}

TEST_F(Ocupacion, BuscarAnilloLibreEmparejaUnoAUno)
{
    // Ring 0-1 and a lone 2, all alike.
    AnadirSesion({.asig = 4, .grup = 0});
    AnadirSesion({.asig = 4, .grup = 0});
    prueba::EnlazarAnillo(0, 1);
    AnadirSesion({.asig = 4, .grup = 0});
    Sesion plantillas[2] = {*ObtenerSesion(0), *ObtenerSesion(1)};
    int salida[3];

    EXPECT_EQ(BuscarAnilloLibre(plantillas, salida, 1), 1);
    EXPECT_EQ(salida[0], 2); // never a member of the larger ring
    EXPECT_EQ(salida[1], -1);

    EXPECT_EQ(BuscarAnilloLibre(plantillas, salida, 2), 1);
    EXPECT_EQ(salida[0], 0);
    EXPECT_EQ(salida[1], 1); // each template used once
    EXPECT_EQ(salida[2], -1);

    // A placed session is not free.
    ASSERT_NE(PonerAnillo(2, 0), 0);
    EXPECT_EQ(BuscarAnilloLibre(plantillas, salida, 1), 0);
    EXPECT_EQ(salida[0], -1);
    EXPECT_EQ(BuscarAnilloLibre(plantillas, salida, 0), 0);
    EXPECT_EQ(salida[0], -1);
}

TEST_F(Ocupacion, BuscarAnilloLibreSigueElOrdenDeLasPlantillas)
{
    AnadirSesion({.asig = 1, .grup = 0});
    AnadirSesion({.asig = 2, .grup = 0, .duracion = 3});
    prueba::EnlazarAnillo(0, 1);
    Sesion plantillas[2] = {*ObtenerSesion(1), *ObtenerSesion(0)};
    int salida[3];
    EXPECT_EQ(BuscarAnilloLibre(plantillas, salida, 2), 1);
    EXPECT_EQ(salida[0], 1);
    EXPECT_EQ(salida[1], 0);

    // Any field of the template that differs: no ring.
    plantillas[1].NumAlum = 30;
    EXPECT_EQ(BuscarAnilloLibre(plantillas, salida, 2), 0);
}

class DiasContiguos : public Ocupacion {
protected:
    // The subject 0 of group 0 placed on the given days; the session tested
    // belongs to a row with that session split.
    int Preparar(const char* sesi, std::initializer_list<int> dias, char tipo = 0)
    {
        const int fila = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .sesi = sesi, .tipo = tipo});
        for (int d : dias) {
            const int s = AnadirSesion({.fila = fila, .asig = 0, .grup = 0});
            EXPECT_NE(PonerAnillo(s, d * 12 + 2), 0);
        }
        return AnadirSesion({.fila = fila, .asig = 0, .grup = 0, .tipo = tipo});
    }
    static int Permitido(int s, int dia) { return PermitidoDiasContiguos(ObtenerSesion(s), dia * 12, true); }
};

constexpr int LUN = 0, MAR = 1, MIE = 2, JUE = 3;

TEST_F(DiasContiguos, TresSesionesEnCincoDias)
{
    EXPECT_EQ(Permitido(Preparar("111", {MAR}), MIE), 1);
}

TEST_F(DiasContiguos, TresSesionesMartesYJueves)
{
    EXPECT_EQ(Permitido(Preparar("111", {MAR, JUE}), MIE), 0);
}

TEST_F(DiasContiguos, TresSesionesLunesYMartes)
{
    const int s = Preparar("111", {LUN, MAR});
    EXPECT_EQ(Permitido(s, MIE), 0);
    EXPECT_EQ(Permitido(s, JUE), 1);
    EXPECT_EQ(PermitidoDiasContiguos(ObtenerSesion(s), MIE * 12, false), 1);
}

TEST_F(DiasContiguos, DosSesionesNoEnDiasSeguidos)
{
    const int s = Preparar("2\xBD" "1\xBD", {LUN}); // two sessions: "½" is no session
    EXPECT_EQ(Permitido(s, MAR), 0);
    EXPECT_EQ(Permitido(s, MIE), 1);
    ListaGrup[0].Ocupacion[2] = LIBRE;
    ListaGrup[0].Ocupacion[3] = LIBRE;
    const int t = AnadirSesion({.fila = ObtenerSesion(s)->FilaAsig, .asig = 0, .grup = 0});
    ASSERT_NE(PonerAnillo(t, MIE * 12), 0);
    EXPECT_EQ(Permitido(s, MAR), 0);
}

TEST_F(DiasContiguos, CuatroSesionesYLosTiposGYBSiempre)
{
    EXPECT_EQ(Permitido(Preparar("1111", {LUN, MIE}), MAR), 1);
    // The subject stays on Monday and Wednesday.
    EXPECT_EQ(Permitido(Preparar("11", {}), MAR), 0);
    EXPECT_EQ(Permitido(Preparar("11", {}, 'G'), MAR), 1);
    EXPECT_EQ(Permitido(Preparar("11", {}, 'B'), MAR), 1);
}

TEST_F(DiasContiguos, CuentaElAnilloConElGrupoPropioNoElReasignado)
{
    const int fila = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G0", .sesi = "11"});
    // Monday: a session of another subject in G0 whose ring holds subject 0 of
    // group 0, reassigned to G2.
    const int x = AnadirSesion({.asig = 7, .grup = 0});
    const int y = AnadirSesion({.asig = 0, .grup = 0});
    ObtenerSesion(y)->GrupReasig = 2;
    prueba::EnlazarAnillo(x, y);
    ASSERT_NE(PonerAnillo(x, 0), 0);
    EXPECT_EQ(Grup(2)[0], y);
    const int s = AnadirSesion({.fila = fila, .asig = 0, .grup = 0});
    EXPECT_EQ(Permitido(s, MAR), 0);
}

} // namespace
