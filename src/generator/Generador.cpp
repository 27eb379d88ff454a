/*
 * Controls a generation run: it opens and closes the engine's window state, starts or resumes a
 * run in the mode named by `ModoGenerar`, and stops it, skips a session or resumes it after a
 * pause from the timer. Progress, labels and buttons go out through the installed host
 * `Anfitrion()`, so the same engine serves the Qt window and runs without one. File-level flags
 * keep whether the window is open, whether a run executes and the total and session clocks.
 * `AbrirVentanaGen` must come before `PulsadoGenerar`, and `CerrarVentanaGen` or
 * `CerrarVentanaDesdeMotor` ends the cycle. `GenerarSinVentana` swaps in a caller's host for one
 * run and restores the previous host afterwards.
 */
#include "generator/Generador.h"

#include "generator/BaseGen.h"
#include "generator/Busqueda.h"
#include "generator/Conductores.h"
#include "generator/ControlGen.h"
#include "generator/DescribirSesion.h"
#include "generator/IndicesBusqueda.h"
#include "generator/ServiciosSolucion.h"
#include "model/Errores.h"
#include "model/Ocupacion.h"
#include "platform/core/Reloj.h"
#include "platform/core/Texto.h"

#include <cassert>
#include <cstring>
#include <new>
#include <string>

using namespace gen;

namespace {

// Cleared by `CerrarVentanaGen` and `CerrarVentanaDesdeMotor`; the resume loop and the timer stop
// once it is false.
bool ventanaAbierta = false;
int32_t sinColocarEjecucion = 0; // kept by the model while a run executes
PresenciaAsignaturas presenciaEjecucion; // likewise; counted again when the summaries are rebuilt
CargaDiariaProf cargaEjecucion;          // likewise
bool nivelesOlvidados = true; // the window emptied the condition labels
// Guards `PulsadoGenerar` against re-entry and switches the timer to time-limit-only behaviour.
bool ejecutando = false;
// Set by `FinGenerar` and reported by `GenerarSinVentana` as `terminado`.
bool finAlcanzado = false;
int64_t inicioTotal = 0;
int64_t inicioSesion = 0;
// The session time frozen by `PararRelojSesion`, read while the session clock is stopped.
int64_t sesionParada = 0;
bool sesionActiva = false;

// Exact comparison with the mode text copied in by `Generar` or `GenerarSinVentana`.
bool Modo(const char* m) { return std::strcmp(ModoGenerar, m) == 0; }

// Allocates and fills a table only when the pointer is null, so an existing table keeps its
// contents. A size of zero or less still allocates one element. It returns false and leaves `p`
// null when allocation fails.
template <class T>
bool Asegurar(T*& p, int n, T valor)
{
    if (p)
        return true;
    p = new (std::nothrow) T[n > 0 ? n : 1];
    if (!p)
        return false;
    for (int i = 0; i < (n > 0 ? n : 1); ++i)
        p[i] = valor;
    return true;
}

// The run from the Generar button on, without a window: every failed ring
// is followed at once by the automatic resume.
void EjecutarSinVentana()
{
    AbrirVentanaGen();
    PulsadoGenerar();
    while (ventanaAbierta && PausaArmada && !ParoPulsado) {
        HoraPausa = 0;
        PausaArmada = false;
        // 1 makes `PulsadoGenerar` resume from `SesionReanudar` instead of starting a new run.
        EstadoGenerar = 1;
        PulsadoGenerar();
    }
    CerrarVentanaGen();
}

} // namespace

// --- shared with the engine's parts -------------------------------------

void IniciarRelojSesion()
{
    inicioSesion = Anfitrion().AhoraMs();
    sesionActiva = true;
}

void PararRelojSesion()
{
    // A second call keeps the first frozen value, because `sesionActiva` is already false.
    if (sesionActiva)
        sesionParada = Anfitrion().AhoraMs() - inicioSesion;
    sesionActiva = false;
}

void TextoGen(EtiquetaGen etiqueta, const std::string& texto)
{
    // Texts are built in Windows-1252 and converted to UTF-8 before they reach the host.
    Anfitrion().Texto(etiqueta, core::Win1252AUtf8(texto));
}

