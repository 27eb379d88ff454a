// The transfers between the data set and the working tables: memory to
// tables and back is the identity, the forms of the fields in the tables,
// the reads that stop at the capacities, the filter and position of the
// assignment grid, and the distribution rows that "*" teachers need.
#include "dataentry/Transferencias.h"

#include "model/Claves.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/core/Archivos.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Error.h"
#include "platform/db/Externos.h"
#include "shell/ArchivoDatos.h"
#include "shell/TDataMod.h"
#include "shell/TablasTrabajo.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using prueba_db::CarpetaTemporal;

namespace {

// Builds a fresh model, working tables in a temporary folder and a data module for each test, and
// puts back afterwards the global state that tests change.
class Transferencias : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The model is reset before anything else, so each test starts with empty lists and
        // default counts.
        prueba::ReiniciarModelo();
        // Tests read with the checks on unless they turn them off themselves, as the raw-read
        // tests do.
        ComprobacionActiva = 1;
        NumErrores = 0;
        // The data module is built last, once the tables exist and the name "Talvex" that cursors
        // open (as `Fila` does) points at their folder.
        CrearTablas(dir.Ruta());
        db::DefinirBaseDatos("Talvex", dir.Ruta());
        dm = std::make_unique<TDataMod>();
        // The links are saved whole for `TearDown` to restore. The two callbacks are then cleared,
        // so the transfers run without them for the whole test.
        enlaces_ = Enlaces;
        Enlaces.RefrescarTitulo = nullptr;
        Enlaces.DepartamentoLeido = nullptr;
    }
    void TearDown() override
    {
        // The module is destroyed before the links are restored, so none of its work runs with the
        // restored callbacks.
        dm.reset();
        Enlaces = enlaces_;
        // The path a test copied in points into the temporary folder, which does not outlast the
        // test.
        FicheroDatos[0] = '\0';
        // The capacities are reset whatever a test left. This covers the capacity test, where a
        // failed `ASSERT` inside its loop ends the test before it restores the value itself.
        MaxNomAsg = 400;
        MaxProf = MaxGrup = MaxAula = 400;
        MaxFilasAsig = 6000;
        MaxAsigProf = 500;
    }

    // Writes the five lists into their tables. The distribution rows and connections have writers
    // of their own and are not included here.
    void VolcarTodo()
    {
        VolcarNomAsgATabla(*dm);
        VolcarProfATabla(*dm);
        VolcarGrupATabla(*dm);
        VolcarAulaATabla(*dm);
        VolcarAsigATabla(*dm);
    }
    // Reads the same five tables back into memory, in the order `VolcarTodo` wrote them.
    void CargarTodo()
    {
        CargarNomAsgDeTabla(*dm);
        CargarProfDeTabla(*dm);
        CargarGrupDeTabla(*dm);
        CargarAulaDeTabla(*dm);
        CargarAsigDeTabla(*dm);
    }
    // The data set as the project file holds it.
    std::vector<uint8_t> Imagen(const std::string& nombre)
    {
        // Saves the current data set under the file name given, in the temporary folder, and
        // returns its bytes. Two data sets are then compared by what the program would write for
        // them.
        const std::string ruta = dir / nombre;
        std::strcpy(FicheroDatos, ruta.c_str());
        EXPECT_EQ(SalvarDatos(), 1);
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(core::LeerArchivo(ruta, bytes));
        return bytes;
    }
    // Appends a row to a table through a cursor of its own, without the
    // data module's defaults.
    void Fila(const char* tabla, const std::vector<std::pair<const char*, std::string>>& campos)
    {
        // A cursor of its own writes the given texts straight into the table. Fields left out are
        // not filled from the data module's defaults, so a row can be as sparse as the test needs.
        db::Cursor t("Talvex", tabla);
        t.Open();
        t.Append();
        for (const auto& [campo, valor] : campos)
            t.SetAsString(campo, valor);
        // A row that cannot be posted fails the test at once.
        ASSERT_TRUE(t.Post());
    }
    // `registro` counts from zero from the table's first record, in the cursor's current order and
    // filter.
    std::string Campo(db::Cursor& t, int registro, const char* campo)
    {
        t.First();
        t.MoveBy(registro);
        return t.AsString(campo);
    }

    CarpetaTemporal dir;
    std::unique_ptr<TDataMod> dm;
    MensajesGuion mensajes;
    EnlacesArchivos enlaces_;
};

// Preference codes: Tuesday undesired from period 0 to 2, every day
// forbidden from 3 to 4, any two days marked "o" from 0 to 1.
const char kPref[] = "Bp04@x682o02";

