// Every kind of field where the planner writes text, on the example school,
// typed into and pasted into as a planner does: each shows at once what the
// files will hold (Windows-1252: ő as ö, a separate accent on its letter, a
// tab or a line break of one line as a blank, NUL dropped, an emoji refused),
// and after saving and reading back the files hold just that.
#include "dataentry/TFormBuscar.h"
#include "dataentry/TFormCambioIdioma.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/MemoDatos.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/controles/TextoQt.h"
#include "platform/core/Archivos.h"
#include "platform/core/Texto.h"
#include "platform/ui/Dialogos.h"
#include "shell/ArchivoDatos.h"
#include "shell/ArchivoSolucion.h"
#include "shell/Configuracion.h"
#include "shell/DialogoRespaldo.h"
#include "shell/TDataMod.h"
#include "solution/EditarSesion.h"
#include "solution/InstalarSolucion.h"
#include "solution/OrdenesEdicion.h"
#include "solution/Trabajadores.h"
#include "support/ModeloPrueba.h"
#include "support/PruebaVentanaDatos.h"
#include "support/Teclado.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A text in a failure message, as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// What a text box shows.
QString Mostrado(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLineEdit*>(w))
        return l->text();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w))
        return m->toPlainText();
    ADD_FAILURE() << "no text box";
    return {};
}

class Textos : public prueba::PruebaVentanaDatos {
protected:
    Textos() : PruebaVentanaDatos(1200, 800) {}

    void Preparar() override
    {
        InstalarSolucion();
        ConfiguracionPorDefecto();
        for (const char* ext : {"DAT", "R01", "T01"}) {
            std::vector<uint8_t> b;
            const std::string nombre = std::string("instituto.") + ext;
            ASSERT_TRUE(core::LeerArchivo(std::string(MORVADIN_SOURCE_DIR) + "/examples/" + nombre, b));
            ASSERT_TRUE(core::EscribirArchivo(dir_.filePath(QString::fromStdString(nombre)).toStdString(), b.data(),
                                              b.size()));
        }
        ruta_ = dir_.filePath("instituto.DAT").toStdString();
        solucion_ = dir_.filePath("instituto.R01").toStdString();
        configuracion_ = dir_.filePath("MORVADIN.CFG").toStdString();
    }
    void TearDown() override
    {
        ConfiguracionPorDefecto();
        PruebaVentanaDatos::TearDown();
    }

    // The example school read from its file, its data window shown on a tab.
    TMarcoDatosEntrada* Abrir(QWidget* TMarcoDatosEntrada::*pagina)
    {
        form_->CerrarVentanasHijas();
        EXPECT_EQ(form_->CargarDatos(ruta_), 1);
        TMarcoDatosEntrada* m = MostrarVentanaDatos();
        QApplication::setActiveWindow(form_.get());
        m->MostrarPagina(m->*pagina);
        QApplication::processEvents();
        return m;
    }
    // The settings written and read back.
    void SalvarYLeerConfiguracion()
    {
        ASSERT_TRUE(EscribirConfiguracion(configuracion_));
        ConfiguracionPorDefecto();
        LeerConfiguracion(configuracion_, 0);
    }

    std::string ruta_, solucion_, configuracion_;
};

const NomAsg* Asignatura(const std::string& abrev)
{
    for (int i = 0; i < NumNomAsg; ++i)
        if (abrev == ListaNomAsg[i].ABREV)
            return &ListaNomAsg[i];
    return nullptr;
}

const EntidadHorario* Profesor(const std::string& abrev)
{
    for (int i = 0; i < NumProf; ++i)
        if (abrev == ListaProf[i].ABREV)
            return &ListaProf[i];
    return nullptr;
}

