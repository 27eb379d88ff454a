/*
 * Builds the rule a field's value must keep and tests values against it: Admite for a finished
 * value, Empieza for text still being typed, and Rechazo for the message that explains a refusal.
 * Number rules test their text through Numerica, which both checks share, and DeCampo derives a
 * number's range from the field's width and decimals. Program tables' rules come from a map
 * created on first use and keyed by the table name in capitals. ReglaDeTabla merges a registered
 * limit with the field's own rule, and ReglaRegistrada finds the field's definition there first.
 */
#include "platform/db/ReglaCampo.h"

#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/db/Mascara.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace db {

ReglaCampo ReglaCampo::Numero(double minimo, double maximo, int decimales)
{
    ReglaCampo r;
    r.tipo_ = Tipo::Numero;
    r.minimo_ = minimo;
    r.maximo_ = maximo;
    // A negative count becomes 0, which makes Numerica refuse any point.
    r.decimales_ = std::max(decimales, 0);
    return r;
}

ReglaCampo ReglaCampo::Mascara(std::string mascara)
{
    ReglaCampo r;
    // An empty mask leaves the rule free, so any text passes instead of going to CumpleMascara.
    if (!mascara.empty()) {
        r.tipo_ = Tipo::Mascara;
        r.mascara_ = std::move(mascara);
    }
    return r;
}

ReglaCampo ReglaCampo::DeCampo(const DefCampo& campo, std::string mascara)
{
    // Here only a character field is bounded by its width; other non-numeric kinds get 0, no
    // bound.
    if (!EsNumerico(campo.tipo))
        return Mascara(std::move(mascara)).FijarAncho(campo.tipo == TipoCampo::Caracter ? campo.ancho : 0);
    // The figures the field's width leaves for the whole part: a sign takes
    // one of them, the point and the decimals theirs.
    const int decimales = std::max(campo.decimales, 0);
    // Example: width 6 with 2 decimals leaves 3 whole figures, so maximo is 1000 - 0.01 = 999.99
    // and minimo is -(100 - 0.01) = -99.99, one figure going to the sign.
    const int enteras = campo.ancho - (decimales > 0 ? decimales + 1 : 0);
    const double fraccion = decimales > 0 ? std::pow(10.0, -decimales) : 1.0;
    double maximo = std::pow(10.0, std::max(enteras, 0)) - fraccion;
    double minimo = -(std::pow(10.0, std::max(enteras - 1, 0)) - fraccion);
    // Example: width 6 with no decimals gives 999999 and -99999, cut here to 32767 and -32768.
    if (decimales == 0) {
        // The working tables' whole numbers are small integers.
        maximo = std::min(maximo, 32767.0);
        minimo = std::max(minimo, -32768.0);
    }
    return Numero(minimo, maximo, decimales);
}

// Only a leading '-' (and only when the range reaches below zero), digits, and one point followed
// by no more than decimales_ figures pass. Text with no digit, such as "", "-" or ".", counts as a
// beginning with valor 0. Otherwise only the bound on the value's own side is checked: with range
// 5..100, "1" passes because "15" may follow, while "101" fails.
bool ReglaCampo::Numerica(std::string_view t, bool& cifras, double& valor) const
{
    size_t i = 0;
    const bool negativo = !t.empty() && t[0] == '-';
    if (negativo) {
        if (minimo_ >= 0)
            return false;
        ++i;
    }
    cifras = false;
    int tras = -1; // figures after the point; -1 no point
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            cifras = true;
            if (tras >= 0 && ++tras > decimales_)
                return false;
        } else if (c == '.' && tras < 0 && decimales_ > 0) {
            tras = 0;
        } else {
            return false;
        }
    }
    valor = 0;
    if (!cifras)
        return true;
    // The text is copied so that the reader gets a NUL-terminated string; the sign is put back
    // afterwards.
    std::string texto(t.substr(negativo ? 1 : 0));
    valor = core::LeerReal(texto.c_str());
    if (negativo)
        valor = -valor;
    // More figures only take it further from zero.
    return negativo ? valor >= minimo_ : valor <= maximo_;
}

bool ReglaCampo::Admite(std::string_view valor) const
{
    if (valor.empty())
        return true;
    if (ancho_ > 0 && static_cast<int>(valor.size()) > ancho_)
        return false;
    switch (tipo_) {
    case Tipo::Libre: return true;
    case Tipo::Mascara: return CumpleMascara(valor, mascara_);
    case Tipo::Numero: {
        bool cifras = false;
        double v = 0;
        // A complete number needs a digit, so "-" or "." alone is refused here even though Empieza
        // accepts it.
        return Numerica(valor, cifras, v) && cifras && v >= minimo_ && v <= maximo_;
    }
    }
    return false;
}

