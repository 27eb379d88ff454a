/*
 * Drives the seven generator modes on top of ColocarSesion and NoPuedoColocar, all sharing the
 * cursor SesionActualGen and its resume point SesionReanudar. The placing loop walks the cursor
 * down from the last session ring by ring, skipping rings it should not attempt, and places each
 * one. The moving loop takes eligible placed rings out and searches for another slot. After each
 * ring, both read EstadoGenerar: 1 reports the failure and returns with the cursor on the next
 * ring, and 2 skips the ring. Repasar reuses both loops as review passes, and HuellaSesion finds a
 * session again after the table is rebuilt.
 */
#include "generator/Conductores.h"

#include "generator/AnfitrionGenerador.h"
#include "generator/BaseGen.h"
#include "generator/ColocarAnillo.h"
#include "generator/CondicionesGen.h"
#include "generator/ControlGen.h"
#include "generator/Evaluacion.h"
#include "generator/Generador.h"
#include "generator/ServiciosSolucion.h"
#include "model/Apila.h"
#include "model/Numerar.h"
#include "model/Ocupacion.h"
#include "model/Regenerar.h"
#include "platform/core/Texto.h"

#include <cstring>
#include <string>

using namespace gen;

namespace {

// Chooses which sessions the placing loop attempts and which last-attempted global it keeps.
enum class Bucle { Todas, NoColocadas, Desplazadas };

int Avisar(const std::string& texto, ui::Icono icono = ui::Icono::Exclamacion,
           ui::Botones botones = ui::Botones::Aceptar)
{
    return Anfitrion().Mensaje(texto, "Atención", icono, botones);
}

bool Colocada(int s) { return S(s).Hueco >= 0; }
bool Fija(int s) { return (S(s).Flags & FLAG_FIJA) != 0; }

// Scans AsigDesplazadas up to its first -1 or its capacity, whichever comes first.
bool FilaDesplazada(int fila)
{
    for (int i = 0; i < MAX_ASIG_DESPLAZADAS && AsigDesplazadas[i] != -1; ++i) {
        if (AsigDesplazadas[i] == fila)
            return true;
    }
    return false;
}

// After a failed allocation in the search the cursor is the ring's again.
void RecuperarCursor()
{
    // A cursor at or below SESION_SIN_MEMORIA (-111) marks a failed allocation. Without restoring
    // it, the loops' test cursor >= 0 would end the run.
    if (SesionActualGen <= SESION_SIN_MEMORIA)
        SesionActualGen = SesionReanudar;
}

void BuclePoner(Bucle tipo)
{
    ModoColocar = 1;
    EstadoGenerar = 0;
    // Each loop kind keeps its own last attempt across runs, so a resumed run still skips the twin
    // of the ring that failed.
    int32_t& ultima = tipo == Bucle::Todas         ? UltimaIntentadaTodas
                      : tipo == Bucle::NoColocadas ? UltimaIntentadaNoColocadas
                                                   : UltimaIntentadaDesplazadas;
    int32_t& cursor = SesionActualGen;
    while (cursor >= 0) {
        if (cursor > UltimaSesion)
            cursor = UltimaSesion;
        // Records the ring being attempted; RecuperarCursor and a resumed run come back to it.
        SesionReanudar = cursor;
        const Sesion& x = S(cursor);
        // The displaced-rows loop attempts unplaced sessions of listed rows only. The other loops
        // attempt every unplaced session that is not fixed.
        const bool pasar = tipo == Bucle::Desplazadas ? Colocada(cursor) || !FilaDesplazada(x.FilaAsig)
                                                      : Fija(cursor) || Colocada(cursor);
        if (pasar) {
            cursor = AnilloSiguiente(cursor);
            continue;
        }
        // An identical session has just failed.
        if (ultima >= 0 && ultima <= UltimaSesion && S(ultima).FilaAsig == x.FilaAsig &&
            S(ultima).Duracion == x.Duracion && !Colocada(ultima)) {
            // Example: two 2-hour sessions of the same row; while the first is still unplaced
            // after its attempt, the second is skipped without a search.
            cursor = AnilloSiguiente(cursor);
            continue;
        }
        ultima = cursor;
        MostrarEstadoGen(cursor);
        ColocarSesion(cursor, -1);
        // In a review pass a failure is not reported: the pass moves on to the next ring, unless
        // Parar was pressed, which ends the pass and clears the flag.
        if (PasoRepaso != 0) {
            if (ParoPulsado) {
                ParoPulsado = 0;
                return;
            }
            cursor = AnilloSiguiente(SesionReanudar);
            EstadoGenerar = 0;
            continue;
        }
        RecuperarCursor();
        // The failure is reported and the cursor is left on the ring below, so that resuming
        // continues past it. The early return skips FinGenerar.
        if (EstadoGenerar == 1) {
            NoPuedoColocar(ultima);
            cursor = AnilloSiguiente(ultima);
            return;
        }
        // State 2 skips the ring and resets the state so that the next ring runs normally.
        if (EstadoGenerar == 2 && cursor > 0) {
            cursor = AnilloSiguiente(cursor);
            EstadoGenerar = 0;
            continue;
        }
        cursor = AnilloSiguiente(cursor);
    }
    // Reached only when the cursor has gone negative. PonerTodas runs the review passes before
    // finishing; PonerNoColocadas finishes only outside a review pass, because Repasar calls it as
    // pass 1.
    switch (tipo) {
    case Bucle::Todas:
        Repasar();
        FinGenerar();
        break;
    case Bucle::NoColocadas:
        if (PasoRepaso == 0)
            FinGenerar();
        break;
    case Bucle::Desplazadas:
        FinGenerar();
        break;
    }
}

// Moves one placed ring; when it finds no other place it goes back where it was.
void MoverAnillo(int s)
{
    // The chosen teacher and room are saved before the ring is removed. If ColocarSesion leaves it
    // unplaced (Hueco < 0), they are restored and the ring is put back at its old slot.
    const int viejo = S(s).Hueco;
    MostrarEstadoGen(s);
    ParaCadaMiembro(s, [](int m) {
        S(m).CopiaProfElegido = S(m).ProfElegido;
        S(m).CopiaAulaElegida = S(m).AulaElegida;
    });
    QuitarAnillo(s, viejo);
    ColocarSesion(s, viejo);
    if (S(s).Hueco < 0) {
        ParaCadaMiembro(s, [](int m) {
            S(m).ProfElegido = S(m).CopiaProfElegido;
            S(m).AulaElegida = S(m).CopiaAulaElegida;
        });
        PonerAnillo(s, viejo);
    }
}

// The session breaks one of the conditions where it stands.
bool IncumpleCondiciones(int s)
{
    // Contiguity is checked at the strict level whatever Contiguidad holds, and alternation is
    // passed only as on or off.
    const int hueco = S(s).Hueco;
    return !(CumplePonderacion(s, hueco, Ponderacion) && PermitidoDiasContiguos(&S(s), hueco, Alternancia != 0) &&
             CumpleContiguidad(s, hueco, CONTIGUIDAD_ESTRICTA) && CumplePreferencias(s, hueco, Preferencias));
}

// The loop of the moving modes over the placed sessions `elegible` accepts.
template <class Elegible>
void BucleMover(Elegible elegible, bool repasable)
{
    ModoColocar = 0;
    EstadoGenerar = 0;
    int32_t& cursor = SesionActualGen;
    while (cursor >= 0) {
        if (cursor > UltimaSesion)
            cursor = UltimaSesion;
        SesionReanudar = cursor;
        const int s = cursor;
        // Ineligible sessions are stepped over one index at a time, not one ring at a time.
        if (!elegible(s)) {
            --cursor;
            continue;
        }
        MoverAnillo(s);
        if (repasable && PasoRepaso != 0) {
            if (ParoPulsado) {
                ParoPulsado = 0;
                return;
            }
            cursor = AnilloSiguiente(SesionReanudar);
            EstadoGenerar = 0;
            continue;
        }
        RecuperarCursor();
        if (EstadoGenerar == 1) {
            NoPuedoColocar(s);
            // Both the cursor and the resume point go past the failed ring, so that resuming does
            // not retry it.
            cursor = SesionReanudar = AnilloSiguiente(s);
            return;
        }
        if (EstadoGenerar == 2 && cursor > 0) {
            cursor = SesionReanudar = AnilloSiguiente(cursor);
            EstadoGenerar = 0;
        } else {
            cursor = AnilloSiguiente(cursor);
        }
    }
    // Only the review-pass loop skips FinGenerar, because Repasar still has state to restore.
    if (!(repasable && PasoRepaso != 0))
        FinGenerar();
}

// Writes "*" for PATRON when patron is set and an empty string for an index outside the list. The
// 5-byte buffer size is passed to the copy.
void CopiarAbrev(char (&destino)[5], const EntidadHorario* lista, int cuenta, int i, bool patron)
{
    destino[0] = 0;
    if (patron && i == PATRON)
        core::CopiarTexto(destino, sizeof destino, "*");
    else if (lista && i >= 0 && i < cuenta)
        core::CopiarTexto(destino, sizeof destino, lista[i].ABREV);
}

} // namespace

