#pragma once
// Fonts of reports as Qt draws them: "Arial" is drawn with Liberation Sans
// (the same metrics), and sizes are measured on a canvas of 96 dots per inch,
// the report's pixel, whatever the screen.
#include "platform/report/ModeloPaginas.h"

#include <QFont>

class QPaintDevice;

namespace informe {

// The font at its size in points; `escala` divides the size, for a painter
// whose transform already scales report pixels to the device.
QFont FuenteQt(const Fuente& fuente, double escala = 1.0);
// A paint device of 96 dpi for measuring text.
QPaintDevice* Lienzo96();

} // namespace informe
