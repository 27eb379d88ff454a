/*
 * Keeps the permutation places in a global array whose entry 0 is unused, toggles places by ring
 * and moves the marked rings on in a cycle. A permutation clears the blocked flag of every
 * session, takes a snapshot, lifts the rings out, and then, place by place, analyses putting each
 * ring into the next place's slot, until one blocks. The report decides: an accepted permutation
 * frees the places and flags the solution, and a blocked or refused one restores the snapshot.
 */
#include "solution/Permutar.h"

#include "model/Ocupacion.h"
#include "solution/AnalisisColocacion.h"
#include "solution/CopiaSolucion.h"
#include "solution/InformeColocacion.h"
#include "solution/Seleccion.h"
#include "solution/Trabajadores.h"

#include <algorithm>
#include <memory>

PlazaPermutar AnilloPermutar[TAM_ANILLO_PERMUTAR] = {
    {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},
    {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},
};

void LimpiarAnilloPermutar()
{
    for (PlazaPermutar& p : AnilloPermutar)
        p = PlazaPermutar{-1, -1};
}

int PlazasPermutar()
{
    int n = 0;
    // Counts from place 1 up to the first free place: with places 1 to 3 used it answers 3.
    while (n + 1 < TAM_ANILLO_PERMUTAR && AnilloPermutar[n + 1].Sesion != -1)
        ++n;
    return n;
}

void MarcarPlazaPermutar(int s, int hueco)
{
    // A session of an already marked ring unmarks that place; the later places shift down one and
    // the last entry is freed, keeping the places without gaps.
    for (int k = 1; k < TAM_ANILLO_PERMUTAR; ++k) {
        if (AnilloPermutar[k].Sesion != -1 && MismoAnillo(AnilloPermutar[k].Sesion, s)) {
            for (int j = k; j + 1 < TAM_ANILLO_PERMUTAR; ++j)
                AnilloPermutar[j] = AnilloPermutar[j + 1];
            AnilloPermutar[TAM_ANILLO_PERMUTAR - 1] = PlazaPermutar{-1, -1};
            return;
        }
    }
    for (int k = 1; k < TAM_ANILLO_PERMUTAR; ++k) {
        if (AnilloPermutar[k].Sesion == -1) {
            AnilloPermutar[k] = PlazaPermutar{s, hueco};
            return;
        }
    }
}

int PermutarAnillos(QWidget* owner)
{
    const int plazas = PlazasPermutar();
    if (plazas < 2)
        return 1;
    for (int k = 1; k <= plazas; ++k) {
        if (!SesionEnTabla(AnilloPermutar[k].Sesion))
            return 1; // a place left from another session table
    }

    auto informe = std::make_unique<TFormInforme>(owner);
    FormInforme = informe.get();
    for (int i = 0; i <= UltimaSesionValida(); ++i)
        ListaSesiones[i].Flags &= static_cast<uint8_t>(~FLAG_BLOQUEADA);
    // Everything goes back as it was when the permutation is refused.
    const CopiaSolucion copia;

    for (int k = 1; k <= plazas; ++k) {
        const int s = AnilloPermutar[k].Sesion;
        if (ListaSesiones[s].Hueco != LIBRE)
            QuitarAnillo(s, ListaSesiones[s].Hueco);
    }

    int32_t bloqueo = 0, aviso = 0;
    for (int k = 1; k <= plazas && !bloqueo; ++k) {
        // Each place goes to the next place's slot and the last one wraps to place 1: with three
        // places, 1 goes to 2's slot, 2 to 3's and 3 to 1's.
        const int destino = AnilloPermutar[k == plazas ? 1 : k + 1].Hueco;
        int32_t lista[TAM_LISTA_DESPLAZADAS];
        std::fill(std::begin(lista), std::end(lista), -1);
        PosTextoEditado = destino;
        SesionEditada = AnilloPermutar[k].Sesion;
        AnalizarPoner(informe.get(), destino, bloqueo, aviso, lista);
        if (bloqueo)
            break;
        for (int j = 0; j < MAX_DESPLAZADAS; ++j) {
            if (lista[j] != -1)
                QuitarAnillo(lista[j], destino);
        }
        if (!PonerAnilloEntero(SesionEditada, destino)) {
            bloqueo = 1;
            InformeBloqueado = 1;
            AgregarLinea(informe.get(), TEXTO_ANILLO_INCOMPLETO);
        }
    }
    if (bloqueo)
        AgregarLinea(informe.get(), "\xA1\xA1\xA1Imposible efectuar cambios!!!.");
    const int respuesta = MostrarInforme(*informe, bloqueo, aviso);
    FormInforme = nullptr;
    informe.reset();

    // A report answer of 2 counts as refused, as does any block; the snapshot then puts everything
    // back and the places stay marked.
    if (!bloqueo && respuesta != 2) {
        LimpiarAnilloPermutar();
        SolucionModificada = 1;
    } else {
        copia.Restaurar();
    }
    return bloqueo ? 2 : respuesta;
}
