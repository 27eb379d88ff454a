// The painter of the timetable views, read through a recording canvas: the
// text of every item code, the colours of a half, marks, merged periods,
// rings, half periods, free texts, break lines and the cursor.
#include "solution/PintorCelda.h"

#include "model/Ocupacion.h"
#include "platform/grid/LienzoGrabador.h"
#include "shell/Configuracion.h"
#include "solution/Permutar.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace rejilla;

namespace {

void Copiar(char* destino, std::size_t n, const char* origen) { std::strncpy(destino, origen, n - 1); }

// A week of 5 days and 6 periods; teacher P1 (ANA, CIENCIAS) teaches MAT to
// group 1A (M ESO 1 A) in room A1 (AULA 1, building B): session 0, one
// period, placed on Monday period 1 unless a test moves it.
struct Pintor : ::testing::Test {
    ConfigCelda cfg;
    VistaCeldas vista;
    LienzoGrabador lienzo;
    int p1, p2, g1, g2, a1, mat, fila, s0;

    void SetUp() override
    {
        ConfiguracionPorDefecto();
        prueba::ReiniciarModelo(5, 6);
        Corte1 = Corte2 = Corte3 = Corte4 = Corte5 = Corte6 = 0;
        mat = prueba::AnadirNomAsg("MAT", 1, "Matem\xE1ticas");
        Copiar(ListaNomAsg[mat].ABREV8, 9, "MATEMAT");
        ListaNomAsg[mat].COLORFONDO = 0x0000FF; // red
        ListaNomAsg[mat].COLORFUENT = 0xFF0000; // blue
        p1 = prueba::AnadirProf("P1");
        Copiar(ListaProf[p1].NOMBRE, 41, "ANA");
        Copiar(ListaProf[p1].DEPART, 41, "CIENCIAS");
        p2 = prueba::AnadirProf("P2");
        g1 = prueba::AnadirGrup("1A", "ESO", "1");
        ListaGrup[g1].TURNO[0] = 'M';
        ListaGrup[g1].GRUPO[0] = 'A';
        g2 = prueba::AnadirGrup("1B", "ESO", "1");
        ListaGrup[g2].GRUPO[0] = 'B';
        a1 = prueba::AnadirAula("A1");
        Copiar(ListaAula[a1].NOMBRE, 41, "AULA 1");
        ListaAula[a1].EDIFICIO = 'B';
        fila = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
        s0 = prueba::AnadirSesion({.fila = fila, .asig = mat, .grup = g1, .prof = p1, .aula = a1});
        EXPECT_EQ(PonerAnillo(s0, 0), 1);
        LimpiarAnilloPermutar();

        cfg.NLin = 2;
        for (auto& c : cfg.Columnas)
            Copiar(c, 5, ".");
        Copiar(cfg.Columnas[0], 5, "As4");
        for (auto& a : cfg.Anchos)
            a = 30;
        cfg.Desde = 1;
        cfg.Hasta = 6;
        cfg.DiaCursor = cfg.HuecoCursor = cfg.EntidadCursor = -1;
        cfg.SesionCursor = -1;
        vista = VistaCeldas{1, ListaProf, p1, 6, &cfg, 6, 7, 12, Qt::black};
    }
    void TearDown() override { LimpiarAnilloPermutar(); }

