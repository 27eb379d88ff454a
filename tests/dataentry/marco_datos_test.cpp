// The data window: built from the data set or from the tables, the commit of
// the active tab (tab change, deactivation, close, before a save), the
// locks while a solution is in memory, the error pane, removed rows marking
// the data as modified, the comment tab and the window's placement.
#include "dataentry/InstalarEntradaDatos.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Regenerar.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/MemoDatos.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/NavegadorDatos.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/core/Archivos.h"
#include "platform/core/Rutas.h"
#include "platform/ui/Mensajes.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/EstadosGuardados.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/MensajesGuion.h"
#include "support/PruebaVentanaDatos.h"
#include "support/ModeloPrueba.h"
#include "support/Ventanas.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QToolBar>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QMdiArea>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

void Teclear(QWidget* w, const QString& texto)
{
    for (QChar c : texto) {
        QKeyEvent pulsada(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pulsada);
    }
}

class MarcoDatosPrueba : public prueba::PruebaVentanaDatos {
protected:
    void Preparar() override
    {
        prueba::ReiniciarModelo();
        prueba::AnadirNomAsg("MAT", 3, "Matem\xE1ticas");
        prueba::AnadirNomAsg("LEN", 2, "Lengua");
        prueba::AnadirProf("P1");
        std::strcpy(ListaProf[0].NOMBRE, "Ana");
        prueba::AnadirProf("P2");
        std::strcpy(ListaProf[1].NOMBRE, "Luis");
        prueba::Grupo("1A", "1ESO", "A");
        prueba::AnadirAula("A1");
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "3", .sesi = "111"});
        prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "A1", .nhoras = "2", .sesi = "11"});
        DatosModificados = 0;
        SolucionRegenerada = 1;
        NumErrores = 0;
    }

    TMarcoDatosEntrada* Abrir(int desdeTablas = 0) { return MostrarVentanaDatos(desdeTablas); }
    void Activar(QMdiSubWindow* v)
    {
        form_->ClientArea->setActiveSubWindow(v);
        QApplication::processEvents();
    }
    // Changes the current teacher's name through the table, as the grid does.
    void RenombrarProfesor(int fila, const char* nombre)
    {
        db::Cursor& t = DataMod->TablaProf;
        t.First();
        t.MoveBy(fila);
        t.Edit();
        t.SetAsString("NOMBRE", nombre);
        ASSERT_TRUE(t.Post());
    }
};

} // namespace

TEST_F(MarcoDatosPrueba, DesdeLaMemoriaLlenaLasTablasYMuestraLosNombresDeAsignatura)
{
    prueba::EstadoGrabado estado;
    TMarcoDatosEntrada* m = Abrir(0);
    EXPECT_EQ(m->windowTitle(), "Datos");
    EXPECT_EQ(m->PageControl->count(), 10);
    EXPECT_EQ(m->PaginaActiva(), m->TabNomAsg);
    EXPECT_EQ(m->RejillaActiva, m->DBGridNomAsg);
    EXPECT_EQ(m->TablaActiva, &DataMod->TablaNomAsg);
    EXPECT_EQ(m->TablaMaestra, nullptr);
    EXPECT_NE(std::find(estado.textos.begin(), estado.textos.end(), "Construyendo tablas"), estado.textos.end());
    EXPECT_FALSE(estado.Reloj());
    EXPECT_EQ(PaginaModificada, PaginaRecienConstruida);

    EXPECT_EQ(DataMod->TablaNomAsg.RecordCount(), 2);
    EXPECT_EQ(DataMod->TablaProf.RecordCount(), 2);
    EXPECT_EQ(DataMod->TablaAsig.RecordCount(), 2);
    ModeloTablaQt* modelo = m->DBGridNomAsg->Modelo();
    EXPECT_EQ(modelo->rowCount(), 2);
    EXPECT_EQ(modelo->data(modelo->index(0, 3)).toString(), QString::fromUtf8("Matemáticas"));
    EXPECT_EQ(modelo->headerData(4, Qt::Horizontal).toString(), "Pond.");
    // Building the tables marks nothing as modified.
    EXPECT_EQ(DatosModificados, 0);
}

