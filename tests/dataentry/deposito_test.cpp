// The edit commands of the data grids over their tables and the deposit
// table, followed into the data set by the tab's commit; the reordering by a
// column title and the selection of records.
#include "dataentry/Deposito.h"
#include "dataentry/OrdenYSeleccion.h"
#include "dataentry/Transferencias.h"

#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Externos.h"
#include "shell/ArchivoDatos.h"
#include "shell/TDataMod.h"
#include "shell/TablasTrabajo.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <memory>
#include <string>
#include <vector>

using prueba_db::CarpetaTemporal;

namespace {

// Fixture for the edit commands: a fresh set of tables in a temporary folder, a data module opened
// over them, a scripted message box and an empty deposit for each test. `dir` is declared before
// `dm`, so the module is destroyed before the folder it reads.
class Deposito_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The model's global lists are reset first, so rows added by one test never reach the
        // next.
        prueba::ReiniciarModelo();
        ComprobacionActiva = 0;
        // The tables must exist in the folder before the database name points at it and the data
        // module opens them.
        CrearTablas(dir.Ruta());
        db::DefinirBaseDatos("Talvex", dir.Ruta());
        dm = std::make_unique<TDataMod>();
        // Cleared after the module is built, so a test's checks on this flag see only its own
        // commands.
        DatosModificados = 0;
    }
    void TearDown() override { dm.reset(); }

    // Assignment rows of subject MAT, one per group, in the table.
    void FilasDeGrupos(const std::vector<const char*>& grupos)
    {
        for (const char* g : grupos)
            prueba::AnadirFilaAsig({.asig = "MAT", .grup = g, .nhoras = "1", .sesi = "1"});
        // The rows go to the table in the order given; the commands under test work on the table,
        // not on memory.
        VolcarAsigATabla(*dm);
    }
    // The field of every record, in the table's order.
    static std::vector<std::string> Columna(db::Cursor& t, const char* campo)
    {
        std::vector<std::string> r;
        for (t.First(); !t.Eof(); t.Next())
            r.push_back(t.AsString(campo));
        return r;
    }
    // The groups of the assignment rows in memory.
    static std::vector<std::string> GruposEnMemoria()
    {
        std::vector<std::string> r;
        for (int i = 0; i < NumFilasAsig; ++i)
            r.push_back(ObtenerFilaAsig(i)->GRUP);
        return r;
    }
    // Bookmarks of the records at these 1-based positions.
    static std::vector<db::Marcador> Marcas(db::Cursor& t, const std::vector<int>& posiciones)
    {
        std::vector<db::Marcador> r;
        for (int p : posiciones) {
            t.First();
            // Positions are 1-based: position 1 is the first record, so MoveBy gets p - 1. The
            // bookmarks keep the order of the list, which is how a test gives a selection order
            // such as {2, 4, 3}.
            t.MoveBy(p - 1);
            r.push_back(t.GetBookmark());
        }
        return r;
    }
    static void Ir(db::Cursor& t, int posicion)
    {
        t.First();
        t.MoveBy(posicion - 1);
    }

    CarpetaTemporal dir;
    std::unique_ptr<TDataMod> dm;
    MensajesGuion mensajes;
    Deposito deposito;
};

