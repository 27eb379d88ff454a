#pragma once
// A strip of controls that keeps every control at its own size: where the
// window is narrower than the strip, the strip scrolls sideways instead of
// squeezing its labels and boxes.
#include <QScrollArea>

class FranjaDesplazable : public QScrollArea {
public:
    // Takes the strip as its contents.
    explicit FranjaDesplazable(QWidget* franja, QWidget* padre = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    // As high as the strip, and its scroll bar while it is shown.
    void AjustarAlto();
};
