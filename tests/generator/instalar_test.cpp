// The generator installed into the main window: the "Generar" menu's items
// come on, a menu mode opens the generator window, and the host's services
// reach the main window.
#include "generator/AnfitrionVentana.h"
#include "generator/FormGenerar.h"
#include "generator/Generador.h"
#include "generator/InstalarGenerador.h"
#include "model/Datos.h"
#include "platform/core/Rutas.h"
#include "platform/ui/Dialogos.h"
#include "shell/ArchivoDatos.h"
#include "shell/TMainForm.h"
#include "support/MensajesGuion.h"

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class InstalarGen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        anterior_ = core::CarpetaActual();
        ASSERT_TRUE(core::CambiarCarpetaActual(dir_.path().toStdString()));
        new TMainForm;
        ASSERT_TRUE(MainForm->ModeloReservado());
    }
    void TearDown() override
    {
        InstalarAnfitrionGenerador(nullptr);
        delete MainForm;
        DatosModificados = 0;
        SolucionModificada = 0;
        HayDatos = 0;
        core::CambiarCarpetaActual(anterior_);
    }

    QTemporaryDir dir_;
    std::string anterior_;
    MensajesGuion mensajes_;
};

TEST_F(InstalarGen, TheMenuComesOnAndAModeOpensTheWindowOverTheMainWindow)
{
    EXPECT_FALSE(MainForm->findChild<QAction*>(QStringLiteral("PonerTodas"))->isEnabled());
    InstalarGenerador();
    EXPECT_EQ(&Anfitrion(), &AnfitrionPrograma());
    for (const char* item : {"PonerTodas", "PonerNoColocadas", "PonerEditada", "PonerActual", "MoverNoCondic",
                             "MoverMarcadas", "MoverEditada", "MoverActual", "ReorganizarSistema"})
        EXPECT_TRUE(MainForm->findChild<QAction*>(QString::fromLatin1(item))->isEnabled()) << item;

    // Opened and left at once with Salir: no run, nothing asked.
    QWidget* duenno = nullptr;
    std::string modo;
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        auto& v = dynamic_cast<TFormGenerar&>(d);
        duenno = v.parentWidget();
        modo = ModoGenerar;
        v.BSalir->click();
        return v.result();
    });
    MainForm->MarcoSolucEnUso[0] = 1; // a solution window stands: none is opened after
    MainForm->findChild<QAction*>(QStringLiteral("MoverMarcadas"))->trigger();
    MainForm->MarcoSolucEnUso[0] = 0;
    EXPECT_EQ(duenno, MainForm);
    EXPECT_EQ(modo, "MoverMarcadas");
    EXPECT_FALSE(VentanaGenAbierta());
}

TEST_F(InstalarGen, TheHostsServicesReachTheMainWindow)
{
    InstalarGenerador();
    AnfitrionVentanaGen& a = AnfitrionPrograma();
    const std::string datos = core::Combinar(dir_.path().toStdString(), "CENTRO.DAT");
    std::snprintf(FicheroDatos, sizeof FicheroDatos, "%s", datos.c_str());
    a.NombrarSolucionNueva();
    EXPECT_EQ(std::string(FicheroSolucion), core::Combinar(dir_.path().toStdString(), "CENTRO.R##"));
    HaySolucion = 1;
    a.RefrescarTitulo();
    EXPECT_EQ(a.NombreDatos(), "CENTRO");
    EXPECT_EQ(a.ExtSolucion(), ".r##");
    EXPECT_TRUE(MainForm->windowTitle().endsWith(QStringLiteral(".r##")));
    EXPECT_FALSE(a.HayVentanaSolucion());
    MainForm->MarcoSolucEnUso[3] = 1;
    EXPECT_TRUE(a.HayVentanaSolucion());
    MainForm->MarcoSolucEnUso[3] = 0;
    HaySolucion = 0;
}

} // namespace
