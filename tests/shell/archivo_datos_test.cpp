// The project data file of the current version: header, blocks, checks and
// messages of the reader, the writer's image, and the week of the settings.
#include "shell/ArchivoDatos.h"

#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Regenerar.h"
#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "shell/Configuracion.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"
#include "archivo_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

using bytes::Imagen;
using bytes::Registro;

namespace {

// The box shown for a header or file size the reader refuses.
const char* const kIncompatible = "Fichero de datos incompatible.";
// The box shown for counts past 400 in a list, 6000 rows or 500 distribution rows, as
// LosValoresDeLaCabeceraSeCompruebanAntesDeLeer and LasCuentasJustoEnLaCapacidadSeLeen show.
const char* const kNoCabe = "Este archivo no cabe en la memoria.";

// Cabecera("S", {1, 2}) gives "S 1 2 ": a blank before each number and one at the end.
std::string Cabecera(const char* firma, std::initializer_list<int64_t> numeros)
{
    std::string s = firma;
    for (int64_t n : numeros)
        s += " " + std::to_string(n);
    return s + " ";
}

// Version D subject: a 41-byte name, the abbreviation at 41, the second abbreviation at 46, the
// weight at 55, then 32-bit background colour, style and font colour at 56, 60 and 64.
Registro NomAsgD(const char* nombre, const char* abrev, const char* abrev8, uint8_t pond,
                 int32_t fondo, int32_t estilo, int32_t fuente)
{
    Registro r(68);
    r.Texto(0, nombre).Texto(41, abrev).Texto(46, abrev8).U8(55, pond);
    r.I32(56, fondo).I32(60, estilo).I32(64, fuente);
    return r;
}

// The 144-byte group: number, shift at 2, level at 4, course at 10, group at 14, abbreviation at
// 43, capacity at 48, byte 91 set to 1, and the preference list from 92.
Registro GrupoD(int n, const char* turno, const char* nivel, const char* curso, const char* grupo,
                const char* abrev, int maxAlum, const char* pref)
{
    Registro r(144);
    r.I16(0, n).Texto(2, turno).Texto(4, nivel).Texto(10, curso).Texto(14, grupo);
    r.Texto(43, abrev).I16(48, maxAlum).U8(91, 1).Texto(92, pref);
    return r;
}

// Teacher: daily maximum and minimum as single bytes at 48 and 49, and the department from 50.
Registro ProfD(int n, const char* nombre, const char* abrev, uint8_t maxH, uint8_t minH,
               const char* depart, const char* pref)
{
    Registro r(144);
    r.I16(0, n).Texto(2, nombre).Texto(43, abrev).U8(48, maxH).U8(49, minH);
    r.Texto(50, depart).U8(91, 1).Texto(92, pref);
    return r;
}

// Room: capacity at 48 and the building in the single byte at 50; one test writes a two-character
// text there to see it cut.
Registro AulaD(int n, const char* nombre, const char* abrev, int maxAlum, char edificio,
               const char* pref)
{
    Registro r(144);
    r.I16(0, n).Texto(2, nombre).Texto(43, abrev).I16(48, maxAlum).U8(50, edificio);
    r.U8(91, 1).Texto(92, pref);
    return r;
}

// FilaD({}) is an empty row, and it puts 29999 in the connection number and level. The erased-row
// test expects a cleared row to be saved exactly as this.
struct FilaD {
    const char* asig = "";
    const char* grup = "";
    const char* prof = "";
    const char* aula = "";
    char edificio = 0;
    const char* nhoras = "";
    const char* sesi = "";
    int nalum = 0;
    char tipo = 0;
    int ncon = 29999;
    char tipocon = 0;
    int nivelcon = 29999;
    const char* sesicon = "";
    const char* pref = "";
};

// The 106-byte row: subject, group, teacher and room texts at 0, 5, 10 and 15; building at 20,
// hours at 21, sessions at 25, students at 40, type at 42, connection at 44, connection type at
// 46, level at 48, connection sessions at 50 and preferences at 65.
Registro FilaAsigD(const FilaD& f)
{
    Registro r(106);
    r.Texto(0, f.asig).Texto(5, f.grup).Texto(10, f.prof).Texto(15, f.aula).U8(20, f.edificio);
    r.Texto(21, f.nhoras).Texto(25, f.sesi).I16(40, f.nalum).U8(42, f.tipo).I16(44, f.ncon);
    r.U8(46, f.tipocon).I16(48, f.nivelcon).Texto(50, f.sesicon).Texto(65, f.pref);
    return r;
}

// Teacher k goes at 15 + 5·k, with its group count at 65 + k and a 1 at 75 + k. Two teachers fill
// 15 and 20, 65 and 66, and 75 and 76.
Registro AsigProfD(const char* asig, const char* nivel, const char* curso,
                   std::initializer_list<std::pair<const char*, int>> profesores)
{
    Registro r(85);
    r.Texto(0, asig).Texto(5, nivel).Texto(11, curso);
    int k = 0;
    for (const auto& [prof, ngr] : profesores) {
        r.Texto(15 + 5 * k, prof).U8(65 + k, static_cast<uint8_t>(ngr)).U8(75 + k, 1);
        ++k;
    }
    return r;
}

// Connection n with colours that differ from the defaults.
void Conexiones(Imagen& f)
{
    // The 1000 records of 16 bytes that close every version D file. The first 4 bytes stay zero,
    // then colour 3n + 1, style n % 7 and font 0x10000 + n. Record 7 holds 22, 0 and 0x10007,
    // which a reader that kept the defaults would not give.
    for (int n = 0; n < 1000; ++n) {
        Registro r(16);
        r.I32(4, n * 3 + 1).I32(8, n % 7).I32(12, 0x10000 + n);
        bytes::Anadir(f, r);
    }
}

// The header of DatosEjemplo, with other counts of teachers and assignment rows.
std::string CabeceraEjemplo(int profesores = 2, int filas = 3, const char* firma = "TALVEX-VD.15E")
{
    // The two break integers each pack two values as a + 21·b. UnDatoCompleto expects 2 + 21·1 to
    // read as Corte1 2 and Corte5 1, and 0 + 21·3 as Corte2 0 and Corte6 3. Index 13 is the
    // half-hour mode, 1 here, and index 14 is the distribution row count.
    return Cabecera(firma, {2, 3, 2 + 21 * 1, 0 + 21 * 3, 4, 1, 2, 2, profesores, 1, filas, 1, 0, 1, 1});
}

// A small data set: 2 days of 3 periods, two subjects, two groups, two
// teachers, one room, three assignment rows (one erased), one distribution row.
Imagen DatosEjemplo(const char* firma = "TALVEX-VD.15E")
{
    // Blocks in file order: header, subjects, groups and then their marks, teachers and their
    // marks, rooms and their marks, rows, distribution rows, comment and connections.
    Imagen f;
    bytes::Anadir(f, CabeceraEjemplo(2, 3, firma));
    bytes::Anadir(f, NomAsgD("Matem\xE1ticas", "MAT", "MATEMAT", 3, 0x112233, 4, 0xFF));
    bytes::Anadir(f, NomAsgD("Lengua", "LEN", "LENGUA", 1, 0x00FF00, 5, 0));
    bytes::Anadir(f, GrupoD(10, "M", "ESO", "1", "A", "1A", 30, "Ax02"));
    bytes::Anadir(f, GrupoD(20, "", "BAC", "2", "B", "2B", 25, ""));
    // Each marks string is days × periods × 2 = 2·3·2 = 12 bytes.
    bytes::Anadir(f, std::string("..x.p......."));
    bytes::Anadir(f, std::string("z..........o"));
    bytes::Anadir(f, ProfD(10, "Ana P\xE9rez", "PB01", 5, 2, "Ciencias", "Bp24"));
    bytes::Anadir(f, ProfD(20, "Luis", "PB02", 4, 1, "", ""));
    bytes::Anadir(f, std::string("xxxxxx......"));
    bytes::Anadir(f, std::string("......pppppp"));
    bytes::Anadir(f, AulaD(10, "Aula 1", "A1", 35, 'B', ""));
    bytes::Anadir(f, std::string(".a.d.o......"));
    bytes::Anadir(f, FilaAsigD({.asig = "MAT", .grup = "1A", .prof = "PB01", .aula = "A1",
                                .nhoras = "3", .sesi = "21", .nalum = 25, .tipo = ' ', .ncon = 7,
                                .tipocon = 'F', .nivelcon = 2, .sesicon = "2"}));
    // An all-empty row: the erased one.
    bytes::Anadir(f, FilaAsigD({}));
    // Hours and sessions with the half byte 0xBD, which fits the header's half-hour mode of 1.
    bytes::Anadir(f, FilaAsigD({.asig = "LEN", .grup = "2B", .prof = "*", .aula = "A*",
                                .edificio = 'B', .nhoras = "1\xBD", .sesi = "1\xBD", .nalum = 20,
                                .tipo = 'G', .pref = "Bx46"}));
    bytes::Anadir(f, AsigProfD("LEN", "BAC", "2", {{"PB01", 1}, {"PB02", 2}}));
    Registro comentario(1200);
    comentario.Texto(0, "Comentario de prueba");
    bytes::Anadir(f, comentario);
    Conexiones(f);
    return f;
}

// Byte offset of the first block of an image whose header is `cabecera`.
std::size_t InicioBloques(const std::string& cabecera) { return cabecera.size(); }

// DatosEjemplo's blocks under another header.
Imagen DatosConCabecera(const std::string& cabecera)
{
    // The sample's blocks after `cabecera`. Only the header differs, so counts that disagree with
    // the blocks can be tested.
    const Imagen f = DatosEjemplo();
    Imagen otro(cabecera.begin(), cabecera.end());
    otro.insert(otro.end(), f.begin() + CabeceraEjemplo().size(), f.end());
    return otro;
}

class ArchivoDatosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::ReiniciarModelo();
        enlaces_ = Enlaces;
        // These hooks count title refreshes and collect each department text read, so tests can
        // check what a load reported.
        Enlaces.RefrescarTitulo = [this] { ++titulos_; };
        Enlaces.DepartamentoLeido = [this](const char* d) { departamentos_.push_back(d); };
        // Injected write failures are cleared before and after each test so they cannot reach
        // another test.
        core::QuitarFallos();
        FicheroDatos[0] = '\0';
    }
    void TearDown() override
    {
        Enlaces = enlaces_;
        core::QuitarFallos();
    }

    // Writes the image as a data file of the temporary folder and names it
    // the current data file.
    std::string Fichero(const Imagen& f, const std::string& nombre = "DATOS.DAT")
    {
        std::string ruta = carpeta_ / nombre;
        bytes::EscribirFichero(ruta, f);
        std::strcpy(FicheroDatos, ruta.c_str());
        return ruta;
    }

    // A file the reader changes opens with `aviso` and counts as changed;
    // saved, it opens again without a word. `comprobar` holds both times.
    void AbrirCambiadoYSalvar(const Imagen& f, const std::string& aviso, const std::function<void()>& comprobar)
    {
        // Exactly one box over both loads: the first load shows `aviso` and the reload of the
        // saved copy shows none. The changed flag is 1 after the first load and 0 after the
        // second.
        mensajes_.Espera(ui::IDOK, aviso);
        ASSERT_EQ(CargarDatos(Fichero(f)), 1);
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(DatosModificados, 1);
        comprobar();
        ASSERT_EQ(SalvarDatos(carpeta_ / "OTRO.DAT"), 1);
        ASSERT_EQ(CargarDatos(carpeta_ / "OTRO.DAT"), 1);
        EXPECT_EQ(mensajes_.Cajas().size(), 1u);
        EXPECT_EQ(DatosModificados, 0);
        comprobar();
    }

    // What a refused file leaves as it was: counts, week, flags, the
    // records' keys and marks, the data folder and the solution's name.
    static std::string Huella()
    {
        // Counts, week, flags, data folder and solution name, then each group, teacher and room
        // abbreviation with its marks. A refused load that touched any of these changes the
        // string.
        std::string h = core::Formatear("%d %d %d %d %d %d %d %d|%d %d %d|%s|%s|", NumNomAsg, NumGrup, NumProf,
                                        NumAula, NumFilasAsig, NumAsigProf, NumDias, NumHoras, HayDatos,
                                        HaySolucion, DatosModificados, DirDatos, FicheroSolucion);
        for (auto [lista, n] : {std::pair{ListaGrup, NumGrup}, {ListaProf, NumProf}, {ListaAula, NumAula}}) {
            for (int i = 0; i < n; ++i) {
                h += lista[i].ABREV;
                // A record with no marks table adds no marks.
                h.append(lista[i].Cuadro, lista[i].Cuadro ? HuecosSemana() : 0);
                h += '|';
            }
        }
        return h;
    }

    bytes::CarpetaTemporal carpeta_;
    MensajesGuion mensajes_;
    EnlacesArchivos enlaces_;
    int titulos_ = 0;
    std::vector<std::string> departamentos_;
};

