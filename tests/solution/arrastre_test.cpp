// Dragging a session or a free text from one cell of a timetable view to
// another: an accepted move, a refused one that leaves the model and the
// views exactly as they were, a move to the same time, and a session grabbed
// by its second period.
#include "VentanaPrueba.h"

#include "platform/grid/LienzoGrabador.h"
#include "platform/ui/Dialogos.h"
#include "solution/InformeColocacion.h"
#include "solution/Seleccion.h"

#include <QTest>

#include <vector>

namespace {

// Everything a drop may change, as bytes.
struct Foto {
    std::vector<char> bytes;
    static void Anadir(std::vector<char>& b, const void* p, size_t n)
    {
        const char* c = static_cast<const char*>(p);
        b.insert(b.end(), c, c + n);
    }
    Foto()
    {
        Anadir(bytes, ListaSesiones, sizeof(Sesion) * (UltimaSesion + 1));
        for (auto [lista, n] : {std::pair{ListaProf, NumProf}, {ListaGrup, NumGrup}, {ListaAula, NumAula}})
            for (int i = 0; i < n; ++i)
                Anadir(bytes, lista[i].Ocupacion, sizeof(int32_t) * HuecosSemana());
        Anadir(bytes, ListaTextosCelda, sizeof(TextoCelda) * NumTextosCelda);
        Anadir(bytes, ListaAsigProf, sizeof(FilaAsigProf) * NumAsigProf);
        Anadir(bytes, &SolucionModificada, 1);
    }
    bool operator==(const Foto& o) const { return bytes == o.bytes; }
};

class Arrastre : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        v = NuevaVentana();
        ASSERT_NE(v, nullptr);
        v->resize(900, 600);
        form_->ClientArea->setActiveSubWindow(v);
        QApplication::processEvents();
    }
    // Drags from cell (c1, r1) to cell (c2, r2) of the view shown.
    void Arrastrar(int c1, int r1, int c2, int r2)
    {
        rejilla::RejillaDibujo* g = v->RejillaVista;
        const rejilla::Rect a = g->RectCelda(c1, r1), b = g->RectCelda(c2, r2);
        ASSERT_FALSE(a.Vacio());
        ASSERT_FALSE(b.Vacio());
        const QPoint desde(a.left + 3, a.top + 3), hasta(b.left + 3, b.top + 3);
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, desde);
        QTest::mouseMove(g->viewport(), hasta);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, hasta);
        QApplication::processEvents();
    }
    std::vector<QString> Pintado()
    {
        rejilla::LienzoGrabador l;
        v->RejillaVista->Pintar(l);
        return l.Textos();
    }
    TMarcoSolucion* v = nullptr;
};

TEST_F(Arrastre, UnaSesionPasaAUnaCeldaLibre)
{
    // Monday period 1 to Wednesday period 4.
    Arrastrar(1, 1, 3, 4);
    EXPECT_EQ(ObtenerSesion(s0)->Hueco, 2 * 12 + 6);
    EXPECT_LT(ListaProf[p1].Ocupacion[0], 0);
    EXPECT_EQ(ListaProf[p1].Ocupacion[30], s0);
    EXPECT_EQ(ListaGrup[g1].Ocupacion[30], s0);
    EXPECT_EQ(SolucionModificada, 1);
    EXPECT_EQ(v->Arrastrando, 0);
    EXPECT_TRUE(mensajes_.Cajas().empty());
}

TEST_F(Arrastre, UnaSesionRechazadaDejaTodoComoEstaba)
{
    // A fixed session of P1 (and 1B) stands on Tuesday period 1; session 0
    // is marked, and its room is chosen at placement.
    const int s1 = prueba::AnadirSesion({.fila = fila, .asig = mat, .grup = g2, .prof = p1});
    ASSERT_EQ(PonerAnillo(s1, 12), 1);
    ObtenerSesion(s1)->Flags = FLAG_FIJA;
    ObtenerSesion(s0)->Flags = FLAG_MARCADA;
    SolucionModificada = 0;
    v->RefrescarSoluc();
    const Foto antes;
    const std::vector<QString> vista = Pintado();
    int informes = 0;
    {
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            informes += dynamic_cast<TFormInforme*>(&d) != nullptr;
            return ui::mrCancel;
        });
        Arrastrar(1, 1, 2, 1);
    }
    EXPECT_EQ(informes, 1);
    EXPECT_TRUE(Foto() == antes);
    EXPECT_EQ(Pintado(), vista);
    EXPECT_EQ(ObtenerSesion(s0)->Flags, FLAG_MARCADA);
    EXPECT_EQ(SesionEditada, -1);
    // The change list keeps what the attempt listed.
    EXPECT_EQ(ListaCambios[0].Sesion, s0);
    EXPECT_EQ(ListaCambios[0].HuecoViejo, 0);
}

TEST_F(Arrastre, UnTextoLibreSeMueveOVuelveASuCelda)
{
    TextoCelda& t = ListaTextosCelda[5];
    t = TextoCelda{};
    t.Hueco = 2; // Monday period 2
    std::strcpy(t.Prof, "P1");
    std::strcpy(t.Lineas[0], "GUARDIA");
    NumTextosEnUso = 1;
    // Onto the session of Monday period 1: it would be covered, and the
    // user says no.
    const Foto antes;
    {
        ui::EjecutorModalTemporal ejecutor([](QDialog&) { return ui::mrCancel; });
        Arrastrar(1, 2, 1, 1);
    }
    EXPECT_TRUE(Foto() == antes);
    EXPECT_EQ(ListaTextosCelda[5].Hueco, 2);
    // To a free cell it goes.
    Arrastrar(1, 2, 2, 2);
    bool movido = false;
    for (int i = 0; i < NumTextosCelda; ++i)
        movido = movido || (ListaTextosCelda[i].Hueco == 12 + 2 && std::strcmp(ListaTextosCelda[i].Lineas[0], "GUARDIA") == 0);
    EXPECT_TRUE(movido);
    EXPECT_EQ(ListaTextosCelda[5].Hueco == 2, false);
}

TEST_F(Arrastre, ALaMismaHoraDeOtroProfesorNoHayMovimiento)
{
    Mostrar(v, v->TabProfes);
    BorrarListaCambios();
    const Foto antes;
    // Row 1 is P1, row 2 is P2; column 1 is Monday period 1 for both.
    Arrastrar(1, 1, 1, 2);
    EXPECT_TRUE(Foto() == antes);
    EXPECT_EQ(NumCambios, 0);
    EXPECT_EQ(v->Arrastrando, 0);
}

TEST_F(Arrastre, UnaSesionCogidaPorSuSegundoPeriodoSeMuevePorSuInicio)
{
    QuitarAnillo(s0, 0);
    ObtenerSesion(s0)->Duracion = 4;
    ASSERT_EQ(PonerAnillo(s0, 0), 1); // Monday periods 1 and 2
    v->RefrescarSoluc();
    ui::EjecutorModalTemporal ejecutor([](QDialog&) { return ui::mrOk; });
    Arrastrar(1, 2, 1, 5);
    EXPECT_EQ(ObtenerSesion(s0)->Hueco, 8); // starts at period 5
    EXPECT_EQ(ListaProf[p1].Ocupacion[8], s0);
    EXPECT_EQ(ListaProf[p1].Ocupacion[11], s0);
    EXPECT_LT(ListaProf[p1].Ocupacion[0], 0);
}

} // namespace
