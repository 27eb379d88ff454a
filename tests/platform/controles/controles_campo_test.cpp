// The controls bound to one field, and the record navigator: each shows the
// current record's value and follows the cursor; typed or chosen values go
// into the record; refused ones are reported and the field's value comes
// back; the navigator's buttons follow the cursor's position and state.
#include "platform/controles/CasillaCampo.h"
#include "platform/controles/ComboDatos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/MemoDatos.h"
#include "platform/controles/NavegadorDatos.h"
#include "platform/controles/TablaPrueba.h"
#include "platform/core/Texto.h"
#include "platform/ui/Mensajes.h"
#include "support/MensajesGuion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>

using namespace prueba_controles;

namespace {

class ControlesCampo : public ::testing::Test {
protected:
    TablaPrueba tabla;
    MensajesGuion mensajes;
};

// Left with Tab; what it tells comes once that event is over.
void Salir(QWidget* w)
{
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &salida);
    QApplication::processEvents();
}

} // namespace

TEST_F(ControlesCampo, LaEdicionMuestraElRegistroActualYEscribeLoTecleado)
{
    EditorCampo e;
    e.Enlazar(&tabla.t, "NOMBRE");
    EXPECT_EQ(e.text(), QString::fromUtf8("Matemáticas"));
    // The field's width bounds the edit: a 41st character is refused.
    e.setText(QString(40, QLatin1Char('x')));
    EXPECT_TRUE(e.hasAcceptableInput());
    e.setText(QString(41, QLatin1Char('x')));
    EXPECT_FALSE(e.hasAcceptableInput());
    e.setText(QString::fromUtf8("Matemáticas"));
    tabla.t.Next();
    EXPECT_EQ(e.text(), "Lengua");

    e.selectAll();
    Teclear(&e, QString::fromUtf8("Lengua y Literatura"));
    EXPECT_EQ(tabla.t.State(), db::Estado::Edicion);
    EXPECT_EQ(tabla.t.AsString("NOMBRE"), "Lengua y Literatura");
    // A move posts the record; the edit follows the new one.
    tabla.t.Next();
    EXPECT_EQ(e.text(), QString::fromUtf8("Física"));
    tabla.t.Prior();
    EXPECT_EQ(e.text(), "Lengua y Literatura");
    // A change made elsewhere shows at once.
    tabla.t.Edit();
    tabla.t.SetAsString("NOMBRE", "Otra");
    EXPECT_EQ(e.text(), "Otra");
    tabla.t.Cancel();
    EXPECT_EQ(e.text(), "Lengua y Literatura");
}

TEST_F(ControlesCampo, UnValorRechazadoSeAvisaAlSalirYVuelveElDelCampo)
{
    struct Caso {
        const char* campo;
        const char* mascara;
        const char* tecleado;
        const char* mensaje;
    };
    // Only the beginning of a value is taken as it is typed (a letter is not,
    // see below); left there, it is refused.
    const Caso casos[] = {
        {"NHORAS", "#\xBD", "2", "\"2\" no es un valor válido para el campo NHORAS."},
        {"N", "", "-", "\"-\" no es un valor válido para el campo N."},
    };
    for (const Caso& c : casos) {
        EditorCampo e;
        e.Enlazar(&tabla.t, c.campo);
        e.FijarMascara(c.mascara);
        const QString antes = e.text();
        e.selectAll();
        Teclear(&e, QString::fromUtf8(c.tecleado));
        mensajes.Espera(ui::IDOK, c.mensaje);
        int salidas = 0;
        e.AlSalir = [&] { ++salidas; };
        Salir(&e);
        EXPECT_TRUE(mensajes.Agotado()) << c.campo;
        EXPECT_EQ(e.text(), antes) << c.campo;
        EXPECT_EQ(salidas, 1);
        tabla.t.Cancel();
    }
    // A key filter replaces what is typed.
    EditorCampo e;
    e.Enlazar(&tabla.t, "SESI");
    e.FiltroTeclas = [](QChar c) { return c == QLatin1Char('"') ? QChar(0xBD) : c; };
    Teclear(&e, "1\"2");
    EXPECT_EQ(tabla.t.AsString("SESI"), "1\xBD" "2");
}

