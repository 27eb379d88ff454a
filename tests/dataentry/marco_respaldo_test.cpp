// What the planner sees while he types, on the example school, when the
// backup comes or a command writes the data: the text of every box, its
// selection and cursor, the focus and the grids' cells stay, so the next key
// lands where it was meant to. The backup, which nobody asked for, changes
// nothing else either: a record in edit stays in edit (a repeated
// abbreviation included: no rows of another record below it, nothing new in
// the error pane nor in the preference window, nothing told). A command that
// posts such a record tells what leaving its box tells, once.
#include "dataentry/PaginaPGA.h"
#include "dataentry/TFormPref.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/controles/ComboDatos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/NavegadorDatos.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/controles/TextoQt.h"
#include "platform/core/Archivos.h"
#include "platform/core/Reloj.h"
#include "platform/core/Rutas.h"
#include "shell/Configuracion.h"
#include "shell/Respaldo.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/PruebaEjemplo.h"
#include "support/Teclado.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

QWidget* Foco() { return QApplication::focusWidget(); }

std::string Texto(const char* campo, std::size_t tam) { return std::string(campo, strnlen(campo, tam)); }

std::string NombreDe(const QWidget* w) { return w ? w->objectName().toStdString() : "nada"; }

// A box as the planner sees it.
struct Caja {
    QString texto;
    int inicio, cursor;
    QString seleccion;
    bool operator==(const Caja&) const = default;
};

Caja CajaDe(const QLineEdit* e) { return {e->text(), e->selectionStart(), e->cursorPosition(), e->selectedText()}; }

// What the data window shows. `vista` is what no road may change (the
// boxes, the focus, the grids' cells and scroll); the rest is what only the
// backup must leave alone: the records below the current one, the error
// pane, the preference window and the edit state of the entity tables with
// their navigators.
struct Pantalla {
    struct Vista {
        QWidget* foco;
        std::vector<std::pair<std::string, Caja>> cajas;
        std::vector<std::vector<int>> celdas;
        bool operator==(const Vista&) const = default;
    } vista;
    std::vector<std::vector<std::string>> filas; // every row of the grids below the records
    std::vector<std::string> errores;
    QList<int> panelErrores;
    std::string prefTitulo, prefTexto, prefMarcas;
    std::vector<int> estados; // state, modified and the Post button of each entity table

    static Pantalla De(TMarcoDatosEntrada* m)
    {
        Pantalla p;
        p.vista.foco = Foco();
        for (QLineEdit* e : m->findChildren<QLineEdit*>())
            if (e->isVisible())
                p.vista.cajas.emplace_back(NombreDe(e) + "/" + NombreDe(e->parentWidget()), CajaDe(e));
        for (RejillaDatos* g : {m->DBGridNomAsg, m->DBGridAsigProf, m->DBGridAsigGrup, m->DBGridAsigAula, m->DBGridAsig,
                                m->DBGridAsigDeProf}) {
            const QModelIndex i = g->currentIndex();
            p.vista.celdas.push_back({i.row(), i.column(), g->horizontalScrollBar()->value(),
                                      g->verticalScrollBar()->value(), g->EditorAbierto()});
        }
        for (RejillaDatos* g : {m->DBGridAsigProf, m->DBGridAsigGrup, m->DBGridAsigAula, m->gridErrores}) {
            auto& filas = g == m->gridErrores ? p.errores : p.filas.emplace_back();
            for (int f = 0; f < g->model()->rowCount(); ++f) {
                std::string fila;
                for (int c = 0; c < g->model()->columnCount(); ++c)
                    fila += g->model()->index(f, c).data().toString().toStdString() + "|";
                filas.push_back(fila);
            }
        }
        p.panelErrores = m->SplitErrores->sizes();
        if (TFormPref* f = m->FormPref; f && f->isVisible()) {
            p.prefTitulo = f->windowTitle().toStdString();
            p.prefTexto = f->EditPref->text().toStdString();
            p.prefMarcas = std::string(f->Estado.CuadroVisible, sizeof f->Estado.CuadroVisible);
        }
        for (NavegadorDatos* n : {m->wwDBNavigator1, m->wwDBNavigator2, m->wwDBNavigator3}) {
            p.estados.push_back(static_cast<int>(n->Cursor()->State()));
            p.estados.push_back(n->Cursor()->Modified());
            p.estados.push_back(n->BotonNav(NavegadorDatos::Grabar)->isEnabled());
        }
        return p;
    }
};

