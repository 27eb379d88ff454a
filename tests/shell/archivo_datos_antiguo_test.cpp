// Project data files of versions 2 to C, built by hand in their own record
// layouts, and what the reader turns them into.
#include "shell/ArchivoDatos.h"

#include "model/Datos.h"
#include "platform/core/Archivos.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"
#include "archivo_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

using bytes::Imagen;
using bytes::Registro;

namespace {

// The fifteen integers: 5 days of 6 periods, breaks 0, teacher hours 5 and 2.
std::string Cabecera(const char* firma, int nomAsg, int grup, int prof, int aula, int filas,
                     int asigProf, int maxH = 5, int minH = 2)
{
    // After the week fields come the counts of subject names, groups, teachers, rooms and rows,
    // then three zeros, then the count of distribution rows. For example, Cabecera("S", 1, 0, 2,
    // 0, 0, 0, 6, 3) gives "S 5 6 0 0 6 3 1 0 2 0 0 0 0 0 0 ".
    return std::string(firma) + " 5 6 0 0 " + std::to_string(maxH) + " " + std::to_string(minH) +
           " " + std::to_string(nomAsg) + " " + std::to_string(grup) + " " + std::to_string(prof) +
           " " + std::to_string(aula) + " " + std::to_string(filas) + " 0 0 0 " +
           std::to_string(asigProf) + " ";
}

// Marks of a 5 x 6 week, one per period, and the 60-slot string they become.
const std::string kMarcasPeriodo = "x.....p.....o.....d.....a....z";
// Repeats each mark twice, the way the reader widens a 30-mark week to 60 slots: "x." becomes
// "xx..".
std::string Duplicadas(const std::string& porPeriodo)
{
    std::string r;
    for (char c : porPeriodo)
        r += std::string(2, c);
    return r;
}
// These 30 bytes are already in two-slots-per-period form. With 30 free slots added, kMarcas60 is
// a 60-byte marks string that the version 9 test expects back unchanged.
const std::string kMarcasHueco = "xx..........pp..........oo....";
const std::string kMarcas60 = kMarcasHueco + std::string(30, '.');

// Subject names: 26 bytes (below 5), 27 or 47 (5 to B), 56 (C).
Registro NomAsg26(const char* nombre, const char* abrev)
{
    // Below version 5 there is no weight byte, and the Version2 test expects a weight of 1.
    Registro r(26);
    r.Texto(0, nombre).Texto(21, abrev);
    return r;
}
Registro NomAsg27(const char* nombre, const char* abrev, uint8_t pond)
{
    // The 27-byte form: a 21-byte name, the abbreviation at 21, and the weight in the last byte.
    Registro r(27);
    r.Texto(0, nombre).Texto(21, abrev).U8(26, pond);
    return r;
}
Registro NomAsg47(const char* nombre, const char* abrev, uint8_t pond)
{
    // The name widens to 41 bytes, which moves the abbreviation to 41 and the weight to 46.
    Registro r(47);
    r.Texto(0, nombre).Texto(41, abrev).U8(46, pond);
    return r;
}
Registro NomAsg56(const char* nombre, const char* abrev, const char* abrev8, uint8_t pond)
{
    // Adds a 9-byte second abbreviation at 46 and moves the weight to 55. There are no colour
    // fields, so the test expects the default style.
    Registro r(56);
    r.Texto(0, nombre).Texto(41, abrev).Texto(46, abrev8).U8(55, pond);
    return r;
}

// Groups, teachers and rooms: 37 bytes below A, 98 in A, 100 in B.
Registro Entidad37(const char* nombre, const char* abrev, int valor)
{
    // Name, abbreviation, a 16-bit value at 26 and 9 filler bytes. For a group the value is its
    // capacity; for a teacher the low byte is the daily maximum and the high byte the minimum, so
    // 4 | (1 << 8) = 260 reads as 4 and 1.
    Registro r(37);
    r.Texto(0, nombre).Texto(21, abrev).I16(26, valor).Llenar(28, 9, '#');
    return r;
}
Registro Entidad98(const char* nombre, const char* abrev, int valor, const char* pref)
{
    // Version A's 98 bytes: a 41-byte name, the abbreviation at 41, the value at 46, one filler
    // byte, a preference list from 49, then 8 filler bytes.
    Registro r(98);
    r.Texto(0, nombre).Texto(41, abrev).I16(46, valor).U8(48, '#').Texto(49, pref);
    r.Llenar(90, 8, '#');
    return r;
}
Registro Entidad100(const char* nombre, const char* abrev, int valor, const char* pref)
{
    // Version B: the same fields, with 10 filler bytes at the end.
    Registro r(100);
    r.Texto(0, nombre).Texto(41, abrev).I16(46, valor).U8(48, '#').Texto(49, pref);
    r.Llenar(90, 10, '#');
    return r;
}
// A version C record is a version D record.
Registro Entidad144(int n, const char* nombre, const char* abrev, int valor)
{
    // Stored number at 0, name at 2, abbreviation at 43 and value at 48; the rest is zero.
    Registro r(144);
    r.I16(0, n).Texto(2, nombre).Texto(43, abrev).I16(48, valor);
    return r;
}

// Assignment rows: 42 bytes below 9, 100 in 9 and A, 102 in B and C.
Registro Fila42(const char* asig, const char* grup, const char* prof, const char* aula, int horas,
                const char* sesi, int nalum, char tipo, int ncon, const char* sesicon)
{
    // Hours are a single byte here, and the Version8 test expects 3 to come back as the text "3".
    Registro r(42);
    r.Texto(0, asig).Texto(5, grup).Texto(10, prof).Texto(15, aula).U8(20, static_cast<uint8_t>(horas));
    r.Texto(21, sesi).I16(29, nalum).U8(31, tipo).I16(32, ncon).Texto(34, sesicon);
    return r;
}
Registro Fila100(const char* asig, const char* grup, const char* nhoras, const char* sesi,
                 int nalum, char tipo, int ncon, const char* sesicon, const char* pref)
{
    // Rows of versions 9 and A carry no teacher or room. Hours and sessions are texts at 20 and
    // 24.
    Registro r(100);
    r.Texto(0, asig).Texto(5, grup).Texto(20, nhoras).Texto(24, sesi).I16(39, nalum).U8(41, tipo);
    r.I16(42, ncon).Texto(44, sesicon).Texto(59, pref);
    return r;
}
Registro Fila102B(const char* asig, const char* nhoras, const char* sesi, int nalum, char tipo,
                  int ncon, const char* sesicon, const char* pref)
{
    // Version B has no group field, so hours start at 20, right after the 20-byte subject; '#'
    // fills bytes 39 and 43.
    Registro r(102);
    r.Texto(0, asig).Texto(20, nhoras).Texto(24, sesi).U8(39, '#').I16(40, nalum).U8(42, tipo);
    r.U8(43, '#').I16(44, ncon).Texto(46, sesicon).Texto(61, pref);
    return r;
}
Registro Fila102C(const char* asig, const char* nhoras, const char* sesi, int nalum, char tipo,
                  int ncon, const char* sesicon, const char* pref)
{
    // Version C: a filler byte at 20 moves hours to 21 and sessions to 25.
    Registro r(102);
    r.Texto(0, asig).U8(20, '#').Texto(21, nhoras).Texto(25, sesi).I16(40, nalum).U8(42, tipo);
    r.U8(43, '#').I16(44, ncon).Texto(46, sesicon).Texto(61, pref);
    return r;
}

Registro AsigProf(const char* asig, const char* nivel, const char* curso, const char* prof, int ngr)
{
    // One 85-byte distribution row with a single teacher at 15 and its group count at 65.
    Registro r(85);
    r.Texto(0, asig).Texto(5, nivel).Texto(11, curso).Texto(15, prof).U8(65, static_cast<uint8_t>(ngr));
    return r;
}

Registro Comentario(const char* texto)
{
    // The 1200-byte comment block; the Version2 test's file has none.
    Registro r(1200);
    r.Texto(0, texto);
    return r;
}

class ArchivoDatosAntiguoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::ReiniciarModelo();
        enlaces_ = Enlaces;
        // Null hooks keep settings files out of these loads and saves, and TearDown restores the
        // saved hooks.
        Enlaces.CargarConfiguracionDatos = nullptr;
        Enlaces.SalvarConfiguracionDatos = nullptr;
    }
    void TearDown() override { Enlaces = enlaces_; }

    // Writes the image, makes it the current data file and requires the load to succeed. Any box
    // the load shows must be scripted before the call.
    void Cargar(const Imagen& f, const char* nombre)
    {
        bytes::Semilla("datos", nombre, f);
        std::string ruta = carpeta_ / nombre;
        bytes::EscribirFichero(ruta, f);
        std::strcpy(FicheroDatos, ruta.c_str());
        ASSERT_EQ(CargarDatos(), 1);
    }

    // Saving gives version D, which reads back into the same image.
    void ExpectVersionDEstable()
    {
        // The save must carry the version D signature. Saving what that file loads into must give
        // the same bytes again, so converting an old file is complete after one save.
        ASSERT_EQ(SalvarDatos(carpeta_ / "D1.DAT"), 1);
        const Imagen primera = bytes::LeerFichero(carpeta_ / "D1.DAT");
        EXPECT_EQ(std::string(primera.begin(), primera.begin() + 14), "TALVEX-VD.15E ");
        ASSERT_EQ(CargarDatos(carpeta_ / "D1.DAT"), 1);
        ASSERT_EQ(SalvarDatos(carpeta_ / "D2.DAT"), 1);
        EXPECT_EQ(bytes::LeerFichero(carpeta_ / "D2.DAT"), primera);
    }

    bytes::CarpetaTemporal carpeta_;
    MensajesGuion mensajes_;
    EnlacesArchivos enlaces_;
};

