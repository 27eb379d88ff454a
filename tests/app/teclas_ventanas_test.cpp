// Every window and dialog that a command or a key shows takes the keys as
// it shows, whichever road shows it (menu, key, tool bar, a window's own
// button) and however often: what the planner types goes into its first
// field and reaches no record, and as it goes the keys are back in the field
// they came from. The floating preference window is the one shown without
// taking them. All of it through the program's own event delivery.
#include "ayuda/InstalarAyuda.h"
#include "ayuda/TFormAyuda.h"
#include "dataentry/TFormBuscar.h"
#include "dataentry/TFormPref.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/NavegadorDatos.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/grid/RejillaDibujo.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/QtTeclasVentanas.h"
#include "reports/InstalarInformes.h"
#include "shell/Configuracion.h"
#include "shell/Respaldo.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "solution/InstalarSolucion.h"
#include "solution/MarcoSolucion.h"
#include "solution/NavegadorEntidades.h"
#include "support/PruebaEjemplo.h"
#include "support/Teclado.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using prueba::Teclear;

// Where the keys are: the active window and the widget that has them.
struct Teclas {
    QWidget* ventana;
    QWidget* campo;
};
Teclas Ahora()
{
    QApplication::processEvents();
    return {QApplication::activeWindow(), QApplication::focusWidget()};
}

std::string Nombre(const QWidget* w)
{
    return w ? std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() : "none";
}

// The text a field shows: a line edit's, a spin box's; none for another.
const QLineEdit* TextoDe(const QWidget* campo)
{
    if (auto* texto = qobject_cast<const QLineEdit*>(campo))
        return texto;
    if (qobject_cast<const QAbstractSpinBox*>(campo))
        return campo->findChild<const QLineEdit*>();
    return nullptr;
}

// A cell of the grid being typed into.
bool CeldaAbierta(const RejillaDatos* g) { return g->indexWidget(g->currentIndex()) != nullptr; }

class TeclasVentanas : public prueba::PruebaEjemplo {
protected:
    void Preparar() override
    {
        PruebaEjemplo::Preparar();
        if (HasFatalFailure())
            return;
        InstalarSolucion();
        InstalarOrdenesSolucion(*form_);
        InstalarInformes();
        InstalarPaginasAyuda();
        InstalarRespaldo(*form_);
        const QString origen = QStringLiteral(MORVADIN_SOURCE_DIR "/examples/");
        for (const char* f : {"instituto.R01", "instituto.T01"})
            ASSERT_TRUE(QFile::copy(origen + f, dir_.filePath(QString::fromLatin1(f))));
        m_ = Abrir();
        ASSERT_NE(m_, nullptr);
        // The floating preference window, shown without the keys, is made
        // active by the offscreen platform all the same: off but where it
        // is looked at.
        m_->VerPreferencias = 0;
        m_->MostrarPreferencias();
        antes_ = Guardado("antes.DAT");
    }
    void TearDown() override
    {
        PruebaEjemplo::TearDown();
        InstalarFabricaMarcoSoluc(nullptr);
        InstalarAlRehacerSesiones(nullptr);
        SolucionModificada = 0;
        ConfiguracionPorDefecto();
    }

    // The keys in the assignment grid, at GEH's Nº Alum, as a click there
    // leaves them.
    RejillaDatos* EnNumAlumnosDeGEH()
    {
        form_->ClientArea->setActiveSubWindow(m_);
        m_->MostrarPagina(m_->TabAsig);
        RejillaDatos* g = m_->DBGridAsig;
        const ModeloTablaQt* modelo = g->Modelo();
        const int asig = modelo->ColumnaDeCampo("ASIG");
        fila_ = -1;
        for (int f = 0; f < modelo->rowCount() && fila_ < 0; ++f)
            if (modelo->Valor(f, asig).rfind("GEH", 0) == 0)
                fila_ = f;
        EXPECT_GE(fila_, 0);
        g->setCurrentIndex(modelo->index(fila_, modelo->ColumnaDeCampo("NALUM")));
        QApplication::setActiveWindow(form_.get());
        g->setFocus();
        const Teclas t = Ahora();
        EXPECT_EQ(t.ventana, form_.get());
        EXPECT_EQ(t.campo, g);
        return g;
    }
    std::string NumAlumnosDeGEH() const
    {
        const ModeloTablaQt* modelo = m_->DBGridAsig->Modelo();
        return modelo->Valor(fila_, modelo->ColumnaDeCampo("NALUM"));
    }
    // Nothing typed reached a record: the data saves as it did untouched.
    void NadaLlegoALosDatos()
    {
        EXPECT_FALSE(CeldaAbierta(m_->DBGridAsig));
        EXPECT_TRUE(Guardado("despues.DAT") == antes_) << "the data saved changed";
    }

