// The grid model over a cursor: rows, columns and titles, Windows-1252 to
// UTF-8, and edits that go through the cursor.
#include <gtest/gtest.h>


#include "platform/db/BaseDatos.h"
#include "platform/db/Externos.h"
#include "platform/controles/ModeloTablaQt.h"

using namespace prueba_db;

namespace {

// Each test gets a fresh table Asig in a temporary folder, opened on its N index. `dir` is
// declared before `t`, so the cursor is destroyed first and closes before the folder goes.
class ModeloQt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::CrearTabla(dir.Ruta(), "Asig",
                       {db::CampoEntero("N"), db::CampoTexto("ASIG", 4), db::CampoTexto("NHORAS", 3),
                        db::CampoTexto("PREF", 80)},
                       {{"N", "N"}});
        t.SetDatabaseName(dir.Ruta());
        t.SetTableName("asig");
        t.SetIndexName("N");
        t.Open();
        // Appended in the order 2, 1; the N index still puts MAT in row 0, and the tests rely on
        // that. The NHORAS byte is Windows-1252 and reaches the model as UTF-8 "1½".
        for (auto [n, asig, horas] : {std::tuple{2, "LEN", "3"}, {1, "MAT", "1\xBD"}}) {
            t.Append();
            t.SetAsInteger("N", n);
            t.SetAsString("ASIG", asig);
            t.SetAsString("NHORAS", horas);
            t.Post();
        }
    }
    CarpetaTemporal dir;
    db::Cursor t;
};

} // namespace

TEST_F(ModeloQt, FilasColumnasYTitulos)
{
    ModeloTablaQt m(&t);
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.columnCount(), 4);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "ASIG");
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), "MAT");
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), QString::fromUtf8("1½"));
    EXPECT_EQ(m.data(m.index(1, 0)).toString(), "2");

    // Only columns whose fourth value is true are shown, so PREF drops out and two columns remain.
    // A '~' in a title becomes a line break.
    m.EstablecerColumnas({{"ASIG", "Asig.", 7, true, "", ""},
                          {"NHORAS", "Nº~Hor", 3, true, "", ""},
                          {"PREF", "PREF", 80, false, "", ""}});
    EXPECT_EQ(m.columnCount(), 2);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Nº\nHor"));
    EXPECT_EQ(m.CampoDeColumna(1), "NHORAS");
    EXPECT_EQ(m.ColumnaDeCampo("PREF"), -1);

    // Rows added by another cursor show after its notice.
    db::Cursor otro(dir.Ruta(), "asig");
    otro.Open();
    otro.Append();
    otro.SetAsInteger("N", 3);
    otro.Post();
    EXPECT_EQ(m.rowCount(), 3);
    t.Close();
    // With the cursor closed, the model has no rows.
    EXPECT_EQ(m.rowCount(), 0);
}

TEST_F(ModeloQt, UnaEdicionVaPorElCursorYSeGrabaAlCambiarDeFila)
{
    ModeloTablaQt m(&t);
    int cambios = 0;
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&] { ++cambios; });
    // Row 1 is LEN, N=2. setData puts the cursor into Edicion and stores the UTF-8 text as its
    // Windows-1252 bytes.
    ASSERT_TRUE(m.setData(m.index(1, 1), QString::fromUtf8("FÍS")));
    EXPECT_EQ(t.State(), db::Estado::Edicion);
    EXPECT_EQ(t.AsString("ASIG"), "F\xCDS");
    EXPECT_EQ(m.data(m.index(1, 1)).toString(), QString::fromUtf8("FÍS"));
    EXPECT_GE(cambios, 1);
    // Moving to another row posts the pending edit; t.Last() then reads the stored value back.
    m.IrAFila(0);
    EXPECT_EQ(t.State(), db::Estado::Consulta);
    EXPECT_EQ(m.FilaActual(), 0);
    t.Last();
    EXPECT_EQ(t.AsString("ASIG"), "F\xCDS");

    // A word is refused by the integer field N, and the reason is kept in UltimoError. Cancel
    // drops whatever the failed attempt left.
    EXPECT_FALSE(m.setData(m.index(0, 0), "doce"));
    EXPECT_FALSE(m.UltimoError().isEmpty());
    t.Cancel();

    // The record being inserted is a row of its own.
    t.First();
    // The record being inserted adds a row while RecordCount is still 2. Leaving it posts it, and
    // the extra row becomes a real one.
    t.Insert();
    EXPECT_EQ(m.rowCount(), 3);
    ASSERT_TRUE(m.setData(m.index(0, 1), "QUI"));
    m.IrAFila(2);
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(m.rowCount(), 3);
}

TEST_F(ModeloQt, UnValorQueNoCumpleLaMascaraDeSuColumnaSeRechaza)
{
    ModeloTablaQt m(&t);
    // The assignment table's hours column, as the data module declares it.
    m.EstablecerColumnas({{"ASIG", "Asig.", 7, true, "", "wwDBLookupComboDlgNomAsg"},
                          {"NHORAS", "Nº~Hor", 3, true, "*3[#,\xBD]", ""}});
    ASSERT_EQ(m.CampoDeColumna(1), "NHORAS");

    // Both refusals leave the cursor in Consulta, so a refused value never begins an edit.
    EXPECT_FALSE(m.setData(m.index(0, 1), "1x"));
    EXPECT_EQ(m.UltimoError(), QString::fromUtf8("\"1x\" no es un valor válido para el campo NHORAS."));
    EXPECT_EQ(t.State(), db::Estado::Consulta);
    EXPECT_FALSE(m.setData(m.index(0, 1), "1234"));
    EXPECT_EQ(t.State(), db::Estado::Consulta);

    ASSERT_TRUE(m.setData(m.index(0, 1), QString::fromUtf8("2½")));
    EXPECT_TRUE(m.UltimoError().isEmpty());
    EXPECT_EQ(t.AsString("NHORAS"), "2\xBD");
    // An empty value passes this mask and clears the field.
    ASSERT_TRUE(m.setData(m.index(0, 1), ""));
    EXPECT_EQ(t.AsString("NHORAS"), "");
    // A column without a mask takes any text.
    ASSERT_TRUE(m.setData(m.index(0, 0), "x y"));
}
