// The settings files: defaults, the 4666-byte layout, and reading a file as
// outside input.
#include "shell/Configuracion.h"

#include "model/Datos.h"
#include "platform/core/Archivos.h"
#include "platform/core/Rutas.h"
#include "shell/TMainForm.h"
#include "shell/ArchivoDatos.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"
#include "archivo_bytes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

namespace {

using Bytes = std::vector<uint8_t>;

// Stores v low byte first, the byte order these tests assume for every 16-bit field of the file.
void PonI16(Bytes& b, std::size_t pos, int16_t v)
{
    b[pos] = static_cast<uint8_t>(v & 0xFF);
    b[pos + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// Casts to unsigned before shifting, so a negative value such as the -1 of SesionCursor comes out
// as four 0xFF bytes instead of relying on a signed shift.
void PonI32(Bytes& b, std::size_t pos, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[pos + i] = static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

// Copies the double's bit pattern into an integer and lays it out low byte first, so 10.0 lands at
// offset 2248 as the same eight bytes the reader expects.
void PonF64(Bytes& b, std::size_t pos, double v)
{
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i)
        b[pos + i] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
}

// Copies only the bytes of t, with no terminating zero: the zero-filled image ends each text, and
// a string with embedded zeros, like "-\0" below, overwrites the tail of an earlier text to
// shorten it.
void PonTexto(Bytes& b, std::size_t pos, const std::string& t)
{
    std::memcpy(b.data() + pos, t.data(), t.size());
}

// The file a fresh start writes, built field by field at the layout's offsets.
Bytes ImagenPorDefecto(const std::string& dirDatos)
{
    // Every byte not set below stays zero, so reserved and padding bytes are expected to be
    // written as zeros.
    Bytes b(4666, 0);
    // Six cell configurations of 332 bytes each fill offsets 0 to 1991, which is why the backup
    // name starts at 1992 (6 x 332).
    for (int c = 0; c < 6; ++c) {
        const std::size_t base = 332 * c;
        PonI32(b, base + 0, 2); // NLin
        // Ten column slots of 5 bytes, from base+4 to base+53, start as "."; the first three are
        // then overwritten.
        for (int k = 0; k < 10; ++k)
            PonTexto(b, base + 4 + 5 * k, ".");
        PonTexto(b, base + 4, "As4");
        PonTexto(b, base + 9, "Pr4");
        PonTexto(b, base + 14, "Gr");
        // Configurations 0 and 1 turn their third column "Gr" into "-", and 2 and 3 their second;
        // the three bytes written for 2 and 3 also clear the "r4" left from "Pr4".
        if (c == 0 || c == 1)
            PonTexto(b, base + 14, std::string("-\0", 2));
        if (c == 2 || c == 3)
            PonTexto(b, base + 9, std::string("-\0\0", 3));
        for (int k = 0; k < 10; ++k)
            PonI32(b, base + 56 + 4 * k, 40);
        PonI32(b, base + 96, 1);  // Desde
        PonI32(b, base + 100, 6); // Hasta
        b[base + 104] = 1;        // Lineas
        PonI32(b, base + 212, -1); // SesionCursor: none
        // Its font record.
        PonI32(b, base + 220, 0);
        PonTexto(b, base + 224, "Arial");
        PonI32(b, base + 324, TamanoFuentePorDefecto);
    }
    // Backup name, a 256-byte field; the backup minutes follow at 2248 as an 8-byte double.
    PonTexto(b, 1992, "RESPALDO");
    PonF64(b, 2248, 10.0);
    // Ten 16-bit week values from 2256: days, periods, six breaks Corte1 to Corte6, then
    // MaxHorasProfDia and one more, as the clamping test reads them back.
    const int16_t semana[10] = {5, 6, 0, 0, 0, 0, 0, 0, 5, 2};
    for (int k = 0; k < 10; ++k)
        PonI16(b, 2256 + 2 * k, semana[k]);
    // Data folder, an 81-byte field; four 21-byte titles follow at 2357, 2378, 2399 and 2420.
    PonTexto(b, 2276, dirDatos);
    PonTexto(b, 2357, "HORARIO");
    PonTexto(b, 2378, "PROFESOR");
    PonTexto(b, 2399, "GRUPO");
    PonTexto(b, 2420, "AULA");
    // Seven 21-byte day names from 2441 end exactly at 2588, where the forty row labels begin.
    const char* dias[7] = {"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO"};
    for (int d = 0; d < 7; ++d)
        PonTexto(b, 2441 + 21 * d, dias[d]);
    // Forty 47-byte row labels reach 4468: a 4-byte number, a 21-byte text at +4, a start time at
    // +25 and a duration at +36, each of the last two a length byte followed by ten characters.
    for (int i = 0; i < 40; ++i) {
        const std::size_t base = 2588 + 47 * i;
        // Rows pair up per period: row 0 is "1", "01:00", 60 minutes; row 1 is its half, the
        // number followed by byte 0xBD, "01:30", 30 minutes; row 39 is "20" with that byte and
        // "20:30".
        const int p = i / 2 + 1;
        char numero[16], hora[16];
        std::snprintf(numero, sizeof numero, i % 2 ? "%d\xBD" : "%d", p);
        std::snprintf(hora, sizeof hora, i % 2 ? "%02d:30" : "%02d:00", p);
        PonTexto(b, base + 0, numero);
        PonTexto(b, base + 4, numero);
        // Length byte 5 for the five characters of the start time.
        b[base + 25] = 5;
        PonTexto(b, base + 26, hora);
        // Length byte 2 for the two digits of the duration, "60" or "30".
        b[base + 36] = 2;
        PonTexto(b, base + 37, i % 2 ? "30" : "60");
    }
    // Screen font: a 100-byte name at 4472 and its size at 4572.
    PonTexto(b, 4472, "Arial");
    PonI32(b, 4572, TamanoFuentePorDefecto);
    // ReorganizarAuto as a 16-bit value; the three 16-byte rectangles RectDatos, RectSoluc and
    // RectPref follow at 4582, 4598 and 4614.
    PonI16(b, 4580, 1);
    // Six panel sizes, MedidasDatos[0] to [5], at 4638 to 4661, leaving four zero bytes before the
    // end at 4666.
    const int32_t medidas[6] = {450, 530, 530, 530, 610, 530};
    for (int k = 0; k < 6; ++k)
        PonI32(b, 4638 + 4 * k, medidas[k]);
    return b;
}

// Each test runs in its own temporary folder made the current one, and the global settings are
// rebuilt to defaults on both sides, so no test sees the values another one left.
class Configuracion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder changes before the defaults are built, so the default data folder is this
        // test's temporary folder, as the first test expects.
        ASSERT_TRUE(dir_.isValid());
        anterior_ = core::CarpetaActual();
        ASSERT_TRUE(core::CambiarCarpetaActual(Dir()));
        CrearFuentesCeldas();
        ConfiguracionPorDefecto();
    }
    void TearDown() override
    {
        // The previous folder comes back first, so the defaults rebuilt here point at it again
        // instead of at the temporary folder QTemporaryDir removes.
        core::CambiarCarpetaActual(anterior_);
        CrearFuentesCeldas();
        ConfiguracionPorDefecto();
    }
    std::string Dir() const { return dir_.path().toStdString(); }
    std::string Ruta(const std::string& nombre) const { return core::Combinar(Dir(), nombre); }
    Bytes Leer(const std::string& ruta) const
    {
        Bytes b;
        core::LeerArchivo(ruta, b);
        return b;
    }
    // Besides writing the file, hands the same bytes to bytes::Semilla under the test's name and a
    // counter, such as LosValoresFueraDeRangoSeAcotan_1.CFG, so files written by one test stay
    // distinct; an ASSERT here ends only this helper.
    void Escribir(const std::string& ruta, const Bytes& b)
    {
        ASSERT_TRUE(core::EscribirArchivo(ruta, b.data(), b.size()));
        const char* prueba = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        bytes::Semilla("configuracion", std::string(prueba) + "_" + std::to_string(++semillas_) + ".CFG", b);
    }

    QTemporaryDir dir_;
    std::string anterior_;
    int semillas_ = 0;
};

TEST_F(Configuracion, LosValoresPorDefectoSeEscribenEnSusPosiciones)
{
    // Mode 1 names the program-level file MORVADIN.CFG in the given folder, with no data file
    // involved.
    const std::string ruta = RutaConfiguracion(1, Dir(), "");
    EXPECT_EQ(ruta, Ruta("MORVADIN.CFG"));
    ASSERT_TRUE(EscribirConfiguracion(ruta));
    const Bytes escrito = Leer(ruta);
    ASSERT_EQ(escrito.size(), 4666u);
    // The expected image carries the current folder plus "/", the default data folder that SetUp's
    // ConfiguracionPorDefecto picked up.
    const Bytes esperado = ImagenPorDefecto(Dir() + "/");
    // Stops at the first differing byte and prints its offset, which maps straight onto the
    // offsets of ImagenPorDefecto.
    for (std::size_t i = 0; i < esperado.size(); ++i)
        ASSERT_EQ(escrito[i], esperado[i]) << "offset " << i;
}

TEST_F(Configuracion, LeerLoEscritoDevuelveCadaAjuste)
{
    // One value is changed in each region of the layout, including a reserved byte and the cursor
    // fields, so the round trip covers the whole file.
    ConfigCeldas[3].NLin = 4;
    std::strcpy(ConfigCeldas[3].Columnas[5], "Au40");
    ConfigCeldas[3].Anchos[9] = 77;
    ConfigCeldas[3].Desde = 2;
    ConfigCeldas[3].Hasta = 5;
    ConfigCeldas[3].Color = 1;
    ConfigCeldas[3].Reservado[79] = 0x5A;
    ConfigCeldas[3].EntidadCursor = 12;
    ConfigCeldas[3].SesionCursor = 345;
    std::strcpy(ConfigCeldas[3].Fuente->Nombre, "Courier New");
    ConfigCeldas[3].Fuente->Tamano = 14;
    ConfigCeldas[3].Fuente->Color = 0x0000FF;
    std::strcpy(NombreRespaldo, "COPIA");
    MinutosRespaldo = 2.5;
    Corte5 = 3;
    std::strcpy(TextoProf, "DOCENTE");
    std::strcpy(NombresDias[6], "DOMINGO\xBD");
    std::strcpy(EtiquetasHoras[7].Texto, "Recreo");
    FijarTextoCorto(EtiquetasHoras[7].Hora, "10:45");
    std::strcpy(FuentePantalla.Nombre, "DejaVu Sans");
    FuentePantalla.Tamano = 12;
    ReorganizarAuto = 0;
    RectSoluc = {10, 20, 310, 220};
    VentanaDatosMax = 1;
    MedidasDatos[5] = 123;

    const std::string ruta = Ruta("MORVADIN.CFG");
    ASSERT_TRUE(EscribirConfiguracion(ruta));
    // Defaults in between, and the reserved byte cleared by hand, so each check below can only
    // pass if its value came from the file.
    ConfiguracionPorDefecto();
    ConfigCeldas[3].Reservado[79] = 0;
    LeerConfiguracion(ruta, 1);

    EXPECT_EQ(ConfigCeldas[3].NLin, 4);
    EXPECT_STREQ(ConfigCeldas[3].Columnas[5], "Au40");
    EXPECT_EQ(ConfigCeldas[3].Anchos[9], 77);
    EXPECT_EQ(ConfigCeldas[3].Desde, 2);
    EXPECT_EQ(ConfigCeldas[3].Hasta, 5);
    EXPECT_EQ(ConfigCeldas[3].Color, 1);
    EXPECT_EQ(ConfigCeldas[3].Reservado[79], 0x5A);
    EXPECT_EQ(ConfigCeldas[3].EntidadCursor, 12);
    EXPECT_EQ(ConfigCeldas[3].SesionCursor, 345);
    // The font pointer is not taken from the file: it still points at this configuration's entry
    // in FuentesCeldas, whose fields the file fills.
    EXPECT_EQ(ConfigCeldas[3].Fuente, &FuentesCeldas[3]);
    EXPECT_STREQ(ConfigCeldas[3].Fuente->Nombre, "Courier New");
    EXPECT_EQ(ConfigCeldas[3].Fuente->Tamano, 14);
    EXPECT_EQ(ConfigCeldas[3].Fuente->Color, 0x0000FF);
    EXPECT_STREQ(NombreRespaldo, "COPIA");
    EXPECT_EQ(MinutosRespaldo, 2.5);
    EXPECT_EQ(Corte5, 3);
    EXPECT_STREQ(TextoProf, "DOCENTE");
    EXPECT_STREQ(NombresDias[6], "DOMINGO\xBD");
    EXPECT_STREQ(EtiquetasHoras[7].Texto, "Recreo");
    EXPECT_EQ(TextoCorto(EtiquetasHoras[7].Hora), "10:45");
    EXPECT_STREQ(FuentePantalla.Nombre, "DejaVu Sans");
    EXPECT_EQ(FuentePantalla.Tamano, 12);
    EXPECT_EQ(ReorganizarAuto, 0);
    EXPECT_EQ(RectSoluc.right, 310);
    EXPECT_EQ(VentanaDatosMax, 1);
    EXPECT_EQ(MedidasDatos[5], 123);
}

TEST_F(Configuracion, LasEtiquetasPorDefectoVanDe1A20YMedio)
{
    // These are the defaults SetUp built: row 2k is period k+1 on the hour for 60 minutes and row
    // 2k+1 its half at :30 for 30, so row 38 is period 20 at "20:00".
    EXPECT_STREQ(EtiquetasHoras[0].Numero, "1");
    EXPECT_STREQ(EtiquetasHoras[1].Numero, "1\xBD");
    EXPECT_EQ(TextoCorto(EtiquetasHoras[1].Hora), "01:30");
    EXPECT_EQ(TextoCorto(EtiquetasHoras[1].Duracion), "30");
    EXPECT_STREQ(EtiquetasHoras[38].Texto, "20");
    EXPECT_EQ(TextoCorto(EtiquetasHoras[38].Hora), "20:00");
    EXPECT_EQ(TextoCorto(EtiquetasHoras[38].Duracion), "60");
    EXPECT_STREQ(EtiquetasHoras[39].Numero, "20\xBD");
    EXPECT_EQ(TextoCorto(EtiquetasHoras[39].Hora), "20:30");
}

TEST_F(Configuracion, SinFicheroDeDatosTodoSeQuedaYLasVistasMuestranLaSemanaEntera)
{
    const std::string cfg = Ruta("CURSO.CFG");
    Bytes corto = ImagenPorDefecto("/x/");
    // 3299 bytes is one short of the 3300 that the next test reads successfully.
    corto.resize(3299);
    // A file too short to be read is deleted, and counts as none.
    for (const bool hayFichero : {true, false}) {
        SCOPED_TRACE(hayFichero);
        if (hayFichero)
            Escribir(cfg, corto);
        // What the data set loaded before left, under a week of 7 x 9.
        std::strcpy(TextoGrup, "CLASE");
        std::strcpy(NombresDias[0], "LUNDI");
        std::strcpy(NombreRespaldo, "MIRESPALDO");
        std::strcpy(ConfigCeldas[2].Columnas[0], "Au4");
        std::strcpy(ConfigCeldas[2].Fuente->Nombre, "Courier");
        std::strcpy(FuentePantalla.Nombre, "Mono");
        ConfigCeldas[2].NLin = 4;
        ConfigCeldas[2].Desde = 2;
        ConfigCeldas[2].Hasta = 3;
        MinutosRespaldo = 25.0;
        ReorganizarAuto = 0;
        RectPref = {1, 2, 3, 4};
        NumDias = 7;
        NumHoras = 9;
        Corte1 = 4;
        std::strcpy(DirDatos, "/datos");
        // Mode 2 looks for the data file's name with .CFG, here CURSO.CFG beside CURSO.DAT; a
        // missing or too-short file leaves every setting as the loaded data set had it.
        LeerConfiguracion(RutaConfiguracion(2, Dir(), Ruta("CURSO.DAT")), 2);
        EXPECT_FALSE(core::Existe(cfg));
        EXPECT_STREQ(TextoGrup, "CLASE");
        EXPECT_STREQ(NombresDias[0], "LUNDI");
        EXPECT_STREQ(NombreRespaldo, "MIRESPALDO");
        EXPECT_EQ(MinutosRespaldo, 25.0);
        EXPECT_STREQ(ConfigCeldas[2].Columnas[0], "Au4");
        EXPECT_EQ(ConfigCeldas[2].NLin, 4);
        EXPECT_STREQ(ConfigCeldas[2].Fuente->Nombre, "Courier");
        EXPECT_STREQ(FuentePantalla.Nombre, "Mono");
        EXPECT_EQ(ReorganizarAuto, 0);
        EXPECT_EQ(RectPref.right, 3);
        // Only the views' range changes: each of the six configurations becomes 1 to 9, the
        // NumHoras of the week, whatever Desde and Hasta were before.
        for (const ConfigCelda& c : ConfigCeldas) {
            EXPECT_EQ(c.Desde, 1);
            EXPECT_EQ(c.Hasta, 9);
        }
        EXPECT_EQ(NumDias, 7);
        EXPECT_EQ(NumHoras, 9);
        EXPECT_EQ(Corte1, 4);
        EXPECT_STREQ(DirDatos, "/datos");
    }
}

TEST_F(Configuracion, UnFicheroDe3300BytesSeLeeYLoQueFaltaQuedaPorDefecto)
{
    // The file is cut at 3300: the titles at 2399 and 2420 lie inside it and are read, while the
    // screen font at 4472 lies past it and falls back to its default, not to what was set before.
    Bytes b = ImagenPorDefecto("/x/");
    PonTexto(b, 2399, std::string("CLASE\0", 6));
    PonTexto(b, 4472, "Courier"); // past the end: not read
    b.resize(3300);
    // The extension in other case is found all the same.
    Escribir(Ruta("curso.cfg"), b);
    std::strcpy(TextoAula, "SALA");
    std::strcpy(FuentePantalla.Nombre, "Otra");
    LeerConfiguracion(RutaConfiguracion(2, Dir(), Ruta("CURSO.DAT")), 2);
    // Unlike the 3299-byte file, this one is kept.
    EXPECT_TRUE(core::Existe(Ruta("curso.cfg")));
    EXPECT_STREQ(TextoGrup, "CLASE");
    EXPECT_STREQ(TextoAula, "AULA");
    EXPECT_STREQ(FuentePantalla.Nombre, "Arial");
    // Mode 2 does not take the file's folder of the data files.
    EXPECT_EQ(std::string(DirDatos), Dir() + "/");
}

TEST_F(Configuracion, ElNivelDeProgramaTomaLaCarpetaDeDatos)
{
    // At program level the data folder stored in the file, "/datos/", replaces the default one.
    Bytes b = ImagenPorDefecto("/datos/");
    Escribir(Ruta("MORVADIN.CFG"), b);
    LeerConfiguracion(Ruta("MORVADIN.CFG"), 1);
    EXPECT_STREQ(DirDatos, "/datos/");
}

TEST_F(Configuracion, LosValoresFueraDeRangoSeAcotan)
{
    Bytes b = ImagenPorDefecto("/x/");
    // Cell configuration 0: NLin, Desde > Hasta, unterminated columns.
    PonI32(b, 0, 55);
    // 50 bytes of 'Z' fill all ten 5-byte column slots with no zero; each slot reads back as four
    // characters.
    std::memset(b.data() + 4, 'Z', 50);
    // Desde 9 above Hasta 3 reads as 1 and 8, the NumHoras set by the week values below.
    PonI32(b, 96, 9);
    PonI32(b, 100, 3);
    // Configuration 1: NLin 0, Hasta past the week, negative Desde.
    PonI32(b, 332 + 0, 0);
    PonI32(b, 332 + 96, -4);
    PonI32(b, 332 + 100, 99);
    PonI32(b, 332 + 212, -7);  // SesionCursor
    PonI32(b, 332 + 204, 30);  // DiaCursor
    // Sizes of 0, negative or huge fall back to TamanoFuentePorDefecto, while
    // TamanoFuenteCeldaMaximo itself is kept.
    PonI32(b, 332 + 324, 0);   // font size 0
    PonI32(b, 664 + 324, -12); // font size negative
    PonI32(b, 996 + 324, 1401522140); // font size past any the program takes
    PonI32(b, 1328 + 324, TamanoFuenteCeldaMaximo);
    // Unterminated texts.
    std::memset(b.data() + 224, 'F', 100);
    std::memset(b.data() + 1992, 'R', 256);
    std::memset(b.data() + 2276, 'D', 81);
    std::memset(b.data() + 2357, 'T', 21);
    std::memset(b.data() + 2441, 'L', 21);
    // Row labels: unterminated number and text, length bytes over 10.
    std::memset(b.data() + 2588, '9', 25);
    b[2588 + 25] = 200;
    std::memset(b.data() + 2588 + 26, 'h', 10);
    b[2588 + 36] = 11;
    // Week: 8 periods; 0 days; negative break; breaks past 20.
    PonI16(b, 2256, 0);
    PonI16(b, 2258, 8);
    PonI16(b, 2260, -1);
    PonI16(b, 2262, 21);
    PonI16(b, 2270, 4);
    PonI16(b, 2272, static_cast<int16_t>(0x8005));
    // A NaN backup interval reads as the default 10 minutes, and a screen font size of 0 as the
    // default size.
    PonF64(b, 2248, std::numeric_limits<double>::quiet_NaN());
    PonI32(b, 4572, 0); // screen font size
    Escribir(Ruta("MORVADIN.CFG"), b);

    LeerConfiguracion(Ruta("MORVADIN.CFG"), 1);

    EXPECT_EQ(NumDias, 5);
    EXPECT_EQ(NumHoras, 8);
    EXPECT_EQ(Corte1, 0);
    EXPECT_EQ(Corte2, 0);
    EXPECT_EQ(Corte6, 4);
    EXPECT_EQ(MaxHorasProfDia, 5);
    EXPECT_EQ(MinutosRespaldo, 10.0);
    EXPECT_EQ(ConfigCeldas[0].NLin, 10);
    EXPECT_EQ(std::strlen(ConfigCeldas[0].Columnas[0]), 4u);
    EXPECT_EQ(ConfigCeldas[0].Desde, 1);
    EXPECT_EQ(ConfigCeldas[0].Hasta, 8);
    EXPECT_EQ(ConfigCeldas[1].NLin, 1);
    EXPECT_EQ(ConfigCeldas[1].Desde, 1);
    EXPECT_EQ(ConfigCeldas[1].Hasta, 8);
    EXPECT_EQ(ConfigCeldas[1].SesionCursor, -1);
    EXPECT_EQ(ConfigCeldas[1].DiaCursor, 6);
    EXPECT_EQ(ConfigCeldas[1].Fuente->Tamano, TamanoFuentePorDefecto);
    EXPECT_EQ(ConfigCeldas[2].Fuente->Tamano, TamanoFuentePorDefecto);
    EXPECT_EQ(ConfigCeldas[3].Fuente->Tamano, TamanoFuentePorDefecto);
    EXPECT_EQ(ConfigCeldas[4].Fuente->Tamano, TamanoFuenteCeldaMaximo);
    EXPECT_EQ(FuentePantalla.Tamano, TamanoFuentePorDefecto);
    EXPECT_EQ(std::strlen(ConfigCeldas[0].Fuente->Nombre), 99u);
    EXPECT_EQ(std::strlen(NombreRespaldo), 255u);
    EXPECT_EQ(std::strlen(DirDatos), 80u);
    EXPECT_EQ(std::strlen(TextoHorario), 20u);
    EXPECT_EQ(std::strlen(NombresDias[0]), 20u);
    EXPECT_EQ(std::strlen(EtiquetasHoras[0].Numero), 3u);
    EXPECT_EQ(std::strlen(EtiquetasHoras[0].Texto), 20u);
    EXPECT_EQ(static_cast<uint8_t>(EtiquetasHoras[0].Hora[0]), 10);
    EXPECT_EQ(TextoCorto(EtiquetasHoras[0].Hora), "hhhhhhhhhh");
    // Past its field the length stops; what is left is the 60 minutes.
    EXPECT_EQ(TextoCorto(EtiquetasHoras[0].Duracion), "60");
}

// Every value of the layout that other code computes with comes out of a
// file as its dialog or a screen could have left it: window places within
// a screen's reach (a rectangle's right and bottom edges, which tell a
// window's from none, kept with its size), panel sizes, check boxes on or
// off, the fonts' sizes within their boxes, the lengths in minutes as the
// wording dialog takes them.
TEST_F(Configuracion, CadaValorLeidoQuedaEnLoQueAdmiteSuDialogo)
{
    constexpr int32_t minimo = std::numeric_limits<int32_t>::min();
    constexpr int32_t maximo = std::numeric_limits<int32_t>::max();
    // Prints a rectangle as left,top,right,bottom so one string compares all four edges.
    auto rect = [](const Rectangulo& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    };
    // Each helper returns a closure that edits the fresh image of a case, so a case only names its
    // field and value.
    auto i32 = [](std::size_t pos, int32_t v) { return [=](Bytes& b) { PonI32(b, pos, v); }; };
    auto rectEn = [](std::size_t pos, Rectangulo r) {
        return [=](Bytes& b) {
            PonI32(b, pos, r.left);
            PonI32(b, pos + 4, r.top);
            PonI32(b, pos + 8, r.right);
            PonI32(b, pos + 12, r.bottom);
        };
    };
    // Clears the duration's 11 bytes in row fila, its length byte and ten characters, before
    // writing, so no default "60" or "30" is left behind.
    auto duracion = [](int fila, const std::string& texto) {
        return [=](Bytes& b) {
            const std::size_t pos = 2588 + 47 * fila + 36;
            std::memset(b.data() + pos, 0, 11);
            b[pos] = static_cast<uint8_t>(texto.size());
            PonTexto(b, pos + 1, texto);
        };
    };
    // The closure reads the duration after LeerConfiguracion, not when the case is built.
    auto minutos = [](int fila) { return [=] { return TextoCorto(EtiquetasHoras[fila].Duracion); }; };
    // A case holds its name for the trace, its edit of the image, the value read back as text and
    // the text it must equal.
    struct Caso {
        const char* que;
        std::function<void(Bytes&)> poner;
        std::function<std::string()> leido;
        std::string esperado;
    };
    // Far to the right, RectSoluc keeps its 600 x 400 size by moving its left and top edges: 32767
    // - 600 = 32167 and 32767 - 400 = 32367. Upside down, RectPref collapses to the point 100,50;
    // RectDatos is held to 0..32767. Any nonzero low byte of ReorganizarAuto reads as 1. Durations
    // are capped at 999, lose leading zeros and keep only leading digits.
    const Caso casos[] = {
        {"RectDatos whole range", rectEn(4582, {minimo, minimo, maximo, maximo}), [&] { return rect(RectDatos); },
         "0,0,32767,32767"},
        {"RectSoluc a million pixels away", rectEn(4598, {1000000, 2000000, 1000600, 2000400}),
         [&] { return rect(RectSoluc); }, "32167,32367,32767,32767"},
        {"RectSoluc far to the left", rectEn(4598, {-1000600, 10, -1000000, 410}), [&] { return rect(RectSoluc); },
         "-32767,10,-32767,410"},
        {"RectPref upside down", rectEn(4614, {500, 400, 100, 50}), [&] { return rect(RectPref); },
         "100,50,100,50"},
        {"RectPref kept", rectEn(4614, {120, 80, 320, 380}), [&] { return rect(RectPref); }, "120,80,320,380"},
        {"SplitNomAsg", i32(4638, maximo), [] { return std::to_string(MedidasDatos[0]); }, "32767"},
        {"SplitConex", i32(4658, minimo), [] { return std::to_string(MedidasDatos[5]); }, "0"},
        {"VentanaSolucMax", i32(4634, 3), [] { return std::to_string(VentanaSolucMax); }, "0"},
        {"Lineas", [](Bytes& b) { b[104] = 0xFF; }, [] { return std::to_string(ConfigCeldas[0].Lineas); }, "1"},
        {"AcumularGrupos", [](Bytes& b) { b[1660 + 110] = 7; },
         [] { return std::to_string(ConfigCeldas[5].AcumularGrupos); }, "1"},
        {"ReorganizarAuto low byte 2", [](Bytes& b) { PonI16(b, 4580, 0x0102); },
         [] { return std::to_string(ReorganizarAuto); }, "1"},
        {"ReorganizarAuto low byte 0", [](Bytes& b) { PonI16(b, 4580, 0x0100); },
         [] { return std::to_string(ReorganizarAuto); }, "0"},
        {"cell font, largest its box takes", i32(332 + 324, TamanoFuenteCeldaMaximo),
         [] { return std::to_string(ConfigCeldas[1].Fuente->Tamano); }, std::to_string(TamanoFuenteCeldaMaximo)},
        {"cell font past its box", i32(332 + 324, TamanoFuenteCeldaMaximo + 1),
         [] { return std::to_string(ConfigCeldas[1].Fuente->Tamano); }, std::to_string(TamanoFuentePorDefecto)},
        {"screen font, largest its box takes", i32(4572, TamanoFuenteMaximo),
         [] { return std::to_string(FuentePantalla.Tamano); }, std::to_string(TamanoFuenteMaximo)},
        {"ten-digit length", duracion(0, "2147483647"), minutos(0), "999"},
        {"four-digit length", duracion(1, "1000"), minutos(1), "999"},
        {"three digits", duracion(2, "999"), minutos(2), "999"},
        {"leading zeros", duracion(3, "0000000060"), minutos(3), "60"},
        {"zeros only", duracion(4, "00000"), minutos(4), "0"},
        {"digits then letters", duracion(5, "45min"), minutos(5), "45"},
        {"no digits", duracion(6, "-5"), minutos(6), ""},
        {"empty", duracion(39, ""), minutos(39), ""},
        // A start time is text: the ten characters of its field print whole.
        {"start time", [](Bytes& b) { PonTexto(b, 2588 + 47 * 7 + 25, std::string("\x0A" "10:45-11.5", 11)); },
         [] { return TextoCorto(EtiquetasHoras[7].Hora); }, "10:45-11.5"},
    };
    // Every case starts from a fresh default image, so only its one field differs, and is read at
    // program level.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Bytes b = ImagenPorDefecto("/x/");
        c.poner(b);
        Escribir(Ruta("MORVADIN.CFG"), b);
        LeerConfiguracion(Ruta("MORVADIN.CFG"), 1);
        EXPECT_EQ(c.leido(), c.esperado);
    }
}

