/*
 * Swaps, within the solution in memory, either the sessions of two day or period bands or the
 * fixed teachers of two subject-group-teacher sets. Both commands sort the affected rings into two
 * Movimiento lists with Recoger, snapshot the solution, lift the rings out and analyse each move
 * into a TFormInforme shown to the user. A block or a No restores the snapshot; otherwise Mover
 * places each ring at its target, and answer 6 then starts displaced placement. The Inter globals
 * are read as the commands' input.
 */
#include "solution/Intercambios.h"

#include "dataentry/TransferenciaAsig.h"
#include "model/Ocupacion.h"
#include "model/Textos.h"
#include "platform/core/Texto.h"
#include "platform/ui/Mensajes.h"
#include "shell/ArchivoDatos.h"
#include "shell/Marcos.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "solution/AnalisisColocacion.h"
#include "solution/CopiaSolucion.h"
#include "solution/InformeColocacion.h"
#include "solution/Seleccion.h"
#include "solution/Trabajadores.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <vector>

// Bands to swap: a negative day or period means any, and both bands must leave the same fields
// negative.
int32_t DiaInter1 = -1, HoraInter1 = -1, DiaInter2 = -1, HoraInter2 = -1;
// Abbreviation patterns with wildcards that every entity of a swapped session must match.
char ProfInter[5], GrupInter[5], AulaInter[5];
char AsigInter1[5], GrupInter1[5], ProfInter1[5];
char AsigInter2[5], GrupInter2[5], ProfInter2[5];

void GenerarDesplazadas()
{
    if (MainForm)
        MainForm->GenerarModo("PonerDesplazadas");
}

