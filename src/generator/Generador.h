#pragma once
// Entry of every automatic placement or move of sessions, and the run control
// behind the generator window's buttons and timer.
//
// Modes: "PonerTodas", "PonerNoColocadas", "PonerEditada", "PonerDesplazadas",
// "MoverNoCondic", "MoverMarcadas", "MoverEditada".
#include "generator/AnfitrionGenerador.h"
#include "generator/CondicionesGen.h"

#include <cstdint>

// Runs the generator in `modo` through the installed host (its window shown
// modally), then restores the child windows and, when the checks found no
// errors and no solution window is open, opens one.
void Generar(const char* modo);

// Result of a run without a window.
struct ResultadoGen {
    int sesiones = 0;    // UltimaSesion + 1
    int sinColocar = 0;  // sessions left unplaced
    bool terminado = false; // the run reached its end (FinGenerar)
};

// Runs `modo` without a window with the given condition controls and a fixed
// seed (the same seed gives the same timetable): the run starts at once and
// resumes at once after every failed ring. Questions go to the host (null:
// the headless default host, whose boxes go to ui::Mensaje).
ResultadoGen GenerarSinVentana(const char* modo, const AjustesGen& ajustes, uint32_t semilla,
                               AnfitrionGenerador* anfitrion = nullptr);

// The window's life and its controls; the host calls these.
void AbrirVentanaGen();     // the window opens (idle: Generar and Salir)
void CerrarVentanaGen();    // the window closes: reads the conditions back
void PulsadoGenerar();      // Generar: starts a run, or resumes it at SesionReanudar
void PulsadoParar();        // Parar: stops the run, no automatic resume
void PulsadoSaltarSesion(); // Saltar Sesión: abandons the ring being placed
void TicTemporizadorGen();  // every second: time limit and automatic resume
bool GeneradorEjecutando(); // a run is executing (Generar and Salir hidden)
bool VentanaGenAbierta();   // between AbrirVentanaGen and the window's close

// Clocks of the window, in milliseconds: the whole run since the window
// opened, and the ring being placed (frozen while no ring is being placed).
int64_t RelojTotalMs();
int64_t RelojSesionMs();

// Progress display.
void MostrarEstadoGen(int s); // counters and status text for session s
// Memory label, and pending events run: once per candidate slot, so inline,
// with the label's change out of the way.
namespace memoria_gen {
extern int32_t mostrada;
void Cambiada();
} // namespace memoria_gen
inline void MostrarMemoria()
{
    if (MemoriaBusqueda != memoria_gen::mostrada) [[unlikely]]
        memoria_gen::Cambiada();
    Anfitrion().Bombear();
}
void FinGenerar();            // end of a run