    TMarcoDatosEntrada* m_ = nullptr;
    std::vector<uint8_t> antes_;
    int fila_ = -1;
};

TEST_F(TeclasVentanas, LaVentanaDeBuscarTomaLoTecleadoPorCadaCaminoYCadaVez)
{
    // Menu, key, tool bar and the data window's own menu, each the first
    // time (the window made anew) and again: shown anew after Esc, and
    // brought over again while up behind the grid being typed in.
    struct Camino {
        const char* nombre;
        std::function<void(RejillaDatos*)> mostrar;
    };
    const Camino caminos[] = {
        {"menu", [&](RejillaDatos*) { form_->Busca->trigger(); }},
        {"Ctrl+U", [&](RejillaDatos* g) { QTest::keyClick(g, Qt::Key_U, Qt::ControlModifier); }},
        {"tool bar", [&](RejillaDatos*) { form_->SpeedButtonBusca->click(); }},
        {"data window menu", [&](RejillaDatos*) { m_->Busca->trigger(); }},
    };
    for (const Camino& c : caminos) {
        SCOPED_TRACE(c.nombre);
        delete m_->FormBuscar;
        m_->FormBuscar = nullptr;
        // The first time it is closed with Esc, the second left up behind
        // the grid, the third brought over it.
        for (const std::string vez : {"first", "after Esc", "while up"}) {
            SCOPED_TRACE(vez);
            RejillaDatos* g = EnNumAlumnosDeGEH();
            c.mostrar(g);
            auto* f = dynamic_cast<TFormBuscar*>(m_->FormBuscar);
            ASSERT_NE(f, nullptr);
            Teclas t = Ahora();
            EXPECT_EQ(t.ventana, f);
            EXPECT_EQ(t.campo, f->TextoBuscar);
            EXPECT_EQ(f->TextoBuscar->selectedText(), f->TextoBuscar->text()) << "typing replaces the last text";
            EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Buscar Nº Alum")) << "on one line";
            // Typed and Enter, as in any find box: sought in the column.
            mensajes_.Espera(ui::IDOK, "Se ha llegado al final de la lista");
            Teclear(nullptr, "99\r");
            EXPECT_TRUE(mensajes_.Agotado());
            EXPECT_EQ(f->TextoBuscar->text(), "99");
            EXPECT_EQ(NumAlumnosDeGEH(), "28");
            t = Ahora();
            EXPECT_EQ(t.campo, f->TextoBuscar) << "back after the box";
            if (vez != "first")
                continue;
            // A click on Buscar leaves the keys on the button; Esc closes
            // the window and gives them back to the grid.
            mensajes_.Espera(ui::IDOK, "Se ha llegado al final de la lista");
            QTest::mouseClick(f->Busca, Qt::LeftButton);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(f->isVisible());
            t = Ahora();
            EXPECT_EQ(t.ventana, form_.get());
            EXPECT_EQ(t.campo, g);
        }
        EXPECT_TRUE(m_->FormBuscar->isVisible());
        // Closed from its frame: the keys go back as well.
        m_->FormBuscar->close();
        const Teclas t = Ahora();
        EXPECT_EQ(t.ventana, form_.get());
        EXPECT_EQ(t.campo, m_->DBGridAsig);
    }
    NadaLlegoALosDatos();
}