// Records a session by its abbreviations, duration, type and slot rather than by its index. An
// index outside the table gives an invalid, empty fingerprint.
HuellaSesion TomarHuella(int s)
{
    HuellaSesion h;
    if (s < 0 || s > UltimaSesion)
        return h;
    const Sesion& x = S(s);
    h.valida = true;
    if (x.Asig >= 0 && x.Asig < NumNomAsg)
        core::CopiarTexto(h.asig, sizeof h.asig, ListaNomAsg[x.Asig].ABREV);
    CopiarAbrev(h.grup, ListaGrup, NumGrup, x.Grup, false);
    CopiarAbrev(h.prof, ListaProf, NumProf, x.Prof, true);
    CopiarAbrev(h.aula, ListaAula, NumAula, x.Aula, true);
    h.duracion = x.Duracion;
    h.tipo = x.TIPO;
    h.hueco = x.Hueco;
    return h;
}

// An exact slot match wins. Otherwise the lowest index matching in everything but the slot is
// returned: for a fingerprint at slot 7, sessions 3 (slot 2) and 9 (slot 7) give 9, while 3 alone
// gives 3.
int BuscarHuella(const HuellaSesion& h)
{
    if (!h.valida)
        return -1;
    int parecida = -1;
    for (int i = 0; i <= UltimaSesion; ++i) {
        const HuellaSesion o = TomarHuella(i);
        if (std::strcmp(o.asig, h.asig) || std::strcmp(o.grup, h.grup) || std::strcmp(o.prof, h.prof) ||
            std::strcmp(o.aula, h.aula) || o.duracion != h.duracion || o.tipo != h.tipo)
            continue;
        if (o.hueco == h.hueco)
            return i;
        if (parecida < 0)
            parecida = i;
    }
    return parecida;
}

