/*
 * Forwards status-panel texts and the hourglass to the installed service, doing nothing while none
 * is installed; OperacionLarga pairs both for its lifetime.
 */
#include "platform/ui/Estado.h"

namespace ui {
namespace {
ServicioEstado* actual = nullptr;
} // namespace

void InstalarServicioEstado(ServicioEstado* servicio) { actual = servicio; }

void TextoPanel(int panel, const std::string& textoUtf8)
{
    if (actual)
        actual->TextoPanel(panel, textoUtf8);
}

void RelojDeArena(bool activo)
{
    if (actual)
        actual->RelojDeArena(activo);
}

OperacionLarga::OperacionLarga(const std::string& textoUtf8)
{
    RelojDeArena(true);
    TextoPanel(0, textoUtf8);
}

OperacionLarga::~OperacionLarga()
{
    // Undone in the reverse order of the constructor's steps.
    TextoPanel(0, "");
    RelojDeArena(false);
}

} // namespace ui
