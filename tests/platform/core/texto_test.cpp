/*
 * Tests the text helpers: conversion between Windows-1252 and UTF-8 in both directions, conversion
 * from code page 850 to Windows-1252, bounded copying into a C buffer, and case folding and
 * case-insensitive comparison. Some of these helpers work only on ASCII and others cover accented
 * letters. Tables give inputs with their expected outputs, and loops over every byte check that
 * each conversion neither loses nor adds bytes.
 */
#include "platform/core/Texto.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The same text in both encodings. The byte strings are split, as in "\xF1" "a", because a hex
// escape would otherwise swallow a following hex-digit letter.
struct ParCodec {
    const char* win1252;
    const char* utf8;
};

// Pairs that convert both ways.
const ParCodec kPares[] = {
    {"", ""},
    {"Hola", "Hola"},
    {"\xBD", "½"},
    {"1\xBD", "1½"},
    {"Espa\xF1" "a", "España"},
    {"\xD1" "O\xD1" "O", "ÑOÑO"},
    {"Matem\xE1ticas", "Matemáticas"},
    {"\x80 \x9C \x8A", "€ œ Š"},
    {"\xBF" "Salvar?", "¿Salvar?"},
    {"\xAA\xBA\xB0", "ªº°"},
};

TEST(Texto, Win1252YUtf8SeConviertenEnAmbosSentidos)
{
    for (const auto& p : kPares) {
        EXPECT_EQ(core::Win1252AUtf8(p.win1252), p.utf8) << p.utf8;
        EXPECT_EQ(core::Utf8AWin1252(p.utf8), p.win1252) << p.utf8;
    }
}

TEST(Texto, TodosLosBytesDefinidosVanYVuelven)
{
    // Byte 0 is left out here and covered by the explicit-length case below.
    for (int b = 1; b < 256; ++b) {
        // Five bytes are skipped. One of them, 0x81, is shown below to turn into the replacement
        // character, so it cannot come back as itself.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue;
        std::string uno(1, static_cast<char>(b));
        EXPECT_EQ(core::Utf8AWin1252(core::Win1252AUtf8(uno)), uno) << "byte " << b;
    }
}