// A menu opening over the field (its mnemonic, a right click) or another
// window taking the keys does not leave it: nothing is told, the typed text
// stays, and the real leave tells it once.
TEST_F(ControlesCampo, UnMenuOUnaVentanaQueTomanLasTeclasNoDejanElCampo)
{
    for (Qt::FocusReason prestado : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        SCOPED_TRACE(static_cast<int>(prestado));
        EditorCampo e;
        e.Enlazar(&tabla.t, "N");
        int salidas = 0;
        e.AlSalir = [&] { ++salidas; };
        e.selectAll();
        Teclear(&e, "-");
        const size_t antes = mensajes.Cajas().size();
        QFocusEvent borrado(QEvent::FocusOut, prestado);
        QApplication::sendEvent(&e, &borrado);
        QApplication::processEvents();
        EXPECT_EQ(mensajes.Cajas().size(), antes);
        EXPECT_EQ(e.text(), "-");
        EXPECT_EQ(salidas, 0);
        mensajes.Espera(ui::IDOK, "\"-\" no es un valor válido para el campo N.");
        Salir(&e);
        EXPECT_TRUE(mensajes.Agotado());
        EXPECT_EQ(salidas, 1);
        tabla.t.Cancel();
    }
}

// A key that cannot be part of the field's value is refused as it is typed,
// and so is a paste: nothing of it reaches the record, and no message waits
// for the edit to be left.
TEST_F(ControlesCampo, UnaTeclaQueNoCabeEnElValorDelCampoNoEntra)
{
    struct Caso {
        const char* campo;
        const char* mascara;
        const char* tecleado;
        const char* valor;
        bool teclado = false; // typed on the keypad
    };
    const Caso casos[] = {
        {"N", "", "4x7", "47"},        // a small integer
        {"N", "", "MAT", ""},
        {"N", "", "99999", "9999"},    // past the type's range
        {"NHORAS", "*3[#,\xBD]", "1a\"\xC2\xBD", "1\xBD"},
        {"NOMBRE", "", "Ab1", "Ab1"},  // a text takes anything
        // The keypad's digits are digits, and its separator (a comma on some
        // layouts) the point of a field that takes one.
        {"N", "", "47", "47", true},
        {"SESI", "*5[#,.]", "2.1", "2.1", true},
        {"SESI", "*5[#,.]", "2,1", "2.1", true},
        {"NHORAS", "*3[#,\xBD]", "1,", "1", true},
        {"NOMBRE", "", "2,1", "2,1", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo + std::string(" ") + c.tecleado);
        EditorCampo e;
        e.Enlazar(&tabla.t, c.campo);
        e.FijarMascara(c.mascara);
        e.selectAll();
        e.del();
        if (c.teclado) {
            for (QChar k : QString::fromUtf8(c.tecleado)) {
                QKeyEvent pulsada(QEvent::KeyPress, k.unicode(), Qt::KeypadModifier, QString(k));
                QApplication::sendEvent(&e, &pulsada);
            }
        } else {
            Teclear(&e, QString::fromUtf8(c.tecleado));
        }
        EXPECT_EQ(e.text(), QString::fromStdString(core::Win1252AUtf8(c.valor)));
        EXPECT_EQ(tabla.t.AsString(c.campo), c.valor);
        Salir(&e);
        tabla.t.Cancel();
    }
    EditorCampo e;
    e.Enlazar(&tabla.t, "N");
    e.selectAll();
    QApplication::clipboard()->setText("12b");
    e.paste();
    EXPECT_EQ(e.text(), "1") << "a paste with a letter is refused whole";
    EXPECT_TRUE(mensajes.Cajas().empty());
}

