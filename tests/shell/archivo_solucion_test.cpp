// Solution files and their cell-text companions: the writer's records, the
// current and older layouts read back, the placing on the grids, and what
// the reader makes of bad files.
#include "shell/ArchivoSolucion.h"

#include "model/Datos.h"
#include "model/Regenerar.h"
#include "platform/core/Archivos.h"
#include "platform/ui/Estado.h"
#include "shell/ArchivoDatos.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"
#include "archivo_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using bytes::Imagen;
using bytes::Registro;

namespace {

// Text of the box the reader shows for a file whose layout it does not accept. The cases below
// expect it for a wrong size, a wrong signature or version, a missing count, and a count of -1
// with records after it.
const char* const kIncompatible = "FICHERO DE RESULTADOS INCOMPATIBLE";

// The message of placements not taken, after the heading that names the file.
std::string Colocaciones(const char* archivo, const char* linea)
{
    // The heading names the file by the bare name it was written under in the temporary folder, so
    // callers pass that name. The second argument is the single line listed under the heading.
    return std::string("Al abrir ") + archivo +
           " no todo se ha podido tomar tal como estaba en el archivo.\n\nColocaciones no tomadas:\n" + linea;
}

// Session record of version D (68 bytes).
struct SesD {
    // Every text defaults to empty, which is also what the writer stores for an index that names
    // nothing. SesionD copies each text into its own 5-byte field.
    const char* asig = "";
    const char* grup = "";
    const char* prof = "";
    const char* profElegido = "";
    const char* aula = "";
    const char* aulaElegida = "";
    const char* grupReasig = "";
    const char* profReasig = "";
    const char* aulaReasig = "";
    int siguiente = 0;
    uint8_t flags = 0;
    // -1 is what the writer stores for an unplaced session, so a record built with the default
    // carries no placement.
    int hueco = -1;
    int duracion = 2;
    int alumnos = 0;
    char tipo = 0;
    // 29999 is what the writer stores when the session's row has no connection number, so these
    // defaults match a record written for such a session.
    int ncon = 29999;
    int posBloque = 0;
    int numBloque = 0;
    char tipocon = 0;
    int nivelcon = 29999;
};

Registro SesionD(const SesD& s)
{
    // Layout D holds nine 5-byte texts at 0 to 44: subject, group, teacher, chosen teacher, room,
    // chosen room, and reassigned group, teacher and room. Byte 45 is left zero, then 16-bit
    // fields sit at even offsets with one-byte fields between them.
    // ElRegistroDeSesionEnSusPosiciones reads these same offsets back from a written file.
    Registro r(68);
    r.Texto(0, s.asig).Texto(5, s.grup).Texto(10, s.prof).Texto(15, s.profElegido);
    r.Texto(20, s.aula).Texto(25, s.aulaElegida).Texto(30, s.grupReasig).Texto(35, s.profReasig);
    r.Texto(40, s.aulaReasig).I16(46, s.siguiente).U8(48, s.flags).I16(50, s.hueco);
    // The length is stored in one byte, so only 0 to 255 survive the cast. The tests use 0, 200
    // and 255 to reach the reader's checks.
    r.U8(52, static_cast<uint8_t>(s.duracion)).I16(54, s.alumnos).U8(56, s.tipo).I16(58, s.ncon);
    r.I16(60, s.posBloque).I16(62, s.numBloque).U8(64, s.tipocon).I16(66, s.nivelcon);
    return r;
}

Imagen Solucion(const std::string& cabecera, const std::vector<Registro>& registros,
                const char* comentario = "")
{
    // The header is copied as given, count and trailing space included. The count is the index of
    // the last session, so a header ending in " 2 " needs three records. An image whose size does
    // not match its count is refused, as the truncated and over-long cases show.
    Imagen f;
    bytes::Anadir(f, cabecera);
    for (const Registro& r : registros)
        bytes::Anadir(f, r);
    // The 1200-byte comment record always closes the file, even with no sessions; an empty comment
    // leaves it all zero.
    Registro c(1200);
    c.Texto(0, comentario);
    bytes::Anadir(f, c);
    return f;
}

// Cell-text record: 148 bytes (9, and B on), 147 (A), 146 (below 9).
Registro TextoD(int hueco, const char* prof, const char* grup, const char* aula,
                std::vector<const char*> lineas)
{
    // Layout D companion record: a 16-bit slot at 0, then teacher, group and room in 5-byte fields
    // at 2, 7 and 12, then 26-byte lines from 17. Five lines reach byte 146, and the last byte
    // stays zero.
    Registro r(148);
    r.I16(0, hueco).Texto(2, prof).Texto(7, grup).Texto(12, aula);
    for (std::size_t k = 0; k < lineas.size(); ++k)
        r.Texto(17 + 26 * k, lineas[k]);
    return r;
}

class ArchivoSolucionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sets up the week the placement tests count on: 5 days of 12 slots, 60 in all, the range
        // ExpectSinSolucion walks.
        prueba::ReiniciarModelo(5, 6);
        prueba::AnadirNomAsg("MAT");                    // 0
        prueba::AnadirNomAsg("LEN");                    // 1
        prueba::AnadirNomAsg("ES\xD1");                 // 2
        prueba::AnadirGrup("1A", "1", "1");             // 0
        prueba::AnadirGrup("1B", "1", "1");             // 1
        prueba::AnadirProf("PB01");                     // 0
        prueba::AnadirProf("PB02");                     // 1
        prueba::AnadirProf("PB03");                     // 2
        prueba::AnadirAula("A1");                       // 0
        prueba::AnadirAula("A2");                       // 1
        // Distribution rows 0 to 3, in this order. Row 0 has no connection number; row 1 has the
        // teacher and room patterns and number 7; row 2 has number 3; row 3 has number 4. The
        // tests identify a session's row by these indices.
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "PB01", .aula = "A1"});
        prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1B", .prof = "*", .aula = "A*", .ncon = 7,
                                .tipocon = 'F', .nivelcon = 1});
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1B", .prof = "PB02", .aula = "A2", .ncon = 3});
        prueba::AnadirFilaAsig({.asig = "ES\xD1", .grup = "1A", .prof = "PB03", .ncon = 4});
        // The only teacher list, index 0 of ListaAsigProf, for row 1. Asignados counts groups per
        // teacher in list order, so PB02 is entry 0 and PB03 entry 1.
        prueba::AnadirAsigProf("LEN", "1", "1", {{"PB02", 1}, {"PB03", 1}});
        // The real hooks are kept so TearDown can restore them. The test's hooks count title
        // refreshes and collect each cell-text line the reader reports, in reading order.
        enlaces_ = Enlaces;
        Enlaces.RefrescarTitulo = [this] { ++titulos_; };
        Enlaces.LineaTextoCeldaLeida = [this](const char* l) { lineas_.push_back(l); };
        // No test writes to this name. Loads and saves take their path as an argument, and the
        // tests check that this name is left unchanged and that it is the one the status line
        // shows.
        std::strcpy(FicheroSolucion, "/ninguna/parte/X.R01");
    }
    void TearDown() override { Enlaces = enlaces_; }

    std::string Fichero(const Imagen& f, const std::string& nombre, const char* semilla = nullptr)
    {
        // With a seed name, the image is first handed to bytes::Semilla under that name. The file
        // is written either way, and its full path is returned.
        if (semilla)
            bytes::Semilla(semilla, nombre, f);
        std::string ruta = carpeta_ / nombre;
        bytes::EscribirFichero(ruta, f);
        return ruta;
    }

    static void ExpectSinSolucion()
    {
        // The state every refused read must leave, whatever was loaded before: no solution, a
        // last-session index of 0, session 0 cleared, every slot of every group grid free, and the
        // first cell text free.
        EXPECT_EQ(HaySolucion, 0);
        EXPECT_EQ(UltimaSesion, 0);
        EXPECT_EQ(ObtenerSesion(0)->Asig, 0);
        EXPECT_EQ(ObtenerSesion(0)->Hueco, 0);
        for (int i = 0; i < NumGrup; ++i) {
            for (int h = 0; h < 60; ++h)
                ASSERT_EQ(ListaGrup[i].Ocupacion[h], LIBRE);
        }
        EXPECT_EQ(ObtenerTextoCelda(0)->Hueco, LIBRE);
    }

    // Each test gets its own temporary folder for the files it writes and reads.
    bytes::CarpetaTemporal carpeta_;
    // A test queues the boxes it expects with Espera. Agotado checks that all of them were shown,
    // and Cajas lists what was shown.
    MensajesGuion mensajes_;
    EnlacesArchivos enlaces_;
    int titulos_ = 0;
    std::vector<std::string> lineas_;
};

