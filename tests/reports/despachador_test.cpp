// The print command: which report it runs for the active child window and
// its tab, and what it does with the preference window around it.
#include "reports/DespachadorImpresion.h"

#include "platform/core/Archivos.h"
#include "platform/core/Rutas.h"
#include "platform/ui/Dialogos.h"
#include "reports/InstalarInformes.h"
#include "reports/TFormSelecImprimir.h"
#include "shell/Marcos.h"
#include "shell/TMainForm.h"
#include "support/MensajesGuion.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> sucesos;

// Data window double: the test sets its tab and whether the error list has focus, and it reports a
// preference switch, so the print command hides and shows the preferences around a report; those
// calls are logged as "ocultar" and "mostrar".
class MarcoDatosPrueba : public TMarcoDatos {
public:
    using TMarcoDatos::TMarcoDatos;
    std::string PestanaActiva() const override { return pestana; }
    bool ErroresConFoco() const override { return errores; }
    bool InterruptorPreferencias() const override { return true; }
    void OcultarPreferencias() override { sucesos.push_back("ocultar"); }
    void MostrarPreferencias() override { sucesos.push_back("mostrar"); }
    std::string pestana;
    bool errores = false;
};

// Solution window double whose tab and view mode are set by each case, with a fixed current
// abbreviation.
class MarcoSolucPrueba : public TMarcoSoluc {
public:
    using TMarcoSoluc::TMarcoSoluc;
    std::string PestanaActiva() const override { return pestana; }
    int ModoVista() const override { return modo; }
    std::string AbrevActual() const override { return "P1"; }
    std::string pestana;
    int modo = 0;
};

class Despachador : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The command runs with the temporary folder as the current folder; the previous one is
        // kept and restored in TearDown.
        ASSERT_TRUE(dir_.isValid());
        anterior_ = core::CarpetaActual();
        ASSERT_TRUE(core::CambiarCarpetaActual(dir_.path().toStdString()));
        // The factories are installed before the main form exists, so the child windows it later
        // creates are these doubles, which is what lets Datos and Soluc cast them back.
        InstalarFabricaMarcoDatos([](QWidget* o) { return new MarcoDatosPrueba(o); });
        InstalarFabricaMarcoSoluc([](QWidget* o) { return new MarcoSolucPrueba(o); });
        form_ = std::make_unique<TMainForm>();
        form_->resize(1000, 700);
        form_->show();
        InstalarInformes();
        const std::pair<InformeLista, const char*> informes[] = {
            {InformeLista::Listas, "TFormListas"},       {InformeLista::Listasb, "TFormListasb"},
            {InformeLista::Listasc, "TFormListasc"},     {InformeLista::ConexPrint, "TFormConexPrint"},
            {InformeLista::EstructPr, "TFormEstructPr"},
        };
        for (const auto& [informe, nombre] : informes)
            InstalarInformeLista(informe, [n = std::string(nombre)] { sucesos.push_back(n); });
        // Clears anything logged while the form was built, and lets pending show events run before
        // a test starts.
        sucesos.clear();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        for (InformeLista i : {InformeLista::Listas, InformeLista::Listasb, InformeLista::Listasc,
                               InformeLista::ConexPrint, InformeLista::EstructPr})
            InstalarInformeLista(i, nullptr);
        form_.reset();
        InstalarFabricaMarcoDatos(nullptr);
        InstalarFabricaMarcoSoluc(nullptr);
        core::CambiarCarpetaActual(anterior_);
    }
    // Shows the data window and makes it the active child, since the print command works on
    // whichever child is active.
    MarcoDatosPrueba* Datos()
    {
        form_->MostrarMarcoDatos(0);
        auto* d = static_cast<MarcoDatosPrueba*>(MarcoDatos);
        form_->ClientArea->setActiveSubWindow(d);
        return d;
    }
    MarcoSolucPrueba* Soluc()
    {
        form_->CrearMarcoSoluc();
        auto* s = static_cast<MarcoSolucPrueba*>(MarcoSoluc);
        form_->ClientArea->setActiveSubWindow(s);
        return s;
    }

    QTemporaryDir dir_;
    std::string anterior_;
    MensajesGuion mensajes_;
    std::unique_ptr<TMainForm> form_;
};

} // namespace

