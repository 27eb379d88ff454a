// Files that are not what their reader or writer expects: pipes and devices,
// files larger than their format allows, reads that run out of memory,
// symbolic links, missing folders and the leftovers of a killed save. The old
// files stay, the data set in memory stays, and the message is the exact one.
#include "model/Datos.h"
#include "platform/core/Archivos.h"
#include "shell/ArchivoComentarios.h"
#include "shell/ArchivoDatos.h"
#include "shell/ArchivoSolucion.h"
#include "shell/Configuracion.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"
#include "archivo_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define MORVADIN_CON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVADIN_CON_ASAN 1
#endif
#endif

using bytes::Imagen;
using bytes::Registro;

namespace {

const char* const kImposibleDatos = "Imposible abrir archivo.";
const char* const kImposibleSolucion = "Imposible abrir archivo";
const char* const kImposibleComentarios = "Imposible abrir archivo de comentarios";
const char* const kNoCabe = "Este archivo no cabe en la memoria.";
const char* const kNoCaben =
    "Este resultado no caben en la memoria de TALVEX en su actual configuración. Consulte el manual.";

// A version D data file of 5 days and 6 periods with one subject, group,
// teacher and room, none of them those of the data set in memory.
Imagen DatosPequenos()
{
    Imagen f;
    bytes::Anadir(f, std::string("TALVEX-VD.15E 5 6 0 0 5 2 1 1 1 1 0 0 0 0 0 "));
    bytes::Anadir(f, Registro(68).Texto(0, "Historia").Texto(41, "HIS").U8(55, 1));
    bytes::Anadir(f, Registro(144).I16(0, 10).Texto(43, "2C"));
    bytes::Anadir(f, std::string(60, '.'));
    bytes::Anadir(f, Registro(144).I16(0, 10).Texto(2, "Eva").Texto(43, "PB09").Texto(50, "Letras"));
    bytes::Anadir(f, std::string(60, 'x'));
    bytes::Anadir(f, Registro(144).I16(0, 10).Texto(2, "Aula 9").Texto(43, "A9"));
    bytes::Anadir(f, std::string(60, '.'));
    bytes::Ceros(f, 1200 + 1000 * 16);
    return f;
}

// Every capacity full, the longest week: the largest data file there can be.
Imagen DatosLlenos()
{
    Imagen f;
    bytes::Anadir(f, std::string("TALVEX-VD.15E 7 20 0 0 5 2 400 400 400 400 6000 0 0 0 500 "));
    bytes::Ceros(f, 400 * 68);
    for (int k = 0; k < 3; ++k) {
        bytes::Ceros(f, 400 * 144);
        bytes::Anadir(f, std::string(400 * 280, '.'));
    }
    bytes::Ceros(f, 6000 * 106 + 500 * 85 + 1200 + 1000 * 16);
    return f;
}

// A solution file of one session of the data set in memory, and a companion
// with one cell text.
Imagen SolucionPequena()
{
    Imagen f;
    bytes::Anadir(f, std::string("TALVEX-VD.15E 0 "));
    bytes::Anadir(f, Registro(68).Texto(0, "MAT").Texto(5, "1A").Texto(10, "PB01").I16(50, 4).U8(52, 2));
    bytes::Ceros(f, 1200);
    return f;
}

Imagen TextosPequenos()
{
    Imagen f;
    bytes::Anadir(f, std::string("TALVEX-VD.15E 1 "));
    bytes::Anadir(f, Registro(148).I16(0, 3).Texto(7, "1A").Texto(17, "uno"));
    return f;
}

bool EsTuberia(const std::string& ruta)
{
    struct stat st;
    return lstat(ruta.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

class ArchivoRobustezTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::ReiniciarModelo();
        prueba::AnadirNomAsg("MAT");
        prueba::AnadirGrup("1A");
        prueba::AnadirProf("PB01");
        prueba::AnadirAula("A1");
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "PB01", .aula = "A1", .nhoras = "2", .sesi = "2"});
        prueba::AnadirSesion({.fila = 0, .asig = 0, .grup = 0, .prof = 0, .aula = 0});
        TextoCelda& t = *ObtenerTextoCelda(0);
        t.Hueco = 5;
        std::strcpy(t.Lineas[0], "en memoria");
        std::strcpy(ComentarioDatos, "datos en memoria");
        HayDatos = 1;
        HaySolucion = 1;
        DatosModificados = 1;
        SolucionModificada = 1;
        enlaces_ = Enlaces;
        Enlaces = EnlacesArchivos{};
        std::strcpy(FicheroDatos, (carpeta_ / "DATOS.DAT").c_str());
        std::strcpy(FicheroSolucion, carpeta_.Ruta().c_str());
        core::QuitarFallos();
        datos_ = HuellaDatos();
        solucion_ = HuellaSolucion();
    }
    void TearDown() override
    {
        core::QuitarFallos();
        Enlaces = enlaces_;
    }

    // The data set and the solution in memory as the writers put them, to
    // tell that a failed read left them as they were.
    Imagen HuellaDatos() { return Huella([](const std::string& r) { SalvarDatos(r + ".DAT"); }, {".DAT"}); }
    Imagen HuellaSolucion()
    {
        return Huella([](const std::string& r) { SalvarSolucion(r + ".R01"); }, {".R01", ".T01"});
    }
    Imagen Huella(const std::function<void(const std::string&)>& salvar, std::initializer_list<const char*> extensiones)
    {
        const uint8_t datos = DatosModificados, solucion = SolucionModificada;
        const std::string carpeta = carpeta_ / "huella";
        std::filesystem::create_directory(carpeta);
        salvar(carpeta + "/H");
        Imagen h;
        for (const char* ext : extensiones)
            bytes::Anadir(h, bytes::LeerFichero(carpeta + "/H" + ext));
        std::filesystem::remove_all(carpeta);
        DatosModificados = datos;
        SolucionModificada = solucion;
        return h;
    }
    void ExpectDatosIntactos()
    {
        EXPECT_EQ(HuellaDatos(), datos_);
        EXPECT_EQ(HayDatos, 1);
        EXPECT_EQ(DatosModificados, 1);
    }
    void ExpectTodoIntacto()
    {
        ExpectDatosIntactos();
        EXPECT_EQ(HuellaSolucion(), solucion_);
        EXPECT_EQ(HaySolucion, 1);
        EXPECT_EQ(SolucionModificada, 1);
    }
    std::string Fichero(const Imagen& f, const std::string& nombre)
    {
        const std::string ruta = carpeta_ / nombre;
        bytes::EscribirFichero(ruta, f);
        return ruta;
    }
    std::string Tuberia(const std::string& nombre)
    {
        const std::string ruta = carpeta_ / nombre;
        EXPECT_EQ(mkfifo(ruta.c_str(), 0600), 0);
        return ruta;
    }

    bytes::CarpetaTemporal carpeta_;
    MensajesGuion mensajes_;
    EnlacesArchivos enlaces_;
    Imagen datos_, solucion_;
};

