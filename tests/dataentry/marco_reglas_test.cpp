// One rule per field of the data window, taken by every road that writes the
// field: a value the field cannot hold (too long, of the wrong kind, out of
// its range) is refused whole on the example school, whether pasted into an
// upper edit, a grid's cell or the cross table's panel, or given to find and
// replace; nothing reaches the data, and the data saved afterwards is what an
// untouched window saves. A paste is refused with a beep, never cut.
#include "dataentry/PaginaPGA.h"
#include "dataentry/TFormBuscar.h"
#include "dataentry/TFormCambioIdioma.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/RejillaDatos.h"
#include "shell/AcercaDe.h"
#include "shell/Configuracion.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/PruebaEjemplo.h"
#include "support/Teclado.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <cstring>
#include <functional>
#include <string>

namespace {

QWidget* Foco() { return QApplication::focusWidget(); }

// The text on the clipboard pasted into the box with Ctrl+V, its whole text
// selected first, as a planner replaces a value.
void Pegar(QWidget* caja, const QString& texto)
{
    QGuiApplication::clipboard()->setText(texto);
    QApplication::setActiveWindow(caja->window());
    caja->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(caja))
        e->selectAll();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(caja))
        s->selectAll();
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
}

QString TextoDe(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->text();
    return QStringLiteral("?");
}

class MarcoReglas : public prueba::PruebaEjemplo {
public:
    // The cross table's panel on the cell of the first row of connection 047.
    static PaginaPGA& PanelDeConexion(TMarcoDatosEntrada* m)
    {
        m->MostrarPagina(m->TabPGA);
        PaginaPGA& p = *m->PaginaCruzada;
        for (int i = 0; i < NumFilasAsig; ++i) {
            if (ObtenerFilaAsig(i)->NCON != 47)
                continue;
            for (int r = 1; r <= NumProf; ++r)
                for (int c = 1; c <= NumGrup; ++c)
                    if (p.Cuadro.ObtenerCeldaPGA(r, c) == i) {
                        p.Cuadro.FilaActualPGA = r;
                        p.Cuadro.ColumnaActualPGA = c;
                        p.OvcTablePGAActiveCellChanged(r, c);
                        return p;
                    }
        }
        return p;
    }
};

struct Escritura {
    const char* nombre;
    // Writes the value by its road; returns what the field shows afterwards
    // and puts in `antes` what it showed before.
    std::function<QString(TMarcoDatosEntrada*, QString& antes)> escribir;
    std::string mensaje; // "" refused with a beep, with no message
};

// A grid's cell made current and its editor opened, its text replaced by a
// paste, then Enter: the cell shows what it had, unless the value `entra`.
std::function<QString(TMarcoDatosEntrada*, QString&)> Celda(QWidget* TMarcoDatosEntrada::*pagina,
                                                          RejillaDatos* TMarcoDatosEntrada::*rejilla, int fila,
                                                          const char* campo, const char* valor, bool entra = false)
{
    return [=](TMarcoDatosEntrada* m, QString& antes) {
        m->MostrarPagina(m->*pagina);
        RejillaDatos* g = m->*rejilla;
        const QModelIndex i = g->model()->index(fila, g->Modelo()->ColumnaDeCampo(campo));
        antes = i.data().toString();
        g->setCurrentIndex(i);
        QApplication::setActiveWindow(g->window());
        g->setFocus();
        g->edit(i);
        QWidget* editor = g->indexWidget(i);
        if (!editor)
            return QStringLiteral("sin editor");
        if (auto* c = qobject_cast<QComboBox*>(editor); c && c->lineEdit())
            editor = c->lineEdit();
        Pegar(editor, QString::fromUtf8(valor));
        const QString queda = TextoDe(editor);
        QTest::keyClick(Foco(), Qt::Key_Return);
        if (!entra) {
            EXPECT_EQ(g->model()->index(fila, i.column()).data().toString(), antes);
        }
        return queda;
    };
}

