/*
 * Tests path handling: splitting a path into folder, name and extension and joining the parts
 * back, combining a folder with a name, resolving names against the disk without regard to case,
 * and changing the process's current folder. The resolving tests create real files in a temporary
 * folder, which the fixture makes before each test and removes after it.
 */
#include "platform/core/Archivos.h"
#include "platform/core/Rutas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// One row of the split table: a path and the three parts it should split into. Joining those parts
// must give the path back.
struct CasoRuta {
    const char* ruta;
    const char* carpeta;
    const char* nombre;
    const char* extension;
};

// Only the last dot of the final name starts the extension, and a dot in a folder does not count.
// So "/d/curso.2024.R03" splits into name "curso.2024" and extension ".R03", and "/d/.oculto" has
// an empty name.
const CasoRuta kRutas[] = {
    {"/home/ana/curso.dat", "/home/ana/", "curso", ".dat"},
    {"curso.DAT", "", "curso", ".DAT"},
    {"/datos/curso", "/datos/", "curso", ""},
    {"/datos/", "/datos/", "", ""},
    {"/a.b/curso", "/a.b/", "curso", ""},
    {"/d/curso.2024.R03", "/d/", "curso.2024", ".R03"},
    {"/d/curso.", "/d/", "curso", "."},
    {"/d/.oculto", "/d/", "", ".oculto"},
    {"fich.ext", "", "fich", ".ext"},
    {"", "", "", ""},
    {"/", "/", "", ""},
};

TEST(Rutas, DividirYUnir)
{
    for (const auto& c : kRutas) {
        core::PartesRuta p = core::DividirRuta(c.ruta);
        EXPECT_EQ(p.unidad, "") << c.ruta;
        EXPECT_EQ(p.carpeta, c.carpeta) << c.ruta;
        EXPECT_EQ(p.nombre, c.nombre) << c.ruta;
        EXPECT_EQ(p.extension, c.extension) << c.ruta;
        // Each row must round-trip exactly, so splitting may drop nothing, not even a lone
        // trailing dot.
        EXPECT_EQ(core::UnirRuta(p), c.ruta);
    }
}

TEST(Rutas, UnirCambiandoPartes)
{
    core::PartesRuta p = core::DividirRuta("/home/ana/curso.txt");
    p.extension = ".DAT";
    EXPECT_EQ(core::UnirRuta(p), "/home/ana/curso.DAT");
    p.extension = "R03"; // without the dot, one is put
    EXPECT_EQ(core::UnirRuta(p), "/home/ana/curso.R03");
    p.carpeta = "/horarios"; // a folder without its final '/'
    p.extension = "";
    EXPECT_EQ(core::UnirRuta(p), "/horarios/curso");
}

TEST(Rutas, Combinar)
{
    EXPECT_EQ(core::Combinar("/a", "b.dbf"), "/a/b.dbf");
    EXPECT_EQ(core::Combinar("/a/", "b.dbf"), "/a/b.dbf");
    // A leading '/' on the name does not make it absolute here: "/a" with "/b.dbf" still gives
    // "/a/b.dbf".
    EXPECT_EQ(core::Combinar("/a", "/b.dbf"), "/a/b.dbf");
    EXPECT_EQ(core::Combinar("", "b.dbf"), "b.dbf");
    EXPECT_EQ(core::Combinar("/", "b"), "/b");
}

class CarpetaTemporal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX inside this writable buffer, and the changed buffer becomes
        // dir_.
        char plantilla[] = "/tmp/morvadin-rutas-XXXXXX";
        ASSERT_NE(mkdtemp(plantilla), nullptr);
        dir_ = plantilla;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void Crear(const std::string& nombre)
    {
        // Writes a one-byte file so that the name exists on disk. A name containing '/' needs its
        // folder created first.
        std::ofstream(dir_ + "/" + nombre) << "x";
    }
    std::string dir_;
};

TEST_F(CarpetaTemporal, ResolverSinMayusculas)
{
    Crear("Curso.DAT");
    std::filesystem::create_directory(dir_ + "/Import");
    Crear("Import/ASIG.DBF");

    EXPECT_EQ(core::ResolverNombre(dir_, "curso.dat"), dir_ + "/Curso.DAT");
    EXPECT_EQ(core::ResolverNombre(dir_, "CURSO.DAT"), dir_ + "/Curso.DAT");
    EXPECT_EQ(core::ResolverNombre(dir_ + "/", "curso.dat"), dir_ + "/Curso.DAT");
    // A missing name keeps the case it was given.
    EXPECT_EQ(core::ResolverNombre(dir_, "nuevo.Z01"), dir_ + "/nuevo.Z01");
    // Each part of a relative name is resolved in turn.
    EXPECT_EQ(core::ResolverNombre(dir_, "IMPORT/asig.dbf"), dir_ + "/Import/ASIG.DBF");
    EXPECT_EQ(core::ResolverNombre(dir_, "import/nuevo.dbf"), dir_ + "/Import/nuevo.dbf");
    EXPECT_EQ(core::ResolverRuta(dir_ + "/CURSO.dat"), dir_ + "/Curso.DAT");
    // A folder that does not exist leaves the name as given.
    EXPECT_EQ(core::ResolverNombre(dir_ + "/falta", "a.dat"), dir_ + "/falta/a.dat");
}

TEST_F(CarpetaTemporal, ResolverSinMayusculasConLetrasAcentuadas)
{
    Crear("AÑOÉ.R01");
    Crear("añoé.cfg");
    Crear("Über.DAT");
    EXPECT_EQ(core::ResolverNombre(dir_, "añoé.r01"), dir_ + "/AÑOÉ.R01");
    EXPECT_EQ(core::ResolverRuta(dir_ + "/AÑOÉ.CFG"), dir_ + "/añoé.cfg");
    EXPECT_EQ(core::ResolverRuta(dir_ + "/über.dat"), dir_ + "/Über.DAT");
    // Another letter is another name.
    EXPECT_EQ(core::ResolverNombre(dir_, "anoe.r01"), dir_ + "/anoe.r01");
}

TEST_F(CarpetaTemporal, ConVariasCoincidenciasGanaLaExactaOLaPrimera)
{
    Crear("b.dat");
    Crear("B.DAT");
    Crear("B.dat");
    EXPECT_EQ(core::ResolverNombre(dir_, "b.dat"), dir_ + "/b.dat");
    // No file is named exactly "b.DAT", so one of the three case-insensitive matches is chosen,
    // and the test expects B.DAT.
    EXPECT_EQ(core::ResolverNombre(dir_, "b.DAT"), dir_ + "/B.DAT");
}

TEST_F(CarpetaTemporal, CarpetaActual)
{
    std::string antes = core::CarpetaActual();
    ASSERT_FALSE(antes.empty());
    // The current folder is process-wide state that affects every later relative name. The test
    // puts the previous folder back at its end.
    ASSERT_TRUE(core::CambiarCarpetaActual(dir_));
    // canonical is applied to both sides so that different spellings of the same folder compare
    // equal.
    EXPECT_EQ(std::filesystem::canonical(core::CarpetaActual()), std::filesystem::canonical(dir_));
    Crear("Local.Dat");
    // An empty folder resolves against the current folder, and the result stays a relative name.
    EXPECT_EQ(core::ResolverNombre("", "LOCAL.DAT"), "Local.Dat");
    EXPECT_FALSE(core::CambiarCarpetaActual(dir_ + "/no-existe"));
    EXPECT_FALSE(core::CambiarCarpetaActual(""));
    ASSERT_TRUE(core::CambiarCarpetaActual(antes));
}

} // namespace