// A named pipe (which no one writes) or a device chosen as any file of the
// program is refused at once, with the reader's own "cannot open" message.
TEST_F(ArchivoRobustezTest, UnaTuberiaOUnDispositivoNoSeEsperanYSeRechazan)
{
    struct Caso {
        const char* nombre;
        std::function<void()> leer;
        std::vector<const char*> mensajes;
    };
    const std::string tuboDatos = Tuberia("TUBO.DAT");
    const std::string tuboSolucion = Tuberia("TUBO.R01");
    const std::string tuboComentarios = Tuberia("TUBO.ZOM");
    const std::string tuboConfiguracion = Tuberia("TUBO.CFG");
    const std::vector<Caso> casos = {
        {"datos", [&] { EXPECT_EQ(CargarDatos(tuboDatos), 0); }, {kImposibleDatos}},
        {"dispositivo", [] { EXPECT_EQ(CargarDatos("/dev/zero"), 0); }, {kImposibleDatos}},
        {"solucion", [&] { EXPECT_EQ(CargarSolucion(tuboSolucion), 0); }, {kImposibleSolucion}},
        {"comentarios",
         [&] {
             std::strcpy(FicheroDatos, tuboDatos.c_str());
             EXPECT_EQ(CargarComentario(ListaProf, 0), COMENTARIO_ILEGIBLE);
             std::strcpy(ComentarioHorario, "no se guarda");
             SalvarComentario(ListaProf, 0);
             std::strcpy(FicheroDatos, (carpeta_ / "DATOS.DAT").c_str());
         },
         {kImposibleComentarios, kImposibleComentarios, "Imposible abrir archivo de comentarios."}},
        // The settings reader shows nothing, and keeps a pipe it is no file to delete.
        {"configuracion",
         [&] {
             LeerConfiguracion(tuboConfiguracion, 1);
             LeerConfiguracion(tuboConfiguracion, 2);
         },
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char* m : c.mensajes)
            mensajes_.Espera(ui::IDOK, m);
        c.leer();
        EXPECT_TRUE(mensajes_.Agotado());
        ExpectTodoIntacto();
    }
    for (const std::string& t : {tuboDatos, tuboSolucion, tuboComentarios, tuboConfiguracion})
        EXPECT_TRUE(EsTuberia(t)) << t;

    // A pipe as the companion: the solution is refused as for any companion
    // that cannot be opened; the data set stays.
    Fichero(SolucionPequena(), "CON.R01");
    const std::string tuboTextos = Tuberia("CON.T01");
    mensajes_.Espera(ui::IDOK, kImposibleSolucion);
    EXPECT_EQ(CargarSolucion(carpeta_ / "CON.R01"), 0);
    EXPECT_EQ(HaySolucion, 0);
    ExpectDatosIntactos();
    EXPECT_TRUE(EsTuberia(tuboTextos));
}

