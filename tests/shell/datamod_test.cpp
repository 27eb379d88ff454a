// The data module: its tables, the defaults of new records and the refused
// deletions.
#include <gtest/gtest.h>

#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Externos.h"
#include "shell/TDataMod.h"
#include "shell/TablasTrabajo.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

using namespace prueba_db;

namespace {

// Each test gets a fresh model, tables created in a temporary folder registered as the database,
// and a module built last; MaxHorasProfDia 5 and MinHorasProfDia 2 are the limits new teachers
// take.
class ModuloDatos : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::ReiniciarModelo();
        MaxHorasProfDia = 5;
        MinHorasProfDia = 2;
        CrearTablas(dir.Ruta());
        db::DefinirBaseDatos("Talvex", dir.Ruta());
        dm = std::make_unique<TDataMod>();
    }
    void TearDown() override
    {
        // HaySolucion is cleared because the deletion test turns it on.
        dm.reset();
        HaySolucion = 0;
    }

    // Appends and posts one subject row with the four keys, opening the table first if needed; an
    // ASSERT here ends only the helper.
    void Fila(const char* asig, const char* grup, const char* prof, const char* aula)
    {
        db::Cursor& t = dm->TablaAsig;
        if (!t.Active()) t.Open();
        t.Append();
        t.SetAsString("ASIG", asig);
        t.SetAsString("GRUP", grup);
        t.SetAsString("PROF", prof);
        t.SetAsString("AULA", aula);
        ASSERT_TRUE(t.Post());
    }

    CarpetaTemporal dir;
    std::unique_ptr<TDataMod> dm;
    MensajesGuion mensajes;
};

// The text of the box that refuses any deletion while HaySolucion is set.
const std::string kSolucion = "No se puede borrar mientras haya una solución abierta";

} // namespace

TEST_F(ModuloDatos, CadaTablaAbreSobreSuArchivo)
{
    // The sixteen cursors start closed and each opens on its file without throwing; two of them
    // keep a named index.
    db::Cursor* tablas[] = {&dm->TablaAula,    &dm->TablaGrup,        &dm->TablaProf,      &dm->TablaNomAsg,
                            &dm->TablaTextosCelda, &dm->TablaErrores, &dm->TablaNomAsgList, &dm->TablaAsig,
                            &dm->TablaAsigProf, &dm->TablaConex,      &dm->TablaAsigEstruct, &dm->TablaProfList,
                            &dm->TablaGrupList, &dm->TablaAulaList,   &dm->TablaSoluc,     &dm->TablaDepart};
    for (db::Cursor* t : tablas) {
        SCOPED_TRACE(t->TableName());
        EXPECT_FALSE(t->Active());
        EXPECT_NO_THROW(t->Open());
    }
    EXPECT_EQ(dm->TablaAsigEstruct.IndexName(), "PROF");
    EXPECT_EQ(dm->TablaDepart.IndexName(), "DEP");
    EXPECT_EQ(dm->CargandoTablas, 0);
    // Destroying the module closes them.
    dm.reset();
    dm = std::make_unique<TDataMod>();
    EXPECT_FALSE(dm->TablaAsig.Active());
}

TEST_F(ModuloDatos, LasComprobacionesEscribenEnSuTablaDeErrores)
{
    int avisos = 0;
    dm->DataSourceErrores.OnDataChange = [&](const db::Aviso&) { ++avisos; };
    // AnadirError puts one row with the text and item into the open error table and raises
    // NumErrores, firing the data source's change handler; BorrarErrores empties the rows but
    // keeps the table open.
    AnadirError("Profesor desconocido en l\xEDnea n\xBA 1", "ASIG", 0, 2);
    EXPECT_EQ(NumErrores, 1);
    ASSERT_TRUE(dm->TablaErrores.Active());
    ASSERT_EQ(dm->TablaErrores.RecordCount(), 1);
    EXPECT_EQ(dm->TablaErrores.AsString("TEXTO"), "Profesor desconocido en l\xEDnea n\xBA 1");
    EXPECT_EQ(dm->TablaErrores.AsInteger("ITEM"), 2);
    EXPECT_GT(avisos, 0);
    BorrarErrores();
    EXPECT_EQ(dm->TablaErrores.RecordCount(), 0);
    EXPECT_TRUE(dm->TablaErrores.Active());
    EXPECT_EQ(NumErrores, 0);
    // The handler captures avisos, a local of this test, so it is removed before the test returns.
    dm->DataSourceErrores.OnDataChange = nullptr;
}