TEST_F(ArchivoDatosTest, UnDatoVacioSalvadoTieneLaCabeceraYLosBloquesFijos)
{
    NumDias = 5;
    NumHoras = 6;
    MaxHorasProfDia = 5;
    MinHorasProfDia = 2;
    Corte1 = Corte2 = Corte3 = Corte4 = Corte5 = Corte6 = 0;
    DatosModificados = 1;
    std::strcpy(FicheroDatos, (carpeta_ / "VACIO.DAT").c_str());

    ASSERT_EQ(SalvarDatos(), 1);

    const std::string cabecera = "TALVEX-VD.15E 5 6 0 0 5 2 0 0 0 0 0 0 0 0 0 ";
    Imagen f = bytes::LeerFichero(carpeta_ / "VACIO.DAT");
    // Header + 1200 + 1000·16 = header + 17200 bytes; with every count 0, nothing lies between
    // header and comment.
    ASSERT_EQ(f.size(), cabecera.size() + 1200 + 16000);
    EXPECT_EQ(std::string(f.begin(), f.begin() + cabecera.size()), cabecera);
    for (std::size_t k = 0; k < 1200; ++k)
        ASSERT_EQ(f[cabecera.size() + k], 0) << k;
    const std::size_t conexiones = cabecera.size() + 1200;
    for (int n = 0; n < 1000; ++n) {
        const std::size_t r = conexiones + 16 * n;
        ASSERT_EQ(bytes::LeerI32(f, r), 0);
        // With no data loaded, the connections hold the defaults: the colour from
        // ObtenerColorConexion(n) and style 5.
        ASSERT_EQ(bytes::LeerI32(f, r + 4), ObtenerColorConexion(n)) << n;
        ASSERT_EQ(bytes::LeerI32(f, r + 8), 5);
        ASSERT_EQ(bytes::LeerI32(f, r + 12), 0);
    }
    EXPECT_EQ(DatosModificados, 0);
    // The data-level settings file is written beside the current data file.
    EXPECT_EQ(core::Tamano(carpeta_ / "VACIO.CFG"), static_cast<int64_t>(TamanoConfiguracion));
}

