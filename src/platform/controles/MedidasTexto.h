#pragma once
// Texts shown whole on screen. A short text field holds a code (an
// abbreviation, a part of a group's code, a building), and a control shows it
// whole even when every character is the font's widest capital or figure;
// a grid's rows are as tall as their font's line needs.
#include <QString>

class QFont;

// Texts of up to this many characters are codes.
constexpr int LargoCodigo = 8;

// The widest code of `caracteres` characters in the font: its widest
// capital or figure, repeated.
QString CodigoMasAncho(const QFont& fuente, int caracteres);

// The height of a row of a string grid that shows a line of the font whole:
// 18 pixels, or more for a larger font.
int AltoFila(const QFont& fuente);