// A data set that fills every field the tables carry, in a week of 280
// slots so that the marks run into CUAD2.
void LlenarTodo()
{
    // Seven days of twenty periods make 280 slots, more than the 200 that `CUAD1` holds.
    prueba::ReiniciarModelo(7, 20);
    // Every seventh slot is marked, and so is slot 279, the last of the 80 that `CUAD2` holds
    // (checked at 508).
    std::string cuadro(280, '.');
    for (int i = 0; i < 280; i += 7)
        cuadro[i] = "pxzoad."[i % 7];
    cuadro[279] = 'x';

    // The name holds Windows-1252 bytes (á, ½), so the round trip covers characters above 127.
    const int m = prueba::AnadirNomAsg("MAT", 3, "Matem\xE1ticas y \xBD");
    std::strcpy(ListaNomAsg[m].ABREV8, "MATEMAT");
    // 16777215 is 0xFFFFFF, the largest value of three bytes. 65280 at 421 is 0x00FF00.
    ListaNomAsg[m].COLORFONDO = 16777215;
    ListaNomAsg[m].ESTILOFOND = 6;
    ListaNomAsg[m].COLORFUENT = 255;
    const int l = prueba::AnadirNomAsg("LEN", 5, "Lengua");
    ListaNomAsg[l].COLORFUENT = 65280;

    // The same preference code goes to the teacher, group, room and first row. The teacher's form
    // in the table is checked at 505.
    const int p = prueba::AnadirProf("P1", cuadro.c_str(), kPref);
    EntidadHorario& prof = ListaProf[p];
    std::strcpy(prof.NOMBRE, "P\xE9rez G\xF3mez, Ana");
    std::strcpy(prof.DEPART, "Ciencias");
    prof.MAXHDIA = 5;
    prof.MINHDIA = 2;
    // P2 keeps the defaults and is the teacher of the second row.
    prueba::AnadirProf("P2");

    // Shift, level, course and letter are all filled. The table shows them as "MESO1A" at 511.
    const int g = prueba::AnadirGrup("1A", "ESO", "1", cuadro.c_str(), kPref);
    std::strcpy(ListaGrup[g].TURNO, "M");
    std::strcpy(ListaGrup[g].GRUPO, "A");
    ListaGrup[g].MAXALUM = 30;
    prueba::Grupo("1B", "ESO", "1");

    const int a = prueba::AnadirAula("LAB", cuadro.c_str(), kPref);
    std::strcpy(ListaAula[a].NOMBRE, "Laboratorio");
    ListaAula[a].EDIFICIO = 'B';
    ListaAula[a].MAXALUM = 24;

    // The half hour (½) in the hours and sessions, the connection fields and the building are all
    // set on one row.
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "LAB", .nhoras = "3\xBD",
                            .sesi = "1\xBD" "2", .nalum = 25, .tipo = 'G', .ncon = 7, .tipocon = 'F',
                            .nivelcon = 2, .sesicon = "1\xBD" "2", .pref = kPref, .edificio = 'B'});
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "LAB", .nhoras = "2",
                            .sesi = "11", .ncon = 7, .tipocon = 'F', .nivelcon = 2, .sesicon = "11"});
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .prof = "*", .aula = "*", .nhoras = "4", .sesi = "22"});
    prueba::AnadirAsigProf("LEN", "ESO", "1", {{"P1", 1}, {"P2", 1}});
    // The comment and the half-hour flag are part of the saved image, so the identity test must
    // set them again after its reset.
    std::strcpy(ComentarioDatos, "Comentario privado");
    MediasHoras = 1;
}

TEST_F(Transferencias, MemoriaATablasYVueltaEsLaIdentidadEnElEjemplo)
{
    std::vector<uint8_t> original;
    // The example is copied into the temporary folder, so saving never touches the file in the
    // source tree.
    ASSERT_TRUE(core::LeerArchivo(std::string(MORVADIN_SOURCE_DIR) + "/examples/instituto.DAT", original));
    const std::string copia = dir / "INSTITUTO.DAT";
    ASSERT_TRUE(core::EscribirArchivo(copia, original.data(), original.size()));
    std::strcpy(FicheroDatos, copia.c_str());
    // `CargarDatos` reads the file that `FicheroDatos` names.
    ASSERT_EQ(CargarDatos(), 1);
    ASSERT_GT(NumFilasAsig, 0);

    VolcarTodo();
    CargarTodo();

    EXPECT_EQ(NumErrores, 0);
    // The bytes saved after memory has gone to the tables and back are those of the example
    // itself.
    EXPECT_EQ(Imagen("COPIA.DAT"), original);
}

TEST_F(Transferencias, MemoriaATablasYVueltaEsLaIdentidadConTodosLosCampos)
{
    LlenarTodo();
    AsignaClav();
    const std::vector<uint8_t> antes = Imagen("ANTES.DAT");

    VolcarTodo();
    // Memory is emptied, so that everything comes back from the tables.
    // The distribution rows and the comment are not in these tables.
    const FilaAsigProf reparto = ListaAsigProf[0];
    // The reset keeps the 7-by-20 week, so the 280 marks read back fit the buffers.
    prueba::ReiniciarModelo(7, 20);
    ListaAsigProf[0] = reparto;
    std::strcpy(ComentarioDatos, "Comentario privado");
    // The reset left the count at zero. The one distribution row copied back counts only once this
    // is set.
    NumAsigProf = 1;
    MediasHoras = 1;
    CargarTodo();

    EXPECT_EQ(NumErrores, 0) << "every field is valid";
    EXPECT_EQ(Imagen("DESPUES.DAT"), antes);
}

