// Picture masks of the data-aware controls, on the masks the data module
// declares and on the rest of their grammar.
#include <gtest/gtest.h>

#include "platform/db/Mascara.h"

TEST(Mascara, ValoresQueCumplenYQueNo)
{
    struct Caso {
        const char* mascara;
        const char* valor;
        bool cumple;
    } casos[] = {
        {"#[#][#]", "7", true},
        {"#[#][#]", "120", true},
        {"#[#][#]", "1200", false},
        {"#[#][#]", "1a", false},
        {"#[#][#]", " 1", false},
        {"*3[#,\xBD]", "1\xBD", true},
        {"*3[#,\xBD]", "12\xBD", true},
        {"*3[#,\xBD]", "1\xBD" "2\xBD", false},
        {"*3[#,\xBD]", "1.", false},
        {"*14[#,\xBD,.]", "2.1\xBD" "1", true},
        {"*14[#,\xBD,.]", "111111111111111", false},
        {"*14[#,\xBD,.]", "2(1)", false},
        {"*14[#,(,),\xBD,.]", "(21)1\xBD.", true},
        {"*14[#,(,),\xBD,.]", "2-1", false},
        {"{ ,#}", " ", true},
        {"{ ,#}", "5", true},
        {"{ ,#}", "55", false},
        {"{ ,#}", "x", false},
        // The rest of the grammar.
        {"", "cualquier cosa", true},
        {"?#", "\xD1" "1", true},
        {"?#", "11", false},
        {"@@", "%!", true},
        {"*#", "", true},
        {"*#", "123456", true},
        {"*#", "12a", false},
        {";#;,", "#,", true},
        {"{A,BC}x", "BCx", true},
        {"{A,BC}x", "Ax", true},
        {"{A,BC}x", "x", false},
        {"[(]#[)]", "(3)", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(db::CumpleMascara(c.valor, c.mascara), c.cumple) << c.mascara << " / " << c.valor;
}

// As a value is typed key by key: each beginning of a value that fits is
// taken, a key that no value of the mask can follow is not.
TEST(Mascara, ComienzosDeValorMientrasSeTeclea)
{
    struct Caso {
        const char* mascara;
        const char* valor;
        bool empieza;
    } casos[] = {
        {"#[#][#]", "", true},
        {"#[#][#]", "12", true},
        {"#[#][#]", "1x", false},
        {"#[#][#]", "x", false},
        {"#[#][#]", "1234", false},
        {"*3[#,\xBD]", "1\xBD", true},
        {"*3[#,\xBD]", "1\xBD" "2\xBD", false},
        {"{ ,#}", "a", false},
        {"{ ,#}", " ", true},
        // Only a beginning: more keys complete it.
        {"{A,BC}x", "B", true},
        {"{A,BC}x", "BC", true},
        {"{A,BC}x", "C", false},
        {"[(]#[)]", "(", true},
        {"?#", "\xD1", true},
        {"?#", "1", false},
        {"", "lo que sea", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(db::EmpiezaMascara(c.valor, c.mascara), c.empieza) << c.mascara << " / " << c.valor;
}
