// The centre's name file: only its first line, at most 80 bytes, and an
// absent or unreadable file leaves the name empty.
#include "shell/ArchivoCentro.h"

#include "platform/core/Archivos.h"
#include "platform/core/Texto.h"
#include "shell/AcercaDe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstring>
#include <string>

namespace {

TEST(ArchivoCentro, SeLeeLaPrimeraLineaHasta80Bytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string carpeta = dir.path().toStdString();
    struct Caso {
        std::string contenido;
        std::string nombre;
    };
    const Caso casos[] = {
        {"Colegio San Ju\xE1n\r\nsegunda l\xEDnea\r\n", "Colegio San Ju\xE1n"},
        {"Sin salto de l\xEDnea", "Sin salto de l\xEDnea"},
        {std::string(200, 'x'), std::string(80, 'x')},
        {std::string("Antes\0despu\xE9s", 13), "Antes"},
        {"", ""},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(core::EscribirArchivo(carpeta + "/CENTRO.TXT", c.contenido.data(), c.contenido.size()));
        std::memset(NombreCentro, 'z', sizeof NombreCentro);
        LeerNombreCentro(carpeta);
        EXPECT_EQ(std::string(NombreCentro), c.nombre);
    }
    // A folder where the file should be, then no file at all.
    ASSERT_TRUE(core::Borrar(carpeta + "/CENTRO.TXT"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("CENTRO.TXT"));
    LeerNombreCentro(carpeta);
    EXPECT_STREQ(NombreCentro, "");
    ASSERT_TRUE(QDir(dir.path()).rmdir("CENTRO.TXT"));
    core::CopiarTexto(NombreCentro, sizeof NombreCentro, "Viejo");
    LeerNombreCentro(carpeta);
    EXPECT_STREQ(NombreCentro, "");
}

TEST(ArchivoCentro, UnaEscrituraFallidaLoDice)
{
    core::CopiarTexto(NombreCentro, sizeof NombreCentro, "Centro");
    EXPECT_FALSE(EscribirNombreCentro("/carpeta/que/no/existe"));
    std::memset(NombreCentro, 0, sizeof NombreCentro);
}

} // namespace