namespace {

struct Movimiento {
    int32_t sesion;  // the session through which the ring was found
    int32_t hueco;   // its start slot at the time
    int32_t destino; // where it goes
};

bool Coincide(const char* patron, int e, const EntidadHorario* lista, int cuenta)
{
    // An index that is negative, at or past PATRON or past the count names no entity and passes;
    // otherwise an empty pattern fails.
    if (e >= PATRON || e < 0 || e >= cuenta)
        return true; // no entity: nothing to test
    return patron[0] && CoincideComodin(patron, lista[e].ABREV, false);
}

// The sessions of the band swap: placed, every entity within its pattern.
bool Participa(const Sesion& x)
{
    if (x.Hueco == LIBRE)
        return false;
    for (int p : {x.ProfReasig, x.Prof, x.ProfElegido}) {
        if (!Coincide(ProfInter, p, ListaProf, NumProf))
            return false;
    }
    for (int g : {x.GrupReasig, x.Grup}) {
        if (!Coincide(GrupInter, g, ListaGrup, NumGrup))
            return false;
    }
    for (int a : {x.AulaReasig, x.Aula, x.AulaElegida}) {
        if (!Coincide(AulaInter, a, ListaAula, NumAula))
            return false;
    }
    return true;
}

bool EnBanda(int hueco, int d, int h)
{
    const int p = 2 * NumHoras;
    // A slot splits into day e and half period q; h here is already a half-period index. Day and
    // period given: that day and either half; only the period: any day; only the day: all of it;
    // neither: no match.
    const int e = hueco / p, q = hueco % p;
    if (d >= 0 && h >= 0)
        return e == d && (q == h || q == h + 1);
    if (d < 0 && h >= 0)
        return q == h || q == h + 1;
    return d >= 0 && h < 0 && e == d;
}

int Destino(int hueco, int d, int h)
{
    // Keeps what the band leaves open: with NumHoras 6, slot 27 (day 2, half 3) going to a band
    // with only half period 4 lands at 28; a band with both fields sends every source to p*d+h.
    const int p = 2 * NumHoras;
    const int e = hueco / p, q = hueco % p;
    if (d >= 0 && h >= 0)
        return p * d + h;
    if (d < 0)
        return p * e + h;
    return p * d + q;
}

// Walks the sessions from the last down, a connection block once; sorts
// each into list 1, list 2 or neither.
template <class Clasificar>
bool Recoger(std::vector<Movimiento>& lista1, std::vector<Movimiento>& lista2, Clasificar clasificar)
{
    // Two passes over the same walk: the first only counts, so each list is reserved once before
    // the second fills it.
    int n1 = 0, n2 = 0;
    auto recorrer = [&](auto&& anotar) {
        for (int i = UltimaSesionValida(); i >= 0;) {
            const int c = clasificar(i);
            if (c == 0) {
                --i;
                continue;
            }
            anotar(c, i);
            i = InicioBloqueConexion(i);
        }
    };
    recorrer([&](int c, int) { (c == 1 ? n1 : n2)++; });
    if (n1 == 0 && n2 == 0)
        return false;
    try {
        // Room for twice the count plus 100 moves; failing to get it warns and gives up before any
        // change.
        lista1.reserve(2 * n1 + 100);
    } catch (const std::bad_alloc&) {
        if (MainForm)
            MainForm->AvisoMemoriaInsuficiente("EN INTERCAMBIA 1");
        return false;
    }
    try {
        lista2.reserve(2 * n2 + 100);
    } catch (const std::bad_alloc&) {
        if (MainForm)
            MainForm->AvisoMemoriaInsuficiente("EN INTERCAMBIA 2");
        return false;
    }
    recorrer([&](int c, int i) { (c == 1 ? lista1 : lista2).push_back({i, ListaSesiones[i].Hueco, -1}); });
    return true;
}

void QuitarBloqueos()
{
    // Clears the block flag on every valid session so the analysis starts from none.
    for (int i = 0; i <= UltimaSesionValida(); ++i)
        ListaSesiones[i].Flags &= static_cast<uint8_t>(~FLAG_BLOQUEADA);
}

// Analyses the moves of both lists into one report: list 1 up to its first
// blocked move, then list 2 (its first move in every case).
void Analizar(TFormInforme& informe, const std::vector<Movimiento>* listas[2], int32_t& bloqueo, int32_t& aviso,
              const std::function<void(int lista, const Movimiento&)>& antes = {})
{
    for (int k = 0; k < 2; ++k) {
        for (const Movimiento& m : *listas[k]) {
            if (antes)
                antes(k, m);
            if (m.destino < 0)
                continue; // an unplaced ring has no move to analyse
            // The edited-session globals are set to this move before AnalizarPoner runs on it;
            // each analysis gets a fresh displaced list, all -1.
            PosTextoEditado = m.destino;
            SesionEditada = m.sesion;
            int32_t desplazadas[TAM_LISTA_DESPLAZADAS];
            std::fill(std::begin(desplazadas), std::end(desplazadas), -1);
            AnalizarPoner(&informe, m.destino, bloqueo, aviso, desplazadas);
            if (bloqueo)
                break;
        }
    }
}

// Every move made: the rings in the way of each session taken out, then the
// ring put at its target. False when a ring could not be placed whole.
bool Mover(const std::vector<Movimiento>* listas[2])
{
    for (int k = 0; k < 2; ++k) {
        for (const Movimiento& m : *listas[k]) {
            if (m.destino < 0)
                continue;
            SesionEditada = m.sesion;
            PosTextoEditado = m.destino;
            // Every session of the ring clears its target first: whatever it would displace there
            // is lifted out as a whole ring.
            RecorrerAnillo(m.sesion, [&](int s) {
                int32_t desplazadas[TAM_LISTA_DESPLAZADAS];
                std::fill(std::begin(desplazadas), std::end(desplazadas), -1);
                AnalizarDesplazadas(&ListaSesiones[s], m.destino, desplazadas);
                for (int j = 0; j < MAX_DESPLAZADAS; ++j) {
                    if (desplazadas[j] != -1)
                        QuitarAnillo(desplazadas[j], m.destino);
                }
                return true;
            });
            if (!PonerAnilloEntero(m.sesion, m.destino))
                return false;
        }
    }
    return true;
}

// Shows the report when needed and answers; blocked adds its closing line.
int Responder(TFormInforme& informe, int32_t bloqueo, int32_t aviso)
{
    if (bloqueo)
        AgregarLinea(&informe, "\xA1\xA1\xA1Imposible efectuar cambios!!!.");
    return MostrarInforme(informe, bloqueo, aviso);
}

void AvisoIncompleto()
{
    ui::Mensaje("No se pueden efectuar todos los cambios: la solución queda como estaba.", "Atención",
                ui::Icono::Stop);
}

} // namespace

