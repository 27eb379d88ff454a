/*
 * Routes the insufficient-memory warning to an installed callback, which gets only the place text,
 * or else to a message box.
 */
#include "platform/ui/Avisos.h"

#include "platform/ui/Mensajes.h"

namespace ui {
namespace {
std::function<void(const std::string&)> aviso;
} // namespace

void InstalarAvisoMemoria(std::function<void(const std::string&)> f) { aviso = std::move(f); }

void AvisoMemoriaInsuficiente(const std::string& lugar)
{
    if (aviso) {
        aviso(lugar);
        return;
    }
    Mensaje("MEMORIA INSUFICIENTE " + lugar, "Atención", Icono::Exclamacion);
}

} // namespace ui