TEST_F(Transferencias, FormaDeLosCamposEnLasTablas)
{
    LlenarTodo();
    VolcarTodo();

    db::Cursor& n = dm->TablaNomAsg;
    // `N` numbers the subject names from 1 in memory order.
    EXPECT_EQ(Campo(n, 0, "N"), "1");
    EXPECT_EQ(Campo(n, 1, "N"), "2");
    EXPECT_EQ(Campo(n, 0, "COLORFONDO"), "16777215");
    EXPECT_EQ(Campo(n, 0, "ESTILOFOND"), "6");

    db::Cursor& p = dm->TablaProf;
    EXPECT_EQ(Campo(p, 0, "MAXHDIA"), "5");
    EXPECT_EQ(Campo(p, 0, "MINHDIA"), "2");
    // The table holds the preference code in a longer text form, not the compact code memory
    // keeps.
    EXPECT_EQ(Campo(p, 0, "PREF"), "Mp(0,2)x(3,4)2o(0,1)");
    // The 280 marks are split into 200 in `CUAD1` and the last 80 in `CUAD2`.
    EXPECT_EQ(Campo(p, 0, "CUAD1").size(), 200u);
    EXPECT_EQ(Campo(p, 0, "CUAD2").size(), 80u);
    EXPECT_EQ(Campo(p, 0, "CUAD2").back(), 'x');

    db::Cursor& g = dm->TablaGrup;
    EXPECT_EQ(Campo(g, 0, "TURNO") + Campo(g, 0, "NIVEL") + Campo(g, 0, "CURSO") + Campo(g, 0, "GRUPO"), "MESO1A");

    db::Cursor& a = dm->TablaAsig;
    // A connection number is written with three digits: 7 becomes "007".
    EXPECT_EQ(Campo(a, 0, "NCON"), "007");
    EXPECT_EQ(Campo(a, 0, "NIVELCON"), "2");
    EXPECT_EQ(Campo(a, 0, "NALUM"), "25");
    EXPECT_EQ(Campo(a, 0, "NHORAS"), "3\xBD");
    // Row 2, the "*" row, has no connection and no pupils. The table gets empty texts for these,
    // not zeros.
    EXPECT_EQ(Campo(a, 2, "NCON"), "") << "no connection";
    EXPECT_EQ(Campo(a, 2, "NALUM"), "") << "no pupils";
    EXPECT_EQ(Campo(a, 2, "NIVELCON"), "");
}

// A writer whose row cannot be posted leaves no half-written row behind,
// which the grid would post later as if the user had typed it.
TEST_F(Transferencias, UnaFilaQueNoSeGrabaNoQuedaAMedias)
{
    LlenarTodo();
    // Each writer is paired with a pointer to the member holding its table, so one loop can break
    // the post of each table in turn.
    struct {
        void (*volcar)(TDataMod&);
        db::Cursor TDataMod::*tabla;
    } const casos[] = {
        {VolcarNomAsgATabla, &TDataMod::TablaNomAsg}, {VolcarProfATabla, &TDataMod::TablaProf},
        {VolcarGrupATabla, &TDataMod::TablaGrup},     {VolcarAulaATabla, &TDataMod::TablaAula},
        {VolcarAsigATabla, &TDataMod::TablaAsig},     {VolcarAsigProfATabla, &TDataMod::TablaAsigProf},
        {VolcarConexATabla, &TDataMod::TablaConex},
    };
    for (const auto& c : casos) {
        db::Cursor& t = (*dm).*c.tabla;
        SCOPED_TRACE(t.RutaArchivo());
        // Every post throws, so each writer fails on its first row.
        t.BeforePost = [](db::Cursor&) { throw db::Error("Error al escribir en la tabla."); };
        EXPECT_THROW(c.volcar(*dm), db::Error);
        // The hook is cleared before the checks, so later cases and `TearDown` post normally.
        t.BeforePost = nullptr;
        // The table is back in browse state, with no insert or edit left open.
        EXPECT_EQ(t.State(), db::Estado::Consulta);
        // The module's loading counter is back to zero after the throw.
        EXPECT_EQ(dm->CargandoTablas, 0);
    }
}

TEST_F(Transferencias, LasFilasBorradasNoPasanALaTablaYNSaltaSobreEllas)
{
    prueba::AnadirNomAsg("MAT");
    prueba::AnadirFilaAsig({.asig = "MAT", .nhoras = "1", .sesi = "1"});
    // An empty row stands for an erased one at memory position 2.
    prueba::AnadirFilaAsig({});
    prueba::AnadirFilaAsig({.asig = "MAT", .nhoras = "2", .sesi = "2"});
    VolcarAsigATabla(*dm);

    db::Cursor& t = dm->TablaAsig;
    // Only the two rows in use reach the table.
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(Campo(t, 0, "N"), "1");
    // `N` keeps the memory position, so the numbers run 1, 3 and skip the erased row.
    EXPECT_EQ(Campo(t, 1, "N"), "3");
}

// One read case: the text put into a field, the member it lands in, the value expected there, and
// the text the table shows afterwards.
struct CasoAsig {
    const char* campo;
    const char* texto;
    int16_t FilaAsig::*miembro;
    int16_t esperado;
    const char* textoDespues; // the field text the table holds afterwards
};

TEST_F(Transferencias, LecturaDeNumerosDeLasFilasDeAsignaturas)
{
    // For `NCON`, a valid nonzero number is rewritten with three digits, while "0", an empty text
    // and "ab" give `NINGUNO` and leave the text as it was. For `NALUM`, the leading number is
    // read, so "12a" gives 12, " -3" gives -3 and an empty text gives 0.
    const CasoAsig casos[] = {
        {"NCON", "7", &FilaAsig::NCON, 7, "007"},
        {"NCON", "12", &FilaAsig::NCON, 12, "012"},
        {"NCON", "007", &FilaAsig::NCON, 7, "007"},
        {"NCON", "0", &FilaAsig::NCON, NINGUNO, "0"},
        {"NCON", "", &FilaAsig::NCON, NINGUNO, ""},
        {"NCON", "ab", &FilaAsig::NCON, NINGUNO, "ab"},
        {"NIVELCON", "7", &FilaAsig::NIVELCON, 7, "7"},
        {"NIVELCON", "0", &FilaAsig::NIVELCON, NINGUNO, "0"},
        {"NIVELCON", "", &FilaAsig::NIVELCON, NINGUNO, ""},
        {"NALUM", "", &FilaAsig::NALUM, 0, ""},
        {"NALUM", "12a", &FilaAsig::NALUM, 12, "12a"},
        {"NALUM", " -3", &FilaAsig::NALUM, -3, " -3"},
    };
    // The checks are off, since each row holds little beyond `N`, `ASIG` and the field under test.
    ComprobacionActiva = 0;
    for (const CasoAsig& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " '" + c.texto + "'");
        // The table is closed and emptied before each case, so the read finds only the row that
        // `Fila` appends.
        dm->TablaAsig.Close();
        dm->TablaAsig.EmptyTable();
        Fila("asig.dbf", {{"N", "1"}, {"ASIG", "MAT"}, {c.campo, c.texto}});
        CargarAsigDeTabla(*dm);
        ASSERT_EQ(NumFilasAsig, 1);
        EXPECT_EQ(ObtenerFilaAsig(0)->*c.miembro, c.esperado);
        dm->TablaAsig.First();
        EXPECT_EQ(dm->TablaAsig.AsString(c.campo), c.textoDespues);
    }
}

