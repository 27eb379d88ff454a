#include "platform/report/VistaPrevia.h"

#include "platform/report/Dibujo.h"
#include "platform/ui/Dialogos.h"

#include <QChildEvent>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

namespace informe {

DialogoVistaPrevia::DialogoVistaPrevia(Informe& informe, QPrinter* impresora, QWidget* owner,
                                       const AyudaVistaPrevia& ayuda)
    : QPrintPreviewDialog(impresora, owner), informe_(informe), ayuda_(ayuda)
{
    setObjectName(QStringLiteral("VistaPrevia"));
    if (ayuda_.vista != 0)
        setProperty("contextoAyuda", ayuda_.vista);
    setWindowTitle(QStringLiteral("Vista previa"));
    // Within the screen, with room for its frame, whatever the size of the
    // system's font or of its scale.
    QSize tamano(1000, 760);
    if (const QScreen* pantalla = owner ? owner->screen() : QGuiApplication::primaryScreen())
        tamano = tamano.boundedTo(pantalla->availableGeometry().size() - QSize(16, 48));
    resize(tamano);
    modelo_ = informe_.Componer();
    compuesto_ = true;
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { Pintar(p); });
}

void DialogoVistaPrevia::childEvent(QChildEvent* evento)
{
    QPrintPreviewDialog::childEvent(evento);
    // The page set-up and print dialogs are made by the preview as they are
    // asked for: each is given its own help before it shows.
    if (evento->type() != QEvent::ChildPolished)
        return;
    QObject* hijo = evento->child();
    const int contexto = qobject_cast<QPageSetupDialog*>(hijo) ? ayuda_.configurarPagina
                         : qobject_cast<QPrintDialog*>(hijo)   ? ayuda_.imprimir
                                                               : 0;
    if (contexto != 0)
        hijo->setProperty("contextoAyuda", contexto);
}

void DialogoVistaPrevia::Pintar(QPrinter* impresora)
{
    // The first paint shows the run made on opening; each later one (a print,
    // a new page set-up) runs the report again.
    if (!compuesto_)
        modelo_ = informe_.Componer();
    compuesto_ = false;
    DibujarModelo(modelo_, *impresora);
}

void VistaPrevia(Informe& informe, QWidget* owner, const AyudaVistaPrevia& ayuda)
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setFullPage(true);
    impresora.setPageSize(QPageSize(informe.papel == Papel::A3 ? QPageSize::A3 : QPageSize::A4));
    impresora.setPageOrientation(informe.orientacion == Orientacion::Horizontal ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
    impresora.setPageMargins(QMarginsF(0, 0, 0, 0));
    impresora.setDocName(QStringLiteral("Morvadin Q7"));
    DialogoVistaPrevia dialogo(informe, &impresora, owner, ayuda);
    ui::EjecutarModal(dialogo);
}

} // namespace informe
