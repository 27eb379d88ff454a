#include "platform/controles/MemoDatos.h"

#include "platform/controles/TextoQt.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QStringList>
#include <QTextBlock>

namespace {

QStringList Lineas(const QString& texto) { return texto.split(QLatin1Char('\n')); }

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

std::string MemoDatos::Texto() const
{
    return controles::ParaTabla(Lineas(toPlainText()).join(QStringLiteral("\r\n")));
}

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

void MemoDatos::Cambiado()
{
    if (fijando_) return;
    if (maximo_ > 0 && static_cast<int>(Texto().size()) > maximo_) {
        // Typing past the limit is refused, as a memo with a maximum length does.
        const int posicion = textCursor().position();
        fijando_ = true;
        setPlainText(anterior_);
        QTextCursor c = textCursor();
        c.setPosition(std::min(posicion, static_cast<int>(anterior_.size())));
        setTextCursor(c);
        fijando_ = false;
        QApplication::beep();
        return;
    }
    if (toPlainText() == anterior_) return;
    anterior_ = toPlainText();
    if (enlace_.Cursor()) enlace_.Escribir(Texto());
    if (AlEditar) AlEditar();
}
