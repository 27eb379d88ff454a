// Cursors over a table: moves, states and events, orders, master and detail,
// bookmarks, filters, searches, and the rows shared between cursors.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "platform/db/BaseDatos.h"
#include "platform/db/Cursor.h"
#include "platform/db/CursoresCerrados.h"
#include "platform/db/Error.h"
#include "platform/db/Externos.h"

using namespace prueba_db;

namespace {

// Each test gets a fresh folder holding two tables: Prof and Asig. The last argument of CrearTabla
// lists index tags as pairs of tag name and key expression. Asig's NHORAS has no tag.
class Cursores : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::CrearTabla(dir.Ruta(), "Prof",
                       {db::CampoEntero("N"), db::CampoTexto("NOMBRE", 40), db::CampoTexto("ABREV", 4)},
                       {{"N", "N"}, {"NOMBRE", "NOMBRE"}, {"ABREV", "ABREV"}});
        db::CrearTabla(dir.Ruta(), "Asig",
                       {db::CampoEntero("N"), db::CampoTexto("ASIG", 4), db::CampoTexto("PROF", 4),
                        db::CampoTexto("NHORAS", 3)},
                       {{"N", "N"}, {"ASIG", "ASIG"}, {"PROF", "PROF"}});
    }

    // Appends and posts one row. An ASSERT failing inside a helper returns only from the helper,
    // so the calling test carries on.
    void Prof(db::Cursor& t, int n, const char* nombre, const char* abrev)
    {
        t.Append();
        t.SetAsInteger("N", n);
        t.SetAsString("NOMBRE", nombre);
        t.SetAsString("ABREV", abrev);
        ASSERT_TRUE(t.Post());
    }

    void Asig(db::Cursor& t, int n, const char* asig, const char* prof)
    {
        t.Append();
        t.SetAsInteger("N", n);
        t.SetAsString("ASIG", asig);
        t.SetAsString("PROF", prof);
        ASSERT_TRUE(t.Post());
    }

    // Reads one field of every visible row in the cursor's current order. It then returns through
    // a bookmark to the record it started on, so the caller's position is unchanged.
    std::vector<std::string> Columna(db::Cursor& t, const char* campo)
    {
        std::vector<std::string> r;
        auto m = t.GetBookmark();
        for (t.First(); !t.Eof(); t.Next()) r.push_back(t.AsString(campo));
        t.GotoBookmark(m);
        return r;
    }

    // A member, so its destructor removes the folder after each test.
    CarpetaTemporal dir;
};

using V = std::vector<std::string>;

} // namespace

TEST_F(Cursores, MovimientosYBordes)
{
    db::Cursor t(dir.Ruta(), "Prof");
    t.Open();
    // An empty table is at both ends at once and reports record number 0.
    EXPECT_TRUE(t.Bof());
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_EQ(t.RecNo(), 0);
    t.Next();
    EXPECT_TRUE(t.Eof());
    // With no current record, reading a field gives an empty string instead of failing.
    EXPECT_EQ(t.AsString("ABREV"), "");

    for (int i = 1; i <= 4; ++i) Prof(t, i, "P", ("P" + std::to_string(i)).c_str());
    EXPECT_EQ(t.RecordCount(), 4);
    t.First();
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.RecNo(), 1);
    t.Next();
    EXPECT_FALSE(t.Bof());
    EXPECT_EQ(t.AsString("ABREV"), "P2");
    // From record 2, a move of 5 can only go 2 steps, to record 4. The return value is the
    // distance actually moved, and Eof becomes true.
    EXPECT_EQ(t.MoveBy(5), 2);
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 4);
    t.Next();
    EXPECT_EQ(t.RecNo(), 4);
    // Eof is set, but the cursor still sits on record 4, so moving back 2 lands on record 2.
    EXPECT_EQ(t.MoveBy(-2), -2);
    EXPECT_EQ(t.AsString("ABREV"), "P2");
    EXPECT_FALSE(t.Eof());
    t.Prior();
    t.Prior();
    // The second Prior cannot go below record 1, so it stays there and sets Bof.
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 1);
    t.Last();
    // Last places the cursor on the final record and also sets Eof.
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.AsString("ABREV"), "P4");
}

TEST_F(Cursores, IndicePorEtiquetaAscendenteSensibleAMayusculasYEmpatesEnOrdenFisico)
{
    db::Cursor t(dir.Ruta(), "Prof");
    t.Open();
    Prof(t, 5, "beta", "B1");
    Prof(t, 1, "Zeta", "Z");
    Prof(t, 5, "alfa", "B2");
    Prof(t, -3, "Alfa", "A");
    Prof(t, 5, "gamma", "B3");
    t.SetIndexName("N");
    // Rows that tie on N=5 keep their append order (B1, B2, B3), and -3 sorts first.
    EXPECT_EQ(Columna(t, "ABREV"), (V{"A", "Z", "B1", "B2", "B3"}));
    t.SetIndexName("nombre"); // tag names match without regard to case
    // Text keys compare by byte value, so capitalised names come before lower-case ones: "Zeta"
    // precedes "alfa".
    EXPECT_EQ(Columna(t, "NOMBRE"), (V{"Alfa", "Zeta", "alfa", "beta", "gamma"}));
    // An empty tag name returns to physical order.
    t.SetIndexName("");
    EXPECT_EQ(Columna(t, "ABREV"), (V{"B1", "Z", "B2", "A", "B3"}));
}