TEST_F(ArchivoDatosTest, UnDatoCompletoSeLeeYSeVuelveAEscribirByteAByte)
{
    const Imagen original = DatosEjemplo();
    bytes::Semilla("datos", "ejemplo_D.DAT", original);
    const std::string ruta = Fichero(original);
    // Flags set beforehand, so the checks below show that the load resets them.
    DatosModificados = 1;
    SolucionModificada = 1;
    HaySolucion = 1;
    SolucionRegenerada = 1;

    ASSERT_EQ(CargarDatos(ruta), 1);

    EXPECT_EQ(HayDatos, 1);
    // A load drops any solution.
    EXPECT_EQ(HaySolucion, 0);
    EXPECT_EQ(SolucionModificada, 0);
    EXPECT_EQ(SolucionRegenerada, 0);
    EXPECT_EQ(DatosModificados, 0);
    EXPECT_EQ(NumErrores, 0);
    EXPECT_EQ(NumDias, 2);
    EXPECT_EQ(NumHoras, 3);
    EXPECT_EQ(Corte1, 2);
    EXPECT_EQ(Corte5, 1);
    EXPECT_EQ(Corte2, 0);
    EXPECT_EQ(Corte6, 3);
    EXPECT_EQ(Corte3, 1);
    EXPECT_EQ(MediasHoras, 1);
    EXPECT_EQ(NumAsigProf, 1);
    EXPECT_STREQ(ListaNomAsg[0].NOMBRE, "Matem\xE1ticas");
    EXPECT_EQ(ListaNomAsg[0].COLORFONDO, 0x112233);
    EXPECT_STREQ(ListaGrup[0].NIVEL, "ESO");
    EXPECT_STREQ(ListaGrup[0].GRUPO, "A");
    EXPECT_EQ(ListaGrup[0].MAXALUM, 30);
    EXPECT_EQ(std::string(ListaGrup[1].Cuadro, 12), "z..........o");
    // Slot 11 carries the mark 'o', but its occupation reads LIBRE.
    EXPECT_EQ(ListaGrup[1].Ocupacion[11], LIBRE);
    EXPECT_EQ(ListaProf[0].MAXHDIA, 5);
    EXPECT_EQ(ListaProf[0].MINHDIA, 2);
    EXPECT_STREQ(ListaProf[0].DEPART, "Ciencias");
    EXPECT_EQ(ListaAula[0].EDIFICIO, 'B');
    EXPECT_EQ(ListaGrup[0].Cargado, 1);
    const FilaAsig* f0 = ObtenerFilaAsig(0);
    EXPECT_EQ(f0->NCON, 7);
    EXPECT_EQ(f0->NIVELCON, 2);
    EXPECT_EQ(f0->TIPOCON, 'F');
    EXPECT_STREQ(ObtenerFilaAsig(1)->ASIG, "");
    EXPECT_EQ(ObtenerFilaAsig(1)->NCON, NINGUNO);
    EXPECT_STREQ(ObtenerFilaAsig(2)->NHORAS, "1\xBD");
    EXPECT_EQ(ListaAsigProf[0].NGR[1], 2);
    EXPECT_STREQ(ComentarioDatos, "Comentario de prueba");
    EXPECT_EQ(ListaConexiones[7].COLORFONDO, 7 * 3 + 1);
    // The connection's member list is not built by the load.
    EXPECT_EQ(ListaConexiones[7].Miembros, nullptr);

    // After the read: the folder of the data file, the title, the departments.
    EXPECT_EQ(std::string(FicheroSolucion), carpeta_.Ruta() + "/");
    // DirDatos is the folder without a trailing slash, while FicheroSolucion holds the same folder
    // with one.
    EXPECT_EQ(std::string(DirDatos), carpeta_.Ruta());
    // One title refresh per successful load.
    EXPECT_EQ(titulos_, 1);
    // One call per teacher in file order, including the empty department.
    EXPECT_EQ(departamentos_, (std::vector<std::string>{"Ciencias", ""}));

    ASSERT_EQ(SalvarDatos(carpeta_ / "COPIA.DAT"), 1);
    // Every byte of the sample comes back, so each field is read and written at the same offset.
    EXPECT_EQ(bytes::LeerFichero(carpeta_ / "COPIA.DAT"), original);
    // The settings file follows FicheroDatos, not the path written.
    EXPECT_TRUE(core::Existe(carpeta_ / "DATOS.CFG"));
    EXPECT_FALSE(core::Existe(carpeta_ / "COPIA.CFG"));
}

TEST_F(ArchivoDatosTest, LaFirmaSeComparaSinMayusculasYLaVersionPorCodigo)
{
    // Accepted: any letter case, anything after the version letter, and a later version letter.
    for (const char* firma : {"talvex-vd.15e", "TALVEX-VDXYZ", "TALVEX-VE.15E", "Talvex-vd"}) {
        SCOPED_TRACE(firma);
        ASSERT_EQ(CargarDatos(Fichero(DatosEjemplo(firma))), 1);
        // Read as version D: the connection block is there.
        EXPECT_EQ(ListaConexiones[7].COLORFONDO, 7 * 3 + 1);
    }
}

TEST_F(ArchivoDatosTest, UnaFirmaAjenaOUnaVersionAnteriorA2SeRechazan)
{
    // Refused: no "V" before the version, version 1, the word alone, another prefix, and a
    // signature word far longer than the usual.
    for (const char* firma : {"TALVEX-W.15E", "TALVEX-V1.15E", "TALVEX", "OTRACOSA-VD.15E",
                              "TALVEX-VD.15E0123456789012345678"}) {
        SCOPED_TRACE(firma);
        prueba::ReiniciarModelo();
        prueba::AnadirGrup("9Z");
        const std::string antes = Huella();
        mensajes_.Espera(ui::IDOK, kIncompatible);
        EXPECT_EQ(CargarDatos(Fichero(DatosEjemplo(firma))), 0);
        // A refused signature leaves the model untouched.
        EXPECT_EQ(Huella(), antes);
    }
}

TEST_F(ArchivoDatosTest, LosValoresDeLaCabeceraSeCompruebanAntesDeLeer)
{
    struct Caso {
        int indice; // of the fifteen integers
        int64_t valor;
        const char* mensaje;
    };
    // Traced: 8 days or 21 periods are incompatible. A break value of 441 = 21·21 or a negative
    // count is incompatible too, and so is 5000000000, past 32 bits. 401 in a list, 6001 rows or
    // 501 distribution rows get the too-big box.
    const Caso casos[] = {
        {0, 0, kIncompatible},    {0, 8, kIncompatible},     {1, 0, kIncompatible},
        {1, 21, kIncompatible},   {2, -1, kIncompatible},    {2, 441, kIncompatible},
        {3, 441, kIncompatible},  {11, 21, kIncompatible},   {12, -1, kIncompatible},
        {6, -1, kIncompatible},   {7, -2, kIncompatible},    {10, -1, kIncompatible},
        {14, -1, kIncompatible},  {6, 401, kNoCabe},         {7, 401, kNoCabe},
        {8, 401, kNoCabe},        {9, 401, kNoCabe},         {10, 6001, kNoCabe},
        {14, 501, kNoCabe},       {4, 5000000000LL, kIncompatible},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.indice) + " = " + std::to_string(c.valor));
        // A valid header of 2 days of 3 periods with every count 0, so the file is only header,
        // comment and connections; each case changes one integer.
        int64_t n[15] = {2, 3, 23, 63, 4, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0};
        n[c.indice] = c.valor;
        Imagen f;
        bytes::Anadir(f, Cabecera("TALVEX-VD.15E", {n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7],
                                                    n[8], n[9], n[10], n[11], n[12], n[13], n[14]}));
        bytes::Ceros(f, 1200);
        Conexiones(f);
        prueba::ReiniciarModelo();
        prueba::AnadirProf("PB01");
        const std::string antes = Huella();
        mensajes_.Espera(ui::IDOK, c.mensaje);
        EXPECT_EQ(CargarDatos(Fichero(f)), 0);
        EXPECT_EQ(Huella(), antes);
    }
}

