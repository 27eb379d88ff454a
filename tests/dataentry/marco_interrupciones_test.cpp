// What interrupts the planner's typing on the example school never takes it
// elsewhere: after a message raised while typing the keys go back to the
// field that raised it (even when the box took the focus, as a real one
// does); a preference code refused stays in its field and no key reaches the
// marks; and the automatic backup waits for a cell's open editor and comes
// after, while what is typed anywhere else is copied as it stands and the
// typing goes on undisturbed: the typed text is whole in the data and in the
// backup.
#include "dataentry/PaginaPGA.h"
#include "dataentry/TFormPref.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/MemoDatos.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/controles/TextoQt.h"
#include "platform/core/Archivos.h"
#include "platform/core/Reloj.h"
#include "platform/ui/QtFoco.h"
#include "shell/Configuracion.h"
#include "shell/Respaldo.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/PruebaEjemplo.h"
#include "support/Teclado.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

QWidget* Foco() { return QApplication::focusWidget(); }

// A box as the screen shows it: while it is up the keys are its own, and
// when it goes the system hands the focus to whatever it likes (here the
// tool bar's font-size box, where the planner's keys once went).
class CajaQueTomaElFoco final : public ui::ServicioMensajes {
public:
    CajaQueTomaElFoco() : anterior_(ui::ServicioMensajesActual()) { ui::InstalarServicioMensajes(this); }
    ~CajaQueTomaElFoco() override { ui::InstalarServicioMensajes(anterior_); }
    int Mostrar(const std::string& texto, const std::string&, ui::Icono, ui::Botones) override
    {
        textos.push_back(texto);
        if (MainForm)
            MainForm->OvcComboSizeFontBox->setFocus();
        return ui::IDOK;
    }
    std::vector<std::string> textos;

private:
    ui::ServicioMensajes* anterior_;
};

class MarcoInterrupciones : public prueba::PruebaEjemplo {
protected:
    void Preparar() override
    {
        PruebaEjemplo::Preparar();
        ui::InstalarFocoMensajes();
    }
    void TearDown() override
    {
        core::FijarReloj(nullptr);
        MinutosRespaldo = 10.0;
        PruebaEjemplo::TearDown();
    }
    // The preference window of the teacher shown, its text field with the
    // focus and emptied.
    TFormPref* TextoPref(TMarcoDatosEntrada* m)
    {
        m->MostrarPagina(m->TabProfes);
        TFormPref* f = m->FormPref;
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        QApplication::setActiveWindow(f);
        f->EditPref->setFocus();
        f->EditPref->selectAll();
        QTest::keyClick(f->EditPref, Qt::Key_Delete);
        return f;
    }
};

// What a grid's cell shows (Windows-1252).
std::string Celda(RejillaDatos* g, int fila, const char* campo)
{
    return controles::ParaTabla(g->model()->index(fila, g->Modelo()->ColumnaDeCampo(campo)).data().toString());
}

// Where the planner types, what raises the message there, the keys typed
// next and where they must land.
struct Interrupcion {
    const char* nombre;
    std::function<QWidget*(TMarcoDatosEntrada*)> raise; // returns the field
    std::function<std::string(TMarcoDatosEntrada*)> valor; // what the field holds afterwards
    const char* despues;
    std::string esperado; // "": what it held before, then what was typed next
};

} // namespace

TEST_F(MarcoInterrupciones, TrasUnMensajeAlTeclearLasTeclasVuelvenAlCampoQueLoLevanto)
{
    const Interrupcion casos[] = {
        // (The hours and pupils take no sign: a number a key can begin is one
        // they take.)
        {"número de un grupo, dejado con Tab",
         [](TMarcoDatosEntrada* m) -> QWidget* {
             m->MostrarPagina(m->TabGrupos);
             QApplication::processEvents(); // the preference window it shows has settled
             EditorCampo* e = m->wwDBEdit1;
             QApplication::setActiveWindow(e->window());
             e->setFocus();
             e->selectAll();
             prueba::Teclear(e, "-");
             QTest::keyClick(e, Qt::Key_Tab);
             return e;
         },
         [](TMarcoDatosEntrada*) { return DataMod->TablaGrup.AsString("N"); }, "2", ""},
        {"código de preferencias rechazado, dejado con Tab",
         [this](TMarcoDatosEntrada* m) -> QWidget* {
             TFormPref* f = TextoPref(m);
             prueba::Teclear(f->EditPref, "Lx(0,");
             QTest::keyClick(f->EditPref, Qt::Key_Tab);
             return f->EditPref;
         },
         [](TMarcoDatosEntrada* m) { return controles::ParaTabla(m->FormPref->EditPref->text()); }, "1)",
         "Lx(0,1)"},
    };
    for (const Interrupcion& c : casos) {
        SCOPED_TRACE(c.nombre);
        TMarcoDatosEntrada* m = Abrir();
        ASSERT_NE(m, nullptr);
        const QString tamano = form_->OvcComboSizeFontBox->currentText();
        const std::string esperado = c.esperado.empty() ? c.valor(m) + c.despues : c.esperado;
        QWidget* campo = nullptr;
        {
            CajaQueTomaElFoco caja;
            campo = c.raise(m);
            QApplication::processEvents(); // told once the leaving event is over
            ASSERT_EQ(caja.textos.size(), 1u) << "one message, raised while typing";
        }
        QApplication::processEvents();
        EXPECT_TRUE(Foco() == campo || (Foco() && campo->isAncestorOf(Foco())))
            << (Foco() ? Foco()->objectName().toStdString() : "nothing has the focus");
        prueba::Teclear(nullptr, c.despues);
        EXPECT_EQ(c.valor(m), esperado);
        EXPECT_EQ(form_->OvcComboSizeFontBox->currentText(), tamano) << "no key went to the tool bar";
    }
}