// Four rows alternate between 1A and 1B. The filter shows only the two 1B rows, with row 4
// current.
TEST_F(Transferencias, ElFiltroYElRegistroActualSeConservanAlLeerLasAsignaturas)
{
    for (const char* g : {"1A", "1B", "1A", "1B"})
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = g, .nhoras = "1", .sesi = "1"});
    VolcarAsigATabla(*dm);
    db::Cursor& t = dm->TablaAsig;
    db::CondicionFiltro condicion;
    condicion.campo = "GRUP";
    condicion.valor = "1B";
    const std::vector<db::CondicionFiltro> filtro = {condicion};
    t.SetFilter(filtro);
    t.Last();
    ASSERT_EQ(t.AsString("N"), "4");

    // Memory is changed so that the read must replace it with the table's value.
    std::strcpy(ObtenerFilaAsig(0)->GRUP, "XX"); // memory differs until it is read
    CargarAsigDeTabla(*dm);

    // The read covers all four rows, not just the two the filter shows.
    EXPECT_EQ(NumFilasAsig, 4);
    EXPECT_STREQ(ObtenerFilaAsig(0)->GRUP, "1A");
    EXPECT_STREQ(ObtenerFilaAsig(2)->GRUP, "1A");
    // Afterwards the filter, the visible count of 2, the current record, the enabled controls and
    // the open structure table are all as they were before the read.
    EXPECT_EQ(t.Filter(), filtro);
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.AsString("N"), "4");
    EXPECT_FALSE(t.ControlsDisabled());
    EXPECT_TRUE(dm->TablaAsigEstruct.Active());
}

TEST_F(Transferencias, LasFilasQueLaTablaYaNoTieneQuedanVaciasEnMemoria)
{
    for (int i = 0; i < 3; ++i)
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "1", .sesi = "1"});
    VolcarAsigATabla(*dm);
    dm->TablaAsig.Last();
    // The third row is deleted from the table, leaving memory with three rows.
    ASSERT_TRUE(dm->TablaAsig.Delete());

    CargarAsigDeTabla(*dm);

    // Memory slot 2 is cleared: its subject is empty and both connection fields are `NINGUNO`, so
    // nothing of the deleted row remains there.
    EXPECT_EQ(NumFilasAsig, 2);
    const FilaAsig* f = ObtenerFilaAsig(2);
    EXPECT_EQ(f->ASIG[0], '\0');
    EXPECT_EQ(f->NCON, NINGUNO);
    EXPECT_EQ(f->NIVELCON, NINGUNO);
}

TEST_F(Transferencias, PalabraDeHorasDelProfesorYCodigoDelGrupo)
{
    Fila("prof.dbf", {{"N", "10"}, {"ABREV", "P1"}, {"MAXHDIA", "5"}, {"MINHDIA", "2"}});
    Fila("grup.dbf", {{"N", "10"}, {"ABREV", "1A"}, {"TURNO", "M"}, {"NIVEL", "ESO"}, {"CURSO", "1"}, {"GRUPO", "A"}});
    Fila("aula.dbf", {{"N", "10"}, {"ABREV", "A1"}, {"NOMBRE", "Aula 1"}, {"EDIFICIO", "B"}});
    // The names are filled with 'z' first, so the checks below show that the read overwrites every
    // byte.
    std::memset(ListaGrup[0].NOMBRE, 'z', sizeof ListaGrup[0].NOMBRE);
    std::memset(ListaAula[0].NOMBRE, 'z', sizeof ListaAula[0].NOMBRE);
    CargarProfDeTabla(*dm);
    CargarGrupDeTabla(*dm);
    CargarAulaDeTabla(*dm);

    const EntidadHorario& p = ListaProf[0];
    // Maximum in the low byte, minimum in the high byte: 5 + 2 × 256 = 517.
    EXPECT_EQ(static_cast<uint16_t>(p.MAXHDIA | p.MINHDIA << 8), 517);
    const EntidadHorario& g = ListaGrup[0];
    // The group's name holds a code of fields at fixed offsets, each padded with zeros: shift at 0
    // (2 bytes), level at 2 (6), course at 8 (4), letter at 12 (2).
    const char codigo[14] = {'M', 0, 'E', 'S', 'O', 0, 0, 0, '1', 0, 0, 0, 'A', 0};
    EXPECT_EQ(std::memcmp(g.NOMBRE, codigo, sizeof codigo), 0);
    // Every byte past the code is zero, with none of the 'z' left.
    EXPECT_EQ(std::string(g.NOMBRE + 14, sizeof g.NOMBRE - 14), std::string(sizeof g.NOMBRE - 14, '\0'));
    // The room's name is its own text followed by zeros to the end of the buffer.
    EXPECT_EQ(std::string(ListaAula[0].NOMBRE, sizeof ListaAula[0].NOMBRE),
              std::string("Aula 1") + std::string(sizeof ListaAula[0].NOMBRE - 6, '\0'));
    EXPECT_EQ(ListaAula[0].EDIFICIO, 'B');

    // Written back, the maximum and minimum are separate fields again.
    VolcarProfATabla(*dm);
    EXPECT_EQ(Campo(dm->TablaProf, 0, "MAXHDIA"), "5");
    EXPECT_EQ(Campo(dm->TablaProf, 0, "MINHDIA"), "2");
}

