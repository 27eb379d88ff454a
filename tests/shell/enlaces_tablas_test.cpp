// Reading a data file fills the department list with every department once.
#include <gtest/gtest.h>

#include "model/Datos.h"
#include "platform/core/Texto.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Cursor.h"
#include "platform/db/Externos.h"
#include "shell/ArchivoDatos.h"
#include "shell/EnlacesTablas.h"
#include "shell/TDataMod.h"
#include "shell/TablasTrabajo.h"
#include "support/ModeloPrueba.h"

#include <memory>
#include <set>

using namespace prueba_db;

namespace {

// Gathers every value of one field, repeats kept, so a doubled row shows up; the cursor is opened
// here and closed before returning.
std::multiset<std::string> Valores(db::Cursor& tabla, const char* campo)
{
    std::multiset<std::string> v;
    tabla.Open();
    for (tabla.First(); !tabla.Eof(); tabla.Next())
        v.insert(tabla.AsString(campo));
    tabla.Close();
    return v;
}

} // namespace

TEST(EnlacesTablas, CadaDepartamentoLeidoEntraUnaVezEnSuTabla)
{
    CarpetaTemporal dir;
    CrearTablas(dir.Ruta());
    db::DefinirBaseDatos("Talvex", dir.Ruta());
    auto dm = std::make_unique<TDataMod>();
    // Hooks the data module's tables to data loading; the matching QuitarEnlacesTablas at the end
    // removes the hook before the module is destroyed.
    InstalarEnlacesTablas(*dm);

    prueba::ReiniciarModelo();
    // Two teachers share "Lengua" and one has no department, so the check below shows both that
    // repeats collapse and that the empty name still gets a row.
    const char* departamentos[] = {"Lengua", "Matem\xE1ticas", "Lengua", ""};
    const char* abrevs[] = {"P1", "P2", "P3", "P4"};
    for (int i = 0; i < 4; ++i) {
        int p = prueba::AnadirProf(abrevs[i]);
        core::CopiarTexto(ListaProf[p].DEPART, sizeof ListaProf[p].DEPART, departamentos[i]);
    }
    const std::string ruta = dir.Ruta() + "/centro.DAT";
    ASSERT_EQ(SalvarDatos(ruta), 1);
    // Saving then reading back goes through the hooked load, which is what fills TablaDepart.
    ASSERT_EQ(CargarDatos(ruta), 1);
    ASSERT_EQ(CargarDatos(ruta), 1); // a second read adds nothing new

    EXPECT_EQ(Valores(dm->TablaDepart, "DEP"),
              (std::multiset<std::string>{"", "Lengua", "Matem\xE1ticas"}));
    QuitarEnlacesTablas();
}

TEST(EnlacesTablas, UnaLineaYaPresenteNoSeRepite)
{
    CarpetaTemporal dir;
    CrearTablas(dir.Ruta());
    db::DefinirBaseDatos("Talvex", dir.Ruta());
    TDataMod dm;
    // The same text is offered twice; only one row for it may remain.
    AnadirSiFalta(dm.TablaTextosCelda, "TEXTO", "TEXTO", "Tutor\xED" "a");
    AnadirSiFalta(dm.TablaTextosCelda, "TEXTO", "TEXTO", "Guardia");
    AnadirSiFalta(dm.TablaTextosCelda, "TEXTO", "TEXTO", "Tutor\xED" "a");
    // AnadirSiFalta leaves the cursor closed once it returns.
    EXPECT_FALSE(dm.TablaTextosCelda.Active());
    EXPECT_EQ(Valores(dm.TablaTextosCelda, "TEXTO"),
              (std::multiset<std::string>{"Guardia", "Tutor\xED" "a"}));
}