void EmpezarPonerTodas()
{
    // Cancel returns to the idle buttons without generating, Yes saves first, and No goes on
    // without saving.
    if (SolucionModificada) {
        const std::string texto =
            "Solución " + Anfitrion().NombreDatos() + Anfitrion().ExtSolucion() + " ha sido modificada. Salvar ?";
        const int r = Avisar(texto, ui::Icono::Exclamacion, ui::Botones::SiNoCancelar);
        if (r == ui::IDCANCEL) {
            BotonesVentanaGen(BotonesGen::Reposo);
            return;
        }
        if (r == ui::IDYES)
            Anfitrion().SalvarSolucion();
    }
    Regenerando = 0;
    PasoRepaso = 0;
    if (!Numerar()) {
        CerrarVentanaDesdeMotor();
        Anfitrion().MostrarMarcoDatos();
        return;
    }
    if (!Apila()) {
        CerrarVentanaDesdeMotor();
        return;
    }
    // Only a session table that was built is named and counts as a solution.
    TablaRehecha();
    Anfitrion().NombrarSolucionNueva();
    HaySolucion = 1;
    Anfitrion().RefrescarTitulo();
    AsegurarTablasGenerador();
    SolucionRegenerada = 1;
    SolucionAnteriorADatos = 0;
    // The loops walk downward, so the run begins at the last session.
    SesionActualGen = UltimaSesion;
    BuclePonerTodas();
}

void BuclePonerTodas() { BuclePoner(Bucle::Todas); }
void BuclePonerNoColocadas() { BuclePoner(Bucle::NoColocadas); }
void BuclePonerDesplazadas() { BuclePoner(Bucle::Desplazadas); }

bool Reorganizar()
{
    // Regenerando is set even when the preparation is refused.
    Regenerando = 1;
    if (!HaySolucion) {
        Avisar("No hay solución en memoria.");
        return false;
    }
    if (NumFilasAsig < 1) {
        Avisar("No hay asignaturas para colocar.", ui::Icono::Stop);
        return false;
    }
    // Free texts are asked about only in the placing modes; answering No empties every text and
    // sets its slot to -1.
    if (std::strcmp(ModoGenerar, "PonerNoColocadas") == 0 || std::strcmp(ModoGenerar, "PonerTodas") == 0) {
        bool textos = false;
        for (int i = 0; i < NumTextosCelda && !textos; ++i)
            textos = ListaTextosCelda[i].Hueco != -1;
        if (textos) {
            const int r = Avisar("Esta solución contiene textos libres. ¿Conservarlos?", ui::Icono::Pregunta,
                                 ui::Botones::SiNoCancelar);
            if (r == ui::IDCANCEL)
                return false;
            if (r == ui::IDNO) {
                for (int i = 0; i < NumTextosCelda; ++i) {
                    ListaTextosCelda[i] = TextoCelda{};
                    ListaTextosCelda[i].Hueco = -1;
                }
            }
        }
    }
    // Automatic reorganisation is switched off during Regenerar and restored afterwards, whatever
    // Regenerar returns.
    const uint8_t automatica = ReorganizarAuto;
    ReorganizarAuto = 0;
    const int r = Regenerar();
    TablaRehecha();
    ReorganizarAuto = automatica;
    if (r)
        AsegurarTablasGenerador();
    return r != 0;
}