bool ReglaCampo::Empieza(std::string_view valor) const
{
    if (ancho_ > 0 && static_cast<int>(valor.size()) > ancho_)
        return false;
    switch (tipo_) {
    case Tipo::Libre: return true;
    case Tipo::Mascara: return EmpiezaMascara(valor, mascara_);
    case Tipo::Numero: {
        bool cifras = false;
        double v = 0;
        return Numerica(valor, cifras, v);
    }
    }
    return false;
}

std::string ReglaCampo::Rechazo(std::string_view valor, std::string_view campo) const
{
    if (Admite(valor))
        return {};
    const std::string visto = core::Win1252AUtf8(valor);
    const std::string nombre(campo);
    if (ancho_ > 0 && static_cast<int>(valor.size()) > ancho_)
        return core::Formatear("\"%s\" no cabe en el campo %s, que admite %d caracteres como máximo.", visto.c_str(),
                               nombre.c_str(), ancho_);
    if (tipo_ == Tipo::Numero) {
        // A number of the right form that lies outside the range.
        ReglaCampo forma = *this;
        forma.minimo_ = -1e300;
        forma.maximo_ = 1e300;
        if (forma.Admite(valor))
            return core::Formatear("%s está fuera del rango del campo %s (de %s a %s).", visto.c_str(), nombre.c_str(),
                                   core::Formatear("%g", minimo_).c_str(), core::Formatear("%g", maximo_).c_str());
    }
    return core::Formatear("\"%s\" no es un valor válido para el campo %s.", visto.c_str(), nombre.c_str());
}

namespace {

struct TablaRegistrada {
    std::vector<DefCampo> campos;
    std::vector<LimiteCampo> limites;
};

std::map<std::string, TablaRegistrada>& Registro()
{
    static std::map<std::string, TablaRegistrada> registro;
    return registro;
}

// Upper-casing the name makes "clientes" and "CLIENTES" one entry.
std::string Clave(std::string_view tabla) { return core::MayusculasAnsi(std::string(tabla)); }

const LimiteCampo* LimiteDe(const TablaRegistrada& t, std::string_view campo)
{
    // If one field has two limits, the first one listed wins.
    for (const LimiteCampo& l : t.limites)
        if (core::IgualesSinMayusculas(l.campo, std::string(campo)))
            return &l;
    return nullptr;
}

} // namespace

void RegistrarReglas(const std::string& tabla, const std::vector<DefCampo>& campos,
                     const std::vector<LimiteCampo>& limites)
{
    Registro()[Clave(tabla)] = {campos, limites};
}

ReglaCampo ReglaDeTabla(std::string_view tabla, const DefCampo& campo, const std::string& mascara)
{
    const auto it = Registro().find(Clave(tabla));
    const LimiteCampo* l = it == Registro().end() ? nullptr : LimiteDe(it->second, campo.nombre);
    if (!l)
        return ReglaCampo::DeCampo(campo, mascara);
    // A registered range is narrowed to what the field's type can hold: a limit of 0..50000 on a
    // field of -999..9999 gives 0..9999.
    if (l->conRango && EsNumerico(campo.tipo)) {
        const ReglaCampo tipo = ReglaCampo::DeCampo(campo);
        return ReglaCampo::Numero(std::max(l->minimo, tipo.Minimo()), std::min(l->maximo, tipo.Maximo()),
                                  campo.decimales);
    }
    // Such a number takes no decimals, and the text field's width still bounds it.
    if (l->conRango) // a number kept as text
        return ReglaCampo::Numero(l->minimo, l->maximo).FijarAncho(campo.ancho);
    // A registered mask wins over the caller's; the caller's serves only when the registered one
    // is empty.
    return ReglaCampo::DeCampo(campo, l->mascara.empty() ? mascara : l->mascara);
}

ReglaCampo ReglaRegistrada(std::string_view tabla, std::string_view campo)
{
    const auto it = Registro().find(Clave(tabla));
    if (it == Registro().end())
        return {};
    // The first definition whose name matches without regard to case is used, with no caller mask.
    for (const DefCampo& d : it->second.campos)
        if (core::IgualesSinMayusculas(d.nombre, std::string(campo)))
            return ReglaDeTabla(tabla, d);
    return {};
}

} // namespace db
