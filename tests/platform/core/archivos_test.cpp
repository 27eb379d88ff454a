/*
 * Exercises the core file layer against a fresh temporary folder for each test: plain queries and
 * copies, wildcard listing, reads bounded by size and refused on anything but a regular file, link
 * following, and the replacing writer EscrituraSegura with its batch form ConfirmarJuntas. The
 * fixture makes the folder in SetUp and, in TearDown, clears every injected failure before
 * removing the folder. Most writer tests arm InyectarFalloEscritura or InyectarMuerteEscritura for
 * one numbered call of a step, run the write the way the program does, then check that the old
 * bytes and the folder listing are untouched. Tests that need a writer to die fork a child, so the
 * parent can inspect what the death left behind.
 */
#include "platform/core/Archivos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <new>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Archivos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the trailing X's in place, so the template must be a writable array and
        // the folder name is read back from it.
        char plantilla[] = "/tmp/morvadin-archivos-XXXXXX";
        ASSERT_NE(mkdtemp(plantilla), nullptr);
        dir_ = plantilla;
    }
    void TearDown() override
    {
        // Injections are set through free functions with no writer object, so they outlive a test;
        // clearing them here stops a leftover one from failing the next test.
        core::QuitarFallos();
        std::filesystem::remove_all(dir_);
    }
    // Plain concatenation with no normalising, so a name may carry subfolders such as
    // "no/existe/c.dat".
    std::string Ruta(const std::string& nombre) const { return dir_ + "/" + nombre; }
    void Crear(const std::string& nombre, const std::string& contenido)
    {
        // Binary mode keeps embedded NUL bytes; the unnamed stream is flushed and closed at the
        // end of the statement, before the test reads the file.
        std::ofstream(Ruta(nombre), std::ios::binary) << contenido;
    }
    std::string Contenido(const std::string& nombre)
    {
        std::vector<uint8_t> d;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void.
        EXPECT_TRUE(core::LeerArchivo(Ruta(nombre), d));
        return std::string(d.begin(), d.end());
    }
    std::vector<std::string> Entradas() const
    {
        std::vector<std::string> r;
        // The iterator skips "." and ".." but lists hidden names, which the temporary-file tests
        // depend on.
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            r.push_back(e.path().filename().string());
        // Sorted so comparisons do not depend on the order the filesystem returns entries in.
        std::sort(r.begin(), r.end());
        return r;
    }
    std::string dir_;
};

TEST_F(Archivos, ServiciosBasicos)
{
    // The explicit length 4 keeps the NUL; built from the literal alone the string would be just
    // "ab".
    Crear("a.dat", std::string("ab\0c", 4));
    EXPECT_TRUE(core::Existe(Ruta("a.dat")));
    EXPECT_TRUE(core::Existe(dir_));
    EXPECT_TRUE(core::EsCarpeta(dir_));
    EXPECT_FALSE(core::EsCarpeta(Ruta("a.dat")));
    EXPECT_EQ(core::Tamano(Ruta("a.dat")), 4);
    EXPECT_EQ(core::Tamano(Ruta("falta")), -1);
    EXPECT_GT(core::TiempoCambio(Ruta("a.dat")), 0);
    EXPECT_EQ(core::TiempoCambio(Ruta("falta")), -1);

    ASSERT_TRUE(core::Copiar(Ruta("a.dat"), Ruta("b.dat")));
    EXPECT_EQ(Contenido("b.dat"), std::string("ab\0c", 4));
    // A copy from a missing source must not leave even an empty destination.
    EXPECT_FALSE(core::Copiar(Ruta("falta"), Ruta("c.dat")));
    EXPECT_FALSE(core::Existe(Ruta("c.dat")));
    EXPECT_FALSE(core::Copiar(Ruta("a.dat"), Ruta("no/existe/c.dat")));

    EXPECT_TRUE(core::Borrar(Ruta("b.dat")));
    EXPECT_FALSE(core::Existe(Ruta("b.dat")));
    EXPECT_FALSE(core::Borrar(Ruta("b.dat")));

    // Pre-filled so the test can see that a failed read empties the vector instead of leaving old
    // data in it.
    std::vector<uint8_t> d{1, 2};
    EXPECT_FALSE(core::LeerArchivo(Ruta("falta"), d));
    EXPECT_TRUE(d.empty());
    EXPECT_FALSE(core::LeerArchivo(dir_, d));

    EXPECT_GT(core::EspacioLibre(dir_), 0);
    EXPECT_EQ(core::EspacioLibre(Ruta("no-existe")), -1);
}

