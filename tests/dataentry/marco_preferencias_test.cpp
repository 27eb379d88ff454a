// The data window's preference window, summary, colours, error jump and
// record checks: the window follows the current teacher and writes what is
// painted back into the table and into memory, the summary counts the kind
// chosen (and again after a font change), the colour button writes the
// record and memory, a double click on an error opens its record, and a
// repeated abbreviation is warned about.
#include "dataentry/InstalarEntradaDatos.h"
#include "dataentry/TFormColor.h"
#include "dataentry/TFormPref.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/controles/ComboDatos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/NavegadorDatos.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/core/Archivos.h"
#include "platform/core/Rutas.h"
#include "platform/ui/Dialogos.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/MensajesGuion.h"
#include "support/PruebaVentanaDatos.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Fixture for every test below: a model of five days of six periods with one subject name,
// teachers P1 (first cell marked "x") and P2, group 1A, room A1 and one row of MAT for P1, then
// the data window opened on it; a failed assertion here stops the test before any body runs.
class MarcoPreferencias : public prueba::PruebaVentanaDatos {
protected:
    void Preparar() override
    {
        prueba::ReiniciarModelo(5, 6);
        prueba::AnadirNomAsg("MAT");
        prueba::AnadirProf("P1", "x");
        prueba::AnadirProf("P2");
        prueba::Grupo("1A", "1ESO", "A");
        prueba::AnadirAula("A1");
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "3", .sesi = "111"});
        // Both counters are cleared after the model is built so that each test's checks on the
        // modified flag and on the error pane start from zero.
        DatosModificados = 0;
        NumErrores = 0;
        m_ = MostrarVentanaDatos();
        ASSERT_NE(m_, nullptr);
    }

    // Set by Preparar; tests that rebuild the model or reopen the data window point it at the new
    // window, because the old one is gone.
    TMarcoDatosEntrada* m_ = nullptr;
};

TEST_F(MarcoPreferencias, LaVentanaSigueAlProfesorYEscribeLasMarcas)
{
    m_->MostrarPagina(m_->TabProfes);
    ASSERT_NE(m_->FormPref, nullptr);
    TFormPref& f = *m_->FormPref;
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), "Preferencias: P1");
    EXPECT_EQ(f.gridPref->item(0, 0)->text(), "x");
    // P1 has no entries added with AnadirAsigProf, so its list is empty; the rebuild test below
    // adds one and sees a single line.
    EXPECT_EQ(m_->LBAsigProf->count(), 0);

    // Only the table cursor is moved: the preference window follows the record by itself, with no
    // call on the window.
    DataMod->TablaProf.Next();
    EXPECT_EQ(f.windowTitle(), "Preferencias: P2");
    f.gridPref->setCurrentCell(1, 2); // Tuesday, second period
    f.TeclaCelda('z');
    // The one key fills two slots, so the cursor skips column 3 and lands on column 4.
    EXPECT_EQ(f.gridPref->currentColumn(), 4) << "moves to the next shown column";
    // Until the grid is left, the painted marks live only in the grid; this call copies them into
    // ListaProf and the CUAD1 field.
    f.gridPrefExit();
    // Row 1, column 2 maps to slot 1 × 12 + 2 = 14, so slots 14 and 15 must both read 'z' in
    // memory and in CUAD1.
    const int hueco = 1 * 12 + 2;
    EXPECT_EQ(ListaProf[1].Cuadro[hueco], 'z');
    EXPECT_EQ(ListaProf[1].Cuadro[hueco + 1], 'z');
    EXPECT_EQ(DataMod->TablaProf.AsString("CUAD1").substr(hueco, 2), "zz");
    EXPECT_EQ(std::string(ListaProf[0].Cuadro, 2), "x.") << "the other teacher untouched";

    // Closed by the user: the toggle goes off; the menu item shows it again.
    f.close();
    // Closing clears the toggle, so a later page change does not reopen the window until the menu
    // item sets it again.
    EXPECT_EQ(m_->VerPreferencias, 0);
    EXPECT_FALSE(f.isVisible());
    m_->PreferenciasClick();
    EXPECT_TRUE(f.isVisible());
    // Moving to the subject-name page hides the window, while the teacher, group and room pages
    // keep it visible, as the navigator test shows.
    m_->MostrarPagina(m_->TabNomAsg);
    EXPECT_FALSE(f.isVisible());
}