TEST_F(ArchivoSolucionTest, ElNombreDelCompanero)
{
    // The companion's name swaps the first letter of the extension (R becomes T, S becomes L) and
    // keeps the rest. A lowercase r or s gives an uppercase letter, and a path with no extension
    // gets ".T".
    EXPECT_EQ(RutaTextosCelda("/d/DATOS.R05"), "/d/DATOS.T05");
    EXPECT_EQ(RutaTextosCelda("/d/DATOS.S12"), "/d/DATOS.L12");
    EXPECT_EQ(RutaTextosCelda("/d/DATOS.R##"), "/d/DATOS.T##");
    EXPECT_EQ(RutaTextosCelda("/d/datos.r03"), "/d/datos.T03");
    EXPECT_EQ(RutaTextosCelda("/d/datos.s07"), "/d/datos.L07");
    EXPECT_EQ(RutaTextosCelda("/d/datos"), "/d/datos.T");
}

TEST_F(ArchivoSolucionTest, CienSesionesDan8000BytesTrasLaCabecera)
{
    // Each session is one 68-byte record, so 100 records take 6800 bytes and the closing 1200-byte
    // comment brings the total to 8000.
    for (int i = 0; i < 100; ++i)
        prueba::AnadirSesion({.fila = 0, .asig = 0, .grup = 0, .prof = 0, .aula = 0});
    HaySolucion = 1;
    SolucionModificada = 1;
    ASSERT_EQ(SalvarSolucion(carpeta_ / "CIEN.R00"), 1);
    Imagen f = bytes::LeerFichero(carpeta_ / "CIEN.R00");
    // The header count is the index of the last session: 99 for 100 sessions.
    const std::string cabecera = "TALVEX-VD.15E 99 ";
    EXPECT_EQ(std::string(f.begin(), f.begin() + cabecera.size()), cabecera);
    EXPECT_EQ(f.size() - cabecera.size(), 8000u);
    // The companion's count is a number of records, not an index. With no cell text in use it is 0
    // and nothing follows the header.
    const std::string vacio = "TALVEX-VD.15E 0 ";
    EXPECT_EQ(bytes::LeerFichero(carpeta_ / "CIEN.T00"), Imagen(vacio.begin(), vacio.end()));
    EXPECT_EQ(SolucionModificada, 0);
    // The file names stay as they were.
    EXPECT_STREQ(FicheroSolucion, "/ninguna/parte/X.R01");
}

TEST_F(ArchivoSolucionTest, ElRegistroDeSesionEnSusPosiciones)
{
    // s0 fills every field the record holds. Its chosen and reassigned entities are indices into
    // the SetUp lists and are written back as their abbreviations.
    int s0 = prueba::AnadirSesion({.fila = 1, .asig = 1, .grup = 1, .prof = PATRON, .aula = PATRON,
                                   .duracion = 3, .alumnos = 27, .tipo = 'B'});
    Sesion& s = *ObtenerSesion(s0);
    s.ProfElegido = 1;
    s.AulaElegida = 1;
    s.GrupReasig = 0;
    s.ProfReasig = 2;
    s.AulaReasig = 0;
    s.Siguiente = s0;
    s.Flags = FLAG_FIJA | FLAG_MARCADA | FLAG_BLOQUEADA;
    s.Hueco = 17;
    s.NCON = NINGUNO; // the row's number is written, not the session's
    s.PosBloque = 2;
    s.NumBloque = 5;
    s.TIPOCON = 'F';
    s.NIVELCON = 1;
    // A subject index that names no subject, a teacher that is none.
    int s1 = prueba::AnadirSesion({.fila = -1, .asig = 500, .grup = NINGUNO, .prof = 0, .aula = 1});
    ObtenerSesion(s1)->ProfElegido = 2; // not a pattern: not written
    ObtenerSesion(s1)->Siguiente = s1;
    HaySolucion = 1;

    ASSERT_EQ(SalvarSolucion(carpeta_ / "REG.R01"), 1);
    Imagen f = bytes::LeerFichero(carpeta_ / "REG.R01");
    // r is the length of the header; its count of 1 means two sessions.
    const std::size_t r = std::string("TALVEX-VD.15E 1 ").size();
    // Two records and the comment follow the header, and nothing else.
    ASSERT_EQ(f.size(), r + 2 * 68 + 1200);
    EXPECT_EQ(bytes::LeerTexto(f, r + 0, 5), "LEN");
    EXPECT_EQ(bytes::LeerTexto(f, r + 5, 5), "1B");
    EXPECT_EQ(bytes::LeerTexto(f, r + 10, 5), "*");
    EXPECT_EQ(bytes::LeerTexto(f, r + 15, 5), "PB02");
    EXPECT_EQ(bytes::LeerTexto(f, r + 20, 5), "*");
    EXPECT_EQ(bytes::LeerTexto(f, r + 25, 5), "A2");
    EXPECT_EQ(bytes::LeerTexto(f, r + 30, 5), "1A");
    EXPECT_EQ(bytes::LeerTexto(f, r + 35, 5), "PB03");
    EXPECT_EQ(bytes::LeerTexto(f, r + 40, 5), "A1");
    // Byte 45, between the last text and the ring link, is written as zero.
    EXPECT_EQ(f[r + 45], 0);
    EXPECT_EQ(bytes::LeerI16(f, r + 46), s0);
    // FLAG_BLOQUEADA is dropped from the stored flags.
    EXPECT_EQ(f[r + 48], FLAG_FIJA | FLAG_MARCADA);
    EXPECT_EQ(bytes::LeerI16(f, r + 50), 17);
    EXPECT_EQ(f[r + 52], 3);
    EXPECT_EQ(bytes::LeerI16(f, r + 54), 27);
    EXPECT_EQ(f[r + 56], 'B');
    // 7 is row 1's connection number, written even though the session's own NCON was NINGUNO.
    EXPECT_EQ(bytes::LeerI16(f, r + 58), 7);
    EXPECT_EQ(bytes::LeerI16(f, r + 60), 2);
    EXPECT_EQ(bytes::LeerI16(f, r + 62), 5);
    EXPECT_EQ(f[r + 64], 'F');
    EXPECT_EQ(bytes::LeerI16(f, r + 66), 1);
    // The generator's lock bit is cleared in memory too.
    EXPECT_EQ(s.Flags, FLAG_FIJA | FLAG_MARCADA);

    const std::size_t r1 = r + 68;
    // An index that names no subject or group is written as an empty field.
    EXPECT_EQ(bytes::LeerTexto(f, r1 + 0, 5), "");
    EXPECT_EQ(bytes::LeerTexto(f, r1 + 5, 5), "");
    EXPECT_EQ(bytes::LeerTexto(f, r1 + 10, 5), "PB01");
    // ProfElegido was set to 2, but the teacher is not a pattern, so this field stays empty.
    EXPECT_EQ(bytes::LeerTexto(f, r1 + 15, 5), "");
    EXPECT_EQ(bytes::LeerTexto(f, r1 + 20, 5), "A2");
    // s1 was never placed, so -1 is stored. With row -1 it has no connection number, so 29999 is
    // stored.
    EXPECT_EQ(bytes::LeerI16(f, r1 + 50), -1);
    EXPECT_EQ(bytes::LeerI16(f, r1 + 58), 29999);
}