TEST_F(ControlesCampo, CajasDeBusquedaListaYNumero)
{
    // The look-up box offers another table's values and writes the one chosen.
    TablaPrueba lista;
    ComboBusqueda busqueda;
    busqueda.FijarLista(&lista.t, "NOMBRE");
    busqueda.Enlazar(&tabla.t, "SESI");
    ASSERT_EQ(busqueda.count(), 3);
    EXPECT_EQ(busqueda.itemText(1), "Lengua");
    EXPECT_EQ(busqueda.currentText(), "");
    busqueda.setCurrentIndex(1);
    emit busqueda.activated(1);
    EXPECT_EQ(tabla.t.AsString("SESI"), "Lengua");
    // Rows added to the list appear the next time it opens.
    lista.t.Append();
    lista.t.SetAsString("NOMBRE", "Nueva");
    lista.t.Post();
    busqueda.RellenarLista();
    EXPECT_EQ(busqueda.count(), 4);
    tabla.t.Post();

    ComboLista tipo;
    tipo.FijarValores({"", "G", "B"});
    tipo.Enlazar(&tabla.t, "ACTIVA");
    EXPECT_EQ(tipo.currentText(), "F"); // a stored value the list lacks still shows
    tipo.setCurrentIndex(1);
    emit tipo.activated(1);
    EXPECT_EQ(tabla.t.AsString("ACTIVA"), "G");
    tabla.t.Post();

    // The wheel over either box changes nothing.
    for (QComboBox* caja : std::initializer_list<QComboBox*>{&busqueda, &tipo}) {
        const QString antes = caja->currentText();
        for (int paso : {-120, 120}) {
            const QPointF centro(caja->width() / 2.0, caja->height() / 2.0);
            QWheelEvent rueda(centro, caja->mapToGlobal(centro), QPoint(), QPoint(0, paso), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(caja, &rueda);
            EXPECT_FALSE(rueda.isAccepted());
        }
        EXPECT_EQ(caja->currentText(), antes);
    }
    EXPECT_EQ(tabla.t.State(), db::Estado::Consulta);
    EXPECT_EQ(tabla.t.AsString("SESI"), "Lengua");
    EXPECT_EQ(tabla.t.AsString("ACTIVA"), "G");

    GiroCampo giro;
    giro.setRange(1, 5);
    giro.Enlazar(&tabla.t, "N");
    EXPECT_EQ(giro.value(), 1);
    giro.setValue(4);
    EXPECT_EQ(tabla.t.AsInteger("N"), 4);
    tabla.t.Cancel();
    EXPECT_EQ(giro.value(), 1);
}

TEST_F(ControlesCampo, CasillaYMemo)
{
    CasillaCampo casilla;
    casilla.Enlazar(&tabla.t, "ACTIVA");
    EXPECT_FALSE(casilla.isChecked());
    tabla.t.Next();
    EXPECT_TRUE(casilla.isChecked());
    casilla.setChecked(false);
    EXPECT_EQ(tabla.t.AsString("ACTIVA"), "F");
    tabla.t.Cancel();

    // The memo counts a line break as CR LF; a key past its maximum is
    // refused, a paste cut to what fits, and what came before stays an edit.
    MemoDatos memo;
    memo.FijarLongitudMaxima(10);
    memo.FijarTexto("uno\r\ndos\r\n");
    EXPECT_EQ(memo.NumLineas(), 3);
    EXPECT_EQ(memo.Linea(2), "");
    memo.BorrarUltimaLinea();
    EXPECT_EQ(memo.Texto(), "uno\r\ndos");
    memo.moveCursor(QTextCursor::End);
    memo.document()->setModified(false);
    auto tecla = [&](Qt::Key k, const QString& texto) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
        QApplication::sendEvent(&memo, &e);
    };
    tecla(Qt::Key_X, QStringLiteral("X"));
    EXPECT_EQ(memo.Texto(), "uno\r\ndosX");
    QApplication::clipboard()->setText(QStringLiteral("YZ"));
    memo.paste();
    EXPECT_EQ(memo.Texto(), "uno\r\ndosXY") << "the beginning of the paste that fits";
    tecla(Qt::Key_W, QStringLiteral("W"));
    tecla(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(memo.Texto(), "uno\r\ndosXY");
    EXPECT_TRUE(memo.document()->isModified()) << "a refused key undoes nothing";
    memo.undo();
    EXPECT_EQ(memo.Texto(), "uno\r\ndosX") << "the cut paste is one step";
    // A selection is replaced: its room counts; a CR LF pasted is one line break.
    memo.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("a\r\nb\rc\nd0123"));
    memo.paste();
    EXPECT_EQ(memo.Texto(), "a\r\nb\r\nc\r\nd");
    memo.FijarTexto("\xE1");
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("á"));
    EXPECT_EQ(memo.Texto(), "\xE1");
}

