// The example school opened with a settings file beside it that holds
// extreme window places: the data window, the floating preference window
// and a solution window each open on the screen, no larger than where they
// stand, their title bars within reach.
#include "dataentry/TFormPref.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/core/Texto.h"
#include "shell/ArchivoDatos.h"
#include "shell/ArchivoSolucion.h"
#include "shell/Configuracion.h"
#include "shell/TMainForm.h"
#include "solution/InstalarSolucion.h"
#include "solution/MarcoSolucion.h"
#include "support/PruebaEjemploSolucion.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QScreen>
#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t minimo = std::numeric_limits<int32_t>::min();
constexpr int32_t maximo = std::numeric_limits<int32_t>::max();

std::string Texto(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

class LugaresVentanas : public prueba::PruebaEjemploSolucion {
protected:
    void Preparar() override
    {
        // As the program opens: the whole of the screen's free area.
        pantalla_ = form_->screen()->availableGeometry();
        form_->setGeometry(pantalla_);
        QApplication::processEvents();
        PruebaEjemploSolucion::Preparar();
    }

    QRect pantalla_;
};

TEST_F(LugaresVentanas, CadaVentanaAbreEnLaPantallaDesdeLugaresExtremos)
{
    const Rectangulo casos[] = {
        {minimo, minimo, maximo, maximo},        // the whole range
        {1000000, 1000000, 1000600, 1000400},    // a million pixels away
        {0, 0, 1000000, 1000000},                // a million pixels wide
        {-1000000, 400, 500, 900},               // its left edge far to the left
        {5000, 5000, 301, 301},                  // upside down
    };
    for (const Rectangulo& r : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom).toStdString());
        // The settings file of the data file, as another program might
        // have left it.
        ConfiguracionPorDefecto();
        RectDatos = RectSoluc = RectPref = r;
        ASSERT_TRUE(EscribirConfiguracion(Ruta("instituto.CFG")));
        ConfiguracionPorDefecto();
        core::CopiarTexto(FicheroDatos, sizeof FicheroDatos, Ruta("instituto.DAT").c_str());
        ASSERT_EQ(CargarDatos(), 1);

        form_->MostrarMarcoDatos(0);
        QApplication::processEvents();
        auto* datos = dynamic_cast<TMarcoDatosEntrada*>(MarcoDatos);
        ASSERT_NE(datos, nullptr);
        const QRect area = form_->ClientArea->rect();
        EXPECT_TRUE(area.contains(datos->geometry())) << Texto(datos->geometry()) << " in " << Texto(area);

        // "Pr" on the teachers' tab: the preference window stands on the
        // screen.
        datos->MostrarPagina(datos->TabProfes);
        QApplication::processEvents();
        ASSERT_NE(datos->FormPref, nullptr);
        ASSERT_TRUE(datos->FormPref->isVisible());
        const QRect pref = datos->FormPref->frameGeometry();
        EXPECT_TRUE(pantalla_.contains(pref)) << Texto(pref) << " in " << Texto(pantalla_);

        ASSERT_EQ(CargarSolucion(Ruta("instituto.R01")), 1);
        form_->CrearMarcoSoluc();
        QApplication::processEvents();
        ASSERT_NE(MarcoSoluc, nullptr);
        EXPECT_TRUE(area.contains(MarcoSoluc->geometry())) << Texto(MarcoSoluc->geometry()) << " in " << Texto(area);

        DatosModificados = SolucionModificada = PaginaModificada = 0;
        form_->CerrarVentanasHijas();
        QApplication::processEvents();
        DatosModificados = SolucionModificada = 0;
    }
    EXPECT_TRUE(mensajes_.Cajas().empty());
}

} // namespace
