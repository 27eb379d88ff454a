#include "platform/db/ReglaCampo.h"

#include "platform/core/Formato.h"
#include "platform/db/Mascara.h"

#include <algorithm>
#include <cmath>

namespace db {

ReglaCampo ReglaCampo::Numero(double minimo, double maximo, int decimales)
{
    ReglaCampo r;
    r.tipo_ = Tipo::Numero;
    r.minimo_ = minimo;
    r.maximo_ = maximo;
    r.decimales_ = std::max(decimales, 0);
    return r;
}

ReglaCampo ReglaCampo::Mascara(std::string mascara)
{
    ReglaCampo r;
    if (!mascara.empty()) {
        r.tipo_ = Tipo::Mascara;
        r.mascara_ = std::move(mascara);
    }
    return r;
}

ReglaCampo ReglaCampo::DeCampo(const DefCampo& campo, std::string mascara)
{
    if (!EsNumerico(campo.tipo))
        return Mascara(std::move(mascara));
    // The figures the field's width leaves for the whole part: a sign takes
    // one of them, the point and the decimals theirs.
    const int decimales = std::max(campo.decimales, 0);
    const int enteras = campo.ancho - (decimales > 0 ? decimales + 1 : 0);
    const double fraccion = decimales > 0 ? std::pow(10.0, -decimales) : 1.0;
    double maximo = std::pow(10.0, std::max(enteras, 0)) - fraccion;
    double minimo = -(std::pow(10.0, std::max(enteras - 1, 0)) - fraccion);
    if (decimales == 0) {
        // The working tables' whole numbers are small integers.
        maximo = std::min(maximo, 32767.0);
        minimo = std::max(minimo, -32768.0);
    }
    return Numero(minimo, maximo, decimales);
}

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
    switch (tipo_) {
    case Tipo::Libre: return true;
    case Tipo::Mascara: return CumpleMascara(valor, mascara_);
    case Tipo::Numero: {
        bool cifras = false;
        double v = 0;
        return Numerica(valor, cifras, v) && cifras && v >= minimo_ && v <= maximo_;
    }
    }
    return false;
}

bool ReglaCampo::Empieza(std::string_view valor) const
{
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

} // namespace db
