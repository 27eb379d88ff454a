/*
 * LectorBytes reads little-endian integers, floats and fixed-width text fields from a buffer
 * through a moving position, and once any read or move passes the end it stays failed and returns
 * zeros and empty text. EscritorBytes appends the same encodings to a vector, and the last test
 * reads its output back with LectorBytes to check the two agree.
 */
#include "platform/core/Archivos.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(LectorBytes, LeeLittleEndian)
{
    // Padded to 32 bytes so every read below stays in range.
    std::vector<uint8_t> d(32, 0);
    d[0] = 0xFE;                                    // u8 / i8
    d[1] = 0x34; d[2] = 0x12;                       // u16 0x1234
    d[3] = 0xFF; d[4] = 0xFF;                       // i16 -1
    d[5] = 0x78; d[6] = 0x56; d[7] = 0x34; d[8] = 0x12; // u32 0x12345678
    d[9] = 0xFE; d[10] = 0xFF; d[11] = 0xFF; d[12] = 0xFF; // i32 -2
    d[13] = 0x00; d[14] = 0x00; d[15] = 0x20; d[16] = 0x40; // f32 2.5
    d[17] = 'a'; d[18] = 'b'; d[19] = 'c'; d[20] = 'd';    // char[4] "abc"
    d[21] = 'x'; d[22] = 'y'; d[23] = 0; d[24] = 'q';       // char[10] from 3 bytes
    core::LectorBytes l(d);
    EXPECT_EQ(l.U8(), 0xFE);
    // Rewinding rereads byte 0 as signed: 0xFE is 254 unsigned and -2 signed.
    l.IrA(0);
    EXPECT_EQ(l.I8(), -2);
    EXPECT_EQ(l.U16(), 0x1234);
    EXPECT_EQ(l.I16(), -1);
    EXPECT_EQ(l.U32(), 0x12345678u);
    EXPECT_EQ(l.I32(), -2);
    EXPECT_FLOAT_EQ(l.F32(), 2.5f);
    char t4[4];
    // Four bytes are read, and the last slot is overwritten with NUL, so "abcd" becomes "abc".
    l.Texto(t4, sizeof t4);
    EXPECT_STREQ(t4, "abc");
    char t10[10];
    // The third argument is the byte count taken from the data; the position goes 1+2+2+4+4+4+4 =
    // 21, plus 3 here = 24.
    l.Texto(t10, sizeof t10, 3);
    EXPECT_STREQ(t10, "xy");
    EXPECT_EQ(l.Posicion(), 24u);
    char t2[2];
    // Bytes 24 to 26 are 'q', 0, 0; two slots hold only "q", and the position still moves by 3, to
    // 27.
    l.Texto(t2, sizeof t2, 3); // longer than the array: cut, and the rest skipped
    EXPECT_STREQ(t2, "q");
    EXPECT_EQ(l.Posicion(), 27u);
    EXPECT_TRUE(l.Ok());
}

TEST(LectorBytes, LeerMasAllaDelFinalNoRompeNada)
{
    const uint8_t d[3] = {1, 2, 3};
    core::LectorBytes l(d, sizeof d);
    EXPECT_EQ(l.U16(), 0x0201);
    // A read that does not fit returns 0 and fails the reader.
    EXPECT_EQ(l.U32(), 0u); // only one byte left
    EXPECT_FALSE(l.Ok());
    EXPECT_EQ(l.U8(), 0);    // stays failed, even where a byte would fit
    EXPECT_FALSE(l.Ok());
    char t[8];
    std::memset(t, 'z', sizeof t);
    l.Texto(t, sizeof t);
    EXPECT_STREQ(t, "");
    l.Texto(t, sizeof t, 4);
    EXPECT_STREQ(t, "");
    EXPECT_FLOAT_EQ(l.F32(), 0.0f);

    // A null pointer with length 0 is accepted, and the first read fails.
    core::LectorBytes vacio(nullptr, 0);
    EXPECT_EQ(vacio.I32(), 0);
    EXPECT_FALSE(vacio.Ok());

    core::LectorBytes salto(d, sizeof d);
    salto.Saltar(4);
    EXPECT_FALSE(salto.Ok());
    core::LectorBytes ir(d, sizeof d);
    // Moving to the very end (3 of 3) is allowed; one past it fails.
    ir.IrA(3);
    EXPECT_TRUE(ir.Ok());
    EXPECT_EQ(ir.Quedan(), 0u);
    ir.IrA(4);
    EXPECT_FALSE(ir.Ok());
}

TEST(EscritorBytes, EscribeLittleEndianEnSuSitio)
{
    std::vector<uint8_t> d;
    core::EscritorBytes e(d);
    e.U8(0xAB);
    e.I16(-2);
    e.U32(0x12345678);
    e.F32(2.5f);
    // The cut keeps width 4: 'a', 'b', 'c', then NUL.
    e.Texto("abcdef", 4);  // cut, last byte NUL
    e.Texto("x", 3);       // padded with NUL
    // A null text writes its whole width as NUL; the expected total is 1+2+4+4+4+3+2+1 = 21 bytes.
    e.Texto(nullptr, 2);
    e.Ceros(1);
    const std::vector<uint8_t> esperado{0xAB, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00,
                                        0x20, 0x40, 'a',  'b',  'c',  0,    'x',  0,    0,
                                        0,    0,    0};
    EXPECT_EQ(d, esperado);
    EXPECT_EQ(e.Tamano(), esperado.size());

    core::LectorBytes l(d);
    EXPECT_EQ(l.U8(), 0xAB);
    EXPECT_EQ(l.I16(), -2);
    EXPECT_EQ(l.U32(), 0x12345678u);
    EXPECT_FLOAT_EQ(l.F32(), 2.5f);

    std::vector<uint8_t> f;
    core::EscritorBytes ef(f);
    ef.F64(-1.25);
    core::LectorBytes lf(f);
    EXPECT_DOUBLE_EQ(lf.F64(), -1.25);
}

} // namespace