void NivelesGen(int profundidad, int pond, int alt, int contig, int pref)
{
    // Each search shows them; the labels change far less often.
    static AnfitrionGenerador* anfitrion = nullptr;
    static int mostrados[6] = {};
    // Pot. shows depth plus one, and the other labels show whether each level is above zero. For
    // example, depth 1 and pond 0 give "2" and "N".
    const int valores[6] = {profundidad + 1, pond > 0, alt > 0, contig > 0, pref > 0, Prohibiciones > 0};
    const EtiquetaGen etiquetas[6] = {EtiquetaGen::Pot,    EtiquetaGen::Pond,   EtiquetaGen::Alter,
                                      EtiquetaGen::Contig, EtiquetaGen::Prefer, EtiquetaGen::Prohib};
    // A different host, or a window whose labels were just emptied, makes all six labels be
    // written again; otherwise only changed values are written.
    const bool otro = anfitrion != &Anfitrion() || nivelesOlvidados;
    anfitrion = &Anfitrion();
    nivelesOlvidados = false;
    for (int i = 0; i < 6; ++i) {
        if (!otro && mostrados[i] == valores[i])
            continue;
        mostrados[i] = valores[i];
        Anfitrion().Texto(etiquetas[i], i == 0 ? std::to_string(valores[i]) : valores[i] ? "S" : "N");
    }
}

void BotonesVentanaGen(BotonesGen botones) { Anfitrion().Botones(botones); }

void TablaRehecha()
{
    // Recounts the unplaced sessions into the run's counter, and rebuilds the summaries only
    // during a run.
    if (ContadorSinColocar)
        *ContadorSinColocar = ContarSinColocar();
    if (GeneradorEjecutando())
        RehacerFichas();
}

void CerrarVentanaDesdeMotor()
{
    // Marked closed before the host closes, so the resume loop, the timer and the end of
    // `PulsadoGenerar` stop touching the window.
    ventanaAbierta = false;
    Anfitrion().CerrarVentana();
}

bool AsegurarTablasGenerador()
{
    // Weighting off (factor 2) and no load where the organising steps gave none.
    return Asegurar(UsoAulas, 3 * (NumAula + 5), NINGUNO) && Asegurar(AlumnosProf, NumProf, 0) &&
           Asegurar(CargasProf, NumProf, 0) && Asegurar(PonderacionesGrup, NumGrup, uint8_t{2});
}

// --- entry ---------------------------------------------------------------

void Generar(const char* modo)
{
    // Reseeds from the host and copies the mode, then hands over to the host's window. When no
    // errors exist and no solution window is open, it creates one.
    core::SembrarAleatorio(Anfitrion().Semilla());
    core::CopiarTexto(ModoGenerar, sizeof ModoGenerar, modo);
    AvisoProfesorDado = 0;
    HacerComprobaciones = Modo("PonerTodas") ? 1 : 0;
    Anfitrion().MostrarVentana();
    Anfitrion().RestaurarVentanasHijas();
    if (NumErrores == 0 && !Anfitrion().HayVentanaSolucion())
        Anfitrion().CrearMarcoSoluc();
}

ResultadoGen GenerarSinVentana(const char* modo, const AjustesGen& ajustes, uint32_t semilla,
                               AnfitrionGenerador* anfitrion)
{
    // The caller's host is installed for this run only; the previous one is put back before the
    // result is built.
    AnfitrionGenerador* anterior = &Anfitrion();
    InstalarAnfitrionGenerador(anfitrion);
    core::SembrarAleatorio(semilla);
    core::CopiarTexto(ModoGenerar, sizeof ModoGenerar, modo);
    AvisoProfesorDado = 0;
    HacerComprobaciones = Modo("PonerTodas") ? 1 : 0;
    AjustesGen a = ajustes;
    AplicarAjustes(a);
    finAlcanzado = false;
    EjecutarSinVentana();
    InstalarAnfitrionGenerador(anterior);

    ResultadoGen r;
    // With no solution, both counts stay 0; otherwise the sessions are 0..UltimaSesion.
    r.sesiones = HaySolucion ? UltimaSesion + 1 : 0;
    r.sinColocar = HaySolucion ? ContarSinColocar() : 0;
    r.terminado = finAlcanzado;
    return r;
}

// The host without a window runs the whole sequence at once, with no timer.
void AnfitrionGenerador::MostrarVentana() { EjecutarSinVentana(); }

// --- the window's life and controls --------------------------------------