TEST_F(ArchivoDatosTest, LasCuentasJustoEnLaCapacidadSeLeen)
{
    // 1 day × 1 period × 2 slots per period = 2 marks per group.
    const int huecos = 1 * 1 * 2;
    Imagen f;
    // 400 subjects, 400 groups and 500 distribution rows, each count at its limit; one more is
    // refused in the test above.
    bytes::Anadir(f, Cabecera("TALVEX-VD.15E", {1, 1, 0, 0, 5, 2, 400, 400, 0, 0, 0, 0, 0, 0, 500}));
    for (int i = 0; i < 400; ++i)
        bytes::Anadir(f, NomAsgD("N", ("S" + std::to_string(i)).c_str(), "", 1, 0, 0, 0));
    for (int i = 0; i < 400; ++i)
        bytes::Anadir(f, GrupoD(i, "", "1", "1", "A", ("G" + std::to_string(i)).c_str(), 0, ""));
    // 400 × 2 = 800 marks, all free.
    bytes::Anadir(f, std::string(400 * huecos, '.'));
    for (int i = 0; i < 500; ++i)
        bytes::Anadir(f, AsigProfD("S1", "1", "1", {}));
    bytes::Ceros(f, 1200);
    Conexiones(f);
    ASSERT_EQ(CargarDatos(Fichero(f)), 1);
    EXPECT_EQ(NumNomAsg, 400);
    EXPECT_EQ(NumGrup, 400);
    EXPECT_EQ(NumAsigProf, 500);
    EXPECT_STREQ(ListaGrup[399].ABREV, "G399");
}

TEST_F(ArchivoDatosTest, UnaCabeceraTruncadaSeRechazaSinTocarLosDatos)
{
    const Imagen entero = DatosEjemplo();
    // Inside the signature, and without the blank that ends the header.
    for (std::size_t largo : {std::size_t(5), CabeceraEjemplo().size() - 1}) {
        SCOPED_TRACE(largo);
        // Length 5 cuts inside the signature; the other length drops the blank that ends the
        // header.
        Imagen corto(entero.begin(), entero.begin() + largo);
        bytes::Semilla("datos", "truncado_" + std::to_string(largo) + ".DAT", corto);
        prueba::ReiniciarModelo();
        prueba::AnadirGrup("9Z");
        // This mark and the flags below must survive the refusal.
        ListaGrup[0].Cuadro[3] = 'x';
        HaySolucion = 1;
        DatosModificados = 1;
        const std::string antes = Huella();
        mensajes_.Espera(ui::IDOK, kIncompatible);
        EXPECT_EQ(CargarDatos(Fichero(corto)), 0);
        EXPECT_EQ(Huella(), antes);
        // A refused load does not refresh the title.
        EXPECT_EQ(titulos_, 0);
    }
}

TEST_F(ArchivoDatosTest, UnFicheroDeOtroTamanoQueSusCuentasSeRechazaSinTocarLosDatos)
{
    const Imagen entero = DatosEjemplo();
    // Offset of the first block, right after the header's closing blank.
    const std::size_t b = InicioBloques(CabeceraEjemplo());
    Imagen largo = entero;
    largo.push_back(0);
    // Cut points: right after the header; 5 bytes into the group marks, past 2 subjects of 68 and
    // 2 groups of 144; 50 bytes before the end of the last row; one byte short; one byte over. The
    // last three cases pair the sample's blocks with headers counting 1 or 3 teachers, or 0 rows.
    struct Caso {
        const char* nombre;
        Imagen imagen;
    } casos[] = {
        // Cut right after the header, inside the group marks, inside the
        // rows, one byte short of the last connection record.
        {"sin bloques", Imagen(entero.begin(), entero.begin() + b)},
        {"marcas cortadas", Imagen(entero.begin(), entero.begin() + b + 2 * 68 + 2 * 144 + 5)},
        {"filas cortadas", Imagen(entero.begin(), entero.end() - 16000 - 1200 - 85 - 50)},
        {"un byte menos", Imagen(entero.begin(), entero.end() - 1)},
        {"un byte más", largo},
        // The header counts one teacher fewer or more than the file holds.
        {"un profesor de más", DatosConCabecera(CabeceraEjemplo(1, 3))},
        {"un profesor de menos", DatosConCabecera(CabeceraEjemplo(3, 3))},
        // No rows in the header over a file of rows.
        {"cero filas", DatosConCabecera(CabeceraEjemplo(2, 0))},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        bytes::Semilla("datos", std::string("tamano_") + std::to_string(k.imagen.size()) + ".DAT", k.imagen);
        // The data set in memory: one group, a solution, edits not saved.
        prueba::ReiniciarModelo(5, 6);
        prueba::AnadirGrup("9Z");
        ListaGrup[0].Cuadro[3] = 'x';
        std::strcpy(ComentarioDatos, "sin salvar");
        HaySolucion = 1;
        DatosModificados = 1;
        std::strcpy(DirDatos, "/antes");
        std::strcpy(FicheroSolucion, "/antes/X.R01");
        departamentos_.clear();
        mensajes_.Espera(ui::IDOK, kIncompatible);
        EXPECT_EQ(CargarDatos(Fichero(k.imagen)), 0);
        EXPECT_TRUE(mensajes_.Agotado());
        // A refused size leaves each of these as it was and calls neither the department hook nor
        // the title hook.
        EXPECT_EQ(HayDatos, 1);
        EXPECT_EQ(HaySolucion, 1);
        EXPECT_EQ(DatosModificados, 1);
        EXPECT_EQ(NumDias, 5);
        EXPECT_EQ(NumHoras, 6);
        ASSERT_EQ(NumGrup, 1);
        EXPECT_STREQ(ListaGrup[0].ABREV, "9Z");
        EXPECT_EQ(ListaGrup[0].Cuadro[3], 'x');
        EXPECT_EQ(NumProf, 0);
        EXPECT_EQ(NumFilasAsig, 0);
        EXPECT_STREQ(ComentarioDatos, "sin salvar");
        EXPECT_STREQ(DirDatos, "/antes");
        EXPECT_STREQ(FicheroSolucion, "/antes/X.R01");
        EXPECT_TRUE(departamentos_.empty());
        EXPECT_EQ(titulos_, 0);
    }
    // The same blocks under their own counts are read.
    ASSERT_EQ(CargarDatos(Fichero(DatosConCabecera(CabeceraEjemplo()))), 1);
    EXPECT_EQ(NumProf, 2);
}

TEST_F(ArchivoDatosTest, UnFicheroQueNoSeAbreNoTocaElModelo)
{
    prueba::AnadirGrup("1A");
    DatosModificados = 1;
    mensajes_.Espera(ui::IDOK, "Imposible abrir archivo.");
    // A missing file shows one box and leaves the model and its changed flag alone.
    EXPECT_EQ(CargarDatos(carpeta_ / "NOEXISTE.DAT"), 0);
    EXPECT_EQ(HayDatos, 1);
    EXPECT_EQ(NumGrup, 1);
    EXPECT_EQ(DatosModificados, 1);
    // A folder is no data file either.
    mensajes_.Espera(ui::IDOK, "Imposible abrir archivo.");
    // A folder given as the data file gets the same box.
    EXPECT_EQ(CargarDatos(carpeta_.Ruta()), 0);
    EXPECT_EQ(NumGrup, 1);
}

TEST_F(ArchivoDatosTest, ElNombreSeBuscaSinMayusculas)
{
    Fichero(DatosEjemplo(), "minus.dat");
    // On disk the file is "minus.dat", and loading "MINUS.DAT" finds it.
    ASSERT_EQ(CargarDatos(carpeta_ / "MINUS.DAT"), 1);
    EXPECT_EQ(NumGrup, 2);
    // Writing goes over the file that is there, not beside it.
    ASSERT_EQ(SalvarDatos(carpeta_ / "MINUS.DAT"), 1);
    // Saving to the upper-case name overwrites the lower-case file found there, and no second file
    // appears.
    EXPECT_FALSE(core::Existe(carpeta_ / "MINUS.DAT"));
    EXPECT_EQ(bytes::LeerFichero(carpeta_ / "minus.dat"), DatosEjemplo());
}

