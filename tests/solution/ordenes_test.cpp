// The editing commands' work on the current cell through their dialogs:
// permute (mark, clear, permute, close) and swap (band, teachers, checks).
#include "Escena.h"
#include "support/MensajesGuion.h"

#include "solution/DialogosIntercambio.h"
#include "solution/Intercambios.h"
#include "solution/OrdenesEdicion.h"
#include "solution/Permutar.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace escena;

// Answers the permute dialog by clicking one of its buttons.
bool Permutar(EntidadHorario* lista, int entidad, int dia, int media, QPushButton* TFormPermutar::*boton)
{
    // While ejecutor lives, the lambda answers the modal dialog. It clicks the chosen button
    // through a pointer to member, so one helper serves every button, and it returns the dialog's
    // result as the modal result.
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        auto& p = dynamic_cast<TFormPermutar&>(d);
        (p.*boton)->click();
        return p.result();
    });
    // The result tells whether the grid needs repainting.
    return OrdenPermutar(nullptr, lista, entidad, dia, media);
}

TEST(Ordenes, PermuteMarksPlacesClearsThemAndPermutes)
{
    const Escuela e = Nueva();
    // The permute ring is global and outlives each test, so it is emptied first.
    LimpiarAnilloPermutar();
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int b = Sesion1(e.LEN, e.G1A, e.P2, e.A2);
    Colocar(a, Slot(0, 0));
    Colocar(b, Slot(1, 4));

    // Marking day 0, half 1 of a's cell records a with the half included.
    EXPECT_TRUE(Permutar(ListaGrup, e.G1A, 0, 1, &TFormPermutar::BMarcar));
    EXPECT_EQ(AnilloPermutar[1].Sesion, a);
    EXPECT_EQ(AnilloPermutar[1].Hueco, Slot(0, 1)) << "the marked cell, half included";
    SolucionModificada = 0;
    // Permuting a single place moves nothing and returns false, yet it still sets
    // SolucionModificada and keeps the place.
    EXPECT_FALSE(Permutar(ListaGrup, e.G1A, 0, 1, &TFormPermutar::BPermutar)) << "one place: nothing to repaint";
    EXPECT_EQ(SolucionModificada, 1);
    EXPECT_EQ(ListaSesiones[a].Hueco, Slot(0, 0));
    EXPECT_EQ(PlazasPermutar(), 1);
    EXPECT_TRUE(Permutar(ListaGrup, e.G1A, 1, 4, &TFormPermutar::BMarcar));
    EXPECT_FALSE(Permutar(ListaGrup, e.G1A, 1, 4, &TFormPermutar::BCerrar));
    // An empty cell opens no dialog and returns false, so the count stays at 2.
    EXPECT_FALSE(Permutar(ListaGrup, e.G1A, 3, 0, &TFormPermutar::BMarcar)) << "no session: no dialog";
    EXPECT_EQ(PlazasPermutar(), 2);

    SolucionModificada = 0;
    // With two places the sessions trade the marked cells. a goes to Slot(1,4), b goes to
    // Slot(0,1), the half marked in a's cell, and the places are cleared.
    EXPECT_TRUE(Permutar(ListaGrup, e.G1A, 1, 4, &TFormPermutar::BPermutar));
    EXPECT_EQ(ListaSesiones[a].Hueco, Slot(1, 4));
    EXPECT_EQ(ListaSesiones[b].Hueco, Slot(0, 1));
    EXPECT_EQ(PlazasPermutar(), 0);
    EXPECT_EQ(SolucionModificada, 1);

    EXPECT_TRUE(Permutar(ListaGrup, e.G1A, 1, 4, &TFormPermutar::BMarcar));
    // Clear drops the place just marked.
    EXPECT_TRUE(Permutar(ListaGrup, e.G1A, 1, 4, &TFormPermutar::BLimpiar));
    EXPECT_EQ(PlazasPermutar(), 0);
}

