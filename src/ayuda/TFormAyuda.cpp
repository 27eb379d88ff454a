/*
 * Builds the program's single help window and sends help requests to it. MostrarAyuda creates the
 * window on first use, owned by MainForm, and matches its modality to whatever modal dialog is
 * active. MostrarContexto then turns the context number and carrier name into a page URL through
 * UrlAyuda and loads it in the text browser. The tool buttons drive the browser's history, and its
 * backwardAvailable and forwardAvailable signals enable them only when there is somewhere to go.
 */
#include "ayuda/TFormAyuda.h"

#include "ayuda/MapaAyuda.h"
#include "platform/ui/QtTeclasVentanas.h"
#include "shell/TMainForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Null until MostrarAyuda first creates the window; QPointer turns it back to null if the window
// is destroyed, so the next request builds a fresh one.
QPointer<TFormAyuda> unica;

// A flat tool button with a standard style icon and its text beside it, parented to the window so
// it is deleted along with it.
QToolButton* Boton(QWidget* padre, const char* nombre, const QString& texto, QStyle::StandardPixmap icono)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(texto);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

} // namespace

TFormAyuda::TFormAyuda(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("FormAyuda"));
    setWindowTitle(QStringLiteral("Ayuda de Morvadin"));
    // F1 inside the help explains the help.
    setProperty("contextoAyuda", ContextoUsoAyuda);
    resize(640, 560);

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto* botones = new QHBoxLayout;
    BContenidos = Boton(this, "BContenidos", QStringLiteral("&Contenidos"), QStyle::SP_DirHomeIcon);
    BAtras = Boton(this, "BAtras", QStringLiteral("A&trás"), QStyle::SP_ArrowBack);
    BAdelante = Boton(this, "BAdelante", QStringLiteral("A&delante"), QStyle::SP_ArrowForward);
    for (QToolButton* b : {BContenidos, BAtras, BAdelante})
        botones->addWidget(b);
    botones->addStretch(1);
    capa->addLayout(botones);

    Visor = new QTextBrowser(this);
    Visor->setObjectName(QStringLiteral("Visor"));
    Visor->setOpenLinks(true);
    Visor->setOpenExternalLinks(false);
    capa->addWidget(Visor, 1);

    // Both start disabled because a fresh browser has no history; only the browser's availability
    // signals connected below turn them on.
    BAtras->setEnabled(false);
    BAdelante->setEnabled(false);
    connect(BContenidos, &QToolButton::clicked, this, [this] { Visor->setSource(UrlAyuda(ContextoContenidos)); });
    connect(BAtras, &QToolButton::clicked, Visor, &QTextBrowser::backward);
    connect(BAdelante, &QToolButton::clicked, Visor, &QTextBrowser::forward);
    connect(Visor, &QTextBrowser::backwardAvailable, BAtras, &QWidget::setEnabled);
    connect(Visor, &QTextBrowser::forwardAvailable, BAdelante, &QWidget::setEnabled);
    // Esc closes it, as it does a dialog (it may be modal over one).
    auto* cerrar = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(cerrar, &QShortcut::activated, this, &QWidget::close);
}

void TFormAyuda::MostrarContexto(int contexto, const QString& portador)
{
    Visor->setSource(UrlAyuda(contexto, portador));
}

TFormAyuda* VentanaAyuda() { return unica; }

void MostrarAyuda(int contexto, const QString& portador)
{
    if (!unica)
        unica = new TFormAyuda(MainForm);
    // A modal dialog blocks every window opened after it but its own: asked
    // for from inside one, the help takes its turn as a modal window.
    // Asked for from the help itself, it stays as it is.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != unica) {
        // Called from inside an open modal dialog, modo is ApplicationModal; with no modal widget
        // active, it is NonModal.
        const Qt::WindowModality modo = modal ? Qt::ApplicationModal : Qt::NonModal;
        if (unica->windowModality() != modo) {
            // The window is hidden before the change because a modality change on a visible window
            // takes effect only once it is shown again.
            unica->hide();
            unica->setWindowModality(modo);
        }
    }
    unica->MostrarContexto(contexto, portador);
    ui::DarTeclas(*unica);
}