TEST_F(Archivos, ListarConComodinesSinMayusculas)
{
    // Seven files plus one folder whose name also fits "*.dat".
    for (const char* n : {"curso.DAT", "b.dat", "b.dat.bak", "curso.Z01", "curso.z02", "curso.Z1",
                          "otro.S01"})
        Crear(n, "x");
    std::filesystem::create_directory(Ruta("dir.dat"));
    // Matching ignores case and covers the whole name, so curso.DAT is in while b.dat.bak is out,
    // and the folder dir.dat is left out too.
    EXPECT_EQ(core::Listar(dir_, "*.dat"), (std::vector<std::string>{"b.dat", "curso.DAT"}));
    // Each ? takes exactly one character, so curso.Z1 is rejected and both Z01 and z02 match
    // despite their case.
    EXPECT_EQ(core::Listar(dir_, "CURSO.Z??"), (std::vector<std::string>{"curso.Z01", "curso.z02"}));
    // Eight entries exist but only the seven files are counted, since folders are never listed.
    EXPECT_EQ(core::Listar(dir_, "*").size(), 7u);
    EXPECT_TRUE(core::Listar(dir_, "*.xyz").empty());
    EXPECT_TRUE(core::Listar(Ruta("no-existe"), "*").empty());
}

TEST(Comodin, Casos)
{
    // * matches any run, including an empty one ("ac" ~ "a*c"), and ? exactly one character, so ""
    // fails "?". "abcbc" ~ "a*bc" requires the star to give up its first shortest match: with *
    // empty, "bc" matches and "bc" is left over, so the matcher must retry with * as "bc". "aa"
    // has only two of the three a's "*a*a*a*" demands.
    struct Caso {
        const char* nombre;
        const char* patron;
        bool coincide;
    } casos[] = {
        {"a.dat", "*.DAT", true},   {"a.dat", "*.da", false},  {"abc", "a*c", true},
        {"ac", "a*c", true},        {"abcbc", "a*bc", true},   {"abcb", "a*bc", false},
        {"", "*", true},            {"", "?", false},          {"x.R03", "*.R??", true},
        {"x.R3", "*.R??", false},   {"aaa", "*a*a*a*", true},  {"aa", "*a*a*a*", false},
    };
    // The streamed text names the failing pair in gtest's message.
    for (const auto& c : casos)
        EXPECT_EQ(core::CoincideComodin(c.nombre, c.patron), c.coincide)
            << c.nombre << " ~ " << c.patron;
}

TEST_F(Archivos, EscrituraSeguraReemplazaElArchivo)
{
    Crear("curso.dat", "viejo");
    chmod(Ruta("curso.dat").c_str(), 0640);
    {
        core::EscrituraSegura e(Ruta("curso.dat"));
        // Nine bytes is exactly the 5 + 4 written below.
        ASSERT_TRUE(e.HayEspacio(9));
        ASSERT_TRUE(e.Escribir("nuevo", 5));
        // The vector overload must carry the NUL byte through unchanged.
        ASSERT_TRUE(e.Escribir(std::vector<uint8_t>{'-', 0, 'x', 'y'}));
        // Until confirmed the old file is still the one on disk.
        EXPECT_EQ(Contenido("curso.dat"), "viejo");
        ASSERT_TRUE(e.Confirmar());
        // A writer confirms only once; a second call reports failure.
        EXPECT_FALSE(e.Confirmar());
    }
    EXPECT_EQ(Contenido("curso.dat"), std::string("nuevo-\0xy", 9));
    // A single entry means the temporary file was renamed over the target and nothing is left
    // beside it.
    EXPECT_EQ(Entradas(), std::vector<std::string>{"curso.dat"});
    struct stat st;
    ASSERT_EQ(stat(Ruta("curso.dat").c_str(), &st), 0);
    // The replacement keeps the 0640 permissions of the file it replaced.
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // An empty file is a file too.
    core::EscrituraSegura vacio(Ruta("vacio.dat"));
    // Confirming with no Escribir at all still creates the target, with zero bytes.
    EXPECT_TRUE(vacio.Confirmar());
    EXPECT_EQ(core::Tamano(Ruta("vacio.dat")), 0);
}

