/*
 * Implements the scripted message service. Construction installs it in place of the current
 * service, and Espera queues answers. Mostrar records each box and takes the next answer.
 * Destruction runs pending work, restores the previous service and checks that the script is used
 * up.
 */
#include "support/MensajesGuion.h"

#include <gtest/gtest.h>

MensajesGuion::MensajesGuion() : anterior_(ui::ServicioMensajesActual())
{
    ui::InstalarServicioMensajes(this);
}

MensajesGuion::~MensajesGuion()
{
    // Pending calls run while this service is still installed, so boxes they open are answered by
    // the script before the check below.
    ui::EjecutarPendientes();
    ui::InstalarServicioMensajes(anterior_);
    EXPECT_TRUE(guion_.empty()) << "quedan " << guion_.size() << " respuestas sin usar";
}

MensajesGuion& MensajesGuion::Espera(int respuesta, std::string textoEsperado)
{
    guion_.push_back({respuesta, std::move(textoEsperado)});
    return *this;
}

int MensajesGuion::Mostrar(const std::string& texto, const std::string& titulo, ui::Icono icono,
                           ui::Botones botones)
{
    const bool dentro = ui::DentroDeEventoDelicado();
    cajas_.push_back({texto, titulo, icono, botones, dentro});
    EXPECT_FALSE(dentro) << "caja abierta dentro de un cambio de foco, una activación o un pintado: " << texto;
    // With no step left, the box stays recorded and gets IDCANCEL.
    if (guion_.empty()) {
        ADD_FAILURE() << "mensaje inesperado: [" << titulo << "] " << texto;
        return ui::IDCANCEL;
    }
    Paso paso = guion_.front();
    guion_.pop_front();
    // An empty expected text accepts whatever the box says.
    if (!paso.texto.empty()) {
        EXPECT_EQ(texto, paso.texto);
    }
    return paso.respuesta;
}

std::vector<std::string> MensajesGuion::Textos() const
{
    std::vector<std::string> t;
    for (const auto& c : cajas_)
        t.push_back(c.texto);
    return t;
}