TEST_F(Cursores, UnaEtiquetaDeExpresionUneLosCamposRellenosDeBlancos)
{
    db::CrearTabla(dir.Ruta(), "Grup",
                   {db::CampoEntero("N"), db::CampoTexto("ABREV", 4), db::CampoTexto("TURNO", 1),
                    db::CampoTexto("NIVEL", 5), db::CampoTexto("CURSO", 3), db::CampoTexto("GRUPO", 1)},
                   {{"N", "N"}, {"ABREV", "ABREV"}, {"TNCG", "TURNO+NIVEL+CURSO+GRUPO"}});
    // The table was created as "Grup" and is opened as "grup", because table names resolve without
    // regard to case. The tag can be set before Open.
    db::Cursor t(dir.Ruta(), "grup");
    t.SetIndexName("TNCG");
    t.Open();
    auto g = [&](const char* abrev, const char* turno, const char* nivel, const char* curso, const char* grupo) {
        t.Append();
        t.SetAsString("ABREV", abrev);
        t.SetAsString("TURNO", turno);
        t.SetAsString("NIVEL", nivel);
        t.SetAsString("CURSO", curso);
        t.SetAsString("GRUPO", grupo);
        ASSERT_TRUE(t.Post());
    };
    g("G1", "M", "1A", "A", "1");  // "M1A   A  1"
    g("G2", "M", "1", "Z", "1");   // "M1    Z  1": the blanks put it first
    g("G3", "T", "1", "A", "1");
    g("G4", "M", "1", "Z", "");    // "M1    Z   "
    // Each field is padded with blanks to its width before the fields are joined, making a
    // ten-character key. A blank sorts below letters and digits, so the short NIVEL "1" puts G4
    // and G2 first, and G4's blank GRUPO puts it ahead of G2.
    EXPECT_EQ(Columna(t, "ABREV"), (V{"G4", "G2", "G1", "G3"}));
    // A single-expression tag takes the whole padded key as one string.
    EXPECT_TRUE(t.FindKey({"M1A   A  1"}));
    EXPECT_EQ(t.AsString("ABREV"), "G1");
}

TEST_F(Cursores, OrdenPorUnCampoSinIndiceEsEstable)
{
    db::Cursor t(dir.Ruta(), "Asig");
    t.Open();
    Asig(t, 1, "MAT", "P2");
    Asig(t, 2, "LEN", "P1");
    Asig(t, 3, "FIS", "P2");
    Asig(t, 4, "ING", "P1");
    Asig(t, 5, "HIS", "P0");
    t.SetIndexFieldNames("PROF");
    // Rows with equal PROF stay in physical order: LEN before ING, and MAT before FIS.
    EXPECT_EQ(Columna(t, "ASIG"), (V{"HIS", "LEN", "ING", "MAT", "FIS"}));
    t.SetIndexFieldNames("NHORAS"); // all blank: physical order
    EXPECT_EQ(Columna(t, "ASIG"), (V{"MAT", "LEN", "FIS", "ING", "HIS"}));
    // An unknown field throws and leaves the previous ordering field in place.
    EXPECT_THROW(t.SetIndexFieldNames("NADA"), db::Error);
    EXPECT_EQ(t.IndexFieldNames(), "NHORAS");
}

TEST_F(Cursores, CualquierMovimientoGrabaLaEdicionPendiente)
{
    db::Cursor t(dir.Ruta(), "Prof");
    t.Open();
    Prof(t, 1, "Uno", "P1");
    Prof(t, 2, "Dos", "P2");
    t.First();
    t.Edit();
    EXPECT_EQ(t.State(), db::Estado::Edicion);
    t.SetAsString("NOMBRE", "Uno bis");
    EXPECT_EQ(t.AsString("NOMBRE"), "Uno bis");
    // Moving posts the pending edit and returns the cursor to browse state.
    t.Next();
    EXPECT_EQ(t.State(), db::Estado::Consulta);
    t.First();
    EXPECT_EQ(t.AsString("NOMBRE"), "Uno bis");

    t.Edit();
    t.SetAsString("NOMBRE", "descartado");
    // Cancel drops the edit, and the stored value shows again.
    t.Cancel();
    EXPECT_EQ(t.AsString("NOMBRE"), "Uno bis");

    // A new record nobody typed into goes away with the move.
    t.Append();
    EXPECT_EQ(t.State(), db::Estado::Insercion);
    // The new row counts among a grid's visible rows, but not in RecordCount until it is posted.
    EXPECT_EQ(t.FilasVisibles(), 3);
    t.First();
    EXPECT_EQ(t.State(), db::Estado::Consulta);
    // Nothing was typed, so moving discards the new record and the count stays at 2.
    EXPECT_EQ(t.RecordCount(), 2);

    // Setting a field outside edit or insert state throws.
    EXPECT_THROW(t.SetAsString("NOMBRE", "x"), db::Error); // browse state
    t.Edit();
    // Text that is not an integer cannot go into N and throws.
    EXPECT_THROW(t.SetAsString("N", "doce"), db::Error);
    t.Cancel();
}

