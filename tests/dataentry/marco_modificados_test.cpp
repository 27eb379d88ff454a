// What marks the data as modified in the data window: every command that
// changes the data does, through the real widgets, and leaving the program
// then asks to save; moving through the data, visiting its tabs and opening
// its dialogs without changing anything does not, and leaving asks nothing.
#include "dataentry/PaginaPGA.h"
#include "dataentry/TFormBuscar.h"
#include "dataentry/TFormCambioIdioma.h"
#include "dataentry/TFormColor.h"
#include "dataentry/TFormParaGen.h"
#include "dataentry/TFormPref.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/MemoDatos.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/NavegadorDatos.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/grid/RejillaDibujo.h"
#include "platform/ui/Dialogos.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"
#include "support/PruebaVentanaDatos.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Returns the widget that now has the keyboard focus, so a second key reaches whatever the first
// key moved the focus to, such as the cell editor the first key opened. It needs the main form
// active, which Abrir ensures.
QWidget* Foco() { return QApplication::focusWidget(); }

// Each case gets a fresh window from Abrir. NombresDias is global: Preparar copies it into dias_
// and TearDown copies it back, so anything a case writes into it through the label dialog is
// undone before the next test.
class MarcoModificados : public prueba::PruebaVentanaDatos {
protected:
    // Subjects MAT LEN, teachers P1 Zoe, P2 Ana, groups 1A 1B, rooms A1 A2;
    // rows MAT 1A P1 A1, LEN 1B P2 A2, tied by connection 1.
    void Preparar() override { std::memcpy(dias_, NombresDias, sizeof dias_); }
    void TearDown() override
    {
        // The day names are put back before the base fixture's own teardown runs.
        std::memcpy(NombresDias, dias_, sizeof dias_);
        PruebaVentanaDatos::TearDown();
    }
    // A fresh data window over the data set, nothing modified.
    TMarcoDatosEntrada* Abrir()
    {
        // Child windows left from the previous case are closed before the model they show is
        // rebuilt below.
        form_->CerrarVentanasHijas();
        prueba::ReiniciarModelo(5, 6);
        prueba::AnadirNomAsg("MAT");
        prueba::AnadirNomAsg("LEN");
        prueba::AnadirProf("P1");
        // The names run opposite to the abbreviations. P1 Zoe, P2 Ana are already in order by
        // abbreviation, so sorting by abbreviation changes nothing, while sorting by name gives
        // Ana, Zoe and reorders the records.
        std::strcpy(ListaProf[0].NOMBRE, "Zoe");
        prueba::AnadirProf("P2");
        std::strcpy(ListaProf[1].NOMBRE, "Ana");
        prueba::Grupo("1A", "1ESO", "A");
        prueba::Grupo("1B", "1ESO", "B");
        prueba::AnadirAula("A1");
        prueba::AnadirAula("A2");
        // ASIG runs MAT then LEN, out of order, so sorting by ASIG moves rows. GRUP runs 1A then
        // 1B, already in order, so sorting by GRUP does not.
        prueba::AnadirFilaAsig(
            {.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "2", .sesi = "11", .ncon = 1});
        prueba::AnadirFilaAsig(
            {.asig = "LEN", .grup = "1B", .prof = "P2", .aula = "A2", .nhoras = "2", .sesi = "11", .ncon = 1});
        // Gives the data set a file name before the window is shown.
        std::strcpy(NombreDatos, "instituto.dat");
        TMarcoDatosEntrada* m = MostrarVentanaDatos();
        // The form is made active so that setFocus and QApplication::focusWidget, which Foco uses,
        // act on this window.
        QApplication::setActiveWindow(form_.get());
        // Showing the window may already set the flag, so it is cleared here and only what a case
        // does afterwards counts.
        DatosModificados = 0;
        return m;
    }
    // Leaving the program: true when it asked to save (answered No).
    bool SalirPregunta()
    {
        // A question counts only if it adds a box, so the count is taken before closing.
        const std::size_t antes = mensajes_.Cajas().size();
        // A No answer is scripted only when the flag says the data changed. With the flag clear no
        // answer waits, so any question asked is left unanswered and shows up in Agotado.
        if (DatosModificados)
            mensajes_.Espera(ui::IDNO);
        EXPECT_TRUE(form_->close());
        EXPECT_TRUE(mensajes_.Agotado());
        // close() hid the main form, and the next case's Abrir needs it shown again.
        form_->show();
        if (mensajes_.Cajas().size() == antes)
            return false;
        // True only when a new box appeared and the last one holds the save question; any other
        // message gives false.
        return mensajes_.Cajas().back().texto.find("modificado. \xC2\xBFSalvar?") != std::string::npos;
    }
    static RejillaDatos* EnRejilla(RejillaDatos* g, int fila, const char* campo)
    {
        // The grid takes the focus first so the keys that callers then send to it start an edit in
        // that grid. The column comes from the field name, so the order of columns does not
        // matter.
        g->setFocus();
        g->setCurrentIndex(g->model()->index(fila, g->Modelo()->ColumnaDeCampo(campo)));
        return g;
    }
    TFormBuscar* Buscar(TMarcoDatosEntrada* m, const char* campo, const char* buscado, const char* reemplazo)
    {
        // The find window is opened on the first assignment record and on the chosen column, so
        // the search starts from the top of that column.
        m->MostrarPagina(m->TabAsig);
        DataMod->TablaAsig.First();
        EnRejilla(m->DBGridAsig, 0, campo);
        form_->Busca->trigger();
        auto* f = dynamic_cast<TFormBuscar*>(m->FormBuscar);
        EXPECT_NE(f, nullptr);
        if (f) {
            f->TextoBuscar->setText(buscado);
            f->TextoReemplazar->setText(reemplazo);
        }
        return f;
    }
    static QTableWidget* CuadroPref(TMarcoDatosEntrada* m)
    {
        // The preference table on the teachers' tab, with the focus on its first cell so typed
        // keys land there.
        m->MostrarPagina(m->TabProfes);
        QTableWidget* g = m->FormPref->gridPref;
        g->setFocus();
        g->setCurrentCell(0, 0);
        return g;
    }
    static void SalirDe(QWidget* w)
    {
        // FocusIn then FocusOut are sent straight to the widget, so its handling of being left
        // runs while the real focus never moves.
        QFocusEvent dentro(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &dentro);
        QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &fuera);
    }

    // memcpy copies sizeof dias_ bytes both ways, so this array's shape fixes how much of
    // NombresDias is saved and restored.
    char dias_[7][21] = {};
};

