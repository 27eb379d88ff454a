// The working tables as other programs read them after start-up, the seeding
// of the Import folder and the file copy.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "platform/db/Cursor.h"
#include "platform/db/Externos.h"
#include "shell/TablasTrabajo.h"

using namespace prueba_db;
namespace fs = std::filesystem;

namespace {

// Lists only the regular files directly inside the folder, so the Import subfolder never shows up
// in the working folder's listing. A set makes the comparison ignore order.
// std::filesystem::directory_iterator throws if the folder does not exist.
std::set<std::string> Archivos(const std::string& carpeta)
{
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(carpeta))
        if (e.is_regular_file()) r.insert(e.path().filename().string());
    return r;
}

// The layouts as the tables must have them: name, type and width of every
// field, in order, and the index tags.
struct Esperada {
    // Base name of the table, without extension; tests add ".dbf" or ".mdx" themselves.
    const char* archivo;
    // Each tuple is field name, dBase type letter and width, in the order the header must list
    // them.
    std::vector<std::tuple<const char*, char, int>> campos;
    // Index tags expected in the table's .mdx; an empty list means the table has no .mdx, as with
    // Errores and Celda.
    std::vector<const char*> etiquetas;
};

// Builds Asigprof's 24 fields: four fixed ones, then PR1, NGR1, PR2, NGR2 … PR10, NGR10
// interleaved, each PR four wide and each NGR three wide.
std::vector<std::tuple<const char*, char, int>> CamposAsigProf()
{
    std::vector<std::tuple<const char*, char, int>> c = {{"N", 'N', 6}, {"ASIG", 'C', 4}, {"NIVEL", 'C', 5},
                                                          {"CURSO", 'C', 3}};
    static const char* pr[] = {"PR1", "PR2", "PR3", "PR4", "PR5", "PR6", "PR7", "PR8", "PR9", "PR10"};
    static const char* ngr[] = {"NGR1", "NGR2", "NGR3", "NGR4", "NGR5", "NGR6", "NGR7", "NGR8", "NGR9", "NGR10"};
    for (int i = 0; i < 10; ++i) {
        c.emplace_back(pr[i], 'C', 4);
        c.emplace_back(ngr[i], 'C', 3);
    }
    return c;
}