// A file larger than its format can be with the capacities is refused by its
// size before anything is read; a file of the largest size is read. The
// companion, the settings and the comments read only what they use.
TEST_F(ArchivoRobustezTest, UnFicheroMayorQueSuFormatoNoSeLee)
{
    const std::string datos = Fichero(DatosPequenos(), "GRANDE.DAT");
    std::filesystem::resize_file(datos, int64_t(1) << 30);
    const std::string solucion = Fichero(SolucionPequena(), "GRANDE.R01");
    std::filesystem::resize_file(solucion, int64_t(1) << 30);
    mensajes_.Espera(ui::IDOK, kNoCabe);
    EXPECT_EQ(CargarDatos(datos), 0);
    mensajes_.Espera(ui::IDOK, kNoCaben);
    EXPECT_EQ(CargarSolucion(solucion), 0);
    ExpectTodoIntacto();
    EXPECT_EQ(core::Tamano(datos), int64_t(1) << 30);
    EXPECT_EQ(core::Tamano(solucion), int64_t(1) << 30);

    // A companion holds at most 2000 records: bytes past them are not read.
    Fichero(SolucionPequena(), "TEXTOS.R01");
    const std::string textos = Fichero(TextosPequenos(), "TEXTOS.T01");
    std::filesystem::resize_file(textos, int64_t(1) << 30);
    ASSERT_EQ(CargarSolucion(carpeta_ / "TEXTOS.R01"), 1);
    EXPECT_EQ(ObtenerTextoCelda(0)->Hueco, 3);
    EXPECT_STREQ(ObtenerTextoCelda(0)->Lineas[0], "uno");
    EXPECT_EQ(ObtenerSesion(0)->Hueco, 4);

    // The settings are their first 4666 bytes.
    std::strcpy(TextoHorario, "DEL FICHERO");
    ASSERT_TRUE(EscribirConfiguracion(carpeta_ / "GRANDE.CFG"));
    std::filesystem::resize_file(carpeta_ / "GRANDE.CFG", int64_t(1) << 30);
    std::strcpy(TextoHorario, "OTRO");
    LeerConfiguracion(carpeta_ / "GRANDE.CFG", 1);
    EXPECT_STREQ(TextoHorario, "DEL FICHERO");

    // The comments file is read record by record, whatever its size: a
    // comment after four megabytes of other records is found and rewritten.
    std::strcpy(FicheroDatos, (carpeta_ / "COM.DAT").c_str());
    Imagen zom;
    bytes::Anadir(zom, std::string("TALVEX-VD.15E "));
    const int64_t antes = (int64_t(4) << 20) / 316;
    for (int64_t k = 0; k < antes; ++k)
        bytes::Anadir(zom, Registro(316).U8(0, 'G').Texto(1, "Z9"));
    bytes::Anadir(zom, Registro(316).U8(0, 'P').Texto(1, "PB01").Texto(6, "viejo"));
    Fichero(zom, "COM.ZOM");
    EXPECT_EQ(CargarComentario(ListaProf, 0), antes);
    EXPECT_STREQ(ComentarioHorario, "viejo");
    std::strcpy(ComentarioHorario, "nuevo");
    SalvarComentario(ListaProf, 0);
    EXPECT_EQ(CargarComentario(ListaProf, 0), antes);
    EXPECT_STREQ(ComentarioHorario, "nuevo");
    const Imagen despues = bytes::LeerFichero(carpeta_ / "COM.ZOM");
    ASSERT_EQ(despues.size(), zom.size());
    EXPECT_TRUE(std::equal(zom.begin(), zom.end() - 316, despues.begin()));
}