TEST_F(Cursores, EventosDeAltaGrabacionYBorrado)
{
    db::Cursor t(dir.Ruta(), "Prof");
    t.Open();
    int altas = 0;
    t.OnNewRecord = [&](db::Cursor& c) {
        ++altas;
        // Runs inside Append. With 0 records it sets N to 10; with 1 record, to 20.
        c.SetAsInteger("N", (c.RecordCount() + 1) * 10);
    };
    t.BeforePost = [](db::Cursor& c) {
        // Throwing Abortar from BeforePost makes Post return false without an error and leaves the
        // state unchanged.
        if (c.AsString("ABREV").empty()) throw db::Abortar{};
    };
    t.BeforeDelete = [](db::Cursor& c) {
        if (c.AsString("ABREV") == "FIJO") throw db::Abortar{};
    };

    t.Append();
    EXPECT_EQ(altas, 1);
    EXPECT_EQ(t.AsInteger("N"), 10);
    EXPECT_FALSE(t.Modified()); // the defaults do not count as typing
    EXPECT_FALSE(t.Post());     // silent abort: still inserting
    EXPECT_EQ(t.State(), db::Estado::Insercion);
    t.SetAsString("ABREV", "FIJO");
    EXPECT_TRUE(t.Modified());
    EXPECT_TRUE(t.Post());
    EXPECT_EQ(t.RecordCount(), 1);

    // BeforeDelete aborts for the FIJO row, so Delete returns false and the row stays.
    EXPECT_FALSE(t.Delete());
    EXPECT_EQ(t.RecordCount(), 1);

    t.Append();
    EXPECT_EQ(t.AsInteger("N"), 20);
    t.SetAsString("ABREV", "OTRO");
    t.First(); // posts it
    EXPECT_EQ(t.RecordCount(), 2);
    t.Last();
    EXPECT_TRUE(t.Delete());
    EXPECT_EQ(t.RecordCount(), 1);
}

TEST_F(Cursores, UnaAltaQueElPropioEventoGrabaODescarta)
{
    db::Cursor t(dir.Ruta(), "Prof");
    t.Open();
    bool grabar = true;
    t.OnNewRecord = [&](db::Cursor& c) {
        if (c.RecordCount() >= 2) {
            c.First(); // discards the new record
            return;
        }
        c.SetAsString("ABREV", std::to_string(c.RecordCount() + 1));
        // When the handler posts the row itself, Append returns with the cursor already in browse
        // state.
        if (grabar) c.Post();
    };
    t.Append();
    EXPECT_EQ(t.State(), db::Estado::Consulta);
    t.Append();
    // On the second Append there was 1 record, so ABREV becomes "2" and the row is posted.
    EXPECT_EQ(t.RecordCount(), 2);
    t.Last();
    // With 2 records the handler moves to First, which discards the fresh insert. The cursor ends
    // on record 1, whose ABREV is "1".
    t.Append();
    EXPECT_EQ(t.State(), db::Estado::Consulta);
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(t.AsString("ABREV"), "1");
}

TEST_F(Cursores, AvisosDeCambioYControlesDesactivados)
{
    db::Cursor t(dir.Ruta(), "Prof");
    t.Open();
    Prof(t, 1, "Uno", "P1");
    Prof(t, 2, "Dos", "P2");
    std::vector<db::Aviso::Tipo> avisos;
    int id = t.Suscribir([&](const db::Aviso& a) { avisos.push_back(a.tipo); });
    t.First();
    t.Next();
    t.Edit();
    t.SetAsString("NOMBRE", "x");
    t.Refresh(); // posts, then refreshes
    using T = db::Aviso::Tipo;
    // Two moves, then a state notice from Edit, a field notice from SetAsString, and two Refresco
    // notices from Refresh with an edit pending.
    EXPECT_EQ(avisos, (std::vector<T>{T::Movimiento, T::Movimiento, T::Estado, T::Campo, T::Refresco, T::Refresco}));

    avisos.clear();
    // Disabling nests, so these two calls need two EnableControls before notices flow again.
    t.DisableControls();
    t.DisableControls();
    t.First();
    t.Next();
    t.EnableControls();
    EXPECT_TRUE(avisos.empty());
    t.EnableControls();
    // Re-enabling the last level sends one refresh in place of the suppressed move notices.
    EXPECT_EQ(avisos, (std::vector<T>{T::Refresco}));
    // After unsubscribing by its id, the callback hears nothing more.
    t.Desuscribir(id);
    t.First();
    EXPECT_EQ(avisos.size(), 1u);
}

TEST_F(Cursores, ElDetalleSigueAlMaestroYUnaAltaLlenaElEnlace)
{
    db::Cursor prof(dir.Ruta(), "Prof");
    db::Cursor asig(dir.Ruta(), "Asig");
    prof.Open();
    asig.Open();
    Prof(prof, 1, "Uno", "P1");
    Prof(prof, 2, "Dos", "P2");
    Prof(prof, 3, "Tres", "P3");
    Asig(asig, 1, "MAT", "P2");
    Asig(asig, 2, "LEN", "P1");
    Asig(asig, 3, "FIS", "P2");

    // The same Asig file is opened under another spelling that includes the extension. Its rows
    // are shared with asig.
    db::Cursor estruct(dir.Ruta(), "asig.DBF");
    estruct.SetIndexName("PROF");
    // The detail shows only rows whose key on its active tag, PROF, equals the master's ABREV.
    estruct.SetMaster(&prof, "ABREV");
    estruct.Open();
    prof.First();
    EXPECT_EQ(Columna(estruct, "ASIG"), (V{"LEN"}));
    prof.Next();
    EXPECT_EQ(Columna(estruct, "ASIG"), (V{"MAT", "FIS"}));
    prof.Next();
    EXPECT_EQ(estruct.RecordCount(), 0);

    estruct.Append();
    // Appending to the detail fills the link field from the master's current ABREV.
    EXPECT_EQ(estruct.AsString("PROF"), "P3");
    estruct.SetAsString("ASIG", "QUI");
    ASSERT_TRUE(estruct.Post());
    EXPECT_EQ(estruct.RecordCount(), 1);
    // The other cursor on the file sees the new row.
    EXPECT_EQ(asig.RecordCount(), 4);
    asig.Last();
    EXPECT_EQ(asig.AsString("PROF"), "P3");

    // While the master's controls are off, the detail waits.
    prof.DisableControls();
    prof.First();
    EXPECT_EQ(estruct.RecordCount(), 1);
    prof.EnableControls();
    EXPECT_EQ(Columna(estruct, "ASIG"), (V{"LEN"}));

    // Changing the detail's index changes the link field.
    estruct.SetMaster(nullptr, "");
    // Without a master, all four rows show.
    EXPECT_EQ(estruct.RecordCount(), 4);
    EXPECT_TRUE(estruct.HayRegistroCon("PROF", "P3"));
    estruct.SetMaster(&prof, "ABREV");
    EXPECT_TRUE(estruct.HayRegistroCon("PROF", "P3")); // the whole table, not the range
    // After prof.First() the range is P1's, so only P1 can be found.
    EXPECT_FALSE(estruct.FindKey({"P3"}));            // the range
    EXPECT_TRUE(estruct.FindKey({"P1"}));
}

