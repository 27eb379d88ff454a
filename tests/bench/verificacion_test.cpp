#include "bench/Sintetico.h"
#include "bench/Verificacion.h"

#include "model/Apila.h"
#include "model/Datos.h"
#include "model/Numerar.h"
#include "model/Ocupacion.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sintetico;

namespace {

bool Menciona(const InformeVerificacion& inf, const std::string& trozo)
{
    return std::any_of(inf.fallos.begin(), inf.fallos.end(),
                       [&](const std::string& f) { return f.find(trozo) != std::string::npos; });
}

// The small school organised and placed as its hidden timetable says: a
// complete, sound solution that each test then spoils in one way.
class Verificacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        Parametros p;
        ASSERT_TRUE(ParametrosPorNombre("small", 3, p));
        escuela_ = GenerarEscuela(p);
        ASSERT_TRUE(CargarEnModelo(escuela_));
        HacerComprobaciones = 0;
        ASSERT_EQ(Numerar(), 1);
        ASSERT_EQ(Apila(), 1);
        ASSERT_EQ(ColocarHorarioOculto(escuela_), 0);
        ASSERT_TRUE(VerificarSolucion().Correcta());
    }

    // A lone session with a group, and another lone session of another group.
    int Sola(int distintoGrupoDe = -1) const
    {
        for (int s = 0; s <= UltimaSesion; ++s) {
            const Sesion& x = ListaSesiones[s];
            if (x.Siguiente == s && x.Grup < PATRON && x.Prof < PATRON && x.Aula < PATRON &&
                (distintoGrupoDe < 0 || x.Grup != ListaSesiones[distintoGrupoDe].Grup) && x.Duracion == 2)
                return s;
        }
        return -1;
    }

    Escuela escuela_;
};

} // namespace

TEST_F(Verificacion, UnaSesionSinColocarSeCuentaYNoEsFallo)
{
    const int s = Sola();
    ASSERT_GE(s, 0);
    QuitarAnillo(s, ListaSesiones[s].Hueco);
    const InformeVerificacion inf = VerificarSolucion();
    EXPECT_TRUE(inf.Correcta());
    EXPECT_EQ(inf.sinColocar, 1);
    EXPECT_EQ(inf.colocadas + 1, inf.sesiones);
}

// Placed over another session's teacher: the record says two places at once
// and the grid, which kept the first session, no longer agrees.
TEST_F(Verificacion, UnProfesorEnDosSitiosALaVez)
{
    const int a = Sola();
    ASSERT_GE(a, 0);
    int b = -1;
    for (int s = 0; s <= UltimaSesion && b < 0; ++s) {
        const Sesion& x = ListaSesiones[s];
        if (s != a && x.Siguiente == s && x.Duracion == 2 && x.Grup != ListaSesiones[a].Grup &&
            x.Aula != ListaSesiones[a].Aula && x.Aula < PATRON)
            b = s;
    }
    ASSERT_GE(b, 0);
    QuitarAnillo(b, ListaSesiones[b].Hueco);
    ListaSesiones[b].Prof = ListaSesiones[a].Prof;
    // Its group and room may be busy then too; only the teacher matters here.
    ASSERT_EQ(PonerSesion(&ListaSesiones[b], b, ListaSesiones[a].Hueco, false), 1);
    const InformeVerificacion inf = VerificarSolucion();
    EXPECT_FALSE(inf.Correcta());
    EXPECT_TRUE(Menciona(inf, "profesor")) << inf.fallos.front();
    EXPECT_TRUE(Menciona(inf, "dos sitios a la vez"));
}

TEST_F(Verificacion, UnaSesionSobreUnaMarcaProhibida)
{
    const int s = Sola();
    ASSERT_GE(s, 0);
    const Sesion& x = ListaSesiones[s];
    EntidadHorario& g = ListaGrup[x.Grup];
    g.Cuadro[x.Hueco] = 'x';
    InformeVerificacion inf = VerificarSolucion();
    EXPECT_TRUE(Menciona(inf, "prohibido para el grupo")) << (inf.fallos.empty() ? "" : inf.fallos.front());
    // 'x' counts only while the prohibitions are respected; 'z' always.
    EXPECT_TRUE(VerificarSolucion(false).Correcta());
    g.Cuadro[x.Hueco] = 'z';
    EXPECT_FALSE(VerificarSolucion(false).Correcta());
    g.Cuadro[x.Hueco] = '.';
    // A preference code of the teacher that forbids the whole day.
    EntidadHorario& p = ListaProf[x.Prof];
    const int dia = x.Hueco / (2 * NumHoras);
    p.PREF[0] = static_cast<char>('A' + dia);
    p.PREF[1] = 'x';
    p.PREF[2] = '0';
    p.PREF[3] = static_cast<char>('0' + 2 * NumHoras);
    p.PREF[4] = 0;
    inf = VerificarSolucion();
    EXPECT_TRUE(Menciona(inf, "prohibido para el profesor"));
}

TEST_F(Verificacion, RejillasQueNoCasanConLasSesiones)
{
    const int s = Sola();
    ASSERT_GE(s, 0);
    // The record unplaced while the grids still hold it.
    const int hueco = ListaSesiones[s].Hueco;
    ListaSesiones[s].Hueco = -1;
    InformeVerificacion inf = VerificarSolucion();
    EXPECT_TRUE(Menciona(inf, "que no le toca")) << (inf.fallos.empty() ? "" : inf.fallos.front());
    ListaSesiones[s].Hueco = hueco;
    // Placed again elsewhere while its cells still hold it.
    const int otro = (hueco + 2 * NumHoras) % HuecosSemana();
    ListaSesiones[s].Hueco = otro;
    inf = VerificarSolucion();
    EXPECT_TRUE(Menciona(inf, "tiene la sesión " + std::to_string(s) + " en el hueco " + std::to_string(hueco) +
                                  ", que no le toca"));
    ListaSesiones[s].Hueco = hueco;
    // A grid cell freed under a placed session.
    const Sesion& x = ListaSesiones[s];
    ListaAula[x.Aula].Ocupacion[x.Hueco] = LIBRE;
    inf = VerificarSolucion();
    EXPECT_TRUE(Menciona(inf, "tiene libre el hueco"));
    EXPECT_EQ(inf.fallosTotales, 1);
}

TEST_F(Verificacion, UnAnilloPartidoEnDosHoras)
{
    int s = -1;
    for (int i = 0; i <= UltimaSesion && s < 0; ++i)
        if (ListaSesiones[i].Siguiente != i)
            s = i;
    ASSERT_GE(s, 0);
    const int otro = ListaSesiones[s].Siguiente;
    ListaSesiones[otro].Hueco = ListaSesiones[s].Hueco + 2 * NumHoras > HuecosSemana() - 1
                                    ? ListaSesiones[s].Hueco - 2 * NumHoras
                                    : ListaSesiones[s].Hueco + 2 * NumHoras;
    const InformeVerificacion inf = VerificarSolucion();
    EXPECT_TRUE(Menciona(inf, "no están a la misma hora"));
}

TEST(VerificacionSinSolucion, SinSolucionEnMemoriaEsUnFallo)
{
    Parametros p;
    ASSERT_TRUE(ParametrosPorNombre("small", 1, p));
    ASSERT_TRUE(CargarEnModelo(GenerarEscuela(p)));
    const InformeVerificacion inf = VerificarSolucion();
    EXPECT_FALSE(inf.Correcta());
    EXPECT_TRUE(Menciona(inf, "no hay solución"));
}