TEST_F(ArchivoRobustezTest, UnFicheroDeLaMayorCapacidadSeLee)
{
    // The largest file is read; with more bytes after it, it is refused.
    Imagen f = DatosLlenos();
    const std::string lleno = Fichero(f, "LLENO.DAT");
    bytes::Ceros(f, TAM_CABECERA_MAXIMA);
    const std::string demasiado = Fichero(f, "DEMASIADO.DAT");

    mensajes_.Espera(ui::IDOK, kNoCabe);
    EXPECT_EQ(CargarDatos(demasiado), 0);
    ExpectTodoIntacto();
    // Its subjects' weights of 0 become 1, told.
    mensajes_.Espera(ui::IDOK);
    ASSERT_EQ(CargarDatos(lleno), 1);
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(ListaNomAsg[399].POND, 1);
    EXPECT_EQ(NumGrup, 400);
    EXPECT_EQ(NumFilasAsig, 6000);
    EXPECT_EQ(HuecosSemana(), 280);
}

// An allocation that fails anywhere in the data-file reader leaves the data
// set in memory as it was: the file's buffer, the copy of the model put
// aside, each mark string and grid (whose message names its place), and
// whatever a call into the windows allocates half-way.
TEST_F(ArchivoRobustezTest, SinMemoriaAlLeerLosDatosQuedanComoEstaban)
{
    const std::string ruta = Fichero(DatosPequenos(), "OTROS.DAT");
    const Imagen fichero = bytes::LeerFichero(ruta);
    struct Caso {
        int enReserva; // the allocation checkpoint that fails, 0 none
        std::function<void()> enlace;
        const char* mensaje;
    };
    auto sinMemoria = [] { throw std::bad_alloc(); };
    const std::vector<Caso> casos = {
        {1, nullptr, kNoCabe}, // the file's buffer
        {2, nullptr, kNoCabe}, // the model put aside
        {3, nullptr, "MEMORIA INSUFICIENTE EN LEER 1"},
        {4, nullptr, "MEMORIA INSUFICIENTE EN LEER 2"},
        {5, nullptr, "MEMORIA INSUFICIENTE EN LEER 3"},
        {6, nullptr, "MEMORIA INSUFICIENTE EN LEER 4"},
        {7, nullptr, "MEMORIA INSUFICIENTE EN LEER 5"},
        {8, nullptr, "MEMORIA INSUFICIENTE EN LEER 6"},
        {0, sinMemoria, kNoCabe}, // the department table, between the blocks
        {0, sinMemoria, kNoCabe}, // the title, once the flags and names are set
    };
    for (std::size_t k = 0; k < casos.size(); ++k) {
        const Caso& c = casos[k];
        SCOPED_TRACE(k);
        Enlaces = EnlacesArchivos{};
        if (k == 8)
            Enlaces.DepartamentoLeido = [&c](const char*) { c.enlace(); };
        if (k == 9)
            Enlaces.RefrescarTitulo = c.enlace;
        core::InyectarFalloMemoria(c.enReserva);
        mensajes_.Espera(ui::IDOK, c.mensaje);
        EXPECT_EQ(CargarDatos(ruta), 0);
        core::QuitarFallos();
        Enlaces = EnlacesArchivos{};
        ExpectTodoIntacto();
        EXPECT_STREQ(FicheroSolucion, carpeta_.Ruta().c_str());
        EXPECT_EQ(bytes::LeerFichero(ruta), fichero);
    }
    ASSERT_EQ(CargarDatos(ruta), 1);
    EXPECT_STREQ(ListaGrup[0].ABREV, "2C");
    EXPECT_EQ(ListaProf[0].Cuadro[59], 'x');
}

