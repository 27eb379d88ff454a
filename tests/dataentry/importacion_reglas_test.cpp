// Tables of other programs in the Import folder, through the real data
// window: each value takes its working field's rule whatever the foreign
// field's type (refused whole and named, the open school left as it was),
// preference texts keep what of them reads, missing marks are free, texts
// of two code pages are read each in its own; the data set the import gives
// is saved, its marks read back from the file's bytes, and opened again.
#include "support/PruebaVentanaDatos.h"

#include "model/Datos.h"
#include "model/Marcas.h"
#include "platform/core/Archivos.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/db/Cursor.h"
#include "shell/IntercambioDBase.h"
#include "shell/TablasTrabajo.h"
#include "shell/tabla_dbf_bytes.h"

#include <QApplication>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using db::DefCampo;
using db::TipoCampo;

// Texto delegates to db::CampoTexto. Numero builds a numeric field whose decimals default to 0, as
// in Numero("POND", 5, 2) for a value written "3.00".
DefCampo Texto(const char* nombre, int ancho) { return db::CampoTexto(nombre, ancho); }
DefCampo Numero(const char* nombre, int ancho, int decimales = 0)
{
    // Fields in the order name, type, width, decimals; the logical and date fields in the cases
    // are built the same way inline.
    return {nombre, TipoCampo::Numerico, ancho, decimales};
}

// One table of the Import folder.
struct Tabla {
    const char* archivo;
    std::vector<DefCampo> campos;
    std::vector<std::vector<std::string>> filas; // Windows-1252, or the bytes of the case
    // Language byte given to TablaDbf; the UTF-8 case passes 0 to write a table with no code-page
    // mark.
    uint8_t idioma = 0x57;
    // Version byte of the table; the memo case passes 0x83, which the import refuses as not a
    // dBase IV table without memo fields.
    uint8_t version = 0x03;
};

// Every mark of a data file, read from its bytes at the offsets of its
// blocks: the header's sixteen words, then subject names (68 bytes each),
// groups (144) and their marks, teachers and their marks, rooms and their
// marks.
std::string MarcasDelArchivo(const std::string& ruta)
{
    // The whole data file is read at once; every offset below indexes into these bytes.
    const bytes::Imagen f = bytes::LeerFichero(ruta);
    std::size_t p = 0;
    std::vector<long> n;
    // The header is sixteen space-ended words: each pass finds the next space and moves p past it,
    // so after the loop p sits at the first byte after the header.
    for (int palabra = 0; palabra < 16; ++palabra) {
        const std::size_t fin = std::find(f.begin() + static_cast<long>(p), f.end(), ' ') - f.begin();
        // The first word is skipped, so n holds the other fifteen and n[0] is the second word of
        // the header.
        if (palabra > 0)
            n.push_back(std::stol(std::string(f.begin() + static_cast<long>(p), f.begin() + static_cast<long>(fin))));
        p = fin + 1;
    }
    // Marks per entity, the product of two header numbers times two; for these tests it must equal
    // HuecosSemana(), 60, or the size check after saving fails.
    const long huecos = n[0] * n[1] * 2;
    std::string marcas;
    // Subject names carry no marks, so their n[6] records of 68 bytes are only skipped.
    p += static_cast<std::size_t>(n[6] * 68);
    // For groups, teachers and rooms in that order: skip the block's 144-byte records, then copy
    // its marks. With 3 groups of 60 marks, p moves 432 bytes and 180 bytes are appended.
    for (long cuantos : {n[7], n[8], n[9]}) {
        p += static_cast<std::size_t>(cuantos * 144);
        marcas.append(f.begin() + static_cast<long>(p), f.begin() + static_cast<long>(p + cuantos * huecos));
        p += static_cast<std::size_t>(cuantos * huecos);
    }
    // All three mark blocks joined, groups first, so the caller checks one string against the set
    // of valid marks.
    return marcas;
}

