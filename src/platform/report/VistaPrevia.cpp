#include "platform/report/VistaPrevia.h"

#include "platform/report/Dibujo.h"
#include "platform/ui/Dialogos.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace informe {

DialogoVistaPrevia::DialogoVistaPrevia(Informe& informe, QPrinter* impresora, QWidget* owner, int contextoAyuda)
    : QPrintPreviewDialog(impresora, owner), informe_(informe)
{
    setObjectName(QStringLiteral("VistaPrevia"));
    if (contextoAyuda != 0)
        setProperty("contextoAyuda", contextoAyuda);
    setWindowTitle(QStringLiteral("Vista previa"));
    resize(1000, 760);
    modelo_ = informe_.Componer();
    compuesto_ = true;
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { Pintar(p); });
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

void VistaPrevia(Informe& informe, QWidget* owner, int contextoAyuda)
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setFullPage(true);
    impresora.setPageSize(QPageSize(informe.papel == Papel::A3 ? QPageSize::A3 : QPageSize::A4));
    impresora.setPageOrientation(informe.orientacion == Orientacion::Horizontal ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
    impresora.setPageMargins(QMarginsF(0, 0, 0, 0));
    impresora.setDocName(QStringLiteral("Morvadin Q7"));
    DialogoVistaPrevia dialogo(informe, &impresora, owner, contextoAyuda);
    ui::EjecutarModal(dialogo);
}

} // namespace informe