TEST_F(Deposito_, CortarTresFilasYPegarlasJuntoAOtraLasDejaAhiTrasElCommit)
{
    FilasDeGrupos({"1A", "1B", "1C", "1D", "1E", "1F"});
    db::Cursor& t = dm->TablaAsig;
    // Selected out of table order: 1B, 1D, 1C.
    std::vector<db::Marcador> sel = Marcas(t, {2, 4, 3});
    Ir(t, 2);

    // The cut empties the selection and moves the three records into the deposit in the order they
    // were selected, not in table order.
    ASSERT_TRUE(CortarSeleccion(t, sel, deposito));
    EXPECT_TRUE(sel.empty());
    EXPECT_EQ(Columna(t, "GRUP"), (std::vector<std::string>{"1A", "1E", "1F"}));
    EXPECT_EQ(Columna(*deposito.Tabla(), "GRUP"), (std::vector<std::string>{"1B", "1D", "1C"}))
        << "in the order of the selection";
    EXPECT_EQ(DatosModificados, 1);

    Ir(t, 3); // 1F, N 6
    // Pasted on 1F, whose N is 6: each pasted record takes that N, so the table holds N 1, 5 and
    // then 6 four times.
    ASSERT_TRUE(PegarDeposito(t, deposito));
    EXPECT_EQ(t.RecordCount(), 6);
    EXPECT_EQ(Columna(t, "N"), (std::vector<std::string>{"1", "5", "6", "6", "6", "6"}));
    EXPECT_EQ(deposito.Tabla()->RecordCount(), 3) << "the deposit keeps its records";

    CargarAsigDeTabla(*dm);
    ASSERT_EQ(NumFilasAsig, 6);
    const std::vector<std::string> g = GruposEnMemoria();
    // After the commit, rows come back in N order. 1A (N 1) and 1E (N 5) come first. The four rows
    // sharing N 6 have no fixed order among themselves, so they are compared sorted.
    EXPECT_EQ(std::vector<std::string>(g.begin(), g.begin() + 2), (std::vector<std::string>{"1A", "1E"}));
    std::vector<std::string> resto(g.begin() + 2, g.end());
    std::sort(resto.begin(), resto.end());
    EXPECT_EQ(resto, (std::vector<std::string>{"1B", "1C", "1D", "1F"})) << "beside the row they were pasted on";

    // Pasted again: three more.
    ASSERT_TRUE(PegarDeposito(t, deposito));
    // A paste does not use up the deposit: 6 + 3 = 9.
    EXPECT_EQ(t.RecordCount(), 9);
}

TEST_F(Deposito_, SoloSePegaEnUnaTablaDeLaMismaEstructura)
{
    prueba::AnadirNomAsg("MAT");
    VolcarNomAsgATabla(*dm);
    FilasDeGrupos({"1A"});
    std::vector<db::Marcador> sel = Marcas(dm->TablaNomAsg, {1});

    ASSERT_TRUE(CopiarSeleccion(dm->TablaNomAsg, sel, deposito));
    EXPECT_EQ(sel.size(), 1u) << "copy keeps the selection";
    EXPECT_EQ(DatosModificados, 0) << "copy changes nothing";
    // ComparaDeposito gives 0 when the table has the deposit's structure and 1 when it does not. A
    // paste or recover into a different table is refused and changes nothing.
    EXPECT_EQ(deposito.ComparaDeposito(dm->TablaNomAsg), 0);
    EXPECT_EQ(deposito.ComparaDeposito(dm->TablaAsig), 1);

    EXPECT_FALSE(PegarDeposito(dm->TablaAsig, deposito));
    EXPECT_FALSE(RecuperarLineaDeposito(dm->TablaAsig, deposito));
    EXPECT_EQ(dm->TablaAsig.RecordCount(), 1);
    EXPECT_EQ(DatosModificados, 0);

    // Nothing to paste before the first cut, copy or line delete.
    Deposito vacio;
    EXPECT_FALSE(PegarDeposito(dm->TablaNomAsg, vacio));
}

TEST_F(Deposito_, SuprimirLaLineaYRecuperarlaDosVecesLaPoneDosVeces)
{
    FilasDeGrupos({"1A", "1B", "1C"});
    db::Cursor& t = dm->TablaAsig;
    std::vector<db::Marcador> sel = Marcas(t, {1});
    Ir(t, 2);

    // The current record (position 2, 1B) is the one deleted, not the selected one at position 1.
    // The selection is still cleared.
    ASSERT_TRUE(SuprimirLineaActual(t, sel, deposito));
    EXPECT_TRUE(sel.empty());
    EXPECT_EQ(Columna(t, "GRUP"), (std::vector<std::string>{"1A", "1C"}));
    Ir(t, 1);
    // Each recover adds the deleted line again on the current record 1A.
    ASSERT_TRUE(RecuperarLineaDeposito(t, deposito));
    ASSERT_TRUE(RecuperarLineaDeposito(t, deposito));
    EXPECT_EQ(t.RecordCount(), 4);

    CargarAsigDeTabla(*dm);
    std::vector<std::string> g = GruposEnMemoria();
    std::sort(g.begin(), g.end());
    EXPECT_EQ(g, (std::vector<std::string>{"1A", "1B", "1B", "1C"}));
    // Both 1B copies take N 1 beside 1A. 1C keeps N 3, so after the commit it is last, at index 3.
    EXPECT_STREQ(ObtenerFilaAsig(3)->GRUP, "1C") << "the recovered line took N 1";

    // A fresh deposit for each cut, copy or delete: an earlier record never
    // comes back.
    sel = Marcas(t, {4});
    // The copy replaces the deposit's content, so only 1C is in it, not the earlier 1B.
    ASSERT_TRUE(CopiarSeleccion(t, sel, deposito));
    EXPECT_EQ(Columna(*deposito.Tabla(), "GRUP"), (std::vector<std::string>{"1C"}));
}