TEST_F(MarcoDatosPrueba, DesdeLasTablasReconstruyeLaMemoriaSinComprobar)
{
    // The tables as an import leaves them: two teachers, one without an
    // abbreviation, which the checks would report.
    Abrir(0);
    form_->CerrarVentanasHijas();
    db::Cursor& t = DataMod->TablaProf;
    t.Open();
    // A new teacher is posted at once with its defaults.
    t.Append();
    t.Edit();
    t.SetAsString("ABREV", "");
    t.SetAsString("NOMBRE", "Sin abreviatura");
    ASSERT_TRUE(t.Post());
    prueba::ReiniciarModelo();
    NumErrores = 0;

    Abrir(1);
    EXPECT_EQ(NumProf, 3);
    EXPECT_STREQ(ListaProf[2].NOMBRE, "Sin abreviatura");
    EXPECT_EQ(NumNomAsg, 2);
    EXPECT_EQ(NumFilasAsig, 2);
    EXPECT_NE(ObtenerClaveAsig(0), nullptr);
    EXPECT_EQ(NumErrores, 0);
    EXPECT_EQ(ComprobacionActiva, 1);
}

TEST_F(MarcoDatosPrueba, CambiarDePestanaConfirmaLaQueSeDeja)
{
    TMarcoDatosEntrada* m = Abrir();
    m->MostrarPagina(m->TabProfes);
    EXPECT_EQ(m->TablaActiva, &DataMod->TablaAsigEstruct);
    EXPECT_EQ(m->TablaMaestra, &DataMod->TablaProf);
    EXPECT_EQ(m->RejillaActiva, m->DBGridAsigProf);
    EXPECT_EQ(m->ListaActiva, ListaProf);
    // The first commit after the window was built clears the regeneration
    // flag although nothing was typed.
    EXPECT_EQ(SolucionRegenerada, 0);
    EXPECT_EQ(PaginaModificada, 0);

    // The teacher's name typed into its edit reaches memory when the tab is left.
    SolucionRegenerada = 1;
    DataMod->TablaProf.First();
    m->wwDBEditNomProf->setFocus();
    m->wwDBEditNomProf->selectAll();
    Teclear(m->wwDBEditNomProf, QString::fromUtf8("Ana María"));
    EXPECT_EQ(DataMod->TablaProf.State(), db::Estado::Edicion);
    EXPECT_STREQ(ListaProf[0].NOMBRE, "Ana");
    m->MostrarPagina(m->TabGrupos);
    EXPECT_STREQ(ListaProf[0].NOMBRE, "Ana Mar\xED" "a");
    EXPECT_EQ(DatosModificados, 1);
    EXPECT_EQ(SolucionRegenerada, 0);
    EXPECT_EQ(PaginaModificada, 0);

    // The lower grid of a tab shows the assignment rows of its current record.
    m->MostrarPagina(m->TabProfes);
    DataMod->TablaProf.Last();
    ModeloTablaQt* filas = m->DBGridAsigProf->Modelo();
    ASSERT_EQ(filas->rowCount(), 1);
    EXPECT_EQ(filas->Valor(0, filas->ColumnaDeCampo("ASIG")), "LEN");
    EXPECT_EQ(filas->ColumnaDeCampo("N"), -1);
    EXPECT_EQ(filas->ColumnaDeCampo("PREF"), -1);
    EXPECT_GE(filas->ColumnaDeCampo("PROF"), 0);
}