TEST_F(ArchivoRobustezTest, SinMemoriaAlLeerLaSolucionOLaConfiguracion)
{
    const std::string ruta = Fichero(SolucionPequena(), "OTRA.R01");
    Fichero(TextosPequenos(), "OTRA.T01");
    // Before the solution in memory is touched: it stays.
    core::InyectarFalloMemoria(1);
    mensajes_.Espera(ui::IDOK, kNoCaben);
    EXPECT_EQ(CargarSolucion(ruta), 0);
    ExpectTodoIntacto();
    // Once it was emptied it is left empty, as after any failed read; the
    // data set stays.
    Enlaces.LineaTextoCeldaLeida = [](const char*) { throw std::bad_alloc(); };
    mensajes_.Espera(ui::IDOK, kNoCaben);
    EXPECT_EQ(CargarSolucion(ruta), 0);
    EXPECT_EQ(HaySolucion, 0);
    ExpectDatosIntactos();

    // The settings reader stays silent and changes nothing.
    ASSERT_TRUE(EscribirConfiguracion(carpeta_ / "OTRA.CFG"));
    std::strcpy(TextoHorario, "EN MEMORIA");
    core::InyectarFalloMemoria(1);
    LeerConfiguracion(carpeta_ / "OTRA.CFG", 2);
    EXPECT_STREQ(TextoHorario, "EN MEMORIA");
}

// The same under a real limit of the address space, in a child process that
// starts afresh (memory freed by earlier tests would serve the reads without
// touching the limit). The address sanitizer reserves more address space than
// any such limit: there the injected failures above stand for it.
TEST_F(ArchivoRobustezTest, ConLaMemoriaLimitadaNadaSePierde)
{
#ifdef MORVADIN_CON_ASAN
    GTEST_SKIP() << "RLIMIT_AS no funciona con AddressSanitizer; lo cubren las reservas inyectadas";
#else
    const std::string enorme = Fichero(DatosPequenos(), "ENORME.DAT");
    std::filesystem::resize_file(enorme, int64_t(1) << 30);
    const std::string lleno = Fichero(DatosLlenos(), "LLENO.DAT");
    std::strcpy(FicheroDatos, (carpeta_ / "COM.DAT").c_str());
    Fichero(Imagen(14, ' '), "COM.ZOM");
    std::filesystem::resize_file(carpeta_ / "COM.ZOM", int64_t(256) << 20);

    class Grabadora : public ui::ServicioMensajes {
    public:
        int Mostrar(const std::string& t, const std::string&, ui::Icono, ui::Botones) override
        {
            textos.push_back(t);
            return ui::IDOK;
        }
        std::vector<std::string> textos;
    };
    auto hijo = [&] {
        Grabadora registro;
        ui::InstalarServicioMensajes(&registro);
        auto fallo = [](const char* que) {
            std::fprintf(stderr, "%s\n", que);
            std::_Exit(1);
        };
        // Freed memory goes back to the system, so that the limit bites.
        mallopt(M_MMAP_THRESHOLD, 64 * 1024);
        malloc_trim(0);
        long paginas = 0;
        if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &paginas) != 1)
                paginas = 0;
            std::fclose(f);
        }
        if (paginas <= 0)
            fallo("sin /proc/self/statm");
        rlimit limite{};
        getrlimit(RLIMIT_AS, &limite);
        const rlimit original = limite;
        // Room for small things, none for a file of a megabyte.
        limite.rlim_cur = static_cast<rlim_t>(paginas) * sysconf(_SC_PAGESIZE) + (256 << 10);
        if (setrlimit(RLIMIT_AS, &limite) != 0)
            fallo("setrlimit");
        const int gigante = CargarDatos(enorme);
        const int sinSitio = CargarDatos(lleno);
        const int comentario = CargarComentario(ListaProf, 0);
        setrlimit(RLIMIT_AS, &original);
        if (gigante != 0 || sinSitio != 0)
            fallo("se leyó un fichero sin memoria");
        if (comentario != COMENTARIO_NINGUNO)
            fallo("los comentarios no se recorrieron");
        if (registro.textos != std::vector<std::string>{kNoCabe, kNoCabe})
            fallo("mensajes distintos");
        if (HuellaDatos() != datos_ || HayDatos != 1 || DatosModificados != 1)
            fallo("los datos en memoria cambiaron");
        if (CargarDatos(lleno) != 1 || NumGrup != 400)
            fallo("con memoria no se leyó");
        std::_Exit(0);
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(hijo(), ::testing::ExitedWithCode(0), "");
#endif
}

