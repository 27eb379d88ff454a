/*
 * Checks that Formatear and FormatearEn always write '.' as the decimal point and LeerReal always
 * reads it, whatever LC_NUMERIC is, and that the process's own locale is left as it was; it also
 * covers integer and string conversions, truncation and local time formatting. The fixture
 * switches LC_NUMERIC to a German locale, whose decimal point is ',', compiling it with localedef
 * into a temporary folder when it is not installed, and skips the test when neither works.
 * TearDown resets LC_NUMERIC to "C" and removes any folder it built.
 */
#include "platform/core/Formato.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Puts LC_NUMERIC in a locale whose decimal point is ',' (building the
// German locale in a temporary folder, returned in `creada`, when the system
// lacks it).
bool PonerLocaleConComa(std::string& creada)
{
    // An installed locale is used as is, and nothing is created.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        return true;
    char plantilla[] = "/tmp/morvadin-locale-XXXXXX";
    if (!mkdtemp(plantilla))
        return false;
    creada = plantilla;
    // localedef compiles the locale into the temporary folder.
    std::string orden = std::string("localedef -i de_DE -f UTF-8 ") + plantilla +
                        "/de_DE.UTF-8 >/dev/null 2>&1";
    // On failure creada is already set, so TearDown still removes the folder.
    if (std::system(orden.c_str()) != 0)
        return false;
    // LOCPATH makes glibc look for locales in the temporary folder.
    setenv("LOCPATH", plantilla, 1);
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

class FormatoConComa : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp skips the test body, and TearDown still runs.
        if (!PonerLocaleConComa(creada_))
            GTEST_SKIP() << "no hay locale alemán";
        char b[16];
        // Confirms that snprintf really prints a comma, without which the tests below would prove
        // nothing.
        std::snprintf(b, sizeof b, "%.1f", 2.5);
        ASSERT_STREQ(b, "2,5");
    }
    void TearDown() override
    {
        // Restored to "C" so later tests format with a dot.
        std::setlocale(LC_NUMERIC, "C");
        if (!creada_.empty())
            std::filesystem::remove_all(creada_);
    }
    std::string creada_;
};

TEST_F(FormatoConComa, ElPuntoDecimalEsSiemprePunto)
{
    EXPECT_EQ(core::Formatear("%1.1f", 2.5), "2.5");
    // Rounding matches printf: 12.25 is exact in binary and comes out as "12.2".
    EXPECT_EQ(core::Formatear("%3.1f|%2.1f|%.1f", 12.25, 0.5, -3.0), "12.2|0.5|-3.0");
    char b[8];
    // The return value is the length written, 3, as with snprintf.
    EXPECT_EQ(core::FormatearEn(b, sizeof b, "%1.1f", 7.5), 3);
    EXPECT_STREQ(b, "7.5");
    EXPECT_DOUBLE_EQ(core::LeerReal("2.5"), 2.5);
    // Leading spaces are skipped and parsing stops at the first character that cannot continue the
    // number.
    EXPECT_DOUBLE_EQ(core::LeerReal("  1.5x"), 1.5);
    // The process's own locale is left as it was.
    std::snprintf(b, sizeof b, "%.1f", 2.5);
    // The comma here shows the dot above came from the formatter, not from a changed process
    // locale.
    EXPECT_STREQ(b, "2,5");
}

TEST(Formato, FormatosEnteros)
{
    struct Caso {
        std::string obtenido;
        const char* esperado;
    } casos[] = {
        {core::Formatear("%d", -12), "-12"},
        {core::Formatear("%3d", 7), "  7"},
        {core::Formatear("%3d", 1234), "1234"},
        {core::Formatear("%02d", 5), "05"},
        {core::Formatear(".Z%02d", 7), ".Z07"},
        {core::Formatear("%03d", 42), "042"},
        {core::Formatear("%s-%c", "ab", 'x'), "ab-x"},
        {core::Formatear("%s", ""), ""},
        {core::Formatear("%02d   %s", 3, "2024-01-02  10:00:00"), "03   2024-01-02  10:00:00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.obtenido, c.esperado);
}

TEST(Formato, TextosLargosYCortados)
{
    std::string largo(1000, 'x');
    // A 1000-character argument comes back whole.
    EXPECT_EQ(core::Formatear("[%s]", largo.c_str()), "[" + largo + "]");
    char b[4] = {'z', 'z', 'z', 'z'};
    // Like snprintf, the full length 6 is returned although only "123" and the NUL fit in four
    // bytes.
    EXPECT_EQ(core::FormatearEn(b, sizeof b, "%d", 123456), 6);
    EXPECT_STREQ(b, "123");
}

TEST(Formato, FechaYHoraLocal)
{
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const char* tzAnterior = std::getenv("TZ");
    std::string guardado = tzAnterior ? tzAnterior : "";
    // A fixed zero offset makes local time equal UTC, so the expected text holds on any machine;
    // tzset applies the change.
    setenv("TZ", "UTC0", 1);
    tzset();
    // 2001-09-09 01:46:40 UTC
    EXPECT_EQ(core::FormatearFechaHora("%Y-%m-%d  %H:%M:%S", 1000000000), "2001-09-09  01:46:40");
    // The previous TZ is put back, or removed if there was none.
    if (tzAnterior)
        setenv("TZ", guardado.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