// Built once on first call and shared by every test; the twelve entries are the twelve .dbf files
// the first start-up test lists.
const std::vector<Esperada>& Esperadas()
{
    static const std::vector<Esperada> e = {
        {"NomAsg",
         {{"N", 'N', 6}, {"ABREV", 'C', 4}, {"ABREV8", 'C', 8}, {"NOMBRE", 'C', 40}, {"POND", 'N', 6},
          {"COLORFUENT", 'C', 11}, {"COLORFONDO", 'C', 11}, {"ESTILOFOND", 'N', 11}},
         {"N", "ABREV", "ABREV8", "NOMBRE"}},
        {"Asig",
         {{"N", 'N', 6}, {"ASIG", 'C', 4}, {"GRUP", 'C', 4}, {"PROF", 'C', 4}, {"AULA", 'C', 4}, {"NALUM", 'C', 6},
          {"NHORAS", 'C', 3}, {"SESI", 'C', 14}, {"TIPO", 'C', 1}, {"NCON", 'C', 3}, {"SESICON", 'C', 14},
          {"TIPOCON", 'C', 1}, {"NIVELCON", 'C', 2}, {"EDIFICIO", 'C', 1}, {"PREF", 'C', 110}},
         {"N", "ASIG", "GRUP", "PROF", "AULA", "NCON", "EDIFICIO"}},
        {"Prof",
         {{"N", 'N', 6}, {"NOMBRE", 'C', 40}, {"ABREV", 'C', 4}, {"MAXHDIA", 'N', 6}, {"MINHDIA", 'N', 6},
          {"DEPART", 'C', 40}, {"PREF", 'C', 110}, {"CUAD1", 'C', 200}, {"CUAD2", 'C', 200}},
         {"N", "NOMBRE", "ABREV", "DEPART"}},
        {"Grup",
         {{"N", 'N', 6}, {"ABREV", 'C', 4}, {"TURNO", 'C', 1}, {"NIVEL", 'C', 5}, {"CURSO", 'C', 3},
          {"GRUPO", 'C', 1}, {"MAXALUM", 'N', 6}, {"PREF", 'C', 110}, {"CUAD1", 'C', 200}, {"CUAD2", 'C', 200}},
         {"N", "ABREV", "TNCG"}},
        {"Aula",
         {{"N", 'N', 6}, {"ABREV", 'C', 4}, {"NOMBRE", 'C', 40}, {"MAXALUM", 'N', 6}, {"EDIFICIO", 'C', 1},
          {"PREF", 'C', 110}, {"CUAD1", 'C', 200}, {"CUAD2", 'C', 200}},
         {"N", "ABREV", "NOMBRE", "EDIFICIO"}},
        {"Conex", {{"ABREV", 'C', 4}, {"COLORFUENT", 'C', 11}, {"COLORFONDO", 'C', 11}, {"ESTILOFOND", 'N', 11}},
         {"ABREV"}},
        {"Errores", {{"TEXTO", 'C', 100}, {"TABLA", 'C', 20}, {"LINEA", 'N', 6}, {"ITEM", 'N', 6}}, {}},
        {"Asigprof", CamposAsigProf(), {"N", "ASIG", "NIVEL", "CURSO"}},
        {"Soluc",
         {{"ASIG", 'C', 4}, {"PROF", 'C', 4}, {"CODGRUPO", 'C', 4}, {"TURNO", 'C', 1}, {"NIVEL", 'C', 5},
          {"CURSO", 'C', 3}, {"GRUPO", 'C', 1}, {"AULA", 'C', 4}, {"DIA", 'N', 6}, {"HORA", 'N', 8},
          {"SESIONES", 'N', 8}},
         {"ASIG", "PROF"}},
        {"Celda",
         {{"C1", 'C', 4}, {"C2", 'C', 4}, {"C3", 'C', 4}, {"C4", 'C', 4}, {"C5", 'C', 4}, {"C6", 'C', 4},
          {"C7", 'C', 4}, {"C8", 'C', 4}, {"C9", 'C', 4}, {"C10", 'C', 4}},
         {}},
        {"Textocel", {{"TEXTO", 'C', 25}}, {"TEXTO"}},
        {"Depart", {{"DEP", 'C', 40}}, {"DEP"}},
    };
    return e;
}

// Each test gets its own empty temporary folder, so tables from one test never leak into another.
class TablasDeTrabajo_ : public ::testing::Test {
protected:
    CarpetaTemporal dir;
};

} // namespace

// Ten of the twelve tables get an .mdx; Errores and Celda have no tags. Only the first five tables
// are seeded into Import, each as a .dbf and .mdx pair.
TEST_F(TablasDeTrabajo_, UnPrimerArranqueCreaDoceTablasDiezIndicesYLaCarpetaImport)
{
    CrearTablas(dir.Ruta());
    EXPECT_EQ(Archivos(dir.Ruta()),
              (std::set<std::string>{"NomAsg.dbf", "NomAsg.mdx", "Asig.dbf", "Asig.mdx", "Prof.dbf", "Prof.mdx",
                                     "Grup.dbf", "Grup.mdx", "Aula.dbf", "Aula.mdx", "Conex.dbf", "Conex.mdx",
                                     "Errores.dbf", "Asigprof.dbf", "Asigprof.mdx", "Soluc.dbf", "Soluc.mdx",
                                     "Celda.dbf", "Textocel.dbf", "Textocel.mdx", "Depart.dbf", "Depart.mdx"}));
    EXPECT_EQ(Archivos(dir / "Import"),
              (std::set<std::string>{"NomAsg.dbf", "NomAsg.mdx", "Asig.dbf", "Asig.mdx", "Prof.dbf", "Prof.mdx",
                                     "Grup.dbf", "Grup.mdx", "Aula.dbf", "Aula.mdx"}));
    // A sample of three copies, one of them an index, is checked byte for byte against the working
    // folder's file.
    for (const char* n : {"NomAsg.dbf", "Asig.mdx", "Grup.dbf"})
        EXPECT_EQ(LeerBytes(dir / "Import/" + n), LeerBytes(dir / n)) << n;
}