TEST_F(MarcoDatosPrueba, LosErroresDeLaPestanaDejadaSonLosQueSeMuestran)
{
    TMarcoDatosEntrada* m = Abrir();
    m->MostrarPagina(m->TabProfes);
    // A teacher without an abbreviation: leaving the tab reports it.
    RenombrarProfesor(0, "Ana");
    db::Cursor& t = DataMod->TablaProf;
    t.First();
    t.Edit();
    t.SetAsString("ABREV", "");
    ASSERT_TRUE(t.Post());
    m->MostrarPagina(m->TabAulas);
    EXPECT_NE(NumErrores, 0);
    EXPECT_EQ(m->PosicionSplitErrores(), m->height() - 150);
    EXPECT_GT(DataMod->TablaErrores.RecordCount(), 0);

    // Leaving the rooms tab empties the list first: only the rooms' check
    // (and the assignment rows') speak, and the teacher's error is gone.
    m->MostrarPagina(m->TabAsig);
    DataMod->TablaErrores.First();
    bool profes = false;
    for (; !DataMod->TablaErrores.Eof(); DataMod->TablaErrores.Next())
        profes = profes || DataMod->TablaErrores.AsString("TABLA") == "PROFES";
    EXPECT_FALSE(profes);
}

TEST_F(MarcoDatosPrueba, ReglaDelPanelDeErrores)
{
    TMarcoDatosEntrada* m = Abrir();
    const int alto = m->height();
    struct Caso {
        int errores;
        int antes;
        int despues;
    };
    const Caso casos[] = {
        {0, alto - 300, alto},        // no errors: closed
        {1, alto, alto - 150},        // errors, pane closed: opens 150 high
        {1, alto - 49, alto - 150},   // errors, pane nearly closed: opens
        {1, alto - 50, alto - 50},    // errors, pane already open: stays
        {1, alto - 300, alto - 300},
    };
    for (const Caso& c : casos) {
        m->FijarSplitErrores(c.antes);
        NumErrores = c.errores;
        m->ReglaPanelErrores();
        EXPECT_EQ(m->PosicionSplitErrores(), c.despues) << c.errores << " " << c.antes;
    }
    // The main window's emptying of the errors closes the pane.
    NumErrores = 1;
    m->FijarSplitErrores(alto - 150);
    form_->BorrarErrores();
    EXPECT_EQ(m->PosicionSplitErrores(), alto);
    EXPECT_EQ(m->SplitErrores->sizes().value(1), 0);
}

// The solution is older than the data once a page that changed them is
// copied, not when a window just built copies its untouched pages.
TEST_F(MarcoDatosPrueba, LaSolucionQuedaAnteriorALosDatosSoloCuandoUnaPaginaLosCambia)
{
    SolucionAnteriorADatos = 0;
    TMarcoDatosEntrada* m = Abrir();
    m->MostrarPagina(m->TabProfes);
    EXPECT_EQ(SolucionRegenerada, 0);
    EXPECT_EQ(SolucionAnteriorADatos, 0);
    m->MostrarPagina(m->TabGrupos);
    EXPECT_EQ(SolucionAnteriorADatos, 0);

    m->MostrarPagina(m->TabProfes);
    RenombrarProfesor(1, "Luisa");
    m->MostrarPagina(m->TabGrupos);
    EXPECT_STREQ(ListaProf[1].NOMBRE, "Luisa");
    EXPECT_EQ(SolucionAnteriorADatos, 1);
    SolucionAnteriorADatos = 0;
}

TEST_F(MarcoDatosPrueba, DesactivarConfirmaSoloSiLaPaginaCambio)
{
    TMarcoDatosEntrada* m = Abrir();
    m->MostrarPagina(m->TabProfes);
    RenombrarProfesor(1, "Luisa");
    EXPECT_EQ(PaginaModificada, 1);
    form_->CrearMarcoSoluc();
    Activar(ListaMarcoSoluc[0]);
    EXPECT_STREQ(ListaProf[1].NOMBRE, "Luisa");
    EXPECT_EQ(PaginaModificada, 0);

    // On the subject-name tab a change the page does not know of (nothing
    // was posted through its controls) is not committed by a deactivation.
    Activar(m);
    m->MostrarPagina(m->TabNomAsg);
    db::Cursor& t = DataMod->TablaNomAsg;
    t.DisableControls();
    t.First();
    t.Edit();
    t.SetAsString("NOMBRE", "Otra");
    t.Post();
    t.EnableControls();
    PaginaModificada = 0;
    Activar(ListaMarcoSoluc[0]);
    EXPECT_STREQ(ListaNomAsg[0].NOMBRE, "Matem\xE1ticas");
}

