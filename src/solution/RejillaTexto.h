#pragma once
// A page of text shown in a string grid, as the solution window's list and
// information pages show theirs: in the screen font, each column as wide as
// its text needs, the rows as tall as the font.
#include "solution/TablaTexto.h"

class QTableWidget;

void LlenarRejillaTexto(QTableWidget& rejilla, const TablaTexto& tabla);
