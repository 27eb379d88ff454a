#pragma once
// The data window on a copy of the example school (examples/instituto.DAT)
// in the test's own folder: opened, typed into through the real widgets,
// and saved, so that a test can compare what was saved with what an
// untouched window saves.
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/core/Archivos.h"
#include "shell/ArchivoDatos.h"
#include "support/PruebaVentanaDatos.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace prueba {

class PruebaEjemplo : public PruebaVentanaDatos {
protected:
    PruebaEjemplo() : PruebaVentanaDatos(1200, 800) {}

    void Preparar() override
    {
        ASSERT_TRUE(core::LeerArchivo(std::string(MORVADIN_SOURCE_DIR) + "/examples/instituto.DAT", original_));
        ruta_ = dir_.filePath("instituto.DAT").toStdString();
        ASSERT_TRUE(core::EscribirArchivo(ruta_, original_.data(), original_.size()));
    }

    // The school read from its copy, its data window shown and active.
    TMarcoDatosEntrada* Abrir()
    {
        form_->CerrarVentanasHijas();
        EXPECT_EQ(form_->CargarDatos(ruta_), 1);
        TMarcoDatosEntrada* m = MostrarVentanaDatos();
        QApplication::setActiveWindow(form_.get());
        // The activation settles now, as a real one does before the planner
        // types: a late one would take the keys from the window shown next.
        QApplication::processEvents();
        DatosModificados = 0;
        return m;
    }
    // What saving the data (the page committed first) writes, under `nombre`
    // in the test's folder.
    std::vector<uint8_t> Guardado(const std::string& nombre)
    {
        const std::string ruta = dir_.filePath(QString::fromStdString(nombre)).toStdString();
        std::vector<uint8_t> bytes;
        EXPECT_EQ(form_->SalvarDatos(ruta), 1);
        EXPECT_TRUE(core::LeerArchivo(ruta, bytes));
        return bytes;
    }

    // The grid with the focus on a record and a column.
    static RejillaDatos* EnCelda(RejillaDatos* g, int fila, const std::string& campo)
    {
        g->setCurrentIndex(g->model()->index(fila, g->Modelo()->ColumnaDeCampo(campo)));
        QApplication::processEvents();
        // As a click there would: the floating preference window, shown by
        // some tabs, is left.
        QApplication::setActiveWindow(g->window());
        g->setFocus();
        return g;
    }
    // Tab or Shift+Tab until the field's column is current.
    static void IrACampo(RejillaDatos* g, const std::string& campo)
    {
        const int destino = g->Modelo()->ColumnaDeCampo(campo);
        ASSERT_GE(destino, 0) << campo;
        for (int i = 0; i < 40 && g->currentIndex().column() != destino; ++i)
            QTest::keyClick(QApplication::focusWidget(),
                            g->currentIndex().column() < destino ? Qt::Key_Tab : Qt::Key_Backtab);
        const QWidget* foco = QApplication::focusWidget();
        ASSERT_EQ(g->currentIndex().column(), destino)
            << campo << " " << (foco ? foco->metaObject()->className() : "-") << " "
            << (foco ? foco->objectName().toStdString() : "");
    }

    std::vector<uint8_t> original_; // the example file's bytes
    std::string ruta_;              // its copy
};

} // namespace prueba