TEST(Texto, BytesSinDefinirEn1252DanElCaracterDeSustitucion)
{
    EXPECT_EQ(core::Win1252AUtf8("a\x81z"), "a\xEF\xBF\xBDz");
    // The view carries its length, so the zero in the middle is converted and kept instead of
    // ending the text.
    EXPECT_EQ(core::Win1252AUtf8(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Texto, LoQue1252NoTieneOLoMalFormadoDaInterrogacion)
{
    struct Caso {
        const char* utf8;
        const char* esperado;
    } casos[] = {
        {"中文", "??"},
        {"a→b", "a?b"},
        {"ő", "?"},
        {"a\xFF" "b", "a?b"},      // byte that never starts UTF-8
        {"a\xC3", "a?"},           // cut short at the end
        {"\xC3(x", "?(x"},         // lead byte without its continuation
        {"\xE2\x82", "?"},         // three-byte sequence cut short
        {"ñ😀ñ", "\xF1?\xF1"},    // four-byte character
    };
    // Each character with no form in the target, and each broken sequence, costs exactly one '?'.
    // A lead byte followed by a non-continuation byte costs only itself, so "(" survives. A
    // three-byte sequence cut after two bytes gives a single '?'.
    for (const auto& c : casos)
        EXPECT_EQ(core::Utf8AWin1252(c.utf8), c.esperado) << c.utf8;
}

TEST(Texto, Cp850PasaA1252)
{
    struct Caso {
        unsigned char cp850;
        unsigned char win1252;
    } casos[] = {
        {'A', 'A'},   {0xA4, 0xF1}, {0xA5, 0xD1}, {0xAB, 0xBD}, {0x82, 0xE9},
        {0xA0, 0xE1}, {0xA1, 0xED}, {0xA2, 0xF3}, {0xA3, 0xFA}, {0x81, 0xFC},
        {0x87, 0xE7}, {0xA6, 0xAA}, {0xA7, 0xBA}, {0xF8, 0xB0}, {0x9C, 0xA3},
        {0xA8, 0xBF}, {0xAD, 0xA1}, {0x9F, 0x83},
        // Glyphs with no 1252 form keep their look in ASCII.
        {0xC4, '-'},  {0xCD, '-'},  {0xB3, '|'},  {0xBA, '|'},  {0xDA, '+'},
        {0xC5, '+'},  {0xBC, '+'},  {0xDB, '#'},  {0xB0, '#'},  {0xFE, '#'},
        {0xD5, 'i'},
    };
    for (const auto& c : casos) {
        std::string ent(1, static_cast<char>(c.cp850));
        EXPECT_EQ(core::Cp850AWin1252(ent), std::string(1, static_cast<char>(c.win1252)))
            << "byte 0x" << std::hex << int(c.cp850);
    }
    EXPECT_EQ(core::Cp850AWin1252("Espa\xA4" "a 1\xAB"), "Espa\xF1" "a 1\xBD");
}

TEST(Texto, Cp850DaUnByteDistintoDeCeroPorCadaByte)
{
    std::string todos;
    for (int b = 1; b < 256; ++b)
        todos += static_cast<char>(b);
    // Every input byte must map to exactly one output byte, and never to zero. This keeps the
    // lengths equal and stops a C string made from the result from being cut short.
    std::string r = core::Cp850AWin1252(todos);
    ASSERT_EQ(r.size(), todos.size());
    EXPECT_EQ(r.find('\0'), std::string::npos);
}

TEST(Texto, CopiarTextoCortaYTerminaSiempreEnCero)
{
    char d[5];
    std::memset(d, 'x', sizeof d);
    // A 5-byte buffer holds at most 4 characters plus the terminating zero, so "abcdefgh" becomes
    // "abcd".
    core::CopiarTexto(d, sizeof d, "abcdefgh");
    EXPECT_STREQ(d, "abcd");
    core::CopiarTexto(d, sizeof d, "ab");
    EXPECT_STREQ(d, "ab");
    // A size of 1 leaves room only for the terminating zero.
    core::CopiarTexto(d, 1, "ab");
    EXPECT_STREQ(d, "");
    std::memset(d, 'x', sizeof d);
    core::CopiarTexto(d, sizeof d, nullptr);
    EXPECT_STREQ(d, "");
    core::CopiarTexto(d, 0, "ab"); // nothing written, no crash
    core::CopiarTexto(d, sizeof d, "abcd");
    // Source and destination overlap here, and the result must still be the tail "bcd".
    core::CopiarTexto(d, sizeof d, d + 1); // overlapping
    EXPECT_STREQ(d, "bcd");
}

TEST(Texto, MayusculasSoloEnAscii)
{
    // Only ASCII letters change: the two high bytes pass through unchanged, while the final z
    // becomes Z.
    EXPECT_EQ(core::MayusculasAscii("abc.dat \xF1\xE1z"), "ABC.DAT \xF1\xE1Z");
    EXPECT_TRUE(core::IgualesSinMayusculas("Curso.Dat", "CURSO.DAT"));
    // Only ASCII letters are folded, so these two different high bytes compare unequal.
    EXPECT_FALSE(core::IgualesSinMayusculas("\xF1", "\xD1"));
    EXPECT_FALSE(core::IgualesSinMayusculas("a", "ab"));
}

TEST(Texto, NombresDeFicheroIgualesEnCualquierCaso)
{
    struct Caso {
        const char* a;
        const char* b;
        bool iguales;
    };
    const Caso casos[] = {
        {"añoé", "AÑOÉ", true},
        {"AÑOÉ.R01", "añoé.r01", true},
        {"MÜLLER Ñandú", "müller ñANDÚ", true},
        {"Über", "ÜBER", true},
        {"ΣΟΦΊΑ", "σοφία", true},
        {"Ñ", "ñ", true},
        {"curso", "CURSO", true},
        // Other letters, other lengths, a letter and its base.
        {"añoé", "anoe", false},
        {"añoé", "AÑOE", false},
        {"Ü", "U", false},
        {"ñ", "ññ", false},
        {"", "", true},
        // Bytes that are not UTF-8 are compared as they are.
        {"\xF1", "\xD1", false},
        {"\xF1", "\xF1", true},
        {"a\xC3", "A\xC3", true},
        {"\xC3", "\xC3\xB1", false},
    };
    // Each case is checked in both argument orders, so the comparison must be symmetric.
    for (const Caso& c : casos) {
        EXPECT_EQ(core::NombresIgualesSinMayusculas(c.a, c.b), c.iguales) << c.a << " / " << c.b;
        EXPECT_EQ(core::NombresIgualesSinMayusculas(c.b, c.a), c.iguales) << c.b << " / " << c.a;
    }
}

TEST(Texto, MayusculasWindows1252ConAcentos)
{
    // \xF7 (division sign) and \xDF (sharp s) have no capital; the three
    // letters of 0x9A..0x9E and \xFF have theirs in 0x8A..0x9F.
    EXPECT_EQ(core::MayusculasAnsi("abc \xF1\xE1\xFC\xE7 \xF7\xDF \x9A\x9C\x9E\xFF 1\xBD"),
              "ABC \xD1\xC1\xDC\xC7 \xF7\xDF \x8A\x8C\x8E\x9F 1\xBD");
}

} // namespace
