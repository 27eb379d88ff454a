#pragma once
// The painter backend of reports: draws the page model on a printer, a PDF
// writer or any paged device, scaled from report pixels to the device.
#include "platform/report/ModeloPaginas.h"

#include <QColor>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace informe {

// A Windows colour value (red in the low byte) as Qt's colour.
QColor ColorQt(int32_t windows);

// Draws one page; the painter's device units per report pixel is `escala`.
void DibujarPagina(QPainter& painter, const Pagina& pagina, double escala);
// Draws every page of the model on the device, a new sheet between pages,
// scaled to fit the device's sheet. False when painting could not begin.
bool DibujarModelo(const ModeloPaginas& modelo, QPagedPaintDevice& dispositivo);
// Writes the model as a PDF file of the model's paper and orientation.
bool GuardarPdf(const ModeloPaginas& modelo, const QString& ruta);

} // namespace informe