TEST_F(ModuloDatos, ElPrimerProfesorLlevaSusValoresYQuedaGrabado)
{
    int refrescos = 0;
    dm->RefrescarPreferencias = [&] { ++refrescos; };
    db::Cursor& t = dm->TablaProf;
    t.Open();
    // Outside loading, Append posts a new teacher at once (state Consulta): N 10, abbreviation
    // "10", day limits from the globals, CUAD1 and CUAD2 together 400 dots and one preference
    // refresh; the next one gets "20".
    t.Append();
    EXPECT_EQ(t.State(), db::Estado::Consulta);
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.AsInteger("N"), 10);
    EXPECT_EQ(t.AsString("ABREV"), "10");
    EXPECT_EQ(t.AsInteger("MAXHDIA"), 5);
    EXPECT_EQ(t.AsInteger("MINHDIA"), 2);
    EXPECT_EQ(t.AsString("CUAD1") + t.AsString("CUAD2"), std::string(400, '.'));
    EXPECT_EQ(refrescos, 1);
    t.Append();
    EXPECT_EQ(t.AsString("ABREV"), "20");
    dm->TablaProfList.Open();
    EXPECT_EQ(dm->TablaProfList.RecordCount(), 2);
    // This handler captures a local as well, so it goes before the test returns.
    dm->RefrescarPreferencias = nullptr;
}

TEST_F(ModuloDatos, MientrasSeCarganLasTablasUnGrupoNuevoEsperaSuGrabacion)
{
    // With CargandoTablas set a new group stays in Insercion and counts only once posted; MAXALUM
    // starts at 0, not null.
    dm->CargandoTablas = 1;
    db::Cursor& t = dm->TablaGrup;
    t.Open();
    t.Append();
    EXPECT_EQ(t.State(), db::Estado::Insercion);
    EXPECT_EQ(t.AsInteger("N"), 10);
    EXPECT_EQ(t.AsString("ABREV"), "10");
    EXPECT_EQ(t.AsInteger("MAXALUM"), 0);
    EXPECT_FALSE(t.IsNull("MAXALUM"));
    EXPECT_EQ(t.AsString("CUAD2"), std::string(200, '.'));
    EXPECT_EQ(t.RecordCount(), 0);
    t.SetAsString("ABREV", "1A");
    ASSERT_TRUE(t.Post());
    EXPECT_EQ(t.RecordCount(), 1);
}

TEST_F(ModuloDatos, UnAulaDeMasSeDescartaYQuedaLaPrimera)
{
    db::Cursor& t = dm->TablaAula;
    t.Open();
    t.DisableControls();
    // Fills the table to MaxAula, 400 rooms; one more Append is refused, the count stays 400 in
    // state Consulta and the cursor moves to the first record.
    for (int i = 0; i < MaxAula; ++i) t.Append();
    t.EnableControls();
    ASSERT_EQ(t.RecordCount(), 400);
    t.Last();
    t.Append();
    EXPECT_EQ(t.State(), db::Estado::Consulta);
    EXPECT_EQ(t.RecordCount(), 400);
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(t.AsString("ABREV"), "10");
}

TEST_F(ModuloDatos, ColoresDeLasAsignaturasNuevas)
{
    db::Cursor& t = dm->TablaNomAsg;
    t.Open();
    for (int n = 1; n <= 23; ++n) {
        t.Append();
        EXPECT_EQ(t.State(), db::Estado::Insercion); // the user completes it
        EXPECT_EQ(t.AsInteger("N"), n);
        EXPECT_EQ(t.AsInteger("POND"), 1);
        // Colours come from Paleta[2 + n % 23]: n = 1 gives Paleta[3], n = 23 gives 23 % 23 = 0
        // and so Paleta[2], as the First and Last checks confirm.
        EXPECT_EQ(t.AsString("COLORFONDO"), std::to_string(Paleta[2 + n % 23])) << n;
        EXPECT_EQ(t.AsInteger("ESTILOFOND"), 4);
        EXPECT_EQ(t.AsString("COLORFUENT"), "0");
        t.SetAsString("ABREV", ("A" + std::to_string(n)).c_str());
        ASSERT_TRUE(t.Post());
    }
    t.First();
    EXPECT_EQ(t.AsString("COLORFONDO"), std::to_string(Paleta[3]));
    t.Last();
    EXPECT_EQ(t.AsString("COLORFONDO"), std::to_string(Paleta[2]));
    // Nothing typed into a new record: a move drops it.
    t.Append();
    t.First();
    EXPECT_EQ(t.RecordCount(), 23);
}

