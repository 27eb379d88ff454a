/*
 * Checks a value against an edit mask. Analizador parses the mask into a tree of Nodo. Avanzar
 * then runs that tree over the value as a set of reachable positions, so every way of matching is
 * followed at once. CumpleMascara asks whether some path ends exactly at the end of the value;
 * EmpiezaMascara asks whether the value can begin a match. In a mask, # is a digit, ? a letter, @
 * any character and ; takes the next character literally. [a,b] holds optional alternatives, {a,b}
 * requires one of its alternatives, and *n or * repeats the next item.
 */
#include "platform/db/Mascara.h"

#include <vector>

namespace db {

namespace {

struct Nodo {
    enum class Tipo { Digito, Letra, Cualquiera, Literal, Opcional, Grupo, Repeticion };
    Nodo(Tipo t, char caracter = 0) : tipo(t), c(caracter) {}
    Tipo tipo;
    char c;
    int veces = -1; // repetitions; -1 any number
    std::vector<std::vector<Nodo>> alternativas; // a repetition keeps its item in [0][0]
};

using Secuencia = std::vector<Nodo>;

class Analizador {
public:
    explicit Analizador(std::string_view m) : m_(m) {}

    // Items up to the end, or up to ',' ']' '}' inside a choice.
    Secuencia LeerSecuencia(bool dentro)
    {
        Secuencia s;
        while (i_ < m_.size()) {
            const char c = m_[i_];
            // Only inside a choice do these characters end a sequence; at the top level they fall
            // to LeerItem as literals.
            if (dentro && (c == ',' || c == ']' || c == '}')) break;
            s.push_back(LeerItem());
        }
        return s;
    }

private:
    Nodo LeerItem()
    {
        const char c = m_[i_++];
        switch (c) {
        case '#': return {Nodo::Tipo::Digito};
        case '?': return {Nodo::Tipo::Letra};
        case '@': return {Nodo::Tipo::Cualquiera};
        case ';':
            // A ';' at the very end of the mask stands for itself.
            if (i_ < m_.size()) return {Nodo::Tipo::Literal, m_[i_++]};
            return {Nodo::Tipo::Literal, ';'};
        case '[':
        case '{': {
            Nodo n{c == '[' ? Nodo::Tipo::Opcional : Nodo::Tipo::Grupo};
            for (;;) {
                n.alternativas.push_back(LeerSecuencia(true));
                // An unclosed choice ends with the mask, and either ']' or '}' closes either kind.
                if (i_ >= m_.size()) break;
                const char fin = m_[i_++];
                if (fin != ',') break;
            }
            return n;
        }
        case '*': {
            Nodo n{Nodo::Tipo::Repeticion};
            int veces = -1;
            while (i_ < m_.size() && m_[i_] >= '0' && m_[i_] <= '9') {
                // Digits accumulate, capped at 255: "*12#" means twelve digits, while a bare "*#"
                // means any number of digits.
                veces = (veces < 0 ? 0 : veces * 10) + (m_[i_++] - '0');
                if (veces > 255) veces = 255;
            }
            n.veces = veces;
            // A '*' with nothing after it, digits included, becomes a literal '*'.
            if (i_ >= m_.size()) return {Nodo::Tipo::Literal, '*'};
            // Only the one following item repeats, though that item may be a whole group.
            n.alternativas.push_back(Secuencia{LeerItem()});
            return n;
        }
        default: return {Nodo::Tipo::Literal, c};
        }
    }