TEST_F(MarcoDatosPrueba, CerrarDesdeElMarcoConfirmaYMinimiza)
{
    TMarcoDatosEntrada* m = Abrir();
    m->MostrarPagina(m->TabProfes);
    RenombrarProfesor(0, "Ana Bel\xE9n");
    m->close();
    QApplication::processEvents();
    EXPECT_EQ(MarcoDatos, m);
    EXPECT_TRUE(m->isMinimized());
    EXPECT_STREQ(ListaProf[0].NOMBRE, "Ana Bel\xE9n");
    EXPECT_EQ(DataMod->TablaProf.RecordCount(), 2);
}

TEST_F(MarcoDatosPrueba, SalvarConfirmaLaPaginaAntesDeEscribir)
{
    TMarcoDatosEntrada* m = Abrir();
    m->MostrarPagina(m->TabProfes);
    RenombrarProfesor(0, "Ana Bel\xE9n");
    const std::string ruta = dir_.filePath("datos.DAT").toStdString();
    ASSERT_EQ(form_->SalvarDatos(ruta), 1);
    EXPECT_EQ(PaginaModificada, 0);
    prueba::ReiniciarModelo();
    ASSERT_EQ(form_->CargarDatos(ruta), 1);
    ASSERT_EQ(NumProf, 2);
    EXPECT_STREQ(ListaProf[0].NOMBRE, "Ana Bel\xE9n");
}

TEST_F(MarcoDatosPrueba, GenerarConfirmaLaPaginaAntesDeEmpezar)
{
    TMarcoDatosEntrada* m = Abrir();
    m->MostrarPagina(m->TabProfes);
    std::string visto;
    form_->InstalarGenerar([&visto](const std::string&) { visto = ListaProf[1].NOMBRE; });
    RenombrarProfesor(1, "Luisa");
    ASSERT_STREQ(ListaProf[1].NOMBRE, "Luis");
    form_->GenerarModo("PonerTodas");
    // The generator starts from the name typed, not from the one before it.
    EXPECT_EQ(visto, "Luisa");
    EXPECT_EQ(PaginaModificada, 0);
}

TEST_F(MarcoDatosPrueba, QuitarFilasMarcaLosDatosComoModificados)
{
    TMarcoDatosEntrada* m = Abrir();
    // A teacher without assignment rows, removed with the navigator.
    m->MostrarPagina(m->TabProfes);
    db::Cursor& t = DataMod->TablaProf;
    t.Append();
    t.Edit();
    t.SetAsString("ABREV", "P3");
    ASSERT_TRUE(t.Post());
    DatosModificados = 0;
    PaginaModificada = 0;
    t.Last();
    mensajes_.Espera(ui::IDOK, NavegadorDatos::PreguntaBorrar());
    m->wwDBNavigator1->Pulsar(NavegadorDatos::Borrar);
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(DatosModificados, 1);
    EXPECT_EQ(PaginaModificada, 1);

    // An assignment row removed from its grid.
    m->MostrarPagina(m->TabAsig);
    DatosModificados = 0;
    DataMod->TablaAsig.First();
    mensajes_.Espera(ui::IDOK, NavegadorDatos::PreguntaBorrar());
    m->DBGridAsig->BorrarRegistroActual();
    EXPECT_EQ(DataMod->TablaAsig.RecordCount(), 1);
    EXPECT_EQ(DatosModificados, 1);
    m->MostrarPagina(m->TabNomAsg);
    EXPECT_EQ(NumFilasAsig, 1);
    EXPECT_STREQ(ObtenerFilaAsig(0)->ASIG, "LEN");
}

