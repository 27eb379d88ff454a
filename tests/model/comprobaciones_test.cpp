// The table checks: the exact rows they write into the error table, in
// order, and what they normalise in the records they read.
#include "model/Comprobaciones.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Textos.h"
#include "platform/core/Texto.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Cursor.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using prueba::AnadirFilaAsig;

// One row of the error table as the checks write it: the message, the table it concerns, the
// 0-based record index (-1 for a header) and an item number, -1 where none applies.
struct Fila {
    std::string texto; // UTF-8
    std::string tabla;
    int linea;
    int item;
    // The defaulted equality lets whole lists be compared with EXPECT_EQ.
    bool operator==(const Fila&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a Fila with it when an
// expectation fails.
void PrintTo(const Fila& f, std::ostream* os)
{
    *os << "{\"" << f.texto << "\", \"" << f.tabla << "\", " << f.linea << ", " << f.item << "}";
}

class Comprobaciones : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X with a unique name and creates the directory, so each test
        // gets its own errores.dbf.
        char plantilla[] = "/tmp/morvadin_errores_XXXXXX";
        dir_ = mkdtemp(plantilla);
        // The widths 100 and 20 bound what a message and a table name can hold.
        db::CrearTabla(dir_, "Errores",
                       {db::CampoTexto("TEXTO", 100), db::CampoTexto("TABLA", 20), db::CampoEntero("LINEA"),
                        db::CampoEntero("ITEM")});
        errores_.SetDatabaseName(dir_);
        errores_.SetTableName("errores.dbf");
        errores_.Open();
        // The checks write through this cursor; it is set before any check runs and cleared in
        // TearDown before the cursor closes.
        EstablecerTablaErrores(&errores_);
        prueba::ReiniciarModelo();
        // Each test starts with the checks on and the error flag down.
        ComprobacionActiva = 1;
        NumErrores = 0;
    }
    void TearDown() override
    {
        // Detaches first so that no check reaches the closed cursor.
        EstablecerTablaErrores(nullptr);
        errores_.Close();
        std::filesystem::remove_all(dir_);
    }

    std::vector<Fila> Filas()
    {
        std::vector<Fila> r;
        // Reads the whole table in insertion order; TEXTO goes through core::Win1252AUtf8 so the
        // expectations can hold UTF-8 accents.
        for (errores_.First(); !errores_.Eof(); errores_.Next())
            r.push_back({core::Win1252AUtf8(errores_.AsString("TEXTO")), errores_.AsString("TABLA"),
                         errores_.AsInteger("LINEA"), errores_.AsInteger("ITEM")});
        return r;
    }
    // The rows that name record `linea` of that table.
    std::vector<Fila> FilasDe(int linea)
    {
        std::vector<Fila> r;
        for (const Fila& f : Filas())
            if (f.linea == linea) r.push_back(f);
        return r;
    }

    // Also fills GRUPO and TURNO, so the group checks report only the fields a test leaves blank.
    static int Grupo(const char* abrev, const char* nivel, const char* curso, const char* grupo = "1")
    {
        int g = prueba::AnadirGrup(abrev, nivel, curso);
        strcpy(ListaGrup[g].GRUPO, grupo);
        strcpy(ListaGrup[g].TURNO, "M");
        return g;
    }

    std::string dir_;
    db::Cursor errores_;
    MensajesGuion guion; // the checks show no box
};

using Lista = std::vector<Fila>;

TEST_F(Comprobaciones, ApagadasNoEscribenNiLaCabecera)
{
    prueba::AnadirNomAsg("");
    // With checks off none of them writes, not even its header, and the group, teacher and room
    // check returns 0.
    ComprobacionActiva = 0;
    ComprobarNomAsg();
    ComprobarAsig();
    ComprobarAsigProf();
    EXPECT_EQ(ComprobarGrupProfAula("Prof", -1), 0);
    EXPECT_TRUE(Filas().empty());
    EXPECT_EQ(NumErrores, 0);
    ComprobacionActiva = 1;
    // Back on, a table name the check does not know returns 1 and still writes nothing.
    EXPECT_EQ(ComprobarGrupProfAula("Profes", -1), 1);
    EXPECT_TRUE(Filas().empty());
}