TEST_F(Configuracion, MinutosYNombreDeRespaldo)
{
    struct Caso {
        double minutos;
        double leidos;
        std::string nombre;
        std::string leido;
    };
    // Minutes are held between 1 and 100000, infinities included; the empty name and each name
    // here with "..", "/" or a backslash read as RESPALDO, while "COPIA.1" is kept.
    const Caso casos[] = {
        {0.5, 1.0, "", "RESPALDO"},
        {2000000.0, 100000.0, "COPIA.1", "COPIA.1"},
        {std::numeric_limits<double>::infinity(), 100000.0, "../fuera", "RESPALDO"},
        {-std::numeric_limits<double>::infinity(), 1.0, "sub/COPIA", "RESPALDO"},
        {30.0, 30.0, "/tmp/COPIA", "RESPALDO"},
        {30.0, 30.0, "..", "RESPALDO"},
        {30.0, 30.0, "C:\\COPIA", "RESPALDO"},
    };
    for (const Caso& c : casos) {
        Bytes b = ImagenPorDefecto("/x/");
        PonF64(b, 2248, c.minutos);
        // The whole 256-byte field is cleared first, so a shorter name does not keep the tail of
        // "RESPALDO".
        std::memset(b.data() + 1992, 0, 256);
        PonTexto(b, 1992, c.nombre);
        Escribir(Ruta("MORVADIN.CFG"), b);
        // A different name beforehand, so a "RESPALDO" in the result must come from the read.
        std::strcpy(NombreRespaldo, "OTRO");
        LeerConfiguracion(Ruta("MORVADIN.CFG"), 1);
        EXPECT_EQ(MinutosRespaldo, c.leidos) << c.minutos;
        EXPECT_EQ(std::string(NombreRespaldo), c.leido) << c.nombre;
    }
}