void AbrirVentanaGen()
{
    for (EtiquetaGen e : {EtiquetaGen::MemDisp, EtiquetaGen::TotSes, EtiquetaGen::ActSes, EtiquetaGen::SinColSes,
                          EtiquetaGen::Pond, EtiquetaGen::Alter, EtiquetaGen::Contig, EtiquetaGen::Prefer,
                          EtiquetaGen::Prohib, EtiquetaGen::Pot, EtiquetaGen::TextoGen})
        Anfitrion().Texto(e, "");
    // The labels were just emptied, so `NivelesGen` must rewrite every level.
    nivelesOlvidados = true;
    Anfitrion().EscribirAjustes(AjustesDesdeCondiciones());
    BotonesVentanaGen(BotonesGen::Reposo);
    // 0 marks the next Generar as a new run rather than a resume.
    EstadoGenerar = 0;
    MemoriaBusqueda = 0;
    PasoRepaso = 0;
    SesionActualGen = SesionReanudar = UltimaSesion;
    HoraPausa = 0;
    PausaArmada = false;
    ParoPulsado = 0;
    finAlcanzado = false;
    ventanaAbierta = true;
    ejecutando = false;
    inicioTotal = Anfitrion().AhoraMs();
    inicioSesion = inicioTotal;
    sesionParada = 0;
    sesionActiva = true;
    // -1 differs from `MemoriaBusqueda`, which was just set to 0.
    memoria_gen::mostrada = -1;
    MostrarMemoria();
}

void CerrarVentanaGen()
{
    LeerCondiciones();
    // Freezes the session time so the clocks stop advancing after the window closes.
    PararRelojSesion();
    ventanaAbierta = false;
}

void PulsadoGenerar()
{
    // Generar and Salir are hidden while a run executes.
    if (ejecutando)
        return;
    ejecutando = true;
    HoraPausa = 0;
    PausaArmada = false;
    ParoPulsado = 0;
    BotonesVentanaGen(BotonesGen::Ejecutando);

    // `AbrirVentanaGen` leaves 0; Parar and the resume set 1, so the run continues from
    // `SesionReanudar`.
    const bool nueva = EstadoGenerar == 0;
    SesionActualGen = nueva ? UltimaSesion : SesionReanudar;
    // Nothing but the run touches the grids and places until it returns.
    SeguirEjecucion(true);
    // During the run, the unplaced count and the summaries live in file-level copies the model
    // keeps current. They are detached at the end, so code outside a run counts afresh.
    ContadorSinColocar = &sinColocarEjecucion;
    PresenciaAsig = &presenciaEjecucion;
    CargaProf = &cargaEjecucion;
    TablaRehecha();
    if (nueva)
        OlvidarCuadrosFilas();

    if (Modo("PonerTodas")) {
        if (nueva)
            EmpezarPonerTodas();
        else
            BuclePonerTodas();
    } else {
        bool seguir = true;
        if (nueva) {
            // The held session is followed across the regeneration.
            const HuellaSesion huella = TomarHuella(SesionEditadaGen);
            // When reorganising fails, the window is closed and no mode loop runs.
            seguir = Reorganizar();
            if (seguir) {
                if (huella.valida)
                    SesionEditadaGen = BuscarHuella(huella);
                OlvidarCuadrosFilas();
                SesionActualGen = UltimaSesion;
            } else {
                CerrarVentanaDesdeMotor();
            }
        }
        if (seguir) {
            if (Modo("PonerNoColocadas"))
                BuclePonerNoColocadas();
            else if (Modo("PonerEditada"))
                PonerSesionEditada(SesionEditadaGen);
            else if (Modo("PonerDesplazadas"))
                BuclePonerDesplazadas();
            else if (Modo("MoverNoCondic"))
                BucleMoverNoCondic();
            else if (Modo("MoverMarcadas"))
                BucleMoverMarcadas();
            else if (Modo("MoverEditada"))
                MoverSesionEditada(SesionEditadaGen);
        }
    }
    // Every path through the modes reaches here, so the pointers and the flag are always restored.
    // The idle buttons are shown only if the window is still open.
    SeguirEjecucion(false);
    ContadorSinColocar = nullptr;
    PresenciaAsig = nullptr;
    CargaProf = nullptr;
    ejecutando = false;
    if (ventanaAbierta)
        BotonesVentanaGen(BotonesGen::Reposo);
}

void PulsadoParar()
{
    HoraPausa = 0;
    PausaArmada = false;
    // The running loop sees the stop; 1 lets a later Generar resume instead of restarting.
    ParoPulsado = 1;
    BotonesVentanaGen(BotonesGen::Reposo);
    EstadoGenerar = 1;
    PararRelojSesion();
}

void PulsadoSaltarSesion() { EstadoGenerar = 2; }

