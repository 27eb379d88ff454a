// The clipboard text of a small school, byte for byte, for the view kinds
// and the choices that change it; the selection of entities; and a copy
// that cannot be made leaves the clipboard as it was.
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include "model/Ocupacion.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "shell/Configuracion.h"
#include "solution/CopiaPortapapeles.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Two days of two periods (labels "1ª" and "2", lengths 60 and 30 minutes a
// half).
//   sMat  MAT 1A P1 A1, two periods from Monday 1
//   sLen  LEN 1B P1 reassigned to P2, Monday 2
//   ring  EF 1A P2 / EF 1B (no teacher) / EF 1A P1, Tuesday 2, connection 7
// Free text of 1A on Tuesday 1: "Tutoría", "Aula 2". P1 marked 'x' on
// the second half of Tuesday 2.
struct Escuela {
    int g1a, g1b, p1, p2, a1;
    int sMat, sLen, sEf1, sEf2, sEf3;
};

template <size_t N>
void Copiar(char (&destino)[N], const char* origen)
{
    core::CopiarTexto(destino, N, origen);
}

int Hueco(int dia, int periodo) { return dia * NumHoras * 2 + (periodo - 1) * 2; }

void Colocar(int s, int hueco)
{
    if (!PonerAnillo(s, hueco))
        throw std::runtime_error("session could not be placed");
}

Escuela Crear()
{
    ConfiguracionPorDefecto();
    prueba::ReiniciarModelo(2, 2);
    Copiar(EtiquetasHoras[0].Texto, "1\xAA");
    Escuela e{};
    const int mat = prueba::AnadirNomAsg("MAT", 1, "Matem\xE1ticas");
    const int len = prueba::AnadirNomAsg("LEN", 1, "Lengua");
    const int ef = prueba::AnadirNomAsg("EF", 1, "Educaci\xF3n f\xEDsica");
    e.g1a = prueba::AnadirGrup("1A");
    Copiar(ListaGrup[e.g1a].GRUPO, "A");
    e.g1b = prueba::AnadirGrup("1B");
    Copiar(ListaGrup[e.g1b].GRUPO, "B");
    e.p1 = prueba::AnadirProf("P1");
    Copiar(ListaProf[e.p1].NOMBRE, "Ana P\xE9rez");
    ListaProf[e.p1].Cuadro[Hueco(1, 2) + 1] = 'x';
    e.p2 = prueba::AnadirProf("P2");
    Copiar(ListaProf[e.p2].NOMBRE, "Luis G\xF3mez");
    e.a1 = prueba::AnadirAula("A1");

    auto fila = [](const char* asig, const char* grup, const char* prof, const char* aula, int16_t ncon) {
        return prueba::AnadirFilaAsig({.asig = asig, .grup = grup, .prof = prof, .aula = aula, .nhoras = "1",
                                       .sesi = "1", .ncon = ncon});
    };
    auto sesion = [](int f, int asig, int grup, int prof, int aula, int duracion) {
        return prueba::AnadirSesion(
            {.fila = f, .asig = asig, .grup = grup, .prof = prof, .aula = aula, .duracion = duracion});
    };
    e.sMat = sesion(fila("MAT", "1A", "P1", "A1", NINGUNO), mat, e.g1a, e.p1, e.a1, 4);
    e.sLen = sesion(fila("LEN", "1B", "P1", "", NINGUNO), len, e.g1b, e.p1, NINGUNO, 2);
    ObtenerSesion(e.sLen)->ProfReasig = e.p2;
    e.sEf1 = sesion(fila("EF", "1A", "P2", "", 7), ef, e.g1a, e.p2, NINGUNO, 2);
    e.sEf2 = sesion(fila("EF", "1B", "", "", 7), ef, e.g1b, NINGUNO, NINGUNO, 2);
    e.sEf3 = sesion(fila("EF", "1A", "P1", "", 7), ef, e.g1a, e.p1, NINGUNO, 2);
    prueba::EnlazarAnillo(e.sEf1, e.sEf3);
    Colocar(e.sMat, Hueco(0, 1));
    Colocar(e.sLen, Hueco(0, 2));
    Colocar(e.sEf1, Hueco(1, 2));

    TextoCelda& t = *ObtenerTextoCelda(0);
    t = TextoCelda{};
    t.Hueco = static_cast<int16_t>(Hueco(1, 1));
    Copiar(t.Grup, "1A");
    Copiar(t.Lineas[0], "Tutor\xED" "a");
    Copiar(t.Lineas[1], "Aula 2");
    NumTextosEnUso = 1;
    HaySolucion = 1;
    return e;
}