// An upper edit of an entity's tab: a paste, then Tab.
std::function<QString(TMarcoDatosEntrada*, QString&)> Arriba(QWidget* TMarcoDatosEntrada::*pagina,
                                                           EditorCampo* TMarcoDatosEntrada::*edicion,
                                                           const QString& valor)
{
    return [=](TMarcoDatosEntrada* m, QString& antes) {
        m->MostrarPagina(m->*pagina);
        EditorCampo* e = m->*edicion;
        antes = e->text();
        Pegar(e, valor);
        const QString queda = e->text();
        QTest::keyClick(e, Qt::Key_Tab);
        return queda;
    };
}

// A box of the cross table's panel: a paste, then Tab.
std::function<QString(TMarcoDatosEntrada*, QString&)> Panel(QLineEdit* PaginaPGA::*caja, const QString& valor)
{
    return [=](TMarcoDatosEntrada* m, QString& antes) {
        PaginaPGA& p = MarcoReglas::PanelDeConexion(m);
        antes = (p.*caja)->text();
        Pegar(p.*caja, valor);
        const QString queda = (p.*caja)->text();
        QTest::keyClick(p.*caja, Qt::Key_Tab);
        return queda;
    };
}

// Find and replace on a grid's column: Reemplazar on its first record, or
// Reemplazar todo over every match of `buscado`.
std::function<QString(TMarcoDatosEntrada*, QString&)> Reemplazo(QWidget* TMarcoDatosEntrada::*pagina,
                                                              RejillaDatos* TMarcoDatosEntrada::*rejilla,
                                                              const char* campo, const char* buscado,
                                                              const char* valor, bool todo)
{
    return [=](TMarcoDatosEntrada* m, QString& antes) {
        m->MostrarPagina(m->*pagina);
        RejillaDatos* g = m->*rejilla;
        g->setCurrentIndex(g->model()->index(0, g->Modelo()->ColumnaDeCampo(campo)));
        g->FijarCampoActivo(campo);
        m->BuscaClick();
        auto* f = dynamic_cast<TFormBuscar*>(m->FormBuscar);
        if (!f)
            return QStringLiteral("sin ventana");
        f->TextoBuscar->setText(QString::fromUtf8(buscado));
        f->TextoReemplazar->setText(QString::fromUtf8(valor));
        db::Cursor* t = g->Cursor();
        antes = QString::fromStdString(t->AsString(campo));
        (todo ? f->ReemplazaTodo : f->Reemplaza)->click();
        const QString queda = QString::fromStdString(t->AsString(campo));
        f->hide();
        return queda;
    };
}

const std::string kNoSeReemplaza = "\nNo se ha reemplazado nada.";

} // namespace