TEST_F(ArchivoSolucionTest, LosTextosDeCeldaEnUsoSeEscribenYSeLeenEnOrden)
{
    // This session makes a solution to save. The cell texts are set directly in slots 0, 3 and 7,
    // leaving the others free.
    prueba::AnadirSesion({.fila = 0, .asig = 0, .grup = 0, .prof = 0, .aula = 0});
    for (int i : {0, 3, 7}) {
        TextoCelda& t = *ObtenerTextoCelda(i);
        t.Hueco = static_cast<int16_t>(i + 10);
        std::strcpy(t.Prof, "PB01");
        std::strcpy(t.Grup, i == 3 ? "1B" : "");
        std::strcpy(t.Lineas[0], ("Texto " + std::to_string(i)).c_str());
        std::strcpy(t.Lineas[4], "fin");
    }
    HaySolucion = 1;
    // A .S name is saved with its companion under .L, as RutaTextosCelda gives.
    ASSERT_EQ(SalvarSolucion(carpeta_ / "T.S12"), 1);
    Imagen t = bytes::LeerFichero(carpeta_ / "T.L12");
    const std::size_t c = std::string("TALVEX-VD.15E 3 ").size();
    EXPECT_EQ(std::string(t.begin(), t.begin() + c), "TALVEX-VD.15E 3 ");
    // Only the three texts in use are written, in slot order and packed with no gaps.
    ASSERT_EQ(t.size(), c + 3 * 148);
    // The second record holds slot 3's text, whose Hueco was 3 + 10.
    EXPECT_EQ(bytes::LeerI16(t, c + 148), 13);
    EXPECT_EQ(bytes::LeerTexto(t, c + 148 + 2, 5), "PB01");
    EXPECT_EQ(bytes::LeerTexto(t, c + 148 + 7, 5), "1B");
    EXPECT_EQ(bytes::LeerTexto(t, c + 148 + 17, 26), "Texto 3");
    EXPECT_EQ(bytes::LeerTexto(t, c + 148 + 17 + 4 * 26, 26), "fin");

    // Reading puts the records into slots 0, 1 and 2 in file order. Slots 3 and 7 stay free even
    // though they held texts before the save.
    ASSERT_EQ(CargarSolucion(carpeta_ / "T.S12"), 1);
    EXPECT_EQ(ObtenerTextoCelda(0)->Hueco, 10);
    EXPECT_EQ(ObtenerTextoCelda(1)->Hueco, 13);
    EXPECT_STREQ(ObtenerTextoCelda(1)->Grup, "1B");
    EXPECT_EQ(ObtenerTextoCelda(2)->Hueco, 17);
    EXPECT_STREQ(ObtenerTextoCelda(2)->Lineas[0], "Texto 7");
    EXPECT_EQ(ObtenerTextoCelda(3)->Hueco, LIBRE);
    EXPECT_EQ(ObtenerTextoCelda(7)->Hueco, LIBRE);
    EXPECT_EQ(NumTextosEnUso, 3);
    EXPECT_EQ(lineas_, (std::vector<std::string>{"Texto 0", "fin", "Texto 3", "fin", "Texto 7", "fin"}));
}

TEST_F(ArchivoSolucionTest, UnaSolucionDeVersionDSeLeeYSeColocaEnLasRejillas)
{
    // Three sessions under header count 2. The first is placed with its own entities. The other
    // two form a row-1 ring with a chosen teacher and room, both at slot 20, and the last carries
    // FLAG_BLOQUEADA.
    const std::string ruta = Fichero(
        Solucion("TALVEX-VD.15E 2 ",
                 {SesionD({.asig = "MAT", .grup = "1A", .prof = "PB01", .aula = "A1", .siguiente = 0,
                           .flags = FLAG_FIJA, .hueco = 14, .duracion = 2, .alumnos = 25, .tipo = ' '}),
                  SesionD({.asig = "LEN", .grup = "1B", .prof = "*", .profElegido = "PB02", .aula = "*",
                           .aulaElegida = "A2", .siguiente = 2, .hueco = 20, .duracion = 2, .ncon = 7,
                           .posBloque = 1, .numBloque = 1, .tipocon = 'F', .nivelcon = 1}),
                  SesionD({.asig = "LEN", .grup = "1B", .prof = "*", .profElegido = "PB02", .aula = "*",
                           .aulaElegida = "A2", .siguiente = 1, .flags = FLAG_BLOQUEADA | FLAG_MARCADA,
                           .hueco = 20, .duracion = 2, .ncon = 7, .tipocon = 'F', .nivelcon = 1})},
                 "Comentario de la soluci\xF3n"),
        "SOL.R01", "solucion");
    prueba::EstadoGrabado estado;
    HaySolucion = 0;
    // Set before the read so the test can see the load set HaySolucion and clear
    // SolucionModificada.
    SolucionModificada = 1;

    ASSERT_EQ(CargarSolucion(ruta), 1);

    EXPECT_EQ(HaySolucion, 1);
    EXPECT_EQ(SolucionModificada, 0);
    EXPECT_EQ(SolucionRegenerada, 0);
    // The title is refreshed exactly once per successful load.
    EXPECT_EQ(titulos_, 1);
    EXPECT_STREQ(FicheroSolucion, "/ninguna/parte/X.R01");
    ASSERT_GE(estado.textos.size(), 3u);
    // The status line names FicheroSolucion, not the path read, and ends emptied.
    EXPECT_EQ(estado.textos[0], " - Cargando: /ninguna/parte/X.R01");
    EXPECT_EQ(estado.textos[1], "Cargando:      0%");
    EXPECT_EQ(estado.textos.back(), "");
    EXPECT_EQ(UltimaSesion, 2);
    EXPECT_STREQ(ComentarioSolucion, "Comentario de la soluci\xF3n");

    const Sesion& a = *ObtenerSesion(0);
    EXPECT_EQ(a.FilaAsig, 0);
    EXPECT_EQ(a.Asig, 0);
    EXPECT_EQ(a.Grup, 0);
    EXPECT_EQ(a.Prof, 0);
    EXPECT_EQ(a.Aula, 0);
    // Session 0's teacher is not a pattern, so no chosen teacher is taken. NCON is NINGUNO because
    // row 0 has no connection number.
    EXPECT_EQ(a.ProfElegido, NINGUNO);
    EXPECT_EQ(a.GrupReasig, NINGUNO);
    EXPECT_EQ(a.Hueco, 14);
    EXPECT_EQ(a.Flags, FLAG_FIJA);
    EXPECT_EQ(a.NumAlum, 25);
    EXPECT_EQ(a.NCON, NINGUNO);
    const Sesion& b = *ObtenerSesion(1);
    // The row is found from subject, group and the patterns, which gives row 1; that row's teacher
    // list gives FilaAsigProf 0.
    EXPECT_EQ(b.FilaAsig, 1);
    EXPECT_EQ(b.Prof, PATRON);
    EXPECT_EQ(b.ProfElegido, 1);
    EXPECT_EQ(b.CopiaProfElegido, 1);
    EXPECT_EQ(b.Aula, PATRON);
    EXPECT_EQ(b.AulaElegida, 1);
    EXPECT_EQ(b.CopiaAulaElegida, 1);
    EXPECT_EQ(b.Siguiente, 2);
    EXPECT_EQ(b.NCON, 7);
    EXPECT_EQ(b.TIPOCON, 'F');
    EXPECT_EQ(b.NIVELCON, 1);
    EXPECT_EQ(b.PosBloque, 1);
    EXPECT_EQ(b.NumBloque, 1);
    EXPECT_EQ(b.FilaAsigProf, 0);
    EXPECT_EQ(ObtenerSesion(2)->Siguiente, 1);
    // FLAG_BLOQUEADA is dropped on reading too.
    EXPECT_EQ(ObtenerSesion(2)->Flags, FLAG_MARCADA);
    // One group given to the chosen teacher for the row, however many sessions.
    EXPECT_EQ(ListaAsigProf[0].Asignados[0], 1);

    // The grids: own entities, chosen ones for the patterns; last writer wins.
    for (int h : {14, 15}) {
        // Session 0 occupies its own group, teacher and room over slots 14 and 15, since its
        // length is 2.
        EXPECT_EQ(ListaGrup[0].Ocupacion[h], 0);
        EXPECT_EQ(ListaProf[0].Ocupacion[h], 0);
        EXPECT_EQ(ListaAula[0].Ocupacion[h], 0);
    }
    for (int h : {20, 21}) {
        // Sessions 1 and 2 share slot 20 and the same chosen teacher and room. The grids show
        // session 2, which was placed later.
        EXPECT_EQ(ListaGrup[1].Ocupacion[h], 2);
        EXPECT_EQ(ListaProf[1].Ocupacion[h], 2);
        EXPECT_EQ(ListaAula[1].Ocupacion[h], 2);
    }
    EXPECT_EQ(ListaGrup[0].Ocupacion[16], LIBRE);
    // PB03 is the other teacher on row 1's list and is not chosen, so its grid stays free.
    EXPECT_EQ(ListaProf[2].Ocupacion[20], LIBRE);
    // No companion: no cell texts.
    EXPECT_EQ(ObtenerTextoCelda(0)->Hueco, LIBRE);
    EXPECT_EQ(NumTextosEnUso, 0);
}