// An outside dBase reader must find language driver 0x57, no rows, and each field's name, type and
// width in order. The ASSERT on the field count returns from the whole test, so later tables go
// unchecked after a mismatch.
TEST_F(TablasDeTrabajo_, PythonDbfLeeLosCamposDeCadaTabla)
{
    EXIGIR_PYTHON_DBF();
    CrearTablas(dir.Ruta());
    for (const Esperada& e : Esperadas()) {
        SCOPED_TRACE(e.archivo);
        LecturaDbf l = LeerConPython(dir / (std::string(e.archivo) + ".dbf"));
        ASSERT_TRUE(l.ok);
        EXPECT_EQ(l.idioma, 0x57);
        EXPECT_TRUE(l.filas.empty());
        ASSERT_EQ(l.campos.size(), e.campos.size());
        for (size_t i = 0; i < e.campos.size(); ++i) {
            EXPECT_EQ(l.campos[i].nombre, std::get<0>(e.campos[i]));
            EXPECT_EQ(l.campos[i].tipo, std::get<1>(e.campos[i]));
            EXPECT_EQ(l.campos[i].ancho, std::get<2>(e.campos[i]));
        }
    }
}

TEST_F(TablasDeTrabajo_, XBaseIndexLeeLasEtiquetasYElOrdenDeLasFilas)
{
    EXIGIR_PERL_XBASE();
    CrearTablas(dir.Ruta());
    // Rows with values out of order in every field; a field's value in row k
    // comes from a fixed scramble so that each tag has its own order.
    const int filas = 7;
    // A permutation of 0..6. Field c of row k takes mezcla[(k + 3c) % 7], and 3 is prime to 7, so
    // each field sees every value once but in its own rotation. For row 0, field 0 gets mezcla[0]
    // = 4 and field 1 gets mezcla[3] = 2.
    const int mezcla[filas] = {4, 0, 6, 2, 5, 1, 3};
    for (const Esperada& e : Esperadas()) {
        // Tables without tags have no .mdx to read.
        if (e.etiquetas.empty()) continue;
        SCOPED_TRACE(e.archivo);
        {
            db::Cursor t(dir.Ruta(), e.archivo);
            t.Open();
            for (int k = 0; k < filas; ++k) {
                t.Append();
                int c = 0;
                for (auto& [nombre, tipo, ancho] : e.campos) {
                    // Numbers store 10 − 3v, so v = 4 gives −2 and v = 0 gives 10, and numeric
                    // order runs opposite to v. Strings store 'a' + v with a trailing "Z" for odd
                    // v, so v = 1 gives "bZ".
                    const int v = mezcla[(k + 3 * c++) % filas];
                    if (tipo == 'N')
                        t.SetAsInteger(nombre, 10 - v * 3);
                    else
                        t.SetAsString(nombre, std::string(1, char('a' + v)) + (v % 2 ? "Z" : ""));
                }
                ASSERT_TRUE(t.Post());
            }
            // Two equal keys keep their physical order.
            t.Append();
            // Only the first field is set, to the key that row v = 0 already holds ("10" or "a"),
            // giving a duplicate that must follow the earlier row in every order on that field.
            t.SetAsString(std::get<0>(e.campos[0]), t.FieldDef(0).tipo == db::TipoCampo::Numerico ? "10" : "a");
            ASSERT_TRUE(t.Post());
        }
        bool ok = false;
        // Yields each tag's name with its rows as record numbers in index order; the map lets each
        // tag be looked up by name.
        auto tags = LeerConPerl(dir / (std::string(e.archivo) + ".mdx"), ok);
        ASSERT_TRUE(ok);
        std::map<std::string, std::vector<int>> porNombre(tags.begin(), tags.end());
        // An equal count also rules out extra tags beyond the expected ones.
        ASSERT_EQ(porNombre.size(), e.etiquetas.size());
        db::Cursor t(dir.Ruta(), e.archivo);
        for (const char* etiqueta : e.etiquetas) {
            SCOPED_TRACE(etiqueta);
            ASSERT_TRUE(porNombre.count(etiqueta));
            // The cursor's order on the same tag, as physical record numbers.
            t.SetIndexName(etiqueta);
            t.Open();
            std::vector<int> esperado;
            for (t.First(); !t.Eof(); t.Next()) {
                db::Marcador m = t.GetBookmark();
                // The +1 puts the bookmark's record number on the same numbering as the outside
                // reader's lists.
                esperado.push_back(static_cast<int>(m.registro) + 1);
            }
            t.Close();
            EXPECT_EQ(porNombre[etiqueta], esperado);
            // Seven scrambled rows plus the duplicate.
            EXPECT_EQ(esperado.size(), size_t(filas + 1));
        }
    }
}