// Cursors closed for a while come back each on its record, a pending edit
// posted first; what watches them hears one refresh at the end, and a detail
// whose master was closed with it keeps its record too.
TEST_F(Cursores, CerradosUnRatoVuelvenSobreSuRegistroConUnSoloAviso)
{
    db::Cursor prof(dir.Ruta(), "Prof");
    db::Cursor asig(dir.Ruta(), "Asig");
    prof.Open();
    asig.Open();
    for (int i = 1; i <= 4; ++i) Prof(prof, i, "P", ("P" + std::to_string(i)).c_str());
    Asig(asig, 1, "MAT", "P3");
    Asig(asig, 2, "LEN", "P3");
    Asig(asig, 3, "FIS", "P3");
    db::Cursor estruct(dir.Ruta(), "Asig");
    estruct.SetIndexName("PROF");
    estruct.SetMaster(&prof, "ABREV");
    estruct.Open();
    prof.First();
    // prof is on its third record, P3, whose detail range holds all three Asig rows.
    prof.MoveBy(2);
    // In PROF order the three ties keep physical order, so the detail's last row is FIS. The edit
    // on it stays pending.
    estruct.Last();
    estruct.Edit();
    estruct.SetAsString("NHORAS", "4");
    std::vector<db::Aviso::Tipo> avisosProf, avisosEstruct;
    prof.Suscribir([&](const db::Aviso& a) { avisosProf.push_back(a.tipo); });
    estruct.Suscribir([&](const db::Aviso& a) { avisosEstruct.push_back(a.tipo); });
    {
        // While the guard lives, both cursors are closed; its destructor reopens them.
        db::CursoresCerrados cerrados({&prof, &estruct});
        EXPECT_FALSE(prof.Active());
        EXPECT_FALSE(estruct.Active());
        ASSERT_TRUE(asig.Locate("ASIG", "FIS"));
        EXPECT_EQ(asig.AsString("NHORAS"), "4") << "the pending edit was posted before the close";
        EXPECT_TRUE(avisosProf.empty());
        EXPECT_TRUE(avisosEstruct.empty());
    }
    using T = db::Aviso::Tipo;
    EXPECT_EQ(avisosProf, (std::vector<T>{T::Refresco}));
    EXPECT_EQ(avisosEstruct, (std::vector<T>{T::Refresco}));
    // Each reopened cursor is back on its record number: prof on P3, and the detail on FIS.
    EXPECT_EQ(prof.RecNo(), 3);
    EXPECT_EQ(estruct.RecNo(), 3);
    EXPECT_EQ(estruct.AsString("ASIG"), "FIS");
    EXPECT_EQ(estruct.State(), db::Estado::Consulta);

    // The record it stood on deleted meanwhile: the same position.
    {
        // P3 is deleted while prof is closed. On reopening, prof is at the same position 3, which
        // now holds P4.
        db::CursoresCerrados cerrado({&prof});
        db::Cursor otro(dir.Ruta(), "Prof");
        otro.Open();
        otro.First();
        otro.MoveBy(2);
        ASSERT_EQ(otro.AsString("ABREV"), "P3");
        ASSERT_TRUE(otro.Delete());
    }
    EXPECT_EQ(prof.RecNo(), 3);
    EXPECT_EQ(prof.AsString("ABREV"), "P4");
    // A cursor that was closed stays closed.
    db::Cursor cerradoYa(dir.Ruta(), "Prof");
    { db::CursoresCerrados nada({&cerradoYa}); }
    // A guard over a cursor that was never open does not open it.
    EXPECT_FALSE(cerradoYa.Active());
}