TEST_F(ArchivoSolucionTest, LosRegistrosDeVersionesAnteriores)
{
    // Versions 4 to 8: 33 bytes; start and length in periods, doubled.
    Registro v8a(33);
    // Layouts up to 8: texts at 0, 5, 10, 15 and 20, ring link at 25, flags at 27, start and
    // length in periods at 28 and 29, pupils at 30, type at 32.
    v8a.Texto(0, "ES\xA5").Texto(5, "1A").Texto(10, "PB03").Texto(15, "A1").Texto(20, "");
    v8a.I16(25, 0).U8(27, FLAG_FIJA).U8(28, 7).U8(29, 1).I16(30, 19).U8(32, 'G');
    Registro v8b(33);
    // A start of 255 leaves this session unplaced, and its length of 2 periods becomes 4 slots.
    v8b.Texto(0, "MAT").Texto(5, "1B").Texto(10, "PB02").Texto(15, "A2").I16(25, 1).U8(28, 255).U8(29, 2);
    ASSERT_EQ(CargarSolucion(Fichero(Solucion("TALVEX-V8.15E 1 ", {v8a, v8b}, "Soluci\xA2n"), "V8.R01",
                                     "solucion")),
              1);
    const Sesion& a = *ObtenerSesion(0);
    EXPECT_EQ(a.Asig, 2); // its abbreviation from code page 850
    EXPECT_EQ(a.FilaAsig, 3);
    EXPECT_EQ(a.NCON, 4); // from the row
    // Start period 7 becomes slot 14 and one period becomes 2 slots, so PB03 holds slots 14 and
    // 15.
    EXPECT_EQ(a.Hueco, 14);
    EXPECT_EQ(a.Duracion, 2);
    EXPECT_EQ(a.NumAlum, 19);
    EXPECT_EQ(a.TIPO, 'G');
    EXPECT_EQ(a.Prof, 2);
    EXPECT_EQ(a.AulaElegida, NINGUNO);
    EXPECT_EQ(a.NIVELCON, NINGUNO);
    EXPECT_EQ(ListaProf[2].Ocupacion[14], 0);
    EXPECT_EQ(ListaProf[2].Ocupacion[15], 0);
    EXPECT_EQ(ObtenerSesion(1)->Hueco, LIBRE);
    EXPECT_EQ(ObtenerSesion(1)->Duracion, 4);
    // Row 2 is MAT 1B PB02, so this session takes its connection number, 3.
    EXPECT_EQ(ObtenerSesion(1)->NCON, 3);
    // The comment goes through the same conversion as the abbreviations.
    EXPECT_STREQ(ComentarioSolucion, "Soluci\xF3n");

    // Version 9: 34 bytes; start is a slot, length in half periods.
    Registro v9(34);
    // Layout 9 stores the start as a 16-bit slot at 28 and the length at 30 in half periods, taken
    // as slots. Pupils are at 31 and the type at 33.
    v9.Texto(0, "MAT").Texto(5, "1A").Texto(10, "PB01").Texto(15, "A1").I16(25, 0).I16(28, 15).U8(30, 3);
    v9.I16(31, 30).U8(33, 'B');
    ASSERT_EQ(CargarSolucion(Fichero(Solucion("TALVEX-V9.15E 0 ", {v9}), "V9.R01", "solucion")), 1);
    EXPECT_EQ(ObtenerSesion(0)->Hueco, 15);
    EXPECT_EQ(ObtenerSesion(0)->Duracion, 3);
    EXPECT_EQ(ObtenerSesion(0)->NumAlum, 30);
    EXPECT_EQ(ObtenerSesion(0)->TIPO, 'B');
    // Slot 15 with length 3 covers slots 15 to 17.
    EXPECT_EQ(ListaGrup[0].Ocupacion[17], 0);

    // Version A: 39 bytes with the chosen teacher.
    Registro va(39);
    // Layout A adds the chosen teacher and chosen room after the teacher and room. That moves the
    // link to 30, flags to 32, start to 33, length to 35, pupils to 36 and type to 38.
    va.Texto(0, "LEN").Texto(5, "1B").Texto(10, "*").Texto(15, "PB03").Texto(20, "*").Texto(25, "A1");
    va.I16(30, 0).U8(32, FLAG_MARCADA).I16(33, 2).U8(35, 2).I16(36, 12).U8(38, ' ');
    ASSERT_EQ(CargarSolucion(Fichero(Solucion("TALVEX-VA.15E 0 ", {va}), "VA.R01", "solucion")), 1);
    EXPECT_EQ(ObtenerSesion(0)->Prof, PATRON);
    EXPECT_EQ(ObtenerSesion(0)->ProfElegido, 2);
    EXPECT_EQ(ObtenerSesion(0)->AulaElegida, 0);
    // Row 1 is found through the patterns, and its connection number 7 comes from the row.
    EXPECT_EQ(ObtenerSesion(0)->FilaAsig, 1);
    EXPECT_EQ(ObtenerSesion(0)->NCON, 7);
    EXPECT_EQ(ObtenerSesion(0)->Flags, FLAG_MARCADA);
    // Start slot 2 with length 2, so chosen teacher PB03 and chosen room A1 hold slots 2 and 3.
    EXPECT_EQ(ListaProf[2].Ocupacion[2], 0);
    EXPECT_EQ(ListaAula[0].Ocupacion[3], 0);

    // Versions B and C: 48 bytes with the connection and the block; the row
    // is found with its connection number too.
    Registro vb(48);
    // Layouts B and C keep A's texts. Flags move to 33, start to 34, length to 36, pupils to 37
    // and type to 39. They add the connection number at 40, the block position at 42 and the block
    // number at 44.
    vb.Texto(0, "MAT").Texto(5, "1B").Texto(10, "PB02").Texto(20, "A2").I16(30, 0).U8(32, '#');
    vb.U8(33, FLAG_FIJA).I16(34, 40).U8(36, 2).I16(37, 21).U8(39, 'B').I16(40, 3).I16(42, 2).I16(44, 9);
    vb.U8(46, '#').U8(47, '#');
    Registro vc(48);
    vc.Texto(0, "MAT").Texto(5, "1B").Texto(10, "PB02").I16(30, 1).I16(34, -1).U8(36, 2).I16(40, 0);
    ASSERT_EQ(CargarSolucion(Fichero(Solucion("TALVEX-VC.15E 1 ", {vb, vc}), "VC.R01", "solucion")), 1);
    const Sesion& b = *ObtenerSesion(0);
    // Connection number 3 picks row 2, MAT 1B PB02 with number 3.
    EXPECT_EQ(b.FilaAsig, 2);
    EXPECT_EQ(b.NCON, 3);
    EXPECT_EQ(b.PosBloque, 2);
    EXPECT_EQ(b.NumBloque, 9);
    EXPECT_EQ(b.Hueco, 40);
    EXPECT_EQ(b.NumAlum, 21);
    EXPECT_EQ(b.Flags, FLAG_FIJA);
    // A number outside 1..999 is none, and no row has MAT 1B PB02 without one.
    EXPECT_EQ(ObtenerSesion(1)->NCON, NINGUNO);
    EXPECT_EQ(ObtenerSesion(1)->FilaAsig, -1);
}

