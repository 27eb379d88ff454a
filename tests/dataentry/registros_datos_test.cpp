// The record handlers of the data window without the window: a repeated
// abbreviation and its warnings, the order buttons, the teacher's shares of
// the distribution, the preference summary texts and the colour attributes
// of a record.
#include "dataentry/Colores.h"
#include "dataentry/RegistrosDatos.h"
#include "dataentry/ResumenPreferencias.h"

#include "dataentry/Transferencias.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Externos.h"
#include "shell/Configuracion.h"
#include "shell/TDataMod.h"
#include "shell/TablasTrabajo.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using prueba_db::CarpetaTemporal;

namespace {

// Each test gets the model reset to a 5 x 6 week, the tables created in a temporary folder, the
// database defined there and a data module opened over it.
class RegistrosDatos : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::ReiniciarModelo(5, 6);
        ComprobacionActiva = 0;
        NumErrores = 0;
        CrearTablas(dir.Ruta());
        db::DefinirBaseDatos("Talvex", dir.Ruta());
        dm = std::make_unique<TDataMod>();
    }
    void TearDown() override
    {
        dm.reset();
        // Reset here because OrdenarAulasPorNombre turns a solution on.
        HaySolucion = 0;
    }
    // Walks the table from its first record to its end, so it leaves the cursor at Eof.
    std::vector<std::string> Abrevs(db::Cursor& t)
    {
        std::vector<std::string> v;
        for (t.First(); !t.Eof(); t.Next())
            v.push_back(t.AsString("ABREV"));
        return v;
    }

    CarpetaTemporal dir;
    std::unique_ptr<TDataMod> dm;
    MensajesGuion mensajes;
};

TEST_F(RegistrosDatos, AbreviaturaRepetida)
{
    struct Caso {
        ClaseEntidad clase;
        db::Cursor* tabla;
        void (*volcar)(TDataMod&);
        int (*anadir)(const char*);
        const char* mensaje;
    };
    // One case per record kind, each with its table, the functions that fill memory and copy it to
    // the table, and the warning the kind shows.
    const Caso casos[] = {
        {ClaseEntidad::Profesor, &dm->TablaProf, VolcarProfATabla, [](const char* a) { return prueba::AnadirProf(a); },
         "Este profesor ya existe."},
        {ClaseEntidad::Grupo, &dm->TablaGrup, VolcarGrupATabla, [](const char* a) { return prueba::Grupo(a); },
         "Este grupo ya existe."},
        {ClaseEntidad::Aula, &dm->TablaAula, VolcarAulaATabla, [](const char* a) { return prueba::AnadirAula(a); },
         "Este aula ya existe."},
    };
    for (const Caso& c : casos) {
        prueba::ReiniciarModelo(5, 6);
        // "AB" appears twice, at records 1 and 4, and "ab" differs from it only in letter case.
        for (const char* a : {"AB", "ab", "CD", "AB"})
            c.anadir(a);
        c.volcar(*dm);
        db::Cursor& t = *c.tabla;
        t.First();
        t.Next(); // "ab": letter case counts
        // On "ab" the count is 1, which is the record alone, so no warning is shown.
        EXPECT_EQ(ContarAbrevRepetida(t), 1);
        EXPECT_FALSE(AvisarAbrevRepetida(t, c.clase));
        t.Last();
        mensajes.Espera(ui::IDOK, c.mensaje);
        // On the last "AB" the repeat is found; the warning is shown, true is returned and the
        // cursor returns to record 4.
        EXPECT_TRUE(AvisarAbrevRepetida(t, c.clase));
        EXPECT_EQ(t.RecNo(), 4) << "the table comes back to its record";
        EXPECT_EQ(mensajes.Cajas().back().titulo, "Atención");
    }
    EXPECT_TRUE(mensajes.Agotado());
}

TEST_F(RegistrosDatos, OrdenarAulasPorNombre)
{
    // Name order (Biblioteca, Laboratorio, Taller) differs from abbreviation order, so sorting by
    // name must give A2, A3, A1.
    const char* nombres[][2] = {{"A1", "Taller"}, {"A2", "Biblioteca"}, {"A3", "Laboratorio"}};
    for (auto& n : nombres) {
        const int i = prueba::AnadirAula(n[0]);
        std::strcpy(ListaAula[i].NOMBRE, n[1]);
        // Numbers 1..3 show whether a record keeps its own N when it moves.
        ListaAula[i].N = static_cast<int16_t>(i + 1);
    }
    VolcarAulaATabla(*dm);
    // An order button's index maps to an index name; a button with no order gives an empty name.
    EXPECT_EQ(IndiceOrden(ClaseEntidad::Aula, 2), "NOMBRE");
    EXPECT_EQ(IndiceOrden(ClaseEntidad::Grupo, 3), "TNCG");
    EXPECT_EQ(IndiceOrden(ClaseEntidad::Profesor, 5), "");

    HaySolucion = 1;
    mensajes.Espera(ui::IDOK, "No se puede reordenar mientras haya una solución abierta");
    EXPECT_FALSE(Reordenar(*dm, ClaseEntidad::Aula, 2));
    EXPECT_STREQ(ListaAula[0].ABREV, "A1");
    HaySolucion = 0;

    EXPECT_TRUE(Reordenar(*dm, ClaseEntidad::Aula, 2));
    EXPECT_STREQ(ListaAula[0].ABREV, "A2");
    EXPECT_STREQ(ListaAula[1].ABREV, "A3");
    EXPECT_STREQ(ListaAula[2].ABREV, "A1");
    EXPECT_EQ(ListaAula[2].N, 1) << "the numbers stay";
    EXPECT_EQ(Abrevs(dm->TablaAula), (std::vector<std::string>{"A2", "A3", "A1"}));
}