// A blank new record (a grid's row begun, a navigator's insert) stays new
// through a close for a while, at its place, and no empty record is posted;
// what a control holds typed goes into the record before any close, even
// while the controls are disabled.
TEST_F(Cursores, CerradosUnRatoGuardanElRegistroNuevoEnBlancoYTomanAntesLoTecleado)
{
    db::Cursor prof(dir.Ruta(), "Prof");
    prof.SetIndexName("N");
    prof.Open();
    for (int i = 1; i <= 4; ++i) Prof(prof, i, "P", ("P" + std::to_string(i)).c_str());
    db::Cursor otro(dir.Ruta(), "Prof");
    otro.Open();
    for (const bool alFinal : {false, true}) {
        SCOPED_TRACE(alFinal ? "al final" : "antes de P3");
        prof.First();
        // The first round inserts before the third row; the second appends after the fourth.
        prof.MoveBy(alFinal ? 3 : 2);
        if (alFinal)
            prof.Append();
        else
            prof.Insert();
        // The grid row of the pending new record must be the same after the reopening.
        const int fila = prof.FilaInsercion();
        int avisos = 0;
        const int id = prof.Suscribir([&](const db::Aviso&) { ++avisos; });
        {
            db::CursoresCerrados cerrado({&prof});
            EXPECT_EQ(otro.RecordCount(), 4) << "nothing was posted";
        }
        prof.Desuscribir(id);
        EXPECT_EQ(avisos, 1) << "one refresh at the end";
        EXPECT_EQ(prof.State(), db::Estado::Insercion);
        EXPECT_FALSE(prof.Modified());
        EXPECT_EQ(prof.FilaInsercion(), fila);
        // The blank new record is not counted; only the four stored rows are.
        EXPECT_EQ(prof.RecordCount(), 4);
        // Ends the pending insert before the next round.
        prof.Cancel();
    }

    // A control holding typing writes it when told, before the close posts.
    // (As a grid's open cell: written once, then closed.)
    prof.First();
    int dichos = 0;
    bool abierta = true;
    // The callback is asked to put pending typing into the record before a close. std::exchange
    // lets it act only once each time abierta is set back to true.
    const int id = prof.SuscribirTecleado([&] {
        if (!std::exchange(abierta, false))
            return;
        ++dichos;
        prof.Edit();
        prof.SetAsString("NOMBRE", "Escrito");
    });
    { db::CursoresCerrados cerrado({&prof}); }
    // The guard's close called the callback, which began an edit, and that edit was posted before
    // the close.
    EXPECT_EQ(dichos, 1);
    EXPECT_EQ(prof.State(), db::Estado::Consulta);
    EXPECT_EQ(prof.AsString("NOMBRE"), "Escrito");
    prof.Last();
    abierta = true;
    // Close runs while controls are disabled, and it still calls the typing callback.
    prof.DisableControls();
    prof.Close();
    prof.EnableControls();
    EXPECT_EQ(dichos, 2) << "told while disabled too";
    prof.Desuscribir(id);
    ASSERT_TRUE(otro.Locate("ABREV", "P4"));
    EXPECT_EQ(otro.AsString("NOMBRE"), "Escrito");
}

TEST_F(Cursores, MarcadoresAtraviesanBorradosYCaducanConSuRegistro)
{
    db::Cursor t(dir.Ruta(), "Prof");
    t.SetIndexName("N");
    t.Open();
    for (int i = 1; i <= 5; ++i) Prof(t, i, "P", ("P" + std::to_string(i)).c_str());
    t.First();
    // Bookmark on the fourth row, P4.
    t.MoveBy(3);
    db::Marcador cuarto = t.GetBookmark();
    t.First();
    db::Marcador primero = t.GetBookmark();
    t.Next();
    ASSERT_TRUE(t.Delete()); // P2
    t.First();
    ASSERT_TRUE(t.Delete()); // P1
    // A bookmark on a deleted record is no longer valid, and GotoBookmark fails.
    EXPECT_FALSE(t.BookmarkValid(primero));
    EXPECT_FALSE(t.GotoBookmark(primero));
    ASSERT_TRUE(t.GotoBookmark(cuarto));
    EXPECT_EQ(t.AsString("ABREV"), "P4");
    // With P1 and P2 deleted, P4 is now the second record, but the bookmark still finds it.
    EXPECT_EQ(t.RecNo(), 2);
    // A post of another record moves nothing under the bookmark.
    t.First();
    t.Edit();
    // N=10 moves P3 to the end of the N order, yet the bookmark still points at P4.
    t.SetAsInteger("N", 10);
    ASSERT_TRUE(t.Post());
    ASSERT_TRUE(t.GotoBookmark(cuarto));
    EXPECT_EQ(t.AsString("ABREV"), "P4");
    // Emptying the table invalidates its bookmarks.
    t.EmptyTable();
    EXPECT_FALSE(t.BookmarkValid(cuarto));
    EXPECT_EQ(t.RecordCount(), 0);
    // Closed and opened again on the same file, the bookmark still fits;
    // once the file was replaced meanwhile, its rows are others.
    Prof(t, 6, "P", "P6");
    const db::Marcador sexto = t.GetBookmark();
    t.Close();
    t.Open();
    ASSERT_TRUE(t.GotoBookmark(sexto));
    EXPECT_EQ(t.AsString("ABREV"), "P6");
    t.Close();
    // Otra has the same fields. Copying its file over Prof.dbf replaces the rows, so the bookmark
    // is refused even though both files hold a single row.
    db::CrearTabla(dir.Ruta(), "Otra", {db::CampoEntero("N"), db::CampoTexto("NOMBRE", 40), db::CampoTexto("ABREV", 4)},
                   {{"N", "N"}});
    {
        db::Cursor otra(dir.Ruta(), "Otra");
        otra.Open();
        Prof(otra, 7, "Q", "Q7");
    }
    std::filesystem::copy_file(std::filesystem::path(dir.Ruta()) / "Otra.dbf",
                               std::filesystem::path(dir.Ruta()) / "Prof.dbf",
                               std::filesystem::copy_options::overwrite_existing);
    t.Open();
    EXPECT_FALSE(t.BookmarkValid(sexto));
}

