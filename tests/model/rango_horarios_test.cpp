// The range of timetables that the print and the clipboard selections share.
#include "model/Datos.h"
#include "model/RangoHorarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// The cases show the number is read from the start of the text: leading blanks skipped, a sign
// accepted, reading stops at the first non-digit, no digits gives 0, and overflow saturates at
// INT_MAX.
TEST(RangoHorarios, ElNumeroEsElDelPrincipioDelTexto)
{
    const struct {
        const char* texto;
        int numero;
    } casos[] = {{"", 0},    {"x", 0},     {" 12abc", 12}, {"\t7", 7},   {"-2", -2},
                 {"+3", 3},  {"1.5", 1},   {"0", 0},       {"99999999999999", INT_MAX}};
    for (const auto& c : casos)
        EXPECT_EQ(NumeroDeRango(c.texto), c.numero) << '"' << c.texto << '"';
}

TEST(RangoHorarios, LaReglaVaDeCeroALaMayorCapacidad)
{
    const db::ReglaCampo r = ReglaRangoHorarios();
    ASSERT_TRUE(r.EsNumero());
    EXPECT_EQ(r.Minimo(), 0);
    EXPECT_EQ(r.Maximo(), std::max({MaxProf, MaxGrup, MaxAula}));
}

} // namespace