void TicTemporizadorGen()
{
    if (!ventanaAbierta)
        return;
    // The resume waits 1 s after the pause in placement mode 0 and 10 s otherwise.
    const int64_t espera = ModoColocar == 0 ? 1000 : 10000;
    // The time limit counts only while a ring is being placed.
    if (ejecutando && sesionActiva && TiempoMaxSesion > 0 && RelojSesionMs() > TiempoMaxSesion * 60000LL)
        PulsadoSaltarSesion();
    // Resumes only when idle, not stopped and paused for longer than the wait, counted on the
    // total clock.
    if (!ejecutando && ParoPulsado == 0 && PausaArmada && RelojTotalMs() - HoraPausa > espera) {
        HoraPausa = 0;
        PausaArmada = false;
        EstadoGenerar = 1;
        PulsadoGenerar();
    }
}

bool GeneradorEjecutando() { return ejecutando; }
bool VentanaGenAbierta() { return ventanaAbierta; }

int64_t RelojTotalMs() { return ventanaAbierta ? Anfitrion().AhoraMs() - inicioTotal : 0; }

int64_t RelojSesionMs() { return sesionActiva ? Anfitrion().AhoraMs() - inicioSesion : sesionParada; }

// --- progress ------------------------------------------------------------

void MostrarEstadoGen(int s)
{
    // While a run executes, the maintained counter must match a fresh count.
    assert(!ContadorSinColocar || *ContadorSinColocar == ContarSinColocar());
    if (!Anfitrion().MuestraProgreso())
        return;
    TextoGen(EtiquetaGen::TotSes, std::to_string(UltimaSesion + 1));
    // Shown 1-based, so s = 4 reads "5"; the no-memory marker shows 1.
    TextoGen(EtiquetaGen::ActSes, std::to_string(s == SESION_SIN_MEMORIA ? 1 : s + 1));
    const int sinColocar = ContadorSinColocar ? *ContadorSinColocar : ContarSinColocar();
    TextoGen(EtiquetaGen::SinColSes, std::to_string(sinColocar));
    const char* cabecera;
    if (PasoRepaso == 1)
        cabecera = "*\n * *   R E P A S A N D O   1  * *\n";
    else if (PasoRepaso == 2)
        cabecera = "*\n * *   R E P A S A N D O   2  * *\n";
    else if (Regenerando == 1)
        cabecera = "*\n * *   R E G E N E R A N D O   * *\n";
    else
        cabecera = "*\n * *     G E N E R A N D O     * *\n";
    char linea[TAM_DESCRIPCION + 8];
    // An index outside 0..UltimaSesion is described as no session.
    DescribirSesion(s >= 0 && s <= UltimaSesion ? &S(s) : nullptr, linea);
    TextoGen(EtiquetaGen::TextoGen, std::string(cabecera) + "* " + linea + "  *\n*");
}

int32_t memoria_gen::mostrada = -1;

// Out of MostrarMemoria's way: it runs for every candidate slot.
void memoria_gen::Cambiada()
{
    mostrada = MemoriaBusqueda;
    if (Anfitrion().MuestraProgreso())
        TextoGen(EtiquetaGen::MemDisp, std::to_string(static_cast<int64_t>(MemoriaBusqueda) * 100));
}

void FinGenerar()
{
    Anfitrion().Pitido();
    TextoGen(EtiquetaGen::ActSes, "0");
    TextoGen(EtiquetaGen::MemDisp, "1048576");
    int sinColocar = 0;
    for (int i = 0; i <= UltimaSesion; ++i) {
        Sesion& x = S(i);
        // `Hueco` -1 marks a session as unplaced.
        if (x.Hueco != -1)
            continue;
        ++sinColocar;
        // Open choices are not kept for unplaced sessions.
        if (x.Aula == PATRON)
            x.AulaElegida = NINGUNO;
        if (x.Prof == PATRON)
            x.ProfElegido = NINGUNO;
    }
    TextoGen(EtiquetaGen::SinColSes, std::to_string(sinColocar));
    TextoGen(EtiquetaGen::TextoGen, " \n* * *   F I N   * * * ");
    HoraPausa = 0;
    PausaArmada = false;
    finAlcanzado = true;
    // Modified before the question, so that a save clears it for good.
    HaySolucion = 1;
    SolucionModificada = 1;
    // The save question is asked only when placing all sessions or the unplaced ones.
    if (Modo("PonerTodas") || Modo("PonerNoColocadas")) {
        if (Anfitrion().Mensaje("Salvar solución?", "CONFIRMAR", ui::Icono::Exclamacion, ui::Botones::SiNo) ==
            ui::IDYES)
            Anfitrion().SalvarSolucion();
    }
    // Closes through the engine path, which marks the window closed first so the resume loop
    // stops.
    CerrarVentanaDesdeMotor();
}
