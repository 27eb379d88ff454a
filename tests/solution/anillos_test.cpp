// Rings whose sessions share a group, a teacher or a room (a group split in
// two subjects at once, one teacher with two groups, two sessions in one
// room) moved by hand: every ring of the example school and of a small
// school of such rings goes back where it stood through every hand-editing
// path, and such rings are permuted, swapped and put after the editor made
// them.
#include "Escena.h"
#include "support/DialogoEsperado.h"
#include "support/MensajesGuion.h"

#include "model/Textos.h"
#include "shell/ArchivoDatos.h"
#include "shell/ArchivoSolucion.h"
#include "solution/EditarSesion.h"
#include "solution/Intercambios.h"
#include "solution/OrdenesEdicion.h"
#include "solution/Permutar.h"
#include "solution/Trabajadores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace escena;

// A placed ring: its lowest session, its start and a timetable cell of it.
struct Anillo {
    int sesion;
    int hueco;
    EntidadHorario* lista;
    int entidad;
};

bool Comparten(const Sesion& x, const Sesion& y)
{
    return (GrupSesion(&x) < PATRON && GrupSesion(&x) == GrupSesion(&y)) ||
           (ProfSesion(&x) < PATRON && ProfSesion(&x) == ProfSesion(&y)) ||
           (AulaSesion(&x) < PATRON && AulaSesion(&x) == AulaSesion(&y));
}

// Whether two sessions of the ring of s share a group, teacher or room.
bool AnilloCompartido(int s)
{
    std::vector<int> m;
    RecorrerAnillo(s, [&](int x) {
        m.push_back(x);
        return true;
    });
    for (size_t a = 0; a < m.size(); ++a)
        for (size_t b = a + 1; b < m.size(); ++b)
            if (Comparten(ListaSesiones[m[a]], ListaSesiones[m[b]]))
                return true;
    return false;
}

std::vector<Anillo> AnillosColocados()
{
    std::vector<Anillo> anillos;
    for (int i = 0; i <= UltimaSesion; ++i) {
        int menor = i;
        RecorrerAnillo(i, [&](int m) {
            menor = std::min(menor, m);
            return true;
        });
        const Sesion& x = ListaSesiones[i];
        if (menor != i || x.Hueco < 0)
            continue;
        if (GrupSesion(&x) < NumGrup)
            anillos.push_back({i, x.Hueco, ListaGrup, GrupSesion(&x)});
        else if (ProfSesion(&x) < NumProf)
            anillos.push_back({i, x.Hueco, ListaProf, ProfSesion(&x)});
        else if (AulaSesion(&x) < NumAula)
            anillos.push_back({i, x.Hueco, ListaAula, AulaSesion(&x)});
    }
    return anillos;
}

// The lowest session of the ring of every session.
std::vector<int32_t> Menores()
{
    std::vector<int32_t> menor(static_cast<size_t>(UltimaSesion) + 1);
    for (int i = 0; i <= UltimaSesion; ++i) {
        menor[i] = i;
        RecorrerAnillo(i, [&](int m) {
            menor[i] = std::min(menor[i], m);
            return true;
        });
    }
    return menor;
}

// Everything a hand edit may change, as bytes, each grid cell by the ring
// that holds it: a cell that two sessions of a ring share holds one of them,
// the last one when the solution file was read, the first once the ring has
// been placed. A cell freed by a removal counts as free.
std::string Foto(const std::vector<int32_t>& menor = Menores())
{
    return FotoCon([&menor](int32_t v) { return v >= 0 && v <= UltimaSesion ? menor[v] : v == LIBERADO ? LIBRE : v; });
}

// Answers every placement report with Poner; any other dialog fails.
struct PonerSiempre {
    std::vector<std::string> lineas; // of every report shown
    prueba::DialogoEsperado<TFormInforme> dialogo{[this](TFormInforme& informe) {
        for (int i = 0; i < informe.ListBox->count(); ++i)
            lineas.push_back(informe.ListBox->item(i)->text().toStdString());
        return ui::mrOk;
    }};
};

