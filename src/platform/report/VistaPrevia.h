#pragma once
// The modal preview of a report: the pages are composed on the calling
// (interface) thread before the window shows, and again for every print made
// from it, each print being a new run of the report. From the preview the
// user prints to a printer or to a PDF file.
#include "platform/report/Informe.h"

#include <QPrintPreviewDialog>

class QPrinter;

namespace informe {

// The help contexts (F1 pages) of the preview and of the dialogs it opens;
// 0 carries none.
struct AyudaVistaPrevia {
    int vista = 0;
    int configurarPagina = 0; // its page set-up
    int imprimir = 0;         // its print dialog
};

class DialogoVistaPrevia : public QPrintPreviewDialog {
public:
    DialogoVistaPrevia(Informe& informe, QPrinter* impresora, QWidget* owner, const AyudaVistaPrevia& ayuda = {});
    // The pages of the last run.
    const ModeloPaginas& Modelo() const { return modelo_; }
    Informe& InformeMostrado() { return informe_; }

protected:
    void childEvent(QChildEvent* evento) override;

private:
    void Pintar(QPrinter* impresora);
    Informe& informe_;
    AyudaVistaPrevia ayuda_;
    ModeloPaginas modelo_;
    bool compuesto_ = false;
};

// Runs the report and shows its pages in the modal preview, which carries
// the help contexts given; returns when the user closes it.
void VistaPrevia(Informe& informe, QWidget* owner, const AyudaVistaPrevia& ayuda);

} // namespace informe