void CompararVista(const Pantalla::Vista& antes, const Pantalla::Vista& despues)
{
    EXPECT_EQ(NombreDe(despues.foco), NombreDe(antes.foco)) << "the focus stays";
    ASSERT_EQ(despues.cajas.size(), antes.cajas.size());
    for (std::size_t i = 0; i < antes.cajas.size(); ++i) {
        const Caja &a = antes.cajas[i].second, &d = despues.cajas[i].second;
        EXPECT_TRUE(a == d) << antes.cajas[i].first << ": \"" << a.texto.toStdString() << "\" selected \""
                            << a.seleccion.toStdString() << "\" from " << a.inicio << ", cursor " << a.cursor
                            << " became \"" << d.texto.toStdString() << "\" selected \""
                            << d.seleccion.toStdString() << "\" from " << d.inicio << ", cursor " << d.cursor;
    }
    EXPECT_EQ(despues.celdas, antes.celdas) << "the grids' cells, scroll and open editors stay";
}

void CompararTodo(const Pantalla& antes, const Pantalla& despues)
{
    CompararVista(antes.vista, despues.vista);
    EXPECT_EQ(despues.filas, antes.filas) << "the rows below the record stay";
    EXPECT_EQ(despues.errores, antes.errores) << "the error pane gains nothing";
    EXPECT_EQ(despues.panelErrores, antes.panelErrores);
    EXPECT_EQ(despues.prefTitulo, antes.prefTitulo) << "the preference window stays on its record";
    EXPECT_EQ(despues.prefTexto, antes.prefTexto);
    EXPECT_EQ(despues.prefMarcas, antes.prefMarcas);
    EXPECT_EQ(despues.estados, antes.estados) << "a record in edit stays in edit, the navigator's Post with it";
}

class MarcoRespaldo : public prueba::PruebaEjemplo {
protected:
    void Preparar() override
    {
        PruebaEjemplo::Preparar();
        InstalarRespaldo(*form_);
        MinutosRespaldo = 1.0;
        core::FijarReloj([this] { return ahora_ * 1000; });
    }
    void TearDown() override
    {
        core::FijarReloj(nullptr);
        MinutosRespaldo = 10.0;
        PruebaEjemplo::TearDown();
    }
    TMarcoDatosEntrada* AbrirEn(QWidget* TMarcoDatosEntrada::*pagina)
    {
        // The example as it came: a road before may have saved over it.
        EXPECT_TRUE(core::EscribirArchivo(ruta_, original_.data(), original_.size()));
        std::strcpy(FicheroDatos, ruta_.c_str()); // what Salvar datos writes
        TMarcoDatosEntrada* m = Abrir();
        if (m) {
            m->MostrarPagina(m->*pagina);
            QApplication::processEvents();
            QApplication::setActiveWindow(form_.get());
        }
        form_->Temporizador->UltimoRespaldo = ahora_;
        return m;
    }
    // The idle handler, once the backup is due; true when it was written.
    bool Respaldar()
    {
        const std::string respaldo = core::Combinar(dir_.path().toStdString(), "RESPALDO.DAT");
        core::Borrar(respaldo);
        ahora_ += 120;
        form_->AppIdle();
        QApplication::processEvents();
        return core::Existe(respaldo);
    }

    int64_t ahora_ = 2000000000;
};

// The text a key typed into the box gives: over its selection, or at its cursor.
QString TrasTeclear(const Caja& c, const QString& tecla)
{
    QString t = c.texto;
    if (!c.seleccion.isEmpty())
        return t.replace(c.inicio, c.seleccion.size(), tecla);
    return t.insert(c.cursor, tecla);
}

} // namespace