// A teacher's ten codes whose text passes 80 characters, in a day of twelve
// periods: the window shows them all, and ten typed at the longest an item
// can be (eleven characters, "½" typed as '"') reach the table and memory.
TEST_F(MarcoPreferencias, DiezCodigosLargosPasanEnterosPorLaVentana)
{
    // The data window was built from the fixture's model, so it is closed before the model is
    // replaced.
    form_->CerrarVentanasHijas();
    prueba::ReiniciarModelo(5, 12);
    // Half periods are switched on so that values such as "10½" are accepted.
    MediasHoras = 1;
    const auto veces = [](const char* s) { return prueba::Repetido(s, 10); };
    prueba::AnadirNomAsg("MAT");
    // The stored code string is repeated ten times, and the edit must show the text form repeated
    // ten times, past 80 characters.
    prueba::AnadirProf("P1", "", veces("AxDH").c_str()); // ten "Lx(10,12)"
    prueba::Grupo("1A", "1ESO", "A");
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .nhoras = "3", .sesi = "111"});
    m_ = MostrarVentanaDatos();
    ASSERT_NE(m_, nullptr);
    m_->MostrarPagina(m_->TabProfes);
    ASSERT_NE(m_->FormPref, nullptr);
    TFormPref& f = *m_->FormPref;
    EXPECT_EQ(f.EditPref->text().toStdString(), veces("Lx(10,12)"));
    // Leaving the edit without typing must write back the same ten codes unchanged.
    ASSERT_TRUE(f.EditPrefExit());
    EXPECT_STREQ(ListaProf[0].PREF, veces("AxDH").c_str());

    f.EditPref->setFocus();
    f.EditPref->selectAll();
    // Each '"' typed appears in the edit as "½"; memory keeps the code form, while the table keeps
    // the text with byte 0xBD.
    QTest::keyClicks(f.EditPref, QString::fromStdString(veces("Mz(10\",11\")")));
    EXPECT_EQ(f.EditPref->text(), QString::fromUtf8(veces("Mz(10½,11½)").c_str()));
    ASSERT_TRUE(f.EditPrefExit());
    EXPECT_STREQ(ListaProf[0].PREF, veces("BzEG").c_str());
    EXPECT_EQ(DataMod->TablaProf.AsString("PREF"), veces("Mz(10\xBD,11\xBD)"));
    EXPECT_EQ(DatosModificados, 1);
    DatosModificados = 0;
}

TEST_F(MarcoPreferencias, LaVentanaCabeLaLineaDeRecuentoDeLaSemanaMayor)
{
    // A week of 7 days of 20 periods: 140.0 hours available; without half
    // periods the grid is at its narrowest.
    form_->CerrarVentanasHijas();
    // Seven days of twenty periods give 140 periods, the "Disp:140.0" of the count line.
    prueba::ReiniciarModelo(7, 20);
    MediasHoras = 0;
    {
        // Made for the week: room for three-digit figures from the start.
        TFormPref f(nullptr);
        // A window built before any teacher exists must already be wide enough for three-digit
        // figures in every slot of the line.
        EXPECT_GE(f.width(), f.STRecuento->fontMetrics().horizontalAdvance("Tot:100.0 Real:100.0 Disp:140.0 "));
    }
    prueba::AnadirNomAsg("MAT");
    prueba::AnadirProf("P1");
    prueba::Grupo("1A", "1ESO", "A");
    // The single row's 25 hours give both Tot and Real 25.0.
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .nhoras = "25", .sesi = "5555"});
    m_ = MostrarVentanaDatos();
    ASSERT_NE(m_, nullptr);
    m_->MostrarPagina(m_->TabProfes);
    ASSERT_NE(m_->FormPref, nullptr);
    QLabel* linea = m_->FormPref->STRecuento;
    EXPECT_EQ(linea->text(), "Tot:25.0 Real:25.0 Disp:140.0 ");
    const int texto = linea->fontMetrics().horizontalAdvance(linea->text());
    EXPECT_GE(linea->width(), texto);
    // The line starts at the label's left edge, so the window must reach that offset plus the
    // text's width, not just the text's width.
    EXPECT_GE(m_->FormPref->width(), linea->geometry().left() + texto);
}