TEST_F(ArchivoDatosAntiguoTest, Version8)
{
    // Version 8 block order: subject names, all group records and then each group's 30 marks,
    // teachers and their marks, rooms and their marks, rows, and the comment.
    Imagen f;
    // Two distribution rows in the count, but the block did not exist yet.
    bytes::Anadir(f, Cabecera("TALVEX-V8.15E", 2, 2, 1, 1, 2, 2));
    // The test expects this byte to read as 0xD1.
    bytes::Anadir(f, NomAsg47("Espa\xA5ol", "ESP", 2)); // CP850 Ñ
    bytes::Anadir(f, NomAsg47("Lengua", "LEN", 3));
    bytes::Anadir(f, Entidad37("viejo", "1A", 30));
    bytes::Anadir(f, Entidad37("viejo", "ES2B", 28));
    bytes::Anadir(f, kMarcasPeriodo);
    bytes::Anadir(f, std::string(30, '.'));
    bytes::Anadir(f, Entidad37("Pe\xA5" "a", "PB01", 4 | (1 << 8)));
    bytes::Anadir(f, kMarcasPeriodo);
    bytes::Anadir(f, Entidad37("Aula", "A1", 40));
    // All occupied: 30 'x' must become 60.
    bytes::Anadir(f, std::string(30, 'x'));
    bytes::Anadir(f, Fila42("ESP", "1A", "PB01", "A1", 3, "21", 25, 'G', 5, "2"));
    bytes::Anadir(f, Fila42("LEN", "ES2B", "PB01", "A1", 2, "11", 20, ' ', 0, ""));
    bytes::Anadir(f, Comentario("Coment\x82rio")); // CP850 é
    // A connection number no connection has is none, told.
    mensajes_.Espera(ui::IDOK, "Al abrir V8.DAT no todo se ha podido tomar tal como estaba en el archivo.\n\n"
                               "Valores que su campo no admite, que se han cambiado por uno que admite:\n"
                               "Asignaturas, fila 2 (LEN), campo NCON: 0 queda vacío");
    // The two distribution rows in the header are not looked for in the file, so NumAsigProf is 0.
    // Row 2's connection number 0 is the value named in the box.
    Cargar(f, "V8.DAT");
    EXPECT_TRUE(mensajes_.Agotado());

    EXPECT_EQ(NumAsigProf, 0);
    EXPECT_STREQ(ListaNomAsg[0].NOMBRE, "Espa\xD1ol");
    EXPECT_EQ(ListaNomAsg[1].POND, 3);
    for (int i = 0; i < 2; ++i) {
        // Version 8 names carry no colours, so each subject gets the default connection colour for
        // its own index, style 4 and font colour 0.
        EXPECT_EQ(ListaNomAsg[i].COLORFONDO, ObtenerColorConexion(i));
        EXPECT_EQ(ListaNomAsg[i].ESTILOFOND, 4);
        EXPECT_EQ(ListaNomAsg[i].COLORFUENT, 0);
    }
    // One mark per period becomes two equal marks.
    EXPECT_EQ(std::string(ListaGrup[0].Cuadro, 60), Duplicadas(kMarcasPeriodo));
    EXPECT_EQ(std::string(ListaProf[0].Cuadro, 60), Duplicadas(kMarcasPeriodo));
    EXPECT_EQ(std::string(ListaAula[0].Cuadro, 60), std::string(60, 'x'));
    // The group's name area is cleared and its code comes from its abbreviation.
    EXPECT_STREQ(ListaGrup[0].NIVEL, "1");
    EXPECT_STREQ(ListaGrup[0].CURSO, "1");
    EXPECT_STREQ(ListaGrup[0].GRUPO, "A");
    EXPECT_STREQ(ListaGrup[1].NIVEL, "ES");
    EXPECT_STREQ(ListaGrup[1].CURSO, "2");
    EXPECT_STREQ(ListaGrup[1].GRUPO, "B");
    EXPECT_EQ(ListaGrup[0].MAXALUM, 30);
    EXPECT_STREQ(ListaProf[0].NOMBRE, "Pe\xD1" "a");
    EXPECT_EQ(ListaProf[0].MAXHDIA, 4);
    EXPECT_EQ(ListaProf[0].MINHDIA, 1);
    EXPECT_STREQ(ListaProf[0].DEPART, "");
    // Numbered in file order.
    EXPECT_EQ(ListaGrup[0].N, 10);
    EXPECT_EQ(ListaGrup[1].N, 20);
    EXPECT_EQ(ListaProf[0].N, 10);
    const FilaAsig* r0 = ObtenerFilaAsig(0);
    EXPECT_STREQ(r0->NHORAS, "3");
    EXPECT_STREQ(r0->SESI, "21");
    EXPECT_EQ(r0->NALUM, 25);
    EXPECT_EQ(r0->TIPO, 'G');
    EXPECT_EQ(r0->NCON, 5);
    // No level was stored for the connection, so NIVELCON is none while NCON keeps 5.
    EXPECT_EQ(r0->NIVELCON, NINGUNO);
    EXPECT_STREQ(r0->SESICON, "2");
    EXPECT_EQ(ObtenerFilaAsig(1)->NCON, NINGUNO);
    EXPECT_STREQ(ComentarioDatos, "Coment\xE9rio");
    // The connections keep the defaults of the emptied model.
    EXPECT_EQ(ListaConexiones[5].COLORFONDO, ObtenerColorConexion(5));
    EXPECT_EQ(ListaConexiones[5].ESTILOFOND, 5);

    ExpectVersionDEstable();
}