// The cell configuration of a view mode: these codes, the rest ".".
void Configurar(int modoVista, std::initializer_list<const char*> codigos, int lineas, bool acumular = false)
{
    const int indices[] = {2, 0, 4, 3, 1, 5};
    ConfigCelda& c = ConfigCeldas[indices[modoVista - 1]];
    int j = 0;
    for (const char* codigo : codigos)
        Copiar(c.Columnas[j++], codigo);
    for (; j < 10; ++j)
        Copiar(c.Columnas[j], ".");
    c.NLin = lineas;
    c.Desde = 1;
    c.Hasta = NumHoras;
    c.AcumularGrupos = acumular;
}

std::string Texto(int modo, int actual, const SeleccionClip& sel)
{
    std::string texto, error;
    EXPECT_TRUE(TextoHorariosClip(modo, actual, sel, texto, error)) << error;
    return texto;
}

SeleccionClip Eleccion(bool marcas, bool ident, bool dias, bool horas)
{
    SeleccionClip s;
    s.marcas = marcas;
    s.ident = ident;
    s.dias = dias;
    s.horas = horas;
    return s;
}

TEST(Portapapeles, OneEntityTimetablesByteForByte)
{
    const Escuela e = Crear();
    struct Caso {
        const char* nombre;
        int modo;
        int actual;
        SeleccionClip sel;
        std::initializer_list<const char*> codigos;
        int lineas;
        bool medias;
        const char* texto;
    };
    SeleccionClip soloActual = Eleccion(true, false, false, false);
    soloActual.soloActual = true;
    const Caso casos[] = {
        // The dialog's defaults: markers only. The free text fills its cell;
        // a session of two periods is written whole in both.
        {"group with markers", 2, e.g1a, soloActual, {"As4", "Pr4"}, 1, false,
         "ZINICIO\t\n"
         "MAT  P1  \tTutor\xED" "a\n"
         "MAT  P1  \tEF   P2  \n"
         "ZFIN\t\n"
         "\t\n"},
        // Three lines: the ring's two sessions of 1A one per row, the third
        // row empty; the free text gives its second line; heading row and
        // column, identity row, no markers. The day row starts empty.
        {"group with headings and three lines", 2, e.g1a, [] {
             SeleccionClip s = Eleccion(false, true, true, true);
             s.soloActual = true;
             return s;
         }(), {"As4", "Pr4", ".", "Con"}, 3, false,
         "1A\t\n"
         "\tLUNES\tMARTES\n"
         "1\xAA\tMAT  P1     \tTutor\xED" "a\n"
         "\t\tAula 2\n"
         "\t\t\n"
         "2\tMAT  P1     \tEF   P2   7 \n"
         "\t\tEF   P1   7 \n"
         "\t\t\n"
         "\t\n"},
        // Half periods, three lines: two rows for a period's first half and
        // one for its second, each half with its own start time and the
        // minutes to the session's end.
        {"teacher with half periods", 1, e.p1, soloActual, {"Hora", "Dura", "Gr", "Pref"}, 3, true,
         "ZINICIO\t\n"
         "01:00 [180m] 1A   .\t\n"
         "\t\n"
         "01:30 [120m] 1A   .\t\n"
         "02:00 [90m]  1A   .\t02:00 [90m]  1A   .\n"
         "\t\n"
         "02:30 [30m]  1A   .\t02:30 [30m]  1A   x\n"
         "ZFIN\t\n"
         "\t\n"},
        // A room: reassignment does not change the room; no teacher -> no Pr4.
        {"room", 3, 0, soloActual, {"As8", "Pr40"}, 1, false,
         "ZINICIO\t\n"
         "MAT      Ana P\xE9rez                               \t\n"
         "MAT      Ana P\xE9rez                               \t\n"
         "ZFIN\t\n"
         "\t\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        MediasHoras = c.medias;
        Configurar(c.modo, c.codigos, c.lineas);
        EXPECT_EQ(Texto(c.modo, c.actual, c.sel), std::string(c.texto));
    }
    MediasHoras = 0;
}

TEST(Portapapeles, AllEntityTableByteForByte)
{
    const Escuela e = Crear();
    // Teachers: the full name opens each block; accumulated groups on one
    // row, the other row of the cell empty; the reassigned session counts
    // for P2 only.
    Configurar(4, {"As4", "Gru"}, 2, true);
    EXPECT_EQ(Texto(4, e.p1, Eleccion(true, true, true, true)),
              "\tLUNES\t\tMARTES\t\n"
              "\t1\xAA\t2\t1\xAA\t2\n"
              "Ana P\xE9rez\tMAT  A         \tMAT  A         \t\tEF   A         \t\n"
              "\t\t\t\t\t\n"
              "Luis G\xF3mez\t\tLEN  B         \t\tEF   A         \t\n"
              "\t\t\t\t\t\n");
    // Groups without headings: one row each; 1B's ring member has no teacher.
    Configurar(5, {"Pr4", "Gru"}, 1);
    EXPECT_EQ(Texto(5, e.g1a, Eleccion(false, false, false, false)),
              "1A\tP1   A \tP1   A \tTutor\xED" "a\tP2   A \t\n"
              "1B\t\tP2   B \t\tB \t\n");
}

TEST(Portapapeles, WhichTimetablesAreCopied)
{
    const Escuela e = Crear();
    Configurar(5, {"Gr"}, 1);
    auto filas = [&](SeleccionClip sel, int actual = 0) {
        std::string nombres;
        const std::string texto = Texto(5, actual, sel);
        for (size_t i = 0; i < texto.size(); i = texto.find('\n', i) + 1)
            nombres += texto.substr(i, texto.find('\t', i) - i) + ";";
        return nombres;
    };
    struct Caso {
        const char* desde;
        const char* hasta;
        const char* lista;
        bool soloActual;
        const char* copiados;
    } casos[] = {
        {"", "", "", false, "1A;1B;"},
        {"2", "2", "", false, "1B;"},
        {"2x", "9", "", false, "1B;"},      // the leading number counts
        {" 2", "  2 ", "", false, "1B;"},   // blanks before it skipped
        {"-2", "1", "", false, "1A;1B;"},   // a negative bound: no range
        {"0", "1", "", false, "1A;1B;"},    // a bound below 1: no range
        {"abc", "1", "", false, "1A;1B;"},
        {"2", "1", "", false, ""},          // a range with no position
        {"", "", "1B,1A  ", false, "1A;1B;"}, // trailing blanks removed
        {"", "", "1A, 1B", false, "1A;"},   // blanks count
        {"", "", "1", false, ""},           // part of an abbreviation is none
        {"", "", "1a", false, ""},          // case counts
        {"", "", "", true, "1B;"},          // the current one (1B)
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + "|" + c.hasta + "|" + c.lista);
        SeleccionClip sel = Eleccion(false, false, false, false);
        sel.desde = c.desde;
        sel.hasta = c.hasta;
        sel.abreviaturas = c.lista;
        sel.soloActual = c.soloActual;
        EXPECT_EQ(filas(sel, e.g1b), c.copiados);
    }
    // One-entity text with nothing selected: the closing row alone.
    SeleccionClip nada;
    nada.abreviaturas = "ZZ";
    Configurar(2, {"Gr"}, 1);
    EXPECT_EQ(Texto(2, 0, nada), "\t\n");
}