// Takes every placed ring out and puts it back into its cell, drags it onto
// its own cell, and permutes it with itself: each time the solution is as
// it was, byte for byte.
void TodoAnilloVuelveASuSitio()
{
    // Taking a ring out clears its flags; the texts a session covers go at
    // the first edit.
    for (int i = 0; i <= UltimaSesion; ++i)
        ListaSesiones[i].Flags = 0;
    QuitarTextosTapados();
    LimpiarAnilloPermutar();
    MensajesGuion mensajes; // no message box is expected
    const int h2 = 2 * NumHoras;
    const std::vector<int32_t> menor = Menores();
    for (const Anillo& a : AnillosColocados()) {
        SCOPED_TRACE("ring of session " + std::to_string(a.sesion) + (AnilloCompartido(a.sesion) ? ", shared" : ""));
        const int dia = a.hueco / h2, media = a.hueco % h2;
        const std::string antes = Foto(menor);
        {
            PonerSiempre informes;
            QuitarDeCelda(a.lista, a.entidad, dia, media);
            ASSERT_EQ(ListaSesiones[a.sesion].Hueco, -1);
            EXPECT_NE(PonerEnCelda(dia, media), 2);
            EXPECT_TRUE(Foto(menor) == antes) << "taken out and put back";
        }
        {
            PonerSiempre informes;
            OrdenSoltar(a.lista, a.entidad, dia, media, a.sesion, -1, dia, media);
            EXPECT_TRUE(Foto(menor) == antes) << "dragged onto its own cell";
        }
        {
            // The ring at two places of the permutation: its first move puts
            // it back whole, its second finds it placed and blocks, so all
            // is undone and the places stay.
            PonerSiempre informes;
            AnilloPermutar[1] = {a.sesion, a.hueco};
            AnilloPermutar[2] = {a.sesion, a.hueco};
            EXPECT_EQ(PermutarAnillos(nullptr), 2);
            EXPECT_EQ(std::count(informes.lineas.begin(), informes.lineas.end(), "Sesión ya colocada."), 1);
            EXPECT_EQ(std::count(informes.lineas.begin(), informes.lineas.end(),
                                 "No se puede colocar la sesión completa en esa celda."),
                      0);
            EXPECT_EQ(PlazasPermutar(), 2);
            EXPECT_TRUE(Foto(menor) == antes) << "permuted with itself";
            LimpiarAnilloPermutar();
        }
    }
}

TEST(AnillosAMano, EveryRingOfTheExampleSchoolGoesBackWhereItStood)
{
    prueba::ReiniciarModelo();
    Enlaces.CargarConfiguracionDatos = nullptr;
    const std::string ejemplo = std::string(MORVADIN_SOURCE_DIR) + "/examples/";
    ASSERT_EQ(CargarDatos(ejemplo + "instituto.DAT"), 1);
    ASSERT_EQ(CargarSolucion(ejemplo + "instituto.R01"), 1);
    SeleccionarSesion(-1);

    // The ring of E1A on Monday, period 3: ICO and LBG at once.
    PNumLista = &NumGrup;
    const int e1a = BuscarEntidad(ListaGrup, "E1A", -1);
    ASSERT_GE(e1a, 0);
    const int s = SesionEnCelda(ListaGrup, e1a, 0, 4);
    ASSERT_GE(s, 0);
    EXPECT_TRUE(AnilloCompartido(s));
    EXPECT_STREQ(AbrevAsig(ListaSesiones[s].Asig), "ICO");
    EXPECT_STREQ(AbrevAsig(ListaSesiones[ListaSesiones[s].Siguiente].Asig), "LBG");

    TodoAnilloVuelveASuSitio();
}

// A small school of shared rings: group 1A in MAT and LEN at once; P3 with
// 1A and 1B; MAT of 1A and LEN of 1B in room A1; MAT and HIS of 1B with P2
// in LAB over two periods; HIS of 1A and 1B in the room both chose among
// "A*"; and a lone LEN of 1A whose teacher is chosen from the distribution.
struct Compartidos {
    Escuela e;
    int grupo, profesor, aula, todo, abierta, sola;
};

