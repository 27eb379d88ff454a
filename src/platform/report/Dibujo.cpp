/*
 * Turns a page model into painting on any paged device. DibujarModelo opens one QPainter for the
 * whole device, works out a single scale from report pixels to device units, and clips each page
 * to the printable area. It then hands every page to DibujarPagina, which draws the page's
 * rectangles, lines and texts in list order, so later elements cover earlier ones. GuardarPdf only
 * configures a PDF writer so that its sheet is the model's paper with no margins, then calls
 * DibujarModelo.
 */
#include "platform/report/Dibujo.h"

#include "platform/report/FuentesInforme.h"
#include "platform/report/Informe.h"

#include <QFile>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace informe {

QColor ColorQt(int32_t windows)
{
    // The cast keeps a negative value's high bits from entering the shift, and the top byte is
    // dropped. For example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    const uint32_t v = static_cast<uint32_t>(windows);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

namespace {

Qt::BrushStyle EstiloQt(EstiloPincel estilo)
{
    switch (estilo) {
    case EstiloPincel::Solido: return Qt::SolidPattern;
    case EstiloPincel::Transparente: return Qt::NoBrush;
    case EstiloPincel::Horizontal: return Qt::HorPattern;
    case EstiloPincel::Vertical: return Qt::VerPattern;
    case EstiloPincel::DiagonalAdelante: return Qt::FDiagPattern;
    case EstiloPincel::DiagonalAtras: return Qt::BDiagPattern;
    case EstiloPincel::Cruz: return Qt::CrossPattern;
    case EstiloPincel::DiagonalCruz: return Qt::DiagCrossPattern;
    }
    // Reached only for a value outside the enumerators; it falls back to a solid fill.
    return Qt::SolidPattern;
}

QPen PlumaQt(EstiloPluma pluma)
{
    if (pluma == EstiloPluma::Transparente)
        return Qt::NoPen;
    QPen p(Qt::black);
    p.setWidthF(1.0);
    p.setStyle(pluma == EstiloPluma::Punteada ? Qt::DotLine : Qt::SolidLine);
    return p;
}

int Banderas(const Elemento& e)
{
    // Texts always hang from the top of their box. They are drawn on a single line and may spill
    // past the box.
    int f = Qt::AlignTop;
    switch (e.alineacion) {
    case Alineacion::Izquierda: f |= Qt::AlignLeft; break;
    case Alineacion::Centro: f |= Qt::AlignHCenter; break;
    case Alineacion::Derecha: f |= Qt::AlignRight; break;
    }
    return f | Qt::TextSingleLine | Qt::TextDontClip;
}

} // namespace

void DibujarPagina(QPainter& painter, const Pagina& pagina, double escala)
{
    // save and restore keep this page's scale, pen, brush and font from carrying into the next
    // page.
    painter.save();
    painter.scale(escala, escala);
    // Fonts are given in points of the device: undo the scaling for them.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : PixelesPorPulgada;
    // Dividing the font size by this ratio keeps the glyphs at report size after the painter's
    // scaling. On a 600 dpi writer with the report's 96 dpi it is 6.25.
    const double escalaFuente = dpi / PixelesPorPulgada;
    for (const Elemento& e : pagina.elementos) {
        switch (e.tipo) {
        case Elemento::Tipo::Rectangulo:
            painter.setPen(PlumaQt(e.pluma));
            // Without the white fill, the gaps in a hatch pattern would show whatever lies
            // beneath.
            if (e.estiloPincel != EstiloPincel::Solido && e.estiloPincel != EstiloPincel::Transparente)
                painter.fillRect(e.caja, Qt::white); // hatches are drawn on white
            painter.setBrush(QBrush(ColorQt(e.colorPincel), EstiloQt(e.estiloPincel)));
            painter.drawRect(e.caja);
            break;
        case Elemento::Tipo::Linea: {
            painter.setPen(PlumaQt(e.pluma));
            // A line is horizontal, drawn across its box at the box's vertical centre.
            const double y = e.caja.center().y();
            painter.drawLine(QPointF(e.caja.left(), y), QPointF(e.caja.right(), y));
            break;
        }
        case Elemento::Tipo::Texto:
            // An opaque background is painted even when the text is empty.
            if (e.opaco)
                painter.fillRect(e.caja, ColorQt(e.colorFondo));
            if (e.texto.isEmpty())
                break;
        {
            painter.setPen(ColorQt(e.fuente.color));
            painter.setFont(FuenteQt(e.fuente, escalaFuente));
            // The layout left in the text only what fits its box: it is
            // drawn whole, a line taller than its box included.
            QRectF caja = e.caja;
            caja.setHeight(std::max(caja.height(), Informe::AltoTexto(e.fuente, e.texto)));
            painter.drawText(caja, Banderas(e), e.texto);
            break;
        }
        }
    }
    painter.restore();
}

bool DibujarModelo(const ModeloPaginas& modelo, QPagedPaintDevice& dispositivo)
{
    QPainter painter;
    if (!painter.begin(&dispositivo))
        return false;
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QSizeF hoja = modelo.tamano.isEmpty() ? TamanoHoja(modelo.papel, modelo.orientacion) : modelo.tamano;
    // Taking the smaller ratio keeps the sheet's proportions and fits both dimensions on the
    // device.
    const double escala = std::min(dispositivo.width() / hoja.width(), dispositivo.height() / hoja.height());
    // Nothing is drawn outside the printable area (the layout keeps within it).
    const QRectF area = modelo.areaImprimible.isEmpty() ? QRectF(QPointF(0, 0), hoja) : modelo.areaImprimible;
    const QRectF recorte(area.topLeft() * escala, area.size() * escala);
    for (size_t i = 0; i < modelo.paginas.size(); ++i) {
        // A page only needs a new sheet after the first one; if the device cannot add a sheet,
        // output stops there.
        if (i > 0 && !dispositivo.newPage())
            return false;
        // The clip is set in device units before the page's own scaling is applied.
        painter.setClipRect(recorte);
        DibujarPagina(painter, modelo.paginas[i], escala);
    }
    return painter.end();
}

bool GuardarPdf(const ModeloPaginas& modelo, const QString& ruta)
{
    QPdfWriter pdf(ruta);
    pdf.setCreator(QStringLiteral("Morvadin Q7"));
    // At 600 dpi the device is about 6.25 device units per report pixel.
    pdf.setResolution(600);
    // Any paper other than A3 is written as A4.
    pdf.setPageSize(QPageSize(modelo.papel == Papel::A3 ? QPageSize::A3 : QPageSize::A4));
    pdf.setPageOrientation(modelo.orientacion == Orientacion::Horizontal ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
    // Zero margins make the device's sheet the whole page, so the clip follows the layout's own
    // margins.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    return DibujarModelo(modelo, pdf);
}

} // namespace informe