TEST_F(ArchivoDatosAntiguoTest, Version8ConNombresCortos)
{
    // An eleventh character "0" in the signature word: 27-byte subject names.
    Imagen f;
    // The counts are in the same form; only the signature's eleventh character selects the 27-byte
    // names.
    bytes::Anadir(f, Cabecera("TALVEX-V8.05E", 2, 0, 0, 0, 0, 0));
    bytes::Anadir(f, NomAsg27("Historia", "HIS", 4));
    bytes::Anadir(f, NomAsg27("Musica", "MUS", 1));
    bytes::Anadir(f, Comentario(""));
    Cargar(f, "V8CORTO.DAT");
    EXPECT_STREQ(ListaNomAsg[0].NOMBRE, "Historia");
    EXPECT_STREQ(ListaNomAsg[1].ABREV, "MUS");
    EXPECT_EQ(ListaNomAsg[0].POND, 4);
}

TEST_F(ArchivoDatosAntiguoTest, Version9)
{
    Imagen f;
    bytes::Anadir(f, Cabecera("TALVEX-V9.15E", 1, 2, 0, 0, 2, 0));
    bytes::Anadir(f, NomAsg47("Fisica", "FIS", 2));
    // The old name area: course and letter at its start, the level six bytes on.
    Registro g1(37);
    // "1A" splits into course 1 and group A, "ESO" six bytes on is the level, and the capacity 30
    // is the 16-bit value.
    g1.Texto(0, "1A").Texto(6, "ESO").Texto(21, "G1").I16(26, 30);
    Registro g2(37);
    g2.Texto(0, "2").Texto(6, "BAC").Texto(21, "G2");
    bytes::Anadir(f, g1);
    bytes::Anadir(f, g2);
    bytes::Anadir(f, kMarcas60);
    bytes::Anadir(f, std::string(60, '.'));
    // Hours and sessions hold the code page 850 half sign. Of the four codes in the preference
    // list, the reader keeps two.
    bytes::Anadir(f, Fila100("FIS", "G1", "2\xAB", "1\xAB", 24, 'B', 3, "(1)", "3x240p131.029x01"));
    // A connection number of 1000 becomes none and is named in the box. A version D file keeps
    // such values, as ConexionesYNivelesFueraDeRangoSeConservanTalCual shows.
    bytes::Anadir(f, Fila100("FIS", "G2", "2", "2", 10, ' ', 1000, "", "0x02"));
    bytes::Anadir(f, Comentario("nueve"));
    // The day digit of a preference code becomes the day letter; a "0"
    // stays, and "9" becomes a day the week has not: both are no codes a
    // text gives, dropped as the file opens, told.
    mensajes_.Espera(ui::IDOK,
                     "Al abrir V9.DAT no todo se ha podido tomar tal como estaba en el archivo.\n\n"
                     "Códigos de preferencias no válidos: se toma lo que de ellos se puede leer:\n"
                     "Asignaturas, fila 1 (FIS): 4 códigos guardados; quedan 2: \"Xx(1,2)L.(0,1)\"\n"
                     "Asignaturas, fila 2 (FIS): 1 código guardado; quedan 0: \"\"\n\n"
                     "Valores que su campo no admite, que se han cambiado por uno que admite:\n"
                     "Asignaturas, fila 2 (FIS), campo NCON: 1000 queda vacío");
    Cargar(f, "V9.DAT");
    EXPECT_TRUE(mensajes_.Agotado());

    EXPECT_EQ(std::string(ListaGrup[0].Cuadro, 60), kMarcas60);
    EXPECT_STREQ(ListaGrup[0].TURNO, "");
    EXPECT_STREQ(ListaGrup[0].NIVEL, "ESO");
    EXPECT_STREQ(ListaGrup[0].CURSO, "1");
    EXPECT_STREQ(ListaGrup[0].GRUPO, "A");
    // A course text of one character leaves no group letter.
    EXPECT_STREQ(ListaGrup[1].NIVEL, "BAC");
    EXPECT_STREQ(ListaGrup[1].CURSO, "");
    EXPECT_STREQ(ListaGrup[1].GRUPO, "");
    const FilaAsig* r0 = ObtenerFilaAsig(0);
    EXPECT_STREQ(r0->PREF, "Cx24A.02");
    EXPECT_STREQ(ObtenerFilaAsig(1)->PREF, "");
    // Everything goes from code page 850: the half of the hours and
    // sessions becomes the one their fields take.
    EXPECT_STREQ(r0->NHORAS, "2\xBD");
    EXPECT_STREQ(r0->SESI, "1\xBD");
    // A half in any row's hours turns on the half-hour mode.
    EXPECT_EQ(MediasHoras, 1) << "its hours hold halves";
    EXPECT_STREQ(r0->SESICON, "(1)");
    EXPECT_EQ(r0->NALUM, 24);
    EXPECT_EQ(r0->TIPO, 'B');
    EXPECT_EQ(r0->NCON, 3);
    EXPECT_EQ(ObtenerFilaAsig(1)->NCON, NINGUNO);
    EXPECT_STREQ(ComentarioDatos, "nueve");
    ExpectVersionDEstable();
}

