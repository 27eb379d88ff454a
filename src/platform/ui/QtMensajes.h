#pragma once
// The message service of the running program: a QMessageBox in Spanish.
#include "platform/ui/Mensajes.h"

namespace ui {

class QtMensajes final : public ServicioMensajes {
public:
    // The box is run through EjecutarModal, so a test can read and click it.
    int Mostrar(const std::string& texto, const std::string& titulo, Icono icono,
                Botones botones) override;
};

} // namespace ui