TEST_F(Archivos, EscrituraSeguraSinConfirmarNoTocaNada)
{
    Crear("curso.dat", "viejo");
    {
        core::EscrituraSegura e(Ruta("curso.dat"));
        ASSERT_TRUE(e.Escribir("nuevo", 5));
        // Two entries while writing: the old target and the writer's temporary file.
        EXPECT_EQ(Entradas().size(), 2u); // the temporary file sits beside it
    }
    // Leaving the scope without Confirmar drops the temporary file and keeps the old contents.
    EXPECT_EQ(Contenido("curso.dat"), "viejo");
    EXPECT_EQ(Entradas(), std::vector<std::string>{"curso.dat"});
    {
        core::EscrituraSegura e(Ruta("nuevo.dat"));
        ASSERT_TRUE(e.Escribir("x", 1));
    }
    EXPECT_EQ(Entradas(), std::vector<std::string>{"curso.dat"});
    // The writer is a temporary object destroyed at the end of the statement; the first Escribir
    // fails because the folder does not exist.
    EXPECT_FALSE(core::EscrituraSegura(Ruta("falta/x.dat")).Escribir("x", 1));
}

TEST_F(Archivos, CadaFalloDejaElArchivoViejoIntacto)
{
    struct Caso {
        core::Paso paso;
        int enLlamada;
        const char* nombre;
    } casos[] = {
        {core::Paso::Espacio, 1, "espacio"},   {core::Paso::Abrir, 1, "abrir"},
        {core::Paso::Escribir, 1, "escribir 1"}, {core::Paso::Escribir, 3, "escribir 3"},
        {core::Paso::Cerrar, 1, "cerrar"},     {core::Paso::Renombrar, 1, "renombrar"},
    };
    // Binary contents, with bytes past a NUL, so the comparison checks every byte and not just a C
    // string.
    const std::string viejo("viejo\0\xBD", 7);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Crear("curso.dat", viejo);
        // enLlamada counts calls of that step: "escribir 3" fails the last of the three 10-byte
        // writes after two have succeeded.
        core::InyectarFalloEscritura(c.paso, c.enLlamada);
        bool bien;
        {
            core::EscrituraSegura e(Ruta("curso.dat"));
            // Every step runs as a writer of the program runs them.
            bien = e.HayEspacio(30);
            // The loop stops at the first failed write, and the && below skips Confirmar once
            // anything has failed.
            for (int i = 0; i < 3 && bien; ++i)
                bien = e.Escribir("0123456789", 10);
            bien = bien && e.Confirmar();
        }
        EXPECT_FALSE(bien);
        EXPECT_EQ(Contenido("curso.dat"), viejo);
        EXPECT_EQ(Entradas(), std::vector<std::string>{"curso.dat"});
        // Reset inside the loop so each case runs with only its own injection armed.
        core::QuitarFallos();
    }
}

TEST_F(Archivos, UnFalloSoloAfectaALaLlamadaElegida)
{
    core::InyectarFalloEscritura(core::Paso::Escribir, 2);
    // The call count spans separate writers: a.dat is write 1, b.dat is write 2 and fails without
    // leaving a file, and c.dat succeeds because an injection fires once.
    EXPECT_TRUE(core::EscribirArchivo(Ruta("a.dat"), "a", 1)); // write 1
    EXPECT_FALSE(core::EscribirArchivo(Ruta("b.dat"), "b", 1)); // write 2 fails
    EXPECT_TRUE(core::EscribirArchivo(Ruta("c.dat"), "c", 1)); // once only
    EXPECT_EQ(Entradas(), (std::vector<std::string>{"a.dat", "c.dat"}));

    // A failed write is remembered: later writes and the confirmation fail.
    core::InyectarFalloEscritura(core::Paso::Escribir, 1);
    // With write 1 failing, the writer stays failed: later writes and the confirmation also fail,
    // and no target appears.
    core::EscrituraSegura e(Ruta("d.dat"));
    EXPECT_FALSE(e.Escribir("x", 1));
    EXPECT_FALSE(e.Escribir("y", 1));
    EXPECT_FALSE(e.Confirmar());
    EXPECT_FALSE(core::Existe(Ruta("d.dat")));
}

