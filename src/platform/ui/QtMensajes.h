#pragma once
// The message service of the running program: a QMessageBox in Spanish.
// Escape answers Aceptar in a box with only that button and Cancelar where a
// box offers it; a question with only Sí and No is answered by one of them
// alone (Escape and the frame's close button do nothing), as on the system
// the program comes from. Each button answers to its underlined letter (S,
// N, C, A). Made at start-up, it has the keys given back after every box to
// the field they were going to (QtFoco.h).
#include "platform/ui/Mensajes.h"

namespace ui {

class QtMensajes final : public ServicioMensajes {
public:
    QtMensajes();
    // The box is run through EjecutarModal, so a test can read and click it.
    int Mostrar(const std::string& texto, const std::string& titulo, Icono icono,
                Botones botones) override;
};

} // namespace ui