TEST_F(Deposito_, BorrarLaSeleccionNoUsaElDeposito)
{
    FilasDeGrupos({"1A", "1B", "1C"});
    db::Cursor& t = dm->TablaAsig;
    std::vector<db::Marcador> sel = Marcas(t, {1});
    ASSERT_TRUE(CopiarSeleccion(t, sel, deposito));
    sel = Marcas(t, {3, 1});
    DatosModificados = 0;

    // Positions 3 and 1 are deleted. The cursor ends on the remaining record, and the deposit
    // keeps the 1A copied before.
    ASSERT_TRUE(BorrarSeleccion(t, sel));
    EXPECT_TRUE(sel.empty());
    EXPECT_EQ(Columna(t, "GRUP"), (std::vector<std::string>{"1B"}));
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(DatosModificados, 1);
    EXPECT_EQ(Columna(*deposito.Tabla(), "GRUP"), (std::vector<std::string>{"1A"}));

    // With an empty selection nothing goes.
    ASSERT_TRUE(BorrarSeleccion(t, sel));
    EXPECT_EQ(t.RecordCount(), 1);

    // The last record: the table is left empty, and that is a change too.
    DatosModificados = 0;
    sel = Marcas(t, {1});
    ASSERT_TRUE(BorrarSeleccion(t, sel));
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_EQ(DatosModificados, 1);
    CargarAsigDeTabla(*dm);
    EXPECT_EQ(NumFilasAsig, 0);

    // On an empty table every command does nothing.
    EXPECT_FALSE(BorrarSeleccion(t, sel));
    EXPECT_FALSE(CortarSeleccion(t, sel, deposito));
    EXPECT_FALSE(CopiarSeleccion(t, sel, deposito));
    EXPECT_FALSE(SuprimirLineaActual(t, sel, deposito));
}

TEST_F(Deposito_, UnProfesorCortadoYPegadoVuelveConTodosSusCampos)
{
    prueba::AnadirProf("P1");
    // The name and the daily maximum are set only on P1. This shows that a paste brings back every
    // field, not just the abbreviation.
    std::strcpy(ListaProf[0].NOMBRE, "P\xE9rez, Ana");
    ListaProf[0].MAXHDIA = 5;
    prueba::AnadirProf("P2");
    prueba::AnadirProf("P3");
    // P3 has an assignment row, so the cut at the end of the test must refuse it.
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P3", .nhoras = "1", .sesi = "1"});
    VolcarProfATabla(*dm);
    VolcarAsigATabla(*dm);
    db::Cursor& t = dm->TablaProf;

    std::vector<db::Marcador> sel = Marcas(t, {1});
    ASSERT_TRUE(CortarSeleccion(t, sel, deposito));
    EXPECT_EQ(Columna(t, "ABREV"), (std::vector<std::string>{"P2", "P3"}));
    CargarProfDeTabla(*dm);
    EXPECT_EQ(NumProf, 2);

    Ir(t, 1);
    ASSERT_TRUE(PegarDeposito(t, deposito));
    CargarProfDeTabla(*dm);
    ASSERT_EQ(NumProf, 3);
    int p1 = -1;
    for (int i = 0; i < NumProf; ++i)
        if (std::string(ListaProf[i].ABREV) == "P1")
            p1 = i;
    ASSERT_GE(p1, 0);
    EXPECT_STREQ(ListaProf[p1].NOMBRE, "P\xE9rez, Ana");
    EXPECT_EQ(ListaProf[p1].MAXHDIA, 5);

    // A teacher with assignment rows is not deleted, so it is not cut.
    mensajes.Espera(ui::IDOK, "Este profesor tiene asignaturas.\nDeben ser borradas antes de efectuar esta operación.");
    ASSERT_TRUE(t.Locate("ABREV", "P3"));
    sel = {t.GetBookmark()};
    // The refusal shows the scripted message. The table keeps its three teachers, and the deposit,
    // emptied for this cut, stays empty.
    CortarSeleccion(t, sel, deposito);
    EXPECT_TRUE(mensajes.Agotado());
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_TRUE(deposito.Tabla()->IsEmpty());
}