// A refused preference code stays in its field, shown, with a message, and
// the keys stay there: Enter or Tab never take them into the marks, and the
// record keeps the code and the marks it had until the code is mended.
TEST_F(MarcoInterrupciones, UnCodigoDePreferenciasRechazadoSeQuedaEnSuCampoYNoPintaMarcas)
{
    for (Qt::Key salida : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(salida == Qt::Key_Return ? "Enter" : "Tab");
        TMarcoDatosEntrada* m = Abrir();
        ASSERT_NE(m, nullptr);
        TFormPref* f = TextoPref(m);
        ASSERT_NE(f, nullptr);
        db::Cursor& t = DataMod->TablaProf;
        const std::string pref = t.AsString("PREF"), cuad1 = t.AsString("CUAD1");
        mensajes_.Espera(ui::IDOK, "Código de preferencias no válido: \"Lx(0,\".\nSe conserva el que había; "
                                   "corríjalo o pulse Esc.");
        prueba::Teclear(f->EditPref, "Lx(0,");
        QTest::keyClick(f->EditPref, salida);
        QApplication::processEvents();
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(f->EditPref->text(), "Lx(0,") << "the refused code is still shown";
        EXPECT_EQ(Foco(), f->EditPref);
        EXPECT_EQ(t.AsString("PREF"), pref);
        // Typed again: it goes on into the code, never into the marks.
        prueba::Teclear(nullptr, "1)");
        QTest::keyClick(Foco(), Qt::Key_Return);
        EXPECT_EQ(t.AsString("PREF"), "Lx(0,1)");
        EXPECT_EQ(t.AsString("CUAD1"), cuad1);
        EXPECT_EQ(Foco(), f->gridPref) << "an accepted code moves on to the marks";
    }
    // Esc gives the refused code up for the one in force.
    TMarcoDatosEntrada* m = Abrir();
    TFormPref* f = TextoPref(m);
    ASSERT_NE(f, nullptr);
    const std::string pref = DataMod->TablaProf.AsString("PREF");
    mensajes_.Espera(ui::IDOK);
    prueba::Teclear(f->EditPref, "Lx(");
    QTest::keyClick(f->EditPref, Qt::Key_Return);
    QApplication::processEvents(); // the refusal is told after the key
    QTest::keyClick(f->EditPref, Qt::Key_Escape);
    EXPECT_EQ(controles::ParaTabla(f->EditPref->text()), pref);
    EXPECT_EQ(DataMod->TablaProf.AsString("PREF"), pref);
}

