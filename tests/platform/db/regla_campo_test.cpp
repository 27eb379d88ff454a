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

// A field's one rule is its width, its kind and the range or mask its table
// registers; every value it refuses is told naming the field and the value.
TEST(ReglaCampo, ElRegistroDaAnchoTipoRangoYMascaraYElRechazoLosNombra)
{
    db::RegistrarReglas("PruebaReglas",
                        {db::CampoTexto("ABREV", 4), db::CampoEntero("POND"), db::CampoTexto("NHORAS", 3),
                         db::CampoTexto("NOMBRE", 40)},
                        {db::Rango("POND", 1, 5), db::ConMascara("NHORAS", "*3[#,\xBD]")});
    const std::string largo(41, 'x');
    struct Caso {
        const char* campo;
        std::string valor; // Windows-1252
        std::string rechazo;
    } casos[] = {
        {"ABREV", "LEN", ""},
        {"ABREV", "LEN Z", "\"LEN Z\" no cabe en el campo ABREV, que admite 4 caracteres como máximo."},
        {"POND", "5", ""},
        {"POND", "258", "258 está fuera del rango del campo POND (de 1 a 5)."},
        {"POND", "0", "0 está fuera del rango del campo POND (de 1 a 5)."},
        {"POND", "2x", "\"2x\" no es un valor válido para el campo POND."},
        {"NHORAS", "10\xBD", ""},
        {"NHORAS", "x\xBD", "\"x½\" no es un valor válido para el campo NHORAS."},
        {"NHORAS", "1000", "\"1000\" no cabe en el campo NHORAS, que admite 3 caracteres como máximo."},
        {"NOMBRE", std::string(40, 'x'), ""},
        {"NOMBRE", largo, "\"" + largo + "\" no cabe en el campo NOMBRE, que admite 40 caracteres como máximo."},
        {"NOMBRE", "Sal\xF3n", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " / " + c.valor);
        const db::ReglaCampo regla = db::ReglaRegistrada("pruebareglas", c.campo);
        EXPECT_EQ(regla.Rechazo(c.valor, c.campo), c.rechazo);
        EXPECT_EQ(regla.Admite(c.valor), c.rechazo.empty());
    }
    // The rule of a field of a table file: its width and kind as the file
    // has them, the limits from the register; a field not there is the file's.
    const db::ReglaCampo pond = db::ReglaDeTabla("PRUEBAREGLAS", db::CampoEntero("POND"));
    EXPECT_TRUE(pond.EsNumero());
    EXPECT_EQ(pond.Minimo(), 1);
    EXPECT_EQ(pond.Maximo(), 5);
    EXPECT_EQ(db::ReglaDeTabla("otra", db::CampoTexto("ABREV", 8)).Ancho(), 8);
    EXPECT_TRUE(db::ReglaRegistrada("otra", "ABREV").Admite("cualquier texto largo"));
}