TEST_F(ArchivoDatosTest, ConexionesYNivelesFueraDeRangoSeConservanTalCual)
{
    // The table check reports them; the reader and the writer keep them.
    Imagen f;
    bytes::Anadir(f, Cabecera("TALVEX-VD.15E", {1, 2, 0, 0, 5, 2, 0, 0, 0, 0, 6, 0, 0, 0, 0}));
    // Values at and just past the ends of each range, along with 29999, are all read and written
    // back unchanged in a version D file.
    const int ncon[] = {0, 1000, -5, 999, 1, 29999};
    const int nivel[] = {0, 10, -1, 9, 1, 29999};
    for (int i = 0; i < 6; ++i)
        bytes::Anadir(f, FilaAsigD({.asig = "MAT", .ncon = ncon[i], .nivelcon = nivel[i]}));
    bytes::Ceros(f, 1200);
    Conexiones(f);
    ASSERT_EQ(CargarDatos(Fichero(f)), 1);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ObtenerFilaAsig(i)->NCON, ncon[i]) << i;
        EXPECT_EQ(ObtenerFilaAsig(i)->NIVELCON, nivel[i]) << i;
    }
    ASSERT_EQ(SalvarDatos(carpeta_ / "OTRO.DAT"), 1);
    // The saved file matches the input byte for byte.
    EXPECT_EQ(bytes::LeerFichero(carpeta_ / "OTRO.DAT"), f);
}

// A row whose subject is empty or only blanks is an erased row: it is
// erased as the file opens, and the planner told which rows were and what
// they held. A row that held nothing goes without a word.
TEST_F(ArchivoDatosTest, UnaFilaSinAsignaturaSeQuitaAlAbrirYSeDiceLoQueTenia)
{
    Imagen f;
    bytes::Anadir(f, Cabecera("TALVEX-VD.15E", {1, 3, 0, 0, 5, 2, 0, 0, 0, 0, 6, 0, 0, 0, 0}));
    const Registro filas[] = {
        FilaAsigD({.asig = "MAT", .grup = "1A", .prof = "PB01", .nhoras = "3", .sesi = "21"}),
        FilaAsigD({.asig = "   ", .grup = "1A", .prof = "PB02", .aula = "A1", .nhoras = "3", .sesi = "111",
                   .nalum = 25, .ncon = 7, .tipocon = 'F', .nivelcon = 2, .sesicon = "1", .pref = "Ax26"}),
        FilaAsigD({.asig = "", .prof = "P\xC9R", .nhoras = "2"}),
        FilaAsigD({}),
        FilaAsigD({.asig = "  "}),
        FilaAsigD({.asig = "LEN", .grup = "2B", .nhoras = "1"}),
    };
    for (const Registro& r : filas)
        bytes::Anadir(f, r);
    bytes::Ceros(f, 1200);
    Conexiones(f);
    mensajes_.Espera(ui::IDOK,
                     "Al abrir DATOS.DAT no todo se ha podido tomar tal como estaba en el archivo.\n\n"
                     "Estas filas de Asignaturas no tenían asignatura (una asignatura vacía borra la fila) y se han "
                     "quitado:\n"
                     "Fila 2: Grupo 1A, Prof. PB02, Aula A1, Nº Alum 25, Nº Hor 3, Sesiones 111, Nº Con 007, "
                     "Tipo Con F, Nivel Con 2, Sesiones Conexión 1, Preferencias Lx(1,3)\n"
                     "Fila 3: Prof. PÉR, Nº Hor 2");
    // Rows 2 and 3, counted from one, are named because they held something besides the subject.
    // The empty row and the row with only blanks go without a word.
    ASSERT_EQ(CargarDatos(Fichero(f)), 1);
    EXPECT_TRUE(mensajes_.Agotado());
    // Erased rows keep their places: the count stays 6 and the last row is still LEN.
    EXPECT_EQ(NumFilasAsig, 6);
    for (int i : {1, 2, 3, 4}) {
        SCOPED_TRACE(i);
        const FilaAsig* r = ObtenerFilaAsig(i);
        EXPECT_STREQ(r->ASIG, "");
        EXPECT_STREQ(r->PROF, "");
        EXPECT_EQ(r->NCON, NINGUNO);
    }
    EXPECT_STREQ(ObtenerFilaAsig(5)->ASIG, "LEN");
    // Saved, the rows are erased rows.
    ASSERT_EQ(SalvarDatos(carpeta_ / "OTRO.DAT"), 1);
    // Expected save: erased rows written as empty rows, the others as they were read.
    Imagen esperado;
    bytes::Anadir(esperado, Cabecera("TALVEX-VD.15E", {1, 3, 0, 0, 5, 2, 0, 0, 0, 0, 6, 0, 0, 0, 0}));
    for (int i = 0; i < 6; ++i)
        bytes::Anadir(esperado, i >= 1 && i <= 4 ? FilaAsigD({}) : filas[i]);
    bytes::Ceros(esperado, 1200);
    Conexiones(esperado);
    EXPECT_EQ(bytes::LeerFichero(carpeta_ / "OTRO.DAT"), esperado);
}

// The header's half-period mode is 0 or 1; any other value has always meant
// half periods: it is read and saved as 1, and said when the file opens.
TEST_F(ArchivoDatosTest, MediasHorasFueraDeCeroYUnoSeTomaComoUnoYSeDice)
{
    // Includes both ends of the 32-bit range.
    const int64_t valores[] = {0, 1, -1, 2, 2147483647, -2147483648LL};
    for (int64_t v : valores) {
        SCOPED_TRACE(v);
        Imagen f;
        bytes::Anadir(f, Cabecera("TALVEX-VD.15E", {1, 1, 0, 0, 5, 2, 0, 0, 0, 0, 0, 0, 0, v, 0}));
        bytes::Ceros(f, 1200);
        Conexiones(f);
        // Only values other than 0 and 1 show a box.
        if (v != 0 && v != 1)
            mensajes_.Espera(ui::IDOK, "Al abrir DATOS.DAT no todo se ha podido tomar tal como estaba en el archivo."
                                       "\n\nValores de la cabecera leídos de otro modo:\nMedias horas: el archivo "
                                       "guarda " + std::to_string(v) + ", que se toma como 1 (se usan medias horas).");
        ASSERT_EQ(CargarDatos(Fichero(f)), 1);
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(MediasHoras, v == 0 ? 0 : 1);
        ASSERT_EQ(SalvarDatos(carpeta_ / "OTRO.DAT"), 1);
        Imagen esperado;
        // The save writes 0 or 1, never the other value stored.
        bytes::Anadir(esperado, Cabecera("TALVEX-VD.15E", {1, 1, 0, 0, 5, 2, 0, 0, 0, 0, 0, 0, 0, v == 0 ? 0 : 1, 0}));
        bytes::Ceros(esperado, 1200);
        Conexiones(esperado);
        EXPECT_EQ(bytes::LeerFichero(carpeta_ / "OTRO.DAT"), esperado);
    }
}

