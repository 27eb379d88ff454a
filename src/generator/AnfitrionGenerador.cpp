/*
 * Supplies the generator host's defaults: a silent fallback host that Anfitrion() returns while
 * none is installed, the millisecond clock, a clock-based seed and the message box.
 */
#include "generator/AnfitrionGenerador.h"

#include "platform/core/Reloj.h"

#include <chrono>

namespace {

// Shows nothing, so it is spared the progress texts.
class AnfitrionMudo final : public AnfitrionGenerador {
public:
    bool MuestraProgreso() override { return false; }
};

} // namespace

AnfitrionGenerador& anfitrion_gen::PorDefecto()
{
    static AnfitrionMudo anfitrion;
    return anfitrion;
}

AnfitrionGenerador* anfitrion_gen::instalado = nullptr;

int64_t AnfitrionGenerador::AhoraMs() { return core::AhoraMs(); }

uint32_t AnfitrionGenerador::Semilla()
{
    const auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Folds the high 32 bits of the tick count onto the low ones, so both halves of the count
    // affect the seed.
    return static_cast<uint32_t>(t ^ (t >> 32));
}

int AnfitrionGenerador::Mensaje(const std::string& texto, const std::string& titulo, ui::Icono icono,
                                ui::Botones botones)
{
    return ui::Mensaje(texto, titulo, icono, botones);
}

void InstalarAnfitrionGenerador(AnfitrionGenerador* anfitrion) { anfitrion_gen::instalado = anfitrion; }