// Where the planner has put the cursor of an upper box before the backup
// or Salvar datos comes, and the key he types next: it goes over what he
// selected, or where his cursor was.
TEST_F(MarcoRespaldo, LaSeleccionYElCursorDeUnaCajaQuedanParaLaTeclaSiguiente)
{
    struct Sitio {
        const char* nombre;
        QWidget* TMarcoDatosEntrada::*pagina;
        std::function<QLineEdit*(TMarcoDatosEntrada*)> situar; // the box, as the planner left it
        const char* tecla;
    };
    auto seleccionar = [](QLineEdit* e) {
        QApplication::setActiveWindow(e->window());
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        return e;
    };
    const Sitio sitios[] = {
        {"Min. horas día seleccionado con Ctrl+A", &TMarcoDatosEntrada::TabProfes,
         [&](TMarcoDatosEntrada* m) -> QLineEdit* { return seleccionar(m->wwDBEditMinHProf); }, "2"},
        {"Max. horas día entrado con Tab", &TMarcoDatosEntrada::TabProfes,
         [](TMarcoDatosEntrada* m) -> QLineEdit* {
             QApplication::setActiveWindow(m->window());
             m->wwDBEditNomProf->setFocus();
             QTest::keyClick(m->wwDBEditNomProf, Qt::Key_Tab);
             EXPECT_EQ(Foco(), m->wwDBEditMaxHProf);
             EXPECT_EQ(m->wwDBEditMaxHProf->selectedText(), m->wwDBEditMaxHProf->text()) << "Tab selects it all";
             return m->wwDBEditMaxHProf;
         },
         "4"},
        {"el nombre seleccionado", &TMarcoDatosEntrada::TabProfes,
         [&](TMarcoDatosEntrada* m) -> QLineEdit* { return seleccionar(m->wwDBEditNomProf); }, "X"},
        {"el nombre con un trozo seleccionado", &TMarcoDatosEntrada::TabProfes,
         [&](TMarcoDatosEntrada* m) -> QLineEdit* {
             QLineEdit* e = seleccionar(m->wwDBEditNomProf);
             e->setSelection(1, 2);
             return e;
         },
         "X"},
        {"el nombre con el cursor en medio", &TMarcoDatosEntrada::TabProfes,
         [&](TMarcoDatosEntrada* m) -> QLineEdit* {
             QLineEdit* e = seleccionar(m->wwDBEditNomProf);
             e->setCursorPosition(2);
             return e;
         },
         "X"},
        {"el departamento seleccionado", &TMarcoDatosEntrada::TabProfes,
         [&](TMarcoDatosEntrada* m) -> QLineEdit* { return seleccionar(m->wwDBLookupDepartProf->lineEdit()); }, "Z"},
        {"Nº de alumnos de un grupo seleccionado", &TMarcoDatosEntrada::TabGrupos,
         [&](TMarcoDatosEntrada* m) -> QLineEdit* { return seleccionar(m->wwDBEdit8); }, "3"},
        {"Nº de horas del panel del cuadro cruzado seleccionado", &TMarcoDatosEntrada::TabPGA,
         [&](TMarcoDatosEntrada* m) -> QLineEdit* {
             // A cell of the table that stands for an assignment row.
             PaginaPGA* p = m->PaginaCruzada;
             const int r = 3;
             int c = 1;
             while (c < p->Cuadro.NumColumnasDatos() && p->Cuadro.ObtenerCeldaPGA(r, c) < 0)
                 ++c;
             EXPECT_GE(p->Cuadro.ObtenerCeldaPGA(r, c), 0);
             p->Cuadro.FilaActualPGA = r;
             p->Cuadro.ColumnaActualPGA = c;
             p->OvcTablePGAActiveCellChanged(r, c);
             return seleccionar(p->EdNHoras);
         },
         "3"},
        {"el nombre de un aula a medio teclear", &TMarcoDatosEntrada::TabAulas,
         [&](TMarcoDatosEntrada* m) -> QLineEdit* {
             QLineEdit* e = seleccionar(m->wwDBEditNomAula);
             prueba::Teclear(e, "Sala de");
             QTest::keyClick(e, Qt::Key_Left, Qt::ShiftModifier);
             return e;
         },
         "s"},
    };
    struct Camino {
        const char* nombre;
        std::function<void()> dar;
        bool nadaMas; // nothing else on the screen changes either
    };
    const Camino caminos[] = {
        {"la copia de seguridad", [this] { ASSERT_TRUE(Respaldar()); }, true},
        {"Salvar datos de la barra", [this] { QTest::mouseClick(form_->SpeedButton3, Qt::LeftButton); }, false},
    };
    for (const Camino& camino : caminos) {
        for (const Sitio& s : sitios) {
            SCOPED_TRACE(std::string(camino.nombre) + " sobre " + s.nombre);
            TMarcoDatosEntrada* m = AbrirEn(s.pagina);
            ASSERT_NE(m, nullptr);
            QLineEdit* e = s.situar(m);
            ASSERT_TRUE(Foco() == e || Foco() == e->parentWidget()) << "a combo box's line has its focus";
            const Caja caja = CajaDe(e);
            const Pantalla antes = Pantalla::De(m);
            const std::size_t cajas = mensajes_.Cajas().size();
            camino.dar();
            EXPECT_EQ(mensajes_.Cajas().size(), cajas) << "nothing is told";
            const Pantalla despues = Pantalla::De(m);
            if (camino.nadaMas)
                CompararTodo(antes, despues);
            else
                CompararVista(antes.vista, despues.vista);
            prueba::Teclear(nullptr, QString::fromLatin1(s.tecla));
            EXPECT_EQ(e->text(), TrasTeclear(caja, QString::fromLatin1(s.tecla))) << "the key went where it was meant";
        }
    }
}