TEST_F(MarcoPreferencias, SobreLaVentanaDeDatosMaximizadaDejaLibreElNavegador)
{
    // Maximizing the data window is what leaves the preference window no free spot except around
    // the navigators.
    m_->showMaximized();
    QApplication::processEvents();
    // Member pointers let one loop check the three pages that show the preference window, each
    // with its own navigator.
    const struct {
        QWidget* TMarcoDatosEntrada::*pagina;
        NavegadorDatos* TMarcoDatosEntrada::*navegador;
    } pestanas[] = {
        {&TMarcoDatosEntrada::TabProfes, &TMarcoDatosEntrada::wwDBNavigator1},
        {&TMarcoDatosEntrada::TabGrupos, &TMarcoDatosEntrada::wwDBNavigator2},
        {&TMarcoDatosEntrada::TabAulas, &TMarcoDatosEntrada::wwDBNavigator3},
    };
    for (const auto& p : pestanas) {
        m_->MostrarPagina(m_->*p.pagina);
        QApplication::processEvents();
        ASSERT_NE(m_->FormPref, nullptr);
        ASSERT_TRUE(m_->FormPref->isVisible());
        NavegadorDatos* n = m_->*p.navegador;
        SCOPED_TRACE(n->objectName().toStdString());
        // The preference window is a top-level window whose frame is in screen coordinates, so the
        // navigator's rectangle is mapped to the screen too.
        const QRect navegador(n->mapToGlobal(QPoint(0, 0)), n->size());
        EXPECT_FALSE(m_->FormPref->frameGeometry().intersects(navegador));
        const QRect area(form_->ClientArea->mapToGlobal(QPoint(0, 0)), form_->ClientArea->size());
        EXPECT_TRUE(area.contains(m_->FormPref->pos())) << "still in the main window";
    }
}

TEST_F(MarcoPreferencias, ElResumenCuentaLaClaseElegidaTambienTrasCambiarLaFuente)
{
    m_->MostrarPagina(m_->TabResPref);
    // Kind 3 is chosen; the table has 9 rows, and row 3, column 1 reads "1/1" with P1's mark in
    // place.
    m_->BResPrefClick(3);
    ASSERT_EQ(m_->SGResPref->rowCount(), 9);
    EXPECT_EQ(m_->SGResPref->item(3, 1)->text(), "1/1");
    EXPECT_EQ(m_->SGResPref->item(1, 0)->text(), "Hora");
    // Another count after the teacher's mark is gone, through the font change.
    ListaProf[0].Cuadro[0] = '.';
    m_->RefrescarPaginaConFuente();
    EXPECT_EQ(m_->SGResPref->item(3, 1)->text(), "2/0");
    // A larger screen font: its rows hold the font's line whole.
    const int antes = FuentePantalla.Tamano;
    FuentePantalla.Tamano = 24;
    m_->RefrescarPaginaConFuente();
    EXPECT_EQ(m_->SGResPref->font().pointSize(), 24);
    EXPECT_GE(m_->SGResPref->rowHeight(3), QFontMetrics(m_->SGResPref->font()).height());
    FuentePantalla.Tamano = antes;
}

TEST_F(MarcoPreferencias, ElColorDeUnaAsignaturaLlegaALaTablaYALaMemoria)
{
    m_->MostrarPagina(m_->TabNomAsg);
    // The executor answers the modal colour dialog in place of a user: row 6 of the background
    // list and style 7, then OK, so BColorAsigClick takes the values.
    ui::EjecutorModalTemporal ejecutor([](QDialog& d) {
        auto& c = dynamic_cast<TFormColor&>(d);
        EXPECT_EQ(c.windowTitle(), "Color de la asignatura en el horario");
        c.fcColorListFondo->setCurrentRow(6);
        c.fcColorListFondoDblClick();
        c.ComboBoxEstilo->setCurrentIndex(7);
        c.ComboBoxEstiloChange();
        return ui::mrOk;
    });
    m_->BColorAsigClick();
    // Row 6 is expected to give 0x00FF00, written as a decimal string into COLORFONDO, into
    // ListaNomAsg and onto the sample shape.
    EXPECT_EQ(DataMod->TablaNomAsg.AsString("COLORFONDO"), std::to_string(0x00FF00));
    EXPECT_EQ(ListaNomAsg[0].COLORFONDO, 0x00FF00);
    EXPECT_EQ(ListaNomAsg[0].ESTILOFOND, 7);
    EXPECT_EQ(m_->ShapeMuestra->property("fondo").toInt(), 0x00FF00);
}

