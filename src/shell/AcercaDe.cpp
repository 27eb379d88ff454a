/*
 * Builds the fixed-size about box: a painted tile repeated as the window background, four labels
 * in the same font family at set positions and sizes, and an OK button that closes with 1. The
 * centre's name label is filled from NombreCentro by FormCreate, so it shows the name held when
 * the box is built.
 */
#include "shell/AcercaDe.h"

#include "platform/core/Texto.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

// 80 bytes of name plus a terminator.
char NombreCentro[81] = "";
TFormAcercade* FormAcercade = nullptr;

namespace {

// The tiled background: a pale diagonal pattern over the window colour.
QPixmap Fondo()
{
    // A 32 by 32 tile whose three parallel diagonals are 16 apart, so the pattern runs on across
    // tile edges.
    QPixmap p(32, 32);
    p.fill(QColor(250, 248, 240));
    QPainter pintor(&p);
    pintor.setPen(QColor(232, 226, 208));
    pintor.drawLine(0, 32, 32, 0);
    pintor.drawLine(0, 16, 16, 0);
    pintor.drawLine(16, 32, 32, 16);
    return p;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto, int x, int y, int ancho,
                 int puntos, QColor color, bool negrita = false)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(puntos);
    f.setBold(negrita);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    // Each label is as tall as one line of its font plus 4 pixels.
    l->setGeometry(x, y, ancho, QFontMetrics(f).height() + 4);
    return l;
}

} // namespace

TFormAcercade::TFormAcercade(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormAcercade"));
    setWindowTitle(QStringLiteral("Acerca de Morvadin Q-7"));
    setProperty("contextoAyuda", 1084);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Fixed to fit the labels placed below at x = 150, each 364 wide.
    setFixedSize(545, 281);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QBrush(Fondo()));
    setPalette(pal);
    setAutoFillBackground(true);

    OvcLabel1 = Etiqueta(this, "OvcLabel1", QStringLiteral("MORVADIN Sarnelo"), 150, 40, 364, 22,
                         QColor(0, 0, 128), true);
    OvcLabel2 = Etiqueta(this, "OvcLabel2", QStringLiteral("Generador de horarios"), 150, 90, 364, 14,
                         QColor(128, 128, 0));
    OvcLabel3 = Etiqueta(this, "OvcLabel3", QString::fromUtf8("Versión: 1.04"), 150, 125, 364, 11,
                         QColor(0, 128, 128));
    OvcLabelNombre = Etiqueta(this, "OvcLabelNombre", QStringLiteral("nombre del centro"), 150, 175,
                              364, 12, QColor(0, 0, 0), true);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("fcImageBtn1"));
    ok->setGeometry(230, 230, 85, 30);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });

    FormCreate();
}

void TFormAcercade::FormCreate()
{
    // Converted from Windows-1252 for display; a later change to NombreCentro shows only in a box
    // built afterwards.
    OvcLabelNombre->setText(QString::fromStdString(core::Win1252AUtf8(NombreCentro)));
}
