#include "bench/Verificacion.h"

#include "model/Apila.h"
#include "model/Datos.h"
#include "model/Numerar.h"
#include "shell/ArchivoDatos.h"
#include "support/MensajesGuion.h"

#include <gtest/gtest.h>

#include <cstdio>

// The example school a user can open: it reads, and the organising steps
// take it without a finding.
TEST(Ejemplo, ElInstitutoDeEjemploSeAbreYSeOrganizaSinAvisos)
{
    const std::string ruta = std::string(MORVADIN_SOURCE_DIR) + "/examples/instituto.DAT";
    if (!ListaGrup) {
        ASSERT_EQ(ReservarDatos(), 1);
    }
    Enlaces.CargarConfiguracionDatos = nullptr;
    std::snprintf(FicheroDatos, sizeof FicheroDatos, "%s", ruta.c_str());
    ASSERT_EQ(CargarDatos(ruta), 1);
    EXPECT_EQ(NumGrup, 30);
    EXPECT_EQ(NumProf, 60);
    EXPECT_GT(NumFilasAsig, 400);
    MensajesGuion guion;
    guion.Espera(ui::IDYES, " ¿ HACER COMPROBACIONES ? ");
    HacerComprobaciones = 1;
    ASSERT_EQ(Numerar(), 1);
    ASSERT_EQ(Apila(), 1);
    EXPECT_GE(UltimaSesion + 1, 900);
}
