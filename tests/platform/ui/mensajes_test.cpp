#include "platform/ui/Avisos.h"
#include "platform/ui/Mensajes.h"
#include "support/MensajesGuion.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>

#include <string>

TEST(Mensajes, ElGuionRegistraCadaCajaYContesta)
{
    MensajesGuion guion;
    guion.Espera(ui::IDNO, "¿Seguir?");
    EXPECT_EQ(ui::Mensaje("¿Seguir?", "Atención", ui::Icono::Pregunta, ui::Botones::SiNo), ui::IDNO);
    guion.Espera(ui::IDOK, "MEMORIA INSUFICIENTE EN NUMERAR 1");
    ui::AvisoMemoriaInsuficiente("EN NUMERAR 1");
    ASSERT_EQ(guion.Cajas().size(), 2u);
    EXPECT_EQ(guion.Cajas()[1].titulo, "Atención");
    EXPECT_EQ(guion.Cajas()[1].icono, ui::Icono::Exclamacion);
}

// A box raised while a focus change, an activation or a paint is handled
// (a field's check as it is left) waits for that event to be over, and comes
// once however often it was raised meanwhile; a question cannot wait, and the
// script tells when one is asked there.
TEST(Mensajes, DentroDeUnCambioDeFocoElAvisoEsperaAlFinDelEventoYNoSeApila)
{
    MensajesGuion guion;
    {
        const ui::EventoDelicado foco(true);
        EXPECT_EQ(ui::Mensaje("Este profesor ya existe."), ui::IDOK);
        EXPECT_EQ(ui::Mensaje("Este profesor ya existe."), ui::IDOK);
        EXPECT_TRUE(guion.Cajas().empty()) << "nothing opens inside the event";
    }
    guion.Espera(ui::IDOK, "Este profesor ya existe.");
    QApplication::processEvents();
    ASSERT_EQ(guion.Cajas().size(), 1u);
    EXPECT_FALSE(guion.Cajas()[0].dentroDeEvento);
    // Outside such an event a box opens at once, every time.
    guion.Espera(ui::IDOK).Espera(ui::IDOK);
    ui::Mensaje("Este profesor ya existe.");
    ui::Mensaje("Este profesor ya existe.");
    EXPECT_EQ(guion.Cajas().size(), 3u);

    EXPECT_NONFATAL_FAILURE(
        {
            MensajesGuion g;
            g.Espera(ui::IDNO);
            const ui::EventoDelicado foco(true);
            ui::Mensaje("¿Seguir?", "Atención", ui::Icono::Pregunta, ui::Botones::SiNo);
        },
        "dentro de un cambio de foco");
}

namespace {

// A box whose showing raises the same box again, as a field's focus-out
// does when the box takes the keys from it.
class CajaQueVuelve final : public ui::ServicioMensajes {
public:
    int Mostrar(const std::string& texto, const std::string&, ui::Icono, ui::Botones) override
    {
        ++veces;
        if (veces < 5)
            ui::Mensaje(texto);
        return ui::IDOK;
    }
    int veces = 0;
};

} // namespace

TEST(Mensajes, UnAvisoNoSeApilaSobreSiMismo)
{
    CajaQueVuelve caja;
    ui::ServicioMensajes* anterior = ui::ServicioMensajesActual();
    ui::InstalarServicioMensajes(&caja);
    ui::Mensaje("Este grupo ya existe.");
    {
        const ui::EventoDelicado foco(true);
        ui::Mensaje("Este aula ya existe.");
    }
    QApplication::processEvents();
    ui::InstalarServicioMensajes(anterior);
    EXPECT_EQ(caja.veces, 2);
}