TEST_F(MarcoPreferencias, UnErrorAbreSuRegistro)
{
    // The first entry has record and field -1, a heading that opens nothing; the cursor is
    // therefore moved past it before the first double click.
    AnadirError("EN PROFESORES: ", "PROFES", -1, -1);
    AnadirError("P2 repetido", "PROFES", 1, 0);
    AnadirError("Nombre", "NOMASG", 0, 2);
    db::Cursor& e = DataMod->TablaErrores;
    e.First();
    e.Next();
    m_->gridErroresDblClick();
    EXPECT_EQ(m_->PaginaActiva(), m_->TabProfes);
    EXPECT_EQ(DataMod->TablaProf.AsString("ABREV"), "P2");
    EXPECT_EQ(m_->FormPref->windowTitle(), "Preferencias: P2");
    e.Next();
    m_->gridErroresDblClick();
    EXPECT_EQ(m_->PaginaActiva(), m_->TabNomAsg);
    // The error's field 2 lands on field definition 3 of the subject-name table.
    EXPECT_EQ(m_->DBGridNomAsg->CampoActivo(), DataMod->TablaNomAsg.FieldDef(3).nombre);
}

TEST_F(MarcoPreferencias, UnaAbreviaturaRepetidaSeAvisa)
{
    m_->MostrarPagina(m_->TabProfes);
    db::Cursor& t = DataMod->TablaProf;
    // The last record is P2; renaming it P1 makes a duplicate of the first teacher.
    t.Last();
    t.Edit();
    t.SetAsString("ABREV", "P1");
    // The expected box is queued before the exit; Agotado then proves it was shown and answered.
    mensajes_.Espera(ui::IDOK, "Este profesor ya existe.");
    m_->wwDBEditAbrevProfExit();
    EXPECT_TRUE(mensajes_.Agotado());
    // The warning does not revert the edit: the cursor still holds the duplicate.
    EXPECT_EQ(t.AsString("ABREV"), "P1") << "nothing is changed";
}

TEST_F(MarcoPreferencias, TrasReconstruirLasTablasElMismoNumeroEsOtroRegistro)
{
    prueba::AnadirAsigProf("MAT", "1ESO", "A", {{"P1", 1}});
    m_->MostrarPagina(m_->TabProfes);
    DataMod->TablaProf.Next();
    ASSERT_EQ(m_->FormPref->windowTitle(), "Preferencias: P2");

    // A change of week closes the data window; it comes back built from
    // memory, on the first teacher.
    form_->CerrarVentanasHijas();
    form_->MostrarMarcoDatos(0);
    QApplication::processEvents();
    // The old window was closed, so m_ is taken again from MarcoDatos after the window is rebuilt.
    m_ = dynamic_cast<TMarcoDatosEntrada*>(MarcoDatos);
    ASSERT_NE(m_, nullptr);
    m_->MostrarPagina(m_->TabProfes);
    ASSERT_EQ(m_->LBAsigProf->count(), 1);
    // The entry added for P1 shows as one line with its 3.0 hours, built from memory after the
    // reopen.
    EXPECT_EQ(m_->LBAsigProf->item(0)->text().toStdString(), "1 grupos de MAT niv 1ESO cur A (3.0 h)");

    // The second record again, but of the rebuilt rows: everything follows it.
    DataMod->TablaProf.Next();
    // Record two of the rebuilt rows is P2 again, and both the title and the empty list must
    // follow it, not the old rows.
    EXPECT_EQ(m_->FormPref->windowTitle().toStdString(), "Preferencias: P2");
    EXPECT_EQ(m_->LBAsigProf->count(), 0);
}

TEST_F(MarcoPreferencias, EnLasRejillasDeEstructuraSoloSeSuprimeLinea)
{
    m_->MostrarPagina(m_->TabProfes);
    // The floating window takes the focus when shown, so the main window is made active again
    // before the grid gets the focus.
    m_->PreferenciasClick(); // the floating window would take the focus
    QApplication::processEvents();
    QApplication::setActiveWindow(form_.get());
    // These actions are switched on first, so their being off afterwards proves the grid turned
    // them off.
    for (QAction* a : {m_->Corta, m_->Pega, form_->Copia, form_->Recupera})
        a->setEnabled(true);
    m_->DBGridAsigProf->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(m_->DBGridAsigProf->hasFocus());
    EXPECT_TRUE(m_->Suprime->isEnabled());
    EXPECT_TRUE(form_->Suprime->isEnabled());
    for (QAction* a : {m_->Corta, m_->Copia, m_->Pega, m_->Borra, m_->Recupera, form_->Corta, form_->Copia,
                       form_->Pega, form_->Recupera})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();

    // Leaving the grid for the teacher's name empties its selection.
    DataMod->TablaAsigEstruct.First();
    // A bookmark is put in the selection and Pega is switched on, so leaving the grid has
    // something to clear and something to turn off.
    m_->DBGridAsigProf->Seleccion().push_back(DataMod->TablaAsigEstruct.GetBookmark());
    m_->Pega->setEnabled(true);
    form_->SpeedButtonPega->setEnabled(true);
    m_->wwDBEditNomProf->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(m_->DBGridAsigProf->Seleccion().empty());
    EXPECT_FALSE(m_->Pega->isEnabled());
    EXPECT_FALSE(form_->SpeedButtonPega->isEnabled());
}