TEST_F(MarcoDatosPrueba, BloqueosMientrasHaySolucion)
{
    TMarcoDatosEntrada* m = Abrir();
    struct Estado {
        int fijas;
        bool teclado, abreviaturas, insertarBorrar;
    };
    auto leer = [&] {
        bool abreviaturas = m->wwDBEditAbrevProf->isEnabled() && m->wwDBEditAbrevGrup->isEnabled() &&
                            m->wwDBEditAbrevAula->isEnabled();
        bool botones = true;
        for (NavegadorDatos* n : {m->wwDBNavigator1, m->wwDBNavigator2, m->wwDBNavigator3})
            botones = botones && !n->BotonNav(NavegadorDatos::Insertar)->isHidden() &&
                      !n->BotonNav(NavegadorDatos::Borrar)->isHidden();
        return Estado{m->DBGridNomAsg->ColumnasFijas(), m->DBGridNomAsg->InsertarYBorrar(), abreviaturas, botones};
    };
    Estado e = leer();
    EXPECT_EQ(e.fijas, 1);
    EXPECT_TRUE(e.teclado && e.abreviaturas && e.insertarBorrar);
    EXPECT_TRUE(m->DBGridNomAsg->EnterSiguienteColumna());

    HaySolucion = 1;
    form_->CrearMarcoSoluc();
    Activar(ListaMarcoSoluc[0]);
    Activar(m);
    e = leer();
    EXPECT_EQ(e.fijas, 2);
    EXPECT_FALSE(e.teclado || e.abreviaturas || e.insertarBorrar);
    // N and ABREV cannot be edited.
    ModeloTablaQt* modelo = m->DBGridNomAsg->Modelo();
    EXPECT_FALSE(modelo->flags(modelo->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(modelo->flags(modelo->index(0, 2)) & Qt::ItemIsEditable);

    HaySolucion = 0;
    Activar(ListaMarcoSoluc[0]);
    Activar(m);
    e = leer();
    EXPECT_EQ(e.fijas, 1);
    EXPECT_TRUE(e.teclado && e.abreviaturas && e.insertarBorrar);
}

TEST_F(MarcoDatosPrueba, PestanaDeComentarios)
{
    TMarcoDatosEntrada* m = Abrir();
    std::memset(ComentarioDatos, 0, TAM_COMENTARIO);
    std::strcpy(ComentarioDatos, "Primera\r\nSegunda\r\n");
    m->MostrarPagina(m->TabComent);
    // A trailing line break shows no empty last line.
    EXPECT_EQ(m->MemoComent->NumLineas(), 2);
    EXPECT_FALSE(form_->MenuItem12->isEnabled());
    // As the tool bar shows them once it has laid its widgets out again.
    const auto fuentesALaVista = [this] {
        QToolBar* barra = form_->SpeedBarDatos;
        barra->resize(barra->width() + 1, barra->height());
        QApplication::processEvents();
        return form_->OvcFontComboBox->isVisible() || form_->OvcComboSizeFontBox->isVisible();
    };
    EXPECT_FALSE(fuentesALaVista());

    // Shown and left unedited, the comment stays as it is stored (its last
    // line break too).
    m->MostrarPagina(m->TabNomAsg);
    EXPECT_TRUE(fuentesALaVista());
    EXPECT_STREQ(ComentarioDatos, "Primera\r\nSegunda\r\n");

    // An edited memo's text, as much as the buffer holds, then zero bytes.
    m->MostrarPagina(m->TabComent);
    m->MemoComent->FijarTexto(std::string(1300, 'x'));
    m->MemoComent->document()->setModified(true);
    m->MostrarPagina(m->TabNomAsg);
    EXPECT_EQ(std::string(ComentarioDatos, TAM_COMENTARIO), std::string(TAM_COMENTARIO, 'x'));

    m->MostrarPagina(m->TabComent);
    m->MemoComent->FijarTexto("");
    m->MemoComent->document()->setModified(true);
    m->CargarPaginaActiva();
    EXPECT_EQ(std::string(ComentarioDatos, TAM_COMENTARIO), std::string(TAM_COMENTARIO, '\0'));

    // Typed, then a paste that does not fit: the paste keeps what fits, as
    // the solution window's comments do, and the typing stays.
    m->MostrarPagina(m->TabComent);
    m->MemoComent->setFocus();
    QTest::keyClicks(m->MemoComent, QString(30, QLatin1Char('t')));
    QApplication::clipboard()->setText(QString(1199, QLatin1Char('p')));
    QTest::keyClick(m->MemoComent, Qt::Key_V, Qt::ControlModifier);
    m->MostrarPagina(m->TabNomAsg);
    EXPECT_EQ(std::string(ComentarioDatos, TAM_COMENTARIO), std::string(30, 't') + std::string(1169, 'p') + '\0');
    EXPECT_EQ(DatosModificados, 1);
}

TEST_F(MarcoDatosPrueba, ConfirmarElResumenDePreferenciasNoCopiaNadaPeroLimpiaLasMarcas)
{
    TMarcoDatosEntrada* m = Abrir();
    m->MostrarPagina(m->TabResPref);
    RenombrarProfesor(0, "Cambiada");
    SolucionRegenerada = 1;
    m->CargarPaginaActiva();
    EXPECT_STREQ(ListaProf[0].NOMBRE, "Ana");
    EXPECT_EQ(PaginaModificada, 0);
    EXPECT_EQ(SolucionRegenerada, 0);
}

TEST_F(MarcoDatosPrueba, ColocacionGuardada)
{
    struct Caso {
        Rectangulo rect;
        int medida;
        QRect esperado;
        int divisor;
    };
    const int alto = form_->height() - form_->menuWidget()->height() - 70;
    const Caso casos[] = {
        {{10, 20, 299, 500}, 199, QRect(0, 0, 640, alto), 450},
        {{10, 20, 500, 299}, 200, QRect(0, 0, 640, alto), 200},
        {{10, 20, 610, 420}, 300, QRect(10, 20, 600, 400), 300},
    };
    for (const Caso& c : casos) {
        RectDatos = c.rect;
        MedidasDatos[0] = c.medida;
        TMarcoDatosEntrada* m = Abrir();
        EXPECT_EQ(m->geometry(), c.esperado);
        int32_t medidas[6];
        m->MedidasSplitters(medidas);
        EXPECT_EQ(medidas[0], c.divisor);
        EXPECT_EQ(medidas[4], 615);
        form_->CerrarVentanasHijas();
    }
}

TEST_F(MarcoDatosPrueba, EnSuTamanoPorDefectoLosPanelesMuestranSusTextosEnteros)
{
    // The default placement is 640 pixels wide: the panels above the cross
    // table and the summary grid scroll sideways rather than squeeze.
    TMarcoDatosEntrada* m = Abrir();
    ASSERT_EQ(m->width(), 640);
    for (auto [pagina, panel] : {std::pair{m->TabPGA, "PanelPGA"}, {m->TabResPref, "PanelResPref"}}) {
        SCOPED_TRACE(panel);
        m->MostrarPagina(pagina);
        QApplication::processEvents();
        auto* p = m->findChild<QWidget*>(panel);
        ASSERT_NE(p, nullptr);
        const std::vector<std::string> defectos = prueba::Defectos(*p, 0, 0);
        EXPECT_TRUE(defectos.empty()) << ::testing::PrintToString(defectos);
    }
    // Every page whole too: column titles, the grid corner's filter button.
    for (QWidget* pagina : {m->TabNomAsg, m->TabProfes, m->TabGrupos, m->TabAulas, m->TabPGA, m->TabAsig,
                            m->TabAsigProf, m->TabConex, m->TabResPref}) {
        SCOPED_TRACE(m->PageControl->tabText(m->PageControl->indexOf(pagina)).toStdString());
        m->MostrarPagina(pagina);
        QApplication::processEvents();
        const std::vector<std::string> defectos = prueba::Defectos(*pagina, 0, 0);
        EXPECT_TRUE(defectos.empty()) << ::testing::PrintToString(defectos);
    }
}

TEST_F(MarcoDatosPrueba, LasCasillasDeArribaMuestranEnteroElValorMasAnchoDeSuCampo)
{
    // At the window's default size, each edit above a tab's grid holding a
    // code shows its field's length of the widest capital without
    // scrolling, and one holding a number its every figure with a sign;
    // names scroll.
    TMarcoDatosEntrada* m = Abrir();
    const struct {
        QWidget* pagina;
        db::Cursor* tabla;
    } pestanas[] = {{m->TabProfes, &DataMod->TablaProf}, {m->TabGrupos, &DataMod->TablaGrup},
                    {m->TabAulas, &DataMod->TablaAula}};
    int probadas = 0;
    for (const auto& p : pestanas) {
        m->MostrarPagina(p.pagina);
        QApplication::processEvents();
        // The edits have no meta-object of their own.
        for (QLineEdit* l : p.pagina->findChildren<QLineEdit*>()) {
            auto* e = dynamic_cast<EditorCampo*>(l);
            const int campo = e ? p.tabla->FieldIndex(e->Campo()) : -1;
            if (campo < 0 || !e->isVisible())
                continue;
            const db::DefCampo& def = p.tabla->FieldDef(campo);
            const QString mayor = db::EsNumerico(def.tipo) ? QLatin1Char('-') + QString(def.ancho - 1, QLatin1Char('8'))
                                  : def.ancho <= 8        ? QString(def.ancho, QLatin1Char('W'))
                                                          : QString();
            if (mayor.isEmpty())
                continue;
            SCOPED_TRACE(e->objectName().toStdString() + " " + mayor.toStdString());
            ++probadas;
            // Where the first character stands when nothing is scrolled...
            e->setText(QString());
            e->grab();
            const int inicio = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
            // ...and where it stands once the value is laid out with the
            // cursor after its last character.
            e->setText(mayor);
            e->setCursorPosition(mayor.size());
            e->grab();
            e->setCursorPosition(0);
            EXPECT_EQ(e->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(), inicio) << "scrolled: its first characters are cut";
        }
    }
    EXPECT_GE(probadas, 12);
}

TEST_F(MarcoDatosPrueba, LaComillaDobleEscribeMedio)
{
    TMarcoDatosEntrada* m = Abrir();
    m->MostrarPagina(m->TabAsig);
    DataMod->TablaAsig.First();
    EditorCampo* sesiones = m->wwDBEditSesiones;
    sesiones->setText("");
    Teclear(sesiones, "1\"1");
    EXPECT_EQ(DataMod->TablaAsig.AsString("SESI"), "1\xBD" "1");
    // The same in the five grids of assignment rows, and no other key changes.
    for (RejillaDatos* r : {m->DBGridAsigProf, m->DBGridAsigGrup, m->DBGridAsigAula, m->DBGridConex, m->DBGridAsig}) {
        ASSERT_TRUE(r->FiltroTeclas) << r->objectName().toStdString();
        EXPECT_EQ(r->FiltroTeclas('"'), QChar(0xBD));
        EXPECT_EQ(r->FiltroTeclas('1'), QChar('1'));
    }
    EXPECT_FALSE(m->DBGridNomAsg->FiltroTeclas);
}

TEST_F(MarcoDatosPrueba, TrasRecuperarUnEstadoLaRejillaDeNombresEmpiezaPorElNumero)
{
    std::snprintf(FicheroDatos, sizeof FicheroDatos, "%s",
                  core::Combinar(dir_.path().toStdString(), "CURSO.DAT").c_str());
    Abrir();
    HaySolucion = 1;
    ObtenerSesion(0)->Hueco = LIBRE; // its one session waits unplaced
    form_->CrearMarcoSoluc();
    Activar(ListaMarcoSoluc[0]);
    ASSERT_EQ(SalvarEstadoActual(), 1);
    DatosModificados = 0;
    SolucionModificada = 0;

    // The data window is built again while a solution window is open.
    ASSERT_EQ(RecuperarEstado(1), 1);
    QApplication::processEvents();
    auto* m = dynamic_cast<TMarcoDatosEntrada*>(MarcoDatos);
    ASSERT_NE(m, nullptr);
    Activar(m);
    RejillaDatos* r = m->DBGridNomAsg;
    EXPECT_EQ(r->Modelo()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("Nº"));
    EXPECT_EQ(r->columnViewportPosition(0), 0);
    EXPECT_EQ(r->horizontalScrollBar()->value(), 0);
}

// Maximised, its settings written, the program started again: the data
// window opens maximised from the settings and fits the area, so that the
// bottom of every grid (its last record after Ctrl+End, its horizontal
// scroll bar) and the error splitter's handle are seen. The example school
// has grids longer than the window.
TEST_F(MarcoDatosPrueba, AbiertaMaximizadaDesdeLaConfiguracionCabeEnElArea)
{
    const std::string ruta = core::Combinar(dir_.path().toStdString(), "instituto.DAT");
    ASSERT_TRUE(core::Copiar(std::string(MORVADIN_SOURCE_DIR) + "/examples/instituto.DAT", ruta));
    ASSERT_EQ(CargarDatos(ruta), 1);
    std::strcpy(FicheroDatos, ruta.c_str());
    TMarcoDatosEntrada* m = Abrir();
    m->showMaximized();
    QApplication::processEvents();
    form_->SalvarConfiguracion(2);
    form_->CerrarVentanasHijas();
    VentanaDatosMax = 0;
    form_->CargarConfiguracion(2);
    ASSERT_EQ(VentanaDatosMax, 1);

    m = Abrir();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->isMaximized());
    QWidget* area = form_->ClientArea->viewport();
    EXPECT_EQ(m->geometry(), area->rect());
    auto visible = [area](const QWidget* w) {
        return area->rect().contains(QRect(w->mapTo(area, QPoint(0, 0)), w->size()));
    };
    // The error pane is closed: its splitter's handle lies at the bottom
    // (the handle's grab area may reach a pixel past the bar).
    const QWidget* asa = m->SplitErrores->handle(1);
    EXPECT_LT(asa->mapTo(area, QPoint(0, asa->height() / 2)).y(), area->height());
    for (auto [pagina, rejilla] : {std::pair{m->TabNomAsg, m->DBGridNomAsg}, {m->TabAsig, m->DBGridAsig}}) {
        SCOPED_TRACE(rejilla->objectName().toStdString());
        m->MostrarPagina(pagina);
        QApplication::processEvents();
        rejilla->setFocus();
        QTest::keyClick(rejilla, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(rejilla->currentIndex().row(), rejilla->model()->rowCount() - 1);
        if (rejilla == m->DBGridAsig) {
            EXPECT_GT(rejilla->verticalScrollBar()->value(), 0); // longer than the window
        }
        EXPECT_TRUE(visible(rejilla));
        if (rejilla->horizontalScrollBar()->isVisible()) {
            EXPECT_TRUE(visible(rejilla->horizontalScrollBar()));
        }
        const QRect actual = rejilla->visualRect(rejilla->currentIndex());
        EXPECT_TRUE(rejilla->viewport()->rect().contains(actual));
        EXPECT_TRUE(area->rect().contains(QRect(rejilla->viewport()->mapTo(area, actual.topLeft()), actual.size())));
    }
    form_->CerrarVentanasHijas();
    FicheroDatos[0] = '\0';
}