// Checks one tab per case; for example, with "TabGrupos" the question is answered yes and the
// structure report runs, while with "TabAulas" it is answered no and the plain lists run, both
// inside hide/show.
TEST_F(Despachador, DataWindowReportsByTabAndFocus)
{
    MarcoDatosPrueba* d = Datos();
    struct Caso {
        const char* pestana;
        bool errores;
        int respuesta; // to "¿Incluir lista de asignaturas?", 0 when not asked
        std::vector<std::string> sucesos;
    } casos[] = {
        {"TabProfes", true, 0, {"ocultar", "TFormListas", "mostrar"}},
        {"TabConex", false, 0, {"TFormConexPrint"}},
        {"TabNomAsg", false, 0, {"ocultar", "TFormListas", "mostrar"}},
        {"TabAsigProf", false, 0, {"ocultar", "TFormListas", "mostrar"}},
        {"TabGrupos", false, ui::IDYES, {"ocultar", "TFormEstructPr", "mostrar"}},
        {"TabAulas", false, ui::IDNO, {"ocultar", "TFormListas", "mostrar"}},
        {"TabResPref", false, 0, {"TFormListasb"}},
        {"TabPGA", false, 0, {"TFormListasc"}},
        {"TabComent", false, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pestana);
        d->pestana = c.pestana;
        d->errores = c.errores;
        sucesos.clear();
        // The answer is queued before the command runs; Agotado afterwards shows the question was
        // asked when expected and never otherwise.
        if (c.respuesta)
            mensajes_.Espera(c.respuesta, "¿Incluir lista de asignaturas?");
        form_->FilePrintItem->trigger();
        EXPECT_EQ(sucesos, c.sucesos);
        EXPECT_TRUE(mensajes_.Agotado());
    }
    // The last box is the question from the "TabAulas" case.
    const CajaMostrada& caja = mensajes_.Cajas().back();
    EXPECT_EQ(caja.titulo, "Atención");
    EXPECT_EQ(caja.icono, ui::Icono::Pregunta);
    EXPECT_EQ(caja.botones, ui::Botones::SiNo);

    // A tab whose report is not installed prints nothing and asks nothing.
    InstalarInformeLista(InformeLista::Listas, nullptr);
    InstalarInformeLista(InformeLista::EstructPr, nullptr);
    d->pestana = "TabProfes";
    sucesos.clear();
    // With its reports removed, "TabProfes" logs nothing at all, not even the hide/show pair.
    FilePrint();
    EXPECT_TRUE(sucesos.empty());
}

TEST_F(Despachador, SolutionWindowReportsByTab)
{
    MarcoSolucPrueba* s = Soluc();
    std::vector<std::string> titulos;
    // While in scope, every modal dialog is answered with cancel and its title is recorded.
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        titulos.push_back(d.windowTitle().toStdString());
        return ui::mrCancel;
    });
    struct Caso {
        const char* pestana;
        int modo;
        std::vector<std::string> titulos;
        std::vector<std::string> sucesos;
    } casos[] = {
        {"TabGrupo", 2, {"Selección de horarios de de grupos"}, {}},
        {"TabProfes", 4, {"Selección de horarios de profesores por días"}, {}},
        {"", 3, {"Selección de horarios de aulas"}, {}}, // by the view mode
        {"TabSinColocar", 0, {}, {"TFormListasb"}},
        {"TabInfHorProf", 0, {}, {"TFormListasb"}},
        {"TabComent", 0, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pestana);
        s->pestana = c.pestana;
        s->modo = c.modo;
        titulos.clear();
        sucesos.clear();
        form_->MenuItem12->trigger();
        EXPECT_EQ(titulos, c.titulos);
        EXPECT_EQ(sucesos, c.sucesos);
    }
}

// With no child window the action stays enabled, but printing runs no report and shows no message.
TEST_F(Despachador, NothingWithoutAChildWindow)
{
    EXPECT_TRUE(form_->FilePrintItem->isEnabled());
    FilePrint();
    EXPECT_TRUE(sucesos.empty());
    EXPECT_TRUE(mensajes_.Cajas().empty());
}