// The backup comes due while the planner types. In a cell's open editor it
// waits (the half-typed text is neither cut nor written), and comes as soon
// as the cell is left. Anywhere else (a field above a grid, the comment) it
// comes at once with what stands typed, and the typing goes on where it was.
// Either way the text is whole in the data and in the next backup.
TEST_F(MarcoInterrupciones, LaCopiaDeSeguridadEsperaAUnaCeldaAbiertaYTomaLoDemasComoEsta)
{
    struct Tecleo {
        const char* nombre;
        // Begins the typing and returns what finishes it.
        std::function<void(TMarcoDatosEntrada*)> empezar;
        std::function<void(TMarcoDatosEntrada*)> terminar;
        std::function<std::string(TMarcoDatosEntrada*)> valor;
        std::string esperado;
        std::string aMedias; // what the backup holds while the typing is under way; "" it waits
    };
    const Tecleo tecleos[] = {
        {"un nombre en Nombres de asig",
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabNomAsg);
             RejillaDatos* g = m->DBGridNomAsg;
             g->setCurrentIndex(g->model()->index(2, g->Modelo()->ColumnaDeCampo("NOMBRE")));
             QApplication::processEvents();
             QApplication::setActiveWindow(g->window());
             g->setFocus();
             prueba::Teclear(nullptr, "Ingles_ABCDEFGHIJ");
         },
         [](TMarcoDatosEntrada*) {
             prueba::Teclear(nullptr, "KLMNOPQRS");
             QTest::keyClick(Foco(), Qt::Key_Return);
             QTest::keyClick(Foco(), Qt::Key_Down); // the record is left
         },
         [](TMarcoDatosEntrada* m) { return Celda(m->DBGridNomAsg, 2, "NOMBRE"); }, "Ingles_ABCDEFGHIJKLMNOPQRS", ""},
        {"las sesiones de una fila de Asignaturas",
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabAsig);
             RejillaDatos* g = m->DBGridAsig;
             g->setCurrentIndex(g->model()->index(3, g->Modelo()->ColumnaDeCampo("SESI")));
             QApplication::processEvents();
             QApplication::setActiveWindow(g->window());
             g->setFocus();
             prueba::Teclear(nullptr, "11112222");
         },
         [](TMarcoDatosEntrada*) {
             prueba::Teclear(nullptr, "3333");
             QTest::keyClick(Foco(), Qt::Key_Return);
             QTest::keyClick(Foco(), Qt::Key_Down); // the record is left
         },
         [](TMarcoDatosEntrada* m) { return Celda(m->DBGridAsig, 3, "SESI"); },
         "111122223333", ""},
        {"el nombre de un profesor",
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabProfes);
             EditorCampo* e = m->wwDBEditNomProf;
             QApplication::setActiveWindow(e->window());
             e->setFocus();
             e->selectAll();
             prueba::Teclear(e, "Ana Bel");
         },
         [](TMarcoDatosEntrada* m) {
             prueba::Teclear(m->wwDBEditNomProf, "en Ruiz");
             DataMod->TablaProf.Post(); // as a move to another teacher would
         },
         [](TMarcoDatosEntrada*) { return DataMod->TablaProf.AsString("NOMBRE"); }, "Ana Belen Ruiz", "Ana Bel"},
        {"el comentario",
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabComent);
             m->MemoComent->setFocus();
             m->MemoComent->selectAll();
             prueba::Teclear(m->MemoComent, "Revisar ");
         },
         [](TMarcoDatosEntrada* m) {
             prueba::Teclear(m->MemoComent, "los martes");
             m->MostrarPagina(m->TabNomAsg); // the page is taken as it is left
         },
         [](TMarcoDatosEntrada*) { return std::string(ComentarioDatos); }, "Revisar los martes", "Revisar "},
    };
    int64_t ahora = 2000000000;
    core::FijarReloj([&] { return ahora * 1000; });
    InstalarRespaldo(*form_);
    MinutosRespaldo = 1.0;
    const std::string respaldo = core::Combinar(dir_.path().toStdString(), "RESPALDO.DAT");
    for (const Tecleo& t : tecleos) {
        SCOPED_TRACE(t.nombre);
        TMarcoDatosEntrada* m = Abrir();
        ASSERT_NE(m, nullptr);
        core::Borrar(respaldo);
        form_->Temporizador->UltimoRespaldo = ahora;
        auto contiene = [&](const std::string& texto) {
            std::vector<uint8_t> bytes;
            return core::LeerArchivo(respaldo, bytes) &&
                   std::search(bytes.begin(), bytes.end(), texto.begin(), texto.end()) != bytes.end();
        };
        t.empezar(m);
        ahora += 120; // the backup is due
        form_->AppIdle();
        if (t.aMedias.empty()) {
            EXPECT_FALSE(core::Existe(respaldo)) << "no backup in the middle of a cell's typing";
        } else {
            EXPECT_TRUE(contiene(t.aMedias)) << "the backup comes with what stands typed";
            core::Borrar(respaldo);
        }
        t.terminar(m);
        EXPECT_EQ(t.valor(m), t.esperado);
        ahora += t.aMedias.empty() ? 1 : 120; // right after, or at the next interval
        form_->AppIdle();
        ASSERT_TRUE(core::Existe(respaldo)) << "the backup comes once the typing is taken";
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(core::LeerArchivo(respaldo, bytes));
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), t.esperado.begin(), t.esperado.end()), bytes.end())
            << "the backup holds what was typed, whole";
    }
}