// Copies exactly the week's marks, so a grid can be compared against a string of '.' of that
// length.
std::string Cuadro(const EntidadHorario& e) { return std::string(e.Cuadro, static_cast<std::size_t>(HuecosSemana())); }
// Turns stored preference codes back into their text through a local buffer of the size the model
// defines, so tests compare texts rather than codes.
std::string TextoPref(const char* codigos)
{
    char texto[TAM_TEXTO_PREF];
    return CodigosPrefATexto(codigos, texto);
}

// Every case starts from the same saved school, and each import runs with the data window open, as
// a user would run it.
class ImportacionReglas : public prueba::PruebaVentanaDatos {
protected:
    // One subject of weight 3 and one teacher, group, room and distribution row: five entries,
    // which the refused cases check are still all there.
    void Preparar() override
    {
        InstalarIntercambioDBase(*form_);
        prueba::ReiniciarModelo(5, 6);
        prueba::AnadirNomAsg("MATE", 3, "Matem\xE1ticas");
        prueba::AnadirProf("P1");
        prueba::Grupo("1A");
        prueba::AnadirAula("A1");
        prueba::AnadirFilaAsig({.asig = "MATE", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "2", .sesi = "11"});
        base_ = Ruta("base.DAT");
        // SalvarDatos writes to the global FicheroDatos, so the path must be set before the call.
        std::strcpy(FicheroDatos, base_.c_str());
        ASSERT_EQ(SalvarDatos(), 1);
    }
    std::string Ruta(const std::string& nombre) const { return core::Combinar(dir_.path().toStdString(), nombre); }

    // The school open and shown, Import holding only `tablas`, then the import.
    void Importar(const std::vector<Tabla>& tablas, const std::string& aviso)
    {
        form_->CerrarVentanasHijas();
        // The base file is reloaded before each import, so what one case imported never reaches
        // the next.
        std::strcpy(FicheroDatos, base_.c_str());
        ASSERT_EQ(form_->CargarDatos(), 1);
        MostrarVentanaDatos();
        const std::string importar = Ruta("Import");
        // The Import folder is emptied first, so only this call's tables are read.
        for (const std::string& f : core::Listar(importar, "*"))
            core::Borrar(core::Combinar(importar, f));
        for (const Tabla& t : tablas)
            bytes::EscribirFichero(core::Combinar(importar, t.archivo),
                                   bytes::TablaDbf(t.idioma, t.campos, t.filas, t.version));
        // The open school counts as unmodified before the import starts.
        DatosModificados = 0;
        // The first scripted OK answers the import's first box whatever it says; a non-empty aviso
        // adds a second box that must carry exactly that text.
        mensajes_.Espera(ui::IDOK);
        if (!aviso.empty())
            mensajes_.Espera(ui::IDOK, aviso);
        form_->ImportardatosdesdearchivosDBase2Click();
        QApplication::processEvents();
        // Agotado fails when a scripted answer went unused; the last text shown is printed to tell
        // which box was missing.
        EXPECT_TRUE(mensajes_.Agotado()) << mensajes_.Textos().back();
    }

    // Path of base.DAT, written once in Preparar and reopened by every Importar.
    std::string base_;
};

// Heading of the preferences note; each changed value follows on its own line, after a newline.
const char* const kAvisoPreferencias = "Códigos de preferencias no válidos: se toma lo que de ellos se puede leer:";
const char* const kAvisoMarcas = "Marcas que faltaban o no eran marcas, que se toman como libres (\".\"):";