TEST_F(Cursores, UnFiltroSeApartaYSeRepone)
{
    db::Cursor t(dir.Ruta(), "Asig");
    t.SetIndexName("N");
    t.Open();
    Asig(t, 1, "MAT", "P1");
    Asig(t, 2, "LEN", "P2");
    Asig(t, 3, "MAT", "P3");
    Asig(t, 4, "mates", "P1");

    db::CondicionFiltro f;
    f.campo = "ASIG";
    // Inicio keeps rows whose ASIG starts with the value. Case is ignored unless asked for, so
    // "mates" matches too.
    f.modo = db::CondicionFiltro::Modo::Inicio;
    f.valor = "mat";
    t.SetFilter({f});
    EXPECT_EQ(Columna(t, "PROF"), (V{"P1", "P3", "P1"}));
    t.Last();
    EXPECT_EQ(t.AsInteger("N"), 4);

    // Set aside: every row shows and the cursor stays on its record.
    std::vector<db::CondicionFiltro> guardado = t.Filter();
    // The conditions were saved by Filter(). Clearing them and putting them back both keep the
    // cursor on the row with N=4.
    t.ClearFilter();
    EXPECT_EQ(t.RecordCount(), 4);
    EXPECT_EQ(t.AsInteger("N"), 4);
    t.SetFilter(guardado);
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(t.AsInteger("N"), 4);

    // With case distinguished, "mat" no longer matches MAT. Both conditions must hold, so nothing
    // shows.
    f.distinguirMayusculas = true;
    db::CondicionFiltro g;
    g.campo = "PROF";
    g.modo = db::CondicionFiltro::Modo::Exacto;
    g.valor = "P3";
    t.SetFilter({f, g});
    EXPECT_EQ(t.RecordCount(), 0);
    f.valor = "MAT";
    t.SetFilter({f, g});
    EXPECT_EQ(Columna(t, "N"), (V{"3"}));
    db::CondicionFiltro r;
    r.campo = "N";
    // Rango keeps values from minimo to maximo inclusive: N 2 and 3.
    r.modo = db::CondicionFiltro::Modo::Rango;
    r.minimo = "2";
    r.maximo = "3";
    t.SetFilter({r});
    EXPECT_EQ(Columna(t, "ASIG"), (V{"LEN", "MAT"}));
    r.campo = "NADA";
    // An unknown field throws and leaves the previous filter in force, with two rows.
    EXPECT_THROW(t.SetFilter({r}), db::Error);
    EXPECT_EQ(t.RecordCount(), 2);
}

TEST_F(Cursores, BusquedasPorClaveYPorCampo)
{
    db::Cursor t(dir.Ruta(), "Prof");
    t.Open();
    EXPECT_THROW(t.FindKey({"P1"}), db::Error); // no index
    t.SetIndexName("ABREV");
    Prof(t, 1, "Uno", "P1");
    Prof(t, 2, "Dos", "P3");
    Prof(t, 3, "Tres", "P5");
    EXPECT_TRUE(t.FindKey({"P3"}));
    EXPECT_EQ(t.AsString("NOMBRE"), "Dos");
    // A failed FindKey leaves the cursor where it was.
    EXPECT_FALSE(t.FindKey({"P4"}));
    EXPECT_EQ(t.AsString("NOMBRE"), "Dos");
    // Moves to the first key not below P4, which is P5.
    t.FindNearest({"P4"});
    EXPECT_EQ(t.AsString("ABREV"), "P5");
    t.SetIndexName("N");
    // Keys on the numeric tag are given as text.
    EXPECT_TRUE(t.FindKey({"1"}));
    EXPECT_EQ(t.AsString("ABREV"), "P1");
    // The third argument makes the match ignore case. Without it, "TRES" does not match "Tres".
    EXPECT_TRUE(t.Locate("NOMBRE", "TRES", true));
    EXPECT_EQ(t.AsInteger("N"), 3);
    EXPECT_FALSE(t.Locate("NOMBRE", "TRES"));
}