TEST_F(Comprobaciones, TablasVaciasDanSoloSusCabeceras)
{
    // Each check opens its section with a header whose line and item are -1; empty tables add
    // nothing below it.
    ComprobarNomAsg();
    ComprobarAsig();
    ComprobarAsigProf();
    EXPECT_EQ(ComprobarGrupProfAula("Grup", -1), 0);
    EXPECT_EQ(ComprobarGrupProfAula("Prof", -1), 0);
    EXPECT_EQ(ComprobarGrupProfAula("Aula", -1), 0);
    EXPECT_EQ(Filas(), (Lista{{"EN NOMBRES DE ASIGNATURAS", "NOMASG", -1, -1},
                              {"EN ASIGNATURAS", "ASIG", -1, -1},
                              {"EN ASIGNATURAS DE PROFESORES", "ASIGPROF", -1, -1},
                              {"EN GRUPOS:", "GRUPOS", -1, -1},
                              {"EN PROFESORES:", "PROFES", -1, -1},
                              {"EN AULAS:", "AULAS", -1, -1}}));
    // Read raw, without the conversion that Filas applies.
    errores_.First();
    EXPECT_EQ(errores_.AsString("TEXTO"), "EN NOMBRES DE ASIGNATURAS");
    // Headers alone leave NumErrores at 0.
    EXPECT_EQ(NumErrores, 0);
}

TEST_F(Comprobaciones, NombresDeAsignaturas)
{
    // Records: MAT with weight 3, two without abbreviation with weights 1 and 6, and "FIS  " with
    // weight 0 and trailing blanks in its name.
    prueba::AnadirNomAsg("MAT", 3);
    prueba::AnadirNomAsg("", 1);
    prueba::AnadirNomAsg("", 6);
    prueba::AnadirNomAsg("FIS  ", 0);
    strcpy(ListaNomAsg[3].NOMBRE, "F\xEDsica   ");
    // Messages number records from 1, so record 1 is "línea nº 2"; the two empty abbreviations
    // match each other and are also reported as repeated, and weights outside 1 to 5 come with
    // item 2.
    ComprobarNomAsg();
    EXPECT_EQ(Filas(), (Lista{{"EN NOMBRES DE ASIGNATURAS", "NOMASG", -1, -1},
                              {"Sin abreviatura en línea nº 2", "NOMASG", 1, 0},
                              {"Abreviatura repetida en línea nº 2", "NOMASG", 1, 0},
                              {"Sin abreviatura en línea nº 3", "NOMASG", 2, 0},
                              {"Abreviatura repetida en línea nº 3", "NOMASG", 2, 0},
                              {"Ponderación errónea en línea nº 3 (entre 1 y 5)", "NOMASG", 2, 2},
                              {"Ponderación errónea en línea nº 4 (entre 1 y 5)", "NOMASG", 3, 2}}));
    // The check also trims the trailing blanks of the abbreviation and the name.
    EXPECT_STREQ(ListaNomAsg[3].ABREV, "FIS");
    EXPECT_STREQ(ListaNomAsg[3].NOMBRE, "F\xEDsica");
    // NumErrores is a flag, 1 after any finding, not a count of the six rows.
    EXPECT_EQ(NumErrores, 1);
}

// One subject, two groups of level 1ESO, a teacher and a room, all that a well-formed row can
// name.
class ComprobarFilas : public Comprobaciones {
protected:
    void SetUp() override
    {
        Comprobaciones::SetUp();
        prueba::AnadirNomAsg("MAT");
        Grupo("1A", "1ESO", "A");
        Grupo("1B", "1ESO", "B");
        prueba::AnadirProf("P1");
        prueba::AnadirAula("A1");
    }
    // The rows of the first assignment row alone.
    Lista Revisar(const prueba::FilaPrueba& f)
    {
        // The row becomes record 0; the header has line -1 and FilasDe(0) drops it.
        AnadirFilaAsig(f);
        ComprobarAsig();
        return FilasDe(0);
    }
};