// Codes no preference text gives are dropped, bounds past the day brought
// to its end, each list changed named when the file opens; the data set
// counts as changed, and saving writes the codes kept.
TEST_F(ArchivoDatosTest, LosCodigosDePreferenciasNoValidosSeQuitanAlAbrirYSeDice)
{
    struct Caso {
        const char* guardado;
        const char* queda;
        const char* linea; // null: the list is valid
    };
    // 2 days of 3 periods: bounds up to "6", day counts up to "2".
    const Caso grupo = {"0x02Ax04", "Ax04", "Grupos, fila 1 (1A): 2 códigos guardados; quedan 1: \"Lx(0,2)\""};
    // Each list is made of four-byte codes. The second teacher's list and the last row's list are
    // valid and get no line.
    const Caso profes[] = {{"Hx02AX01", "Ax01", "Profes., fila 1 (PB01): 2 códigos guardados; quedan 1: \"Lx(0,½)\""},
                           {"@p01Gz262p02", "@p01Gz262p02", nullptr}};
    const Caso aula = {"3x02Ax52Bz29", "Bz26", "Aulas, fila 1 (A1): 3 códigos guardados; quedan 1: \"Mz(1,3)\""};
    // Row 1 is 11 bytes, counted as three codes with the last cut short, and one code stays. Row 3
    // loses its only code and is left empty.
    const Caso filas[] = {
        {"1x02Aq13Ax0", "1x02", "Asignaturas, fila 1 (MAT): 3 códigos guardados; quedan 1: \"1x(0,1)\""},
        {"Ao0\xC0", "Ao06", "Asignaturas, fila 2 (LEN): 1 código guardado; quedan 1: \"Lo(0,3)\""},
        {"0x02", "", "Asignaturas, fila 3 (FIS): 1 código guardado; quedan 0: \"\""},
        {"Bd02", "Bd02", nullptr},
    };
    const char* asignaturas[] = {"MAT", "LEN", "FIS", "ING"};

    Imagen f;
    bytes::Anadir(f, CabeceraEjemplo(2, 4));
    bytes::Anadir(f, NomAsgD("Matem\xE1ticas", "MAT", "MATEMAT", 3, 0x112233, 4, 0xFF));
    bytes::Anadir(f, NomAsgD("Lengua", "LEN", "LENGUA", 1, 0x00FF00, 5, 0));
    bytes::Anadir(f, GrupoD(10, "", "", "1", "A", "1A", 30, grupo.guardado));
    bytes::Anadir(f, GrupoD(20, "", "", "2", "B", "2B", 25, ""));
    // 2 groups × 12 marks.
    bytes::Anadir(f, std::string(24, '.'));
    bytes::Anadir(f, ProfD(10, "Ana", "PB01", 5, 2, "", profes[0].guardado));
    bytes::Anadir(f, ProfD(20, "Luis", "PB02", 4, 1, "", profes[1].guardado));
    bytes::Anadir(f, std::string(24, '.'));
    bytes::Anadir(f, AulaD(10, "Aula 1", "A1", 35, 'B', aula.guardado));
    bytes::Anadir(f, std::string(12, '.'));
    for (int i = 0; i < 4; ++i)
        bytes::Anadir(f, FilaAsigD({.asig = asignaturas[i], .grup = "1A", .nhoras = "1", .sesi = "1",
                                    .pref = filas[i].guardado}));
    bytes::Anadir(f, AsigProfD("LEN", "BAC", "2", {{"PB01", 1}}));
    bytes::Ceros(f, 1200);
    Conexiones(f);

    // Every list with the record that holds it, in the order of the message.
    const auto listas = [&] {
        // The pointers are taken on each call, so they see the lists as the model holds them after
        // each load.
        std::vector<std::pair<const Caso*, const char*>> r = {{&grupo, ListaGrup[0].PREF},
                                                              {&profes[0], ListaProf[0].PREF},
                                                              {&profes[1], ListaProf[1].PREF},
                                                              {&aula, ListaAula[0].PREF}};
        for (int i = 0; i < 4; ++i)
            r.push_back({&filas[i], ObtenerFilaAsig(i)->PREF});
        return r;
    };
    std::string aviso = "Al abrir DATOS.DAT no todo se ha podido tomar tal como estaba en el archivo.\n\n"
                        "Códigos de preferencias no válidos: se toma lo que de ellos se puede leer:";
    // Box lines follow the message's order and appear only for invalid lists.
    for (const auto& [caso, pref] : listas()) {
        if (caso->linea)
            aviso += std::string("\n") + caso->linea;
    }
    // Saved, the file holds the codes kept.
    AbrirCambiadoYSalvar(f, aviso, [&] {
        for (const auto& [caso, pref] : listas()) {
            // All 41 bytes are compared, so bytes after a dropped code must be zero too.
            char esperado[41] = {};
            std::strcpy(esperado, caso->queda);
            EXPECT_EQ(std::string(pref, 41), std::string(esperado, 41)) << caso->guardado;
        }
    });
}

// Marks that are none of the seven (the zero bytes a table without marks
// left, a blank, another program's letters) would be refused at generation
// with nothing in the grids to correct: each string is told when the file
// opens and its marks are free; the data set counts as changed and saving
// writes them free. A room's building longer than its one character is cut,
// told too.
TEST_F(ArchivoDatosTest, LasMarcasQueNoSonMarcasYUnEdificioLargoSeDicenAlAbrir)
{
    struct Cuadro {
        std::string guardado; // 2 days of 3 periods: 12 marks
        std::string queda;
    };
    const Cuadro grupos[] = {{"..x.p.......", "..x.p......."},
                             {std::string(6, '\0') + "......", "............"}};
    const Cuadro profes[] = {{"xxxxxx..X..?", "xxxxxx......"}, {"......pppppp", "......pppppp"}};
    const Cuadro aula = {"  .a.d.o....", "...a.d.o...."};

    Imagen f;
    bytes::Anadir(f, CabeceraEjemplo(2, 1));
    bytes::Anadir(f, NomAsgD("Matem\xE1ticas", "MAT", "MATEMAT", 3, 0x112233, 4, 0xFF));
    bytes::Anadir(f, NomAsgD("Lengua", "LEN", "LENGUA", 1, 0x00FF00, 5, 0));
    bytes::Anadir(f, GrupoD(10, "", "", "1", "A", "1A", 30, ""));
    bytes::Anadir(f, GrupoD(20, "", "", "2", "B", "2B", 25, ""));
    for (const Cuadro& c : grupos)
        bytes::Anadir(f, c.guardado);
    bytes::Anadir(f, ProfD(10, "Ana", "PB01", 5, 2, "", ""));
    bytes::Anadir(f, ProfD(20, "Luis", "PB02", 4, 1, "", ""));
    for (const Cuadro& c : profes)
        bytes::Anadir(f, c.guardado);
    // Two characters written into the one-byte building field and past it.
    bytes::Anadir(f, AulaD(10, "Aula 1", "A1", 35, 'B', "").Texto(50, "B2"));
    bytes::Anadir(f, aula.guardado);
    bytes::Anadir(f, FilaAsigD({.asig = "MAT", .grup = "1A", .nhoras = "1", .sesi = "1"}));
    bytes::Anadir(f, AsigProfD("LEN", "BAC", "2", {{"PB01", 1}}));
    bytes::Ceros(f, 1200);
    Conexiones(f);

    // Cut texts come before the marks section. Each marks line gives the count and the first bad
    // mark with its day and period.
    const std::string aviso =
        "Al abrir DATOS.DAT no todo se ha podido tomar tal como estaba en el archivo.\n\n"
        "Estos textos no caben en su campo y se han cortado:"
        "\nAulas, fila 1 (A1), campo EDIFICIO: \"B2\" queda \"B\"\n\n"
        "Marcas del cuadro horario que no eran marcas, que se toman como libres (\".\"):"
        "\nGrupos, fila 2 (2B): 6 marcas que no eran marcas (la primera, el byte 0, en el día 1, hora 1)"
        "\nProfes., fila 1 (PB01): 2 marcas que no eran marcas (la primera, \"X\", en el día 2, hora 2)"
        "\nAulas, fila 1 (A1): 2 marcas que no eran marcas (la primera, un blanco, en el día 1, hora 1)";
    // Saved, the file holds valid marks only.
    AbrirCambiadoYSalvar(f, aviso, [&] {
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(std::string(ListaGrup[i].Cuadro, 12), grupos[i].queda);
            EXPECT_EQ(std::string(ListaProf[i].Cuadro, 12), profes[i].queda);
        }
        EXPECT_EQ(std::string(ListaAula[0].Cuadro, 12), aula.queda);
        // The building is checked through DEPART: "B" and its terminator.
        EXPECT_EQ(std::string(ListaAula[0].DEPART, 2), std::string("B\0", 2));
    });
}

