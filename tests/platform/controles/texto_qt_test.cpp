// The one rule for text that goes into the files (Windows-1252): what stays,
// what takes a substitute, what is refused, and the control characters of a
// line and of a memo; and the text boxes that apply it as text comes in.
#include "platform/controles/FiltroTexto.h"
#include "platform/controles/MemoDatos.h"
#include "platform/controles/TextoQt.h"
#include "platform/controles/ValidadorCampo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

using controles::AjustarA1252;
using controles::ParaTabla;
using controles::Renglones;

// A text in a failure message, as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

TEST(TextoQt, CadaCaracterSeGuardaSeSustituyeOSeRechaza)
{
    struct Caso {
        const char* entrada;   // UTF-8
        const char* mostrado;  // what the box shows, UTF-8
        const char* rechazado; // the characters dropped, UTF-8
    };
    const Caso casos[] = {
        // Windows-1252 holds them: kept as they are.
        {"Educación Física ñÑ çÇ ü", "Educación Física ñÑ çÇ ü", ""},
        {"€ „Zitat“ ‘a’ – — … ™ Š š Ž ž Œ œ Ÿ ƒ † ‡ ‰ • ˆ ˜ ‹ ›", "€ „Zitat“ ‘a’ – — … ™ Š š Ž ž Œ œ Ÿ ƒ † ‡ ‰ • ˆ ˜ ‹ ›", ""},
        {"½ ¼ ¾ ° ª º ß ø Ø Å æ Þ ð \xC2\xA0 \xC2\xAD", "½ ¼ ¾ ° ª º ß ø Ø Å æ Þ ð \xC2\xA0 \xC2\xAD", ""},
        // Composed first: a letter and its separate accent are one letter.
        {"Educacio\xCC\x81n Fi\xCC\x81sica", "Educación Física", ""},
        {"N\xCC\x83 u\xCC\x88", "Ñ ü", ""},
        // Hungarian double acute: the diaeresis.
        {"Őrség űző Győr Ű", "Örség üzö Györ Ü", ""},
        // Letters with marks 1252 lacks lose the marks; barred and dotless letters their bar or dot.
        {"Łukasz Wałęsa żółć", "Lukasz Walesa zólc", ""},
        {"Dvořák Čapek ů ě", "Dvorák Capek u e", ""},
        {"Ağrı Şişli İstanbul ı", "Agri Sisli Istanbul i", ""},
        {"Ștefan Țară ă â î", "Stefan Tara a â î", ""},
        {"Đorđe Ħ ŧ", "Dorde H t", ""},
        {"ǖ ệ", "ü ê", ""}, // only the marks 1252 cannot hold on the letter go
        {"o\xCC\x8B", "ö", ""}, // a decomposed ő
        // Same text in another form.
        {"ﬁn ﬂor", "fin flor", ""},
        {"ＡＢ１", "AB1", ""},
        {"a\xE2\x80\xAF" "b\xE2\x80\x83" "c\xE3\x80\x80" "d", "a b c d", ""}, // narrow, em and ideographic spaces
        {"co\xE2\x80\x90op \xE2\x88\x92" "5 \xE2\x80\x91", "co-op -5 -", ""},
        {"a\xE2\x80\x8B" "b\xEF\xBB\xBF" "c", "abc", ""}, // zero-width space, byte order mark
        // No faithful substitute: refused.
        {"Sol😀 ☺️", "Sol ", "😀☺"},
        {"北京 Москва Αθήνα", "  ", "北京МоскваΑθήνα"},
        {"x² ⅓ ①", "x²  ", "⅓①"}, // a superscript other than ¹²³, a fraction, a circled digit change the meaning
        {"x⁴", "x", "⁴"},
        {"\xEF\xBF\xBD", "", "\xEF\xBF\xBD"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        const controles::TextoAjustado a = AjustarA1252(U(c.entrada));
        EXPECT_EQ(a.texto, U(c.mostrado));
        EXPECT_EQ(a.rechazados, U(c.rechazado));
        // What is shown is what is stored: one byte per character, never a '?'.
        const std::string guardado = ParaTabla(a.texto);
        EXPECT_EQ(guardado.size(), static_cast<std::size_t>(a.texto.size()));
        EXPECT_EQ(controles::DesdeTabla(guardado), a.texto);
        EXPECT_EQ(ParaTabla(U(c.entrada)), guardado);
    }
}

TEST(TextoQt, LineasYCaracteresDeControl)
{
    struct Caso {
        QString entrada;
        QString unaLinea;
        QString memo;
    };
    const Caso casos[] = {
        {U("A\tB"), U("A B"), U("A B")},
        {U("A\nB"), U("A B"), U("A\nB")},
        {U("A\r\nB\rC"), U("A B C"), U("A\nB\nC")},
        {U("A\xE2\x80\xA8" "B\xE2\x80\xA9" "C"), U("A B C"), U("A\nB\nC")},
        {QString::fromUtf8("Geo\0NUL tail", 12), U("GeoNUL tail"), U("GeoNUL tail")},
        {U("a\x01\x1B\x7F" "b\xC2\x80\xC2\x9F" "c"), U("abc"), U("abc")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada.toStdString());
        EXPECT_EQ(AjustarA1252(c.entrada).texto, c.unaLinea);
        EXPECT_EQ(AjustarA1252(c.entrada, Renglones::Varios).texto, c.memo);
        EXPECT_TRUE(AjustarA1252(c.entrada).rechazados.isEmpty());
    }
    // A memo stores its line breaks as CR LF.
    EXPECT_EQ(ParaTabla(U("A\r\nB\nC\tD"), Renglones::Varios), "A\r\nB\r\nC D");
    EXPECT_EQ(ParaTabla(U("A\r\nB\nC\tD")), "A B C D");
}

namespace {

// One key as the keyboard sends it: its whole text in one event.
void Tecla(QWidget* w, const QString& texto)
{
    QKeyEvent pulsada(QEvent::KeyPress, 0, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &pulsada);
}

// A key with modifiers, as a shortcut is pressed.
void Atajo(QWidget* w, Qt::Key tecla, Qt::KeyboardModifiers modificadores)
{
    QKeyEvent pulsada(QEvent::KeyPress, tecla, modificadores);
    QApplication::sendEvent(w, &pulsada);
}

} // namespace

TEST(FiltroTexto, LasCajasMuestranAlMomentoLoQueSeGuardara)
{
    QLineEdit linea;
    controles::FiltrarTexto(&linea);
    QComboBox caja;
    caja.setEditable(true);
    controles::FiltrarTexto(&caja);
    MemoDatos memo;

    struct Entrada {
        const char* nombre;
        QString texto;
        QString enLinea; // typed or pasted into a line
        QString enMemo;  // pasted into a memo
    };
    const Entrada entradas[] = {
        {"ő", U("Győr"), U("Györ"), U("Györ")},
        {"ó descompuesta", U("Educacio\xCC\x81n"), U("Educación"), U("Educación")},
        {"tabulador", U("A\tB"), U("A B"), U("A B")},
        {"salto de línea", U("A\r\nB"), U("A B"), U("A\nB")},
        {"NUL", QString::fromUtf8("Geo\0NUL tail", 12), U("GeoNUL tail"), U("GeoNUL tail")},
        {"emoji", U("Sol😀"), U("Sol"), U("Sol")},
    };
    for (const Entrada& e : entradas) {
        SCOPED_TRACE(e.nombre);
        // Pasted.
        QApplication::clipboard()->setText(e.texto);
        ASSERT_EQ(QApplication::clipboard()->text(), e.texto);
        linea.clear();
        linea.paste();
        EXPECT_EQ(linea.text(), e.enLinea);
        caja.clearEditText();
        caja.lineEdit()->paste();
        EXPECT_EQ(caja.currentText(), e.enLinea);
        memo.FijarTexto("");
        memo.paste();
        EXPECT_EQ(memo.toPlainText(), e.enMemo);
        EXPECT_EQ(controles::DesdeTabla(memo.Texto()), QString(e.enMemo).replace(U("\n"), U("\r\n")));
    }

    // Typed key by key, an emoji and a separate accent each one key.
    const struct {
        const char* nombre;
        QStringList teclas;
        QString mostrado;
    } tecleos[] = {
        {"ő", {U("G"), U("y"), U("ő"), U("r")}, U("Györ")},
        {"ó descompuesta", {U("o"), U("\xCC\x81"), U("n")}, U("ón")},
        {"emoji", {U("S"), U("😀"), U("l")}, U("Sl")},
        {"tabulador en el memo", {U("a"), U("\t"), U("b")}, U("a b")},
    };
    for (const auto& t : tecleos) {
        SCOPED_TRACE(t.nombre);
        linea.clear();
        memo.FijarTexto("");
        for (const QString& k : t.teclas) {
            Tecla(&linea, k);
            Tecla(&memo, k);
        }
        if (!t.teclas.contains(U("\t"))) {
            EXPECT_EQ(linea.text(), t.mostrado);
        }
        EXPECT_EQ(memo.toPlainText(), t.mostrado);
    }
    // The cursor stays after what was before it; an emoji typed in the middle enters nothing.
    linea.setText(U("ab"));
    linea.setCursorPosition(1);
    Tecla(&linea, U("😀"));
    EXPECT_EQ(linea.text(), U("ab"));
    EXPECT_EQ(linea.cursorPosition(), 1);
    Tecla(&linea, U("ő"));
    EXPECT_EQ(linea.text(), U("aöb"));
    EXPECT_EQ(linea.cursorPosition(), 2);
}

// A clipboard that holds no text (nobody owns it, or it holds only another
// kind of data) pastes nothing into a memo, by every road a paste takes.
TEST(FiltroTexto, UnPortapapelesSinTextoNoPegaNadaEnUnMemo)
{
    const struct {
        const char* nombre;
        std::function<QMimeData*()> contenido;
    } contenidos[] = {
        {"vacío, sin ningún formato", [] { return new QMimeData; }},
        {"solo otro formato", [] {
             auto* m = new QMimeData;
             m->setData(QStringLiteral("application/x-otro"), QByteArrayLiteral("x"));
             return m;
         }},
    };
    const struct {
        const char* nombre;
        std::function<void(MemoDatos&, const std::function<QMimeData*()>&)> pegar;
    } caminos[] = {
        {"Ctrl+V", [](MemoDatos& m, const auto&) { Atajo(&m, Qt::Key_V, Qt::ControlModifier); }},
        {"Mayús+Insert", [](MemoDatos& m, const auto&) { Atajo(&m, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"paste()", [](MemoDatos& m, const auto&) { m.paste(); }},
        // The context menu was opened while the clipboard held text.
        {"Pegar del menú contextual", [](MemoDatos& m, const auto& contenido) {
             QApplication::clipboard()->setText(U("antes de abrir el menú"));
             std::unique_ptr<QMenu> menu(m.createStandardContextMenu());
             QAction* pegar = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
             ASSERT_TRUE(pegar);
             ASSERT_TRUE(pegar->isEnabled());
             QApplication::clipboard()->setMimeData(contenido());
             pegar->trigger();
         }},
    };
    for (const auto& c : contenidos) {
        for (const auto& camino : caminos) {
            SCOPED_TRACE(std::string(c.nombre) + ", " + camino.nombre);
            for (const int maximo : {0, 40}) {
                MemoDatos memo;
                memo.FijarLongitudMaxima(maximo);
                memo.FijarTexto("Comentario");
                int ediciones = 0;
                memo.AlEditar = [&] { ++ediciones; };
                QApplication::clipboard()->setMimeData(c.contenido());
                camino.pegar(memo, c.contenido);
                EXPECT_EQ(memo.toPlainText(), U("Comentario"));
                EXPECT_EQ(ediciones, 0);
            }
        }
    }
    // Text is pasted again as soon as the clipboard holds some.
    MemoDatos memo;
    QApplication::clipboard()->setText(U("Nota"));
    Atajo(&memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo.toPlainText(), U("Nota"));
}

// A field's own rule (a number, a mask) and the text rule judge a box
// together, whichever was given to it first, and a field that becomes free
// text keeps the text rule.
TEST(FiltroTexto, LaReglaDelCampoYLaDelTextoJuntasEnCualquierOrden)
{
    for (const bool textoPrimero : {true, false}) {
        SCOPED_TRACE(textoPrimero ? "texto primero" : "regla primero");
        QLineEdit linea;
        if (textoPrimero) controles::FiltrarTexto(&linea);
        AplicarRegla(linea, db::ReglaCampo::Numero(0, 999));
        if (!textoPrimero) controles::FiltrarTexto(&linea);
        for (const QString& k : {U("4"), U("x"), U("2")})
            Tecla(&linea, k);
        EXPECT_EQ(linea.text(), U("42"));

        AplicarRegla(linea, db::ReglaCampo::Mascara("@@@@"));
        linea.clear();
        for (const QString& k : {U("G"), U("y"), U("ő"), U("r"), U("😀")})
            Tecla(&linea, k);
        EXPECT_EQ(linea.text(), U("Györ"));

        AplicarRegla(linea, db::ReglaCampo{});
        linea.clear();
        for (const QString& k : {U("ű"), U("x")})
            Tecla(&linea, k);
        EXPECT_EQ(linea.text(), U("üx"));
    }
}
