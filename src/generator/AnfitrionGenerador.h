#pragma once
// What the generator's engine asks of whatever shows it: the generator window
// in the program, a scripted host in tests, a quiet one in the benchmarks.
// The engine owns the run; the host pumps events, tells the time, seeds the
// random numbers, asks the questions, shows the proposed changes and the
// progress. Every method has a headless default.
#include "generator/CondicionesGen.h"
#include "platform/ui/Mensajes.h"

#include <cstdint>
#include <string>

// Labels of the generator window that the engine writes.
enum class EtiquetaGen {
    MemDisp,   // "Memoria ocupada:"
    TotSes,    // "Total:"
    ActSes,    // "Actual:"
    SinColSes, // "Sin colocar:"
    TextoGen,  // status text (header and session line)
    Pot,       // depth tried, 1-based
    Pond,      // "S"/"N": level of each condition tried
    Alter,
    Contig,
    Prefer,
    Prohib,
};

// Which run buttons are shown.
enum class BotonesGen {
    Reposo,     // Generar and Salir
    Ejecutando, // Parar and Saltar Sesión
    Repaso,     // Parar only
};

class AnfitrionGenerador {
public:
    virtual ~AnfitrionGenerador() = default;

    // Shows the generator window modally and returns when it has closed. The
    // host calls AbrirVentanaGen when the window opens, the Pulsado* functions
    // on its buttons, TicTemporizadorGen every second and CerrarVentanaGen
    // when it closes (Generador.h). The default runs without a window: the
    // run starts at once and resumes at once after every failed ring, until
    // it ends or is stopped.
    virtual void MostrarVentana();
    // The engine closes the window (end of a run, failed organising steps).
    virtual void CerrarVentana() {}

    // Lets pending events run (buttons, timer); called for every candidate
    // slot, so a host pumps only when enough time has passed.
    virtual void Bombear() {}
    // Monotonic clock in milliseconds.
    virtual int64_t AhoraMs();
    // Seed of the random sequence of one run (the clock by default).
    virtual uint32_t Semilla();

    // Message box (UTF-8 text); answers a Windows result code.
    virtual int Mensaje(const std::string& texto, const std::string& titulo, ui::Icono icono,
                        ui::Botones botones);
    // The change proposal: ListaCambios holds the chain of moves (session,
    // new slot, old slot) up to its first free entry, at most 200. Answers
    // the dialog's modal result: 1 Poner, 2 Seguir buscando, 7 Alto,
    // 8 Salvar estado.
    virtual int ProponerCambios() { return 1; }

    // Progress (UTF-8 texts) and the run buttons.
    virtual void Texto(EtiquetaGen etiqueta, const std::string& texto) {}
    // False for a host that shows no progress: the counters, the status text
    // of each ring and the memory label are then neither formatted nor sent.
    // The texts of a failed ring, of the conditions and of the end always are.
    virtual bool MuestraProgreso() { return true; }
    virtual void Botones(BotonesGen botones) {}
    virtual void Pitido() {}

    // The window's condition controls: LeerAjustes overwrites `ajustes` with
    // them (the default keeps the globals), EscribirAjustes shows a change.
    virtual void LeerAjustes(AjustesGen& ajustes) {}
    virtual void EscribirAjustes(const AjustesGen& ajustes) {}

    // The main window's services a run uses.
    virtual void SalvarSolucion() {}        // "Salvar solución" command
    // Data file's name and solution extension, as the save question names
    // the solution (UTF-8), e.g. "CENTRO" and ".R01".
    virtual std::string NombreDatos() { return {}; }
    virtual std::string ExtSolucion() { return {}; }
    // A new solution is named after the data file with ".R##".
    virtual void NombrarSolucionNueva() {}
    virtual void MostrarMarcoDatos() {}     // data window with its errors
    virtual void RefrescarTitulo() {}       // main window caption
    virtual void RestaurarVentanasHijas() {} // child windows back to normal
    virtual bool HayVentanaSolucion() { return true; }
    virtual void CrearMarcoSoluc() {}
};

// The host Generar uses; null goes back to the headless default, which
// shows no progress.
void InstalarAnfitrionGenerador(AnfitrionGenerador* anfitrion);
// Inline: the search asks for it at every candidate slot.
namespace anfitrion_gen {
extern AnfitrionGenerador* instalado;
AnfitrionGenerador& PorDefecto();
} // namespace anfitrion_gen
inline AnfitrionGenerador& Anfitrion()
{
    return anfitrion_gen::instalado ? *anfitrion_gen::instalado : anfitrion_gen::PorDefecto();
}