TEST_F(MarcoReglas, UnValorQueElCampoNoAdmitePorNingunCaminoNoCambiaNada)
{
    ASSERT_NE(Abrir(), nullptr);
    const std::vector<uint8_t> intacto = Guardado("intacto.DAT");
    const QString nombre41(41, QLatin1Char('x'));
    const std::string nombre51(51, 'x');
    using M = TMarcoDatosEntrada;
    const Escritura escrituras[] = {
        // Upper edits: too long, out of range, of the wrong kind.
        {"nombre de profesor de 41", Arriba(&M::TabProfes, &M::wwDBEditNomProf, nombre41), ""},
        {"abreviatura de aula de 5", Arriba(&M::TabAulas, &M::wwDBEditAbrevAula, QStringLiteral("AULA5")), ""},
        {"Max. horas día 300", Arriba(&M::TabProfes, &M::wwDBEditMaxHProf, QStringLiteral("300")), ""},
        {"Min. horas día 256", Arriba(&M::TabProfes, &M::wwDBEditMinHProf, QStringLiteral("256")), ""},
        {"Max. horas día 3x", Arriba(&M::TabProfes, &M::wwDBEditMaxHProf, QStringLiteral("3x")), ""},
        // Grid cells.
        {"Abrev. LEN Z", Celda(&M::TabNomAsg, &M::DBGridNomAsg, 1, "ABREV", "LEN Z"), ""},
        {"Pond. 258", Celda(&M::TabNomAsg, &M::DBGridNomAsg, 1, "POND", "258"), ""},
        {"Nº Hor 1000", Celda(&M::TabAsig, &M::DBGridAsig, 2, "NHORAS", "1000"), ""},
        {"Asig. de cinco letras", Celda(&M::TabAsig, &M::DBGridAsig, 2, "ASIG", "MATES"), ""},
        {"Edif AB", Celda(&M::TabAsig, &M::DBGridAsig, 2, "EDIFICIO", "AB"), ""},
        // The cross table's panel.
        {"Nº Al. 99999999999", Panel(&PaginaPGA::EdNAlum, QStringLiteral("99999999999")), ""},
        {"Nº Al. 32768", Panel(&PaginaPGA::EdNAlum, QStringLiteral("32768")), ""},
        {"Nº Al. -1", Panel(&PaginaPGA::EdNAlum, QStringLiteral("-1")), ""},
        {"Nº Horas 1000", Panel(&PaginaPGA::EdNHoras, QStringLiteral("1000")), ""},
        {"N. Con. 12a", Panel(&PaginaPGA::EdNCon, QStringLiteral("12a")), ""},
        // Find and replace.
        {"Reemplazar todo LEN por LEN Z en Asig.",
         Reemplazo(&M::TabAsig, &M::DBGridAsig, "ASIG", "LEN", "LEN Z", true),
         "\"LEN Z\" no cabe en el campo ASIG, que admite 4 caracteres como máximo." + kNoSeReemplaza},
        {"Reemplazar Edif por AB", Reemplazo(&M::TabAsig, &M::DBGridAsig, "EDIFICIO", "", "AB", false),
         "\"AB\" no cabe en el campo EDIFICIO, que admite 1 caracteres como máximo." + kNoSeReemplaza},
        {"Reemplazar Pond. por 258", Reemplazo(&M::TabNomAsg, &M::DBGridNomAsg, "POND", "", "258", false),
         "258 está fuera del rango del campo POND (de 1 a 5)." + kNoSeReemplaza},
        {"Reemplazar todo en Nombre por 51 letras",
         Reemplazo(&M::TabNomAsg, &M::DBGridNomAsg, "NOMBRE", "a", nombre51.c_str(), true),
         "\"" + nombre51 + "\" no cabe en el campo NOMBRE, que admite 40 caracteres como máximo." + kNoSeReemplaza},
        {"Reemplazar Nº Alum por 32768", Reemplazo(&M::TabAsig, &M::DBGridAsig, "NALUM", "", "32768", false),
         "32768 está fuera del rango del campo NALUM (de 0 a 32767)." + kNoSeReemplaza},
        {"Reemplazar Nº Hor por 2x", Reemplazo(&M::TabAsig, &M::DBGridAsig, "NHORAS", "", "2x", false),
         "\"2x\" no es un valor válido para el campo NHORAS." + kNoSeReemplaza},
    };
    for (const Escritura& c : escrituras) {
        SCOPED_TRACE(c.nombre);
        TMarcoDatosEntrada* m = Abrir();
        ASSERT_NE(m, nullptr);
        if (!c.mensaje.empty())
            mensajes_.Espera(ui::IDOK, c.mensaje);
        const std::size_t cajas = mensajes_.Cajas().size();
        QString antes;
        EXPECT_EQ(c.escribir(m, antes), antes) << "the field shows what it had";
        QApplication::processEvents();
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(mensajes_.Cajas().size() - cajas, c.mensaje.empty() ? 0u : 1u);
        EXPECT_EQ(DatosModificados, 0);
        EXPECT_TRUE(Guardado("escrito.DAT") == intacto) << "nothing reached the data";
    }
}