// Refused: the value, its field, row and file named; nothing of the open
// school changes.
TEST_F(ImportacionReglas, UnValorQueSuCampoNoAdmiteSeRechazaEnteroYNombrado)
{
    // POND is a text field here, so the weight arrives as text and must still keep the working
    // field's rule.
    const std::vector<DefCampo> nombres = {Texto("ABREV", 4), Texto("POND", 4)};
    struct Caso {
        const char* nombre;
        Tabla tabla;
        std::string aviso;
    };
    const Caso casos[] = {
        {"peso con decimales en un campo de texto",
         {"nomasg.dbf", nombres, {{"MAT", "3"}, {"LEN", "2.7"}}},
         "Valor con decimales (2.7) en el campo POND, fila 2, del archivo nomasg.dbf: el campo solo guarda números "
         "enteros."},
        {"peso de media", {"nomasg.dbf", nombres, {{"MAT", "2.5"}}},
         "Valor con decimales (2.5) en el campo POND, fila 1, del archivo nomasg.dbf: el campo solo guarda números "
         "enteros."},
        {"peso 0", {"nomasg.dbf", nombres, {{"MAT", "0"}}},
         "Valor fuera de rango (0) en el campo POND, fila 1, del archivo nomasg.dbf: el campo admite de 1 a 5."},
        {"peso 7 en un campo numérico", {"nomasg.dbf", {Texto("ABREV", 4), Numero("POND", 3)}, {{"MAT", "7"}}},
         "Valor fuera de rango (7) en el campo POND, fila 1, del archivo nomasg.dbf: el campo admite de 1 a 5."},
        {"peso 200", {"nomasg.dbf", nombres, {{"MAT", "200"}}},
         "Valor fuera de rango (200) en el campo POND, fila 1, del archivo nomasg.dbf: el campo admite de 1 a 5."},
        {"peso en un campo lógico", {"nomasg.dbf", {Texto("ABREV", 4), {"POND", TipoCampo::Logico, 1, 0}}, {{"MAT", "T"}}},
         "Valor no válido (T) en el campo POND, fila 1, del archivo nomasg.dbf: el campo admite de 1 a 5."},
        {"color que no es un número", {"nomasg.dbf", {Texto("ABREV", 4), Texto("COLORFONDO", 10)}, {{"MAT", "abc"}}},
         "Valor no válido (abc) en el campo COLORFONDO, fila 1, del archivo nomasg.dbf: el campo admite de "
         "-2147483648 a 2147483647."},
        {"trama fuera de las ocho", {"nomasg.dbf", {Texto("ABREV", 4), Numero("ESTILOFOND", 3)}, {{"MAT", "99"}}},
         "Valor fuera de rango (99) en el campo ESTILOFOND, fila 1, del archivo nomasg.dbf: el campo admite de 0 a "
         "7."},
        {"alumnos de aula con decimales",
         {"aula.dbf", {Texto("ABREV", 4), Texto("MAXALUM", 6)}, {{"A1", "24"}, {"A2", "25.5"}}},
         "Valor con decimales (25.5) en el campo MAXALUM, fila 2, del archivo aula.dbf: el campo solo guarda números "
         "enteros."},
        {"un aula de -1 alumnos", {"aula.dbf", {Texto("ABREV", 4), Numero("MAXALUM", 6)}, {{"A1", "-1"}}},
         "Valor fuera de rango (-1) en el campo MAXALUM, fila 1, del archivo aula.dbf: el campo admite de 0 a "
         "32767."},
        {"alumnos de una fila que no son un número",
         {"asig.dbf", {Texto("ASIG", 4), Texto("NALUM", 4)}, {{"MATE", "abc"}}},
         "Valor no válido (abc) en el campo NALUM, fila 1, del archivo asig.dbf."},
        {"conexión con una letra", {"asig.dbf", {Texto("ASIG", 4), Texto("NCON", 3)}, {{"MATE", "12a"}}},
         "Valor no válido (12a) en el campo NCON, fila 1, del archivo asig.dbf."},
        {"tabla con campos memo", {"nomasg.dbf", nombres, {{"MAT", "3"}}, 0x57, 0x83},
         "El archivo nomasg.dbf no es una tabla dBase válida: no es del nivel dBase IV sin campos memo."},
        // The working table of subjects, not imported, holds MATE.
        {"código de asignatura cortado sobre otra", {"asig.dbf", {Texto("ASIG", 8)}, {{"MATE1"}}},
         "El valor \"MATE1\" del campo ASIG, fila 1, del archivo asig.dbf no cabe en sus 4 caracteres: cortado, "
         "nombraría otra asignatura, \"MATE\"."},
    };
    // The cases share the fixture, so each one starts by reopening base.DAT.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Importar({c.tabla}, c.aviso);
        ASSERT_FALSE(mensajes_.Cajas().empty());
        // A refusal ends with a Stop box, while an accepted import ends with an Information box.
        EXPECT_EQ(mensajes_.Cajas().back().icono, ui::Icono::Stop);
        EXPECT_EQ(std::string(FicheroDatos), base_);
        // Still one subject, teacher, group, room and row, as Preparar left them.
        EXPECT_EQ(NumNomAsg + NumProf + NumGrup + NumAula + NumFilasAsig, 5);
        EXPECT_EQ(ListaNomAsg[0].POND, 3);
        EXPECT_EQ(ListaAula[0].MAXALUM, 0);
        // The cut-code case would otherwise have changed the row's subject code.
        EXPECT_STREQ(ObtenerFilaAsig(0)->ASIG, "MATE");
        EXPECT_NE(MarcoDatos, nullptr) << "the school is shown again";
        // After a fatal failure the school may be left half imported, so the remaining cases are
        // not run.
        if (HasFatalFailure())
            return;
    }
}

