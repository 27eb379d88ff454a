/*
 * Shows and edits a colour choice held in the public fields Fondo, Letra and Estilo. The palette
 * lists carry each colour's value in the item's UserRole. A double click copies that value into a
 * field and repaints both samples; the style combo and the QColorDialog behind "Otros Colores" do
 * the same for Estilo and Fondo. Each show runs FormActivate, which paints the samples and selects
 * the entries matching the fields, so the caller sets the fields before showing. Colours are
 * Windows-style integers, with red in the low byte.
 */
#include "dataentry/TFormColor.h"

#include "model/Datos.h"
#include "platform/grid/Lienzo.h"
#include "platform/ui/Dialogos.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Of a stored style only its low byte counts, as in the printed timetables.
int NumeroTrama(int estilo)
{
    const int v = estilo & 0xFF;
    // For example, 0x0103 gives 3 (vertical lines), and 9 gives 0 (solid).
    return v < 8 ? v : 0;
}

Qt::BrushStyle Trama(int estilo)
{
    // The index is the style number; 1 is NoBrush, so that sample shows only the white fill under
    // the word.
    static const Qt::BrushStyle kTramas[8] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
                                              Qt::FDiagPattern,  Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return kTramas[NumeroTrama(estilo)];
}

// Red goes in bits 0-7, green in 8-15 and blue in 16-23, and alpha is dropped: pure red (255,0,0)
// becomes 0x0000FF.
int32_t ValorWindows(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

QListWidget* ListaColores(QWidget* padre, const char* nombre)
{
    auto* l = new QListWidget(padre);
    l->setObjectName(nombre);
    l->setIconSize(QSize(12, 12));
    for (int i = 0; i < NUM_COLORES; ++i) {
        QPixmap p(12, 12);
        p.fill(rejilla::ColorWindows(Paleta[i]));
        // The label is the value in hex padded to six digits; for example, 0xFF shows as "0000ff".
        auto* item = new QListWidgetItem(QIcon(p), QString::number(Paleta[i], 16).rightJustified(6, '0'), l);
        item->setData(Qt::UserRole, Paleta[i]);
        item->setSizeHint(QSize(80, 16));
    }
    return l;
}

void Seleccionar(QListWidget* l, int32_t color)
{
    for (int i = 0; i < l->count(); ++i) {
        if (l->item(i)->data(Qt::UserRole).toInt() == color) {
            l->setCurrentRow(i);
            return;
        }
    }
    // A colour outside the palette, such as one picked in "Otros Colores", leaves the list with
    // nothing selected.
    l->clearSelection();
}

} // namespace

void PintarMuestra(QLabel* forma, int32_t fondo, int estilo, int32_t letra)
{
    if (!forma)
        return;
    // A label not yet laid out (invalid size or width of 1 or less) is painted at 80x40.
    const QSize tam = forma->size().isValid() && forma->width() > 1 ? forma->size() : QSize(80, 40);
    QPixmap p(tam);
    // The white fill first, so a hatch or NoBrush shows the background colour on white.
    p.fill(Qt::white);
    QPainter pintor(&p);
    pintor.fillRect(p.rect(), QBrush(rejilla::ColorWindows(fondo), Trama(estilo)));
    QFont f("Arial");
    f.setPixelSize(13);
    pintor.setFont(f);
    pintor.setPen(rejilla::ColorWindows(letra));
    pintor.drawText(p.rect(), Qt::AlignCenter, "Texto");
    pintor.end();
    forma->setPixmap(p);
    // What the sample shows, for whoever reads it back.
    forma->setProperty("fondo", fondo);
    forma->setProperty("estilo", estilo);
    forma->setProperty("letra", letra);
}