TEST_F(MarcoPreferencias, InsertarDejaElFocoEnLaAbreviatura)
{
    struct Caso {
        QWidget* pagina;
        NavegadorDatos* navegador;
        EditorCampo* abreviatura;
    };
    const Caso casos[] = {{m_->TabProfes, m_->wwDBNavigator1, m_->wwDBEditAbrevProf},
                          {m_->TabGrupos, m_->wwDBNavigator2, m_->wwDBEditAbrevGrup},
                          {m_->TabAulas, m_->wwDBNavigator3, m_->wwDBEditAbrevAula}};
    for (const Caso& c : casos) {
        m_->MostrarPagina(c.pagina);
        m_->PageControl->setFocus();
        c.navegador->Pulsar(NavegadorDatos::Insertar);
        QWidget* foco = form_->focusWidget();
        // The abbreviation editor may hand the focus to an inner widget, so a child of it counts
        // too.
        EXPECT_TRUE(foco == c.abreviatura || c.abreviatura->isAncestorOf(foco)) << c.abreviatura->objectName().toStdString();
        // The insert is cancelled so the next page starts with no pending record.
        c.navegador->Cursor()->Cancel();
    }
}

TEST_F(MarcoPreferencias, UnDepartamentoNuevoEntraUnaVezYLaCajaLoOfrece)
{
    m_->MostrarPagina(m_->TabProfes);
    db::Cursor& t = DataMod->TablaProf;
    db::Cursor& d = DataMod->TablaDepart;
    // Counts rows of the department table named "Ciencias"; it moves that table's cursor through
    // every record.
    auto veces = [&d] {
        int n = 0;
        for (d.First(); !d.Eof(); d.Next())
            n += d.AsString("DEP") == "Ciencias";
        return n;
    };
    t.Edit();
    t.SetAsString("DEPART", "Ciencias");
    t.Post();
    EXPECT_EQ(veces(), 1);
    EXPECT_GE(m_->wwDBLookupDepartProf->findText("Ciencias"), 0) << "offered without reopening the list";
    t.Edit();
    // Posting again with the same department must not add a second row.
    t.Post();
    EXPECT_EQ(veces(), 1);
}

TEST_F(MarcoPreferencias, AlRedimensionarVuelvenLosBotonesYSeAplicaElPanelDeErrores)
{
    // The min/max buttons are removed first, so the check after the resize shows the resize put
    // them back.
    m_->setWindowFlags(m_->windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    m_->show();
    NumErrores = 0;
    m_->FijarSplitErrores(m_->height() - 300);
    m_->resize(m_->width() - 20, m_->height() - 20);
    QApplication::processEvents();
    EXPECT_TRUE(m_->windowFlags().testFlags(Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint));
    // With no errors, the resize moves the splitter to the full height, closing the pane.
    EXPECT_EQ(m_->PosicionSplitErrores(), m_->height()) << "no errors: the pane closes";

    // The error splitter's own resize only ever opens the pane.
    const int alto = m_->height();
    struct Caso {
        int errores, antes, despues;
    };
    // One error with the pane closed opens it 150 short of the full height; an open pane stays
    // where it is with one error or with none, since this resize never closes it.
    for (const Caso& c : {Caso{1, alto, alto - 150}, Caso{1, alto - 300, alto - 300}, Caso{0, alto - 300, alto - 300}}) {
        NumErrores = c.errores;
        m_->FijarSplitErrores(c.antes);
        m_->SplitErroresResize();
        EXPECT_EQ(m_->PosicionSplitErrores(), c.despues) << c.errores << " " << c.antes;
    }
}

} // namespace