TEST_F(Archivos, CopiarConFalloNoTocaElDestino)
{
    // Copiar replaces its destination through the same writer, so a failed rename or space check
    // leaves b.dat as it was and no temporary file beside it.
    Crear("a.dat", "nuevo");
    Crear("b.dat", "viejo");
    core::InyectarFalloEscritura(core::Paso::Renombrar);
    EXPECT_FALSE(core::Copiar(Ruta("a.dat"), Ruta("b.dat")));
    EXPECT_EQ(Contenido("b.dat"), "viejo");
    core::InyectarFalloEscritura(core::Paso::Espacio);
    EXPECT_FALSE(core::Copiar(Ruta("a.dat"), Ruta("b.dat")));
    EXPECT_EQ(Contenido("b.dat"), "viejo");
    EXPECT_EQ(Entradas(), (std::vector<std::string>{"a.dat", "b.dat"}));
}

TEST_F(Archivos, HayEspacioComparaConElEspacioLibre)
{
    core::EscrituraSegura e(Ruta("a.dat"));
    // Zero bytes always fit; asking for free space plus 2^40 bytes, one TiB beyond what is free,
    // cannot.
    EXPECT_TRUE(e.HayEspacio(0));
    EXPECT_FALSE(e.HayEspacio(core::EspacioLibre(dir_) + (int64_t(1) << 40)));
}

TEST_F(Archivos, HayEspacioSinCarpetaLoDejaALaApertura)
{
    // A folder that is missing, or a file where a folder should be, has no
    // known free space: that is no shortage of space, and opening fails.
    Crear("fichero", "x");
    // The second path runs through a regular file as if it were a folder.
    for (const char* ruta : {"falta/a.dat", "fichero/a.dat"}) {
        SCOPED_TRACE(ruta);
        core::EscrituraSegura e(Ruta(ruta));
        EXPECT_TRUE(e.HayEspacio(10));
        // Abrir is called explicitly here, and its failure makes the later Confirmar fail.
        EXPECT_FALSE(e.Abrir());
        EXPECT_FALSE(e.Confirmar());
    }
    EXPECT_EQ(Entradas(), std::vector<std::string>{"fichero"});
}