// A char field of the tables keeps no final blanks: a text read back that
// is the one in memory without them leaves memory's whole; any other text,
// a shorter one too, is the table's.
TEST_F(Transferencias, LosBlancosFinalesVuelvenDeLaTablaSoloSiElTextoEsElMismo)
{
    prueba::AnadirProf("P1");
    prueba::AnadirProf("P2");
    prueba::AnadirProf("P3");
    std::strcpy(ListaProf[0].NOMBRE, "Ana ");
    std::strcpy(ListaProf[0].DEPART, "Ciencias  ");
    std::strcpy(ListaProf[1].NOMBRE, "Eva  ");
    std::strcpy(ListaProf[2].NOMBRE, "Luis ");
    const int g = prueba::AnadirGrup("1A", "ESO ", "1 ");
    VolcarProfATabla(*dm);
    VolcarGrupATabla(*dm);
    // The table drops the final blank of "Ana ".
    EXPECT_EQ(Campo(dm->TablaProf, 0, "NOMBRE"), "Ana");
    auto editar = [](db::Cursor& t, int registro, const char* campo, const char* texto) {
        t.First();
        t.MoveBy(registro);
        t.Edit();
        t.SetAsString(campo, texto);
        ASSERT_TRUE(t.Post());
    };
    // The edits give texts with and without blanks. "Lui" is shorter than "Luis " yet is not the
    // same text without its blanks.
    editar(dm->TablaProf, 0, "DEPART", "Letras");
    editar(dm->TablaProf, 1, "NOMBRE", "Eva Ruiz");
    editar(dm->TablaProf, 2, "NOMBRE", "Lui");
    editar(dm->TablaGrup, 0, "CURSO", "2");
    CargarProfDeTabla(*dm);
    CargarGrupDeTabla(*dm);

    // Only texts left unchanged in the table keep memory's final blanks: "Ana " here and "ESO " at
    // 704.
    EXPECT_STREQ(ListaProf[0].NOMBRE, "Ana ");
    EXPECT_STREQ(ListaProf[0].DEPART, "Letras");
    EXPECT_STREQ(ListaProf[1].NOMBRE, "Eva Ruiz");
    EXPECT_STREQ(ListaProf[2].NOMBRE, "Lui");
    EXPECT_STREQ(ListaGrup[g].NIVEL, "ESO ");
    EXPECT_STREQ(ListaGrup[g].CURSO, "2");
}

TEST_F(Transferencias, CuadrosEnDosCamposYRegistrosNuevos)
{
    prueba::ReiniciarModelo(7, 20);
    // A row added in the table, its CUAD1 short and CUAD2 changed beyond mark 200.
    Fila("prof.dbf", {{"N", "10"}, {"ABREV", "P1"}, {"CUAD1", "xx"}, {"CUAD2", std::string(80, 'p')}});
    // With the checks off, the zero bytes stay as they are read.
    ComprobacionActiva = 0;
    CargarProfDeTabla(*dm);

    ASSERT_EQ(NumProf, 1);
    const EntidadHorario& p = ListaProf[0];
    ASSERT_NE(p.Cuadro, nullptr);
    ASSERT_NE(p.Ocupacion, nullptr);
    // Marks beyond the short text are zero bytes.
    EXPECT_EQ(std::string(p.Cuadro, 4), std::string("xx\0\0", 4)) << "the rest of the stretch is zero";
    EXPECT_EQ(std::string(p.Cuadro + 200, 80), std::string(80, 'p'));
    // The occupation grid at slot 279 stays free, even though its mark came in as 'p'.
    EXPECT_EQ(p.Ocupacion[279], LIBRE);

    // With the checks on, the zero bytes are reported and become '.'.
    ComprobacionActiva = 1;
    // With the checks on, the same read counts one error and turns the zero bytes into '.'.
    CargarProfDeTabla(*dm);
    EXPECT_EQ(NumErrores, 1);
    EXPECT_EQ(p.Cuadro[2], '.');
}