TFormColor::TFormColor(QWidget* owner) : QDialog(owner)
{
    setObjectName("FormColor");
    setProperty("contextoAyuda", 2003);
    setWindowTitle("Color de la asignatura en el horario");
    setFixedSize(441, 338);
    fcColorListFondo = ListaColores(this, "fcColorListFondo");
    fcColorListLetra = ListaColores(this, "fcColorListLetra");
    ComboBoxEstilo = new QComboBox(this);
    ComboBoxEstilo->setObjectName("ComboBoxEstilo");
    // The combo index is the style number Trama reads, so the order of kNombresEstilo must follow
    // kTramas.
    for (const char* nombre : kNombresEstilo)
        ComboBoxEstilo->addItem(QString::fromUtf8(nombre));
    ShapeMuestra = new QLabel(this);
    ShapeMuestra->setObjectName("ShapeMuestra");
    ShapeMuestraSolido = new QLabel(this);
    ShapeMuestraSolido->setObjectName("ShapeMuestraSolido");
    for (QLabel* l : {ShapeMuestra, ShapeMuestraSolido})
        l->setFixedSize(90, 40);
    BOK = new QPushButton("OK", this);
    BOK->setObjectName("BOK");
    BCancelar = new QPushButton("Cancelar", this);
    BCancelar->setObjectName("BCancelar");
    BOtrosColores = new QPushButton("Otros Colores", this);
    BOtrosColores->setObjectName("BOtrosColores");

    auto* rejilla = new QGridLayout;
    rejilla->addWidget(new QLabel("Fondo", this), 0, 0);
    rejilla->addWidget(new QLabel("Letra", this), 0, 1);
    rejilla->addWidget(fcColorListFondo, 1, 0);
    rejilla->addWidget(fcColorListLetra, 1, 1);
    auto* derecha = new QVBoxLayout;
    auto* estilo = new QHBoxLayout;
    estilo->addWidget(new QLabel("Estilo", this));
    estilo->addWidget(new QLabel(QString::fromUtf8("(Sólo al imprimir)"), this));
    derecha->addLayout(estilo);
    derecha->addWidget(ComboBoxEstilo);
    derecha->addWidget(new QLabel("Muestra", this));
    auto* muestra = new QHBoxLayout;
    muestra->addWidget(ShapeMuestra);
    muestra->addWidget(ShapeMuestraSolido);
    derecha->addLayout(muestra);
    derecha->addWidget(BOtrosColores);
    derecha->addStretch();
    derecha->addWidget(BOK);
    derecha->addWidget(BCancelar);
    rejilla->addLayout(derecha, 0, 2, 2, 1);
    setLayout(rejilla);

    // Only a double click picks a colour; a single click just moves the selection.
    connect(fcColorListFondo, &QListWidget::itemDoubleClicked, this, [this] { fcColorListFondoDblClick(); });
    connect(fcColorListLetra, &QListWidget::itemDoubleClicked, this, [this] { fcColorListLetraDblClick(); });
    // activated fires on the user's choice only, not on the setCurrentIndex in FormActivate.
    connect(ComboBoxEstilo, &QComboBox::activated, this, [this] { ComboBoxEstiloChange(); });
    connect(BOtrosColores, &QPushButton::clicked, this, [this] { BOtrosColoresClick(); });
    connect(BOK, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
    connect(BCancelar, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
}

void TFormColor::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Run on every show, so a reused dialog reflects the fields its caller set since the last
    // show.
    FormActivate();
}

void TFormColor::Muestras()
{
    PintarMuestra(ShapeMuestra, Fondo, Estilo, Letra);
    // The second sample forces style 0, solid, and shows the colours as the screen draws them.
    PintarMuestra(ShapeMuestraSolido, Fondo, 0, Letra);
}

void TFormColor::FormActivate()
{
    Muestras();
    Seleccionar(fcColorListFondo, Fondo);
    // NumeroTrama keeps the index within the combo's 0..7.
    ComboBoxEstilo->setCurrentIndex(NumeroTrama(Estilo));
    Seleccionar(fcColorListLetra, Letra);
}

void TFormColor::fcColorListFondoDblClick()
{
    if (QListWidgetItem* i = fcColorListFondo->currentItem()) {
        Fondo = i->data(Qt::UserRole).toInt();
        Muestras();
    }
}

void TFormColor::fcColorListLetraDblClick()
{
    if (QListWidgetItem* i = fcColorListLetra->currentItem()) {
        Letra = i->data(Qt::UserRole).toInt();
        Muestras();
    }
}

void TFormColor::ComboBoxEstiloChange()
{
    // Estilo becomes the bare index, so any high byte the caller had set is dropped.
    Estilo = ComboBoxEstilo->currentIndex();
    Muestras();
}

void TFormColor::BOtrosColoresClick()
{
    QColorDialog dialogo(rejilla::ColorWindows(Fondo), this);
    if (ui::EjecutarModal(dialogo) != ui::mrOk)
        return;
    // Only the background can take a colour from outside the palette.
    Fondo = ValorWindows(dialogo.currentColor());
    Muestras();
}
