#pragma once
// The one message service every message box goes through. Texts are UTF-8;
// model texts (Windows-1252) are converted by the caller (core/Texto.h).
#include <functional>
#include <string>

namespace ui {

enum class Icono { Ninguno, Stop, Exclamacion, Pregunta, Informacion };
enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar };

// Windows result codes, as every caller compares them.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class ServicioMensajes {
public:
    virtual ~ServicioMensajes() = default;
    virtual int Mostrar(const std::string& texto, const std::string& titulo, Icono icono,
                        Botones botones) = 0;
};

// Installs the service (the Qt one at start-up, a scripted one in tests);
// nullptr goes back to the default, which prints to stderr and answers the
// first button.
void InstalarServicioMensajes(ServicioMensajes* servicio);
ServicioMensajes* ServicioMensajesActual();

int Mensaje(const std::string& texto, const std::string& titulo = "Atención",
            Icono icono = Icono::Exclamacion, Botones botones = Botones::Aceptar);

// Called before every box of Mensaje, whatever the service; what it returns
// runs after the box (the window layer gives the keys back with it).
using AlrededorDeMensajes = std::function<std::function<void()>()>;
void InstalarAlrededorDeMensajes(AlrededorDeMensajes alrededor);

// No box opens inside the handling of an event that another part of the
// program is still in the middle of (a focus change, an activation, a
// paint: the window layer tells which, and marks them with this while it
// delivers one). Inside one, a box of Mensaje that only informs is shown
// once that event is over, with the keys given back as if it came at once,
// and Mensaje answers IDOK; a box that asks is shown at once.
class EventoDelicado {
public:
    explicit EventoDelicado(bool delicado);
    ~EventoDelicado();
    EventoDelicado(const EventoDelicado&) = delete;
    EventoDelicado& operator=(const EventoDelicado&) = delete;

private:
    bool delicado_;
};
bool DentroDeEventoDelicado();

// Runs `accion` after the event being handled, in the order asked: what
// would open a box or change a window from a focus or activation handler
// waits there. Without an installed deferrer (no event loop) it runs at once.
void TrasElEvento(std::function<void()> accion);
// Runs now whatever waits (a test hands the boxes to its own script so).
void EjecutarPendientes();
// How the window layer runs something after the current event: a queued
// call. nullptr: at once.
using Diferidor = std::function<void(std::function<void()>)>;
void InstalarDiferidor(Diferidor diferidor);

} // namespace ui
