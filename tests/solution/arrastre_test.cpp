// Dragging a session or a free text from one cell of a timetable view to
// another: an accepted move, a refused one that leaves the model and the
// views exactly as they were, a move to the same time, a session grabbed
// by its second period, and a ring of a hundred sessions moved onto others.
#include "VentanaPrueba.h"

#include "generator/DescribirSesion.h"
#include "generator/ServiciosSolucion.h"
#include "platform/grid/LienzoGrabador.h"
#include "platform/ui/Dialogos.h"
#include "solution/InformeColocacion.h"
#include "solution/Seleccion.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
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

TEST_F(Arrastre, UnAnilloDeCienSesionesNombraTodoLoQueDesplaza)
{
    // A ring of 100 sessions, one in each of 100 groups (the first also with
    // P1), on Monday period 3; rings of 40, 40 and 20 sessions of the same
    // groups on Thursday period 3.
    const int len = prueba::AnadirNomAsg("LEN");
    std::vector<int> grupos;
    for (int k = 0; k < 100; ++k) {
        char abrev[16];
        std::snprintf(abrev, sizeof abrev, "G%03d", k);
        grupos.push_back(prueba::AnadirGrup(abrev, "BAC", "2"));
    }
    auto sesion = [&](int asig, int k, int prof) {
        const int f = prueba::AnadirFilaAsig({.asig = ListaNomAsg[asig].ABREV,
                                              .grup = ListaGrup[grupos[k]].ABREV,
                                              .prof = prof == p1 ? "P1" : "",
                                              .nhoras = "1",
                                              .sesi = "1"});
        return prueba::AnadirSesion({.fila = f, .asig = asig, .grup = grupos[k], .prof = prof});
    };
    auto anillo = [&](int asig, int desde, int hasta, int hueco) {
        const int primera = sesion(asig, desde, desde == 0 && asig == mat ? p1 : NINGUNO);
        for (int k = desde + 1; k < hasta; ++k)
            sesion(asig, k, NINGUNO);
        prueba::EnlazarAnillo(primera, UltimaSesion);
        EXPECT_EQ(PonerAnillo(primera, hueco), 1);
        return primera;
    };
    const int grande = anillo(mat, 0, 100, 4);
    const int jueves3 = 3 * 12 + 4;
    std::set<int> enMedio;
    for (auto [desde, hasta] : {std::pair{0, 40}, {40, 80}, {80, 100}}) {
        const int primera = anillo(len, desde, hasta, jueves3);
        for (int s = primera; s <= UltimaSesion; ++s)
            enMedio.insert(s);
    }
    ASSERT_EQ(enMedio.size(), 100u);
    ListaProf[p1].MAXHDIA = 6;
    v->RefrescarSoluc();

    std::vector<std::string> lineas;
    std::string arriba;
    bool poner = false, desplazadas = false;
    std::vector<int32_t> filas;
    int informes = 0;
    {
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            auto* informe = dynamic_cast<TFormInforme*>(&d);
            if (!informe) {
                ADD_FAILURE() << "unexpected dialog";
                return ui::mrCancel;
            }
            ++informes;
            for (int i = 0; i < informe->ListBox->count(); ++i)
                lineas.push_back(informe->ListBox->item(i)->text().toStdString());
            if (QListWidgetItem* item = informe->ListBox->itemAt(3, 3))
                arriba = item->text().toStdString();
            poner = informe->BPoner->isEnabled();
            desplazadas = informe->BPonerDesplazadas->isEnabled();
            filas.assign(AsigDesplazadas, AsigDesplazadas + TAM_ASIG_DESPLAZADAS);
            informe->BPoner->click();
            return informe->result();
        });
        // P1's view: from Monday period 3 to Thursday period 3.
        Arrastrar(1, 3, 4, 3);
    }
    ASSERT_EQ(informes, 1);
    EXPECT_TRUE(poner);
    EXPECT_TRUE(desplazadas) << "the displaced rings can be put back by the generator";
    EXPECT_EQ(arriba, "Es necesario desplazar:  ") << "the long report opens at what it displaces";
    EXPECT_EQ(std::count_if(lineas.begin(), lineas.end(),
                            [](const std::string& l) { return l.rfind("Para poner ", 0) == 0; }),
              100);
    const auto cabecera = std::find(lineas.begin(), lineas.end(), "Es necesario desplazar:  ");
    ASSERT_NE(cabecera, lineas.end());

    // Placed, and the three rings out: every session left unplaced is named
    // in the displaced part, and its row is among those given to the generator.
    EXPECT_EQ(ObtenerSesion(grande)->Hueco, jueves3);
    std::set<int> sinColocar;
    for (int s = 0; s <= UltimaSesion; ++s) {
        if (ObtenerSesion(s)->Hueco < 0)
            sinColocar.insert(s);
    }
    EXPECT_EQ(sinColocar, enMedio);
    std::vector<std::string> nombradas(cabecera + 1, lineas.end());
    std::sort(nombradas.begin(), nombradas.end());
    for (int s : sinColocar) {
        char descripcion[TAM_DESCRIPCION + 8];
        DescribirSesion(ObtenerSesion(s), descripcion);
        EXPECT_TRUE(std::binary_search(nombradas.begin(), nombradas.end(), std::string(" - ") + descripcion))
            << descripcion;
        EXPECT_NE(std::find(filas.begin(), filas.end(), ObtenerSesion(s)->FilaAsig), filas.end()) << s;
    }
    EXPECT_EQ(nombradas.size(), 100u);
    // The change view draws the moved ring and every displaced session.
    int fuera = 0;
    for (int i = 0; i < NumCambios; ++i)
        fuera += enMedio.count(ListaCambios[i].Sesion) && ListaCambios[i].HuecoNuevo == -1 &&
                 ListaCambios[i].HuecoViejo == jueves3;
    EXPECT_EQ(fuera, 100);
    EXPECT_EQ(NumCambios, 300);
}

} // namespace
