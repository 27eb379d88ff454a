// The solution window's services the generator uses: the free text of a
// cell and the change list.
#include "generator/ServiciosSolucion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ServiciosSolucion, FreeTextOfACellByTheViewsKind)
{
    prueba::ReiniciarModelo(5, 6);
    const int g = prueba::AnadirGrup("1A");
    const int p = prueba::AnadirProf("MAT");
    const int a = prueba::AnadirAula("A1");
    TextoCelda& otra = ListaTextosCelda[3];
    otra.Hueco = 14;
    std::strcpy(otra.Grup, "1B");
    TextoCelda& t = ListaTextosCelda[5];
    t.Hueco = 14; // Tuesday, half period 2
    std::strcpy(t.Prof, "MAT");
    std::strcpy(t.Grup, "1A");

    EXPECT_EQ(BuscarTextoCelda(1, 2, ListaProf, p), 5);
    EXPECT_EQ(BuscarTextoCelda(1, 2, ListaGrup, g), 5);
    EXPECT_EQ(BuscarTextoCelda(1, 2, ListaAula, a), -1) << "the text names no room";
    EXPECT_EQ(BuscarTextoCelda(1, 3, ListaProf, p), -1);
    EXPECT_EQ(BuscarTextoCelda(1, 2, nullptr, p), -1);
    std::strcpy(ListaProf[p].ABREV, "mat");
    EXPECT_EQ(BuscarTextoCelda(1, 2, ListaProf, p), -1) << "case counts";
}

TEST(ServiciosSolucion, ClearingTheChangeList)
{
    prueba::ReiniciarModelo(5, 6);
    ListaCambios[0] = Cambio{4, 10, 2};
    ListaCambios[199] = Cambio{1, 1, 1};
    NumCambios = 2;
    BorrarListaCambios();
    EXPECT_EQ(NumCambios, 0);
    for (int i = 0; i < NUM_CAMBIOS; ++i) {
        EXPECT_EQ(ListaCambios[i].Sesion, -1);
        EXPECT_EQ(ListaCambios[i].HuecoNuevo, -1);
        EXPECT_EQ(ListaCambios[i].HuecoViejo, -1);
    }
    EXPECT_EQ(SesionEditadaGen, -1) << "nothing is handed to the generator at start";
    EXPECT_EQ(AsigDesplazadas[0], -1);
}

} // namespace
