#include "platform/controles/MemoDatos.h"

#include "platform/controles/TextoQt.h"
#include "platform/ui/QtTeclas.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace {

QStringList Lineas(const QString& texto) { return texto.split(QLatin1Char('\n')); }

// One character of a shown text at i, as stored: one Windows-1252 byte (what
// enters the memo is held to the files' characters first), a line break CR
// LF. Moves i past it and gives its stored length.
int Siguiente(QStringView texto, qsizetype& i)
{
    const QChar c = texto[i++];
    if (c.isHighSurrogate() && i < texto.size() && texto[i].isLowSurrogate())
        ++i;
    return c == QLatin1Char('\n') ? 2 : 1;
}

// The stored length of a shown text.
int LargoTabla(QStringView texto)
{
    int largo = 0;
    for (qsizetype i = 0; i < texto.size();)
        largo += Siguiente(texto, i);
    return largo;
}

// The beginning of `entrada` whose stored length is at most `sitio`.
QString Principio(const QString& entrada, int sitio)
{
    qsizetype fin = 0;
    for (qsizetype i = 0; i < entrada.size(); fin = i) {
        sitio -= Siguiente(entrada, i);
        if (sitio < 0)
            break;
    }
    return entrada.left(fin);
}

} // namespace

MemoDatos::MemoDatos(QWidget* padre) : QPlainTextEdit(padre), enlace_([this] {
    if (enlace_.Cursor()) FijarTexto(enlace_.Valor());
})
{
    setTabChangesFocus(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoDatos::Cambiado);
}

void MemoDatos::Enlazar(db::Cursor* cursor, std::string campo) { enlace_.Enlazar(cursor, std::move(campo)); }

std::string MemoDatos::Texto() const { return controles::ParaTabla(toPlainText(), controles::Renglones::Varios); }

void MemoDatos::FijarTexto(const std::string& win1252)
{
    QString t = controles::DesdeTabla(win1252);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    fijando_ = true;
    setPlainText(t);
    anterior_ = toPlainText();
    fijando_ = false;
}

int MemoDatos::NumLineas() const { return toPlainText().isEmpty() ? 0 : blockCount(); }

std::string MemoDatos::Linea(int i) const
{
    const QStringList l = Lineas(toPlainText());
    return i >= 0 && i < l.size() ? controles::ParaTabla(l[i]) : std::string();
}

void MemoDatos::BorrarUltimaLinea()
{
    QStringList l = Lineas(toPlainText());
    if (l.isEmpty()) return;
    l.removeLast();
    fijando_ = true;
    setPlainText(l.join(QLatin1Char('\n')));
    anterior_ = toPlainText();
    fijando_ = false;
}

int MemoDatos::Sitio() const
{
    // Input replaces the selection: the room is what the rest leaves.
    const QTextCursor c = textCursor();
    const QString texto = toPlainText();
    const QStringView vista(texto);
    return maximo_ - LargoTabla(vista.left(c.selectionStart())) - LargoTabla(vista.mid(c.selectionEnd()));
}

QString MemoDatos::QueCabe(const QString& entrada)
{
    // Only what the files can hold, as it will be stored.
    const controles::TextoAjustado a = controles::AjustarA1252(entrada, controles::Renglones::Varios);
    if (!a.rechazados.isEmpty())
        QApplication::beep();
    if (maximo_ <= 0)
        return a.texto;
    const QString cabe = Principio(a.texto, std::max(0, Sitio()));
    if (cabe.size() < a.texto.size())
        QApplication::beep();
    return cabe;
}

void MemoDatos::keyPressEvent(QKeyEvent* evento)
{
    // A typed character goes in as it will be stored, or not at all; input
    // past the limit never enters, so that what was typed before it stays an
    // edit of its own (and is kept when the page is left).
    if (!isReadOnly()) {
        const bool linea = ui::EsIntro(*evento);
        const QString texto = evento->text();
        const bool caracter =
            !texto.isEmpty() && (texto[0] == QLatin1Char('\t') || texto[0].category() != QChar::Other_Control) &&
            !(ui::Modificadores(*evento) & (Qt::ControlModifier | Qt::MetaModifier));
        if (caracter) {
            QTextCursor c = textCursor();
            if (texto[0].isMark() && !c.hasSelection() && !c.atBlockStart()) {
                // An accent typed on its own composes with the letter before
                // it (or is lost when the files hold no such letter).
                c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
                const QString letra = c.selectedText();
                setTextCursor(c);
                insertPlainText(controles::AjustarA1252(letra + texto).texto);
                evento->accept();
                return;
            }
            const QString entra = QueCabe(texto);
            if (entra != texto) {
                if (!entra.isEmpty())
                    insertPlainText(entra);
                evento->accept();
                return;
            }
        } else if (linea && maximo_ > 0 && LargoTabla(u"\n") > Sitio()) {
            QApplication::beep();
            evento->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(evento);
}

void MemoDatos::insertFromMimeData(const QMimeData* origen)
{
    // A paste or a drop keeps what can be stored, and of it the beginning that
    // fits. Only text goes in: a clipboard without it (nobody owns the X
    // clipboard, so it holds no formats at all) is never handed to Qt's own
    // insertion, which reads a first format without looking whether one is there.
    if (!origen || !origen->hasText())
        return;
    QMimeData recortado;
    recortado.setText(QueCabe(origen->text()));
    QPlainTextEdit::insertFromMimeData(&recortado);
}

void MemoDatos::inputMethodEvent(QInputMethodEvent* evento)
{
    if (!evento->commitString().isEmpty()) {
        const QString cabe = QueCabe(evento->commitString());
        if (cabe != evento->commitString()) {
            QInputMethodEvent recortado(evento->preeditString(), evento->attributes());
            recortado.setCommitString(cabe, evento->replacementStart(), evento->replacementLength());
            QPlainTextEdit::inputMethodEvent(&recortado);
            return;
        }
    }
    QPlainTextEdit::inputMethodEvent(evento);
}

void MemoDatos::Cambiado()
{
    if (fijando_) return;
    if (toPlainText() == anterior_) return;
    anterior_ = toPlainText();
    if (enlace_.Cursor()) enlace_.Escribir(Texto());
    if (AlEditar) AlEditar();
}