TEST_F(ComprobarFilas, UnaFilaCorrectaNoDaNada)
{
    EXPECT_EQ(Revisar({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "3", .sesi = "21"}),
              Lista{});
    EXPECT_EQ(NumErrores, 0);
    // MediasHoras stays 0 when no row uses a half hour.
    EXPECT_EQ(MediasHoras, 0);
}

TEST_F(ComprobarFilas, UnaFilaBorradaDaAlMenosSusTresAvisos)
{
    // Record 0 is well formed, so only the empty record 1 adds findings.
    AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .nhoras = "1", .sesi = "1"});
    AnadirFilaAsig({});
    ComprobarAsig();
    // An empty row gives exactly these three: unknown subject, no group, teacher or room, and bad
    // hours with item 4.
    EXPECT_EQ(Filas(), (Lista{{"EN ASIGNATURAS", "ASIG", -1, -1},
                              {"Asignatura desconocida en línea nº 2", "ASIG", 1, 0},
                              {"Sin grupo ni profesor ni aula en línea nº 2", "ASIG", 1, 0},
                              {"Nº de horas incorrecto en línea nº 2", "ASIG", 1, 4}}));
}

TEST_F(ComprobarFilas, HallazgosDeCadaPaso)
{
    struct Caso {
        const char* que;
        prueba::FilaPrueba fila;
        Lista filas;
    };
    const char* const A = "ASIG";
    // Each case checks a lone row 0 and lists every finding in the order written, which follows
    // the checks rather than the fields, as the patterns case shows with the teacher before the
    // group.
    const Caso casos[] = {
        {"entidades desconocidas",
         {.asig = "QUI", .grup = "9Z", .prof = "Z9", .aula = "B1", .nhoras = "1", .sesi = "1"},
         {{"Asignatura desconocida en línea nº 1", A, 0, 0},
          {"Grupo desconocido en línea nº 1", A, 0, 1},
          {"Profesor desconocido en línea nº 1", A, 0, 2},
          {"Aula desconocida en línea nº 1", A, 0, 3}}},
        {"patrones",
         {.asig = "MAT", .grup = "1*", .prof = "P*", .nhoras = "1", .sesi = "1"},
         {{"Profesor indeterminado (prohibido 'P*' p.ej.) en línea nº 1", A, 0, 2},
          {"Grupo indeterminado (prohibido 'G*' p.ej.) en línea nº 1", A, 0, 1}}},
        {"profesor asterisco sin grupo",
         {.asig = "MAT", .prof = "*", .nhoras = "1", .sesi = "1"},
         {{"Profesor indeterminado y sin grupo en línea nº 1", A, 0, 2}}},
        {"horas fuera de la semana",
         {.asig = "MAT", .grup = "1A", .nhoras = "31", .sesi = "1"},
         {{"Nº de horas incorrecto en línea nº 1", A, 0, 4},
          {"Total de sesiones diferente de nº de horas. Línea nº 1", A, 0, 5}}},
        {"medio antes de un número",
         {.asig = "MAT", .grup = "1A", .nhoras = "1\xBD", .sesi = "\xBD" "1"},
         {{"En sesiones. Antes del '½' debe haber un número (0,1,2..)", A, 0, 4}}},
        {"demasiadas sesiones",
         {.asig = "MAT", .grup = "1A", .nhoras = "7", .sesi = "1111111"},
         {{"Demasiadas sesiones (más de 5) en línea nº 1", A, 0, 5}}},
        {"tipo",
         {.asig = "MAT", .grup = "1A", .nhoras = "1", .sesi = "1", .tipo = 'X'},
         {{"Tipo incorrecto (' ' o 'G' o 'B') en línea nº 1", A, 0, 6}}},
        {"nivel 6",
         {.asig = "MAT", .grup = "1A", .nhoras = "1", .sesi = "1", .ncon = 12, .nivelcon = 6, .sesicon = "1"},
         {{"Nivel de conexión incorrecto (nivel<1 o nivel>5) en línea nº 1", A, 0, 8}}},
        {"conexión 1000 sin sesiones",
         {.asig = "MAT", .grup = "1A", .nhoras = "1", .sesi = "1", .ncon = 1000},
         {{"Nº de conexión incorrecto (nº con<1 o nº con>999) en línea nº 1", A, 0, 8},
          {"Hay nº de conexión y no hay sesiones conectadas en línea nº 1", A, 0, 8}}},
        {"nivel y tipo F sin conexión, sesiones conectadas sin conexión",
         {.asig = "MAT", .grup = "1A", .nhoras = "1", .sesi = "1", .tipocon = 'F', .nivelcon = 2, .sesicon = "1"},
         {{"Hay nivel de conexión sin nº de conexión línea nº 1", A, 0, 8},
          {"Hay tipo F en conexión sin nº de conexión línea nº 1", A, 0, 8},
          {"Hay sesiones conectadas y no hay nº de conexión en línea nº 1", A, 0, 8}}},
        {"flexible con puntos y paréntesis",
         {.asig = "MAT", .grup = "1A", .nhoras = "2", .sesi = "2", .ncon = 4, .tipocon = 'F', .nivelcon = 1,
          .sesicon = "(2)."},
         {{"No se puede poner puntos en conexión flexible - línea nº 1", A, 0, 8},
          {"No se puede poner paréntesis en conexión flexible - línea nº 1", A, 0, 8}}},
        {"sesiones conectadas que no casan",
         {.asig = "MAT", .grup = "1A", .nhoras = "3", .sesi = "21", .ncon = 4, .sesicon = "3"},
         {{"Sesiones de conexión incorrectas en línea nº 1", A, 0, 8}}},
        {"sesiones conectadas solo de puntos",
         {.asig = "MAT", .grup = "1A", .nhoras = "1", .sesi = "1", .ncon = 4, .sesicon = ".."},
         {{"Sesiones de conexión incorrectas en línea nº 1", A, 0, 8}}},
        {"paréntesis sin cierre",
         {.asig = "MAT", .grup = "1A", .nhoras = "1", .sesi = "2", .ncon = 5, .sesicon = "(2"},
         {{"Total de sesiones diferente de nº de horas. Línea nº 1", A, 0, 5},
          {"Cierre de paréntesis no encontrado en línea nº 1", A, 0, 2}}},
        {"paréntesis vacío",
         {.asig = "MAT", .grup = "1A", .nhoras = "1", .sesi = "1", .ncon = 5, .sesicon = "1()"},
         {{"Paréntesis sin contenido en línea nº 1", A, 0, 2}}},
        {"profesor asterisco: total conectado y reparto",
         {.asig = "MAT", .grup = "1A", .prof = "*", .nhoras = "3", .sesi = "21", .ncon = 4, .sesicon = "2"},
         {{"Total de sesiones conectadas diferente de nº de horas (y profesor *). Línea nº 1", A, 0, 5},
          {"Profesor '*' no definido en asig. de profesores en línea nº 1", A, 0, 8}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // TearDown then SetUp gives each case a new temporary table and a reset model, so no rows
        // or findings pass from one case to the next.
        TearDown();
        SetUp();
        EXPECT_EQ(Revisar(c.fila), c.filas);
        // Any number of findings sets NumErrores to 1; none leaves it at 0.
        EXPECT_EQ(NumErrores, c.filas.empty() ? 0 : 1);
    }
}

TEST_F(ComprobarFilas, MediasHorasYNormalizacion)
{
    // Every name has trailing blanks, and the hours, sessions and connected sessions use a half
    // hour.
    AnadirFilaAsig({.asig = "MAT  ", .grup = "1A ", .prof = "P1 ", .aula = "A1 ", .nhoras = "1\xBD",
                    .sesi = "1\xBD  ", .ncon = 3, .sesicon = "1\xBD "});
    FilaAsig* f = ObtenerFilaAsig(0);
    // Leftovers behind the terminators are cleared up to 2 x days - 1.
    f->SESI[6] = '9';
    f->SESICON[8] = '9';
    f->SESICON[11] = '7';
    ComprobarAsig();
    EXPECT_EQ(FilasDe(0), Lista{});
    // A half hour in any row raises MediasHoras to 1.
    EXPECT_EQ(MediasHoras, 1);
    EXPECT_STREQ(f->ASIG, "MAT");
    EXPECT_STREQ(f->GRUP, "1A");
    EXPECT_STREQ(f->SESI, "1\xBD");
    // With 5 days the range ends at index 2 x 5 - 1 = 9, so indices 6 and 8 are cleared and 11 is
    // kept.
    EXPECT_EQ(f->SESI[6], '\0');
    EXPECT_EQ(f->SESICON[8], '\0');
    EXPECT_EQ(f->SESICON[11], '7'); // beyond 2 x 5 - 1
}

TEST_F(ComprobarFilas, ConexionFlexible)
{
    // Row 0 opens connection 7 as flexible, with type F and level 1.
    AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "1", .sesi = "1", .ncon = 7, .tipocon = 'F',
                    .nivelcon = 1, .sesicon = "1"});
    // Row 1 joins connection 7 without type F and without a level, and in group 1B rather than 1A.
    AnadirFilaAsig({.asig = "MAT", .grup = "1B", .nhoras = "1", .sesi = "1", .ncon = 7, .sesicon = "1"});
    // A flexible row of another connection is none of connection 7's.
    AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "1", .sesi = "1", .ncon = 8, .tipocon = 'F',
                    .nivelcon = 1, .sesicon = "1"});
    // The same findings whether the rows of a connection come from the index
    // of a scope (as in the pre-generation check) or from a scan.
    for (const bool enAmbito : {false, true}) {
        SCOPED_TRACE(enAmbito);
        // Empties the table between the two passes so that each pass's findings stand alone.
        BorrarErrores();
        {
            // The scope exists only during the check in the second pass and ends before the
            // expectations read the table.
            std::optional<AmbitoConsultas> consultas;
            if (enAmbito) consultas.emplace();
            ComprobarAsig();
        }
        // Only the rows of type F count as the connection's rows.
        EXPECT_EQ(FilasDe(0), Lista{});
        // Row 1 gets all three: no type F, no level, and two groups, 1A from row 0 and its own 1B.
        EXPECT_EQ(FilasDe(1), (Lista{{"Conexión flexible 7 sin tipo F en línea nº 2", "ASIG", 1, 8},
                                     {"Conexión flexible 7 sin nivel en línea nº 2", "ASIG", 1, 8},
                                     {"Más de un grupo en conexión flexible en línea nº 2", "ASIG", 1, 8}}));
        // Row 2 is flexible in connection 8, which has no other rows.
        EXPECT_EQ(FilasDe(2), Lista{});
    }
}