// The panel's boxes are as wide as their fields: a row's "10½" hours show
// whole, and going into the box and out of it writes nothing back.
TEST_F(MarcoReglas, UnaFilaQueNadieEditaQuedaComoEstabaAlPasarPorElPanel)
{
    TMarcoDatosEntrada* m = Abrir();
    ASSERT_NE(m, nullptr);
    PaginaPGA& p = PanelDeConexion(m);
    const int i = p.Cuadro.ObtenerCeldaPGA(p.Cuadro.FilaActualPGA, p.Cuadro.ColumnaActualPGA);
    ASSERT_GE(i, 0);
    FilaAsig* f = ObtenerFilaAsig(i);
    std::strcpy(f->NHORAS, "10\xBD");
    f->NALUM = 32767; // the most a data file holds
    p.OvcTablePGAActiveCellChanged(p.Cuadro.FilaActualPGA, p.Cuadro.ColumnaActualPGA);
    EXPECT_EQ(p.EdNHoras->text(), QString::fromUtf8("10½"));
    EXPECT_EQ(p.EdNAlum->text(), "32767");
    const FilaAsig antes = *f;
    for (QLineEdit* e : {p.EdNHoras, p.EdNAlum}) {
        QApplication::setActiveWindow(e->window());
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Tab);
    }
    EXPECT_EQ(std::memcmp(&antes, f, sizeof antes), 0) << "the row nobody edited is unchanged";
    EXPECT_EQ(DatosModificados, 0);

    // A value written to the panel that its field cannot hold changes
    // nothing of the row, and says why.
    PanelPGA valores;
    ASSERT_TRUE(p.Cuadro.ValoresPanel(p.Cuadro.FilaActualPGA, p.Cuadro.ColumnaActualPGA, valores));
    struct Caso {
        std::string PanelPGA::*campo;
        const char* valor;
        const char* rechazo;
    } casos[] = {
        {&PanelPGA::nhoras, "1000", "\"1000\" no cabe en el campo Nº Horas, que admite 3 caracteres como máximo."},
        {&PanelPGA::ncon, "12a", "\"12a\" no es un valor válido para el campo N. Con."},
        {&PanelPGA::aula, "AULA5", "\"AULA5\" no cabe en el campo Aula, que admite 4 caracteres como máximo."},
        {&PanelPGA::sesi, "1 1 1 1 1 1 1 1", "\"1 1 1 1 1 1 1 1\" no cabe en el campo Sesiones, que admite 14 "
                                              "caracteres como máximo."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        PanelPGA panel = valores;
        panel.*c.campo = c.valor;
        panel.nalum = "7"; // a value that fits goes nowhere either
        std::string rechazo;
        EXPECT_FALSE(p.Cuadro.EscribirPanel(p.Cuadro.FilaActualPGA, p.Cuadro.ColumnaActualPGA, panel, &rechazo));
        EXPECT_EQ(rechazo, c.rechazo);
        EXPECT_EQ(std::memcmp(&antes, f, sizeof antes), 0);
    }
}

