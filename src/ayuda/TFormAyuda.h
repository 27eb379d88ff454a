#pragma once
// The help window: the program's own help pages, opened by context number
// from the Help menu and F1. One window for the whole program, not modal.
#include <QWidget>

class QTextBrowser;
class QToolButton;

class TFormAyuda : public QWidget {
public:
    explicit TFormAyuda(QWidget* owner = nullptr);

    // Shows the page of a context (as the widget named `portador` carries
    // it) and brings the window to the front.
    void MostrarContexto(int contexto, const QString& portador = {});

    QTextBrowser* Visor = nullptr;
    QToolButton* BContenidos = nullptr;
    QToolButton* BAtras = nullptr;
    QToolButton* BAdelante = nullptr;
};

// The one help window (created on first use, owned by the main window),
// showing the page of `contexto` as the widget named `portador` carries it.
// Asked for while a modal dialog is open, it opens modal too, so that the
// dialog does not lock it out.
void MostrarAyuda(int contexto, const QString& portador = {});
// The help window when it exists, else null.
TFormAyuda* VentanaAyuda();