int IntercambiarDiasHoras(QWidget* owner)
{
    int d1 = DiaInter1, h1 = HoraInter1, d2 = DiaInter2, h2 = HoraInter2;
    // Nothing to do for two equal bands, a day or period out of range, or bands that leave
    // different fields open.
    if (d1 == d2 && h1 == h2)
        return 0;
    if (d1 >= NumDias || d2 >= NumDias || h1 >= NumHoras || h2 >= NumHoras)
        return 0;
    if ((d1 < 0) != (d2 < 0) || (h1 < 0) != (h2 < 0))
        return 0;
    // Periods become the half-period index of their first half: period 3 is slot 6.
    if (h1 >= 0) {
        h1 *= 2;
        h2 *= 2;
    }
    std::vector<Movimiento> lista1, lista2;
    const bool hay = Recoger(lista1, lista2, [&](int i) {
        const Sesion& x = ListaSesiones[i];
        if (!Participa(x))
            return 0;
        // A session lying in both bands goes to list 1.
        return EnBanda(x.Hueco, d1, h1) ? 1 : EnBanda(x.Hueco, d2, h2) ? 2 : 0;
    });
    if (!hay)
        return 0;
    // Each list goes to the other band, keeping what that band leaves open.
    for (Movimiento& m : lista1)
        m.destino = Destino(m.hueco, d2, h2);
    for (Movimiento& m : lista2)
        m.destino = Destino(m.hueco, d1, h1);

    auto informe = std::make_unique<TFormInforme>(owner);
    FormInforme = informe.get();
    QuitarBloqueos();
    // Taken before any ring is lifted, so Restaurar brings back the solution as it was before the
    // command.
    const CopiaSolucion copia;
    const std::vector<Movimiento>* listas[2] = {&lista1, &lista2};
    // Every ring is lifted before any analysis, so each move is checked against a grid without the
    // other band's sessions.
    for (const auto* l : listas) {
        for (const Movimiento& m : *l)
            QuitarAnillo(m.sesion, m.hueco);
    }
    int32_t bloqueo = 0, aviso = 0;
    Analizar(*informe, listas, bloqueo, aviso);
    const int respuesta = Responder(*informe, bloqueo, aviso);
    FormInforme = nullptr;
    informe.reset();

    // A block answers 2 whatever was pressed, and No poner answers 2 too; both restore the
    // snapshot.
    if (bloqueo || respuesta == 2) {
        copia.Restaurar();
        return bloqueo ? 2 : respuesta;
    }
    if (!Mover(listas)) {
        copia.Restaurar();
        AvisoIncompleto();
        return 2;
    }
    SolucionModificada = 1;
    if (respuesta == 6)
        GenerarDesplazadas();
    return respuesta;
}