    // Paints cell (c, r) of the view, laid out as the window lays it out
    // in the canvas's font, in rectangle R (100 x 24 unless given).
    std::vector<QString> Pintar(int c, int r, const Rect& R = Rect{100, 50, 200, 74})
    {
        vista.AnchosItem = AnchosItemsVista(cfg, vista.ModoVista, QFontMetrics(lienzo.Fuente()));
        lienzo.Borrar();
        DibujarCelda(vista, lienzo, c, r, R);
        return lienzo.Textos();
    }
    const TrazoLienzo& Texto(const QString& t)
    {
        const TrazoLienzo* trazo = lienzo.TextoIgual(t);
        EXPECT_NE(trazo, nullptr) << t.toStdString();
        static TrazoLienzo vacio;
        return trazo ? *trazo : vacio;
    }
    using Textos = std::vector<QString>;
};

TEST_F(Pintor, CadaCodigoEscribeSuDato)
{
    EtiquetasHoras[0].Hora[0] = 5;
    std::memcpy(EtiquetasHoras[0].Hora + 1, "08:15", 6);
    ListaProf[p1].Cuadro[0] = 'p';
    struct Caso {
        const char* codigo;
        Textos esperado;
    } casos[] = {
        {"As4", {"MAT"}}, {"As8", {"MATEMAT"}}, {"As40", {QString::fromUtf8("Matemáticas")}},
        {"Pr4", {"P1"}}, {"Pr40", {"ANA"}}, {"Dep", {"CIENCIAS"}}, {"Gr", {"1A"}},
        {"Tur", {"M"}}, {"Niv", {"ESO"}}, {"Cur", {"1"}}, {"Gru", {"A"}}, {"Au4", {"A1"}},
        {"Au40", {"AULA 1"}},
        {"Edif", {"B"}},   // the row names no building: the room's
        {"Con", {}},       // no connection
        {"Hora", {"08:15"}}, {"Dura", {"[60m]"}}, {"Pref", {"p"}},
        {".", {}}, {"X", {}}, {"Zzz", {}},
    };
    for (const Caso& k : casos) {
        Copiar(cfg.Columnas[0], 5, k.codigo);
        EXPECT_EQ(Pintar(1, 1), k.esperado) << k.codigo;
    }
    // The first item is written 10 pixels in; a name is cut to its width.
    Copiar(cfg.Columnas[0], 5, "As40");
    Pintar(1, 1);
    EXPECT_EQ(Texto(QString::fromUtf8("Matemáticas")).x, 110);
    EXPECT_EQ(Texto(QString::fromUtf8("Matemáticas")).rect, (Rect{110, 50, 140, 74}));

    // A row's own building and connection.
    ObtenerFilaAsig(fila)->EDIFICIO = 'C';
    ObtenerFilaAsig(fila)->NCON = 12;
    Copiar(cfg.Columnas[0], 5, "Edif");
    Copiar(cfg.Columnas[1], 5, "Con");
    EXPECT_EQ(Pintar(1, 1), (Textos{"C", "12"}));
}

TEST_F(Pintor, CodigosAnchosEnterosYApartadosEnCadaVista)
{
    // Four wide capitals in every code, at the planner's usual widths of
    // 40, then a name, in the views' usual font.
    Copiar(ListaNomAsg[mat].ABREV, 5, "MWMW");
    Copiar(ListaProf[p1].ABREV, 5, "WWWW");
    Copiar(ListaGrup[g1].ABREV, 5, "WWWW");
    Copiar(ListaAula[a1].ABREV, 5, "MWMW");
    const char* codigos[] = {"As4", "Pr4", "Gr", "Au4", "As40"};
    for (int c = 0; c < 5; ++c)
        Copiar(cfg.Columnas[c], 5, codigos[c]);
    for (auto& a : cfg.Anchos)
        a = 40;
    lienzo.FijarFuente(QFont(QStringLiteral("Arial"), 10));
    const QFontMetrics medida(lienzo.Fuente());
    const QString nombre = QString::fromUtf8("Matemáticas");
    struct Caso {
        int modo;
        const EntidadHorario* lista;
        int columnas, filas, c, r; // the view's size and the session's cell
    } casos[] = {
        {1, ListaProf, 6, 7, 1, 1}, {2, ListaGrup, 6, 7, 1, 1}, {3, ListaAula, 6, 7, 1, 1},
        {4, ListaProf, 31, 3, 1, 1}, {5, ListaGrup, 31, 3, 1, 1}, {6, ListaAula, 31, 2, 1, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.modo);
        vista = VistaCeldas{k.modo, k.lista, 0, 6, &cfg, k.columnas, k.filas, medida.height(), Qt::black};
        // The cell as wide as the window makes its column.
        const int ancho = AnchoColumnaVista(AnchosItemsVista(cfg, k.modo, medida), cfg);
        const Rect celda{100, 50, 100 + ancho, 50 + 2 * medida.height()};
        ASSERT_EQ(Pintar(k.c, k.r, celda), (Textos{"MWMW", "WWWW", "WWWW", "MWMW", nombre}));
        const std::vector<TrazoLienzo> trazos(lienzo.Trazos());
        int finAnterior = 0;
        for (const TrazoLienzo& t : trazos) {
            if (t.tipo != TrazoLienzo::Texto)
                continue;
            if (t.texto == nombre) {
                // A name keeps the width the planner set, cut to it.
                EXPECT_EQ(t.rect.Ancho(), 40);
                continue;
            }
            const int fin = t.x + medida.horizontalAdvance(t.texto);
            EXPECT_TRUE(t.rect.left <= t.x && fin <= t.rect.right && t.rect.right <= celda.right)
                << t.texto.toStdString() << " cut";
            if (finAnterior > 0) {
                EXPECT_GE(t.x - finAnterior, medida.horizontalAdvance(QLatin1Char(' ')))
                    << t.texto.toStdString() << " against the code before it";
            }
            finAnterior = fin;
        }
    }
}

TEST_F(Pintor, ColoresDeUnaSesionSegunSuEstado)
{
    const int filaB = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1B", .prof = "P2"});
    const int sB = prueba::AnadirSesion({.fila = filaB, .asig = mat, .grup = g2, .prof = p2});
    ListaConexiones[7].COLORFONDO = 0x00FF00; // green
    ListaConexiones[7].COLORFUENT = 0xFFFFFF;
    const QColor rojo(255, 0, 0), azul(0, 0, 255), verde(0, 255, 0);
    struct Caso {
        const char* que;
        bool color;
        int ncon;
        uint8_t flags;
        int cursor; // SesionCursor
        bool conectadas; // both rows in connection 7
        QColor pincel, fuente;
    } casos[] = {
        {"sin color", false, NINGUNO, 0, -1, false, Qt::white, Qt::black},
        {"asignatura", true, NINGUNO, 0, -1, false, rojo, azul},
        {"conexion", true, 7, 0, -1, false, verde, Qt::white},
        {"conexion sin color", false, 7, 0, -1, false, Qt::white, Qt::black},
        {"fija", false, NINGUNO, FLAG_FIJA, -1, false, QColor(192, 192, 192), Qt::black},
        {"fija en color", true, NINGUNO, FLAG_FIJA, -1, false, QColor(192, 192, 192), Qt::black},
        {"marcada", true, NINGUNO, FLAG_MARCADA, -1, false, QColor(128, 128, 128), Qt::white},
        {"seleccionada", false, NINGUNO, FLAG_FIJA, 0, false, Qt::black, Qt::white},
        {"otra fila", true, NINGUNO, 0, 1, false, rojo, azul},
        {"otra fila conectada", true, NINGUNO, 0, 1, true, Qt::black, Qt::white},
    };
    for (const Caso& k : casos) {
        cfg.Color = k.color;
        Sesion& s = *ObtenerSesion(s0);
        s.NCON = static_cast<int16_t>(k.ncon);
        s.Flags = k.flags;
        cfg.SesionCursor = k.cursor == 1 ? sB : k.cursor;
        ObtenerFilaAsig(fila)->NCON = static_cast<int16_t>(k.conectadas ? 7 : NINGUNO);
        ObtenerFilaAsig(filaB)->NCON = static_cast<int16_t>(k.conectadas ? 7 : NINGUNO);
        Pintar(1, 1);
        const TrazoLienzo& t = Texto("MAT");
        EXPECT_EQ(t.pincel, k.pincel) << k.que;
        EXPECT_EQ(t.fuente, k.fuente) << k.que;
        const TrazoLienzo* relleno = lienzo.RellenoEn(150, 60);
        ASSERT_NE(relleno, nullptr) << k.que;
        EXPECT_EQ(relleno->pincel, k.pincel) << k.que;
    }
}

TEST_F(Pintor, UnaCeldaVaciaMuestraLaMarcaSoloConPreferencias)
{
    // Tuesday period 2 is free; the teacher's marks say 'x' there, its
    // preference codes 'p' (they take precedence).
    const int h = 1 * 12 + 2;
    ListaProf[p1].Cuadro[h] = 'x';
    Copiar(cfg.Columnas[1], 5, "Pref");
    EXPECT_EQ(Pintar(2, 2), (Textos{"x"}));
    const char codigos[] = {'B', 'p', '0' + 2, '0' + 4, 0};
    Copiar(ListaProf[p1].PREF, 41, codigos);
    EXPECT_EQ(Pintar(2, 2), (Textos{"p"}));
    Copiar(cfg.Columnas[1], 5, ".");
    EXPECT_EQ(Pintar(2, 2), Textos{});
}

TEST_F(Pintor, EncabezadosDeLasVistas)
{
    EXPECT_EQ(Pintar(0, 0), Textos{});
    EXPECT_EQ(Pintar(2, 0), (Textos{"MARTES"}));
    EXPECT_EQ(Pintar(0, 3), (Textos{"3"}));
    EXPECT_EQ(Texto("3").x, 105);
    vista = VistaCeldas{4, ListaProf, 0, 6, &cfg, 31, 3, 12, Qt::black};
    EXPECT_EQ(Pintar(8, 0), (Textos{"MARTES-2"}));
    EXPECT_EQ(Pintar(0, 1), (Textos{"ANA"}));
    vista = VistaCeldas{5, ListaGrup, 0, 6, &cfg, 31, 3, 12, Qt::black};
    EXPECT_EQ(Pintar(0, 2), (Textos{"1B"}));
    EXPECT_EQ(Pintar(0, 3), Textos{}); // past the last group
    // In the all-groups view, the session shows in its group's row only.
    EXPECT_EQ(Pintar(1, 1), (Textos{"MAT"}));
    EXPECT_EQ(Pintar(1, 2), Textos{});
}

TEST_F(Pintor, UnaSesionDeDosPeriodosSeVeComoUnBloque)
{
    QuitarAnillo(s0, 0);
    ObtenerSesion(s0)->Duracion = 4;
    ASSERT_EQ(PonerAnillo(s0, 2), 1); // Monday periods 2 and 3
    EXPECT_EQ(Pintar(1, 2), (Textos{"MAT"}));
    EXPECT_EQ(Pintar(1, 3), Textos{});
    // Filled one pixel up, over the line between the two cells.
    const TrazoLienzo* bloque = lienzo.RellenoEn(150, 49);
    ASSERT_NE(bloque, nullptr);
    // A free text in the second period breaks the block: the cell shows the
    // session's lines again.
    TextoCelda& t = ListaTextosCelda[0];
    t = TextoCelda{};
    t.Hueco = 4;
    Copiar(t.Prof, 5, "P1");
    Copiar(t.Lineas[0], 26, "GUARDIA");
    NumTextosEnUso = 1;
    EXPECT_EQ(Pintar(1, 3), (Textos{"MAT"}));
    EXPECT_EQ(lienzo.RellenoEn(150, 49), nullptr);
    t.Hueco = -1;
    NumTextosEnUso = 0;
}

TEST_F(Pintor, UnAnilloDeDosGruposConElMismoProfesor)
{
    // A second session of P1 for group 1B, in one ring with session 0, at
    // the same time.
    QuitarAnillo(s0, 0);
    const int s1 = prueba::AnadirSesion({.fila = fila, .asig = mat, .grup = g2, .prof = p1, .aula = a1});
    prueba::EnlazarAnillo(s0, s1);
    ASSERT_EQ(PonerAnillo(s0, 0), 1);
    Copiar(cfg.Columnas[1], 5, "Gru");
    EXPECT_EQ(Pintar(1, 1), (Textos{"MAT", "A", "MAT", "B"}));
    cfg.AcumularGrupos = 1;
    EXPECT_EQ(Pintar(1, 1), (Textos{"MAT", "A,B"}));
    cfg.AcumularGrupos = 0;
    cfg.NLin = 1;
    EXPECT_EQ(Pintar(1, 1).size(), 2u);
    // Group 1A's cell shows only its own session.
    cfg.NLin = 2;
    vista = VistaCeldas{2, ListaGrup, g1, 6, &cfg, 6, 7, 12, Qt::black};
    EXPECT_EQ(Pintar(1, 1), (Textos{"MAT", "A"}));
}

TEST_F(Pintor, UnAnilloDeCincoSesionesEnTresLineas)
{
    QuitarAnillo(s0, 0);
    for (int i = 0; i < 4; ++i)
        prueba::AnadirSesion({.fila = fila, .asig = mat, .grup = g1, .prof = p1, .aula = a1});
    prueba::EnlazarAnillo(s0, s0 + 4);
    ASSERT_EQ(PonerAnillo(s0, 0), 1);
    cfg.NLin = 3;
    EXPECT_EQ(Pintar(1, 1).size(), 3u);
    const auto& trazos = lienzo.Trazos();
    std::vector<int> ys;
    for (const TrazoLienzo& t : trazos)
        if (t.tipo == TrazoLienzo::Texto)
            ys.push_back(t.y);
    EXPECT_EQ(ys, (std::vector<int>{50, 62, 74}));
}

TEST_F(Pintor, MediasHorasPartenLaCelda)
{
    MediasHoras = 1;
    // Session 0 fills only the first half of Monday period 1.
    QuitarAnillo(s0, 0);
    ObtenerSesion(s0)->Duracion = 1;
    ASSERT_EQ(PonerAnillo(s0, 0), 1);
    // Rows are 4 lines high: the first half holds lines 0 and 1, a line
    // is drawn at 50 + 2 * 12.
    vista.AltoLinea = 12;
    EXPECT_EQ(Pintar(1, 1, Rect{100, 50, 200, 98}), (Textos{"MAT"}));
    bool linea = false;
    for (const TrazoLienzo& t : lienzo.Trazos())
        linea = linea || (t.tipo == TrazoLienzo::Linea && t.y == 74 && t.y2 == 74);
    EXPECT_TRUE(linea);
    // The same ring over both halves: no line and nothing written below.
    QuitarAnillo(s0, 0);
    ObtenerSesion(s0)->Duracion = 2;
    ASSERT_EQ(PonerAnillo(s0, 0), 1);
    EXPECT_EQ(Pintar(1, 1, Rect{100, 50, 200, 98}), (Textos{"MAT"}));
    for (const TrazoLienzo& t : lienzo.Trazos())
        EXPECT_NE(t.tipo, TrazoLienzo::Linea);
    // The second half starts at the middle: a session starting there.
    QuitarAnillo(s0, 0);
    ObtenerSesion(s0)->Duracion = 1;
    ASSERT_EQ(PonerAnillo(s0, 1), 1);
    Pintar(1, 1, Rect{100, 50, 200, 98});
    EXPECT_EQ(Texto("MAT").y, 75);
    MediasHoras = 0;
}

TEST_F(Pintor, UnTextoLibreMuestraLasLineasQueCaben)
{
    QuitarAnillo(s0, 0);
    TextoCelda& t = ListaTextosCelda[0];
    t = TextoCelda{};
    t.Hueco = 0;
    Copiar(t.Prof, 5, "P1");
    const char* lineas[5] = {"UNO", "DOS", "TRES", "CUATRO", "CINCO"};
    for (int i = 0; i < 5; ++i)
        Copiar(t.Lineas[i], 26, lineas[i]);
    NumTextosEnUso = 1;
    cfg.NLin = 3;
    EXPECT_EQ(Pintar(1, 1), (Textos{"UNO", "DOS", "TRES"}));
    EXPECT_EQ(Texto("DOS").x, 110);
    EXPECT_EQ(Texto("DOS").y, 62);
    t.Hueco = -1;
    NumTextosEnUso = 0;
}

TEST_F(Pintor, LineasDeCorteYDuracion)
{
    Corte1 = 3;
    cfg.Lineas = 1;
    auto lineas = [&] {
        std::vector<std::array<int, 4>> l;
        for (const TrazoLienzo& t : lienzo.Trazos())
            if (t.tipo == TrazoLienzo::Linea)
                l.push_back({t.x, t.y, t.x2, t.y2});
        return l;
    };
    Pintar(1, 3);
    EXPECT_EQ(lineas(), (std::vector<std::array<int, 4>>{{99, 73, 201, 73}}));
    Pintar(1, 2);
    EXPECT_TRUE(lineas().empty());
    vista = VistaCeldas{4, ListaProf, 0, 6, &cfg, 31, 3, 12, Qt::black};
    Pintar(3, 1);
    EXPECT_EQ(lineas(), (std::vector<std::array<int, 4>>{{199, 49, 199, 75}}));
    cfg.Lineas = 0;
    Pintar(3, 1);
    EXPECT_TRUE(lineas().empty());
    Corte1 = 0;

    // A session over periods 2 and 3 whose labels last 55 and 50 minutes.
    vista = VistaCeldas{1, ListaProf, p1, 6, &cfg, 6, 7, 12, Qt::black};
    QuitarAnillo(s0, 0);
    ObtenerSesion(s0)->Duracion = 4;
    ASSERT_EQ(PonerAnillo(s0, 2), 1);
    FijarTextoCorto(EtiquetasHoras[2].Duracion, "55");
    FijarTextoCorto(EtiquetasHoras[4].Duracion, "50");
    Copiar(cfg.Columnas[0], 5, "Dura");
    EXPECT_EQ(Pintar(1, 2), (Textos{"[105m]"}));
}

TEST_F(Pintor, CursorYCifraDePermutacion)
{
    cfg.DiaCursor = 0;
    cfg.HuecoCursor = 0;
    Pintar(1, 1);
    const TrazoLienzo* foco = nullptr;
    for (const TrazoLienzo& t : lienzo.Trazos())
        if (t.tipo == TrazoLienzo::Foco)
            foco = &t;
    ASSERT_NE(foco, nullptr);
    EXPECT_EQ(foco->rect, (Rect{102, 52, 198, 72}));
    Pintar(1, 2);
    for (const TrazoLienzo& t : lienzo.Trazos())
        EXPECT_NE(t.tipo, TrazoLienzo::Foco);

    // Once the permutation ring holds the session, its cell shows the place.
    MarcarPlazaPermutar(s0, 0);
    ASSERT_EQ(PlazasPermutar(), 1);
    Pintar(1, 1);
    const TrazoLienzo& d = Texto("1");
    EXPECT_EQ(d.x, 101);
    EXPECT_EQ(d.fuente, QColor(Qt::white));
    EXPECT_EQ(d.pincel, QColor(Qt::black));
}

} // namespace