TEST_F(TeclasVentanas, LoTecleadoEnUnaCeldaDetrasDeBuscarSeTomaAntesDeCadaOrdenSuya)
{
    // The find window up, the planner back in the grid types 77 into GEH's
    // Nº Alum and, the cell still open, clicks a button of the find window:
    // the 77 goes into its record first, then the command runs.
    struct Caso {
        const char* boton;
        QPushButton* TFormBuscar::*pulsar;
        const char* queda; // GEH's Nº Alum afterwards
    };
    const Caso casos[] = {
        {"Buscar", &TFormBuscar::Busca, "77"},
        {"Reemplazar", &TFormBuscar::Reemplaza, "30"}, // the record the 77 went into
        {"Reemplazar todo", &TFormBuscar::ReemplazaTodo, "77"}, // the current record is never tested
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        RejillaDatos* g = EnNumAlumnosDeGEH();
        form_->Busca->trigger();
        auto* f = dynamic_cast<TFormBuscar*>(m_->FormBuscar);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(Ahora().campo, f->TextoBuscar);
        Teclear(nullptr, "28");
        f->TextoReemplazar->setText("30");
        g = EnNumAlumnosDeGEH();
        Teclear(nullptr, "77");
        ASSERT_TRUE(CeldaAbierta(g));
        QTest::mouseClick(f->*c.pulsar, Qt::LeftButton);
        EXPECT_FALSE(CeldaAbierta(g));
        EXPECT_EQ(NumAlumnosDeGEH(), c.queda);
        f->hide();
        m_->MostrarPagina(m_->TabNomAsg);
        const FilaAsig* geh = nullptr;
        for (int i = 0; i < NumFilasAsig && !geh; ++i)
            if (std::strncmp(ObtenerFilaAsig(i)->ASIG, "GEH", 3) == 0)
                geh = ObtenerFilaAsig(i);
        ASSERT_NE(geh, nullptr);
        EXPECT_EQ(geh->NALUM, std::stoi(c.queda)) << "in memory once the page is taken";
    }
}

TEST_F(TeclasVentanas, CadaDialogoDeUnaOrdenTomaLasTeclasYLasDevuelve)
{
    // The keys in the grid; the command shows its dialog, which has them in
    // a field of its own; what is typed there, cancelled, reaches no record,
    // and the keys come back to the grid.
    struct Orden {
        const char* nombre;
        QWidget* TMarcoDatosEntrada::*pagina; // the keys in its grid
        std::function<void()> dar;
        std::vector<std::string> cajas; // the boxes that follow, answered OK
    };
    const Orden ordenes[] = {
        {"general parameters (menu)", &TMarcoDatosEntrada::TabAsig, [&] { form_->Parmetrosgenerales1->trigger(); }, {}},
        {"wording (menu)", &TMarcoDatosEntrada::TabAsig, [&] { form_->Cambiodeidioma->trigger(); }, {}},
        {"backup (menu)", &TMarcoDatosEntrada::TabAsig, [&] { form_->Copiadeseguridad->trigger(); }, {}},
        {"saved states (menu)", &TMarcoDatosEntrada::TabAsig, [&] { form_->Recuperarestadosanteriores->trigger(); }, {}},
        {"about (menu)", &TMarcoDatosEntrada::TabAsig, [&] { form_->MenuItemAcercaDe->trigger(); }, {}},
        {"font (menu)", &TMarcoDatosEntrada::TabAsig, [&] { form_->Fuente1->trigger(); }, {}},
        {"save data as (menu)", &TMarcoDatosEntrada::TabAsig, [&] { form_->SalvarDatosComo->trigger(); }, {}},
        {"print (tool bar)", &TMarcoDatosEntrada::TabAsig, [&] { form_->SpeedButton9->click(); }, {}},
        {"filter (Ctrl+F)",
         &TMarcoDatosEntrada::TabAsig,
         [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier); },
         {"Se ha desactivado el filtro aplicado a la lista de asignaturas.\nSe mostrarán todas."}},
        {"filter (tool bar)",
         &TMarcoDatosEntrada::TabAsig,
         [&] { form_->SpeedButtonFiltro->click(); },
         {"Se ha desactivado el filtro aplicado a la lista de asignaturas.\nSe mostrarán todas."}},
        {"colour (the data window's button)", &TMarcoDatosEntrada::TabNomAsg, [&] { m_->BColorAsig->click(); }, {}},
    };
    for (const Orden& o : ordenes) {
        SCOPED_TRACE(o.nombre);
        QWidget* origen = EnNumAlumnosDeGEH();
        if (o.pagina == &TMarcoDatosEntrada::TabNomAsg) {
            m_->MostrarPagina(m_->TabNomAsg);
            origen = m_->DBGridNomAsg;
            origen->setFocus();
            ASSERT_EQ(Ahora().campo, origen);
        }
        int vistos = 0;
        for (const std::string& caja : o.cajas)
            mensajes_.Espera(ui::IDOK, caja);
        {
            ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
                if (vistos++ == 0) {
                    const Teclas t = Ahora();
                    EXPECT_EQ(t.ventana, &d) << d.metaObject()->className();
                    EXPECT_TRUE(t.campo && t.campo->window() == &d) << d.metaObject()->className();
                    // A first field with a text has it selected: typing replaces it.
                    if (const QLineEdit* texto = TextoDe(t.campo)) {
                        EXPECT_EQ(texto->selectedText(), texto->text()) << Nombre(t.campo);
                    }
                    if (t.campo && t.campo->window() == &d)
                        Teclear(nullptr, "7");
                }
                return ui::mrCancel;
            });
            o.dar();
        }
        EXPECT_EQ(vistos, 1);
        EXPECT_TRUE(mensajes_.Agotado());
        const Teclas t = Ahora();
        EXPECT_EQ(t.ventana, form_.get()) << Nombre(t.ventana);
        EXPECT_EQ(t.campo, origen) << Nombre(t.campo);
    }
    NadaLlegoALosDatos();
}