TEST_F(RegistrosDatos, RepartosDeUnProfesor)
{
    prueba::Grupo("1A", "1ESO", "A");
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "*", .nhoras = "3", .sesi = "111"});
    prueba::AnadirAsigProf("MAT", "1ESO", "A", {{"P9", 1}, {"P1", 2}});
    // The "*" row's shares go to P9 with one group and P1 with two; P1 therefore gets 2 groups of
    // a 3-hour subject, 6.0 h.
    EXPECT_EQ(LineasAsigDeProf("P1"), (std::vector<std::string>{"2 grupos de MAT niv 1ESO cur A (6.0 h)"}));
    EXPECT_TRUE(LineasAsigDeProf("P2").empty());
}

TEST_F(RegistrosDatos, ResumenDePreferenciasDeProfesores)
{
    ConfiguracionPorDefecto();
    NumDias = 5;
    NumHoras = 6;
    MediasHoras = 0;
    prueba::AnadirProf("MA", "xp..z");
    prueba::AnadirProf("MB", "x");
    prueba::AnadirProf("LC");
    auto t = TextosResumenPref(2, {});
    // Nine rows: three headings, then one per period of the 6, with row 3 labelled " 1".
    ASSERT_EQ(t.size(), 9u);
    ASSERT_EQ(t[0].size(), 11u);
    EXPECT_EQ(t[0][1], NombresDias[0]);
    EXPECT_EQ(t[1][0], "Hora");
    EXPECT_EQ(t[1][1], "") << "no half headings without half periods";
    EXPECT_EQ(t[2][2], ".p/xz");
    EXPECT_EQ(t[3][0], " 1");
    EXPECT_EQ(t[3][1], "1/2");
    EXPECT_EQ(t[3][2], "3/0");
    EXPECT_EQ(t[4][1], "3/0");
    EXPECT_EQ(t[5][1], "2/1");
    EXPECT_EQ(t[8][10], "3/0");
    PatronesResumen p;
    p.prof = "M*  ";
    // The teacher pattern "M*  " keeps MA and MB only, so the first cell's counts change from 1/2
    // to 0/2.
    t = TextosResumenPref(2, p);
    EXPECT_EQ(t[3][1], "0/2");
    // Leading blanks are skipped and the pattern stops at '*': "  ab*xyz" gives "ab".
    EXPECT_EQ(PatronResumen("  ab*xyz"), "ab");
}

TEST_F(RegistrosDatos, ColoresDeUnRegistro)
{
    prueba::AnadirNomAsg("MAT");
    VolcarNomAsgATabla(*dm);
    db::Cursor& t = dm->TablaNomAsg;
    t.First();
    t.Edit();
    t.SetAsString("COLORFONDO", "");
    t.SetAsString("COLORFUENT", "255");
    t.SetAsInteger("ESTILOFOND", 4);
    t.Post();
    // The defaults {7, 0, 9} fill any field whose text is empty; COLORFONDO is empty and keeps 7,
    // while COLORFUENT is read as 255.
    AtributosColor a = LeerColores(t, {7, 0, 9});
    EXPECT_EQ(a.Fondo, 7) << "an empty text keeps the value";
    EXPECT_EQ(a.Estilo, 4);
    EXPECT_EQ(a.Letra, 255);
    EXPECT_TRUE(EscribirColores(t, {0x123456, 6, 0}));
    // Colours are written as decimal text.
    EXPECT_EQ(t.AsString("COLORFONDO"), std::to_string(0x123456));
    EXPECT_EQ(t.AsString("COLORFUENT"), "0");

    // Connections: the number names the record in memory; outside 1..999 the
    // table only.
    for (const char* abrev : {"007", "1000", ""}) {
        // "007" names connection 7, while "1000" and the empty text write to the table only.
        dm->TablaConex.Open();
        dm->TablaConex.Append();
        dm->TablaConex.SetAsString("ABREV", abrev);
        dm->TablaConex.Post();
        EXPECT_TRUE(EscribirColores(dm->TablaConex, {0xABCDEF, 3, 0x10}));
        ColoresConexionAMemoria(dm->TablaConex);
    }
    EXPECT_EQ(ListaConexiones[7].COLORFONDO, 0xABCDEF);
    EXPECT_EQ(ListaConexiones[7].ESTILOFOND, 3);
    EXPECT_EQ(ListaConexiones[7].COLORFUENT, 0x10);
    // Connection 1 is left without the colour, so neither "1000" nor the empty text reached it.
    EXPECT_NE(ListaConexiones[1].COLORFONDO, 0xABCDEF);
}

} // namespace