TEST_F(TablasDeTrabajo_, LaEtiquetaTNCGOrdenaPorLaClaveDeDiezCaracteres)
{
    CrearTablas(dir.Ruta());
    // Opened by a name whose case differs from the created Grup.dbf.
    db::Cursor t(dir.Ruta(), "grup.DBF");
    t.SetIndexName("TNCG");
    t.Open();
    struct G {
        const char *abrev, *turno, *nivel, *curso, *grupo;
    } grupos[] = {{"G1", "M", "1A", "A", "1"}, {"G2", "M", "1", "Z", "1"}, {"G3", "T", "", "", ""},
                  {"G4", "M", "1", "Z", ""}};
    for (const G& g : grupos) {
        t.Append();
        t.SetAsString("ABREV", g.abrev);
        t.SetAsString("TURNO", g.turno);
        t.SetAsString("NIVEL", g.nivel);
        t.SetAsString("CURSO", g.curso);
        t.SetAsString("GRUPO", g.grupo);
        ASSERT_TRUE(t.Post());
    }
    std::vector<std::string> orden;
    for (t.First(); !t.Eof(); t.Next()) orden.push_back(t.AsString("ABREV"));
    // The tag compares TURNO + NIVEL + CURSO + GRUPO as padded fields (1 + 5 + 3 + 1 = 10
    // characters). G4 is "M1␣␣␣␣Z␣␣␣", G2 is "M1␣␣␣␣Z␣␣1" and G1 is "M1A␣␣␣A␣␣1". A blank sorts
    // before 'A', so G4 and G2 come before G1, and G4 comes before G2 on its last character. G3's
    // "T" comes last. Trimmed and joined, G1's "M1AA1" would instead come first.
    EXPECT_EQ(orden, (std::vector<std::string>{"G4", "G2", "G1", "G3"}));
}

TEST_F(TablasDeTrabajo_, OtroArranqueDejaLasTablasVacias)
{
    // The second start-up below must empty the row added to NomAsg here.
    CrearTablas(dir.Ruta());
    {
        db::Cursor t(dir.Ruta(), "nomasg.dbf");
        t.Open();
        t.Append();
        t.SetAsString("ABREV", "MAT");
        ASSERT_TRUE(t.Post());
    }
    CrearTablas(dir.Ruta());
    for (const Esperada& e : Esperadas()) {
        db::Cursor t(dir.Ruta(), e.archivo);
        t.Open();
        EXPECT_EQ(t.RecordCount(), 0) << e.archivo;
    }
    // The copy seeded into Import by the first start is left as it was.
    db::Cursor importada(dir / "Import", "NOMASG");
    // Opened by an upper-case name with no extension.
    importada.Open();
    EXPECT_EQ(importada.RecordCount(), 0);
}

// Import already holds two tables under other cases and with contents that are not tables.
TEST_F(TablasDeTrabajo_, ImportConservaLoQueTieneYRecibeSoloLoQueLeFalta)
{
    fs::create_directory(dir / "Import");
    EscribirBytes(dir / "Import/asig.dbf", {'m', 'i', 'o'});
    EscribirBytes(dir / "Import/NOMASG.DBF", {'y', 'o'});
    EscribirBytes(dir / "deposito.dbf", {'x'});
    CrearTablas(dir.Ruta());
    EXPECT_EQ(LeerBytes(dir / "Import/asig.dbf"), (std::vector<uint8_t>{'m', 'i', 'o'}));
    EXPECT_EQ(LeerBytes(dir / "Import/NOMASG.DBF"), (std::vector<uint8_t>{'y', 'o'}));
    // The kept files keep their own names. Only the missing ones arrive under the created names,
    // including the .mdx beside each kept .dbf. There is no second Asig.dbf or NomAsg.dbf, so an
    // existing file counts whatever the case of its name.
    EXPECT_EQ(Archivos(dir / "Import"),
              (std::set<std::string>{"asig.dbf", "Asig.mdx", "NOMASG.DBF", "NomAsg.mdx", "Prof.dbf", "Prof.mdx",
                                     "Grup.dbf", "Grup.mdx", "Aula.dbf", "Aula.mdx"}));
    // A foreign file in the working folder survives start-up.
    EXPECT_TRUE(fs::exists(dir / "deposito.dbf"));
}