TEST_F(ArchivoDatosAntiguoTest, VersionA)
{
    Imagen f;
    bytes::Anadir(f, Cabecera("TALVEX-VA.15E", 1, 1, 1, 1, 1, 1));
    bytes::Anadir(f, NomAsg47("Qu\xA1mica", "QU\xA5", 5));
    // The group code sub-fields at their places in the name area.
    Registro grupo(98);
    // Version A keeps the group code in the name area: shift at 0, level at 2, course at 8 and
    // group at 12, each two bytes before where version D puts them.
    grupo.Texto(0, "T").Texto(2, "ESO").Texto(8, "3").Texto(12, "C").Texto(41, "3C").I16(46, 22);
    grupo.Texto(49, "Ax02Bp24Cz46");
    bytes::Anadir(f, grupo);
    bytes::Anadir(f, kMarcas60);
    // Daily hours 6 and 3, packed as in Entidad37.
    bytes::Anadir(f, Entidad98("Mar\xA4" "a", "PB\xA5", 6 | (3 << 8), "Ax02Bp24Cz46"));
    bytes::Anadir(f, kMarcas60);
    bytes::Anadir(f, Entidad98("Laboratorio", "LAB", 16, "Do8:"));
    bytes::Anadir(f, kMarcas60);
    bytes::Anadir(f, Fila100("QU\xA5", "3C", "4", "22", 22, ' ', 12, "22", "1x02"));
    // This distribution row keeps its code page 850 byte, unlike the subject row above.
    bytes::Anadir(f, AsigProf("QU\xA5", "ESO", "3", "PB\xA5", 2));
    bytes::Anadir(f, Comentario(""));
    Cargar(f, "VA.DAT");

    // Groups kept only their first preference code; teachers and rooms all.
    EXPECT_STREQ(ListaGrup[0].PREF, "Ax02");
    EXPECT_STREQ(ListaProf[0].PREF, "Ax02Bp24Cz46");
    EXPECT_STREQ(ListaAula[0].PREF, "Do8:");
    EXPECT_STREQ(ListaGrup[0].TURNO, "T");
    EXPECT_STREQ(ListaGrup[0].NIVEL, "ESO");
    EXPECT_STREQ(ListaGrup[0].CURSO, "3");
    EXPECT_STREQ(ListaGrup[0].GRUPO, "C");
    EXPECT_EQ(ListaGrup[0].MAXALUM, 22);
    EXPECT_EQ(ListaProf[0].MAXHDIA, 6);
    EXPECT_EQ(ListaProf[0].MINHDIA, 3);
    // Code page 850 letters read as the same letters.
    EXPECT_STREQ(ListaNomAsg[0].NOMBRE, "Qu\xEDmica");
    EXPECT_STREQ(ListaNomAsg[0].ABREV, "QU\xD1");
    EXPECT_STREQ(ListaProf[0].NOMBRE, "Mar\xF1" "a");
    EXPECT_STREQ(ListaProf[0].ABREV, "PB\xD1");
    EXPECT_STREQ(ObtenerFilaAsig(0)->ASIG, "QU\xD1");
    // Only version 9 had day digits.
    EXPECT_STREQ(ObtenerFilaAsig(0)->PREF, "1x02");
    // The distribution rows are read as stored, without conversion.
    ASSERT_EQ(NumAsigProf, 1);
    EXPECT_STREQ(ListaAsigProf[0].ASIG, "QU\xA5");
    EXPECT_STREQ(ListaAsigProf[0].NIVEL, "ESO");
    EXPECT_EQ(ListaAsigProf[0].NGR[0], 2);
    ExpectVersionDEstable();
}

