/*
 * Checks a window's layout by measuring it: Defectos walks each visible child that is not a window
 * of its own and hands labels, buttons, headers and group boxes to their own checks. Those checks
 * compare the text's width and height, measured with the widget's font, against the room the
 * widget has. Every widget also goes through the minimum-size check. Each fault becomes one line
 * naming the widget and its text. MostrarSinGestor shows the window and runs the event loop so its
 * layout settles before anything is measured.
 */
#include "support/Ventanas.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

namespace prueba {

namespace {

// What a button shows of its text: "&&" is one '&', a single '&' marks the
// shortcut and is not drawn.
QString SinAtajo(QString texto)
{
    // "&&" is parked as \x01 so that removing the single '&' marks leaves it alone; for example
    // "Save && &Quit" becomes "Save & Quit".
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

int AnchoLineas(const QFontMetrics& fm, const QString& texto)
{
    // A text broken into lines needs only the width of its widest line.
    int ancho = 0;
    for (const QString& linea : texto.split(QLatin1Char('\n')))
        ancho = std::max(ancho, fm.horizontalAdvance(linea));
    return ancho;
}

std::string Nombre(const QWidget& w, const QString& texto)
{
    // Widgets without an object name are named by their class, so every fault line still says
    // which widget it is.
    const QString nombre = w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
    return (nombre + QStringLiteral(" \"") + texto + QStringLiteral("\"")).toStdString();
}

void RevisarEtiqueta(const QLabel& l, std::vector<std::string>& defectos)
{
    const QString texto = l.text();
    // Empty text is skipped, and so is text the label may render as rich text, since measuring its
    // markup as plain characters would give the wrong width.
    if (texto.isEmpty() || (l.textFormat() != Qt::PlainText && Qt::mightBeRichText(texto)))
        return;
    // Shortcut marks are stripped only when the label has a buddy, the only case in which its '&'
    // marks a shortcut.
    const QString visible = l.buddy() ? SinAtajo(texto) : texto;
    const QFontMetrics fm(l.font());
    const QRect sitio = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
    int sangria = l.indent();
    // A negative indent on a framed label stands for half the width of an 'x'; with an 'x' 7 px
    // wide that is 3 px.
    if (sangria < 0 && l.frameWidth() > 0)
        sangria = fm.horizontalAdvance(QLatin1Char('x')) / 2;
    const int ancho = sitio.width() - std::max(sangria, 0);
    if (l.wordWrap()) {
        // A wrapping label can always fit its width, so it fails only when it is shorter than the
        // height its text needs at its current width.
        if (l.height() < l.heightForWidth(l.width()))
            defectos.push_back(Nombre(l, texto) + ": its lines need more height");
        return;
    }
    if (AnchoLineas(fm, visible) > ancho)
        defectos.push_back(Nombre(l, texto) + ": text " + std::to_string(AnchoLineas(fm, visible)) +
                           " px wide in " + std::to_string(ancho) + " px");
    // Two line breaks make 3 lines; with a font 15 px high they need 45 px, and one pixel of slack
    // is allowed.
    const int lineas = int(visible.count(QLatin1Char('\n'))) + 1;
    if (lineas * fm.height() > sitio.height() + 1)
        defectos.push_back(Nombre(l, texto) + ": text " + std::to_string(lineas * fm.height()) + " px high in " +
                           std::to_string(sitio.height()) + " px");
}

void RevisarBoton(const QAbstractButton& b, std::vector<std::string>& defectos)
{
    const QString texto = b.text();
    if (texto.isEmpty())
        return;
    if (qobject_cast<const QCheckBox*>(&b) || qobject_cast<const QRadioButton*>(&b)) {
        // Their size hint is exactly the indicator, the spacing and the text.
        if (b.width() < b.sizeHint().width())
            defectos.push_back(Nombre(b, texto) + ": " + std::to_string(b.width()) + " px for " +
                               std::to_string(b.sizeHint().width()));
        return;
    }
    const QFontMetrics fm(b.font());
    const QString visible = SinAtajo(texto);
    // A plain button needs its widest line plus 8 px and its lines' height plus 4 px; one 60 px
    // line in a 16 px font needs 68x20.
    const int ancho = AnchoLineas(fm, visible) + 8;
    const int alto = (int(visible.count(QLatin1Char('\n'))) + 1) * fm.height() + 4;
    if (ancho > b.width() || alto > b.height())
        defectos.push_back(Nombre(b, texto) + ": " + std::to_string(b.width()) + "x" + std::to_string(b.height()) +
                           " px for " + std::to_string(ancho) + "x" + std::to_string(alto));
}

// The titles of a list or table are drawn by its header, not by a widget of
// their own: each shown section must hold its text in the room the style
// leaves for the label (margins and sort arrow taken off).
void RevisarCabecera(const QHeaderView& h, std::vector<std::string>& defectos)
{
    const QAbstractItemModel* modelo = h.model();
    if (!modelo)
        return;
    for (int i = 0; i < h.count(); ++i) {
        if (h.isSectionHidden(i))
            continue;
        const QString texto = modelo->headerData(i, h.orientation(), Qt::DisplayRole).toString();
        if (texto.isEmpty())
            continue;
        QStyleOptionHeader op;
        op.initFrom(&h);
        op.orientation = h.orientation();
        op.section = i;
        op.text = texto;
        op.rect = h.orientation() == Qt::Horizontal ? QRect(0, 0, h.sectionSize(i), h.height())
                                                   : QRect(0, 0, h.width(), h.sectionSize(i));
        // Setting the sort indicator makes the style keep room for the arrow, so the label room
        // shrinks as it does on screen.
        if (h.isSortIndicatorShown() && h.sortIndicatorSection() == i)
            op.sortIndicator = QStyleOptionHeader::SortDown;
        const QVariant fuente = modelo->headerData(i, h.orientation(), Qt::FontRole);
        // A font the model gives for the section overrides the header's own font.
        const QFontMetrics fm(fuente.canConvert<QFont>() ? fuente.value<QFont>() : h.font());
        const int sitio = h.style()->subElementRect(QStyle::SE_HeaderLabel, &op, &h).width();
        if (AnchoLineas(fm, texto) > sitio)
            defectos.push_back(Nombre(h, texto) + ": title " + std::to_string(AnchoLineas(fm, texto)) +
                               " px wide in " + std::to_string(sitio) + " px");
    }
}

// A control smaller than its own minimum shows part of itself.
void RevisarMinimo(const QWidget& w, std::vector<std::string>& defectos)
{
    // The line edit inside a spin or combo box is its box's to size.
    const auto* linea = qobject_cast<const QLineEdit*>(&w);
    // Only spin boxes, combo boxes, framed line edits and buttons are checked; a frameless line
    // edit, such as the one inside a spin or combo box, is left out.
    const bool medible = qobject_cast<const QAbstractSpinBox*>(&w) || qobject_cast<const QComboBox*>(&w) ||
                         (linea && linea->hasFrame()) || qobject_cast<const QAbstractButton*>(&w);
    if (!medible)
        return;
    const QSize minimo = w.minimumSizeHint();
    // An invalid hint means the widget states no minimum, so there is nothing to compare.
    if (!minimo.isValid())
        return;
    if (w.width() < minimo.width() || w.height() < minimo.height())
        defectos.push_back(Nombre(w, QString()) + ": " + std::to_string(w.width()) + "x" +
                           std::to_string(w.height()) + " px, below its minimum " + std::to_string(minimo.width()) +
                           "x" + std::to_string(minimo.height()));
}

} // namespace

void MostrarSinGestor(QWidget& ventana)
{
    ventana.show();
    // Several passes let the layout requests posted by show(), and those that they post in turn,
    // be handled before measuring.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

std::vector<std::string> Defectos(const QWidget& ventana, int anchoMinimo, int altoMinimo)
{
    std::vector<std::string> defectos;
    const std::string titulo = ventana.windowTitle().toStdString();
    if (ventana.width() < anchoMinimo || ventana.height() < altoMinimo)
        defectos.push_back("window \"" + titulo + "\": " + std::to_string(ventana.width()) + "x" +
                           std::to_string(ventana.height()) + " px");
    // Room for the caption beside the frame's icon.
    if (QFontMetrics(QApplication::font()).horizontalAdvance(ventana.windowTitle()) + 40 > ventana.width())
        defectos.push_back("window \"" + titulo + "\": too narrow for its caption");
    for (const QWidget* w : ventana.findChildren<QWidget*>()) {
        // Hidden widgets are skipped, and so are child windows, which have their own geometry.
        if (!w->isVisible() || w->isWindow())
            continue;
        if (auto* l = qobject_cast<const QLabel*>(w))
            RevisarEtiqueta(*l, defectos);
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            RevisarBoton(*b, defectos);
        else if (auto* h = qobject_cast<const QHeaderView*>(w))
            RevisarCabecera(*h, defectos);
        else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
            // The group box title gets 16 px of slack for the frame around it.
            if (QFontMetrics(g->font()).horizontalAdvance(g->title()) + 16 > g->width())
                defectos.push_back(Nombre(*g, g->title()) + ": title wider than the box");
        }
        // This check runs after the type-specific one, so a single button can produce two fault
        // lines.
        RevisarMinimo(*w, defectos);
    }
    return defectos;
}

} // namespace prueba
