// The permutation ring: marking places and moving every place's ring on.
#include "Escena.h"

#include "solution/Permutar.h"

#include <gtest/gtest.h>

namespace {

using namespace escena;

// Collects the ring's sessions from entry 1 up to PlazasPermutar() inclusive, in place order, so
// each test can compare the whole ring at once; entry 0 is left out because the ring never uses
// it.
std::vector<int> Sesiones()
{
    std::vector<int> s;
    for (int k = 1; k <= PlazasPermutar(); ++k)
        s.push_back(AnilloPermutar[k].Sesion);
    return s;
}

// Marking an unmarked session adds a place at the end; marking one already in the ring, whatever
// slot is given, removes its place and moves the later ones down. Here s[2] drops to entry 2 with
// its slot 2, and entry 3 is cleared to -1. The ring then holds at most 9 places: 2 left plus 7
// more make 9, a tenth mark is ignored, and marking s[9] again empties entry 9.
TEST(Permutar, MarkingAddsOrRemovesARingsPlace)
{
    const Escuela e = Nueva();
    LimpiarAnilloPermutar();
    std::vector<int> s;
    for (int i = 0; i < 10; ++i)
        s.push_back(Sesion1(e.MAT, e.G1A, e.P1, e.A1));
    for (int i = 0; i < 3; ++i)
        MarcarPlazaPermutar(s[i], i);
    EXPECT_EQ(Sesiones(), (std::vector<int>{s[0], s[1], s[2]}));
    MarcarPlazaPermutar(s[1], 7);
    EXPECT_EQ(Sesiones(), (std::vector<int>{s[0], s[2]}));
    EXPECT_EQ(AnilloPermutar[2].Hueco, 2);
    EXPECT_EQ(AnilloPermutar[3].Sesion, -1);

    for (int i = 3; i < 10; ++i)
        MarcarPlazaPermutar(s[i], i);
    EXPECT_EQ(PlazasPermutar(), 9);
    MarcarPlazaPermutar(s[1], 1); // a tenth
    EXPECT_EQ(PlazasPermutar(), 9);
    EXPECT_EQ(AnilloPermutar[9].Sesion, s[9]);
    MarcarPlazaPermutar(s[9], 9);
    EXPECT_EQ(AnilloPermutar[9].Sesion, -1);
    EXPECT_EQ(AnilloPermutar[0].Sesion, -1) << "entry 0 is never used";
}

// A single marked place leaves PermutarAnillos with 1 and nothing moved. With two, a and b swap
// slots, G1A's cell at Slot(0,0) is freed, G1B's cell at Slot(0,1) holds b, and the ring is
// emptied once the swap is accepted.
TEST(Permutar, TwoPlacesSwapTheirRingsWithoutAReport)
{
    const Escuela e = Nueva();
    LimpiarAnilloPermutar();
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int b = Sesion1(e.LEN, e.G1B, e.P2, e.A2);
    Colocar(a, Slot(0, 0));
    Colocar(b, Slot(1, 4));
    MarcarPlazaPermutar(a, Slot(0, 0));
    EXPECT_EQ(PermutarAnillos(nullptr), 1) << "one place: nothing";
    EXPECT_EQ(ListaSesiones[a].Hueco, Slot(0, 0));
    MarcarPlazaPermutar(b, Slot(1, 4));

    EXPECT_EQ(PermutarAnillos(nullptr), 1);
    EXPECT_EQ(ListaSesiones[a].Hueco, Slot(1, 4));
    EXPECT_EQ(ListaSesiones[b].Hueco, Slot(0, 0));
    EXPECT_EQ(ListaGrup[e.G1A].Ocupacion[Slot(0, 0)], -1);
    EXPECT_EQ(ListaGrup[e.G1B].Ocupacion[Slot(0, 1)], b);
    EXPECT_EQ(PlazasPermutar(), 0) << "an accepted permutation frees the places";
}

// a's move to Slot(1,2) displaces d, while the fixed two-period HIS session of 1B at Slot(0,0)
// blocks b's move. The report is answered with Cancel: the result is 2, the snapshot is unchanged,
// d is back at Slot(1,1), and both places stay marked.
TEST(Permutar, ABlockedMoveUndoesEverythingAndKeepsThePlaces)
{
    const Escuela e = Nueva();
    LimpiarAnilloPermutar();
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int b = Sesion1(e.LEN, e.G1B, e.P2, e.A2);
    Colocar(a, Slot(0, 0));
    Colocar(b, Slot(1, 2));
    // Displaced by a's move although it starts one slot before the target.
    const int d = Sesion1(e.HIS, e.G1A, e.P3, e.LAB);
    Colocar(d, Slot(1, 1));
    // Blocks b's move back to Monday.
    ColocarFija(prueba::AnadirSesion({.asig = e.HIS, .grup = e.G1B, .duracion = 2}), Slot(0, 0));
    MarcarPlazaPermutar(a, Slot(0, 0));
    MarcarPlazaPermutar(b, Slot(1, 2));
    const std::string antes = Foto();

    Guion guion;
    guion.Informe(ui::mrCancel);
    EXPECT_EQ(PermutarAnillos(nullptr), 2);
    EXPECT_TRUE(Foto() == antes);
    EXPECT_EQ(ListaSesiones[d].Hueco, Slot(1, 1)) << "the displaced ring is back at its own start";
    EXPECT_EQ(PlazasPermutar(), 2);
    ASSERT_EQ(guion.informes.size(), 1u);
    EXPECT_EQ(guion.informes[0].lineas.back(), "¡¡¡Imposible efectuar cambios!!!.");
}

} // namespace
