#pragma once
// The figures of a horizontal slider's values, each painted under the point
// where the slider's handle stands at that value, so that the scale stays
// true whatever width the slider is given.
#include <QWidget>

class QSlider;

class EscalaDeslizador : public QWidget {
public:
    EscalaDeslizador(QSlider* deslizador, QWidget* padre = nullptr);

    // Where, in this widget, the figure of `valor` is centred: the centre of
    // the slider's handle at that value.
    int CentroCifra(int valor) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QSlider* deslizador_;
};