// Each row asks about the others as they stand when its turn comes: the rows
// before it have had their blanks cut, those after it not yet.
TEST_F(ComprobarFilas, ConexionFlexibleConVariosGruposYBlancos)
{
    Grupo("1C", "1ESO", "C");
    // Adds a one-hour flexible row of level 1 in the given group and connection.
    auto flexible = [](const char* grup, int16_t ncon) {
        AnadirFilaAsig({.asig = "MAT", .grup = grup, .nhoras = "1", .sesi = "1", .ncon = ncon, .tipocon = 'F',
                        .nivelcon = 1, .sesicon = "1"});
    };
    // Rows: 0 is 1A in 9, 1 is 1C in 5, 2 is 1A in 9, 3 is "1C " in 5, 4 is 1B in 9, 5 is 1A in 4
    // without F and 6 is 1A in 4 with F.
    flexible("1A", 9);
    flexible("1C", 5);
    flexible("1A", 9);
    flexible("1C ", 5);
    flexible("1B", 9);
    // Connection 4 is flexible through its second row only.
    AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "1", .sesi = "1", .ncon = 4, .nivelcon = 1,
                    .sesicon = "1"});
    flexible("1A", 4);
    ComprobarAsig();
    const Fila otro{"", "ASIG", 0, 8};
    // Builds the single expected finding of record i, its text numbered i + 1.
    auto mas = [&](int i) {
        Fila f = otro;
        f.texto = "Más de un grupo en conexión flexible en línea nº " + std::to_string(i + 1);
        f.linea = i;
        return Lista{f};
    };
    // Connection 9 holds 1A and 1B: every row of it, whichever comes first.
    EXPECT_EQ(FilasDe(0), mas(0));
    EXPECT_EQ(FilasDe(2), mas(2));
    EXPECT_EQ(FilasDe(4), mas(4));
    // "1C " differs from "1C" while its own blanks are still there.
    EXPECT_EQ(FilasDe(1), mas(1));
    // Record 3 is compared once its own blanks are cut, and record 1 already reads "1C", so it
    // gets nothing.
    EXPECT_EQ(FilasDe(3), Lista{});
    EXPECT_STREQ(ObtenerFilaAsig(3)->GRUP, "1C");
    // Record 5 lacks type F but has a level and the same group as record 6, so that is its only
    // finding.
    EXPECT_EQ(FilasDe(5), (Lista{{"Conexión flexible 4 sin tipo F en línea nº 6", "ASIG", 5, 8}}));
    EXPECT_EQ(FilasDe(6), Lista{});
}