TEST(Portapapeles, ClipboardSetOnlyWhenTheTextIsMade)
{
    const Escuela e = Crear();
    Configurar(2, {"As4"}, 1);
    QClipboard* clip = QGuiApplication::clipboard();
    clip->setText(QStringLiteral("antes"));
    {
        MensajesGuion mensajes;
        mensajes.Espera(1, "La página activa no muestra horarios que copiar.");
        mensajes.Espera(1, "No hay ningún horario actual que copiar.");
        EXPECT_FALSE(CopiarHorariosAlPortapapeles(7, e.g1a, SeleccionClip{}));
        EXPECT_FALSE(CopiarHorariosAlPortapapeles(2, -1, SeleccionClip{}));
        EXPECT_TRUE(mensajes.Agotado());
    }
    EXPECT_EQ(clip->text(), QStringLiteral("antes"));

    SeleccionClip sel;
    sel.soloActual = true;
    EXPECT_TRUE(CopiarHorariosAlPortapapeles(2, e.g1a, sel));
    EXPECT_EQ(clip->text(), QString::fromUtf8("ZINICIO\t\nMAT \tTutoría\nMAT \tEF  \nZFIN\t\n\t\n"));
}

TEST(Portapapeles, LargeCopyGrows)
{
    // Far past the old fixed work buffer: all 300 teachers of a full week of
    // seven days of twenty periods, ten lines per cell.
    ConfiguracionPorDefecto();
    prueba::ReiniciarModelo(7, 20);
    for (int i = 0; i < 300; ++i)
        prueba::AnadirProf(core::Formatear("Q%d", i).c_str());
    Configurar(1, {"As40"}, 10);
    const std::string texto = Texto(1, 0, Eleccion(true, true, true, true));
    EXPECT_GT(texto.size(), 300000u);
    EXPECT_EQ(texto.substr(texto.size() - 18), "ZFIN\t\t\t\t\t\t\n\t\t\t\t\t\t\n");
}

} // namespace
