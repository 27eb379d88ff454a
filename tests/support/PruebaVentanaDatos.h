#pragma once
// Base of the tests that drive the real data window: a main window with the
// data module and the data-entry part installed, working in a folder of its
// own, message boxes answered by the test's script, and torn down as the
// program ends (the data module first).
#include "dataentry/InstalarEntradaDatos.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/core/Rutas.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/Marcos.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace prueba {

class PruebaVentanaDatos : public ::testing::Test {
protected:
    // The main window's size.
    explicit PruebaVentanaDatos(int ancho = 1000, int alto = 700) : ancho_(ancho), alto_(alto) {}

    // The main window shown, then the fixture's own preparation.
    void SetUp() final
    {
        MontarVentanaDatos();
        if (!HasFatalFailure())
            Preparar();
    }
    void TearDown() override { DesmontarVentanaDatos(); }
    // The data set and what the fixture opens, the main window being up.
    virtual void Preparar() {}

    // The data window over the model (0) or over the tables (1), active.
    TMarcoDatosEntrada* MostrarVentanaDatos(int desdeTablas = 0)
    {
        form_->MostrarMarcoDatos(desdeTablas);
        QApplication::processEvents();
        auto* m = dynamic_cast<TMarcoDatosEntrada*>(MarcoDatos);
        EXPECT_NE(m, nullptr);
        if (m) {
            form_->ClientArea->setActiveSubWindow(m);
            QApplication::processEvents();
        }
        return m;
    }

    // The data file saved (the page committed first) and read back into memory.
    void SalvarYReabrir(const std::string& ruta)
    {
        ASSERT_EQ(form_->SalvarDatos(ruta), 1);
        form_->CerrarVentanasHijas();
        prueba::ReiniciarModelo();
        ASSERT_EQ(form_->CargarDatos(ruta), 1);
    }

    MensajesGuion mensajes_;
    QTemporaryDir dir_;
    std::unique_ptr<TMainForm> form_;

private:
    // The window shown, with the window placement settings back to their
    // defaults.
    void MontarVentanaDatos()
    {
        ASSERT_TRUE(dir_.isValid());
        anterior_ = core::CarpetaActual();
        ASSERT_TRUE(core::CambiarCarpetaActual(dir_.path().toStdString()));
        form_ = std::make_unique<TMainForm>();
        form_->resize(ancho_, alto_);
        form_->show();
        DataMod = new TDataMod(form_.get());
        InstalarEntradaDatos();
        RectDatos = {0, 0, 0, 0};
        VentanaDatosMax = 0;
        for (int32_t& m : MedidasDatos) m = 0;
    }
    void DesmontarVentanaDatos()
    {
        delete DataMod;
        DataMod = nullptr;
        form_.reset();
        InstalarFabricaMarcoDatos(nullptr);
        DatosModificados = 0;
        HaySolucion = 0;
        PaginaModificada = 0;
        NumErrores = 0;
        if (!anterior_.empty())
            core::CambiarCarpetaActual(anterior_);
    }

    int ancho_, alto_;
    std::string anterior_;
};

} // namespace prueba
