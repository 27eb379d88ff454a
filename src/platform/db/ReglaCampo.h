#pragma once
// What a field takes: a text field no more characters than its width, a
// numeric field a number within its range, a field with a picture mask a
// value of that mask, any other field any text. The controls refuse a key
// (or a paste) that cannot be part of such a value as it is typed, and the
// commands that write a field refuse a value that is not one, with a message
// that names the field and the value.
#include <string>
#include <string_view>
#include <vector>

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
    // number field is a small integer), or else the value of its mask; a
    // text field no wider than its width.
    static ReglaCampo DeCampo(const DefCampo& campo, std::string mascara = {});

    // No kind and no mask (a width may still bound it).
    bool Libre() const { return tipo_ == Tipo::Libre; }
    bool EsNumero() const { return tipo_ == Tipo::Numero; }
    double Minimo() const { return minimo_; }
    double Maximo() const { return maximo_; }
    // The most characters (Windows-1252 bytes) a value may have; 0 no bound.
    int Ancho() const { return ancho_; }
    ReglaCampo& FijarAncho(int ancho)
    {
        ancho_ = ancho > 0 ? ancho : 0;
        return *this;
    }

    // The whole value fits ("" always does: the field left empty).
    bool Admite(std::string_view valor) const;
    // The value as typed so far can still become one that fits.
    bool Empieza(std::string_view valor) const;
    // Why the value (Windows-1252) does not fit, as the planner is told it
    // (UTF-8, naming `campo` and the value); "" when it fits.
    std::string Rechazo(std::string_view valor, std::string_view campo) const;

private:
    enum class Tipo { Libre, Numero, Mascara };
    // For a number: whether the text is a number's beginning within the
    // range, and whether it already holds a figure (its value in `valor`).
    bool Numerica(std::string_view texto, bool& cifras, double& valor) const;

    Tipo tipo_ = Tipo::Libre;
    double minimo_ = 0, maximo_ = 0;
    int decimales_ = 0;
    int ancho_ = 0;
    std::string mascara_;
};

// What a field of a program's table takes beyond its kind and width: the
// range a number field's value must lie in (the values its data can hold
// and its editor offers), or the mask a text field's value must fit.
struct LimiteCampo {
    std::string campo;
    bool conRango = false;
    double minimo = 0, maximo = 0;
    std::string mascara;
};
inline LimiteCampo Rango(std::string campo, double minimo, double maximo)
{
    return {std::move(campo), true, minimo, maximo, {}};
}
inline LimiteCampo ConMascara(std::string campo, std::string mascara)
{
    return {std::move(campo), false, 0, 0, std::move(mascara)};
}

// The one place the rules of a table's fields are kept: the table (its file
// name without extension, compared without regard to case) with its field
// definitions and their limits. Registering a table again replaces it.
void RegistrarReglas(const std::string& tabla, const std::vector<DefCampo>& campos,
                     const std::vector<LimiteCampo>& limites);
// The rule of a field of a table as its file defines it (`campo`), with the
// registered limits of the field of that name; `mascara` serves a field the
// register gives no mask.
ReglaCampo ReglaDeTabla(std::string_view tabla, const DefCampo& campo, const std::string& mascara = {});
// The rule of a registered table's field by name (a rule that takes any text
// when the table or the field is not registered).
ReglaCampo ReglaRegistrada(std::string_view tabla, std::string_view campo);

} // namespace db
