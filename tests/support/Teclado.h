#pragma once
// Text typed key by key, as the keyboard sends it: a press and a release for
// each character, accents included; a character beyond the 16-bit range (an
// emoji) is one key, and so is an accent on its own; a tab is the Tab key and
// a line break (CR LF, CR or LF) the Enter key.
#include <QAbstractItemView>
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace prueba {

// Into `w`, or with none into whichever widget has the focus at each key (a
// grid opens its cell's editor on the first one). With `numerico` the digits
// and the point come from the keypad, which flags them as its own.
inline void Teclear(QWidget* w, const QString& texto, bool numerico = false)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        const bool par = c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate();
        QString tecla = texto.mid(i, par ? 2 : 1);
        Qt::Key codigo = par ? Qt::Key_unknown : static_cast<Qt::Key>(c.toUpper().unicode());
        if (c == QLatin1Char('\t')) {
            codigo = Qt::Key_Tab;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n'))
                ++i;
            codigo = Qt::Key_Return;
            tecla = QStringLiteral("\r");
        }
        i += par ? 1 : 0;
        const bool delTeclado = numerico && (c.isDigit() || c == QLatin1Char('.'));
        QTest::sendKeyEvent(QTest::Click, w ? w : QApplication::focusWidget(), codigo, tecla,
                            delTeclado ? Qt::KeypadModifier : Qt::NoModifier);
    }
}

// Into a cell of a grid: the cell made current and the grid given the keys
// (its editor opens on the first one).
inline void TeclearEnCelda(QAbstractItemView* rejilla, int fila, int columna, const QString& texto)
{
    rejilla->setCurrentIndex(rejilla->model()->index(fila, columna));
    QApplication::processEvents();
    QApplication::setActiveWindow(rejilla->window());
    rejilla->setFocus();
    Teclear(nullptr, texto);
}

} // namespace prueba