TEST_F(ArchivoDatosAntiguoTest, Version2)
{
    Imagen f;
    // The header sets the teachers' daily hours to 6 and 3.
    bytes::Anadir(f, Cabecera("TALVEX-V2.15E", 1, 0, 2, 0, 0, 0, 6, 3));
    bytes::Anadir(f, NomAsg26("Dibujo", "DIB"));
    // Version 2 ignores the record's own hours value, so 9 | (9 << 8) still gives 6 and 3.
    bytes::Anadir(f, Entidad37("Uno", "P1", 9 | (9 << 8)));
    bytes::Anadir(f, Entidad37("Dos", "P2", 0));
    bytes::Anadir(f, kMarcasPeriodo);
    // No comment block follows, and the comment reads empty.
    bytes::Anadir(f, kMarcasPeriodo);
    // No comment block before version 4.
    Cargar(f, "V2.DAT");
    EXPECT_EQ(ListaNomAsg[0].POND, 1);
    EXPECT_STREQ(ListaNomAsg[0].ABREV, "DIB");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ListaProf[i].MAXHDIA, 6) << i;
        EXPECT_EQ(ListaProf[i].MINHDIA, 3) << i;
    }
    EXPECT_EQ(std::string(ListaProf[1].Cuadro, 60), Duplicadas(kMarcasPeriodo));
    EXPECT_STREQ(ComentarioDatos, "");
}

