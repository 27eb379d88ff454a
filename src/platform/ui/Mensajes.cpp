#include "platform/ui/Mensajes.h"

#include <cstdio>
#include <deque>
#include <utility>
#include <vector>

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

int delicados = 0; // delicate events being handled, outermost included
Diferidor diferidor;
std::deque<std::function<void()>> pendientes;
bool programado = false;
// The informing boxes up on the screen or waiting to be: a copy of one of
// them, asked for meanwhile (a handler run again by the box's own focus
// change), says nothing new and is not stacked on it.
std::vector<std::pair<std::string, std::string>> enCurso;

bool EnCurso(const std::string& texto, const std::string& titulo)
{
    for (const auto& c : enCurso)
        if (c.first == texto && c.second == titulo)
            return true;
    return false;
}

void Quitar(const std::string& texto, const std::string& titulo)
{
    for (auto it = enCurso.begin(); it != enCurso.end(); ++it) {
        if (it->first == texto && it->second == titulo) {
            enCurso.erase(it);
            return;
        }
    }
}

int MostrarAhora(const std::string& texto, const std::string& titulo, Icono icono, Botones botones,
                 const std::function<void()>& despues)
{
    const int r = actual->Mostrar(texto, titulo, icono, botones);
    if (despues)
        despues();
    return r;
}

} // namespace

EventoDelicado::EventoDelicado(bool delicado) : delicado_(delicado)
{
    if (delicado_)
        ++delicados;
}

EventoDelicado::~EventoDelicado()
{
    if (delicado_)
        --delicados;
}

bool DentroDeEventoDelicado() { return delicados > 0; }

void InstalarDiferidor(Diferidor nuevo) { diferidor = std::move(nuevo); }

void TrasElEvento(std::function<void()> accion)
{
    if (!diferidor) {
        accion();
        return;
    }
    pendientes.push_back(std::move(accion));
    if (!programado) {
        programado = true;
        diferidor([] { EjecutarPendientes(); });
    }
}

void EjecutarPendientes()
{
    programado = false;
    // What waited runs after the event, not inside it, even when its call
    // comes from a dialog's loop opened inside one.
    struct Fuera {
        int antes = delicados;
        Fuera() { delicados = 0; }
        ~Fuera() { delicados = antes; }
    } fuera;
    while (!pendientes.empty()) {
        std::function<void()> accion = std::move(pendientes.front());
        pendientes.pop_front();
        accion();
    }
}

void InstalarServicioMensajes(ServicioMensajes* servicio)
{
    actual = servicio ? servicio : &porDefecto;
}

ServicioMensajes* ServicioMensajesActual() { return actual; }

void InstalarAlrededorDeMensajes(AlrededorDeMensajes nuevo) { alrededor = std::move(nuevo); }

int Mensaje(const std::string& texto, const std::string& titulo, Icono icono, Botones botones)
{
    // Where the keys go back to is taken now, where the box is raised.
    std::function<void()> despues = alrededor ? alrededor() : std::function<void()>();
    if (botones != Botones::Aceptar)
        return MostrarAhora(texto, titulo, icono, botones, despues);
    if (EnCurso(texto, titulo))
        return IDOK;
    enCurso.emplace_back(texto, titulo);
    if (delicados > 0 && diferidor) {
        TrasElEvento([texto, titulo, icono, despues] {
            MostrarAhora(texto, titulo, icono, Botones::Aceptar, despues);
            Quitar(texto, titulo);
        });
        return IDOK;
    }
    struct Fin {
        const std::string& texto;
        const std::string& titulo;
        ~Fin() { Quitar(texto, titulo); }
    } fin{texto, titulo};
    return MostrarAhora(texto, titulo, icono, botones, despues);
}

} // namespace ui
