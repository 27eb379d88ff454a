#pragma once
// A canvas that draws nothing and records every call with the state it was
// made in, so that tests can read what a cell painter wrote, where and in
// which colours. Text widths come from the font's real metrics.
#include "platform/grid/Lienzo.h"

#include <string>
#include <vector>

namespace rejilla {

struct TrazoLienzo {
    enum Tipo { Relleno, Texto, Linea, Foco } tipo = Relleno;
    Rect rect;          // Relleno, Foco: the rectangle; Texto: the cut (empty when uncut)
    int x = 0, y = 0;   // Texto: top-left; Linea: start
    int x2 = 0, y2 = 0; // Linea: end (left out)
    QString texto;
    QColor pincel;       // brush colour at the call
    EstiloPincel estilo = EstiloPincel::Solido; // brush style at the call
    QColor fuente;       // font colour at the call
    QColor pluma;        // pen colour at the call
    bool recortado = false;
};

class LienzoGrabador final : public Lienzo {
public:
    void Rellenar(const Rect& r) override;
    void TextoRect(const Rect& recorte, int x, int y, const QString& texto) override;
    void Texto(int x, int y, const QString& texto) override;
    void Linea(int x1, int y1, int x2, int y2) override;
    void RectFoco(const Rect& r) override;

    const std::vector<TrazoLienzo>& Trazos() const { return trazos_; }
    void Borrar() { trazos_.clear(); }
    // The texts written, in order.
    std::vector<QString> Textos() const;
    // The last fill that covers the point, or null.
    const TrazoLienzo* RellenoEn(int x, int y) const;
    // The first text call with that text, or null.
    const TrazoLienzo* TextoIgual(const QString& texto) const;

private:
    TrazoLienzo Nuevo(TrazoLienzo::Tipo tipo) const;
    std::vector<TrazoLienzo> trazos_;
};

} // namespace rejilla