// Taken: the message that names what changed, the data set, and the data
// file it saves, whose marks are all marks.
TEST_F(ImportacionReglas, LoQueSeTomaSeNombraYElArchivoGuardadoLoLeeEntero)
{
    const std::string utf8 = "Educaci\xC3\xB3n F\xC3\xADsica";
    const std::string cafe = "Sala de usos multiples, planta baja caf\xE9";
    const std::string evaluacion = "REUNIONES DE LA SEGUNDA SESION EVALUACI\xD3";
    // Both texts fill the 40-character NOMBRE exactly, so nothing is cut and the only note is
    // about the code page; their last byte is not valid UTF-8 on its own.
    ASSERT_EQ(cafe.size(), 40u);
    ASSERT_EQ(evaluacion.size(), 40u);
    // Sixty marks with two that are not marks: index 7 lies in the first day of 12 slots, and 7 /
    // 2 + 1 gives hour 4, as the message says; index 30 falls on day 3.
    std::string marcasMalas(60, '.');
    marcasMalas[7] = '?';
    marcasMalas[30] = 'X';
    struct Caso {
        const char* nombre;
        std::vector<Tabla> tablas;
        std::string aviso; // "" no message after the import's
        // Run after the saved file has been reopened, so what it checks has come through saving
        // too.
        std::function<void()> comprobar;
    };
    const Caso casos[] = {
        {"números en campos numéricos y de texto, una fecha en uno de texto",
         {{"nomasg.dbf",
           {Numero("ABREV", 4), {"NOMBRE", TipoCampo::Fecha, 8, 0}, Numero("POND", 5, 2), Texto("ESTILOFOND", 2)},
           {{"12", "20240105", "3.00", "7"}}}},
         "",
         [] {
             // Numeric and date values land in text fields as their text; "3.00" has no fraction,
             // so it is taken as 3.
             EXPECT_STREQ(ListaNomAsg[0].ABREV, "12");
             EXPECT_STREQ(ListaNomAsg[0].NOMBRE, "20240105");
             EXPECT_EQ(ListaNomAsg[0].POND, 3);
             EXPECT_EQ(ListaNomAsg[0].ESTILOFOND, 7);
         }},
        {"las horas que el programa escribe para un mínimo por encima de 127",
         {{"prof.dbf", {Texto("ABREV", 4), Numero("MAXHDIA", 6), Numero("MINHDIA", 6), Texto("CUAD1", 200)},
           {{"P1", "-251", "0", std::string(60, '.')}}}},
         "",
         [] {
             // -251 reduced modulo 256 is 5.
             EXPECT_EQ(ListaProf[0].MAXHDIA, 5);
             EXPECT_EQ(ListaProf[0].MINHDIA, 255);
         }},
        {"aulas sin marcas", {{"aula.dbf", {Texto("ABREV", 4), Texto("NOMBRE", 20)}, {{"A1", "Aula 1"}, {"A2", "Aula 2"}}}},
         std::string(kAvisoMarcas) + "\naula.dbf no tiene los campos CUAD1 y CUAD2: las marcas de sus 2 filas",
         [] {
             ASSERT_EQ(NumAula, 2);
             // Rooms without CUAD1 or CUAD2 get a week of free marks, and the message names them.
             EXPECT_EQ(Cuadro(ListaAula[0]), std::string(60, '.'));
             EXPECT_EQ(Cuadro(ListaAula[1]), std::string(60, '.'));
         }},
        {"grupos de marcas cortas, sin CUAD2, y marcas que no son marcas",
         {{"grup.dbf", {Texto("ABREV", 4), Texto("NIVEL", 5), Texto("CURSO", 3), Texto("GRUPO", 1), Texto("CUAD1", 200)},
           {{"1A", "1", "1", "A", "xxxxxx"}, {"1B", "1", "1", "B", marcasMalas}, {"1C", "1", "1", "C", ""}}}},
         std::string(kAvisoMarcas) + "\ngrup.dbf, filas 1 y 3: tienen menos marcas que huecos la semana (60)"
                                     "\ngrup.dbf, fila 2: 2 marcas que no eran marcas (la primera, \"?\", en el día 1, "
                                     "hora 4)",
         [] {
             ASSERT_EQ(NumGrup, 3);
             // A short mark string keeps what it has, and the rest of the week is padded with free
             // marks.
             EXPECT_EQ(Cuadro(ListaGrup[0]), "xxxxxx" + std::string(54, '.'));
             // Row 2's '?' and 'X' become free, so the whole week is '.'.
             EXPECT_EQ(Cuadro(ListaGrup[1]), std::string(60, '.'));
             EXPECT_EQ(Cuadro(ListaGrup[2]), std::string(60, '.'));
         }},
        {"preferencias que no se leen",
         {{"prof.dbf", {Texto("ABREV", 4), Texto("PREF", 80), Texto("CUAD1", 200)},
           {{"P1", "Lx(1,3)Mz(x,6)"},
            {"P2", "Lx(1,3"},
            {"P3", "Vq(1,2)Mp(2,4)"},
            {"P4", "Jx(3,1)"},
            {"P5", "Lx(1,99)"},
            {"P6", "Mp(2,4)Xz(0,\xBD)"}}}},
         std::string(kAvisoPreferencias) +
             "\nprof.dbf, fila 1, campo PREF: \"Lx(1,3)Mz(x,6)\" queda \"Lx(1,3)\""
             "\nprof.dbf, fila 2, campo PREF: \"Lx(1,3\" queda \"\""
             "\nprof.dbf, fila 3, campo PREF: \"Vq(1,2)Mp(2,4)\" queda \"Mp(2,4)\""
             "\nprof.dbf, fila 4, campo PREF: \"Jx(3,1)\" queda \"\""
             "\nprof.dbf, fila 5, campo PREF: \"Lx(1,99)\" queda \"Lx(1,6)\"\n\n" +
             kAvisoMarcas + "\nprof.dbf, filas 1, 2, 3, 4, 5 y 6: tienen menos marcas que huecos la semana (60)",
         [] {
             ASSERT_EQ(NumProf, 6);
             // P6 is absent from the note, so its text, byte 0xBD included, is kept as it was
             // written.
             const char* quedan[] = {"Lx(1,3)", "", "Mp(2,4)", "", "Lx(1,6)", "Mp(2,4)Xz(0,\xBD)"};
             for (int i = 0; i < 6; ++i)
                 EXPECT_EQ(TextoPref(ListaProf[i].PREF), quedan[i]) << i;
             // Tuesday is free: nothing of "Mz(x,6)" was taken.
             char semana[MAX_HUECOS];
             std::memset(semana, '.', sizeof semana);
             AplicarCodigosPref(semana, ListaProf[0].PREF, 0);
             // The first 24 slots are the first two days of 12; the second day's twelve stay '.'.
             EXPECT_EQ(std::string(semana, 24), "..xxxx......" + std::string(12, '.'));
         }},
        {"textos UTF-8 y 1252 en una tabla sin marca de página",
         {{"nomasg.dbf", {Texto("ABREV", 4), Texto("NOMBRE", 40)}, {{"EF", utf8}, {"SUM", cafe}, {"EV", evaluacion}}, 0}},
         "Estos textos no son UTF-8, como los demás de su tabla, y se han leído en otra página de códigos:"
         "\nnomasg.dbf, fila 2, campo NOMBRE: \"Sala de usos multiples, planta baja café\" (leído en Windows-1252)"
         "\nnomasg.dbf, fila 3, campo NOMBRE: \"REUNIONES DE LA SEGUNDA SESION EVALUACIÓ\" (leído en Windows-1252)",
         [&] {
             ASSERT_EQ(NumNomAsg, 3);
             // A UTF-8 text is stored in the model's Windows-1252 form, while the two 1252 texts
             // are stored byte for byte.
             EXPECT_EQ(std::string(ListaNomAsg[0].NOMBRE), core::Utf8AWin1252(utf8));
             EXPECT_EQ(std::string(ListaNomAsg[1].NOMBRE), cafe);
             EXPECT_EQ(std::string(ListaNomAsg[2].NOMBRE), evaluacion);
         }},
        {"un código cortado como su asignatura sigue con ella",
         {{"nomasg.dbf", {Texto("ABREV", 8), Texto("NOMBRE", 20)}, {{"MATE1", "Matem\xE1ticas"}}},
          {"asig.dbf", {Texto("ASIG", 8), Texto("GRUP", 4)}, {{"MATE1", "1A"}}}},
         "Estos textos no caben en su campo y se han cortado:"
         "\nasig.dbf, fila 1, campo ASIG: \"MATE1\" queda \"MATE\" (4 caracteres)"
         "\nnomasg.dbf, fila 1, campo ABREV: \"MATE1\" queda \"MATE\" (4 caracteres)",
         [] {
             // Both fields were cut to the same 4 characters, so the row still names the subject
             // that was imported with it.
             EXPECT_STREQ(ListaNomAsg[0].ABREV, "MATE");
             EXPECT_STREQ(ObtenerFilaAsig(0)->ASIG, "MATE");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Importar(c.tablas, c.aviso);
        ASSERT_FALSE(mensajes_.Cajas().empty());
        // An accepted import ends with an Information box, even when a note came before it.
        EXPECT_EQ(mensajes_.Cajas().back().icono, ui::Icono::Informacion);
        // The import makes a new data set named anonimo rather than writing over base.DAT.
        EXPECT_EQ(std::string(core::DividirRuta(FicheroDatos).nombre), "anonimo");
        const std::string salida = Ruta("importado.DAT");
        ASSERT_EQ(form_->SalvarDatos(salida), 1);
        const std::string marcas = MarcasDelArchivo(salida);
        // Every group, teacher and room saved a full week of marks, with nothing short and nothing
        // left over.
        EXPECT_EQ(marcas.size(), static_cast<std::size_t>((NumGrup + NumProf + NumAula) * HuecosSemana()));
        EXPECT_EQ(marcas.find_first_not_of(".pxzoad"), std::string::npos) << "every mark of the file is a mark";
        form_->CerrarVentanasHijas();
        // No answer is scripted here, so any message box while reopening would leave a box
        // unexpected.
        ASSERT_EQ(form_->CargarDatos(salida), 1); // without a word
        c.comprobar();
        // Stops at the first fatal failure, so later cases do not run on a half-loaded school.
        if (HasFatalFailure())
            return;
    }
}

// The preference texts the import keeps are what the teachers' tab shows:
// the working table holds the codes' text, not the text as the file had it.
TEST_F(ImportacionReglas, LaPestanaMuestraLasPreferenciasQueSeTomaron)
{
    Importar({{"prof.dbf", {Texto("ABREV", 4), Texto("PREF", 80), Texto("CUAD1", 200), Texto("CUAD2", 200)},
               {{"P1", "Lx(1,3)Mz(x,6)", std::string(60, '.')}}}},
             std::string(kAvisoPreferencias) + "\nprof.dbf, fila 1, campo PREF: \"Lx(1,3)Mz(x,6)\" queda \"Lx(1,3)\"");
    // The teachers' working table, read through its cursor, shows on its first row what the tab
    // displays.
    db::Cursor& t = DataMod->TablaProf;
    t.First();
    EXPECT_EQ(t.AsString("PREF"), "Lx(1,3)");
    // The model's codes give back the same text the table holds.
    EXPECT_EQ(TextoPref(ListaProf[0].PREF), "Lx(1,3)");
}

} // namespace
