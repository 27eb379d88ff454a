// Composition of the text of a printed timetable cell, item by item.
#include "reports/ComposicionCelda.h"

#include "model/Datos.h"
#include "reports/EscuelaPrueba.h"
#include "shell/Configuracion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class Composicion : public ::testing::Test {
protected:
    void SetUp() override { e = escuela::Crear(); }

    void Codigos(std::vector<const char*> codigos)
    {
        for (int j = 0; j < 10; ++j)
            std::strcpy(config.Columnas[j], j < int(codigos.size()) ? codigos[j] : ".");
    }

    // Composes line k of the cell of (day, period from 1) of entity `entidad`
    // of the kind for session s; the result code goes to `resultado`.
    LineaCelda Linea(int tipo, int entidad, int s, int dia, int periodo, int k, int& resultado,
                     bool hastaFin = true)
    {
        const EntidadHorario* lista = ListaDeTipo(tipo);
        for (int i = 0; i < 2 * NumHoras; ++i)
            ocupacion[i] = lista[entidad].Ocupacion[dia * NumHoras * 2 + i];
        CeldaImpresa c;
        c.config = &config;
        c.tipo = tipo;
        c.entidad = entidad;
        c.ocupacionDia = ocupacion;
        c.lineasMitad1 = config.NLin;
        c.duraHastaFin = hastaFin;
        LineaCelda linea;
        resultado = ComponerLineaImpresa(c, s, dia, k, 2 * (periodo - 1), linea);
        return linea;
    }

    escuela::Escuela e{};
    ConfigCelda config{};
    int32_t ocupacion[40] = {};
};

} // namespace

TEST_F(Composicion, ItemsOfASessionByCode)
{
    config.NLin = 2;
    struct Caso {
        const char* codigo;
        int tipo, entidad, sesion;
        const char* texto;
    } casos[] = {
        {"As4", TIPO_GRUP, e.g1a, e.sMat, "MAT"},
        {"as8", TIPO_GRUP, e.g1a, e.sMat, "MATEMAT"}, // any case
        {"AS40", TIPO_GRUP, e.g1a, e.sMat, "Matem\xE1ticas"},
        {"Pr4", TIPO_GRUP, e.g1a, e.sMat, "P1"},
        {"Pr40", TIPO_GRUP, e.g1a, e.sMat, "Ana P\xE9rez"},
        {"Dep", TIPO_GRUP, e.g1a, e.sMat, "CIENCIAS"},
        {"Gr", TIPO_PROF, e.p1, e.sMat, "1A"},
        {"Tur", TIPO_PROF, e.p1, e.sMat, "M"},
        {"Niv", TIPO_PROF, e.p1, e.sMat, "ESO"},
        {"Cur", TIPO_PROF, e.p1, e.sMat, "1"},
        {"Gru", TIPO_PROF, e.p1, e.sMat, "A"},
        {"Au4", TIPO_PROF, e.p1, e.sMat, "A1"},
        {"Au40", TIPO_PROF, e.p1, e.sMat, "Aula uno"},
        // The row's building wins over the room's; without one, the room's.
        {"Edif", TIPO_GRUP, e.g1b, e.sLen, "C"},
        {"Edif", TIPO_GRUP, e.g1a, e.sMat, "A"},
        {"Con", TIPO_GRUP, e.g1a, e.sEf1a, "12"},
        {"Con", TIPO_GRUP, e.g1a, e.sMat, ""},
        // A reassigned teacher, and a teacher chosen for a pattern row.
        {"Pr4", TIPO_GRUP, e.g1b, e.sReas, "P3"},
        {"Pr4", TIPO_GRUP, e.g2a, e.sPatr, "P1"},
        {"Hora", TIPO_GRUP, e.g1a, e.sMat, "01:00"},
        // Two periods of 55 minutes from the first.
        {"Dura", TIPO_GRUP, e.g1a, e.sMat, "[110m]"},
        {"Pref", TIPO_GRUP, e.g1a, e.sMat, "."},
        {"XYZ", TIPO_GRUP, e.g1a, e.sMat, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(c.sesion));
        Codigos({".", c.codigo});
        const Sesion* s = ObtenerSesion(c.sesion);
        const int dia = s->Hueco / (2 * NumHoras);
        const int periodo = s->Hueco % (2 * NumHoras) / 2 + 1;
        int r = 0;
        const LineaCelda l = Linea(c.tipo, c.entidad, c.sesion, dia, periodo, 0, r);
        EXPECT_EQ(r, LINEA_USADA);
        EXPECT_FALSE(l.escrito[0]);
        EXPECT_TRUE(l.escrito[1]);
        EXPECT_EQ(l.texto[1], c.texto);
    }
    // The period's own length in the all-entity report.
    Codigos({"Dura"});
    int r = 0;
    EXPECT_EQ(Linea(TIPO_GRUP, e.g1a, e.sMat, 0, 1, 0, r, false).texto[0], "[55m]");
}