TEST_F(Comprobaciones, RepartoDeAsignaturasEntreProfesores)
{
    prueba::AnadirNomAsg("MAT");
    Grupo("1A", "1ESO", "A");
    // Groups 1A and 1B are both 1ESO course A, and each has a MAT row with teacher '*'.
    Grupo("1B", "1ESO", "A");
    prueba::AnadirProf("P1");
    AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "*", .nhoras = "1", .sesi = "1"});
    AnadirFilaAsig({.asig = "MAT", .grup = "1B", .prof = "*", .nhoras = "1", .sesi = "1"});
    // Subject "MAT " with a trailing blank, then P1 with 1 group, a blank teacher with 2 and the
    // unknown ZZ with 1.
    prueba::AnadirAsigProf("MAT ", "1ESO", "A", {{"P1", 1}, {"", 2}, {"ZZ", 1}});
    // No level and no teachers, for subject FIS, which the model lacks.
    prueba::AnadirAsigProf("FIS", "", "B", {});
    ComprobarAsigProf();
    // The findings of record 1 come first, then record 0's column and sum findings; the sum 1 + 2
    // + 1 = 4 counts the blank and unknown teachers too, against the 2 MAT rows of 1ESO A with
    // teacher '*'.
    EXPECT_EQ(Filas(),
              (Lista{{"EN ASIGNATURAS DE PROFESORES", "ASIGPROF", -1, -1},
                     {"Sin nivel en línea nº 2", "ASIGPROF", 1, 1},
                     {"No existe asignatura de línea nº 2", "ASIGPROF", 1, 0},
                     {"No existe Nivel/Curso de línea nº 2", "ASIGPROF", 1, 1},
                     {"Sin profesor en columna 2, línea 1.", "ASIGPROF", 0, 0},
                     {"Profesor desconocido en columna 3 línea 1.", "ASIGPROF", 0, 1},
                     {"Suma de grupos en línea 1 incorrecto (puestos: 4; en asignaturas:2)", "ASIGPROF", 0, 0}}));
    // The subject of the distribution row is trimmed as well.
    EXPECT_STREQ(ListaAsigProf[0].ASIG, "MAT");
}

