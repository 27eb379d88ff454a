#pragma once
// Status panels 0 and 1 on the main window's status bar, and the hourglass.
#include "platform/ui/Estado.h"

#include <QLabel>
#include <QPointer>

class QStatusBar;

namespace ui {

class QtEstado final : public ServicioEstado {
public:
    // Adds the two panels to the bar: panel 0 of `anchoPanel0` pixels, panel 1
    // of at least `anchoPanel1` pixels, reaching the rest of the bar.
    explicit QtEstado(QStatusBar* barra, int anchoPanel0 = 300, int anchoPanel1 = 0);
    ~QtEstado() override;
    QtEstado(const QtEstado&) = delete;
    QtEstado& operator=(const QtEstado&) = delete;

    void TextoPanel(int panel, const std::string& textoUtf8) override;
    // Like the screen cursor it stands for: on is on however often it was
    // set, and one call turns it off.
    void RelojDeArena(bool activo) override;

    QLabel* Panel(int panel) const; // nullptr outside 0..1
    bool RelojActivo() const { return reloj_; }

private:
    QPointer<QLabel> paneles_[2]; // owned by the bar
    bool reloj_ = false;
};

} // namespace ui