TEST_F(ControlesCampo, ElNavegadorSigueAlCursorYPreguntaAntesDeBorrar)
{
    NavegadorDatos nav;
    nav.Enlazar(&tabla.t);
    auto habilitados = [&] {
        std::string s;
        for (int b = 0; b < NavegadorDatos::NumBotones; ++b)
            s += nav.BotonNav(static_cast<NavegadorDatos::Boton>(b))->isEnabled() ? '1' : '0';
        return s;
    };
    // first prior next last insert delete edit post cancel refresh
    EXPECT_EQ(habilitados(), "0011111001");
    nav.Pulsar(NavegadorDatos::Siguiente);
    EXPECT_EQ(habilitados(), "1111111001");
    nav.Pulsar(NavegadorDatos::Ultimo);
    EXPECT_EQ(habilitados(), "1100111001");
    nav.Pulsar(NavegadorDatos::Editar);
    EXPECT_EQ(tabla.t.State(), db::Estado::Edicion);
    EXPECT_EQ(habilitados(), "1100110111");
    nav.Pulsar(NavegadorDatos::Cancelar);

    EXPECT_EQ(nav.BotonNav(NavegadorDatos::Primero)->toolTip(), "Ir a primer registro");
    nav.FijarPista(NavegadorDatos::Insertar, "Insertar nuevo profesor");
    EXPECT_EQ(nav.BotonNav(NavegadorDatos::Insertar)->toolTip(), "Insertar nuevo profesor");
    EXPECT_EQ(nav.BotonNav(NavegadorDatos::Insertar)->statusTip(), "Insertar nuevo profesor");

    std::vector<NavegadorDatos::Boton> pulsados;
    nav.AlPulsar = [&](NavegadorDatos::Boton b) { pulsados.push_back(b); };
    mensajes.Espera(ui::IDCANCEL, "Borrar registro?");
    nav.Pulsar(NavegadorDatos::Borrar);
    EXPECT_EQ(tabla.t.RecordCount(), 3);
    mensajes.Espera(ui::IDOK, "Borrar registro?");
    nav.Pulsar(NavegadorDatos::Borrar);
    EXPECT_EQ(tabla.t.RecordCount(), 2);
    EXPECT_EQ(pulsados, std::vector<NavegadorDatos::Boton>{NavegadorDatos::Borrar});
    ASSERT_EQ(mensajes.Cajas().size(), 2u);
    EXPECT_EQ(mensajes.Cajas()[1].botones, ui::Botones::AceptarCancelar);

    nav.Pulsar(NavegadorDatos::Insertar);
    EXPECT_EQ(tabla.t.State(), db::Estado::Insercion);
    EXPECT_EQ(habilitados().substr(4), "110111");
    tabla.t.Cancel();
    tabla.t.Close();
    EXPECT_EQ(habilitados(), "0000000000");
}