TEST_F(ArchivoSolucionTest, LosCompanerosDeVersionesAnteriores)
{
    // One MAT session is the solution for every companion layout; only the companion changes.
    const Imagen sol = Solucion("TALVEX-VD.15E 0 ", {SesionD({.asig = "MAT"})});
    struct Caso {
        const char* firma;
        std::size_t largo;
        int desplazamiento; // of the abbreviations after the slot
    };
    // Each case gives the companion's signature, its record length, and where the abbreviations
    // start after the slot field.
    for (const Caso& c : {Caso{"TALVEX-V8.15E", 146, 1}, Caso{"TALVEX-V9.15E", 148, 2},
                          Caso{"TALVEX-VA.15E", 147, 2}, Caso{"TALVEX-VB.15E", 148, 2}}) {
        SCOPED_TRACE(c.firma);
        // Index 8 of the signature is its version character.
        const char v = c.firma[8];
        Imagen t;
        bytes::Anadir(t, std::string(c.firma) + " 3 ");
        // Three records per case; the middle slot, 255 or -1, marks a text with no place.
        int huecos[] = {6, 255, 9};
        for (int h : huecos) {
            Registro r(c.largo);
            // Up to 8 and in A, the slot is one byte. In A, byte 1 is filled with 0x77, so a
            // reader taking 16 bits would not find 6; up to 8, the abbreviations begin at byte 1.
            // From 9 on, the slot is 16 bits and 255 is written as -1.
            if (v == '8' || v == 'A')
                r.U8(0, static_cast<uint8_t>(h)).U8(1, v == 'A' ? 0x77 : r.b[1]);
            else
                r.I16(0, h == 255 ? -1 : h);
            const std::size_t o = static_cast<std::size_t>(c.desplazamiento);
            r.Texto(o, "PB\xA5").Texto(o + 5, "1A").Texto(o + 10, "").Texto(o + 15, "a\xA4o");
            r.Texto(o + 15 + 26 * 4, "cinco");
            bytes::Anadir(t, r);
        }
        lineas_.clear();
        Fichero(sol, "C.R03");
        // The companion image is handed to bytes::Semilla under a per-version name, then written
        // as C.T03, the companion of C.R03.
        bytes::Semilla("textos", std::string("C_") + v + ".T03", t);
        Fichero(t, "C.T03");
        ASSERT_EQ(CargarSolucion(carpeta_ / "C.R03"), 1);
        // The characters '8', '9' and 'A' all sort below 'B'. So texts in those layouts are
        // expected converted, and from B on they are kept as stored.
        const bool oem = v < 'B';
        // Below 9 the place is a period of the week, as the session starts.
        EXPECT_EQ(ObtenerTextoCelda(0)->Hueco, v == '8' ? 12 : 6);
        // The record with no place leaves its slot free, and the third record still lands at index
        // 2.
        EXPECT_EQ(ObtenerTextoCelda(1)->Hueco, LIBRE);
        EXPECT_EQ(ObtenerTextoCelda(2)->Hueco, v == '8' ? 18 : 9);
        EXPECT_STREQ(ObtenerTextoCelda(0)->Prof, oem ? "PB\xD1" : "PB\xA5");
        EXPECT_STREQ(ObtenerTextoCelda(0)->Grup, "1A");
        EXPECT_STREQ(ObtenerTextoCelda(0)->Lineas[0], oem ? "a\xF1o" : "a\xA4o");
        EXPECT_STREQ(ObtenerTextoCelda(2)->Lineas[4], "cinco");
        EXPECT_EQ(NumTextosEnUso, 2);
        EXPECT_EQ(lineas_.size(), 4u); // two lines of each text in use
    }
}

TEST_F(ArchivoSolucionTest, EnlacesDeAnilloImposiblesDanAnillosDeUnaSesion)
{
    std::vector<Registro> r;
    // 0 -> 99 (outside); 1 -> 2 -> 3 -> 2 (1 is never reached again); 4 <-> 5.
    for (int sig : {99, 2, 3, 2, 5, 4, -7})
        r.push_back(SesionD({.asig = "MAT", .grup = "1A", .siguiente = sig}));
    // Header count 6 for the seven records.
    ASSERT_EQ(CargarSolucion(Fichero(Solucion("TALVEX-VD.15E 6 ", r), "ANILLO.R01", "solucion")), 1);
    // Rings 2↔3 and 4↔5 are kept. Sessions 0 and 6 point outside, and 1 starts a chain that never
    // returns to it, so each of those is made to point to itself.
    const int esperado[] = {0, 1, 3, 2, 5, 4, 6};
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(ObtenerSesion(i)->Siguiente, esperado[i]) << i;
}