TEST_F(ArchivoDatosAntiguoTest, VersionesBYC)
{
    Imagen b;
    bytes::Anadir(b, Cabecera("TALVEX-VB.15E", 1, 1, 0, 0, 1, 0));
    bytes::Anadir(b, NomAsg47("Ingl\xA5s", "ING", 2));
    bytes::Anadir(b, Entidad100("", "1A", 25, "Ax02Bp24"));
    bytes::Anadir(b, kMarcas60);
    bytes::Anadir(b, Fila102B("ING", "3", "111", 25, 'G', 4, "1", "Ex5<"));
    bytes::Anadir(b, Comentario(""));
    Cargar(b, "VB.DAT");
    // From version B on, texts are read byte for byte.
    EXPECT_STREQ(ListaNomAsg[0].NOMBRE, "Ingl\xA5s");
    EXPECT_STREQ(ListaGrup[0].PREF, "Ax02Bp24");
    // Version B stores no number, so groups are numbered 10, 20 and so on in file order.
    EXPECT_EQ(ListaGrup[0].N, 10);
    const FilaAsig* rb = ObtenerFilaAsig(0);
    EXPECT_STREQ(rb->NHORAS, "3");
    EXPECT_STREQ(rb->SESI, "111");
    EXPECT_EQ(rb->NALUM, 25);
    EXPECT_EQ(rb->TIPO, 'G');
    EXPECT_EQ(rb->NCON, 4);
    EXPECT_STREQ(rb->SESICON, "1");
    EXPECT_STREQ(rb->PREF, "Ex5<");

    Imagen c;
    bytes::Anadir(c, Cabecera("TALVEX-VC.15E", 1, 1, 0, 0, 1, 0));
    bytes::Anadir(c, NomAsg56("Ingles", "ING", "INGLES", 2));
    // Version C's group record already has the D layout, including its own number 70.
    bytes::Anadir(c, Entidad144(70, "", "1A", 25));
    bytes::Anadir(c, kMarcas60);
    bytes::Anadir(c, Fila102C("ING", "2", "11", 18, 'B', 9, "11", "Fa6<"));
    bytes::Anadir(c, Comentario("ce"));
    Cargar(c, "VC.DAT");
    EXPECT_STREQ(ListaNomAsg[0].ABREV8, "INGLES");
    // C stores no style, so the default 4 stays.
    EXPECT_EQ(ListaNomAsg[0].ESTILOFOND, 4);
    // Version C keeps the numbers it stored.
    EXPECT_EQ(ListaGrup[0].N, 70);
    const FilaAsig* rc = ObtenerFilaAsig(0);
    // A version C row has no building, so it reads 0.
    EXPECT_EQ(rc->EDIFICIO, 0);
    EXPECT_STREQ(rc->NHORAS, "2");
    EXPECT_STREQ(rc->SESI, "11");
    EXPECT_EQ(rc->NALUM, 18);
    EXPECT_EQ(rc->TIPO, 'B');
    EXPECT_EQ(rc->NCON, 9);
    EXPECT_STREQ(rc->PREF, "Fa6<");
    EXPECT_STREQ(ComentarioDatos, "ce");
    ExpectVersionDEstable();
}