// A text that fills its whole field with no terminator is cut to what the
// data set's field holds, and named when the file opens; the comment, whose
// buffer holds it, is kept whole.
TEST_F(ArchivoDatosTest, CadaTextoLeidoTerminaEnNul)
{
    Imagen f;
    // 1 day of 1 period, so each marks string is ".."; one subject, one group, one teacher, no
    // room and one row.
    bytes::Anadir(f, Cabecera("TALVEX-VD.15E", {1, 1, 0, 0, 5, 2, 1, 1, 1, 0, 1, 0, 0, 0, 0}));
    Registro nom(68);
    // The name, abbreviation and second abbreviation fill their fields with no terminator in any.
    nom.Llenar(0, 41, 'N').Llenar(41, 5, 'A').Llenar(46, 9, 'B');
    bytes::Anadir(f, nom);
    // Code lists: ten valid codes and no terminator.
    std::string diezCodigos;
    // 10 × 4 = 40 bytes of valid codes, then a stray 'P' as byte 41.
    for (int k = 0; k < 10; ++k)
        diezCodigos += "@x02";
    diezCodigos += 'P';
    Registro grupo(144);
    grupo.Llenar(2, 41, 'G').Llenar(43, 5, 'K').Texto(92, diezCodigos.c_str());
    bytes::Anadir(f, grupo);
    bytes::Anadir(f, std::string(".."));
    Registro prof(144);
    prof.Llenar(2, 41, 'R').Llenar(43, 5, 'K').Llenar(50, 41, 'D').Texto(92, diezCodigos.c_str());
    bytes::Anadir(f, prof);
    bytes::Anadir(f, std::string(".."));
    Registro fila(106);
    // The row's texts fill their fields; the hours are all '9'.
    fila.Llenar(0, 20, 'F').Llenar(21, 4, '9').Llenar(25, 15, '2').Llenar(50, 15, '2').Texto(65, diezCodigos.c_str());
    fila.I16(44, 29999).I16(48, 29999);
    bytes::Anadir(f, fila);
    Registro comentario(1200);
    comentario.Llenar(0, 1200, 'C');
    bytes::Anadir(f, comentario);
    Conexiones(f);

    // Any text is accepted, and the box shown is read back from Cajas().
    mensajes_.Espera(ui::IDOK);
    ASSERT_EQ(CargarDatos(Fichero(f)), 1);
    ASSERT_EQ(mensajes_.Cajas().size(), 1u);
    const std::string aviso = mensajes_.Cajas()[0].texto;
    for (const char* linea :
         {"Nombres de asig, fila 1 (AAAA), campo NOMBRE: \"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\" queda "
          "\"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\"",
          "Nombres de asig, fila 1 (AAAA), campo ABREV: \"AAAAA\" queda \"AAAA\"",
          "Nombres de asig, fila 1 (AAAA), campo ABREV8: \"BBBBBBBBB\" queda \"BBBBBBBB\"",
          "Grupos, fila 1 (KKKK), campo TURNO: \"GG\" queda \"G\"", "Grupos, fila 1 (KKKK), campo GRUPO: \"GG\" queda \"G\"",
          "Profes., fila 1 (KKKK), campo DEPART: ", "Asignaturas, fila 1 (FFFF), campo AULA: \"FFFFF\" queda \"FFFF\""})
        EXPECT_NE(aviso.find(linea), std::string::npos) << linea << "\n" << aviso;
    // Eighteen in all: three of the subject, five of the group, three of the
    // teacher, seven of the row; none for the code lists, whose ten codes
    // are whole, nor for the comment.
    EXPECT_NE(aviso.find("Y 3 más."), std::string::npos) << aviso;
    // The stray 'P' of each list is dropped without a line.
    EXPECT_EQ(aviso.find("PREF"), std::string::npos) << aviso;
    // 41 bytes stored, 40 kept.
    EXPECT_EQ(std::strlen(ListaNomAsg[0].NOMBRE), 40u);
    EXPECT_STREQ(ListaNomAsg[0].ABREV, "AAAA");
    EXPECT_STREQ(ListaNomAsg[0].ABREV8, "BBBBBBBB");
    EXPECT_STREQ(ListaGrup[0].TURNO, "G");
    EXPECT_STREQ(ListaGrup[0].NIVEL, "GGGGG");
    EXPECT_STREQ(ListaGrup[0].CURSO, "GGG");
    EXPECT_STREQ(ListaGrup[0].GRUPO, "G");
    EXPECT_STREQ(ListaGrup[0].ABREV, "KKKK");
    EXPECT_EQ(std::strlen(ListaGrup[0].PREF), 40u);
    EXPECT_EQ(std::strlen(ListaProf[0].NOMBRE), 40u);
    EXPECT_EQ(std::strlen(ListaProf[0].DEPART), 40u);
    const FilaAsig* r = ObtenerFilaAsig(0);
    EXPECT_STREQ(r->ASIG, "FFFF");
    EXPECT_STREQ(r->AULA, "FFFF");
    // Four '9's in a field that keeps three.
    EXPECT_STREQ(r->NHORAS, "999");
    EXPECT_EQ(std::strlen(r->SESI), 14u);
    EXPECT_EQ(std::strlen(r->SESICON), 14u);
    EXPECT_EQ(std::strlen(r->PREF), 40u);
    // The comment keeps all 1200 bytes.
    EXPECT_EQ(std::string(ComentarioDatos, TAM_COMENTARIO), std::string(1200, 'C'));
    ASSERT_EQ(SalvarDatos(carpeta_ / "OTRO.DAT"), 1);
    const Imagen g = bytes::LeerFichero(carpeta_ / "OTRO.DAT");
    ASSERT_EQ(g.size(), f.size());
    // The saved comment sits just before the 16000 bytes of connections, still all 'C'.
    EXPECT_EQ(Imagen(g.end() - 16000 - 1200, g.end() - 16000), Imagen(1200, 'C'));
}

TEST_F(ArchivoDatosTest, NivelCursoYGrupoVaciosSeTomanDeLaAbreviatura)
{
    struct Caso {
        const char* abrev;
        const char* nivel;
        const char* curso;
        const char* grupo;
    };
    // "ES2B" gives level ES, course 2 and group B; "1BA" takes its last two characters as course
    // and group; "2C" and "X" reuse a character where the abbreviation is short; an empty
    // abbreviation gives empty fields.
    const Caso casos[] = {{"2C", "2", "2", "C"}, {"ES2B", "ES", "2", "B"}, {"X", "X", "X", "X"},
                          {"1BA", "1", "B", "A"}, {"", "", "", ""}};
    Imagen f;
    // Six groups of 1 day by 1 period, so 6 × 2 = 12 marks follow.
    bytes::Anadir(f, Cabecera("TALVEX-VD.15E", {1, 1, 0, 0, 5, 2, 0, 6, 0, 0, 0, 0, 0, 0, 0}));
    for (const Caso& c : casos)
        bytes::Anadir(f, GrupoD(0, "", "", "", "", c.abrev, 0, ""));
    // Only the course set: kept as it is, nothing derived.
    bytes::Anadir(f, GrupoD(0, "", "", "3", "", "4D", 0, ""));
    bytes::Anadir(f, std::string(12, '.'));
    bytes::Ceros(f, 1200);
    Conexiones(f);
    ASSERT_EQ(CargarDatos(Fichero(f)), 1);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(casos[i].abrev);
        EXPECT_STREQ(ListaGrup[i].NIVEL, casos[i].nivel);
        EXPECT_STREQ(ListaGrup[i].CURSO, casos[i].curso);
        EXPECT_STREQ(ListaGrup[i].GRUPO, casos[i].grupo);
    }
    EXPECT_STREQ(ListaGrup[5].NIVEL, "");
    EXPECT_STREQ(ListaGrup[5].CURSO, "3");
    EXPECT_STREQ(ListaGrup[5].GRUPO, "");
}