TEST_F(ArchivoSolucionTest, UnaSesionQueNoCabeEnSuDiaQuedaSinColocar)
{
    // The week has 5 days of 12 slots.
    std::vector<Registro> r;
    // Only slots 10 and 58 with length 2 fit in one day. Slots 60 and -5 are outside the week, 59
    // and 11 run past the end of their day, and lengths 0 and 200 are refused.
    for (auto [hueco, duracion] : std::vector<std::pair<int, int>>{
             {60, 2}, {59, 2}, {11, 2}, {-5, 2}, {10, 2}, {58, 2}, {20, 0}, {30, 200}})
        r.push_back(SesionD({.asig = "MAT", .grup = "1A", .prof = "PB01", .hueco = hueco,
                             .duracion = duracion}));
    // Each record links to itself, so ring repair plays no part.
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i].I16(46, static_cast<int>(i));
    // The planner is told how many placements were not taken.
    mensajes_.Espera(ui::IDOK, Colocaciones("SEMANA.R01", "6 sesiones guardaban una colocación imposible (fuera de la "
                                                          "semana, sin caber en su día, o de duración 0 o 255): "
                                                          "quedan sin colocar."));
    ASSERT_EQ(CargarSolucion(Fichero(Solucion("TALVEX-VD.15E 7 ", r), "SEMANA.R01", "solucion")), 1);
    const int esperado[] = {LIBRE, LIBRE, LIBRE, LIBRE, 10, 58, LIBRE, LIBRE};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ObtenerSesion(i)->Hueco, esperado[i]) << i;
    // Session 4 holds slots 10 and 11, and the next day starts free at slot 12; session 5 ends on
    // the week's last slot.
    EXPECT_EQ(ListaGrup[0].Ocupacion[10], 4);
    EXPECT_EQ(ListaGrup[0].Ocupacion[11], 4);
    EXPECT_EQ(ListaGrup[0].Ocupacion[12], LIBRE);
    EXPECT_EQ(ListaGrup[0].Ocupacion[59], 5);

    // The distribution row is linked, and the chosen teacher's group counted,
    // before the start slot is checked.
    const Registro fuera = SesionD({.asig = "LEN", .grup = "1B", .prof = "*", .profElegido = "PB03", .aula = "A1",
                                    .siguiente = 0, .hueco = 60, .duracion = 2, .ncon = 7, .tipocon = 'F',
                                    .nivelcon = 1});
    mensajes_.Espera(ui::IDOK, Colocaciones("FUERA.R01", "1 sesión guardaba una colocación imposible (fuera de la "
                                                         "semana, sin caber en su día, o de duración 0 o 255): "
                                                         "queda sin colocar."));
    ASSERT_EQ(CargarSolucion(Fichero(Solucion("TALVEX-VD.15E 0 ", {fuera}), "FUERA.R01", "solucion")), 1);
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(ObtenerSesion(0)->Hueco, LIBRE);
    EXPECT_EQ(ObtenerSesion(0)->FilaAsigProf, 0);
    EXPECT_EQ(ListaAsigProf[0].Asignados[1], 1);
}

// A stored length of 255 read as -1 showed as "-0.5" under "Sin colocar": a
// length outside the week is its row's, the session unplaced.
TEST_F(ArchivoSolucionTest, UnaLongitudFueraDeLaSemanaEsLaDeSuFilaSinColocar)
{
    // Sets the row's session lengths. The literal is split so the hex escape cannot take the
    // following "1" as another digit.
    std::strcpy(ObtenerFilaAsig(0)->SESI, "2\xBD" "1");
    struct {
        const char* asig;
        int hueco, duracion, esperada;
    } const casos[] = {
        {"MAT", 10, 255, 5}, // the row's first session: 2½ periods
        {"MAT", 20, 0, 2},   // its second: one
        {"MAT", 30, 61, 2},  // past the row's sessions: one period
        {"MAT", 40, 60, 60}, // the whole week is a length, though no day holds it
        {"XXX", 0, 255, 2},  // no row
    };
    std::vector<Registro> r;
    for (const auto& c : casos)
        r.push_back(SesionD({.asig = c.asig, .grup = "1A", .prof = "PB01", .hueco = c.hueco, .duracion = c.duracion}));
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i].I16(46, static_cast<int>(i));
    mensajes_.Espera(ui::IDOK, Colocaciones("LARGO.R01", "5 sesiones guardaban una colocación imposible (fuera de la "
                                                         "semana, sin caber en su día, o de duración 0 o 255): "
                                                         "quedan sin colocar."));
    // No seed name is given, so Semilla is not called. Header count 4 for five records.
    ASSERT_EQ(CargarSolucion(Fichero(Solucion("TALVEX-VD.15E 4 ", r), "LARGO.R01")), 1);
    EXPECT_TRUE(mensajes_.Agotado());
    // Every session stays unplaced, so no grid slot is taken, and each length is the one its case
    // expects.
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ObtenerSesion(static_cast<int>(i))->Duracion, casos[i].esperada);
        EXPECT_EQ(ObtenerSesion(static_cast<int>(i))->Hueco, LIBRE);
    }
    for (int h = 0; h < 60; ++h)
        ASSERT_EQ(ListaGrup[0].Ocupacion[h], LIBRE) << h;
}

TEST_F(ArchivoSolucionTest, LosNombresSeBuscanSinMayusculas)
{
    // Written in lowercase and opened with an uppercase name, so the file and its companion
    // min.t04 are found whatever their case.
    Fichero(Solucion("TALVEX-VD.15E 0 ", {SesionD({.asig = "LEN"})}), "min.r04");
    Imagen t;
    bytes::Anadir(t, std::string("TALVEX-VD.15E 1 "));
    bytes::Anadir(t, TextoD(5, "PB01", "", "", {"hola"}));
    Fichero(t, "min.t04", "textos");
    ASSERT_EQ(CargarSolucion(carpeta_ / "MIN.R04"), 1);
    // LEN is found as subject 1.
    EXPECT_EQ(ObtenerSesion(0)->Asig, 1);
    EXPECT_STREQ(ObtenerTextoCelda(0)->Lineas[0], "hola");
}

// The count is the index of the last session: -1 (a data set with no rows)
// writes and reads no session. Below that it names no table of sessions and
// is refused as one too large is (read as zero it kept one session of 920,
// and a save wrote that one back); -1 followed by sessions is no file this
// count describes. A companion's negative count reads no text.
TEST_F(ArchivoSolucionTest, UnaCuentaNegativaDeSesionesSeRechazaYUnaDeTextosNoLeeNinguno)
{
    const char* const kNoCaben =
        "Este resultado no caben en la memoria de TALVEX en su actual configuración. Consulte el manual.";
    struct Caso {
        const char* cuenta;
        int registros;
        const char* mensaje;
    };
    // Counts of -4, -32768 and -2 are refused as too large, -2 even with no records after it. A
    // count of -1 followed by records is refused as incompatible.
    for (const Caso& c : {Caso{"-4", 3, kNoCaben}, Caso{"-32768", 3, kNoCaben}, Caso{"-2", 0, kNoCaben},
                          Caso{"-1", 3, kIncompatible}}) {
        SCOPED_TRACE(c.cuenta);
        std::vector<Registro> r;
        for (int i = 0; i < c.registros; ++i)
            r.push_back(SesionD({.asig = "LEN", .siguiente = i}));
        Fichero(Solucion(std::string("TALVEX-VD.15E ") + c.cuenta + " ", r), "NEG.R01", "solucion");
        mensajes_.Espera(ui::IDOK, c.mensaje);
        // Each refusal returns 0 and leaves no solution.
        EXPECT_EQ(CargarSolucion(carpeta_ / "NEG.R01"), 0);
        ExpectSinSolucion();
    }

    // No session: written as -1 with no record, and read back so.
    UltimaSesion = -1;
    HaySolucion = 1;
    ASSERT_EQ(SalvarSolucion(carpeta_ / "VACIA.R01"), 1);
    EXPECT_EQ(bytes::LeerFichero(carpeta_ / "VACIA.R01"), Solucion("TALVEX-VD.15E -1 ", {}));
    ASSERT_EQ(CargarSolucion(carpeta_ / "VACIA.R01"), 1);
    EXPECT_EQ(UltimaSesion, -1);
    EXPECT_EQ(HaySolucion, 1);

    Fichero(Solucion("TALVEX-VD.15E 0 ", {SesionD({.asig = "LEN"})}), "NEG.R01");
    Imagen t;
    // A companion whose count is -3 and which holds no records still loads, with no text read.
    bytes::Anadir(t, std::string("TALVEX-VD.15E -3 "));
    Fichero(t, "NEG.T01", "textos");
    ASSERT_EQ(CargarSolucion(carpeta_ / "NEG.R01"), 1);
    EXPECT_EQ(UltimaSesion, 0);
    EXPECT_EQ(ObtenerSesion(0)->Asig, 1);
    EXPECT_EQ(NumTextosEnUso, 0);
    // No box beyond the four refusals was shown during the whole test.
    EXPECT_TRUE(mensajes_.Agotado());
}