Compartidos EscuelaCompartida()
{
    Compartidos c;
    c.e = Nueva();
    const Escuela& e = c.e;
    auto anillo = [](int a, int b, int hueco) {
        prueba::EnlazarAnillo(a, b);
        EXPECT_EQ(PonerAnillo(a, hueco), 1);
        return a;
    };
    int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    c.grupo = anillo(a, Sesion1(e.LEN, e.G1A, e.P2, e.A2), Slot(0, 0));
    a = Sesion1(e.HIS, e.G1A, e.P3, e.LAB);
    c.profesor = anillo(a, Sesion1(e.MAT, e.G1B, e.P3, e.A2), Slot(1, 2));
    a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    c.aula = anillo(a, Sesion1(e.LEN, e.G1B, e.P2, e.A1), Slot(2, 4));
    a = Sesion1(e.MAT, e.G1B, e.P2, e.LAB, 4);
    c.todo = anillo(a, Sesion1(e.HIS, e.G1B, e.P2, e.LAB, 4), Slot(3, 0));
    const int filaAbierta = prueba::AnadirFilaAsig({.asig = "HIS", .grup = "1A", .prof = "P1", .aula = "A*", .sesi = "1"});
    a = prueba::AnadirSesion({.fila = filaAbierta, .asig = e.HIS, .grup = e.G1A, .prof = e.P1, .aula = PATRON});
    const int b = prueba::AnadirSesion({.fila = filaAbierta, .asig = e.HIS, .grup = e.G1B, .prof = e.P2, .aula = PATRON});
    ListaSesiones[a].AulaElegida = ListaSesiones[b].AulaElegida = e.A2;
    c.abierta = anillo(a, b, Slot(4, 0));
    const int reparto = prueba::AnadirAsigProf("LEN", "1", "A", {{"P3", 1}});
    const int fila = prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .prof = "*", .aula = "A2", .sesi = "1"});
    c.sola = prueba::AnadirSesion({.fila = fila, .asig = e.LEN, .grup = e.G1A, .prof = PATRON, .aula = e.A2});
    ListaSesiones[c.sola].ProfElegido = e.P3;
    ListaSesiones[c.sola].FilaAsigProf = reparto;
    ListaAsigProf[reparto].Asignados[0] = 1;
    EXPECT_EQ(PonerAnillo(c.sola, Slot(4, 6)), 1);
    for (int r : {c.grupo, c.profesor, c.aula, c.todo, c.abierta})
        EXPECT_TRUE(AnilloCompartido(r));
    return c;
}

TEST(AnillosAMano, EveryRingOfASmallSchoolOfSharedRingsGoesBackWhereItStood)
{
    EscuelaCompartida();
    TodoAnilloVuelveASuSitio();
}

TEST(AnillosAMano, SharedRingsArePermutedAndSwappedBetweenBands)
{
    const Compartidos c = EscuelaCompartida();
    MensajesGuion mensajes;
    Guion sinInformes; // none is expected
    const std::string antes = Foto();

    // The group's ring (Monday 1) and the room's (Wednesday 3) change places.
    LimpiarAnilloPermutar();
    MarcarPlazaPermutar(c.grupo, Slot(0, 0));
    MarcarPlazaPermutar(c.aula, Slot(2, 4));
    EXPECT_EQ(PermutarAnillos(nullptr), 1) << "no report";
    EXPECT_EQ(ListaSesiones[c.grupo + 1].Hueco, Slot(2, 4));
    EXPECT_EQ(ListaSesiones[c.aula + 1].Hueco, Slot(0, 0));
    EXPECT_EQ(ListaAula[c.e.A1].Ocupacion[Slot(0, 0)], c.aula);
    EXPECT_EQ(PlazasPermutar(), 0);
    MarcarPlazaPermutar(c.grupo, Slot(2, 4));
    MarcarPlazaPermutar(c.aula, Slot(0, 0));
    EXPECT_EQ(PermutarAnillos(nullptr), 1);
    EXPECT_TRUE(Foto() == antes) << "permuted back";

    // Tuesday and Thursday change places for every session, and back.
    std::strcpy(ProfInter, "*");
    std::strcpy(GrupInter, "*");
    std::strcpy(AulaInter, "*");
    HoraInter1 = HoraInter2 = -1;
    DiaInter1 = 1;
    DiaInter2 = 3;
    EXPECT_EQ(IntercambiarDiasHoras(nullptr), 1);
    EXPECT_EQ(ListaSesiones[c.profesor + 1].Hueco, Slot(3, 2));
    EXPECT_EQ(ListaSesiones[c.todo + 1].Hueco, Slot(1, 0));
    EXPECT_EQ(ListaProf[c.e.P2].Ocupacion[Slot(1, 3)], c.todo);
    EXPECT_EQ(IntercambiarDiasHoras(nullptr), 1);
    EXPECT_TRUE(Foto() == antes) << "swapped back";
}