TEST_F(Configuracion, UnFicheroDeProgramaCortoDaLosValoresPorDefecto)
{
    // At program level a too-short file is deleted and the defaults are taken, where at data level
    // the earlier settings stayed.
    std::strcpy(TextoHorario, "PLAN");
    Bytes b = ImagenPorDefecto("/x/");
    b.resize(100);
    Escribir(Ruta("MORVADIN.CFG"), b);
    LeerConfiguracion(Ruta("MORVADIN.CFG"), 1);
    EXPECT_FALSE(core::Existe(Ruta("MORVADIN.CFG")));
    EXPECT_STREQ(TextoHorario, "HORARIO");
}

TEST_F(Configuracion, UnFicheroDeSoloLecturaNiSeLeeNiSeSustituye)
{
    // At both levels a read-only file is not read, its "PLAN" giving way to the default title, and
    // not replaced: the write fails and the bytes stay as written.
    for (int modo : {1, 2}) {
        const std::string ruta = Ruta(modo == 1 ? "MORVADIN.CFG" : "DATOS.CFG");
        Bytes b = ImagenPorDefecto("/x/");
        PonTexto(b, 2357, "PLAN");
        Escribir(ruta, b);
        std::filesystem::permissions(ruta, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
        std::strcpy(TextoHorario, "OTRO");
        LeerConfiguracion(ruta, modo);
        EXPECT_STREQ(TextoHorario, "HORARIO") << "the defaults stay, mode " << modo;
        std::strcpy(TextoHorario, "OTRO");
        EXPECT_FALSE(EscribirConfiguracion(ruta));
        EXPECT_EQ(Leer(ruta), b) << modo;
    }
}

TEST_F(Configuracion, UnaEscrituraFallidaDejaElFicheroAnterior)
{
    const std::string ruta = Ruta("MORVADIN.CFG");
    Bytes viejo = ImagenPorDefecto("/viejo/");
    Escribir(ruta, viejo);
    // The injected failure at the write step makes EscribirConfiguracion return false and leaves
    // the old file byte for byte; QuitarFallos clears it before the read-back.
    core::InyectarFalloEscritura(core::Paso::Escribir);
    EXPECT_FALSE(EscribirConfiguracion(ruta));
    core::QuitarFallos();
    EXPECT_EQ(Leer(ruta), viejo);
}

TEST_F(Configuracion, CerrarElProgramaEscribeMORVADINCFGConLosValoresPorDefecto)
{
    MensajesGuion mensajes;
    auto* form = new TMainForm;
    // Closing the main form writes MORVADIN.CFG in the current folder, equal to the default image,
    // and shows no message box.
    EXPECT_TRUE(form->close());
    delete form;
    const Bytes escrito = Leer(Ruta("MORVADIN.CFG"));
    ASSERT_EQ(escrito.size(), 4666u);
    const Bytes esperado = ImagenPorDefecto(Dir() + "/");
    for (std::size_t i = 0; i < esperado.size(); ++i)
        ASSERT_EQ(escrito[i], esperado[i]) << "offset " << i;
    EXPECT_TRUE(mensajes.Cajas().empty());
}

TEST_F(Configuracion, AbrirDatosSinSuFicheroYCerrarElProgramaGuardanLosAjustesDelUsuario)
{
    MensajesGuion mensajes;
    auto* form = new TMainForm;
    // A data file of 8 periods with no settings file beside it.
    prueba::ReiniciarModelo(5, 8);
    prueba::AnadirProf("P1");
    FicheroDatos[0] = '\0';
    ASSERT_EQ(SalvarDatos(Ruta("OTRO.DAT")), 1);
    ASSERT_FALSE(core::Existe(Ruta("OTRO.CFG")));
    prueba::ReiniciarModelo(5, 6);

    // Settings made before the load; with no OTRO.CFG they survive it, while the views are widened
    // to the file's 8 periods.
    std::strcpy(NombreRespaldo, "MIRESPALDO");
    MinutosRespaldo = 7.0;
    std::strcpy(NombresDias[1], "MARDI");
    std::strcpy(FicheroDatos, Ruta("OTRO.DAT").c_str());
    ASSERT_EQ(CargarDatos(), 1);
    EXPECT_STREQ(NombreRespaldo, "MIRESPALDO");
    EXPECT_EQ(MinutosRespaldo, 7.0);
    EXPECT_EQ(ConfigCeldas[3].Hasta, 8);

    EXPECT_TRUE(form->close());
    delete form;
    FicheroDatos[0] = '\0';
    // The program-level file written on close carries those settings: the backup name at 1992, its
    // minutes at 2248 and the second day name at 2441 + 21.
    const Bytes escrito = Leer(Ruta("MORVADIN.CFG"));
    ASSERT_EQ(escrito.size(), 4666u);
    EXPECT_STREQ(reinterpret_cast<const char*>(escrito.data() + 1992), "MIRESPALDO");
    double minutos;
    std::memcpy(&minutos, escrito.data() + 2248, 8);
    EXPECT_EQ(minutos, 7.0);
    EXPECT_STREQ(reinterpret_cast<const char*>(escrito.data() + 2441 + 21), "MARDI");
    EXPECT_TRUE(mensajes.Cajas().empty());
}

} // namespace