TEST_F(Transferencias, UnaPosicionQueQuedaFueraDeLaTablaDejaSusCuadros)
{
    prueba::AnadirProf("P1");
    prueba::AnadirProf("P2", "xp");
    ListaProf[1].Ocupacion[3] = 7;
    VolcarProfATabla(*dm);
    dm->TablaProf.Last();
    ASSERT_TRUE(dm->TablaProf.Delete());
    const char* cuadro = ListaProf[1].Cuadro;
    const int32_t* ocupacion = ListaProf[1].Ocupacion;

    // The table has one teacher left, so memory counts one.
    CargarProfDeTabla(*dm);

    EXPECT_EQ(NumProf, 1);
    EXPECT_STREQ(ListaProf[1].ABREV, "P2") << "the record itself stays";
    EXPECT_EQ(ListaProf[1].Cuadro, cuadro) << "and its buffers, untouched";
    EXPECT_EQ(ListaProf[1].Ocupacion, ocupacion);
    EXPECT_EQ(std::string(ListaProf[1].Cuadro, 3), "xp.");
    EXPECT_EQ(ListaProf[1].Ocupacion[3], 7);

    // A teacher added at that position again keeps the buffers it finds
    // there: its marks come from the table, its grid stays.
    dm->TablaProf.Append(); // posted at once with its defaults
    // The appended record is edited like any other to give it an abbreviation and a mark.
    dm->TablaProf.Edit();
    dm->TablaProf.SetAsString("ABREV", "P3");
    dm->TablaProf.SetAsString("CUAD1", "z");
    ASSERT_TRUE(dm->TablaProf.Post());
    CargarProfDeTabla(*dm);
    ASSERT_EQ(NumProf, 2);
    EXPECT_STREQ(ListaProf[1].ABREV, "P3");
    // The new teacher reuses slot 1's buffers: its marks come from the table, while the grid value
    // 7 stays.
    EXPECT_EQ(ListaProf[1].Cuadro, cuadro);
    EXPECT_EQ(ListaProf[1].Cuadro[0], 'z');
    EXPECT_EQ(ListaProf[1].Ocupacion[3], 7);
}

// One capacity case: the table file, pointers to the capacity and the count globals, the reader,
// the row maker and the message expected when rows are left out.
struct CasoCapacidad {
    const char* tabla;
    int32_t* capacidad;
    int32_t* numero;
    void (*cargar)(TDataMod&, ModoLectura);
    std::vector<std::pair<const char*, std::string>> (*fila)(int i);
    const char* mensaje;
};

// Rows are numbered from 1, with abbreviations that differ, so none counts as repeated.
std::vector<std::pair<const char*, std::string>> FilaConAbrev(int i)
{
    return {{"N", std::to_string(i + 1)}, {"ABREV", "A" + std::to_string(i)}};
}
std::vector<std::pair<const char*, std::string>> FilaAsignatura(int i)
{
    return {{"N", std::to_string(i + 1)}, {"ASIG", "M" + std::to_string(i)}};
}

TEST_F(Transferencias, UnaTablaMayorQueLaCapacidadSeLeeHastaEllaYLoDice)
{
    const CasoCapacidad casos[] = {
        {"nomasg.dbf", &MaxNomAsg, &NumNomAsg, CargarNomAsgDeTabla, FilaConAbrev,
         "Solo caben 2 nombres de asignatura: las filas siguientes de la tabla no se han cargado."},
        {"prof.dbf", &MaxProf, &NumProf, CargarProfDeTabla, FilaConAbrev,
         "Solo caben 2 profesores: las filas siguientes de la tabla no se han cargado."},
        {"grup.dbf", &MaxGrup, &NumGrup, CargarGrupDeTabla, FilaConAbrev,
         "Solo caben 2 grupos: las filas siguientes de la tabla no se han cargado."},
        {"aula.dbf", &MaxAula, &NumAula, CargarAulaDeTabla, FilaConAbrev,
         "Solo caben 2 aulas: las filas siguientes de la tabla no se han cargado."},
        {"asig.dbf", &MaxFilasAsig, &NumFilasAsig, CargarAsigDeTabla, FilaAsignatura,
         "Solo caben 2 líneas de asignaturas: las filas siguientes de la tabla no se han cargado."},
        {"asigprof.dbf", &MaxAsigProf, &NumAsigProf, CargarAsigProfDeTabla, FilaAsignatura,
         "Solo caben 2 líneas de asignaturas de profesores: las filas siguientes de la tabla no se han "
         "cargado."},
    };
    ComprobacionActiva = 0;
    for (const CasoCapacidad& c : casos) {
        SCOPED_TRACE(c.tabla);
        // The capacity is saved here and set back at the end of each case.
        const int32_t antes = *c.capacidad;
        *c.capacidad = 2;
        // With exactly as many rows as fit, all of them are read and no message appears.
        for (int i = 0; i < 2; ++i)
            Fila(c.tabla, c.fila(i));
        const std::size_t cajas = mensajes.Cajas().size();
        c.cargar(*dm, ModoLectura::Comprometer);
        EXPECT_EQ(*c.numero, 2);
        EXPECT_EQ(mensajes.Cajas().size(), cajas) << "exactly the capacity: nothing left out";

        Fila(c.tabla, c.fila(2));
        // The backup's copy reads as far, and says nothing.
        *c.numero = 0;
        // Reading in `Copiar` mode stops at the capacity too, but shows no message.
        c.cargar(*dm, ModoLectura::Copiar);
        EXPECT_EQ(*c.numero, 2);
        EXPECT_EQ(mensajes.Cajas().size(), cajas) << "the copy tells nothing";
        // Reading in `Comprometer` mode, a third row over the capacity of 2 is reported in one box
        // titled "Atención".
        mensajes.Espera(ui::IDOK, c.mensaje);
        c.cargar(*dm, ModoLectura::Comprometer);
        EXPECT_EQ(*c.numero, 2);
        EXPECT_TRUE(mensajes.Agotado());
        ASSERT_EQ(mensajes.Cajas().size(), cajas + 1);
        EXPECT_EQ(mensajes.Cajas().back().titulo, "Atención");
        *c.capacidad = antes;
    }
}

