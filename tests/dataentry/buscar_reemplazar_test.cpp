// Find and replace in a column of a data grid's table: the match rule, the
// walk in either direction that never tests the record it starts on, and
// replacing in one record or in every match, followed into the data set.
#include "dataentry/BuscarReemplazar.h"
#include "dataentry/TFormBuscar.h"
#include "dataentry/Transferencias.h"

#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Externos.h"
#include "shell/TDataMod.h"
#include "shell/TablasTrabajo.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

using prueba_db::CarpetaTemporal;

namespace {

struct CasoCoincide {
    const char* campo;
    const char* buscado;
    bool palabraCompleta;
    bool mayoMin;
    int esperado;
};

TEST(BuscarReemplazar, ReglaDeCoincidencia)
{
    const CasoCoincide casos[] = {
        {"MATEMAT", "tem", false, true, 1},
        {"MATEMAT", "tem", false, false, 0},
        {"MATEMAT", "TEM", false, false, 1},
        {"Educaci\xF3n", "EDUCACI\xD3N", false, true, 1}, // accented letters too
        {"Educaci\xF3n", "EDUCACI\xD3N", false, false, 0},
        {"LAB", "lab", true, true, 1},
        {"LAB2", "lab", true, true, 0},
        {"LAB", "LA", true, false, 0},
        {"", "", true, true, 1},
        {"LAB", "", false, true, 0}, // an empty text never matches a part
        {"", "", false, true, 0},
    };
    for (const CasoCoincide& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " / " + c.buscado);
        EXPECT_EQ(Coincide(c.campo, c.buscado, {.palabraCompleta = c.palabraCompleta, .mayoMin = c.mayoMin}),
                  c.esperado);
    }
}

class Buscar : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::ReiniciarModelo();
        ComprobacionActiva = 0;
        CrearTablas(dir.Ruta());
        db::DefinirBaseDatos("Talvex", dir.Ruta());
        dm = std::make_unique<TDataMod>();
        for (const char* aula : {"A1", "LAB", "A1", "A10", "A1"})
            prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .aula = aula, .nhoras = "1", .sesi = "1"});
        VolcarAsigATabla(*dm);
    }
    void TearDown() override { dm.reset(); }

    std::vector<std::string> Aulas()
    {
        std::vector<std::string> r;
        for (t().First(); !t().Eof(); t().Next())
            r.push_back(t().AsString("AULA"));
        return r;
    }
    db::Cursor& t() { return dm->TablaAsig; }

    CarpetaTemporal dir;
    std::unique_ptr<TDataMod> dm;
};

TEST_F(Buscar, SiguienteSaltaElRegistroActualYSeParaAlFinal)
{
    const OpcionesBuscar abajo{.palabraCompleta = true};
    t().First(); // on a match already
    EXPECT_EQ(BuscarSiguiente(t(), "AULA", "a1", abajo), 1);
    EXPECT_EQ(t().RecNo(), 3);
    EXPECT_EQ(BuscarSiguiente(t(), "AULA", "a1", abajo), 1);
    EXPECT_EQ(t().RecNo(), 5);
    EXPECT_EQ(BuscarSiguiente(t(), "AULA", "a1", abajo), 0);
    EXPECT_EQ(t().RecNo(), 5) << "on the last record";
    EXPECT_FALSE(t().ControlsDisabled());

    const OpcionesBuscar arriba{.palabraCompleta = false, .abajo = false};
    EXPECT_EQ(BuscarSiguiente(t(), "AULA", "10", arriba), 1);
    EXPECT_EQ(t().RecNo(), 4);
    t().First();
    EXPECT_EQ(BuscarSiguiente(t(), "AULA", "A", arriba), 0) << "up from the first record tests nothing";
    EXPECT_EQ(t().RecNo(), 1);

    EXPECT_EQ(BuscarSiguiente(t(), "NOHAY", "A", abajo), 0);
}

TEST_F(Buscar, ReemplazarEnElRegistroActualYEnTodos)
{
    // Replace does not test the record.
    t().First();
    t().Next();
    Reemplazar(t(), "AULA", "GIM");
    t().Next();
    EXPECT_EQ(Aulas(), (std::vector<std::string>{"A1", "GIM", "A1", "A10", "A1"}));

    // The room's abbreviation across the rows: whole field, from the first
    // record, which the search itself skips.
    t().First();
    EXPECT_EQ(ReemplazarTodo(t(), "AULA", "A1", "LAB", {.palabraCompleta = true}), 2);
    EXPECT_EQ(Aulas(), (std::vector<std::string>{"A1", "GIM", "LAB", "A10", "LAB"}));

    // A replacement that holds the sought text: one pass to the end.
    t().First();
    EXPECT_EQ(ReemplazarTodo(t(), "AULA", "A", "AA", {}), 3);
    EXPECT_EQ(Aulas(), (std::vector<std::string>{"A1", "GIM", "AA", "AA", "AA"}));

    CargarAsigDeTabla(*dm);
    ASSERT_EQ(NumFilasAsig, 5);
    EXPECT_STREQ(ObtenerFilaAsig(1)->AULA, "GIM");
    EXPECT_STREQ(ObtenerFilaAsig(4)->AULA, "AA");
}

TEST_F(Buscar, UnaLetraQueLosArchivosNoGuardanSeBuscaComoSeMuestra)
{
    // A room stored as "M?" by an older version beside one named "MÜ".
    t().First();
    t().Next();
    Reemplazar(t(), "AULA", "M?");
    t().Next();
    t().Next();
    Reemplazar(t(), "AULA", "M\xDC");
    t().First();
    TFormBuscar f([this] { return TFormBuscar::Destino{&t(), "AULA", {}}; });
    f.TextoBuscar->setText(QString::fromUtf8("Mű"));
    f.TextoReemplazar->setText(QString::fromUtf8("Ő"));
    EXPECT_EQ(f.TextoBuscar->text(), QString::fromUtf8("Mü"));
    EXPECT_EQ(f.TextoReemplazar->text(), QString::fromUtf8("Ö"));
    f.ReemplazaTodo->click();
    EXPECT_EQ(Aulas(), (std::vector<std::string>{"A1", "M?", "A1", "\xD6", "A1"}));
}

} // namespace