TEST(CopiarFichero, CopiaLosBytesTalCualYDiceLaVerdadCuandoFalla)
{
    CarpetaTemporal dir;
    std::vector<uint8_t> bytes;
    // i * 31 truncated to a byte repeats only every 256 bytes (i = 9 gives 279 → 23). The 70000
    // bytes run past 65536.
    for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<uint8_t>(i * 31));
    EscribirBytes(dir / "origen", bytes);
    // The old destination's content differs from the source's, so a partial write would show in
    // the comparison below.
    EscribirBytes(dir / "destino", {'v', 'i', 'e', 'j', 'o', ' ', 'y', ' ', 'l', 'a', 'r', 'g', 'o'});
    EXPECT_EQ(CopiarFichero((dir / "destino").c_str(), (dir / "origen").c_str()), 1);
    EXPECT_EQ(LeerBytes(dir / "destino"), bytes);

    EscribirBytes(dir / "vacio", {});
    // An empty source truncates the destination to zero bytes and still counts as success.
    EXPECT_EQ(CopiarFichero((dir / "destino").c_str(), (dir / "vacio").c_str()), 1);
    EXPECT_TRUE(LeerBytes(dir / "destino").empty());

    EscribirBytes(dir / "destino", {'q'});
    // A missing source returns 0 and leaves the existing destination untouched.
    EXPECT_EQ(CopiarFichero((dir / "destino").c_str(), (dir / "no_existe").c_str()), 0);
    EXPECT_EQ(LeerBytes(dir / "destino"), (std::vector<uint8_t>{'q'}));
    // Copying fails with 0 when the destination's folder does not exist, and when the source is a
    // folder.
    EXPECT_EQ(CopiarFichero((dir / "falta/carpeta/destino").c_str(), (dir / "origen").c_str()), 0);
    EXPECT_EQ(CopiarFichero((dir / "destino").c_str(), dir.Ruta().c_str()), 0);
}

// What each field the planner edits takes, asked by every road that writes
// it (editors, grids, find and replace, paste, the import): a value a file's
// field could hold but the data set's meaning does not (a hatch past the
// eight, a negative number of pupils, a colour that is no number) is refused.
TEST(ReglaTrabajo, CadaCampoAdmiteLoQueSuDatoSignifica)
{
    struct Caso {
        const char* tabla;
        const char* campo;
        const char* valor;
        bool admite;
    };
    // Edges include a zero weight, a fraction, fill style 8 and −1, and colours that are not
    // integers. 2147483648 is one past the largest 32-bit int and is refused, while a negative
    // 32-bit value is admitted. Also covered are a class size of exactly 0 (admitted) against −1,
    // and a count with trailing letters.
    const Caso casos[] = {
        {"NomAsg", "POND", "5", true},          {"NomAsg", "POND", "0", false},
        {"NomAsg", "POND", "2.7", false},       {"NomAsg", "ESTILOFOND", "7", true},
        {"NomAsg", "ESTILOFOND", "8", false},   {"NomAsg", "ESTILOFOND", "-1", false},
        {"NomAsg", "COLORFONDO", "-2147483633", true}, {"NomAsg", "COLORFONDO", "abc", false},
        {"NomAsg", "COLORFUENT", "2147483648", false}, {"Conex", "ESTILOFOND", "99", false},
        {"Conex", "COLORFONDO", "16777215", true}, {"Conex", "COLORFUENT", "1e3", false},
        {"Grup", "MAXALUM", "0", true},         {"Grup", "MAXALUM", "-1", false},
        {"Aula", "MAXALUM", "32767", true},     {"Aula", "MAXALUM", "-1", false},
        {"Aula", "MAXALUM", "25.5", false},     {"Asig", "NALUM", "abc", false},
        {"Asig", "NCON", "12a", false},         {"Prof", "MINHDIA", "128", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " " + c.campo + " " + c.valor);
        // The trace names table, field and value, so a failure shows which case broke.
        EXPECT_EQ(ReglaTrabajo(c.tabla, c.campo).Admite(c.valor), c.admite);
    }
}