TEST_F(Transferencias, LaLecturaDeNombresPasaLaComprobacion)
{
    Fila("nomasg.dbf", {{"N", "1"}, {"ABREV", "MAT"}, {"POND", "7"}, {"COLORFONDO", "16777215"}});
    // Rows 1 and 2 repeat MAT. Row 2's colour "x" is not a number, and row 3's weight of 257 does
    // not fit in a byte.
    Fila("nomasg.dbf", {{"N", "2"}, {"ABREV", "MAT"}, {"POND", "1"}, {"COLORFONDO", "x"}});
    Fila("nomasg.dbf", {{"N", "3"}, {"ABREV", "LEN"}, {"POND", "257"}});
    CargarNomAsgDeTabla(*dm);

    ASSERT_EQ(NumNomAsg, 3);
    EXPECT_EQ(ListaNomAsg[0].POND, 7) << "stored as it stands";
    // 257 cut to its byte is 1, which is inside the range, so row 3 raises no weight error.
    EXPECT_EQ(ListaNomAsg[2].POND, 1) << "cut to its byte";
    EXPECT_EQ(ListaNomAsg[0].COLORFONDO, 16777215);
    EXPECT_EQ(ListaNomAsg[1].COLORFONDO, 0) << "not a number";
    // The error count is 1, even though the error table below holds a heading and three lines,
    // numbered by table row.
    EXPECT_EQ(NumErrores, 1);
    std::vector<std::string> textos;
    db::Cursor& e = dm->TablaErrores;
    for (e.First(); !e.Eof(); e.Next())
        textos.push_back(e.AsString("TEXTO"));
    EXPECT_EQ(textos, (std::vector<std::string>{"EN NOMBRES DE ASIGNATURAS",
                                                "Abreviatura repetida en l\xEDnea n\xBA 1",
                                                "Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA 1 (entre 1 y 5)",
                                                "Abreviatura repetida en l\xEDnea n\xBA 2"}));
}

TEST_F(Transferencias, ElNOrdenaLosNombresAlLeerlos)
{
    // The rows are appended with N = 2 first, but the read puts N = 1 first.
    Fila("nomasg.dbf", {{"N", "2"}, {"ABREV", "LEN"}});
    Fila("nomasg.dbf", {{"N", "1"}, {"ABREV", "MAT"}});
    CargarNomAsgDeTabla(*dm);
    ASSERT_EQ(NumNomAsg, 2);
    EXPECT_STREQ(ListaNomAsg[0].ABREV, "MAT");
    EXPECT_STREQ(ListaNomAsg[1].ABREV, "LEN");
}

TEST_F(Transferencias, ProfesorAsteriscoPideUnaLineaDeReparto)
{
    prueba::Grupo("1A", "ESO", "1");
    prueba::Grupo("1B", "ESO", "1");
    prueba::Grupo("2A", "ESO", "2");
    // "X*" is a group pattern. The row at 872 names group "X", which it matches.
    prueba::AnadirGrup("X*");
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "*"});
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1B", .prof = "*"}); // same level and course
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "2A", .prof = "P1"}); // not a pattern
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "9Z", .prof = "*"});  // unknown group
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "X", .prof = "*"});   // the group is a pattern
    prueba::AnadirFilaAsig({.asig = "FIS", .grup = "2A", .prof = "*"});
    prueba::AnadirAsigProf("FIS", "ESO", "2", {{"P1", 1}});
    // Slot 1 is filled with 'q', so the checks on the new row show that it is built clean, not
    // left over from before.
    std::memset(&ListaAsigProf[1], 'q', sizeof(FilaAsigProf)); // a stale slot past the count

    CompletarAsigProf();

    // Only MAT for ESO 1 gets a new row: 1A and 1B share it, FIS already has one, and the other
    // rows are skipped as the notes say.
    ASSERT_EQ(NumAsigProf, 2);
    const FilaAsigProf& nueva = ListaAsigProf[1];
    EXPECT_STREQ(nueva.ASIG, "MAT");
    EXPECT_STREQ(nueva.NIVEL, "ESO");
    EXPECT_STREQ(nueva.CURSO, "1");
    EXPECT_EQ(nueva.PR[0][0], '\0') << "no teachers yet";
    EXPECT_EQ(nueva.NGR[0], 0);
}

TEST_F(Transferencias, RepartoLlenoLoDiceYNoEscribeFueraDelArray)
{
    prueba::Grupo("1A", "ESO", "1");
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "*"});
    prueba::AnadirAsigProf("FIS", "ESO", "1", {{"P1", 1}});
    // The one slot is taken by FIS, so the row that MAT in ESO 1 needs does not fit.
    MaxAsigProf = 1;
    mensajes.Espera(ui::IDOK, "Solo caben 1 líneas de asignaturas de profesores: faltan las de algunas "
                              "asignaturas con profesor \"*\".");
    CompletarAsigProf();
    // The count stays at the capacity and the message comes once.
    EXPECT_EQ(NumAsigProf, 1);
    EXPECT_TRUE(mensajes.Agotado());
}