TEST_F(Deposito_, ElTituloRenumeraNEnElOrdenDeSuColumnaYQuedaEnRojo)
{
    // Two rows share 1A, so the sort must keep both and renumber them apart.
    FilasDeGrupos({"3C", "1A", "2B", "1A"});
    db::Cursor& t = dm->TablaAsig;
    Ir(t, 3);

    // A click on the GRUP title sorts the records by that column. N is then renumbered 1 to 4 in
    // that order, and the table goes back to its index on N. The grid name is joined with the
    // field to form CampoOrden.
    DBGridTitleButtonClick(t, "TablaAsig", "GRUP");

    EXPECT_EQ(CampoOrden, "TablaAsigGRUP");
    EXPECT_TRUE(TituloEnRojo("TablaAsig", "GRUP"));
    // The title check ignores case, but needs the whole grid name: TablaAsigEstruct does not match
    // TablaAsig.
    EXPECT_TRUE(TituloEnRojo("TABLAASIG", "grup"));
    EXPECT_FALSE(TituloEnRojo("TablaAsigEstruct", "GRUP"));
    EXPECT_FALSE(TituloEnRojo("TablaAsig", "ASIG"));
    EXPECT_EQ(Columna(t, "GRUP"), (std::vector<std::string>{"1A", "1A", "2B", "3C"}));
    EXPECT_EQ(Columna(t, "N"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(t.IndexName(), "N") << "ordered by N again";

    // The commit reads the new order into memory.
    CargarAsigDeTabla(*dm);
    EXPECT_EQ(GruposEnMemoria(), (std::vector<std::string>{"1A", "1A", "2B", "3C"}));

    // The N title does nothing; with a solution in memory nothing changes.
    DBGridTitleButtonClick(t, "TablaAsig", "N");
    EXPECT_EQ(CampoOrden, "TablaAsigGRUP");
    HaySolucion = 1;
    // While a solution is open, the click only shows this message and leaves the order as it was.
    mensajes.Espera(ui::IDOK, "No se puede reordenar mientras haya una solución abierta.");
    DBGridTitleButtonClick(t, "TablaAsig", "ASIG");
    HaySolucion = 0;
    EXPECT_TRUE(mensajes.Agotado());
    EXPECT_EQ(CampoOrden, "TablaAsigGRUP");
}

TEST_F(Deposito_, SeleccionConControlYConMayusculas)
{
    FilasDeGrupos(std::vector<const char*>(16, "1A"));
    db::Cursor& t = dm->TablaAsig;
    auto posiciones = [&](const std::vector<db::Marcador>& sel) {
        std::vector<int> r;
        for (const db::Marcador& m : sel) {
            t.GotoBookmark(m);
            r.push_back(t.RecNo());
        }
        std::sort(r.begin(), r.end());
        return r;
    };

    std::vector<db::Marcador> sel;
    Ir(t, 10);
    // Shift with nothing selected adds nothing. There is no anchor to extend from.
    ExtenderSeleccion(t, sel);
    EXPECT_TRUE(sel.empty()) << "nothing selected, nothing added";

    Ir(t, 3);
    AlternarSeleccion(t, sel);
    Ir(t, 10);
    // Shift-click on 10 selects every record from the anchor 3 to 10, both ends included.
    ExtenderSeleccion(t, sel);
    EXPECT_EQ(posiciones(sel), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));

    sel.clear();
    Ir(t, 15);
    AlternarSeleccion(t, sel);
    Ir(t, 10);
    // The range can also run backwards, from 15 down to 10. The cursor is left on the clicked
    // record.
    ExtenderSeleccion(t, sel);
    EXPECT_EQ(t.RecNo(), 10) << "on the record clicked";
    EXPECT_EQ(posiciones(sel), (std::vector<int>{10, 11, 12, 13, 14, 15}));

    Ir(t, 12);
    // Control on a selected record removes only that record. The rest of the range stays selected.
    AlternarSeleccion(t, sel);
    EXPECT_EQ(posiciones(sel), (std::vector<int>{10, 11, 13, 14, 15}));
    EXPECT_TRUE(EnSeleccion(sel, Marcas(t, {13})[0]));
    EXPECT_FALSE(EnSeleccion(sel, Marcas(t, {12})[0]));
}

} // namespace
