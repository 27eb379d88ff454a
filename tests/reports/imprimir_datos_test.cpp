// The print command on the data window of the example school: each tab
// launches its list report with the window's own grids, and the report
// shown in the preview is the one of that tab.
#include "dataentry/InstalarEntradaDatos.h"
#include "dataentry/PaginaPGA.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Mensajes.h"
#include "reports/DespachadorImpresion.h"
#include "reports/EscuelaPrueba.h"
#include "reports/InstalarInformes.h"
#include "reports/TFormConfImp.h"
#include "shell/ArchivoDatos.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/MensajesGuion.h"
#include "support/PruebaVentanaDatos.h"
#include "support/ModeloPrueba.h"

#include <QApplication>
#include <QMdiArea>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Shows the example school's data window and, for each of its tabs, runs the print command and
// checks which report comes up. Preparar copies the example into the fixture's temporary folder,
// loads it and keeps the window in marco_. For each case the test selects the tab, does the extra
// step a tab needs, and queues any answer to the subject-list question. It then triggers the menu
// item while a modal executor accepts the set-up dialog and keeps the preview's page model. A case
// passes when every queued answer was used, exactly one preview opened, and each expected text
// lies whole inside the printable area.
class ImprimirDatos : public prueba::PruebaVentanaDatos {
protected:
    ImprimirDatos() : PruebaVentanaDatos(1200, 800) {}
    void Preparar() override
    {
        InstalarInformes();

        prueba::ReiniciarModelo();
        // The example is copied, so the test works on a copy; an empty path means the copy failed
        // and stops the set-up.
        const std::string datos = escuela::CopiarEjemplo(dir_.path().toStdString());
        ASSERT_FALSE(datos.empty());
        // Loading must return exactly 1; any other value aborts Preparar before the window is
        // shown.
        ASSERT_EQ(CargarDatos(datos), 1);
        marco_ = MostrarVentanaDatos();
        ASSERT_NE(marco_, nullptr);
    }

    // Null until Preparar shows the window; the test dereferences it in every case without
    // checking again.
    TMarcoDatosEntrada* marco_ = nullptr;
};

} // namespace

TEST_F(ImprimirDatos, EachTabPrintsItsReportWithTheWindowsGrids)
{
    struct Caso {
        // A pointer to a member of the window, so one table of cases can name any tab field.
        QWidget* TMarcoDatosEntrada::*pestana;
        int respuesta; // to "¿Incluir lista de asignaturas?", 0 when not asked
        std::vector<QString> textos; // on some page
    } casos[] = {
        {&TMarcoDatosEntrada::TabNomAsg, 0, {"Nombres de asignaturas", "Abrev. larga", "Lengua Castellana y Literatura"}},
        {&TMarcoDatosEntrada::TabAsig, 0, {"Lista de asignaturas", "NºAlum", "TipoHora"}},
        {&TMarcoDatosEntrada::TabAsigProf, 0, {"Lista de asignaturas de profesores", "Prof 1", "NGr"}},
        {&TMarcoDatosEntrada::TabProfes, ui::IDNO, {"Lista de profesores", "Preferencias", "MaxHDia"}},
        {&TMarcoDatosEntrada::TabAulas, ui::IDYES, {"Lista de aulas", "NALUM", "Sesiones"}},
        // The cross table as the page shows it, groups by subjects.
        {&TMarcoDatosEntrada::TabPGA, 0, {"Cuadro de profesores por grupo y asignatura", "E1A", "LEN", "HDM"}},
        {&TMarcoDatosEntrada::TabResPref, 0, {"Recuento de preferencias"}},
        {&TMarcoDatosEntrada::TabConex, 0, {"Lista de conexiones"}},
    };
    for (const Caso& c : casos) {
        // Reads the tab widget through the member pointer of the case.
        QWidget* pestana = marco_->*c.pestana;
        SCOPED_TRACE(pestana->objectName().toStdString());
        marco_->MostrarPagina(pestana);
        // Only this tab and the cross-table tab need a step before printing; every other tab
        // prints as it is shown.
        if (pestana == marco_->TabResPref)
            marco_->BResPrefClick(3);
        if (pestana == marco_->TabPGA) {
            marco_->PaginaCruzada->BAsigColum->click();
            marco_->PaginaCruzada->BGrupFilas->click();
        }
        // Lets the page change and the clicks take effect before the print command reads the
        // window.
        QApplication::processEvents();
        form_->ClientArea->setActiveSubWindow(marco_); // the last preview may have taken it
        // Queued before the trigger, so the scripted message box finds its answer; a case with 0
        // queues nothing.
        if (c.respuesta)
            mensajes_.Espera(c.respuesta, "¿Incluir lista de asignaturas?");
        std::vector<informe::ModeloPaginas> modelos;
        {
            // Scoped to the braces, so the handler only answers dialogs opened by this one
            // trigger. It accepts the set-up dialog, copies the model out of the preview, and
            // cancels the preview and any other dialog.
            ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
                if (dynamic_cast<TFormConfImp*>(&d))
                    return ui::mrOk;
                if (auto* vista = dynamic_cast<informe::DialogoVistaPrevia*>(&d))
                    modelos.push_back(vista->Modelo());
                return ui::mrCancel;
            });
            form_->FilePrintItem->trigger();
        }
        // Fails when the question was expected but never asked, since its answer would be left
        // over.
        EXPECT_TRUE(mensajes_.Agotado());
        // More than one model would mean the command opened several previews for one tab.
        ASSERT_EQ(modelos.size(), 1u);
        ASSERT_FALSE(modelos[0].paginas.empty());
        // Whole and inside the printable area.
        for (const QString& t : c.textos)
            EXPECT_TRUE(escuela::EnPapel(modelos[0], t)) << t.toStdString();
    }
}
