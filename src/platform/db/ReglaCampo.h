#pragma once
// What a field takes: a numeric field a number within its type's range, a
// field with a picture mask a value of that mask, any other field any text.
// The controls refuse a key that cannot be part of such a value as it is
// typed, and the commands that write a field refuse a value that is not one.
#include <string>
#include <string_view>

#include "platform/db/Campos.h"

namespace db {

class ReglaCampo {
public:
    // Any text.
    ReglaCampo() = default;
    // A number from minimo to maximo with up to `decimales` figures after
    // the point ('.').
    static ReglaCampo Numero(double minimo, double maximo, int decimales = 0);
    static ReglaCampo Mascara(std::string mascara);
    // The field's own: a number of the range its type and width hold (a whole
    // number field is a small integer), or else the value of its mask.
    static ReglaCampo DeCampo(const DefCampo& campo, std::string mascara = {});

    bool Libre() const { return tipo_ == Tipo::Libre; }
    // The whole value fits ("" always does: the field left empty).
    bool Admite(std::string_view valor) const;
    // The value as typed so far can still become one that fits.
    bool Empieza(std::string_view valor) const;

private:
    enum class Tipo { Libre, Numero, Mascara };
    // For a number: whether the text is a number's beginning within the
    // range, and whether it already holds a figure (its value in `valor`).
    bool Numerica(std::string_view texto, bool& cifras, double& valor) const;

    Tipo tipo_ = Tipo::Libre;
    double minimo_ = 0, maximo_ = 0;
    int decimales_ = 0;
    std::string mascara_;
};

} // namespace db
