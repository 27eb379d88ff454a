#include "shell/Aplicacion.h"

#include "platform/ui/Mensajes.h"
#include "platform/ui/QtFoco.h"

#include <exception>
#include <new>

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacion::notify(QObject* receptor, QEvent* evento)
{
    // A box raised while a focus change, an activation or a paint is handled
    // (a refused value as a field is left, an error caught here) waits for it.
    const ui::EventoDelicado delicado(evento && ui::EsEventoDelicado(*evento));
    return EntregarProtegido([&] {
        return ui::Entregar(receptor, evento, [this](QObject* r, QEvent* e) { return QApplication::notify(r, e); });
    });
}

bool EntregarProtegido(const std::function<bool()>& entrega)
{
    try {
        return entrega();
    } catch (const std::bad_alloc&) {
        MostrarExcepcion("Memoria insuficiente.");
    } catch (const std::exception& e) {
        MostrarExcepcion(e.what());
    } catch (...) {
        MostrarExcepcion("Error inesperado.");
    }
    return false;
}

void MostrarExcepcion(const std::string& texto)
{
    ui::Mensaje(texto, TituloAplicacion, ui::Icono::Stop, ui::Botones::Aceptar);
}
