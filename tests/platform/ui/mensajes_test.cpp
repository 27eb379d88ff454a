#include "platform/ui/Avisos.h"
#include "platform/ui/Mensajes.h"
#include "support/MensajesGuion.h"

#include <gtest/gtest.h>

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
