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

} // namespace ui