TEST_F(TeclasVentanas, LaAyudaTomaLasTeclasYLasDevuelve)
{
    // F1 and the Help menu, twice each: the help window has the keys; Esc
    // closes it and the grid has them again.
    const std::function<void(RejillaDatos*)> caminos[] = {
        [](RejillaDatos* g) { QTest::keyClick(g, Qt::Key_F1); },
        [&](RejillaDatos*) { form_->MenuItemContenidos->trigger(); },
    };
    for (int vez = 0; vez < 4; ++vez) {
        SCOPED_TRACE(vez);
        RejillaDatos* g = EnNumAlumnosDeGEH();
        caminos[vez % 2](g);
        TFormAyuda* ayuda = VentanaAyuda();
        ASSERT_NE(ayuda, nullptr);
        Teclas t = Ahora();
        EXPECT_EQ(t.ventana, ayuda);
        ASSERT_TRUE(t.campo && t.campo->window() == ayuda);
        Teclear(nullptr, "7");
        QTest::keyClick(t.campo, Qt::Key_Escape);
        EXPECT_FALSE(ayuda->isVisible());
        t = Ahora();
        EXPECT_EQ(t.ventana, form_.get());
        EXPECT_EQ(t.campo, g);
    }
    NadaLlegoALosDatos();
}

TEST_F(TeclasVentanas, LaVentanaDePreferenciasSeMuestraSinTomarLasTeclas)
{
    // "Pr" shows the floating preference window without taking the keys;
    // the windows shown for typing take them, and give them back to the
    // grid they came from, not to the preference window up beside it.
    RejillaDatos* g = EnNumAlumnosDeGEH();
    form_->SpeedButtonPref->click();
    ASSERT_NE(m_->FormPref, nullptr);
    EXPECT_TRUE(m_->FormPref->isVisible());
    EXPECT_FALSE(ui::TomaLasTeclas(*m_->FormPref));
    // Where a window manager keeps to it, the keys stay in the grid (the
    // offscreen platform activates every window shown).
    Ahora();
    g = EnNumAlumnosDeGEH();
    form_->Busca->trigger();
    auto* f = dynamic_cast<TFormBuscar*>(m_->FormBuscar);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ui::TomaLasTeclas(*f));
    EXPECT_EQ(Ahora().campo, f->TextoBuscar);
    QTest::keyClick(f->TextoBuscar, Qt::Key_Escape);
    const Teclas t = Ahora();
    EXPECT_EQ(t.ventana, form_.get()) << Nombre(t.ventana);
    EXPECT_EQ(t.campo, g) << Nombre(t.campo);
    EXPECT_TRUE(m_->FormPref->isVisible());
}