// What is not a regular file is refused by every read, and none of them
// waits: a pipe without a writer would block an ordinary open for ever.
TEST_F(Archivos, LoQueNoEsUnFicheroNormalNoSeLee)
{
    // A FIFO with no writer, a folder and the endless /dev/zero device each exercise a different
    // kind of non-regular file.
    ASSERT_EQ(mkfifo(Ruta("tuberia").c_str(), 0600), 0);
    std::filesystem::create_directory(Ruta("carpeta"));
    for (const std::string& ruta : {Ruta("tuberia"), Ruta("carpeta"), std::string("/dev/zero")}) {
        SCOPED_TRACE(ruta);
        std::vector<uint8_t> d{1};
        EXPECT_FALSE(core::LeerArchivo(ruta, d));
        EXPECT_TRUE(d.empty());
        EXPECT_EQ(core::LeerArchivoAcotado(ruta, d, 100), core::Lectura::NoSeAbre);
        EXPECT_FALSE(core::LeerPrincipio(ruta, d, 100));
        EXPECT_EQ(core::AbrirLectura(ruta), nullptr);
        EXPECT_FALSE(core::EsArchivoRegular(ruta));
    }
    struct stat st;
    // lstat shows the pipe still exists as a FIFO: no read replaced or removed it.
    ASSERT_EQ(lstat(Ruta("tuberia").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(Archivos, LecturaAcotadaYPrincipio)
{
    Crear("diez", "0123456789");
    std::vector<uint8_t> d;
    // The limit includes its own value: ten bytes with limit 10 is Leido, while limit 9 is Excede
    // and leaves d empty.
    EXPECT_EQ(core::LeerArchivoAcotado(Ruta("diez"), d, 10), core::Lectura::Leido);
    EXPECT_EQ(std::string(d.begin(), d.end()), "0123456789");
    EXPECT_EQ(core::LeerArchivoAcotado(Ruta("diez"), d, 9), core::Lectura::Excede);
    EXPECT_TRUE(d.empty());
    EXPECT_EQ(core::LeerArchivoAcotado(Ruta("falta"), d, 9), core::Lectura::NoSeAbre);
    ASSERT_TRUE(core::LeerPrincipio(Ruta("diez"), d, 4));
    EXPECT_EQ(std::string(d.begin(), d.end()), "0123");
    // LeerPrincipio returns fewer bytes when the file is shorter, here 10 of the 40 asked for.
    ASSERT_TRUE(core::LeerPrincipio(Ruta("diez"), d, 40));
    EXPECT_EQ(d.size(), 10u);

    // A file of a gigabyte (sparse, it takes no disk) is refused by its size
    // alone, and only its beginning is read.
    Crear("grande", "cabecera");
    // Extending to 2^30 bytes adds zeros after the eight-byte header without writing them to disk.
    std::filesystem::resize_file(Ruta("grande"), int64_t(1) << 30);
    EXPECT_EQ(core::LeerArchivoAcotado(Ruta("grande"), d, int64_t(1) << 20), core::Lectura::Excede);
    ASSERT_TRUE(core::LeerPrincipio(Ruta("grande"), d, 8));
    EXPECT_EQ(std::string(d.begin(), d.end()), "cabecera");

    // An injected allocation failure is thrown where the buffer is made.
    core::InyectarFalloMemoria(1);
    // Each injection fires once: the reads at 289 and 291 each throw after a fresh injection, and
    // the read at 292, with none armed, succeeds.
    EXPECT_THROW(core::LeerArchivoAcotado(Ruta("diez"), d, 10), std::bad_alloc);
    core::InyectarFalloMemoria(1);
    EXPECT_THROW(core::LeerPrincipio(Ruta("diez"), d, 10), std::bad_alloc);
    EXPECT_EQ(core::LeerArchivoAcotado(Ruta("diez"), d, 10), core::Lectura::Leido);
}

TEST_F(Archivos, SeguirEnlaces)
{
    Crear("real", "x");
    // Links cover a relative target, an absolute target, a chain through a subfolder, a dangling
    // link and a two-link loop.
    std::filesystem::create_directory(Ruta("sub"));
    std::filesystem::create_symlink("real", Ruta("relativo"));
    std::filesystem::create_symlink(Ruta("real"), Ruta("absoluto"));
    std::filesystem::create_symlink("../relativo", Ruta("sub/cadena"));
    std::filesystem::create_symlink("nuevo", Ruta("colgante"));
    std::filesystem::create_symlink("bucle2", Ruta("bucle1"));
    std::filesystem::create_symlink("bucle1", Ruta("bucle2"));
    EXPECT_EQ(core::SeguirEnlaces(Ruta("real")), Ruta("real"));
    EXPECT_EQ(core::SeguirEnlaces(Ruta("relativo")), Ruta("real"));
    EXPECT_EQ(core::SeguirEnlaces(Ruta("absoluto")), Ruta("real"));
    // Resolving through sub/../relativo may leave "sub/.." in the result, so it is compared after
    // weakly_canonical.
    EXPECT_EQ(std::filesystem::weakly_canonical(core::SeguirEnlaces(Ruta("sub/cadena"))),
              std::filesystem::path(Ruta("real")));
    // A dangling link yields the path it names, and a plain missing path comes back unchanged.
    EXPECT_EQ(core::SeguirEnlaces(Ruta("colgante")), Ruta("nuevo"));
    EXPECT_EQ(core::SeguirEnlaces(Ruta("falta")), Ruta("falta"));
    // A loop yields the empty string.
    EXPECT_EQ(core::SeguirEnlaces(Ruta("bucle1")), "");
}

// A link keeps being a link; the file it names gets the data, and a dangling
// link gets its file made.
TEST_F(Archivos, EscrituraSeguraSigueLosEnlaces)
{
    // enlace.dat resolves to the existing datos/curso.dat, colgante.dat to the not yet existing
    // datos/nuevo.dat, and bucle.dat points at itself.
    std::filesystem::create_directory(Ruta("datos"));
    Crear("datos/curso.dat", "viejo");
    std::filesystem::create_symlink("datos/curso.dat", Ruta("enlace.dat"));
    std::filesystem::create_symlink("datos/nuevo.dat", Ruta("colgante.dat"));
    std::filesystem::create_symlink("bucle.dat", Ruta("bucle.dat"));
    for (const char* nombre : {"enlace.dat", "colgante.dat"}) {
        SCOPED_TRACE(nombre);
        EXPECT_TRUE(core::EscribirArchivo(Ruta(nombre), "nuevo", 5));
        EXPECT_TRUE(std::filesystem::is_symlink(Ruta(nombre)));
        EXPECT_EQ(Contenido(nombre), "nuevo");
    }
    // The data landed in the link targets, while the links themselves stayed symlinks.
    EXPECT_EQ(Contenido("datos/curso.dat"), "nuevo");
    EXPECT_EQ(Contenido("datos/nuevo.dat"), "nuevo");
    // The self-referencing link is refused, and the listing shows no temporary file left beside
    // it.
    EXPECT_FALSE(core::EscribirArchivo(Ruta("bucle.dat"), "x", 1));
    EXPECT_TRUE(std::filesystem::is_symlink(Ruta("bucle.dat")));
    EXPECT_EQ(Entradas(), (std::vector<std::string>{"bucle.dat", "colgante.dat", "datos", "enlace.dat"}));
}

// The temporary files of writers killed before their rename are removed by
// the next write in their folder, whatever their target, so that they do not
// pile up; those of a live writer and other names stay.
TEST_F(Archivos, LosTemporalesDeUnEscritorMuertoSeQuitan)
{
    // The child writes part of the file and then SIGKILLs itself, so no destructor runs and its
    // temporary file stays on disk.
    Crear("curso.dat", "viejo");
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        core::EscrituraSegura e(Ruta("curso.dat"));
        e.Escribir("a medias", 8);
        kill(getpid(), SIGKILL);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado));
    const std::vector<std::string> antes = Entradas();
    ASSERT_EQ(antes.size(), 2u);
    // The temporary file sorts first because '.' comes before 'c'; rfind at position 0 checks that
    // its name begins with ".curso.dat.<child PID>.".
    EXPECT_EQ(antes[0].rfind(".curso.dat." + std::to_string(hijo) + ".", 0), 0u) << antes[0];

    // The parent of the test runner is a process still alive; this process's own PID is used for a
    // name that no open writer of it holds.
    const std::string vivo = std::to_string(getppid());
    const std::string propio = std::to_string(getpid());
    // None of these names is removed: a live PID, a malformed name or a name that is not hidden
    // keeps each one.
    const std::vector<std::string> quedan = {
        ".curso.dat." + vivo + ".1.tmp",          // a writer that still runs
        ".curso.dat.tmp",                         // no PID in it
        ".curso.dat." + std::to_string(hijo) + ".x.tmp",
        "curso.dat." + std::to_string(hijo) + ".0.tmp",          // not hidden
        "." + std::to_string(hijo) + ".0.tmp",                   // no target
        ".curso.dat." + std::to_string(hijo) + "0.tmp",
        ".curso.dat." + std::to_string(hijo) + ".12345678901.tmp", // a number no writer gives
    };
    for (const std::string& n : quedan)
        Crear(n, "otro");
    // This one is removed although its PID is alive, because no writer open in this process uses
    // that number. The loop that follows leaves dead-PID files for other targets, and these are
    // removed too.
    Crear(".curso.dat." + propio + ".99999.tmp", "de un arranque anterior con este PID");
    // Other targets' of the same folder, states and solutions among them.
    for (const char* otro : {".curso.dat.bak.", ".CURSO.R01.", ".CURSO.S07.", ".x."})
        Crear(otro + std::to_string(hijo) + ".3.tmp", "muerto");

    // Only this write triggers the cleanup; the checks below show what it removed and what it
    // kept.
    ASSERT_TRUE(core::EscribirArchivo(Ruta("curso.dat"), "nuevo", 5));
    std::vector<std::string> esperadas = quedan;
    esperadas.push_back("curso.dat");
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(Entradas(), esperadas);
    EXPECT_EQ(Contenido("curso.dat"), "nuevo");
    for (const std::string& n : quedan)
        EXPECT_EQ(Contenido(n), "otro") << n;

    // The temporary file of a write still open in this process stays.
    core::EscrituraSegura abierta(Ruta("curso.dat"));
    // The temporary file of a writer still open in this process survives another write to the same
    // target, and its later Confirmar wins: the target ends up as "x" and not "otra vez".
    ASSERT_TRUE(abierta.Escribir("x", 1));
    ASSERT_TRUE(core::EscribirArchivo(Ruta("curso.dat"), "otra vez", 8));
    EXPECT_TRUE(core::Existe(abierta.Temporal()));
    EXPECT_TRUE(abierta.Confirmar());
    EXPECT_EQ(Contenido("curso.dat"), "x");
}

// Files written together are put in place together, whenever their writer is
// killed: before the renames none is, among them the rest is put in place by
// the next reader or writer in the folder, and nothing of the writer's stays.
TEST_F(Archivos, UnLoteCortadoPorUnaMuerteQuedaEnteroONada)
{
    // In the Renombrar 1 cases the child dies before any rename, yet the files end up new, so the
    // batch must be recorded as whole before renaming begins and be completed later.
    struct Caso {
        core::Paso paso;
        int enLlamada;
        bool nuevos; // the batch ends in place
    };
    const Caso casos[] = {
        {core::Paso::Abrir, 2, false},    // the first temporary file made
        {core::Paso::Escribir, 2, false}, // the first one written
        {core::Paso::Cerrar, 2, false},   // written, one closed
        {core::Paso::Renombrar, 1, true}, // all written and closed, none in place
        {core::Paso::Renombrar, 2, true}, // the first in place
        {core::Paso::Renombrar, 3, true}, // all but the last
    };
    // Three targets give the Abrir, Escribir and Cerrar steps enough calls for call 2 to fall in
    // the middle of the batch.
    const char* nombres[] = {"estado.S01", "estado.L01", "estado.Z01"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "paso " << static_cast<int>(c.paso) << ", llamada " << c.enLlamada);
        // Recreated each round so every case starts from only the three old files.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directory(dir_);
        for (const char* n : nombres)
            Crear(n, std::string("viejo ") + n);
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            // The death is armed only in the child; the parent's cleanup call below runs without
            // it.
            core::InyectarMuerteEscritura(c.paso, c.enLlamada);
            std::vector<std::unique_ptr<core::EscrituraSegura>> e;
            for (const char* n : nombres)
                e.push_back(std::make_unique<core::EscrituraSegura>(Ruta(n)));
            for (auto& x : e)
                x->Abrir();
            for (std::size_t k = 0; k < e.size(); ++k) {
                const std::string texto = "nuevo " + std::string(nombres[k]);
                e[k]->Escribir(texto.data(), texto.size());
            }
            core::ConfirmarJuntas({e[0].get(), e[1].get(), e[2].get()});
            // _exit skips destructors and gtest's exit handlers in the child; it is reached only
            // if the death did not fire, and then the WIFSIGNALED check fails.
            _exit(0);
        }
        int estado = 0;
        ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
        ASSERT_TRUE(WIFSIGNALED(estado));

        // The test calls the completion step directly, standing in for the next reader or writer
        // in the folder.
        core::TerminarEscriturasCortadas(dir_);
        std::vector<std::string> esperadas(std::begin(nombres), std::end(nombres));
        std::sort(esperadas.begin(), esperadas.end());
        // Only the three targets remain: no temporary file or other leftover of the dead writer.
        EXPECT_EQ(Entradas(), esperadas);
        for (const char* n : nombres)
            EXPECT_EQ(Contenido(n), std::string(c.nuevos ? "nuevo " : "viejo ") + n) << n;
    }
}

// A batch that fails while its writer lives leaves no note behind.
TEST_F(Archivos, UnLoteQueFallaNoDejaNota)
{
    // When the second rename fails, the first file stays replaced and the second keeps its old
    // contents; ConfirmarJuntas does not undo the first rename.
    Crear("a.R01", "viejo");
    Crear("a.T01", "viejo");
    core::EscrituraSegura r(Ruta("a.R01")), t(Ruta("a.T01"));
    ASSERT_TRUE(r.Escribir("nuevo", 5));
    ASSERT_TRUE(t.Escribir("nuevo", 5));
    core::InyectarFalloEscritura(core::Paso::Renombrar, 2);
    EXPECT_FALSE(core::ConfirmarJuntas({&r, &t}));
    // Descartar drops t's unrenamed temporary file, after which the listing shows no leftover.
    t.Descartar();
    EXPECT_EQ(Entradas(), (std::vector<std::string>{"a.R01", "a.T01"}));
    EXPECT_EQ(Contenido("a.R01"), "nuevo");
    EXPECT_EQ(Contenido("a.T01"), "viejo");
}

} // namespace