// Saving through a symbolic link writes the file it names, beside that file;
// the link stays a link. A dangling link gets its file made; a loop of links
// is a file that cannot be opened.
TEST_F(ArchivoRobustezTest, GuardarPorUnEnlaceEscribeElFicheroEnlazado)
{
    std::filesystem::create_directory(carpeta_ / "real");
    const Imagen viejo{'v', 'i', 'e', 'j', 'o'};
    for (const char* n : {"real/CURSO.DAT", "real/CURSO.R01", "real/CURSO.T01"})
        Fichero(viejo, n);
    std::filesystem::create_symlink("real/CURSO.DAT", carpeta_ / "ENLACE.DAT");
    std::filesystem::create_symlink(carpeta_ / "real/CURSO.R01", carpeta_ / "ENLACE.R01");
    std::filesystem::create_symlink("real/CURSO.T01", carpeta_ / "ENLACE.T01");
    std::filesystem::create_symlink("real/NUEVO.DAT", carpeta_ / "COLGANTE.DAT");
    std::filesystem::create_symlink("BUCLE.DAT", carpeta_ / "BUCLE.DAT");
    ASSERT_TRUE(EscribirConfiguracion(carpeta_ / "real/CURSO.CFG"));
    std::filesystem::create_symlink("real/CURSO.CFG", carpeta_ / "ENLACE.CFG");

    ASSERT_EQ(SalvarDatos(carpeta_ / "ENLACE.DAT"), 1);
    ASSERT_EQ(SalvarDatos(carpeta_ / "COLGANTE.DAT"), 1);
    ASSERT_EQ(SalvarSolucion(carpeta_ / "ENLACE.R01"), 1);
    std::strcpy(TextoHorario, "POR EL ENLACE");
    ASSERT_TRUE(EscribirConfiguracion(carpeta_ / "ENLACE.CFG"));
    for (const char* n : {"ENLACE.DAT", "COLGANTE.DAT", "ENLACE.R01", "ENLACE.T01", "ENLACE.CFG"})
        EXPECT_TRUE(std::filesystem::is_symlink(carpeta_ / n)) << n;
    EXPECT_EQ(bytes::LeerFichero(carpeta_ / "real/CURSO.DAT"), datos_);
    EXPECT_EQ(bytes::LeerFichero(carpeta_ / "real/NUEVO.DAT"), datos_);
    Imagen solucion = bytes::LeerFichero(carpeta_ / "real/CURSO.R01");
    bytes::Anadir(solucion, bytes::LeerFichero(carpeta_ / "real/CURSO.T01"));
    EXPECT_EQ(solucion, solucion_);
    std::strcpy(TextoHorario, "OTRO");
    LeerConfiguracion(carpeta_ / "real/CURSO.CFG", 1);
    EXPECT_STREQ(TextoHorario, "POR EL ENLACE");
    // No temporary file is left beside the links or the files.
    EXPECT_EQ(carpeta_.Ficheros(), (std::vector<std::string>{"BUCLE.DAT", "COLGANTE.DAT", "ENLACE.CFG",
                                                             "ENLACE.DAT", "ENLACE.R01", "ENLACE.T01",
                                                             "real"}));
    std::vector<std::string> reales;
    for (const auto& e : std::filesystem::directory_iterator(carpeta_ / "real"))
        reales.push_back(e.path().filename().string());
    std::sort(reales.begin(), reales.end());
    EXPECT_EQ(reales, (std::vector<std::string>{"CURSO.CFG", "CURSO.DAT", "CURSO.R01", "CURSO.T01", "NUEVO.DAT"}));

    DatosModificados = 1;
    mensajes_.Espera(ui::IDOK, kImposibleDatos);
    EXPECT_EQ(SalvarDatos(carpeta_ / "BUCLE.DAT"), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(carpeta_ / "BUCLE.DAT"));
    EXPECT_EQ(DatosModificados, 1);
}