TEST_F(Comprobaciones, GruposProfesoresYAulas)
{
    Grupo("1A", "1ESO", "A");
    // Record 1 repeats 1A with trailing blanks and no level or course; added without the Grupo
    // helper, it also gets the "sin grupo" finding.
    int g = prueba::AnadirGrup("1A  ", "", "");
    prueba::AnadirProf("P1");
    int p = prueba::AnadirProf("", nullptr);
    // Invalid characters in the last and first slots of teacher record 1's week.
    ListaProf[p].Cuadro[HuecosSemana() - 1] = 'q';
    ListaProf[p].Cuadro[0] = 'X';
    // Returns 1 when it wrote findings.
    EXPECT_EQ(ComprobarGrupProfAula("Grup", -1), 1);
    EXPECT_STREQ(ListaGrup[g].ABREV, "1A");
    EXPECT_EQ(ComprobarGrupProfAula("Aula", -1), 0); // clears NumErrores after its header
    EXPECT_EQ(NumErrores, 0);
    // Teacher record 1 has no abbreviation and two bad timetable characters.
    EXPECT_EQ(ComprobarGrupProfAula("Prof", -1), 1);
    // Record 1 is trimmed only when its turn comes: record 0 sees "1A  ".
    EXPECT_EQ(Filas(), (Lista{{"EN GRUPOS:", "GRUPOS", -1, -1},
                              {"Nº 2 sin nivel", "GRUPOS", 1, -1},
                              {"Nº 2 sin curso", "GRUPOS", 1, -1},
                              {"Nº 2 sin grupo", "GRUPOS", 1, -1},
                              {"Abreviatura repetida en Nº 2", "GRUPOS", 1, -1},
                              {"EN AULAS:", "AULAS", -1, -1},
                              {"EN PROFESORES:", "PROFES", -1, -1},
                              {"Nº 2 sin abreviatura", "PROFES", 1, -1},
                              {"Caracter incorrecto en el cuadro horario Nº 2", "PROFES", 1, -1},
                              {"Caracter incorrecto en el cuadro horario Nº 2", "PROFES", 1, -1}}));
    // The check replaces each bad character with '.'.
    EXPECT_EQ(ListaProf[p].Cuadro[HuecosSemana() - 1], '.');
    EXPECT_EQ(ListaProf[p].Cuadro[0], '.');
    // The header keeps its trailing blank in the table.
    errores_.First();
    EXPECT_EQ(errores_.AsString("TEXTO"), "EN GRUPOS:");
}