    std::string_view m_;
    size_t i_ = 0;
};

bool EsLetra(unsigned char c)
{
    // ASCII letters plus code page 1252 letters above 0x7F; the multiplication and division signs
    // are excluded.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7) ||
           c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

// The positions of `valor` where a match of the items from k on, starting at
// each position marked in `desde`, can end.
using Posiciones = std::vector<bool>;

// `agotado`, when given, is set once some path through the items has taken
// the whole value, wherever in the mask it then stands.
Posiciones Avanzar(const Nodo& n, const Posiciones& desde, std::string_view v, bool* agotado);

Posiciones AvanzarSecuencia(const Secuencia& s, Posiciones p, std::string_view v, bool* agotado)
{
    for (const Nodo& n : s) p = Avanzar(n, p, v, agotado);
    return p;
}

Posiciones Avanzar(const Nodo& n, const Posiciones& desde, std::string_view v, bool* agotado)
{
    // Positions run from 0 to the value's length, so `desde` and `r` have one slot more than the
    // value has characters.
    Posiciones r(desde.size(), false);
    switch (n.tipo) {
    case Nodo::Tipo::Digito:
    case Nodo::Tipo::Letra:
    case Nodo::Tipo::Cualquiera:
    case Nodo::Tipo::Literal:
        // A character item needs a character at p, so only positions before the end can advance,
        // each to p + 1.
        for (size_t p = 0; p < v.size(); ++p) {
            if (!desde[p]) continue;
            const unsigned char c = static_cast<unsigned char>(v[p]);
            bool ok = n.tipo == Nodo::Tipo::Cualquiera || (n.tipo == Nodo::Tipo::Digito && c >= '0' && c <= '9') ||
                      (n.tipo == Nodo::Tipo::Letra && EsLetra(c)) ||
                      (n.tipo == Nodo::Tipo::Literal && v[p] == n.c);
            if (ok) {
                r[p + 1] = true;
                if (agotado && p + 1 == v.size()) *agotado = true;
            }
        }
        break;
    case Nodo::Tipo::Opcional:
    case Nodo::Tipo::Grupo:
        // An optional item may also be skipped, so it starts from `desde`; a group passes only
        // through one of its alternatives.
        if (n.tipo == Nodo::Tipo::Opcional) r = desde;
        for (const Secuencia& a : n.alternativas) {
            Posiciones q = AvanzarSecuencia(a, desde, v, agotado);
            for (size_t p = 0; p < r.size(); ++p) r[p] = r[p] || q[p];
        }
        break;
    case Nodo::Tipo::Repeticion: {
        const Nodo& item = n.alternativas[0][0];
        Posiciones actual = desde;
        if (n.veces >= 0) {
            // A fixed count applies the item exactly that many times; zero times leaves `desde`
            // unchanged.
            for (int k = 0; k < n.veces; ++k) actual = Avanzar(item, actual, v, agotado);
            r = actual;
        } else {
            // Any number of times: everything reachable, zero times included.
            r = desde;
            // Repeats until no new position appears, which takes at most one round per position.
            // "*#" over "12a" from {0} reaches {0, 1, 2}.
            for (;;) {
                actual = Avanzar(item, actual, v, agotado);
                bool nuevo = false;
                for (size_t p = 0; p < r.size(); ++p)
                    if (actual[p] && !r[p]) r[p] = nuevo = true;
                if (!nuevo) break;
                actual = r;
            }
        }
        break;
    }
    }
    return r;
}

} // namespace

bool CumpleMascara(std::string_view valor, std::string_view mascara)
{
    // An empty mask accepts any value.
    if (mascara.empty()) return true;
    const Secuencia s = Analizador(mascara).LeerSecuencia(false);
    Posiciones inicio(valor.size() + 1, false);
    inicio[0] = true;
    return AvanzarSecuencia(s, inicio, valor, nullptr)[valor.size()];
}

bool EmpiezaMascara(std::string_view valor, std::string_view mascara)
{
    // An empty value can always begin a match.
    if (mascara.empty() || valor.empty()) return true;
    const Secuencia s = Analizador(mascara).LeerSecuencia(false);
    Posiciones inicio(valor.size() + 1, false);
    inicio[0] = true;
    bool agotado = false;
    AvanzarSecuencia(s, inicio, valor, &agotado);
    // True when some path took all the characters, even with mask items left over: "12" begins
    // "###-##", while "1a" does not.
    return agotado;
}

} // namespace db