// Opens the swap dialog on a teacher's cell and works it.
void Intercambiar(EntidadHorario* lista, int entidad, const std::function<void(TFormIntercambiar&)>& accion)
{
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        auto& f = dynamic_cast<TFormIntercambiar&>(d);
        accion(f);
        return f.result();
    });
    // Opens the swap command on the given entity.
    OrdenIntercambiar(nullptr, lista, entidad);
}

TEST(Ordenes, TheSwapDialogPresetsTheFilterAndSwapsBands)
{
    const Escuela e = Nueva();
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int otro = Sesion1(e.LEN, e.G1B, e.P2, e.A2);
    Colocar(a, Slot(0, 2));
    Colocar(otro, Slot(0, 4));
    // From teacher P1's cell, the teacher combo is preset to P1 and the group and room combos to
    // "*".
    Intercambiar(ListaProf, e.P1, [&](TFormIntercambiar& f) {
        EXPECT_EQ(f.wwDBLookupComboDlgProfes->currentText(), "P1");
        EXPECT_EQ(f.wwDBLookupComboDlgGrupos->currentText(), "*");
        EXPECT_EQ(f.wwDBLookupComboDlgAulas->currentText(), "*");
        EXPECT_EQ(f.EdDia1->maximum(), 5);
        EXPECT_EQ(f.EdHora1->maximum(), 20);
        // Days and hours are 1-based in the dialog. Day 1 hour 2 gives DiaInter1 0, and day 4 hour
        // 6 gives HoraInter2 5. So a moves from Slot(0,2) to Slot(3,10).
        f.EdDia1->setValue(1);
        f.EdHora1->setValue(2);
        f.EdDia2->setValue(4);
        f.EdHora2->setValue(6);
        f.BOKdh->click();
    });
    EXPECT_EQ(DiaInter1, 0);
    EXPECT_EQ(HoraInter2, 5);
    EXPECT_EQ(ListaSesiones[a].Hueco, Slot(3, 10));
    EXPECT_EQ(ListaSesiones[otro].Hueco, Slot(0, 4)) << "P2 is not in the filter";

    // From a room's cell the room combo takes A2, the teacher combo stays "*", and Cancel swaps
    // nothing.
    Intercambiar(ListaAula, e.A2, [&](TFormIntercambiar& f) {
        EXPECT_EQ(f.wwDBLookupComboDlgProfes->currentText(), "*");
        EXPECT_EQ(f.wwDBLookupComboDlgAulas->currentText(), "A2");
        f.BCancelardh->click();
    });
}

TEST(Ordenes, TheTeacherSwapChecksItsFieldsFirst)
{
    struct Caso {
        const char* prof2;
        const char* grup2;
        const char* mensaje;
    };
    // An empty second group, then the same teacher in both pairs. Each must stop with its own
    // message before any swap.
    const Caso casos[] = {
        {"P2", "", "Datos incompletos"},
        {"P1", "1B", "El profesor es el mismo."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        const Escuela e = Nueva();
        Colocar(Sesion1(e.MAT, e.G1A, e.P1, e.A1), 0);
        MensajesGuion mensajes;
        // Expects exactly this message, answered with OK.
        mensajes.Espera(ui::IDOK, c.mensaje);
        Intercambiar(ListaProf, e.P1, [&](TFormIntercambiar& f) {
            f.wwDBLookupComboDlgNomAsg1->setEditText(QStringLiteral("MAT"));
            f.wwDBLookupComboDlgGrupos1->setEditText(QStringLiteral("1A"));
            f.wwDBLookupComboDlgProfes1->setEditText(QStringLiteral("P1"));
            f.wwDBLookupComboDlgNomAsg2->setEditText(QStringLiteral("LEN"));
            f.wwDBLookupComboDlgGrupos2->setEditText(QString::fromUtf8(c.grup2));
            f.wwDBLookupComboDlgProfes2->setEditText(QString::fromUtf8(c.prof2));
            f.BOKProfes->click();
            EXPECT_EQ(f.result(), ui::mrYes);
        });
        // Agotado confirms that the expected message was shown.
        EXPECT_TRUE(mensajes.Agotado());
    }
}

} // namespace