// A folder that is missing, or cannot be entered, is a file that cannot be
// opened, not a full disk.
TEST_F(ArchivoRobustezTest, UnaCarpetaQueFaltaNoEsFaltaDeEspacio)
{
    Fichero(Imagen{'x'}, "fichero");
    std::vector<std::string> carpetas = {carpeta_ / "falta", carpeta_ / "fichero"};
    // Root enters every folder.
    if (geteuid() != 0) {
        std::filesystem::create_directory(carpeta_ / "cerrada");
        std::filesystem::permissions(carpeta_ / "cerrada", std::filesystem::perms::none);
        carpetas.push_back(carpeta_ / "cerrada/dentro");
    }
    for (const std::string& c : carpetas) {
        SCOPED_TRACE(c);
        mensajes_.Espera(ui::IDOK, kImposibleDatos);
        EXPECT_EQ(SalvarDatos(c + "/DATOS.DAT"), 0);
        mensajes_.Espera(ui::IDOK, kImposibleSolucion);
        EXPECT_EQ(SalvarSolucion(c + "/DATOS.R01"), 0);
        std::strcpy(FicheroDatos, (c + "/DATOS.DAT").c_str());
        std::strcpy(ComentarioHorario, "sin carpeta");
        mensajes_.Espera(ui::IDOK, "Imposible abrir archivo de comentarios.");
        SalvarComentario(ListaProf, 0);
        EXPECT_FALSE(EscribirConfiguracion(c + "/DATOS.CFG"));
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(DatosModificados, 1);
        EXPECT_EQ(SolucionModificada, 1);
    }
    if (geteuid() != 0)
        std::filesystem::permissions(carpeta_ / "cerrada", std::filesystem::perms::owner_all);
    EXPECT_EQ(bytes::LeerFichero(carpeta_ / "fichero"), Imagen{'x'});
}

// A save killed between its temporary file and the rename leaves that file;
// the next save of the same target removes it. That of a writer still running
// stays.
TEST_F(ArchivoRobustezTest, ElSiguienteGuardadoQuitaElTemporalDeUnoMatado)
{
    const Imagen viejo{'v', 'i', 'e', 'j', 'o'};
    const std::string ruta = Fichero(viejo, "DATOS.DAT");
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        core::EscrituraSegura e(ruta);
        e.Escribir(datos_);
        kill(getpid(), SIGKILL);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_EQ(carpeta_.Ficheros().size(), 2u);
    const std::string vivo = ".DATOS.DAT." + std::to_string(getppid()) + ".0.tmp";
    Fichero(viejo, vivo);
    EXPECT_EQ(bytes::LeerFichero(ruta), viejo);

    ASSERT_EQ(SalvarDatos(), 1);
    EXPECT_EQ(carpeta_.Ficheros(), (std::vector<std::string>{vivo, "DATOS.DAT"}));
    EXPECT_EQ(bytes::LeerFichero(ruta), datos_);
    EXPECT_EQ(bytes::LeerFichero(carpeta_ / vivo), viejo);
}

} // namespace
