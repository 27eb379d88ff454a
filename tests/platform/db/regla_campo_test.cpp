// What a field takes: the numbers of a numeric field's type and width, the
// values of a picture mask, as a whole value and as it is being typed.
#include <gtest/gtest.h>

#include "platform/db/ReglaCampo.h"

TEST(ReglaCampo, NumerosDelTipoDelCampoYValoresDeSuMascara)
{
    const db::ReglaCampo entero = db::ReglaCampo::DeCampo(db::CampoEntero("N"));
    const db::ReglaCampo real = db::ReglaCampo::DeCampo(db::CampoReal("HORA"));
    const db::ReglaCampo conexion = db::ReglaCampo::DeCampo(db::CampoTexto("NCON", 3), "#[#][#]");
    const db::ReglaCampo posicion = db::ReglaCampo::Numero(0, 400);
    const db::ReglaCampo libre = db::ReglaCampo::DeCampo(db::CampoTexto("NOMBRE", 40));
    struct Caso {
        const char* nombre;
        const db::ReglaCampo& regla;
        const char* valor;
        bool admite, empieza;
    } casos[] = {
        {"entero", entero, "", true, true},
        {"entero", entero, "47", true, true},
        {"entero", entero, "4x", false, false},
        {"entero", entero, "MAT", false, false},
        {"entero", entero, "-", false, true},
        {"entero", entero, "-12", true, true},
        {"entero", entero, "32767", true, true},
        {"entero", entero, "32768", false, false}, // a small integer
        {"entero", entero, "-32769", false, false},
        {"entero", entero, "1.5", false, false},
        {"entero", entero, " 1", false, false},
        {"real", real, "8.5", true, true},
        {"real", real, "8.", true, true},
        {"real", real, "8.555", false, false},
        {"real", real, "99999.99", true, true},
        {"real", real, "100000", false, false},
        {"real", real, "8,5", false, false},
        {"mascara", conexion, "002", true, true},
        {"mascara", conexion, "x", false, false},
        {"mascara", conexion, "0021", false, false},
        {"posicion", posicion, "400", true, true},
        {"posicion", posicion, "401", false, false},
        {"posicion", posicion, "-1", false, false},
        {"posicion", posicion, "3a", false, false},
        {"libre", libre, "Lo que sea", true, true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.regla.Admite(c.valor), c.admite) << c.nombre << " / " << c.valor;
        EXPECT_EQ(c.regla.Empieza(c.valor), c.empieza) << c.nombre << " / " << c.valor;
    }
    EXPECT_TRUE(libre.Libre());
    EXPECT_FALSE(conexion.Libre());
    EXPECT_FALSE(entero.Libre());
}