// What a data file holds and the window shows goes back in by every road: a
// row's pupils past 999 (its 16 bits, no sign), a teacher's fewest hours
// past 127 (its byte).
TEST_F(MarcoReglas, LoQueElArchivoGuardaEntraPorCadaCamino)
{
    using M = TMarcoDatosEntrada;
    auto filaCon = [](int alumnos) {
        for (int i = 0; i < NumFilasAsig; ++i)
            if (ObtenerFilaAsig(i)->ASIG[0] && ObtenerFilaAsig(i)->NALUM == alumnos)
                return true;
        return false;
    };
    struct Caso {
        const char* nombre;
        std::function<QString(TMarcoDatosEntrada*, QString&)> escribir;
        QString queda;
        std::function<bool()> llego;
    };
    const Caso casos[] = {
        {"Nº Alum 1000 en la rejilla", Celda(&M::TabAsig, &M::DBGridAsig, 2, "NALUM", "1000", true), "1000",
         [&] { return filaCon(1000); }},
        {"Nº Alum 32767 en la rejilla de un profesor", Celda(&M::TabProfes, &M::DBGridAsigProf, 0, "NALUM", "32767", true),
         "32767", [&] { return filaCon(32767); }},
        {"Nº Al. 1000 en el panel", Panel(&PaginaPGA::EdNAlum, QStringLiteral("1000")), "1000",
         [&] { return filaCon(1000); }},
        {"Reemplazar Nº Alum por 32767", Reemplazo(&M::TabAsig, &M::DBGridAsig, "NALUM", "", "32767", false), "32767",
         [&] { return filaCon(32767); }},
        {"Min. horas día 200", Arriba(&M::TabProfes, &M::wwDBEditMinHProf, QStringLiteral("200")), "200",
         [] { return ListaProf[0].MINHDIA == 200; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TMarcoDatosEntrada* m = Abrir();
        ASSERT_NE(m, nullptr);
        QString antes;
        EXPECT_EQ(c.escribir(m, antes), c.queda);
        QApplication::processEvents();
        Guardado("escrito.DAT");
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_TRUE(c.llego());
        // Saved, it opens again as it was written, without a word.
        form_->CerrarVentanasHijas();
        ASSERT_EQ(form_->CargarDatos(dir_.filePath("escrito.DAT").toStdString()), 1);
        EXPECT_TRUE(c.llego());
        EXPECT_EQ(DatosModificados, 0);
    }
}

// Typed into its own edit, a number its field cannot hold stops at the key
// that would take it out of range: 300 in a teacher's most hours per day is
// never saved as the byte 44.
TEST_F(MarcoReglas, UnNumeroTecleadoFueraDeRangoNoEntra)
{
    TMarcoDatosEntrada* m = Abrir();
    ASSERT_NE(m, nullptr);
    m->MostrarPagina(m->TabProfes);
    EditorCampo* e = m->wwDBEditMaxHProf;
    QApplication::setActiveWindow(e->window());
    e->setFocus();
    e->selectAll();
    prueba::Teclear(e, QStringLiteral("300"));
    EXPECT_EQ(e->text(), "30");
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_TRUE(mensajes_.Agotado());
    Guardado("tecleado.DAT");
    EXPECT_EQ(ListaProf[0].MAXHDIA, 30);
}

// A paste that is not a value of its box is refused whole with a beep, never
// cut to another value: the wording dialog's length in minutes, its words.
TEST_F(MarcoReglas, UnaPegaQueNoCabeEnSuCajaNoSeCorta)
{
    TFormCambioIdioma dialogo(form_.get());
    dialogo.show();
    QTableWidget* horas = dialogo.OvcTableHoras;
    struct Caso {
        const char* nombre;
        std::function<QLineEdit*()> caja;
        const char* valor;
    } casos[] = {
        {"Duración", [&] {
             horas->setCurrentCell(0, 3);
             horas->editItem(horas->item(0, 3));
             return qobject_cast<QLineEdit*>(horas->indexWidget(horas->model()->index(0, 3)));
         }, "99999999999"},
        {"Duración con letra", [&] {
             horas->setCurrentCell(0, 3);
             horas->editItem(horas->item(0, 3));
             return qobject_cast<QLineEdit*>(horas->indexWidget(horas->model()->index(0, 3)));
         }, "5x"},
        {"Horario", [&] { return dialogo.EdHorario; }, "Un horario de veinticinco"},
        {"Centro", [&] { return dialogo.EdCentro; }, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QLineEdit* e = c.caja();
        ASSERT_NE(e, nullptr);
        const QString antes = e->text();
        const QString valor = c.valor ? QString::fromUtf8(c.valor) : QString(sizeof NombreCentro, QLatin1Char('x'));
        Pegar(e, valor);
        EXPECT_EQ(e->text(), antes);
    }
}