// An abbreviation typed over another record's, and not yet left: the
// backup copies it as it stands and shows nothing of it; then a command that
// writes posts it and tells, once, what leaving the box tells (subject
// names, typed in a grid, have nothing to tell: their check in the error
// pane reports it). Leaving the box afterwards tells nothing more.
TEST_F(MarcoRespaldo, UnaAbreviaturaRepetidaSinDejarNiSeGrabaALaEspaldaNiSeCallaAlGrabar)
{
    struct Clase {
        const char* nombre;
        QWidget* TMarcoDatosEntrada::*pagina;
        db::Cursor TDataMod::*tabla;
        EditorCampo* TMarcoDatosEntrada::*abrev; // its box; null: a grid's cell
        const char* aviso; // what leaving the abbreviation tells; null nothing
        std::function<int(const std::string&)> enMemoria; // records of the data set with the abbreviation
    };
    auto contar = [](const EntidadHorario* lista, const int32_t& n) {
        return [lista, &n](const std::string& abrev) {
            int k = 0;
            for (int i = 0; i < n; ++i)
                k += Texto(lista[i].ABREV, sizeof lista[i].ABREV) == abrev;
            return k;
        };
    };
    const Clase clases[] = {
        {"profesores", &TMarcoDatosEntrada::TabProfes, &TDataMod::TablaProf, &TMarcoDatosEntrada::wwDBEditAbrevProf,
         "Este profesor ya existe.",
         contar(ListaProf, NumProf)},
        {"grupos", &TMarcoDatosEntrada::TabGrupos, &TDataMod::TablaGrup, &TMarcoDatosEntrada::wwDBEditAbrevGrup,
         "Este grupo ya existe.",
         contar(ListaGrup, NumGrup)},
        {"aulas", &TMarcoDatosEntrada::TabAulas, &TDataMod::TablaAula, &TMarcoDatosEntrada::wwDBEditAbrevAula,
         "Este aula ya existe.",
         contar(ListaAula, NumAula)},
        {"nombres de asignatura", &TMarcoDatosEntrada::TabNomAsg, &TDataMod::TablaNomAsg, nullptr, nullptr,
         [](const std::string& abrev) {
             int k = 0;
             for (int i = 0; i < NumNomAsg; ++i)
                 k += Texto(ListaNomAsg[i].ABREV, sizeof ListaNomAsg[i].ABREV) == abrev;
             return k;
         }},
    };
    struct Orden {
        const char* nombre;
        std::function<void()> dar;
    };
    const Orden ordenes[] = {
        {"Salvar datos de la barra", [this] { QTest::mouseClick(form_->SpeedButton3, Qt::LeftButton); }},
        {"Salvar datos del menú", [this] { form_->SalvarDatosMenuItem->trigger(); }},
        {"Salvar datos con Alt+A y S",
         [this] {
             QTest::keyClick(form_->menuBar(), Qt::Key_A, Qt::AltModifier);
             QApplication::processEvents();
             ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the Archivos menu opened";
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
             QApplication::processEvents();
         }},
        {"Salvar estado actual", [this] { form_->Salvarestadoactual->trigger(); }},
    };
    for (const Orden& orden : ordenes) {
        for (const Clase& c : clases) {
            SCOPED_TRACE(std::string(orden.nombre) + " sobre " + c.nombre);
            TMarcoDatosEntrada* m = AbrirEn(c.pagina);
            ASSERT_NE(m, nullptr);
            db::Cursor& t = (*DataMod).*(c.tabla);
            t.First();
            const std::string repetida = t.AsString("ABREV");
            t.Next();
            const std::string propia = t.AsString("ABREV");
            ASSERT_NE(propia, repetida);
            QWidget* caja = nullptr;
            const std::size_t cajas = mensajes_.Cajas().size();
            if (c.abrev) {
                EditorCampo* e = m->*c.abrev;
                QApplication::setActiveWindow(e->window());
                e->setFocus();
                e->selectAll();
                prueba::Teclear(e, QString::fromStdString(repetida));
                caja = e;
            } else {
                // Typed in its cell and Enter: the cell moves on, the record stays in edit.
                RejillaDatos* g = m->DBGridNomAsg;
                prueba::TeclearEnCelda(g, 1, g->Modelo()->ColumnaDeCampo("ABREV"),
                                       QString::fromStdString(repetida) + QLatin1Char('\r'));
                QApplication::processEvents();
                ASSERT_FALSE(g->EditorAbierto());
                caja = g;
            }
            ASSERT_EQ(t.State(), db::Estado::Edicion);
            ASSERT_EQ(t.AsString("ABREV"), repetida);
            ASSERT_EQ(c.enMemoria(repetida), 1);

            const Pantalla antes = Pantalla::De(m);
            ASSERT_TRUE(Respaldar());
            EXPECT_EQ(mensajes_.Cajas().size(), cajas) << "the backup tells nothing";
            CompararTodo(antes, Pantalla::De(m));
            EXPECT_EQ(t.AsString("ABREV"), repetida);
            EXPECT_EQ(c.enMemoria(repetida), 2) << "the copy holds the record as it stands";

            if (c.aviso)
                mensajes_.Espera(ui::IDOK, c.aviso);
            orden.dar();
            if (HasFatalFailure())
                return;
            EXPECT_TRUE(mensajes_.Agotado());
            EXPECT_EQ(mensajes_.Cajas().size(), cajas + (c.aviso ? 1 : 0)) << "told once";
            EXPECT_EQ(t.State(), db::Estado::Consulta) << "the command posted it";
            EXPECT_EQ(c.enMemoria(repetida), 2);
            const Pantalla despues = Pantalla::De(m);
            CompararVista(antes.vista, despues.vista);
            // Left now, the box has nothing more to tell.
            QTest::keyClick(caja, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(mensajes_.Cajas().size(), cajas + (c.aviso ? 1 : 0)) << "not told again";
        }
    }
}