int IntercambiarProfesores(QWidget* owner)
{
    int a[2], g[2], p[2], aula;
    const char* pares[2][3] = {{AsigInter1, GrupInter1, ProfInter1}, {AsigInter2, GrupInter2, ProfInter2}};
    // Each triple is resolved to indices through the edited-session buffers, with no room; a
    // failure on either one returns 0 before anything changes.
    for (int k = 0; k < 2; ++k) {
        core::CopiarTexto(AsigEditada, sizeof AsigEditada, pares[k][0]);
        core::CopiarTexto(GrupEditado, sizeof GrupEditado, pares[k][1]);
        core::CopiarTexto(ProfEditado, sizeof ProfEditado, pares[k][2]);
        AulaEditada[0] = '\0';
        if (LeerCamposSesion(a[k], g[k], p[k], aula) != 0)
            return 0;
    }
    // A session belongs to pair k when its subject, group and fixed teacher all match.
    auto delPar = [&](const Sesion& x, int k) { return x.Asig == a[k] && x.Grup == g[k] && x.Prof == p[k]; };
    std::vector<Movimiento> lista1, lista2;
    int n[2] = {0, 0};
    for (int i = 0; i <= UltimaSesionValida(); ++i) {
        n[0] += delPar(ListaSesiones[i], 0);
        n[1] += delPar(ListaSesiones[i], 1);
    }
    // Both pairs need at least one session, or the command stops with a message naming the first
    // one missing.
    if (n[0] == 0 || n[1] == 0) {
        ui::Mensaje(n[0] == 0 ? "La primera asignatura, no existe o no tiene profesor fijo"
                              : "La segunda asignatura, no existe o no tiene profesor fijo",
                    "Atención", ui::Icono::Stop);
        return 0;
    }
    if (!Recoger(lista1, lista2, [&](int i) {
            const Sesion& x = ListaSesiones[i];
            return delPar(x, 0) ? 1 : delPar(x, 1) ? 2 : 0;
        }))
        return 0;
    for (auto* l : {&lista1, &lista2}) {
        for (Movimiento& m : *l)
            m.destino = m.hueco; // each ring stays at its own slot
    }

    auto informe = std::make_unique<TFormInforme>(owner);
    FormInforme = informe.get();
    QuitarBloqueos();
    const CopiaSolucion copia;
    const std::vector<Movimiento>* listas[2] = {&lista1, &lista2};
    for (const auto* l : listas) {
        for (const Movimiento& m : *l) {
            // Rings at LIBRE are not lifted but still take part in the teacher exchange.
            if (m.hueco != LIBRE)
                QuitarAnillo(m.sesion, m.hueco);
        }
    }
    // Only the sessions of the pair change teacher, each in its own row.
    std::vector<int> cambiadas[2];
    int32_t bloqueo = 0, aviso = 0;
    // This runs before Analizar skips a negative target, so every ring reached, with a move or
    // not, has its pair sessions switched to the other pair's teacher and recorded before its own
    // move is checked.
    Analizar(*informe, listas, bloqueo, aviso, [&](int k, const Movimiento& m) {
        RecorrerAnillo(m.sesion, [&](int s) {
            if (delPar(ListaSesiones[s], k)) {
                ListaSesiones[s].Prof = p[1 - k];
                cambiadas[k].push_back(s);
            }
            return true;
        });
    });
    const int respuesta = Responder(*informe, bloqueo, aviso);
    FormInforme = nullptr;
    informe.reset();

    if (bloqueo || respuesta == 2) {
        copia.Restaurar();
        return bloqueo ? 2 : respuesta;
    }
    // The analysis stopped at no block, so every ring has its new teacher.
    if (!Mover(listas)) {
        copia.Restaurar();
        AvisoIncompleto();
        return 2;
    }
    // List 1's rows take the second pair's teacher abbreviation and list 2's rows take the
    // first's.
    const char* nuevos[2] = {ProfInter2, ProfInter1};
    // An open data window commits its assignment table into the rows: the
    // table must name the new teachers too.
    TDataMod* tablas = MarcoDatos ? DataMod : nullptr;
    for (int k = 0; k < 2; ++k) {
        for (int s : cambiadas[k]) {
            // A session whose assignment row is not found keeps its old text.
            const int fila = ListaSesiones[s].FilaAsig;
            if (FilaAsig* f = ObtenerFilaAsig(fila)) {
                core::CopiarTexto(f->PROF, sizeof f->PROF, nuevos[k]);
                if (tablas)
                    EscribirProfAsigEnTabla(*tablas, fila);
            }
        }
    }
    // Both the data and the solution are marked changed, since the assignment rows changed too.
    DatosModificados = 1;
    SolucionModificada = 1;
    if (respuesta == 6)
        GenerarDesplazadas();
    return respuesta;
}
