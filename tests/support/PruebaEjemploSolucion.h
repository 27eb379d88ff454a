#pragma once
// The example school and its solution (examples/instituto.DAT, .R01, .T01)
// copied into the test's own folder, the solution part installed, opened as
// the planner leaves them: the data window, then a solution window.
#include "model/Datos.h"
#include "platform/core/Texto.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/TMainForm.h"
#include "solution/InstalarSolucion.h"
#include "solution/MarcoSolucion.h"
#include "support/PruebaVentanaDatos.h"

#include <QApplication>
#include <QFile>

#include <string>

namespace prueba {

class PruebaEjemploSolucion : public PruebaVentanaDatos {
protected:
    explicit PruebaEjemploSolucion(int ancho = 1200, int alto = 800) : PruebaVentanaDatos(ancho, alto) {}

    void Preparar() override
    {
        InstalarSolucion();
        const QString origen = QStringLiteral(MORVADIN_SOURCE_DIR "/examples/");
        for (const char* f : {"instituto.DAT", "instituto.R01", "instituto.T01"})
            ASSERT_TRUE(QFile::copy(origen + f, dir_.filePath(QString::fromLatin1(f))));
    }
    void TearDown() override
    {
        PruebaVentanaDatos::TearDown();
        InstalarFabricaMarcoSoluc(nullptr);
        SolucionModificada = 0;
        FicheroDatos[0] = '\0';
        ConfiguracionPorDefecto();
    }
    std::string Ruta(const char* nombre) const { return dir_.filePath(QString::fromLatin1(nombre)).toStdString(); }

    // The example and its solution read, the data window shown, then a
    // solution window on its "Sin colocar" page, active.
    TMarcoSolucion* AbrirConSolucion()
    {
        form_->CerrarVentanasHijas();
        EXPECT_EQ(form_->CargarDatos(Ruta("instituto.DAT")), 1);
        core::CopiarTexto(FicheroDatos, sizeof FicheroDatos, Ruta("instituto.DAT").c_str());
        EXPECT_EQ(form_->CargarSolucion(Ruta("instituto.R01")), 1);
        core::CopiarTexto(FicheroSolucion, sizeof FicheroSolucion, Ruta("instituto.R01").c_str());
        form_->RefrescarTitulo();
        MostrarVentanaDatos();
        QApplication::setActiveWindow(form_.get());
        form_->CrearMarcoSoluc();
        QApplication::processEvents();
        auto* v = dynamic_cast<TMarcoSolucion*>(MarcoSoluc);
        if (v) {
            v->PageControl->setCurrentWidget(v->TabSinColocar);
            QApplication::processEvents();
        }
        return v;
    }
};

} // namespace prueba