TEST_F(ArchivoSolucionTest, UnaSolucionMalaSeRechazaYNoQuedaSolucion)
{
    // A valid file of two sessions with header count 1; each bad case is cut from it or built next
    // to it.
    const Imagen buena = Solucion("TALVEX-VD.15E 1 ", {SesionD({.asig = "MAT", .grup = "1A", .hueco = 4}),
                                                        SesionD({.asig = "LEN", .siguiente = 1})});
    struct Caso {
        std::string nombre;
        Imagen f;
        const char* mensaje;
    };
    std::vector<Caso> casos = {
        {"truncada", Imagen(buena.begin(), buena.end() - 1), kIncompatible},
        {"larga", [&] {
             Imagen f = buena;
             f.push_back(0);
             return f;
         }(), kIncompatible},
        {"sin_registros", Imagen(buena.begin(), buena.begin() + 16), kIncompatible},
        {"firma", Solucion("TALVEX-W.15E 0 ", {SesionD({})}), kIncompatible},
        {"version3", Solucion("TALVEX-V3.15E 0 ", {SesionD({})}), kIncompatible},
        {"sin_numero", Solucion("TALVEX-VD.15E ", {}), kIncompatible},
        {"capacidad", Solucion("TALVEX-VD.15E 12000 ", {}),
         "Este resultado no caben en la memoria de TALVEX en su actual configuración. Consulte el manual."},
    };
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A solution in memory before the read.
        prueba::AnadirSesion({.fila = 0, .asig = 0, .grup = 0});
        ListaGrup[0].Ocupacion[3] = 0;
        ObtenerTextoCelda(0)->Hueco = 5;
        HaySolucion = 1;
        SolucionModificada = 1;
        mensajes_.Espera(ui::IDOK, c.mensaje);
        EXPECT_EQ(CargarSolucion(Fichero(c.f, c.nombre + ".R01", "solucion")), 0);
        ExpectSinSolucion();
        EXPECT_EQ(SolucionModificada, 0);
    }
    // A truncated companion fails the read too.
    Fichero(buena, "MALT.R01");
    Imagen t;
    bytes::Anadir(t, std::string("TALVEX-VD.15E 2 "));
    bytes::Anadir(t, TextoD(3, "", "1A", "", {"uno"}));
    Fichero(t, "MALT.T01", "textos");
    mensajes_.Espera(ui::IDOK, kIncompatible);
    EXPECT_EQ(CargarSolucion(carpeta_ / "MALT.R01"), 0);
    ExpectSinSolucion();
}

TEST_F(ArchivoSolucionTest, UnCompaneroQueNoSeAbreDejaSinSolucion)
{
    Fichero(Solucion("TALVEX-VD.15E 0 ", {SesionD({.asig = "MAT", .grup = "1A", .hueco = 4})}), "DIR.R01");
    // A folder under the companion's name cannot be opened as a file. The load fails and drops the
    // solution already read.
    std::filesystem::create_directory(carpeta_ / "DIR.T01");
    mensajes_.Espera(ui::IDOK, "Imposible abrir archivo");
    EXPECT_EQ(CargarSolucion(carpeta_ / "DIR.R01"), 0);
    ExpectSinSolucion();
}

TEST_F(ArchivoSolucionTest, UnFicheroQueNoSeAbreNoTocaLaSolucion)
{
    prueba::AnadirSesion({.fila = 0, .asig = 1, .grup = 0});
    HaySolucion = 1;
    SolucionModificada = 1;
    mensajes_.Espera(ui::IDOK, "Imposible abrir archivo");
    // When the solution file itself is missing, nothing in memory changes, unlike a companion that
    // cannot be opened.
    EXPECT_EQ(CargarSolucion(carpeta_ / "NADA.R01"), 0);
    EXPECT_EQ(HaySolucion, 1);
    EXPECT_EQ(SolucionModificada, 1);
    EXPECT_EQ(ObtenerSesion(0)->Asig, 1);
}

TEST_F(ArchivoSolucionTest, LoEscritoSeLeeIgual)
{
    // a and b form a row-1 ring at slot 24 with chosen teacher PB03 and room A1. c is a length-3
    // session at slot 1 with its own entities and PB02 as reassigned teacher.
    int a = prueba::AnadirSesion({.fila = 1, .asig = 1, .grup = 1, .prof = PATRON, .aula = PATRON});
    int b = prueba::AnadirSesion({.fila = 1, .asig = 1, .grup = 1, .prof = PATRON, .aula = PATRON});
    prueba::EnlazarAnillo(a, b);
    for (int s : {a, b}) {
        ObtenerSesion(s)->ProfElegido = 2;
        ObtenerSesion(s)->AulaElegida = 0;
        ObtenerSesion(s)->NCON = 7;
        ObtenerSesion(s)->NIVELCON = 1;
        ObtenerSesion(s)->TIPOCON = 'F';
        ObtenerSesion(s)->Hueco = 24;
    }
    int c = prueba::AnadirSesion({.fila = 0, .asig = 0, .grup = 0, .prof = 0, .aula = 0, .duracion = 3});
    ObtenerSesion(c)->ProfReasig = 1;
    ObtenerSesion(c)->Hueco = 1;
    std::strcpy(ComentarioSolucion, "ida y vuelta");
    HaySolucion = 1;
    ASSERT_EQ(SalvarSolucion(carpeta_ / "IDA.R07"), 1);
    const Imagen escrita = bytes::LeerFichero(carpeta_ / "IDA.R07");

    ASSERT_EQ(CargarSolucion(carpeta_ / "IDA.R07"), 1);
    EXPECT_EQ(ObtenerSesion(a)->ProfElegido, 2);
    EXPECT_EQ(ObtenerSesion(a)->Siguiente, b);
    EXPECT_EQ(ObtenerSesion(b)->Siguiente, a);
    EXPECT_EQ(ObtenerSesion(c)->ProfReasig, 1);
    // c covers slots 1 to 3 in the reassigned teacher's grid, not in its own teacher's.
    EXPECT_EQ(ListaProf[1].Ocupacion[3], c); // the reassigned teacher's grid
    EXPECT_EQ(ListaProf[0].Ocupacion[3], LIBRE);
    // a and b share slot 24, so slot 25 shows b, the one placed later.
    EXPECT_EQ(ListaProf[2].Ocupacion[25], b);
    EXPECT_STREQ(ComentarioSolucion, "ida y vuelta");
    ASSERT_EQ(SalvarSolucion(carpeta_ / "VUELTA.R07"), 1);
    // Saving what was read gives a file byte for byte equal to the first save.
    EXPECT_EQ(bytes::LeerFichero(carpeta_ / "VUELTA.R07"), escrita);
}