TEST(AnillosAMano, TheTeacherSwapKeepsASharedRingWhole)
{
    const Compartidos c = EscuelaCompartida();
    // P1 of MAT 1A in the group's ring and P3 of HIS 1A in the teacher's
    // ring change places; each ring stays at its slot.
    std::strcpy(AsigInter1, "MAT");
    std::strcpy(GrupInter1, "1A");
    std::strcpy(ProfInter1, "P1");
    std::strcpy(AsigInter2, "HIS");
    std::strcpy(GrupInter2, "1A");
    std::strcpy(ProfInter2, "P3");
    // MAT 1A of the room's ring is of the first pair too.
    PonerSiempre informes;
    MensajesGuion mensajes;
    EXPECT_NE(IntercambiarProfesores(nullptr), 2);
    EXPECT_EQ(ListaSesiones[c.grupo].Prof, c.e.P3);
    EXPECT_EQ(ListaSesiones[c.aula].Prof, c.e.P3);
    EXPECT_EQ(ListaSesiones[c.profesor].Prof, c.e.P1);
    for (int r : {c.grupo, c.profesor, c.aula})
        EXPECT_TRUE(AnilloColocadoEntero(r, ListaSesiones[r].Hueco)) << r;
    EXPECT_EQ(ListaProf[c.e.P3].Ocupacion[Slot(0, 0)], c.grupo);
    EXPECT_EQ(ListaProf[c.e.P3].Ocupacion[Slot(1, 2)], c.profesor + 1) << "P3 keeps MAT 1B there";
    EXPECT_STREQ(ObtenerFilaAsig(ListaSesiones[c.profesor].FilaAsig)->PROF, "P1");
}

TEST(AnillosAMano, ARingTheEditorMadeShareATeacherIsPut)
{
    const Compartidos c = EscuelaCompartida();
    // Taken out, the room's ring gets P1 for its LEN of 1B in the editor, as
    // its MAT of 1A has: the editor asks, the user says yes.
    QuitarDeCelda(ListaAula, c.e.A1, 2, 4);
    {
        MensajesGuion mensajes;
        mensajes.Espera(ui::IDYES,
                        "El profesor reasignado tiene MAT del grupo 1A en esa misma sesión.\n ¿Efectuar el cambio?.");
        EXPECT_TRUE(ReasignarSesion(c.aula + 1, 'P', "P1", "P2"));
    }
    EXPECT_TRUE(AnilloCompartido(c.aula));
    MensajesGuion mensajes;
    Guion sinInforme;
    EXPECT_EQ(PonerEnCelda(2, 4), 1);
    EXPECT_EQ(ListaSesiones[c.aula + 1].Hueco, Slot(2, 4));
    EXPECT_EQ(ListaProf[c.e.P1].Ocupacion[Slot(2, 4)], c.aula);
    EXPECT_LT(ListaProf[c.e.P2].Ocupacion[Slot(2, 4)], 0);
}

} // namespace
