#pragma once
// Text typed key by key, as the keyboard sends it: a press and a release for
// each character, accents included.
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace prueba {

// Into `w`, or with none into whichever widget has the focus at each key (a
// grid opens its cell's editor on the first one).
inline void Teclear(QWidget* w, const QString& texto)
{
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w ? w : QApplication::focusWidget(),
                            static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

} // namespace prueba