TEST_F(Transferencias, RepartoALaTablaYVueltaEnElOrdenDeLaTabla)
{
    ComprobacionActiva = 0;
    prueba::AnadirAsigProf("MAT", "ESO", "1", {{"P1", 2}, {"P2", 0}, {"P3", 1}});
    prueba::AnadirAsigProf("LEN", "ESO", "2", {{"P2", 3}});
    // `Asignados` is set to show, at 935, that reading resets it.
    ListaAsigProf[0].Asignados[0] = 2; // counted by the last placement
    VolcarAsigProfATabla(*dm);

    db::Cursor& t = dm->TablaAsigProf;
    ASSERT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(Campo(t, 0, "N"), "1");
    EXPECT_EQ(Campo(t, 1, "N"), "2");
    EXPECT_EQ(Campo(t, 0, "ASIG") + Campo(t, 0, "NIVEL") + Campo(t, 0, "CURSO"), "MATESO1");
    EXPECT_EQ(Campo(t, 0, "PR3"), "P3");
    // Each `NGRk` field holds the group count of teacher k. A count of zero shows as an empty
    // text, and so does a teacher slot with no teacher (917).
    EXPECT_EQ(Campo(t, 0, "NGR1"), "2");
    EXPECT_EQ(Campo(t, 0, "NGR2"), "") << "no groups is an empty text";
    EXPECT_EQ(Campo(t, 0, "NGR10"), "");

    // The grid puts LEN first and edits the group counts.
    t.Last();
    t.Edit();
    // Setting `N` to 0 sorts LEN before MAT, whose `N` is 1, when the table is read.
    t.SetAsString("N", "0");
    t.SetAsString("NGR1", "12a");
    t.SetAsString("NGR2", "");
    ASSERT_TRUE(t.Post());
    // The order comes from `N`. "12a" reads as 12 and an empty count as 0.
    CargarAsigProfDeTabla(*dm);

    ASSERT_EQ(NumAsigProf, 2);
    EXPECT_STREQ(ListaAsigProf[0].ASIG, "LEN");
    EXPECT_EQ(ListaAsigProf[0].NGR[0], 12) << "the leading digits";
    EXPECT_EQ(ListaAsigProf[0].NGR[1], 0);
    EXPECT_STREQ(ListaAsigProf[1].ASIG, "MAT");
    EXPECT_STREQ(ListaAsigProf[1].PR[2], "P3");
    EXPECT_EQ(ListaAsigProf[1].NGR[0], 2);
    EXPECT_EQ(ListaAsigProf[1].Asignados[0], 0) << "the placement counts them again";

    // Shown again: memory order, numbered from 1.
    VolcarAsigProfATabla(*dm);
    EXPECT_EQ(Campo(t, 0, "N") + Campo(t, 0, "ASIG"), "1LEN");
    EXPECT_EQ(Campo(t, 1, "N") + Campo(t, 1, "ASIG"), "2MAT");
}

TEST_F(Transferencias, RepartoMasCortoVaciaLasFilasQueSobranYPasaLaComprobacion)
{
    prueba::Grupo("1A", "ESO", "1");
    prueba::AnadirProf("P1");
    prueba::AnadirNomAsg("MAT");
    prueba::AnadirAsigProf("MAT", "ESO", "1", {{"P1", 1}});
    prueba::AnadirAsigProf("MAT", "ESO", "1", {{"P1", 1}});
    VolcarAsigProfATabla(*dm);
    dm->TablaAsigProf.Last();
    // The table loses the second of the two identical rows, and the first gets a teacher, ZZ, who
    // does not exist.
    ASSERT_TRUE(dm->TablaAsigProf.Delete());
    dm->TablaAsigProf.First();
    dm->TablaAsigProf.Edit();
    dm->TablaAsigProf.SetAsString("PR1", "ZZ");
    ASSERT_TRUE(dm->TablaAsigProf.Post());

    CargarAsigProfDeTabla(*dm);

    EXPECT_EQ(NumAsigProf, 1);
    // The slot freed by the deleted row is emptied in memory.
    EXPECT_EQ(ListaAsigProf[1].ASIG[0], '\0') << "the slot the \"*\" teachers use next is empty";
    EXPECT_GT(NumErrores, 0) << "unknown teacher ZZ";
    // The checks run during the read and leave the table's controls enabled.
    EXPECT_FALSE(dm->TablaAsigProf.ControlsDisabled());
}

TEST_F(Transferencias, UnaConexionPorNumeroConSusColores)
{
    // With no rows, the table is still opened, and it is empty.
    VolcarConexATabla(*dm);
    EXPECT_TRUE(dm->TablaConex.Active());
    EXPECT_TRUE(dm->TablaConex.IsEmpty()) << "no row connected";

    prueba::AnadirFilaAsig({.asig = "MAT", .ncon = 12});
    prueba::AnadirFilaAsig({.asig = "LEN", .ncon = 5});
    prueba::AnadirFilaAsig({.asig = "FIS", .ncon = 5});
    prueba::AnadirFilaAsig({.asig = "QUI", .ncon = 0});
    prueba::AnadirFilaAsig({.asig = "BIO"}); // none
    // An erased row still keeps connection number 999.
    const int borrada = prueba::AnadirFilaAsig({.asig = "", .ncon = 999});
    ASSERT_EQ(ObtenerFilaAsig(borrada)->ASIG[0], '\0');
    // Colours are held per connection number, and the table row for 12 carries them.
    ListaConexiones[12].COLORFONDO = 255;
    ListaConexiones[12].ESTILOFOND = 4;
    ListaConexiones[12].COLORFUENT = 16777215;

    VolcarConexATabla(*dm);

    db::Cursor& t = dm->TablaConex;
    std::vector<std::string> numeros;
    for (t.First(); !t.Eof(); t.Next())
        numeros.push_back(t.AsString("ABREV"));
    // Each number appears once, in rising order, from three digits. Connection 0 and rows with no
    // connection give no row.
    EXPECT_EQ(numeros, (std::vector<std::string>{"005", "012", "999"})) << "an erased row keeps its number";
    ASSERT_TRUE(t.Locate("ABREV", "012"));
    EXPECT_EQ(t.AsString("COLORFONDO"), "255");
    EXPECT_EQ(t.AsString("ESTILOFOND"), "4");
    EXPECT_EQ(t.AsString("COLORFUENT"), "16777215");
    // The writer leaves the cursor on the first record.
    t.First();
    EXPECT_EQ(t.AsString("ABREV"), "005") << "on its first record";
}

} // namespace