// Salvar solución killed between putting the solution file and its companion
// in place: the next read finds them both new, not a new solution beside
// the cell texts of the one before; and a save killed before either was in
// place leaves both old. Nothing of the killed save stays in the folder.
TEST_F(ArchivoSolucionTest, UnGuardadoMatadoEntreLosDosRenombresSeLeeEntero)
{
    // Rebuilds a one-session model with one cell text, both at the given slot, so the files show
    // which save they came from.
    const auto solucion = [](int hueco, const char* texto) {
        prueba::ReiniciarModelo();
        prueba::AnadirNomAsg("MAT");
        prueba::AnadirGrup("1A", "1", "1");
        prueba::AnadirProf("PB01");
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "PB01"});
        prueba::AnadirSesion({.fila = 0, .asig = 0, .grup = 0, .prof = 0});
        ObtenerSesion(0)->Hueco = static_cast<int16_t>(hueco);
        TextoCelda& t = *ObtenerTextoCelda(0);
        t = TextoCelda{};
        t.Hueco = static_cast<int16_t>(hueco);
        std::strcpy(t.Grup, "1A");
        std::strcpy(t.Lineas[0], texto);
        HaySolucion = 1;
    };
    struct Caso {
        core::Paso paso;
        int enLlamada;
        bool nueva;
    };
    // Killed at the second or at the first rename, the next read finds the new pair. Killed at the
    // second write, nothing has been renamed and the old pair stays.
    for (const Caso& c : {Caso{core::Paso::Renombrar, 2, true}, Caso{core::Paso::Renombrar, 1, true},
                          Caso{core::Paso::Escribir, 2, false}}) {
        SCOPED_TRACE(testing::Message() << "paso " << static_cast<int>(c.paso) << ", llamada " << c.enLlamada);
        solucion(2, "vieja");
        ASSERT_EQ(SalvarSolucion(carpeta_ / "CURSO.R01"), 1);
        solucion(8, "nueva");
        // The save runs in a child process, so its injected death leaves the test process running.
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            core::InyectarMuerteEscritura(c.paso, c.enLlamada);
            SalvarSolucion(carpeta_ / "CURSO.R01");
            // If the injection does not kill the child, _exit ends it normally without running the
            // test framework's exit handlers, and the WIFSIGNALED check then fails.
            _exit(0);
        }
        int estado = 0;
        ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
        ASSERT_TRUE(WIFSIGNALED(estado));

        // Clears the model so that only the read can supply the slot and the text.
        solucion(0, "");
        ASSERT_EQ(CargarSolucion(carpeta_ / "CURSO.R01"), 1);
        EXPECT_EQ(ObtenerSesion(0)->Hueco, c.nueva ? 8 : 2);
        EXPECT_EQ(ObtenerTextoCelda(0)->Hueco, c.nueva ? 8 : 2);
        EXPECT_STREQ(ObtenerTextoCelda(0)->Lineas[0], c.nueva ? "nueva" : "vieja");
        // Neither surviving save nor the killed one leaves any other file in the folder.
        EXPECT_EQ(carpeta_.Ficheros(), (std::vector<std::string>{"CURSO.R01", "CURSO.T01"}));
    }
}

// The texts of a solution and its companion at their longest: an abbreviation
// of four characters, a line of 25, the comment of 1199 and one of 1200 with
// no terminator (its buffer holds it) are read and written back whole. A text
// that fills its field with no terminator is cut to what the data set's field
// holds and named when the file opens: it no longer names the record it
// named.
TEST_F(ArchivoSolucionTest, CadaTextoASuLargoMayorSeLeeEnteroONombrado)
{
    // 25 characters is a line's longest; with "x" appended it fills all 26 bytes of the field with
    // no terminator.
    const std::string linea(25, '\xF1');
    struct Caso {
        const char* nombre;
        Registro sesion;
        Registro texto;
        std::string comentario;
        const char* aviso; // a line of the message; null: none
    };
    // The first two cases must round-trip byte for byte. Each other case expects one box
    // containing its line, which counts sessions, records and lines from 1 and cuts the text to
    // four or 25 characters.
    const Caso casos[] = {
        {"the longest", SesionD({.asig = "MAT", .grup = "1A", .prof = "PB01", .aula = "A1", .hueco = 3}),
         TextoD(3, "PB01", "1A", "A1", {linea.c_str(), linea.c_str(), "", "", linea.c_str()}),
         std::string(1199, 'c'), nullptr},
        {"a comment with no terminator", SesionD({.asig = "MAT", .grup = "1A", .prof = "PB01", .hueco = 3}),
         TextoD(3, "PB01", "", "", {"uno"}), std::string(1200, 'c'), nullptr},
        {"a subject filled", SesionD({.asig = "LENGU", .grup = "1A", .prof = "PB01", .hueco = 3}),
         TextoD(3, "PB01", "", "", {"uno"}), "", "Sesión 1, campo asignatura: \"LENGU\" queda \"LENG\""},
        {"a chosen teacher filled",
         SesionD({.asig = "LEN", .grup = "1B", .prof = "*", .profElegido = "PB021", .hueco = 3, .ncon = 7,
                  .tipocon = 'F', .nivelcon = 1}),
         TextoD(3, "PB01", "", "", {"uno"}), "", "Sesión 1, campo profesor elegido: \"PB021\" queda \"PB02\""},
        {"a reassigned room filled", SesionD({.asig = "MAT", .grup = "1A", .aulaReasig = "A1234", .hueco = 3}),
         TextoD(3, "PB01", "", "", {"uno"}), "", "Sesión 1, campo aula reasignada: \"A1234\" queda \"A123\""},
        {"a cell text's teacher filled", SesionD({.asig = "MAT", .grup = "1A", .hueco = 3}),
         TextoD(3, "PB011", "", "", {"uno"}), "",
         "Textos de celda, registro 1, campo Profesor: \"PB011\" queda \"PB01\""},
        {"a cell text's line filled", SesionD({.asig = "MAT", .grup = "1A", .hueco = 3}),
         TextoD(3, "PB01", "", "", {"", "", (linea + "x").c_str()}), "",
         "Textos de celda, registro 1, campo Línea 3: \"ñññññññññññññññññññññññññx\" queda "
         "\"ñññññññññññññññññññññññññ\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Imagen f;
        bytes::Anadir(f, std::string("TALVEX-VD.15E 0 "));
        bytes::Anadir(f, c.sesion);
        Registro comentario(1200);
        // Bytes copies exactly the comment's size, so a 1200-character comment is left with no
        // terminator.
        comentario.Bytes(0, c.comentario.data(), c.comentario.size());
        bytes::Anadir(f, comentario);
        Imagen t;
        bytes::Anadir(t, std::string("TALVEX-VD.15E 1 "));
        bytes::Anadir(t, c.texto);
        Fichero(f, "LARGO.R01", "solucion");
        Fichero(t, "LARGO.T01", "textos");
        if (c.aviso)
            mensajes_.Espera(ui::IDOK);
        ASSERT_EQ(CargarSolucion(carpeta_ / "LARGO.R01"), 1);
        ASSERT_TRUE(mensajes_.Agotado());
        if (c.aviso) {
            const std::string& aviso = mensajes_.Cajas().back().texto;
            EXPECT_NE(aviso.find(c.aviso), std::string::npos) << aviso;
            continue;
        }
        // Saving again must reproduce both the solution and its companion unchanged.
        ASSERT_EQ(SalvarSolucion(carpeta_ / "OTRO.R01"), 1);
        EXPECT_EQ(bytes::LeerFichero(carpeta_ / "OTRO.R01"), f);
        EXPECT_EQ(bytes::LeerFichero(carpeta_ / "OTRO.T01"), t);
    }
}

} // namespace
