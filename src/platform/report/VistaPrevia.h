#pragma once
// The modal preview of a report: the pages are composed on the calling
// (interface) thread before the window shows, and again for every print made
// from it, each print being a new run of the report. From the preview the
// user prints to a printer or to a PDF file.
#include "platform/report/Informe.h"

#include <QPrintPreviewDialog>

class QPrinter;

namespace informe {

class DialogoVistaPrevia : public QPrintPreviewDialog {
public:
    // `contextoAyuda`: the help context the window carries (its F1 page).
    DialogoVistaPrevia(Informe& informe, QPrinter* impresora, QWidget* owner, int contextoAyuda = 0);
    // The pages of the last run.
    const ModeloPaginas& Modelo() const { return modelo_; }
    Informe& InformeMostrado() { return informe_; }

private:
    void Pintar(QPrinter* impresora);
    Informe& informe_;
    ModeloPaginas modelo_;
    bool compuesto_ = false;
};

// Runs the report and shows its pages in the modal preview, which carries
// the help context given; returns when the user closes it.
void VistaPrevia(Informe& informe, QWidget* owner, int contextoAyuda);

} // namespace informe