TEST_F(Textos, CadaCampoMuestraLoQueGuardaTecleadoOPegado)
{
    // The input, and what a line and a memo show and keep of it.
    struct Entrada {
        const char* nombre;
        QString texto;
        QString enLinea;
        QString enMemo;
        bool tecleable; // in a line (a tab or a line break typed there moves on)
    };
    const Entrada entradas[] = {
        {"ő", U("Győr Ősz"), U("Györ Ösz"), U("Györ Ösz"), true},
        {"ó descompuesta", U("Educacio\xCC\x81n"), U("Educación"), U("Educación"), true},
        {"tabulador", U("Lengua\tII"), U("Lengua II"), U("Lengua II"), false},
        {"salto de línea", U("Lengua\r\nII"), U("Lengua II"), U("Lengua\nII"), false},
        {"NUL", QString::fromUtf8("Geo\0NUL tail", 12), U("GeoNUL tail"), U("GeoNUL tail"), false},
        {"emoji", U("Sol😀 fa"), U("Sol fa"), U("Sol fa"), true},
    };

    // How the text gets in: typed key by key, or pasted; in place of what
    // the box holds, or at its end.
    QString texto;
    bool pegado = false;
    const auto entrar = [&](QWidget* w, bool sustituir) {
        QApplication::setActiveWindow(w->window());
        w->setFocus();
        if (auto* l = qobject_cast<QLineEdit*>(w))
            sustituir ? l->selectAll() : l->end(false);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            sustituir ? m->selectAll() : m->moveCursor(QTextCursor::End);
        if (!pegado) {
            prueba::Teclear(w, texto);
            return;
        }
        QApplication::clipboard()->setText(texto);
        ASSERT_EQ(QApplication::clipboard()->text(), texto);
        if (auto* l = qobject_cast<QLineEdit*>(w))
            l->paste();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->paste();
    };

    // A cell's editor: the text put in, what it shows, Enter.
    const auto enEditor = [&](QLineEdit* editor) {
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return QString();
        entrar(editor, true);
        const QString visto = Mostrado(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        return visto;
    };

    // The free cells of the first teacher, for the free texts.
    ASSERT_EQ(form_->CargarDatos(ruta_), 1);
    ASSERT_EQ(CargarSolucion(solucion_), 1);
    std::vector<std::pair<int, int>> libres; // day, half period
    for (int h = 0; h < NumDias * NumHoras * 2; h += 2) {
        const int dia = h / (2 * NumHoras), media = h % (2 * NumHoras);
        if (ListaProf[0].Ocupacion[h] < 0 && ListaProf[0].Ocupacion[h + 1] < 0 &&
            BuscarTextoCelda(dia, media, ListaProf, 0) < 0)
            libres.emplace_back(dia, media);
    }
    ASSERT_GE(libres.size(), std::size(entradas));

    // A kind of field, written into once per input (the i-th record, cell
    // or line of it), then saved and read back. The fields of the data
    // window share it and its saving.
    struct Campo {
        const char* nombre;
        bool memo;
        std::function<void()> abrir; // none: a page of the data window
        // Puts the i-th input in (through `entrar`), gives what the field
        // then shows, and ends the edit as the planner does.
        std::function<QString(int i)> escribir;
        std::function<void()> guardar; // none: the data window's
        // What the files hold for the i-th input, Windows-1252.
        std::function<std::string(int i)> guardado;
        bool unoPorVez = false; // one value only: opened and saved for each input
    };
    TMarcoDatosEntrada* m = nullptr;
    const auto pagina = [&](QWidget* TMarcoDatosEntrada::*p) {
        m->MostrarPagina(m->*p);
        QApplication::processEvents();
    };
    const int n = static_cast<int>(std::size(entradas));
    std::vector<std::string> abrevs(3 * std::size(entradas)); // rows of the grid, teachers, replaced rows
    std::unique_ptr<TFormCambioIdioma> idioma;
    const QString separador = U("¦");
    const Campo campos[] = {
        {"celda de la rejilla", false, {},
         [&](int i) {
             pagina(&TMarcoDatosEntrada::TabNomAsg);
             RejillaDatos* g = m->DBGridNomAsg;
             abrevs[i] = g->Modelo()->Valor(i, g->Modelo()->ColumnaDeCampo("ABREV"));
             g->setCurrentIndex(g->model()->index(i, g->Modelo()->ColumnaDeCampo("NOMBRE")));
             QApplication::setActiveWindow(g->window());
             g->setFocus();
             g->edit(g->currentIndex());
             return enEditor(qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex())));
         },
         {},
         [&](int i) {
             const NomAsg* a = Asignatura(abrevs[i]);
             return a ? std::string(a->NOMBRE) : std::string("(sin asignatura)");
         }},
        {"edición superior", false, {},
         [&](int i) {
             pagina(&TMarcoDatosEntrada::TabProfes);
             DataMod->TablaProf.First();
             DataMod->TablaProf.MoveBy(i);
             abrevs[n + i] = DataMod->TablaProf.AsString("ABREV");
             entrar(m->wwDBEditNomProf, true);
             return Mostrado(m->wwDBEditNomProf);
         },
         {},
         [&](int i) {
             const EntidadHorario* p = Profesor(abrevs[n + i]);
             return p ? std::string(p->NOMBRE) : std::string("(sin profesor)");
         }},
        {"comentario de los datos", true, {},
         [&](int i) {
             pagina(&TMarcoDatosEntrada::TabComent);
             // Each input after the one before, a mark between them.
             if (i == 0)
                 m->MemoComent->clear();
             else
                 m->MemoComent->insertPlainText(separador);
             entrar(m->MemoComent, false);
             return Mostrado(m->MemoComent).split(separador).value(i);
         },
         {},
         [&](int i) {
             std::string comentario(ComentarioDatos);
             for (int k = 0; k < i; ++k)
                 comentario.erase(0, comentario.find('\xA6') + 1); // the mark, "¦"
             return comentario.substr(0, comentario.find('\xA6'));
         }},
        {"reemplazar", false, {},
         [&](int i) {
             // Other records than the grid's own inputs.
             pagina(&TMarcoDatosEntrada::TabNomAsg);
             EXPECT_TRUE(m->DBGridNomAsg->FijarCampoActivo("NOMBRE"));
             form_->Busca->trigger();
             auto* f = dynamic_cast<TFormBuscar*>(m->FormBuscar);
             EXPECT_NE(f, nullptr);
             if (!f)
                 return QString();
             entrar(f->TextoReemplazar, true);
             const QString visto = Mostrado(f->TextoReemplazar);
             DataMod->TablaNomAsg.First();
             DataMod->TablaNomAsg.MoveBy(n + i);
             abrevs[2 * n + i] = DataMod->TablaNomAsg.AsString("ABREV");
             f->Reemplaza->click();
             return visto;
         },
         {},
         [&](int i) {
             const NomAsg* a = Asignatura(abrevs[2 * n + i]);
             return a ? std::string(a->NOMBRE) : std::string("(sin asignatura)");
         }},
        {"línea de texto libre", false,
         [&] {
             form_->CerrarVentanasHijas();
             EXPECT_EQ(CargarSolucion(solucion_), 1);
         },
         [&](int i) {
             QString visto;
             ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
                 auto& ed = dynamic_cast<TFormEditarSesion&>(d);
                 ed.show();
                 ed.PageControl->setCurrentWidget(ed.TabTextoLibre);
                 QLineEdit* linea = ed.wwDBLookupComboDlgTexto[0]->lineEdit();
                 entrar(linea, true);
                 visto = Mostrado(linea);
                 ed.BOKTextos->click();
                 return ed.result();
             });
             OrdenEditar(nullptr, ListaProf, 0, libres[i].first, libres[i].second);
             return visto;
         },
         [&] {
             EXPECT_EQ(SalvarSolucion(solucion_), 1);
             EXPECT_EQ(CargarSolucion(solucion_), 1);
         },
         [&](int i) {
             const int t = BuscarTextoCelda(libres[i].first, libres[i].second, ListaProf, 0);
             return t >= 0 ? std::string(ObtenerTextoCelda(t)->Lineas[0]) : std::string("(sin texto)");
         }},
        {"diálogo de textos impresos", false,
         [&] {
             idioma = std::make_unique<TFormCambioIdioma>(form_.get());
             idioma->show();
         },
         [&](int i) {
             QTableWidget* t = idioma->OvcTableDias;
             QApplication::setActiveWindow(idioma.get());
             t->setFocus();
             t->setCurrentCell(i, 1);
             QTest::keyClick(t, Qt::Key_F2);
             return enEditor(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
         },
         [&] {
             idioma.reset();
             SalvarYLeerConfiguracion();
         },
         [&](int i) { return std::string(NombresDias[i]); }},
        {"nombre de la copia de seguridad", false, [] {},
         [&](int) {
             QString visto;
             ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
                 auto& f = dynamic_cast<TFormRespaldo&>(d);
                 f.show();
                 entrar(f.EdArchivo, true);
                 visto = Mostrado(f.EdArchivo);
                 f.BAceptar->click();
                 return f.result();
             });
             form_->CopiadeseguridadClick();
             return visto;
         },
         [&] { SalvarYLeerConfiguracion(); }, [&](int) { return std::string(NombreRespaldo); }, true},
    };

    for (const bool p : {false, true}) {
        pegado = p;
        m = Abrir(&TMarcoDatosEntrada::TabNomAsg);
        std::vector<std::function<void()>> alReabrir; // the data window's checks, after its saving
        for (const Campo& c : campos) {
            const std::string traza = std::string(c.nombre) + (p ? ", pegado" : ", tecleado");
            SCOPED_TRACE(traza);
            std::vector<const Entrada*> casos;
            for (const Entrada& e : entradas)
                if (p || e.tecleable || c.memo)
                    casos.push_back(&e);
            const auto esperado = [&c, casos](int i) { return c.memo ? casos[i]->enMemo : casos[i]->enLinea; };
            const auto comprobar = [&c, casos, esperado, traza](int i, int enArchivo) {
                SCOPED_TRACE(traza);
                const QString guardado = controles::DesdeTabla(c.guardado(enArchivo));
                EXPECT_EQ(guardado, QString(esperado(i)).replace(U("\n"), U("\r\n"))) << casos[i]->nombre;
            };
            if (c.abrir && !c.unoPorVez)
                c.abrir();
            for (int i = 0; i < static_cast<int>(casos.size()); ++i) {
                texto = casos[i]->texto;
                if (c.unoPorVez)
                    c.abrir();
                EXPECT_EQ(c.escribir(c.unoPorVez ? 0 : i), esperado(i)) << casos[i]->nombre;
                if (c.unoPorVez) {
                    c.guardar();
                    comprobar(i, 0);
                }
            }
            if (c.unoPorVez)
                continue;
            const auto todos = [comprobar, k = static_cast<int>(casos.size())] {
                for (int i = 0; i < k; ++i)
                    comprobar(i, i);
            };
            if (!c.guardar) {
                alReabrir.push_back(todos);
                continue;
            }
            c.guardar();
            todos();
        }
        SalvarYReabrir(ruta_);
        for (const auto& f : alReabrir)
            f();
    }
}

} // namespace