// preparar runs before the flag is cleared, so a step it needs first (the copy before a paste, the
// delete before a recover) is not counted. Only hacer is measured.
struct Caso {
    const char* orden;
    std::function<void(TMarcoDatosEntrada*)> preparar; // may be empty
    std::function<void(TMarcoDatosEntrada*)> hacer;
};

TEST_F(MarcoModificados, CadaOrdenQueCambiaLosDatosLosMarcaYSalirPregunta)
{
    const Caso casos[] = {
        {"un campo tecleado en una rejilla", {},
         [](TMarcoDatosEntrada* m) {
             // The X opens the cell's editor holding the letter, and Return, sent to that editor
             // through Foco, commits it.
             QTest::keyClick(EnRejilla(m->DBGridNomAsg, 0, "NOMBRE"), Qt::Key_X);
             QTest::keyClick(Foco(), Qt::Key_Return);
         }},
        {"un texto que sigue en la celda", {},
         [](TMarcoDatosEntrada* m) { QTest::keyClick(EnRejilla(m->DBGridNomAsg, 0, "NOMBRE"), Qt::Key_X); }},
        {"un numero que sigue en la celda", {},
         [](TMarcoDatosEntrada* m) { QTest::keyClick(EnRejilla(m->DBGridNomAsg, 0, "POND"), Qt::Key_3); }},
        {"un profesor que sigue en la celda", {},
         [](TMarcoDatosEntrada* m) {
             // Like the two cases above, no Return is pressed: the key stays in the still-open
             // cell editor, and the window must count that as a change and ask on leaving.
             m->MostrarPagina(m->TabAsig);
             QTest::keyClick(EnRejilla(m->DBGridAsig, 0, "PROF"), Qt::Key_Z);
         }},
        {"un campo de una ficha", {},
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabProfes);
             m->wwDBEditNomProf->setFocus();
             // The letter goes into the teacher's name field of the record panel, not into a grid.
             QTest::keyClicks(m->wwDBEditNomProf, "z");
         }},
        {"reemplazar y buscar", {},
         [this](TMarcoDatosEntrada* m) {
             // In AULA only the second row holds A2, so the replace changes it to A9, and the
             // search then moves on.
             TFormBuscar* f = Buscar(m, "AULA", "A2", "A9");
             f->Reemplaza->click();
             f->Busca->click();
         }},
        {"reemplazar todo", {},
         [this](TMarcoDatosEntrada* m) { Buscar(m, "AULA", "A", "A9")->ReemplazaTodo->click(); }},
        {"el comentario", {},
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabComent);
             m->MemoComent->setFocus();
             QTest::keyClicks(m->MemoComent, "hola");
         }},
        {"una marca tecleada", {}, [](TMarcoDatosEntrada* m) { QTest::keyClick(CuadroPref(m), Qt::Key_X); }},
        {"una marca con espacio", {},
         [](TMarcoDatosEntrada* m) {
             // The space is followed by a move to the next cell, which leaves the cell it was
             // typed in.
             QTableWidget* g = CuadroPref(m);
             QTest::keyClick(g, Qt::Key_Space);
             QTest::keyClick(g, Qt::Key_Right);
         }},
        {"pegar",
         [this](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabAsig);
             EnRejilla(m->DBGridAsig, 0, "ASIG");
             // A Ctrl+click on row 0 selects that record, so the copy that follows has something
             // to copy.
             m->DBGridMouseDown(m->DBGridAsig, Qt::LeftButton, Qt::ControlModifier);
             form_->Copia->trigger();
         },
         [this](TMarcoDatosEntrada*) { form_->Pega->trigger(); }},
        {"suprimir una linea", [](TMarcoDatosEntrada* m) { m->MostrarPagina(m->TabAsig); },
         [this](TMarcoDatosEntrada*) { form_->Suprime->trigger(); }},
        {"recuperar la linea",
         [this](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabAsig);
             // The line is deleted during preparation, so only the recover is measured.
             form_->Suprime->trigger();
         },
         [this](TMarcoDatosEntrada*) { form_->Recupera->trigger(); }},
        {"borrar una fila", {},
         [this](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabAsig);
             // The confirmation that Ctrl+Delete asks for is answered OK before the key is sent,
             // here on row 1.
             mensajes_.Espera(ui::IDOK, "Borrar registro?");
             QTest::keyClick(EnRejilla(m->DBGridAsig, 1, "ASIG"), Qt::Key_Delete, Qt::ControlModifier);
         }},
        {"un profesor nuevo", {},
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabProfes);
             // Inserting a new teacher through the navigator counts as a change even before
             // anything is typed into it.
             m->wwDBNavigator1->BotonNav(NavegadorDatos::Insertar)->click();
         }},
        {"los colores", {},
         [](TMarcoDatosEntrada* m) {
             // The executor handles modal dialogs for as long as this local lives, which covers
             // the click below. It sets a colour and answers OK in place of a user.
             ui::EjecutorModalTemporal ejecutor([](QDialog& d) {
                 dynamic_cast<TFormColor&>(d).Fondo = 0x123456;
                 return ui::mrOk;
             });
             m->BColorAsig->click();
         }},
        {"los colores de una conexion", [](TMarcoDatosEntrada* m) { m->MostrarPagina(m->TabConex); },
         [](TMarcoDatosEntrada* m) {
             ui::EjecutorModalTemporal ejecutor([](QDialog& d) {
                 auto& f = dynamic_cast<TFormColor&>(d);
                 f.Fondo = 0x123456;
                 // The connection's colour dialog sets both the background and the text colour.
                 f.Letra = 0x00FFFF;
                 return ui::mrOk;
             });
             m->BColorConex->click();
         }},
        {"los parametros generales", {},
         [this](TMarcoDatosEntrada*) {
             ui::EjecutorModalTemporal ejecutor([](QDialog& d) {
                 auto& f = dynamic_cast<TFormParaGen&>(d);
                 // The first cut is set to 3 and the dialog's own OK handler runs, so the result
                 // it returns is the one that dialog decides.
                 f.EdCorte[0]->setValue(3);
                 f.BOKClick();
                 return f.result();
             });
             form_->Parmetrosgenerales1->trigger();
         }},
        {"los rotulos impresos", {},
         [this](TMarcoDatosEntrada*) {
             ui::EjecutorModalTemporal ejecutor([](QDialog& d) {
                 auto& f = dynamic_cast<TFormCambioIdioma&>(d);
                 // One day label is changed in the table before OK is pressed.
                 f.OvcTableDias->item(0, 1)->setText("Lun");
                 f.BOKClick();
                 return f.result();
             });
             form_->Cambiodeidioma->trigger();
         }},
        {"el aula en el cuadro Pr/Gr/As", {},
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabPGA);
             QComboBox* aula = m->PaginaCruzada->wwDBLookupComboDlgAulas2;
             // The room is typed and the box is then left, because leaving it is what hands the
             // value on.
             aula->setEditText("A2");
             SalirDe(aula);
         }},
        {"ordenar por una columna", {},
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabAsig);
             QHeaderView* h = m->DBGridAsig->horizontalHeader();
             const int c = m->DBGridAsig->Modelo()->ColumnaDeCampo("ASIG");
             // The click lands 4 pixels inside the left edge of the ASIG header section. Sorting
             // by ASIG puts LEN before MAT, which reorders the rows.
             QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + 4, 4));
         }},
        {"ordenar profesores por nombre", {},
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabProfes);
             // Sorting by name reverses the two teachers, as set up in Abrir.
             m->BNombreProf->click();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.orden);
        TMarcoDatosEntrada* m = Abrir();
        ASSERT_NE(m, nullptr);
        if (c.preparar)
            c.preparar(m);
        // Cleared again after preparar, so the expected value 1 comes from hacer alone.
        DatosModificados = 0;
        c.hacer(m);
        // Events that the actions posted are handled before the flag is read.
        QApplication::processEvents();
        EXPECT_EQ(DatosModificados, 1);
        EXPECT_TRUE(SalirPregunta());
    }
}