TEST_F(Comprobaciones, AbreviaturasRepetidasSinBlancosFinales)
{
    // Names that the trimming leaves as they are: each repeated one is
    // reported, the first as well as the later ones.
    for (const char* p : {"P1", "P2", "P1", "", "P1", ""})
        prueba::AnadirProf(p);
    EXPECT_EQ(ComprobarGrupProfAula("Prof", -1), 1);
    // Every record whose abbreviation appears elsewhere is reported, record 0 included; the empty
    // records 3 and 5 get both the missing and the repeated finding.
    EXPECT_EQ(Filas(), (Lista{{"EN PROFESORES:", "PROFES", -1, -1},
                              {"Abreviatura repetida en Nº 1", "PROFES", 0, -1},
                              {"Abreviatura repetida en Nº 3", "PROFES", 2, -1},
                              {"Nº 4 sin abreviatura", "PROFES", 3, -1},
                              {"Abreviatura repetida en Nº 4", "PROFES", 3, -1},
                              {"Abreviatura repetida en Nº 5", "PROFES", 4, -1},
                              {"Nº 6 sin abreviatura", "PROFES", 5, -1},
                              {"Abreviatura repetida en Nº 6", "PROFES", 5, -1}}));
    // One record alone is checked against all the others.
    BorrarErrores();
    // An index of 1 checks P2, which is unique, and returns 0; 2 checks the second P1, returns 1
    // and its finding names record 2.
    EXPECT_EQ(ComprobarGrupProfAula("Prof", 1), 0);
    EXPECT_EQ(ComprobarGrupProfAula("Prof", 2), 1);
    EXPECT_EQ(FilasDe(2), (Lista{{"Abreviatura repetida en Nº 3", "PROFES", 2, -1}}));
}

TEST_F(Comprobaciones, UnaCabeceraNoMarcaErroresYDiezHallazgosDejanUno)
{
    // A row with line -1 is a header and leaves NumErrores at 0.
    AnadirError("ERRORES:", "", -1, -1);
    EXPECT_EQ(NumErrores, 0);
    for (int i = 0; i < 10; ++i) prueba::AnadirNomAsg("", 1);
    ComprobarNomAsg();
    // Ten findings still give a NumErrores of 1.
    EXPECT_EQ(NumErrores, 1);
    BorrarErrores();
    // BorrarErrores clears the flag and the rows but keeps the table open.
    EXPECT_EQ(NumErrores, 0);
    EXPECT_TRUE(errores_.Active());
    EXPECT_EQ(errores_.RecordCount(), 0);
    // AnadirError writes its four values as given.
    AnadirError("fila", "ASIG", 3, 5);
    EXPECT_EQ(Filas(), (Lista{{"fila", "ASIG", 3, 5}}));
}

} // namespace