// Pass 1 retries the unplaced sessions at depth 1; pass 2 moves sessions that break conditions,
// under the mode "MoverNoCondic". The depth, the mode string and the contiguity pair that the
// passes change are saved and then restored.
void Repasar()
{
    if (ContarSinColocar() > MAX_SIN_COLOCAR_REPASO)
        return;
    BotonesVentanaGen(BotonesGen::Repaso);
    SesionActualGen = UltimaSesion;
    PasoRepaso = 1;
    const int8_t potencia = Potencia;
    BuclePonerNoColocadas();

    BotonesVentanaGen(BotonesGen::Repaso);
    const int8_t contiguidad = Contiguidad;
    const int8_t contiguidadMin = ContiguidadMin;
    SesionActualGen = UltimaSesion;
    PasoRepaso = 2;
    char modo[TAM_MODO_GENERAR];
    // The whole buffer is copied, so the saved mode comes back byte for byte.
    std::memcpy(modo, ModoGenerar, sizeof modo);
    core::CopiarTexto(ModoGenerar, sizeof ModoGenerar, "MoverNoCondic");
    BucleMoverNoCondic();

    Potencia = potencia;
    PasoRepaso = 0;
    std::memcpy(ModoGenerar, modo, sizeof modo);
    Contiguidad = contiguidad;
    ContiguidadMin = contiguidadMin;
}

void PonerSesionEditada(int s)
{
    ModoColocar = 1;
    if (s < 0 || s > UltimaSesion) {
        Avisar("No hay sesión editada");
        PulsadoParar();
        return;
    }
    // When the held session is already placed, the first unplaced session of the same row takes
    // its place; for example, placed session 12 becomes unplaced session 13 of its row.
    if (Colocada(s)) {
        for (int i = 0; i <= UltimaSesion; ++i) {
            if (S(i).FilaAsig == S(s).FilaAsig && !Colocada(i)) {
                s = i;
                break;
            }
        }
    }
    if (Colocada(s)) {
        Avisar("La sesión editada ya está colocada");
        PulsadoParar();
        return;
    }
    EstadoGenerar = 0;
    MostrarEstadoGen(s);
    ColocarSesion(s, -1);
    // A failure sets ParoPulsado so that no automatic resume follows the report.
    if (EstadoGenerar == 1) {
        ParoPulsado = 1;
        NoPuedoColocar(s);
    } else {
        FinGenerar();
    }
}

void MoverSesionEditada(int s)
{
    ModoColocar = 0;
    if (s < 0 || s > UltimaSesion) {
        Avisar("No hay sesión editada");
        PulsadoParar();
        return;
    }
    // Only a placed session can be moved; otherwise the run stops with a message.
    if (!Colocada(s)) {
        Avisar("La sesión editada no está colocada");
        PulsadoParar();
        return;
    }
    EstadoGenerar = 0;
    MoverAnillo(s);
    if (EstadoGenerar == 1) {
        ParoPulsado = 1;
        NoPuedoColocar(s);
    } else {
        FinGenerar();
    }
}

void BucleMoverNoCondic()
{
    BucleMover(
        [](int s) {
            // Candidates are placed, non-fixed sessions that break at least one condition where
            // they stand.
            if (!Colocada(s) || Fija(s))
                return false;
            // A session standing on an 'o' mark stays where it is.
            if (CumplePreferencias(s, S(s).Hueco, Preferencias) == 2)
                return false;
            return IncumpleCondiciones(s);
        },
        true);
}

void BucleMoverMarcadas()
{
    // Candidates are placed sessions flagged as marked; this loop always ends with FinGenerar.
    BucleMover([](int s) { return Colocada(s) && (S(s).Flags & FLAG_MARCADA) != 0; }, false);
}
