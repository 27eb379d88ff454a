#pragma once
// The canvas on a QPainter: what the grid paints the screen with, and what a
// benchmark paints an image with.
#include "platform/grid/Lienzo.h"

#include <QFontMetrics>

#include <optional>

class QPainter;

namespace rejilla {

class LienzoQt final : public Lienzo {
public:
    // The painter must outlive the canvas; antialiasing is turned off so
    // that lines fall on whole pixels.
    explicit LienzoQt(QPainter& pintor);

    void Rellenar(const Rect& r) override;
    void TextoRect(const Rect& recorte, int x, int y, const QString& texto) override;
    void Texto(int x, int y, const QString& texto) override;
    void Linea(int x1, int y1, int x2, int y2) override;
    void RectFoco(const Rect& r) override;
    int AnchoTexto(const QString& texto) override;
    int AltoTexto() override;

private:
    void FuenteCambiada() override;
    void PrepararTexto();
    const QFontMetrics& Metricas();

    QPainter& pintor_;
    std::optional<QFontMetrics> metricas_;
    bool fuentePuesta_ = false;
    QColor colorPuesto_;
};

} // namespace rejilla