// Rows appended in and out of key order, with ties, and keys changed through
// either cursor: each view keeps the index order (ties in physical order)
// and the cursor that posts stays on its record wherever it went.
TEST_F(Cursores, LasVistasOrdenadasSiguenAltasYCambiosDeClave)
{
    db::Cursor porN(dir.Ruta(), "Prof");
    db::Cursor porNombre(dir.Ruta(), "Prof");
    porN.Open();
    porNombre.Open();
    porN.SetIndexName("N");
    porNombre.SetIndexName("NOMBRE");
    Prof(porN, 10, "d", "P1");
    Prof(porN, 20, "b", "P2");
    Prof(porNombre, 5, "a", "P3");
    Prof(porNombre, 20, "c", "P4");
    Prof(porN, 30, "b", "P5");
    // Rows appended through either cursor show in both. porN orders by N, with the ties at 20 (P2,
    // P4) in physical order. porNombre puts the two "b" rows in physical order.
    EXPECT_EQ(Columna(porN, "ABREV"), (V{"P3", "P1", "P2", "P4", "P5"}));
    EXPECT_EQ(Columna(porNombre, "ABREV"), (V{"P3", "P2", "P5", "P4", "P1"}));

    // P2 moves to the end of porN's order and to the front of porNombre's.
    ASSERT_TRUE(porN.Locate("ABREV", "P2"));
    porN.Edit();
    porN.SetAsInteger("N", 40);
    porN.SetAsString("NOMBRE", "0");
    ASSERT_TRUE(porN.Post());
    EXPECT_EQ(porN.AsString("ABREV"), "P2");
    // The posting cursor follows its record to its new place, fifth.
    EXPECT_EQ(porN.RecNo(), 5);
    EXPECT_EQ(Columna(porN, "ABREV"), (V{"P3", "P1", "P4", "P5", "P2"}));
    EXPECT_EQ(Columna(porNombre, "ABREV"), (V{"P2", "P3", "P5", "P4", "P1"}));

    // P1 ties with P4 on N through the other cursor: physical order decides.
    ASSERT_TRUE(porNombre.Locate("ABREV", "P1"));
    porNombre.Edit();
    porNombre.SetAsInteger("N", 20);
    ASSERT_TRUE(porNombre.Post());
    EXPECT_EQ(porNombre.AsString("ABREV"), "P1");
    // P1 now ties P4 at N=20. P1 was stored first, so it comes first.
    EXPECT_EQ(Columna(porN, "ABREV"), (V{"P3", "P1", "P4", "P5", "P2"}));
    porNombre.Edit();
    porNombre.SetAsInteger("N", 25);
    porNombre.SetAsString("NOMBRE", "bb");
    ASSERT_TRUE(porNombre.Post());
    EXPECT_EQ(porNombre.AsString("ABREV"), "P1");
    // With N=25 and name "bb", P1 goes after P4 by N, and between "b" (P5) and "c" (P4) by name.
    // There porNombre stays on it as its fourth row.
    EXPECT_EQ(porNombre.RecNo(), 4);
    EXPECT_EQ(Columna(porN, "ABREV"), (V{"P3", "P4", "P1", "P5", "P2"}));
    EXPECT_EQ(Columna(porNombre, "ABREV"), (V{"P2", "P3", "P5", "P1", "P4"}));
}

TEST_F(Cursores, LasFilasSeComparteYPersisten)
{
    {
        db::Cursor a(dir.Ruta(), "Prof");
        // A second cursor on the same file, through another spelling. A post through either one
        // appears in the other and sends it a refresh.
        db::Cursor b(dir.Ruta(), "PROF.DBF");
        a.Open();
        b.Open();
        int refrescos = 0;
        b.Suscribir([&](const db::Aviso& av) { refrescos += av.tipo == db::Aviso::Tipo::Refresco; });
        Prof(a, 1, "Uno", "P1");
        EXPECT_EQ(b.RecordCount(), 1);
        EXPECT_GE(refrescos, 1);
        b.First();
        b.Edit();
        b.SetAsString("NOMBRE", "Uno por b");
        ASSERT_TRUE(b.Post());
        a.First();
        EXPECT_EQ(a.AsString("NOMBRE"), "Uno por b");
    }
    // After both cursors are gone, a new cursor reads the posted rows back.
    db::Cursor c(dir.Ruta(), "prof");
    c.Open();
    ASSERT_EQ(c.RecordCount(), 1);
    EXPECT_EQ(c.AsString("NOMBRE"), "Uno por b");
}