TEST_F(MarcoModificados, RecorrerYVerSinCambiarNoMarcaNadaYSalirNoPregunta)
{
    const Caso casos[] = {
        {"visitar cada pestana", {},
         [](TMarcoDatosEntrada* m) {
             // Every tab is shown in turn, and the first tab is shown again at the end.
             for (int i = 0; i < m->PageControl->count(); ++i)
                 m->PageControl->setCurrentIndex(i);
             m->PageControl->setCurrentIndex(0);
         }},
        {"recorrer profesores, grupos y aulas", {},
         [](TMarcoDatosEntrada* m) {
             // On each of the three pages, the last, previous and first buttons move between
             // records without editing any of them.
             for (auto [pagina, navegador] : {std::pair{m->TabProfes, m->wwDBNavigator1},
                                              {m->TabGrupos, m->wwDBNavigator2}, {m->TabAulas, m->wwDBNavigator3}}) {
                 m->MostrarPagina(pagina);
                 for (auto b : {NavegadorDatos::Ultimo, NavegadorDatos::Anterior, NavegadorDatos::Primero})
                     navegador->BotonNav(b)->click();
             }
         }},
        {"flechas en las rejillas", {},
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabAsig);
             RejillaDatos* g = EnRejilla(m->DBGridAsig, 0, "PROF");
             for (Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_End, Qt::Key_Home})
                 QTest::keyClick(g, k);
             // F2 opens the PROF cell's editor and Down leaves it unchanged.
             QTest::keyClick(g, Qt::Key_F2);
             QTest::keyClick(Foco(), Qt::Key_Down);
         }},
        {"una celda abierta y dejada igual", {},
         [](TMarcoDatosEntrada* m) {
             QTest::keyClick(EnRejilla(m->DBGridNomAsg, 0, "NOMBRE"), Qt::Key_F2);
             QTest::keyClick(Foco(), Qt::Key_Return);
             QTest::keyClick(Foco(), Qt::Key_Down);
         }},
        {"insertar y Esc", {},
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabAsig);
             // Insert starts a new row and Escape drops it, which must leave no mark.
             QTest::keyClick(EnRejilla(m->DBGridAsig, 0, "ASIG"), Qt::Key_Insert);
             QTest::keyClick(Foco(), Qt::Key_Escape);
         }},
        {"buscar sin reemplazar", {},
         [this](TMarcoDatosEntrada* m) {
             TFormBuscar* f = Buscar(m, "PROF", "P", "");
             f->Busca->click();
             // The OK answer is scripted for the message the second search gives.
             mensajes_.Espera(ui::IDOK, "Se ha llegado al final de la lista");
             f->Busca->click();
         }},
        {"flechas en la ventana de preferencias", {},
         [](TMarcoDatosEntrada* m) {
             QTableWidget* g = CuadroPref(m);
             for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
                 QTest::keyClick(g, k);
             // Taking the focus away leaves the preference table after the moves.
             g->clearFocus();
         }},
        {"el cuadro Pr/Gr/As, sus celdas y su panel", {},
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabPGA);
             PaginaPGA* p = m->PaginaCruzada;
             for (QWidget* w : std::initializer_list<QWidget*>{p->wwDBLookupComboDlgAulas2, p->EdNHoras,
                                                              p->wwDBLookupComboDlgAsig2, p->EdNCon})
                 SalirDe(w);
             m->OvcTablePGA->setFocus();
             for (Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up})
                 QTest::keyClick(m->OvcTablePGA, k);
             SalirDe(p->EdSesion);
             // The cross-table page is left for another tab.
             m->MostrarPagina(m->TabNomAsg);
         }},
        {"colores cancelados", {},
         [](TMarcoDatosEntrada* m) {
             ui::EjecutorModalTemporal ejecutor([](QDialog& d) {
                 dynamic_cast<TFormColor&>(d).Fondo = 0x123456;
                 // The colour is set but the dialog answers Cancel, so the window must drop it.
                 return ui::mrCancel;
             });
             m->BColorAsig->click();
         }},
        {"colores de una conexion cancelados", {},
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabConex);
             ui::EjecutorModalTemporal ejecutor([](QDialog& d) {
                 dynamic_cast<TFormColor&>(d).Fondo = 0x123456;
                 return ui::mrCancel;
             });
             m->BColorConex->click();
         }},
        {"parametros generales sin cambios", {},
         [this](TMarcoDatosEntrada*) {
             ui::EjecutorModalTemporal ejecutor([](QDialog& d) {
                 auto& f = dynamic_cast<TFormParaGen&>(d);
                 // OK is pressed with every value left as it was.
                 f.BOKClick();
                 return f.result();
             });
             form_->Parmetrosgenerales1->trigger();
         }},
        {"rotulos sin cambios", {},
         [this](TMarcoDatosEntrada*) {
             ui::EjecutorModalTemporal ejecutor([](QDialog& d) {
                 auto& f = dynamic_cast<TFormCambioIdioma&>(d);
                 f.BOKClick();
                 return f.result();
             });
             form_->Cambiodeidioma->trigger();
         }},
        {"ordenar en el orden que ya tienen", {},
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabProfes);
             // Both sorts ask for the order the records already have, as set up in Abrir.
             m->BAbrevProf->click();
             m->MostrarPagina(m->TabAsig);
             m->DBGridTitleButtonClick("GRUP");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.orden);
        TMarcoDatosEntrada* m = Abrir();
        ASSERT_NE(m, nullptr);
        c.hacer(m);
        QApplication::processEvents();
        // The page is committed as leaving the window would.
        m->CargarPaginaActiva();
        // Even after that commit the flag must still be clear, and leaving must ask nothing.
        EXPECT_EQ(DatosModificados, 0);
        EXPECT_FALSE(SalirPregunta());
    }
}

} // namespace