TEST_F(TeclasVentanas, LosDialogosDeLaVentanaDeSolucionesTomanLasTeclasYLasDevuelven)
{
    form_->CerrarVentanasHijas();
    ASSERT_EQ(form_->CargarDatos(ruta_), 1);
    ASSERT_EQ(form_->CargarSolucion(dir_.filePath("instituto.R01").toStdString()), 1);
    m_ = MostrarVentanaDatos();
    QApplication::setActiveWindow(form_.get());
    form_->CrearMarcoSoluc();
    QApplication::processEvents();
    auto* v = dynamic_cast<TMarcoSolucion*>(MarcoSoluc);
    ASSERT_NE(v, nullptr);
    struct Orden {
        const char* nombre;
        std::function<void()> dar;
    };
    const Orden ordenes[] = {
        {"cell configuration (tool bar)", [&] { form_->SpeedButtonConfCelda->click(); }},
        {"swap (tool bar)", [&] { form_->SpeedButtonIntercambiar->click(); }},
        {"session editor (tool bar)", [&] { form_->SpeedButtonEditar->click(); }},
        {"print selection (tool bar)", [&] { form_->SpeedButton22->click(); }},
        {"entity search (navigator)", [&] { v->wwDBNavigatorProf->Pulsar(NavegadorEntidades::Buscar); }},
    };
    for (const Orden& o : ordenes) {
        SCOPED_TRACE(o.nombre);
        form_->ClientArea->setActiveSubWindow(v);
        v->PageControl->setCurrentWidget(v->TabProfe);
        QApplication::setActiveWindow(form_.get());
        v->DrawGridProf->setFocus();
        ASSERT_EQ(Ahora().campo, v->DrawGridProf);
        int vistos = 0;
        {
            ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
                if (vistos++ == 0) {
                    const Teclas t = Ahora();
                    EXPECT_EQ(t.ventana, &d) << d.metaObject()->className();
                    EXPECT_TRUE(t.campo && t.campo->window() == &d) << d.metaObject()->className();
                }
                return ui::mrCancel;
            });
            o.dar();
        }
        EXPECT_EQ(vistos, 1);
        const Teclas t = Ahora();
        EXPECT_EQ(t.ventana, form_.get());
        EXPECT_EQ(t.campo, v->DrawGridProf);
    }
}

TEST_F(TeclasVentanas, UnRegistroNuevoDelNavegadorDejaSuAbreviaturaSeleccionada)
{
    // "+" of the record navigator on Profes., Grupos and Aulas: the new
    // record's provisional abbreviation is selected in its edit, so what the
    // planner types replaces it, whether the keys were there already or not.
    struct Pestana {
        QWidget* TMarcoDatosEntrada::*pagina;
        NavegadorDatos* TMarcoDatosEntrada::*navegador;
        EditorCampo* TMarcoDatosEntrada::*abrev;
        db::Cursor TDataMod::*tabla;
    };
    const Pestana pestanas[] = {
        {&TMarcoDatosEntrada::TabProfes, &TMarcoDatosEntrada::wwDBNavigator1, &TMarcoDatosEntrada::wwDBEditAbrevProf,
         &TDataMod::TablaProf},
        {&TMarcoDatosEntrada::TabGrupos, &TMarcoDatosEntrada::wwDBNavigator2, &TMarcoDatosEntrada::wwDBEditAbrevGrup,
         &TDataMod::TablaGrup},
        {&TMarcoDatosEntrada::TabAulas, &TMarcoDatosEntrada::wwDBNavigator3, &TMarcoDatosEntrada::wwDBEditAbrevAula,
         &TDataMod::TablaAula},
    };
    for (const Pestana& p : pestanas) {
        EditorCampo* abrev = m_->*p.abrev;
        for (bool yaEnElCampo : {false, true}) {
            SCOPED_TRACE(abrev->objectName().toStdString() + (yaEnElCampo ? " from the edit" : " from elsewhere"));
            m_->MostrarPagina(m_->*p.pagina);
            QApplication::setActiveWindow(form_.get());
            if (yaEnElCampo)
                abrev->setFocus();
            QApplication::processEvents();
            db::Cursor& tabla = DataMod->*p.tabla;
            const int antes = tabla.RecordCount();
            QTest::mouseClick((m_->*p.navegador)->BotonNav(NavegadorDatos::Insertar), Qt::LeftButton);
            ASSERT_EQ(tabla.RecordCount(), antes + 1);
            const std::string provisional = tabla.AsString("ABREV");
            ASSERT_FALSE(provisional.empty());
            EXPECT_EQ(Ahora().campo, abrev);
            EXPECT_EQ(abrev->selectedText().toStdString(), provisional);
            Teclear(nullptr, "Z9");
            EXPECT_EQ(abrev->text(), "Z9");
            EXPECT_EQ(tabla.AsString("ABREV"), "Z9");
            // The new record goes, for the next road.
            mensajes_.Espera(ui::IDOK);
            (m_->*p.navegador)->Pulsar(NavegadorDatos::Borrar);
            ASSERT_EQ(tabla.RecordCount(), antes);
        }
    }
}

} // namespace
