#pragma once
// Keys as the hand presses them. The keypad's Enter, digits, point and
// arrows carry the keypad's flag, which is no modifier the user holds: the
// keypad's Enter is Enter, its digits are digits, wherever a key is read.
#include <QKeyEvent>

namespace ui {

// The modifiers held with a key, the keypad's flag left out.
inline Qt::KeyboardModifiers Modificadores(const QKeyEvent& tecla)
{
    return tecla.modifiers() & ~Qt::KeypadModifier;
}

// Enter, from the main keyboard or the keypad, whatever is held with it.
inline bool EsIntro(const QKeyEvent& tecla)
{
    return tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter;
}

} // namespace ui