TEST_F(Composicion, LengthFromTheCellsSlotOrFromTheHalfAfterIt)
{
    // With half periods of 30 and 25 minutes, P2 teaches both EF sessions of
    // the ring on Tuesday's third period: the one its grid holds there counts
    // from the period's first half, the other from its second.
    MediasHoras = 1;
    const int h = 2 * 2;
    FijarTextoCorto(EtiquetasHoras[h].Duracion, "30");
    FijarTextoCorto(EtiquetasHoras[h + 1].Duracion, "25");
    config.NLin = 1;
    Codigos({"Dura"});
    const int enCelda = ListaProf[e.p2].Ocupacion[1 * 2 * NumHoras + h];
    ASSERT_TRUE(enCelda == e.sEf1a || enCelda == e.sEf1b);
    const int otra = enCelda == e.sEf1a ? e.sEf1b : e.sEf1a;
    int r = 0;
    EXPECT_EQ(Linea(TIPO_PROF, e.p2, enCelda, 1, 3, 0, r).texto[0], "[55m]");
    EXPECT_EQ(Linea(TIPO_PROF, e.p2, otra, 1, 3, 0, r).texto[0], "[25m]");
    EXPECT_EQ(r, LINEA_USADA);
    MediasHoras = 0;
}

TEST_F(Composicion, ItemsOfTheFirstLineOfAHalfOnly)
{
    config.NLin = 2;
    Codigos({"Pref", "Hora", "Dura", "As4"});
    int r = 0;
    const LineaCelda l = Linea(TIPO_GRUP, e.g1a, e.sMat, 0, 1, 1, r);
    EXPECT_EQ(r, LINEA_USADA);
    for (int j = 0; j < 3; ++j) {
        EXPECT_TRUE(l.escrito[j]);
        EXPECT_EQ(l.texto[j], "") << j;
    }
    EXPECT_EQ(l.texto[3], "MAT");
}

TEST_F(Composicion, OnlyTheSessionsOfThePrintedEntity)
{
    config.NLin = 3;
    Codigos({"Gr", "Pr4"});
    int r = 0;
    // Group 1A's cell holds the connection ring: its own member is a line,
    // the other groups' are not.
    Linea(TIPO_GRUP, e.g1a, e.sEf1b, 1, 3, 0, r);
    EXPECT_EQ(r, LINEA_AJENA);
    Linea(TIPO_GRUP, e.g1a, e.sEf2a, 1, 3, 0, r);
    EXPECT_EQ(r, LINEA_AJENA);
    EXPECT_EQ(Linea(TIPO_GRUP, e.g1a, e.sEf1a, 1, 3, 0, r).texto[1], "P2");
    EXPECT_EQ(r, LINEA_USADA);
    // A session reassigned away from P1 is not P1's any more.
    Linea(TIPO_PROF, e.p1, e.sReas, 3, 2, 0, r);
    EXPECT_EQ(r, LINEA_AJENA);
    Linea(TIPO_PROF, e.p3, e.sReas, 3, 2, 0, r);
    EXPECT_EQ(r, LINEA_USADA);
}

TEST_F(Composicion, GroupsOfARingAccumulatedOnOneLineOfATeacher)
{
    config.NLin = 2;
    Codigos({"Gru"});
    int r = 0;
    EXPECT_EQ(Linea(TIPO_PROF, e.p2, e.sEf1a, 1, 3, 0, r).texto[0], "A");
    config.AcumularGrupos = 1;
    EXPECT_EQ(Linea(TIPO_PROF, e.p2, e.sEf1a, 1, 3, 0, r).texto[0], "A,B");
    EXPECT_EQ(Linea(TIPO_PROF, e.p2, e.sEf1b, 1, 3, 0, r).texto[0], "B,A");
    const LineaCelda segunda = Linea(TIPO_PROF, e.p2, e.sEf1b, 1, 3, 1, r);
    EXPECT_EQ(r, CELDA_ACABADA);
    EXPECT_FALSE(segunda.escrito[0]);
    // Only in teachers' timetables.
    EXPECT_EQ(Linea(TIPO_GRUP, e.g1a, e.sEf1a, 1, 3, 0, r).texto[0], "A");
}

TEST_F(Composicion, FreeHalfSlotsShowTheirMark)
{
    config.NLin = 2;
    Codigos({"Pref", "As4"});
    int r = 0;
    // P1 is not available on Monday's sixth period.
    LineaCelda l = Linea(TIPO_PROF, e.p1, -1, 0, 6, 0, r);
    EXPECT_EQ(r, CELDA_ACABADA);
    EXPECT_EQ(l.texto[0], "x");
    EXPECT_FALSE(l.escrito[1]);
    l = Linea(TIPO_PROF, e.p1, -1, 0, 6, 1, r);
    EXPECT_FALSE(l.escrito[0]);

    // With half periods the second half's first line shows its own mark.
    MediasHoras = 1;
    EXPECT_EQ(Linea(TIPO_GRUP, e.g1a, -1, 4, 1, 0, r).texto[0], ".");
    EXPECT_EQ(Linea(TIPO_GRUP, e.g1a, -1, 4, 1, 2, r).texto[0], "p");

    // Preference codes come before the marks: "o" on every day's period 2.
    std::memcpy(ListaProf[e.p3].PREF, "@o24", 5);
    EXPECT_EQ(MarcaDisponibilidad(ListaProf[e.p3], 3, 2), 'o');
    EXPECT_EQ(MarcaDisponibilidad(ListaProf[e.p3], 3, 4), '.');
    EXPECT_EQ(MarcaDisponibilidad(ListaProf[e.p3], 9, 2), '.'); // no such day
}
