// Every field of the data window that holds a number, on the example school:
// a letter typed into it is refused as it is typed (no message waits for the
// field to be left) and a replacement that is not a number of the column is
// refused with a message; either way nothing reaches the data, and the data
// saved afterwards is what an untouched window saves.
#include "dataentry/PaginaPGA.h"
#include "dataentry/TFormBuscar.h"
#include "dataentry/TFormParaGen.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/RejillaDatos.h"
#include "shell/DialogoRespaldo.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/PruebaEjemplo.h"
#include "support/Teclado.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

QWidget* Foco() { return QApplication::focusWidget(); }

class MarcoNumeros : public prueba::PruebaEjemplo {
public:
    // A grid's cell made current with the focus on the grid, as a click
    // would; then the text typed into it (the first key opens its editor).
    static QWidget* TeclearEnCelda(RejillaDatos* g, int fila, const char* campo, const char* texto)
    {
        g->setCurrentIndex(g->model()->index(fila, g->Modelo()->ColumnaDeCampo(campo)));
        QApplication::processEvents();
        // As a click there would: the floating preference window is left.
        QApplication::setActiveWindow(g->window());
        g->setFocus();
        prueba::Teclear(nullptr, texto);
        return g->indexWidget(g->currentIndex());
    }
    // An edit of the window's upper panels or of the cross table's panel,
    // its whole text selected, typed into, then left by Tab.
    static QString TeclearYSalir(QLineEdit* e, const char* texto)
    {
        QApplication::setActiveWindow(e->window());
        e->setFocus();
        e->selectAll();
        prueba::Teclear(e, texto);
        const QString queda = e->text();
        QTest::keyClick(e, Qt::Key_Tab);
        return queda;
    }
    // The find window on a column of the assignment grid.
    static TFormBuscar* Buscar(TMarcoDatosEntrada* m, const char* campo, const char* buscado, const char* reemplazo)
    {
        m->MostrarPagina(m->TabAsig);
        m->DBGridAsig->FijarCampoActivo(campo);
        m->BuscaClick();
        auto* f = dynamic_cast<TFormBuscar*>(m->FormBuscar);
        if (f)
            f->TextoBuscar->setText(buscado), f->TextoReemplazar->setText(reemplazo);
        return f;
    }
};

struct CampoNumero {
    const char* nombre;
    // Types the letters where the planner would and returns what the field
    // shows afterwards; `antes` what it showed before.
    std::function<QString(TMarcoDatosEntrada*, MarcoNumeros&, QString& antes)> teclear;
    const char* mensaje = ""; // the message of a refused replacement
};

} // namespace

