// The change view: which timetables the change list touches, the colours of
// origin and destination, what each cell writes, and its buttons by caller.
#include "solution/VerCambios.h"

#include "model/Ocupacion.h"
#include "platform/grid/LienzoGrabador.h"
#include "platform/grid/RejillaDibujo.h"
#include "platform/ui/Dialogos.h"
#include "shell/Configuracion.h"
#include "support/ModeloPrueba.h"
#include "support/Ventanas.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace rejilla;

namespace {

const QColor Aqua(0, 255, 255), Lima(0, 255, 0), Amarillo(255, 255, 0);

// MAT for 1A by P1 in A1 (session 0, two periods at Monday period 1) and
// LEN for 1B by P2 (session 1, unplaced); the change list moves session 0
// from slot 0 to slot 2.
struct VerCambios : ::testing::Test {
    int p1, p2, p3, g1, g2, a1, s0, s1;
    void SetUp() override
    {
        ConfiguracionPorDefecto();
        prueba::ReiniciarModelo(5, 6);
        prueba::AnadirNomAsg("MAT");
        prueba::AnadirNomAsg("LEN");
        p1 = prueba::AnadirProf("P1");
        std::strcpy(ListaProf[p1].NOMBRE, "ANA");
        p2 = prueba::AnadirProf("P2");
        p3 = prueba::AnadirProf("P3");
        g1 = prueba::AnadirGrup("1A");
        g2 = prueba::AnadirGrup("1B");
        a1 = prueba::AnadirAula("A1");
        s0 = prueba::AnadirSesion({.fila = 0, .asig = 0, .grup = g1, .prof = p1, .aula = a1, .duracion = 4});
        s1 = prueba::AnadirSesion({.fila = 0, .asig = 1, .grup = g2, .prof = p2});
        EXPECT_EQ(PonerAnillo(s0, 0), 1);
        ListaCambios[0] = {s0, 2, 0};
        NumCambios = 1;
    }
    // The colour of the fill under (x, y) and the texts of cell (c, r) of
    // teacher P1's grid, 32 x 12 at (0, 0).
    std::vector<QString> Pintar(int c, int r, QColor* color = nullptr)
    {
        LienzoGrabador l;
        l.ColorPincel = Qt::white;
        DibujarCeldaCambios(l, ListaProf, p1, c, r, Rect{0, 0, 32, 12}, 12);
        if (color) {
            const TrazoLienzo* t = l.RellenoEn(20, 5);
            *color = t ? t->pincel : QColor();
        }
        return l.Textos();
    }
};

TEST_F(VerCambios, SeListanLasEntidadesQueTocanLosCambios)
{
    ObtenerSesion(s0)->ProfReasig = p3;
    EXPECT_EQ(EntidadesConCambios(ListaProf), (std::vector<int>{p1, p3}));
    EXPECT_EQ(EntidadesConCambios(ListaGrup), (std::vector<int>{g1}));
    EXPECT_EQ(EntidadesConCambios(ListaAula), (std::vector<int>{a1}));
    TFormVerCambios vista;
    EXPECT_EQ(vista.Tipos(0).Usadas(), 2);
    EXPECT_EQ(vista.Tipos(0).etiquetas[0]->text(), " (P1)-ANA");
    EXPECT_EQ(vista.Tipos(1).etiquetas[0]->text(), " 1A");
    EXPECT_EQ(vista.AnchoRejilla(), 5 * 32 + 28);
    EXPECT_EQ(vista.AltoRejilla(), 13 * 6 + 21);
    // The reassigned teacher is listed, but its cells take no colour.
    LienzoGrabador l;
    l.ColorPincel = Qt::white;
    DibujarCeldaCambios(l, ListaProf, p3, 1, 1, Rect{0, 0, 32, 12}, 12);
    EXPECT_EQ(l.RellenoEn(20, 5)->pincel, QColor(Qt::white));

    // Nothing listed: no grids; cell-text entries alone: none either.
    ListaCambios[0] = {CAMBIO_TEXTO, 3, -1};
    ListaCambios[1] = {-1, -1, -1};
    EXPECT_TRUE(EntidadesConCambios(ListaProf).empty());
    ListaCambios[0] = {-1, -1, -1};
    TFormVerCambios vacia;
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(vacia.Tipos(k).Usadas(), 0);
}

// A move of one period across far more than a hundred groups: every group
// it touches has its grid, the last ones too, in reach of the scroll bars.
TEST_F(VerCambios, UnCambioDeMasDeCienGruposLosMuestraTodos)
{
    std::vector<int> grupos{g1};
    NumCambios = 0;
    ListaCambios[NumCambios++] = {s0, 2, 0};
    for (int i = 0; i < 150; ++i) {
        std::string abrev = std::to_string(1000 + i); // G000 ... G149
        abrev[0] = 'G';
        const int g = prueba::AnadirGrup(abrev.c_str());
        const int s = prueba::AnadirSesion({.fila = 0, .asig = 1, .grup = g, .duracion = 2});
        ASSERT_EQ(PonerAnillo(s, 2), 1);
        ListaCambios[NumCambios++] = {s, 0, 2};
        grupos.push_back(g);
    }
    ListaCambios[NumCambios] = {-1, -1, -1};
    TFormVerCambios vista;
    const TFormVerCambios::Tipo& t = vista.Tipos(1);
    ASSERT_EQ(t.Usadas(), 151);
    EXPECT_EQ(std::vector<int>(t.entidades.begin(), t.entidades.begin() + t.Usadas()), grupos);
    EXPECT_EQ(t.etiquetas[150]->text(), " G149");
    EXPECT_EQ(t.rejillas[150]->property("Tag").toInt(), 2000 + grupos.back());
    prueba::MostrarSinGestor(vista);
    const QWidget* caja = t.rejillas[0]->parentWidget();
    for (int i = 0; i < t.Usadas(); ++i) {
        EXPECT_EQ(t.rejillas[i]->parentWidget(), caja) << i;
        EXPECT_TRUE(caja->rect().contains(t.rejillas[i]->geometry())) << i;
    }
    EXPECT_NE(t.rejillas[150]->pos(), t.rejillas[149]->pos());
    // The last grid paints its own group's move: into Monday's first period,
    // out of its second.
    auto color = [&](int fila) {
        LienzoGrabador l;
        l.ColorPincel = Qt::white;
        t.rejillas[150]->AlDibujarCelda(l, 1, fila, Rect{0, 0, 32, 12}, 0);
        const TrazoLienzo* relleno = l.RellenoEn(20, 5);
        return relleno ? relleno->pincel : QColor();
    };
    EXPECT_EQ(color(1), Aqua);
    EXPECT_EQ(color(2), Lima);
    EXPECT_EQ(color(3), QColor(Qt::white));
}

TEST_F(VerCambios, OrigenDestinoYAmbos)
{
    // Session 0 leaves slots 0..3 and enters 2..5: period 1 is origin,
    // period 2 both, period 3 destination.
    QColor color;
    Pintar(1, 1, &color);
    EXPECT_EQ(color, Lima);
    EXPECT_EQ(Pintar(1, 2, &color), (std::vector<QString>{".", "MAT"}));
    EXPECT_EQ(color, Amarillo);
    EXPECT_EQ(Pintar(1, 3, &color), (std::vector<QString>{".", "MAT"}));
    EXPECT_EQ(color, Aqua);
    Pintar(1, 4, &color);
    EXPECT_EQ(color, QColor(Qt::white));
    EXPECT_EQ(SesionEntrante(ListaProf, p1, 4), s0);
    EXPECT_EQ(SesionEntrante(ListaProf, p1, 6), -1);
    EXPECT_EQ(SesionEntrante(ListaProf, p2, 2), -1);
    // Headings: the period label and the first four letters of the day.
    std::strcpy(NombresDias[0], "LUN");
    EXPECT_EQ(Pintar(1, 0), (std::vector<QString>{"LUN"}));
    EXPECT_EQ(Pintar(2, 0), (std::vector<QString>{"MART"}));
    EXPECT_EQ(Pintar(0, 3), (std::vector<QString>{"3"}));
}

TEST_F(VerCambios, UnCodigoDeCuatroCapitalesAnchasSeVeEntero)
{
    // The columns widen for the subject code, written 8 pixels into a cell
    // of the grid's own width: whole, short of the cell's edge.
    std::strcpy(ListaNomAsg[0].ABREV, "WWWW");
    TFormVerCambios vista;
    const int ancho = vista.Tipos(0).rejillas[0]->AnchoColumna(1);
    EXPECT_EQ(vista.AnchoRejilla(), 5 * ancho + 28);
    const Rect celda{0, 0, ancho, 12};
    LienzoGrabador l;
    l.ColorPincel = Qt::white;
    DibujarCeldaCambios(l, ListaProf, p1, 1, 2, celda, 12);
    const TrazoLienzo* t = l.TextoIgual("WWWW");
    ASSERT_NE(t, nullptr);
    EXPECT_LE(t->x + QFontMetrics(l.Fuente()).horizontalAdvance(t->texto), t->rect.right - 2);
}

TEST_F(VerCambios, LosBotonesSegunQuienLaAbre)
{
    struct Caso {
        int tag;
        bool alto, desplazadas;
        QString cancelar;
    } casos[] = {{1, false, true, "&No \nponer"}, {2, true, false, "Seguir\n &buscando"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tag);
        // Each button shown closes the view with its own answer.
        const std::pair<QPushButton* TFormVerCambios::*, int> botones[] = {
            {&TFormVerCambios::BPoner, 1},
            {&TFormVerCambios::BCancel, 2},
            {&TFormVerCambios::BAlto, 7},
            {&TFormVerCambios::BPonerDesplazadas, 6}};
        for (const auto& [boton, respuesta] : botones) {
            TFormVerCambios vista;
            vista.Tag = k.tag;
            int cerrada = -1;
            bool visible = false;
            ui::EjecutorModalTemporal ejecutor([&](QDialog&) {
                EXPECT_EQ(vista.BAlto->isVisible(), k.alto);
                EXPECT_EQ(vista.BPonerDesplazadas->isVisible(), k.desplazadas);
                EXPECT_EQ(vista.BCancel->text(), k.cancelar);
                EXPECT_TRUE(vista.Tipos(0).rejillas[0]->isVisible());
                visible = (vista.*boton)->isVisible();
                if (visible)
                    (vista.*boton)->click();
                cerrada = vista.isVisible() ? -1 : vista.result();
                return ui::mrNone;
            });
            ui::EjecutarModal(vista);
            if (visible) {
                EXPECT_EQ(cerrada, respuesta);
            }
        }
    }
}

// Where nothing maximises it, the view still takes the screen and shows its
// grids, and every title fits: a long name ends in "..." and shows whole as
// the tip.
TEST_F(VerCambios, SinGestorDeVentanasOcupaLaPantallaYSeVenLasRejillas)
{
    std::strcpy(ListaProf[p1].NOMBRE, "MARIA DEL CARMEN FERNANDEZ DE LA TORRE");
    TFormVerCambios vista;
    // The size it has of its own, before anything could maximise it.
    EXPECT_EQ(vista.geometry(), vista.screen()->availableGeometry());
    prueba::MostrarSinGestor(vista);
    const QWidget* rejilla = vista.Tipos(0).rejillas[0];
    const QRect enVista(rejilla->mapTo(&vista, QPoint(0, 0)), rejilla->size());
    EXPECT_TRUE(vista.rect().contains(enVista)) << "the first teacher's grid is in sight";
    const std::vector<std::string> defectos = prueba::Defectos(vista);
    EXPECT_TRUE(defectos.empty()) << ::testing::PrintToString(defectos);
    const QLabel* titulo = vista.Tipos(0).etiquetas[0];
    EXPECT_TRUE(titulo->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(titulo->toolTip(), "(P1)-MARIA DEL CARMEN FERNANDEZ DE LA TORRE");
    EXPECT_GE(vista.minimumWidth(), vista.AnchoRejilla());
    EXPECT_GE(vista.minimumHeight(), vista.AltoRejilla());
}

} // namespace