TEST_F(ModuloDatos, FilasNuevasDeAsignaturas)
{
    Fila("MAT", "1A", "P1", "");
    Fila("LEN", "1A", "P2", "");
    dm->TablaAsig.Append();
    // N of a new subject row follows the two posted rows as 3.
    EXPECT_EQ(dm->TablaAsig.AsInteger("N"), 3);
    dm->TablaAsig.Cancel();

    dm->TablaProf.Open();
    dm->TablaProf.Append(); // ABREV 10
    dm->TablaGrup.Open();
    dm->TablaGrup.Append(); // ABREV 10
    dm->TablaGrup.Edit();
    dm->TablaGrup.SetAsString("ABREV", "1A");
    dm->TablaGrup.Post();
    db::Cursor& e = dm->TablaAsigEstruct;
    e.SetIndexName("GRUP");
    e.SetMaster(&dm->TablaGrup, "ABREV");
    // With PROF hidden, a new structure row takes the teachers' current "10" for it, GRUP comes
    // from the master group "1A", and visible AULA stays empty.
    dm->CampoAsigEstruct("PROF")->visible = false;
    e.Open();
    EXPECT_EQ(e.RecordCount(), 2);
    e.Append();
    EXPECT_EQ(e.AsString("GRUP"), "1A"); // the link
    EXPECT_EQ(e.AsString("PROF"), "10"); // the hidden key, from the teachers' current record
    EXPECT_EQ(e.AsString("AULA"), "");   // visible: left to the user
    EXPECT_EQ(e.AsInteger("N"), 3);
}

TEST_F(ModuloDatos, NoSeBorraQuienTieneFilasNiConUnaSolucionAbierta)
{
    struct Caso {
        db::Cursor TDataMod::*tabla;
        const char* clave;
        const char* texto;
    } casos[] = {{&TDataMod::TablaProf, "PROF", "Este profesor tiene asignaturas."},
                 {&TDataMod::TablaGrup, "GRUP", "Este grupo tiene asignaturas."},
                 {&TDataMod::TablaAula, "AULA", "Este aula tiene asignaturas."}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        // Each of teachers, groups and rooms runs on a fresh fixture, rebuilt through TearDown and
        // SetUp.
        TearDown();
        SetUp();
        db::Cursor& t = (*dm).*(c.tabla);
        t.Open();
        t.Append(); // "10"
        t.Append(); // "20"
        t.Append(); // "30"
        // One subject row names "20" under the key being tested, so "20" is refused and "30", with
        // no rows, is not.
        Fila("MAT", "", "", "");
        dm->TablaAsig.Edit();
        dm->TablaAsig.SetAsString(c.clave, "20");
        dm->TablaAsig.Post();
        // The detail stands on another order and another master's rows.
        db::Cursor& e = dm->TablaAsigEstruct;
        e.SetIndexName(std::string(c.clave) == "GRUP" ? "PROF" : "GRUP");
        e.SetMaster(&dm->TablaConex, "ABREV");
        dm->TablaConex.Open();
        e.Open();
        // With the detail cursor showing no rows, the refusal below can only come from the subject
        // table itself.
        EXPECT_EQ(e.RecordCount(), 0);

        t.First();
        t.Next(); // "20"
        mensajes.Espera(ui::IDOK, std::string(c.texto) + "\nDeben ser borradas antes de efectuar esta operación.");
        EXPECT_FALSE(t.Delete());
        EXPECT_EQ(t.RecordCount(), 3);
        EXPECT_EQ(mensajes.Cajas().back().icono, ui::Icono::Exclamacion);
        EXPECT_EQ(mensajes.Cajas().back().titulo, "Atención");

        t.Next(); // "30": no rows
        EXPECT_TRUE(t.Delete());
        EXPECT_EQ(t.RecordCount(), 2);

        // An empty abbreviation is never refused for rows, not even for rows
        // with an empty key.
        t.First();
        t.Edit();
        t.SetAsString("ABREV", "");
        t.Post();
        Fila("LEN", "", "", "");
        e.Close();
        EXPECT_TRUE(t.Delete());

        // With HaySolucion set any delete is refused with kSolucion, here on the one record left;
        // Agotado then confirms each expected box was shown.
        HaySolucion = 1;
        mensajes.Espera(ui::IDOK, kSolucion);
        EXPECT_FALSE(t.Delete());
        EXPECT_EQ(t.RecordCount(), 1);
        HaySolucion = 0;
        EXPECT_TRUE(mensajes.Agotado());
    }
}