TEST_F(MarcoNumeros, UnaLetraEnUnCampoDeNumeroNoEntraYNadaSeGuarda)
{
    ASSERT_NE(Abrir(), nullptr);
    const std::vector<uint8_t> intacto = Guardado("intacto.DAT");

    auto celda = [](RejillaDatos* (*mostrar)(TMarcoDatosEntrada*), int fila, const char* campo) {
        return [=](TMarcoDatosEntrada* m, MarcoNumeros&, QString& antes) {
            RejillaDatos* g = mostrar(m);
            const int f = fila < 0 ? g->model()->rowCount() + fila : fila;
            antes = g->model()->index(f, g->Modelo()->ColumnaDeCampo(campo)).data().toString();
            QWidget* editor = TeclearEnCelda(g, f, campo, "MATx");
            const QString queda = !editor                             ? QString()
                                  : qobject_cast<QLineEdit*>(editor) ? qobject_cast<QLineEdit*>(editor)->text()
                                                                     : qobject_cast<QSpinBox*>(editor)->text();
            QTest::keyClick(Foco(), Qt::Key_Return);
            return editor ? queda : g->currentIndex().data().toString();
        };
    };
    auto asignaturas = [](TMarcoDatosEntrada* m) {
        m->MostrarPagina(m->TabAsig);
        return m->DBGridAsig;
    };
    auto deProfesor = [](TMarcoDatosEntrada* m) {
        m->MostrarPagina(m->TabProfes);
        return m->DBGridAsigProf;
    };
    auto reparto = [](TMarcoDatosEntrada* m) {
        m->MostrarPagina(m->TabAsigProf);
        return m->DBGridAsigDeProf;
    };
    auto nombres = [](TMarcoDatosEntrada* m) {
        m->MostrarPagina(m->TabNomAsg);
        return m->DBGridNomAsg;
    };
    auto arriba = [](QWidget* TMarcoDatosEntrada::*pagina, EditorCampo* TMarcoDatosEntrada::*edicion) {
        return [=](TMarcoDatosEntrada* m, MarcoNumeros&, QString& antes) {
            m->MostrarPagina(m->*pagina);
            antes = (m->*edicion)->text();
            return TeclearYSalir(m->*edicion, "MATx");
        };
    };
    // The cross table's panel on the cell of a row of connection 047.
    auto panel = [](QLineEdit* PaginaPGA::*edicion) {
        return [=](TMarcoDatosEntrada* m, MarcoNumeros&, QString& antes) {
            m->MostrarPagina(m->TabPGA);
            PaginaPGA& p = *m->PaginaCruzada;
            for (int i = 0; i < NumFilasAsig; ++i) {
                const FilaAsig* f = ObtenerFilaAsig(i);
                if (f->NCON != 47)
                    continue;
                for (int r = 1; r <= NumProf; ++r)
                    for (int c = 1; c <= NumGrup; ++c)
                        if (p.Cuadro.ObtenerCeldaPGA(r, c) == i) {
                            p.Cuadro.FilaActualPGA = r;
                            p.Cuadro.ColumnaActualPGA = c;
                            p.OvcTablePGAActiveCellChanged(r, c);
                        }
            }
            EXPECT_EQ(p.EdNCon->text(), "47");
            antes = (p.*edicion)->text();
            return TeclearYSalir(p.*edicion, "MATx");
        };
    };
    const CampoNumero campos[] = {
        {"N de una fila nueva de Asignaturas",
         [&](TMarcoDatosEntrada* m, MarcoNumeros&, QString& antes) {
             RejillaDatos* g = asignaturas(m);
             g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, 0));
             g->setFocus();
             QTest::keyClick(g, Qt::Key_Down);
             antes = g->model()->index(g->model()->rowCount() - 1, 0).data().toString();
             // The number is fixed: no editor opens on it.
             auto* editor = qobject_cast<QLineEdit*>(TeclearEnCelda(g, g->model()->rowCount() - 1, "N", "MAT"));
             const QString queda = editor ? editor->text() : g->currentIndex().data().toString();
             QTest::keyClick(Foco(), Qt::Key_Escape);
             QTest::keyClick(Foco(), Qt::Key_Escape);
             return queda;
         }},
        {"N de Asignaturas", celda(asignaturas, 3, "N")},
        {"Nº Alum de Asignaturas", celda(asignaturas, 3, "NALUM")},
        {"Nº Hor de Asignaturas", celda(asignaturas, 3, "NHORAS")},
        {"Sesiones de Asignaturas", celda(asignaturas, 3, "SESI")},
        {"Nº Con de Asignaturas", celda(asignaturas, -1, "NCON")},
        {"Sesiones conexión de Asignaturas", celda(asignaturas, -1, "SESICON")},
        {"Nº Alum de un profesor", celda(deProfesor, 0, "NALUM")},
        {"Nº Con de un profesor", celda(deProfesor, 0, "NCON")},
        {"NGr del reparto", celda(reparto, 0, "NGR1")},
        {"Pond. de Nombres de asig", celda(nombres, 2, "POND")},
        {"Max. horas día", arriba(&TMarcoDatosEntrada::TabProfes, &TMarcoDatosEntrada::wwDBEditMaxHProf)},
        {"Min. horas día", arriba(&TMarcoDatosEntrada::TabProfes, &TMarcoDatosEntrada::wwDBEditMinHProf)},
        {"Número de un profesor", arriba(&TMarcoDatosEntrada::TabProfes, &TMarcoDatosEntrada::wwDBEditNumProf)},
        {"Nº de alumnos de un grupo", arriba(&TMarcoDatosEntrada::TabGrupos, &TMarcoDatosEntrada::wwDBEdit8)},
        {"Número de un grupo", arriba(&TMarcoDatosEntrada::TabGrupos, &TMarcoDatosEntrada::wwDBEdit1)},
        {"Max. alumnos de un aula", arriba(&TMarcoDatosEntrada::TabAulas, &TMarcoDatosEntrada::wwDBEditMaxAAula)},
        {"Número de un aula", arriba(&TMarcoDatosEntrada::TabAulas, &TMarcoDatosEntrada::wwDBEditNumAula)},
        {"Nº Al. del cuadro", panel(&PaginaPGA::EdNAlum)},
        {"Nº Horas del cuadro", panel(&PaginaPGA::EdNHoras)},
        {"N. Con. del cuadro", panel(&PaginaPGA::EdNCon)},
        {"Reemplazar todo 047 por x en Nº Con",
         [](TMarcoDatosEntrada* m, MarcoNumeros& prueba, QString& antes) {
             TFormBuscar* f = prueba.Buscar(m, "NCON", "047", "x");
             antes = QString::fromStdString(DataMod->TablaAsig.AsString("NCON"));
             f->ReemplazaTodo->click();
             return QString::fromStdString(DataMod->TablaAsig.AsString("NCON"));
         },
         "\"x\" no es un valor válido para el campo NCON.\nNo se ha reemplazado nada."},
        // No key edits the number: find only searches it, and says nothing.
        {"Reemplazar por 4x en N",
         [](TMarcoDatosEntrada* m, MarcoNumeros& prueba, QString& antes) {
             TFormBuscar* f = prueba.Buscar(m, "N", "", "4x");
             antes = QString::fromStdString(DataMod->TablaAsig.AsString("N"));
             f->Reemplaza->click();
             return QString::fromStdString(DataMod->TablaAsig.AsString("N"));
         }},
    };
    for (const CampoNumero& c : campos) {
        SCOPED_TRACE(c.nombre);
        TMarcoDatosEntrada* m = Abrir();
        ASSERT_NE(m, nullptr);
        if (*c.mensaje)
            mensajes_.Espera(ui::IDOK, c.mensaje);
        const std::size_t cajas = mensajes_.Cajas().size();
        QString antes;
        EXPECT_EQ(c.teclear(m, *this, antes), antes) << "the field shows what it had";
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(mensajes_.Cajas().size() - cajas, *c.mensaje ? 1u : 0u) << "a letter is refused as it is typed";
        EXPECT_EQ(DatosModificados, 0);
        EXPECT_TRUE(Guardado("tecleado.DAT") == intacto) << "nothing reached the data";
        if (m->FormBuscar)
            m->FormBuscar->hide();
    }
}

// The numbers of the dialogs the data window opens (the general parameters'
// spin boxes, the backup interval) and the tool bar's font size take no
// letter either.
TEST_F(MarcoNumeros, LasCifrasDeLosDialogosYDeLaBarraNoTomanLetras)
{
    QComboBox* tamano = form_->OvcComboSizeFontBox;
    tamano->setFocus();
    tamano->lineEdit()->selectAll();
    prueba::Teclear(tamano->lineEdit(), "1CAR2");
    EXPECT_EQ(tamano->currentText(), "12");

    TFormParaGen parametros(form_.get());
    TFormRespaldo respaldo(form_.get());
    std::vector<QSpinBox*> giros = {parametros.EdDias, parametros.EdHoras, parametros.EdMaxHoras,
                                    parametros.EdMinHoras, respaldo.SpinIntervalo};
    for (QSpinBox* s : parametros.EdCorte)
        giros.push_back(s);
    for (QSpinBox* s : giros) {
        SCOPED_TRACE(s->objectName().toStdString());
        const int valor = s->value();
        const QString texto = s->text();
        s->setFocus();
        prueba::Teclear(s, "x");
        EXPECT_EQ(s->text(), texto);
        EXPECT_EQ(s->value(), valor);
    }
}