TEST_F(ArchivoDatosTest, LaSemanaEsLaDeLaCabeceraAunqueLaConfiguracionDigaOtra)
{
    // The example's week: 5 days of 6 periods, breaks 3, teachers' hours 5 and 1.
    const std::string ejemplo = std::string(MORVADIN_SOURCE_DIR) + "/examples/instituto.DAT";
    // The example data set kept with the sources.
    const Imagen original = bytes::LeerFichero(ejemplo);
    ASSERT_FALSE(original.empty());
    const std::string ruta = Fichero(original, "INSTITUTO.DAT");
    const std::string cfg = carpeta_ / "INSTITUTO.CFG";
    ASSERT_EQ(CargarDatos(ruta), 1);
    auto semanaActual = [] {
        return std::vector<int32_t>{NumDias, NumHoras, Corte1, Corte2, Corte3, Corte4, Corte5, Corte6,
                                    MaxHorasProfDia, MinHorasProfDia};
    };
    const std::vector<int32_t> semana = semanaActual();
    // Its breaks and teacher minimum are known, so the settings files below can carry other
    // values.
    ASSERT_EQ(Corte1, 3);
    ASSERT_EQ(MinHorasProfDia, 1);

    // Settings files beside it: random bytes, another week, the same days
    // and periods with other breaks and hours.
    Imagen azar(TamanoConfiguracion);
    // A fixed seed gives the same bytes on every run.
    std::mt19937 generador(7);
    for (uint8_t& x : azar)
        x = static_cast<uint8_t>(generador());
    ConfiguracionPorDefecto();
    NumDias = 7;
    NumHoras = 20;
    Corte1 = 9;
    // A whole other week encoded as a settings file.
    const Imagen otraSemana = CodificarConfiguracion();
    ConfiguracionPorDefecto();
    Corte1 = 1;
    MinHorasProfDia = 2;
    // The same week with another break and teacher minimum.
    const Imagen otrosCortes = CodificarConfiguracion();
    for (const Imagen& configuracion : {azar, otraSemana, otrosCortes}) {
        bytes::EscribirFichero(cfg, configuracion);
        // Whatever INSTITUTO.CFG holds, the load gives the header's week.
        ASSERT_EQ(CargarDatos(ruta), 1);
        // The data set is the data file's alone: the same week, and saved
        // again it is the same file.
        EXPECT_EQ(semanaActual(), semana);
        ASSERT_EQ(SalvarDatos(carpeta_ / "COPIA.DAT"), 1);
        EXPECT_EQ(bytes::LeerFichero(carpeta_ / "COPIA.DAT"), original);
    }
}

TEST_F(ArchivoDatosTest, UnDatoSinConfiguracionPropiaConservaLaAnteriorConTodaLaSemana)
{
    // The cells' fonts must exist before anything writes through ConfigCeldas[].Fuente.
    CrearFuentesCeldas();
    ConfiguracionPorDefecto();
    // A school of 9 periods, and the settings file it will have later: other
    // words, backup and views.
    Imagen nueve;
    bytes::Anadir(nueve, Cabecera("TALVEX-VD.15E", {5, 9, 0, 0, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    bytes::Ceros(nueve, 1200);
    Conexiones(nueve);
    bytes::CarpetaTemporal otra;
    // A second folder for the 9-period data set. Its settings file is written under another name,
    // so at first it is not found.
    const std::string rutaNueve = otra / "NUEVE.DAT";
    bytes::EscribirFichero(rutaNueve, nueve);
    std::strcpy(NombreRespaldo, "SUYO");
    std::strcpy(NombresDias[0], "MONTAG");
    std::strcpy(ConfigCeldas[2].Fuente->Nombre, "Serif");
    ConfigCeldas[2].Desde = 4;
    ConfigCeldas[2].Hasta = 6;
    ASSERT_TRUE(EscribirConfiguracion(otra / "APARTE.CFG"));

    // A school of 3 periods with a settings file of its own, then the
    // settings the planner changed while it was open.
    const std::string ruta = Fichero(DatosEjemplo());
    ConfiguracionPorDefecto();
    NumDias = 2;
    NumHoras = 3;
    for (ConfigCelda& c : ConfigCeldas) {
        c.Desde = 2;
        c.Hasta = 3;
    }
    // DATOS.CFG beside DATOS.DAT limits every view to periods 2 to 3.
    ASSERT_TRUE(EscribirConfiguracion(carpeta_ / "DATOS.CFG"));
    ASSERT_EQ(CargarDatos(ruta), 1);
    // Settings changed while DATOS.DAT is loaded.
    std::strcpy(NombreRespaldo, "MIRESPALDO");
    MinutosRespaldo = 7.0;
    std::strcpy(NombresDias[0], "LUNDI");
    std::strcpy(TextoGrup, "CLASE");
    std::strcpy(ConfigCeldas[2].Fuente->Nombre, "Courier");
    std::strcpy(ConfigCeldas[2].Columnas[0], "Au4");
    ConfigCeldas[2].NLin = 4;
    ReorganizarAuto = 0;

    // Without a settings file of its own: everything kept, every view over
    // the whole of the longer week, the folder of the data file.
    std::strcpy(FicheroDatos, rutaNueve.c_str());
    ASSERT_EQ(CargarDatos(), 1);
    EXPECT_EQ(NumHoras, 9);
    EXPECT_STREQ(NombreRespaldo, "MIRESPALDO");
    EXPECT_EQ(MinutosRespaldo, 7.0);
    EXPECT_STREQ(NombresDias[0], "LUNDI");
    EXPECT_STREQ(TextoGrup, "CLASE");
    EXPECT_STREQ(ConfigCeldas[2].Fuente->Nombre, "Courier");
    EXPECT_STREQ(ConfigCeldas[2].Columnas[0], "Au4");
    EXPECT_EQ(ConfigCeldas[2].NLin, 4);
    EXPECT_EQ(ReorganizarAuto, 0);
    for (const ConfigCelda& c : ConfigCeldas) {
        // Views are widened to the whole 9-period week.
        EXPECT_EQ(c.Desde, 1);
        EXPECT_EQ(c.Hasta, 9);
    }
    EXPECT_EQ(std::string(DirDatos), otra.Ruta());

    // With one: the file's.
    ASSERT_TRUE(core::Renombrar(otra / "APARTE.CFG", otra / "NUEVE.CFG"));
    // NUEVE.CFG now exists beside NUEVE.DAT.
    ASSERT_EQ(CargarDatos(), 1);
    EXPECT_STREQ(NombreRespaldo, "SUYO");
    // 10.0 and the words below are what APARTE.CFG got from ConfiguracionPorDefecto before it was
    // written.
    EXPECT_EQ(MinutosRespaldo, 10.0);
    EXPECT_STREQ(NombresDias[0], "MONTAG");
    EXPECT_STREQ(TextoGrup, "GRUPO");
    EXPECT_STREQ(ConfigCeldas[2].Fuente->Nombre, "Serif");
    EXPECT_STREQ(ConfigCeldas[2].Columnas[0], "As4");
    EXPECT_EQ(ConfigCeldas[2].Desde, 4);
    EXPECT_EQ(ConfigCeldas[2].Hasta, 6);
    EXPECT_EQ(ReorganizarAuto, 1);
    // Back to the default settings for later tests.
    ConfiguracionPorDefecto();
}

TEST_F(ArchivoDatosTest, SinEspacioNadaSeEscribe)
{
    const std::string ruta = Fichero(DatosEjemplo());
    ASSERT_EQ(CargarDatos(ruta), 1);
    DatosModificados = 1;
    // The file on disk is replaced with 5 bytes, and a failed save must leave them.
    bytes::EscribirFichero(ruta, Imagen{'V', 'I', 'E', 'J', 'O'});
    // The next write fails at the free-space step.
    core::InyectarFalloEscritura(core::Paso::Espacio);
    mensajes_.Espera(ui::IDOK, "ESPACIO INSUFICIENTE EN DISCO");
    EXPECT_EQ(SalvarDatos(), 0);
    EXPECT_EQ(bytes::LeerFichero(ruta), (Imagen{'V', 'I', 'E', 'J', 'O'}));
    // The changed flag stays set after a failed save.
    EXPECT_EQ(DatosModificados, 1);
}

TEST_F(ArchivoDatosTest, LaEscrituraConfirmaAntesLaPaginaDeDatos)
{
    int confirmadas = 0;
    // This hook runs once, before the data are written, and edits the comment.
    Enlaces.CargarPaginaActiva = [&] {
        ++confirmadas;
        std::strcpy(ComentarioDatos, "editado");
    };
    std::strcpy(FicheroDatos, (carpeta_ / "PAGINA.DAT").c_str());
    ASSERT_EQ(SalvarDatos(), 1);
    EXPECT_EQ(confirmadas, 1);
    ASSERT_EQ(CargarDatos(), 1);
    // The edit made in the hook is in the saved file.
    EXPECT_STREQ(ComentarioDatos, "editado");
}

} // namespace
