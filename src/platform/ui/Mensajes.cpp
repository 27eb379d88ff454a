#include "platform/ui/Mensajes.h"

#include <cstdio>

namespace ui {
namespace {

class MensajesPorDefecto final : public ServicioMensajes {
public:
    int Mostrar(const std::string& texto, const std::string& titulo, Icono,
                Botones botones) override
    {
        std::fprintf(stderr, "[%s] %s\n", titulo.c_str(), texto.c_str());
        switch (botones) {
        case Botones::SiNo:
        case Botones::SiNoCancelar: return IDYES;
        default: return IDOK;
        }
    }
};

MensajesPorDefecto porDefecto;
ServicioMensajes* actual = &porDefecto;
AlrededorDeMensajes alrededor;

} // namespace

void InstalarServicioMensajes(ServicioMensajes* servicio)
{
    actual = servicio ? servicio : &porDefecto;
}

ServicioMensajes* ServicioMensajesActual() { return actual; }

void InstalarAlrededorDeMensajes(AlrededorDeMensajes nuevo) { alrededor = std::move(nuevo); }

int Mensaje(const std::string& texto, const std::string& titulo, Icono icono, Botones botones)
{
    const std::function<void()> despues = alrededor ? alrededor() : std::function<void()>();
    const int r = actual->Mostrar(texto, titulo, icono, botones);
    if (despues)
        despues();
    return r;
}

} // namespace ui