TEST_F(Cursores, UnArchivoCopiadoEncimaSeLeeDeNuevo)
{
    db::Cursor t(dir.Ruta(), "Prof");
    t.Open();
    Prof(t, 1, "Uno", "P1");
    {
        CarpetaTemporal otra;
        db::CrearTabla(otra.Ruta(), "Prof", {db::CampoEntero("N"), db::CampoTexto("NOMBRE", 40),
                                             db::CampoTexto("ABREV", 4)});
        db::Cursor o(otra.Ruta(), "Prof");
        o.Open();
        Prof(o, 7, "Siete", "P7");
        Prof(o, 8, "Ocho", "P8");
        o.Close();
        std::filesystem::copy_file(otra / "Prof.dbf", dir / "Prof.dbf",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Open on an open cursor rereads a file that was replaced underneath it.
    t.Open(); // already open: reads the replaced file
    ASSERT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.AsString("ABREV"), "P7");

    // A new file renamed over the old one (a safe copy) is read too, and the
    // rows written afterwards go into the new file.
    {
        CarpetaTemporal otra;
        db::CrearTabla(otra.Ruta(), "Prof", {db::CampoEntero("N"), db::CampoTexto("NOMBRE", 40),
                                             db::CampoTexto("ABREV", 4)});
        std::filesystem::copy_file(otra / "Prof.dbf", dir / "nuevo.tmp");
        std::filesystem::rename(dir / "nuevo.tmp", dir / "Prof.dbf");
    }
    // Refresh picks up the file renamed into place, and rows posted afterwards go into it.
    t.Refresh();
    EXPECT_EQ(t.RecordCount(), 0);
    Prof(t, 9, "Nueve", "P9");
    db::Cursor otro(dir.Ruta(), "Prof");
    t.Close();
    otro.Open();
    ASSERT_EQ(otro.RecordCount(), 1);
    EXPECT_EQ(otro.AsString("ABREV"), "P9");
}

TEST_F(Cursores, CrearTablaSustituyeLaDeOtroNombreDeMayusculas)
{
    std::filesystem::rename(dir / "Prof.dbf", dir / "PROF.DBF");
    std::filesystem::rename(dir / "Prof.mdx", dir / "PROF.MDX");
    // Files of the table under another case are removed, and new ones are written with the
    // spelling given, with lower-case .dbf and .mdx.
    db::CrearTabla(dir.Ruta(), "Prof", {db::CampoTexto("X", 2)}, {{"X", "X"}});
    EXPECT_FALSE(std::filesystem::exists(dir / "PROF.DBF"));
    EXPECT_FALSE(std::filesystem::exists(dir / "PROF.MDX"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Prof.dbf"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Prof.mdx"));
    EXPECT_EQ(db::LeerCampos(dir.Ruta(), "prof").size(), 1u);
}

TEST_F(Cursores, VaciarUnaTablaCerradaYUnNombreDeBaseDeDatos)
{
    // A database name maps to a folder. Cursors accept the name in place of a path, in any case.
    db::DefinirBaseDatos("Talvex", dir.Ruta());
    EXPECT_EQ(db::CarpetaBaseDatos("TALVEX"), dir.Ruta());
    {
        db::Cursor t("Talvex", "Prof");
        t.Open();
        Prof(t, 1, "Uno", "P1");
    }
    db::Cursor t("talvex", "prof");
    // EmptyTable works on a closed cursor.
    t.EmptyTable();
    t.Open();
    EXPECT_EQ(t.RecordCount(), 0);
    // 32 bytes, plus 32 for each of the three fields, plus two single bytes: the header alone,
    // with no record.
    EXPECT_EQ(std::filesystem::file_size(dir / "Prof.dbf"), 32u + 3 * 32 + 1 + 1);
}

TEST_F(Cursores, FilasDeRejillaConElRegistroEnAlta)
{
    db::Cursor t(dir.Ruta(), "Prof");
    t.Open();
    Prof(t, 1, "Uno", "P1");
    Prof(t, 2, "Dos", "P2");
    t.First();
    t.Insert();
    t.SetAsString("ABREV", "NUEVO");
    EXPECT_EQ(t.FilasVisibles(), 3);
    // Inserting at the first record puts the new row at grid row 0 and pushes P1 to row 1.
    EXPECT_EQ(t.FilaInsercion(), 0);
    // "NUEVO" was cut to ABREV's width of 4.
    EXPECT_EQ(t.AsStringEnFila(0, t.FieldIndex("ABREV")), "NUEV");
    EXPECT_EQ(t.AsStringEnFila(1, t.FieldIndex("ABREV")), "P1");
    // Row 2 of the grid as shown during the insert, P2, becomes current once the new record is
    // posted.
    t.IrAFila(2); // posts the new record and goes to P2
    EXPECT_EQ(t.State(), db::Estado::Consulta);
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(t.AsString("ABREV"), "P2");
}

// The records as posting now would leave them, read while cursors of the
// file are in the middle of edits: the same rows, in the same order, as
// posting every edit and reading the table gives, and nothing posted or
// moved by the read.
TEST_F(Cursores, LosRegistrosAlGrabarSonLosQueDejariaGrabar)
{
    struct Caso {
        const char* nombre;
        const char* orden; // the reading cursor's order ("" physical)
    };
    // Runs once in physical order and once by ABREV.
    for (const Caso& caso : {Caso{"orden físico", ""}, Caso{"por abreviatura", "ABREV"}}) {
        SCOPED_TRACE(caso.nombre);
        db::Cursor lector(dir.Ruta(), "Prof"), editor(dir.Ruta(), "Prof"), alta(dir.Ruta(), "Prof"),
            enBlanco(dir.Ruta(), "Prof");
        lector.Open();
        // The table persists between rounds, so each round starts by emptying it.
        lector.EmptyTable();
        Prof(lector, 1, "Ana", "ZA");
        Prof(lector, 2, "Luis", "MB");
        Prof(lector, 3, "Eva", "CC");
        lector.SetIndexName(caso.orden);
        // A filter of the reading cursor is no part of what posting leaves.
        db::CondicionFiltro soloCC;
        soloCC.campo = "ABREV";
        soloCC.valor = "CC";
        lector.SetFilter({soloCC});
        for (db::Cursor* c : {&editor, &alta, &enBlanco}) c->Open();
        // editor is on Luis's row and changes ABREV to AB without posting.
        editor.Next();
        editor.Edit();
        editor.SetAsString("ABREV", "AB"); // Luis moves to the front by abbreviation
        alta.First();
        alta.Insert();
        alta.SetAsInteger("N", 4);
        alta.SetAsString("ABREV", "BD");
        enBlanco.Append(); // nothing typed: left out

        auto abrevs = [&](const std::vector<std::string>& registros) {
            V r;
            for (const std::string& reg : registros) r.push_back(lector.AsStringDe(reg, "ABREV"));
            return r;
        };
        // Each record comes back as a string, from which AsStringDe reads a field.
        const V leidos = abrevs(lector.RegistrosAlGrabar());
        EXPECT_EQ(editor.State(), db::Estado::Edicion) << "nothing posted";
        EXPECT_EQ(alta.State(), db::Estado::Insercion);
        EXPECT_EQ(editor.AsString("NOMBRE"), "Luis");
        // The first record is N=1 (Ana) in physical order, and N=2 (Luis, now AB) by abbreviation,
        // ahead of BD, CC and ZA.
        EXPECT_EQ(lector.AsIntegerDe(lector.RegistrosAlGrabar().front(), "N"), caso.orden[0] ? 2 : 1);

        enBlanco.Cancel();
        ASSERT_TRUE(editor.Post());
        ASSERT_TRUE(alta.Post());
        lector.ClearFilter();
        // After every edit is posted and the filter dropped, the table read in order must match
        // what was read before posting.
        EXPECT_EQ(leidos, Columna(lector, "ABREV")) << "as posting leaves them";
        lector.SetIndexName("");
    }
}