TEST_F(ArchivoDatosAntiguoTest, UnFicheroAntiguoDeOtroTamanoQueSusCuentasSeRechaza)
{
    // Version 8: one mark per period, the comment, no distribution rows and
    // no connections.
    auto fichero = [](int grupos, const std::string& marcas) {
        Imagen f;
        // The header claims one group. The first image gives it 29 marks, one short. The second
        // has two group records and 60 marks, one record and 30 marks too many.
        bytes::Anadir(f, Cabecera("TALVEX-V8.15E", 0, 1, 0, 0, 0, 0));
        for (int i = 0; i < grupos; ++i)
            bytes::Anadir(f, Entidad37("", i ? "1B" : "1A", 0));
        bytes::Anadir(f, marcas);
        bytes::Ceros(f, 1200);
        return f;
    };
    const Imagen corto = fichero(1, std::string(29, '.'));
    bytes::Semilla("datos", "V8_corto.DAT", corto);
    // After each refused load, the model must still hold only the group 9Z from before.
    for (const Imagen& f : {corto, fichero(2, kMarcasPeriodo + kMarcasPeriodo)}) {
        // A known model: one group, 5 days of 6 periods.
        prueba::ReiniciarModelo(5, 6);
        prueba::AnadirGrup("9Z");
        bytes::EscribirFichero(carpeta_ / "OTRO.DAT", f);
        mensajes_.Espera(ui::IDOK, "Fichero de datos incompatible.");
        EXPECT_EQ(CargarDatos(carpeta_ / "OTRO.DAT"), 0);
        EXPECT_EQ(HayDatos, 1);
        ASSERT_EQ(NumGrup, 1);
        EXPECT_STREQ(ListaGrup[0].ABREV, "9Z");
    }
    // One group record and its 30 marks match the header's count, and the file loads.
    bytes::EscribirFichero(carpeta_ / "BIEN.DAT", fichero(1, kMarcasPeriodo));
    ASSERT_EQ(CargarDatos(carpeta_ / "BIEN.DAT"), 1);
    EXPECT_STREQ(ListaGrup[0].ABREV, "1A");
    EXPECT_EQ(std::string(ListaGrup[0].Cuadro, 60), Duplicadas(kMarcasPeriodo));
}

} // namespace
