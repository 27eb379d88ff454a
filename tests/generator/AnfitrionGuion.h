#pragma once
// A scripted host for the generator's engine: a clock that the test moves
// (and that moves by itself at every pump), the window's timer fired from
// that clock, actions run at chosen pumps (Parar, Saltar Sesión), answers to
// the change proposals, and a record of every label, button state and close.
#include "generator/AnfitrionGenerador.h"
#include "model/Datos.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class AnfitrionGuion : public AnfitrionGenerador {
public:
    // Installs itself for its lifetime.
    AnfitrionGuion();
    ~AnfitrionGuion() override;

    // The window: opens it, runs the script (default: press Generar, then
    // let the timer resume after every failure), closes it.
    void MostrarVentana() override;
    void CerrarVentana() override { ++cierres; }

    void Bombear() override;
    int64_t AhoraMs() override { return ahora; }
    uint32_t Semilla() override { return semilla; }
    int ProponerCambios() override;
    void Texto(EtiquetaGen etiqueta, const std::string& texto) override;
    bool MuestraProgreso() override { return progreso; }
    void Botones(BotonesGen b) override { botones = b; }
    void Pitido() override { ++pitidos; }
    void LeerAjustes(AjustesGen& a) override;
    void SalvarSolucion() override;
    std::string NombreDatos() override { return "CENTRO"; }
    std::string ExtSolucion() override { return ".R01"; }
    void NombrarSolucionNueva() override { ++nombradas; }
    void MostrarMarcoDatos() override { ++marcoDatos; }
    void RestaurarVentanasHijas() override { ++restauradas; }
    bool HayVentanaSolucion() override { return ventanaSolucion; }
    void CrearMarcoSoluc() override { ++solucionesAbiertas; }

    // Moves the clock, firing the timer at every whole second passed.
    void Avanzar(int64_t ms);
    // Runs `accion` at the n-th pump (1-based) of the window.
    void AlBombear(int n, std::function<void()> accion) { acciones[n] = std::move(accion); }

    uint32_t semilla = 12345;
    int64_t ahora = 1000000;
    int64_t msPorBombeo = 0; // the clock moves this much at every pump
    std::optional<AjustesGen> ajustes;
    std::function<void()> guion; // replaces the default script
    std::function<void()> cadaBombeo; // runs at every pump
    bool esperarReanudacion = true; // default script: let the timer resume
    bool progreso = true; // shows the progress labels
    bool ventanaSolucion = true;
    std::deque<int> respuestasCambios; // answers of the change dialog (default 1)

    // Records.
    int bombeos = 0, cierres = 0, pitidos = 0, guardados = 0, nombradas = 0, marcoDatos = 0,
        restauradas = 0, solucionesAbiertas = 0;
    BotonesGen botones = BotonesGen::Reposo;
    std::map<EtiquetaGen, std::string> textos;
    std::vector<std::string> estados; // every status text (LabTextoGen)
    std::vector<std::vector<Cambio>> propuestas;

private:
    AnfitrionGenerador* anterior_;
    std::map<int, std::function<void()>> acciones;
};

// Data-set fixtures of the generator tests.
namespace prueba {

// The work arrays the search reads, fresh for the current counts: no
// weighting (factor 2) and no loads.
void TablasGenerador();

// A snapshot of every session record and grid cell, to compare states.
struct Foto {
    std::vector<Sesion> sesiones;
    std::vector<int32_t> celdas;
    bool operator==(const Foto& o) const;
};
Foto Fotografiar();

// Places the ring of s at hueco and fails the test when it cannot.
void Poner(int s, int hueco);

// The state the program starts a generator test with, and its clean-up.
void PrepararGenerador();
void TerminarGenerador();
// Two groups 1A and 1B of 13 periods each (MAT 4, LEN 3, ING 2, FIS 2, HIS
// one double period), teachers P0..P4 one per subject and a spare P9, a room
// per group (A0, A1): 24 sessions.
void EscuelaDosGrupos();
// The session table built from the data without the check, left unplaced.
void OrganizarSinComprobar();

} // namespace prueba
