#pragma once
// The generator's host in the benchmark: no window, every question answered
// as a person running a full generation would answer it, a failed ring
// resumed at once (the window would wait ten seconds), and the work counted.
#include "generator/AnfitrionGenerador.h"
#include "platform/ui/Mensajes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class AnfitrionBanco final : public AnfitrionGenerador, public ui::ServicioMensajes {
public:
    // Installs itself as the message service too (the organising steps ask
    // their questions there) for the lifetime of the object.
    explicit AnfitrionBanco(uint32_t semilla);
    ~AnfitrionBanco() override;

    uint32_t Semilla() override { return semilla_; }
    void Bombear() override { ++evaluaciones_; }
    int Mensaje(const std::string& texto, const std::string& titulo, ui::Icono icono,
                ui::Botones botones) override;
    void Texto(EtiquetaGen etiqueta, const std::string& texto) override;
    // Only a failed ring's text is read.
    bool MuestraProgreso() override { return false; }

    // ui::ServicioMensajes
    int Mostrar(const std::string& texto, const std::string& titulo, ui::Icono icono,
                ui::Botones botones) override;

    // Candidate slots evaluated (the engine pumps once per candidate).
    int64_t Evaluaciones() const { return evaluaciones_; }
    // Rings reported as not placed: each is a pause the window would have
    // waited before resuming by itself.
    int Pausas() const { return pausas_; }
    // Every box shown, by text, with how many times.
    const std::map<std::string, int>& Cajas() const { return cajas_; }
    void Reiniciar();
    // Called when a ring is reported as not placed, with the model as the
    // search left it.
    std::function<void()> AlFallarAnillo;

private:
    uint32_t semilla_;
    int64_t evaluaciones_ = 0;
    int pausas_ = 0;
    std::map<std::string, int> cajas_;
    ui::ServicioMensajes* anterior_;
};
