#pragma once
// The generator's host in the program: the generator window shown modally
// over the main window, the event loop pumped at most every 20 ms of a run
// (never from within itself), the questions through the message service,
// the change proposal dialog, and the main window's services a run needs.
#include "generator/AnfitrionGenerador.h"

#include <cstdint>

class QWidget;
class TFormGenerar;

class AnfitrionVentanaGen : public AnfitrionGenerador {
public:
    void MostrarVentana() override;
    void CerrarVentana() override;
    void Bombear() override;
    int ProponerCambios() override;
    void Texto(EtiquetaGen etiqueta, const std::string& texto) override;
    void Botones(BotonesGen botones) override;
    void Pitido() override;
    void LeerAjustes(AjustesGen& ajustes) override;
    void EscribirAjustes(const AjustesGen& ajustes) override;

    void SalvarSolucion() override;
    std::string NombreDatos() override;
    std::string ExtSolucion() override;
    void NombrarSolucionNueva() override;
    void MostrarMarcoDatos() override;
    void RefrescarTitulo() override;
    void RestaurarVentanasHijas() override;
    bool HayVentanaSolucion() override;
    void CrearMarcoSoluc() override;

    // Least time between two pumps of the event loop during a run, on the
    // clock the engine reads (core::AhoraMs, which tests can fix).
    static constexpr int64_t kCadenciaMs = 20;
    // Pumps done, and pumps asked for while one was under way (refused).
    int bombeos = 0;
    int bombeosRechazados = 0;

private:
    TFormGenerar* ventana_ = nullptr;
    int64_t ultimoBombeo_ = INT64_MIN / 2;
    bool bombeando_ = false;
};

// The host the program installs (InstalarGenerador).
AnfitrionVentanaGen& AnfitrionPrograma();
