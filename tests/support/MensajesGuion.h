#pragma once
// A scripted message service: every box is recorded; each answer comes from
// the script in order, and a box the script did not expect fails the test, as
// does a box opened inside a focus change, an activation or a paint (it must
// wait for the end of that event). Boxes still waiting for it when the script
// goes are shown to the script first.
#include "platform/ui/Mensajes.h"

#include <deque>
#include <string>
#include <vector>

struct CajaMostrada {
    std::string texto;
    std::string titulo;
    ui::Icono icono;
    ui::Botones botones;
    bool dentroDeEvento; // opened inside a focus change, an activation or a paint
};

class MensajesGuion final : public ui::ServicioMensajes {
public:
    // Installs itself for the lifetime of the object.
    MensajesGuion();
    ~MensajesGuion() override;

    // The next box is answered with `respuesta`; `textoEsperado`, when not
    // empty, must equal the box's text.
    MensajesGuion& Espera(int respuesta, std::string textoEsperado = {});

    int Mostrar(const std::string& texto, const std::string& titulo, ui::Icono icono,
                ui::Botones botones) override;

    const std::vector<CajaMostrada>& Cajas() const { return cajas_; }
    std::vector<std::string> Textos() const;
    // True when every scripted answer was used.
    bool Agotado() const { return guion_.empty(); }

private:
    struct Paso {
        int respuesta;
        std::string texto;
    };
    std::deque<Paso> guion_;
    std::vector<CajaMostrada> cajas_;
    ui::ServicioMensajes* anterior_;
};
