#include "bench/Verificacion.h"

#include "model/Apila.h"
#include "model/Datos.h"
#include "model/Numerar.h"
#include "shell/ArchivoDatos.h"
#include "shell/archivo_bytes.h"
#include "support/MensajesGuion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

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

// The command the README gives for the example's solution writes the
// example's solution and its cell texts, byte for byte.
TEST(Ejemplo, LaOrdenDelLeemeEscribeLaSolucionDeEjemplo)
{
    const std::string ejemplos = std::string(MORVADIN_SOURCE_DIR) + "/examples/";
    bytes::CarpetaTemporal carpeta;
    std::filesystem::copy_file(ejemplos + "instituto.DAT", carpeta / "instituto.DAT");
    const std::string orden = std::string("'") + MORVADIN_BENCH_GENERAR + "' --datos '" + (carpeta / "instituto.DAT") +
                              "' --completar --salvar-solucion '" + (carpeta / "instituto.R01") + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(orden.c_str()), 0);
    for (const char* f : {"instituto.R01", "instituto.T01"}) {
        SCOPED_TRACE(f);
        const bytes::Imagen escrito = bytes::LeerFichero(carpeta / f);
        const bytes::Imagen ejemplo = bytes::LeerFichero(ejemplos + f);
        ASSERT_EQ(escrito.size(), ejemplo.size());
        // One finding for the whole file: where it first differs and by how many bytes.
        std::size_t primera = ejemplo.size(), distintos = 0;
        for (std::size_t i = 0; i < ejemplo.size(); ++i)
            if (escrito[i] != ejemplo[i] && distintos++ == 0)
                primera = i;
        EXPECT_EQ(distintos, 0u) << distintos << " of " << ejemplo.size() << " bytes differ, the first at offset "
                                 << primera;
    }
}
