#include "platform/core/Texto.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <iconv.h>
#include <locale.h>
#include <wctype.h>

namespace core {
namespace {

// One iconv descriptor, closed with its owner.
class Conversor {
public:
    Conversor(const char* a, const char* de) : cd_(iconv_open(a, de)) {}
    ~Conversor()
    {
        if (Valido())
            iconv_close(cd_);
    }
    Conversor(const Conversor&) = delete;
    Conversor& operator=(const Conversor&) = delete;
    bool Valido() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Descriptor() const { return cd_; }
    void Reiniciar() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t cd_;
};

// Converts one code point (as UTF-32LE) to one 1252 byte; false when 1252 lacks it.
bool CodigoA1252(Conversor& c, char32_t codigo, char& byte)
{
    unsigned char ent[4] = {static_cast<unsigned char>(codigo), static_cast<unsigned char>(codigo >> 8),
                            static_cast<unsigned char>(codigo >> 16),
                            static_cast<unsigned char>(codigo >> 24)};
    char sal[4];
    char* pe = reinterpret_cast<char*>(ent);
    char* ps = sal;
    size_t ne = 4, ns = sizeof sal;
    c.Reiniciar();
    if (iconv(c.Descriptor(), &pe, &ne, &ps, &ns) == static_cast<size_t>(-1) || ps - sal != 1)
        return false;
    byte = sal[0];
    return true;
}

// Code point of one byte of a single-byte code page; false when undefined.
bool ByteACodigo(Conversor& c, unsigned char b, char32_t& codigo)
{
    char ent = static_cast<char>(b);
    unsigned char sal[4];
    char* pe = &ent;
    char* ps = reinterpret_cast<char*>(sal);
    size_t ne = 1, ns = sizeof sal;
    c.Reiniciar();
    if (iconv(c.Descriptor(), &pe, &ne, &ps, &ns) == static_cast<size_t>(-1) || ns != 0)
        return false;
    codigo = sal[0] | (sal[1] << 8) | (sal[2] << 16) | (char32_t(sal[3]) << 24);
    return true;
}

void AnadirUtf8(std::string& s, char32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The tables are built once through iconv; a single byte always maps to a
// fixed text, so a table is both exact and fast.
struct Tablas {
    std::array<std::string, 256> utf8De1252;
    std::array<char, 256> de850A1252;

    Tablas()
    {
        Conversor de1252("UTF-32LE", "WINDOWS-1252");
        Conversor de850("UTF-32LE", "CP850");
        Conversor a1252("WINDOWS-1252", "UTF-32LE");
        for (int b = 0; b < 256; ++b) {
            char32_t c = 0xFFFD;
            if (b < 0x80)
                c = static_cast<char32_t>(b);
            else if (!de1252.Valido() || !ByteACodigo(de1252, static_cast<unsigned char>(b), c))
                c = 0xFFFD;
            AnadirUtf8(utf8De1252[b], c);

            char r = '?';
            if (b < 0x80) {
                r = static_cast<char>(b);
            } else if (de850.Valido() && ByteACodigo(de850, static_cast<unsigned char>(b), c)) {
                if (!(a1252.Valido() && CodigoA1252(a1252, c, r)))
                    r = Aproximar(c);
            }
            de850A1252[b] = r;
        }
    }

    // Glyphs of code page 850 with no Windows-1252 form: box drawing and
    // shades keep their look in ASCII.
    static char Aproximar(char32_t c)
    {
        switch (c) {
        case 0x2500: case 0x2550: return '-';
        case 0x2502: case 0x2551: return '|';
        case 0x0131: return 'i'; // dotless i
        case 0x2017: return '_'; // double low line
        }
        if (c >= 0x2500 && c <= 0x257F)
            return '+';
        if ((c >= 0x2580 && c <= 0x259F) || c == 0x25A0)
            return '#';
        return '?';
    }
};

const Tablas& LasTablas()
{
    static const Tablas t;
    return t;
}

// Length of the UTF-8 sequence at s (1 when malformed, so that it is skipped
// byte by byte).
size_t LongitudUtf8(const unsigned char* s, size_t n)
{
    size_t l = s[0] < 0xC2 ? 1 : s[0] < 0xE0 ? 2 : s[0] < 0xF0 ? 3 : s[0] < 0xF5 ? 4 : 1;
    if (l > n) // cut short at the end: the rest is one character
        l = n;
    for (size_t i = 1; i < l; ++i)
        if ((s[i] & 0xC0) != 0x80)
            return 1;
    return l;
}

} // namespace

std::string Win1252AUtf8(std::string_view texto)
{
    const Tablas& t = LasTablas();
    std::string r;
    r.reserve(texto.size() + texto.size() / 4);
    // ASCII stands for itself: runs of it are copied whole.
    size_t i = 0;
    while (i < texto.size()) {
        size_t j = i;
        while (j < texto.size() && static_cast<unsigned char>(texto[j]) < 0x80)
            ++j;
        r.append(texto.data() + i, j - i);
        if (j < texto.size())
            r += t.utf8De1252[static_cast<unsigned char>(texto[j++])];
        i = j;
    }
    return r;
}

std::string Utf8AWin1252(std::string_view texto)
{
    thread_local Conversor c("WINDOWS-1252", "UTF-8");
    std::string r;
    if (!c.Valido()) {
        for (unsigned char b : texto)
            r += b < 0x80 ? static_cast<char>(b) : '?';
        return r;
    }
    c.Reiniciar();
    r.resize(texto.size());
    char* pe = const_cast<char*>(texto.data());
    size_t ne = texto.size();
    char* ps = r.data();
    size_t ns = r.size();
    while (ne > 0) {
        if (iconv(c.Descriptor(), &pe, &ne, &ps, &ns) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) // cannot happen: 1252 never needs more bytes than UTF-8
            break;
        // EILSEQ (not in 1252, or malformed) or EINVAL (cut short): one '?' per character.
        size_t l = LongitudUtf8(reinterpret_cast<const unsigned char*>(pe), ne);
        pe += l;
        ne -= l;
        *ps++ = '?';
        --ns;
        c.Reiniciar();
    }
    r.resize(r.size() - ns);
    return r;
}

DesdePagina::DesdePagina(const char* pagina) : cd_(iconv_open("UTF-8", pagina)) {}

DesdePagina::~DesdePagina()
{
    if (Conocida())
        iconv_close(static_cast<iconv_t>(cd_));
}

bool DesdePagina::Conocida() const { return static_cast<iconv_t>(cd_) != reinterpret_cast<iconv_t>(-1); }

std::string DesdePagina::AUtf8(std::string_view texto, bool* valido, bool* cortada)
{
    static const char kReemplazo[] = "\xEF\xBF\xBD"; // U+FFFD
    if (valido)
        *valido = Conocida();
    if (cortada)
        *cortada = false;
    if (!Conocida())
        return Win1252AUtf8(texto);
    const auto cd = static_cast<iconv_t>(cd_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string r;
    // Four UTF-8 bytes at most for each byte read, and room for a reset sequence.
    std::string salida(texto.size() * 4 + 16, '\0');
    char* pe = const_cast<char*>(texto.data());
    size_t ne = texto.size();
    while (ne > 0) {
        char* ps = salida.data();
        size_t ns = salida.size();
        const size_t n = iconv(cd, &pe, &ne, &ps, &ns);
        r.append(salida.data(), static_cast<size_t>(ps - salida.data()));
        if (n != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        if (errno == EINVAL && cortada) {
            *cortada = true;
            break;
        }
        // EILSEQ (undefined) or EINVAL (cut short at the end): one byte stands for it.
        r += kReemplazo;
        ++pe;
        --ne;
        if (valido)
            *valido = false;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return r;
}

std::string Cp850AWin1252(std::string_view texto)
{
    const Tablas& t = LasTablas();
    std::string r(texto.size(), '\0');
    for (size_t i = 0; i < texto.size(); ++i)
        r[i] = t.de850A1252[static_cast<unsigned char>(texto[i])];
    return r;
}

void CopiarTexto(char* destino, size_t capacidad, const char* origen)
{
    if (!destino || capacidad == 0)
        return;
    size_t n = origen ? strnlen(origen, capacidad - 1) : 0;
    if (n)
        std::memmove(destino, origen, n);
    destino[n] = '\0';
}

std::string MayusculasAscii(std::string_view texto)
{
    std::string r(texto);
    for (char& ch : r)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return r;
}

std::string MayusculasAnsi(std::string_view texto)
{
    std::string r(texto);
    for (char& ch : r) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            ch = static_cast<char>(c - 32);
        else if (c == 0x9A || c == 0x9C || c == 0x9E)
            ch = static_cast<char>(c - 0x10);
        else if (c == 0xFF)
            ch = static_cast<char>(0x9F);
    }
    return r;
}

bool IgualesSinMayusculas(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

namespace {

// The C library's Unicode case tables, whatever locale the process runs in.
locale_t LocaleUnicode()
{
    static const locale_t l = [] {
        locale_t r = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
        if (!r)
            r = newlocale(LC_CTYPE_MASK, "C.utf8", locale_t{});
        return r;
    }();
    return l;
}

// One character of a UTF-8 name, read by the C library in its Unicode
// locale: its code point, or a byte that begins no well-formed character,
// kept apart from every code point.
constexpr char32_t kByteSuelto = 0x110000;

char32_t SiguienteUtf8(std::string_view t, size_t& i)
{
    const auto b0 = static_cast<unsigned char>(t[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    if (const locale_t l = LocaleUnicode()) {
        const locale_t antes = uselocale(l);
        std::mbstate_t estado{};
        wchar_t c;
        const size_t n = std::mbrtowc(&c, t.data() + i, t.size() - i, &estado);
        uselocale(antes);
        if (n != 0 && n != static_cast<size_t>(-1) && n != static_cast<size_t>(-2)) {
            i += n;
            return static_cast<char32_t>(c);
        }
    }
    ++i;
    return kByteSuelto + b0;
}

// One case for every letter: the lower case of the upper case, so that the
// forms of one letter ("σ", "ς", "Σ") meet.
char32_t Plegar(char32_t c)
{
    if (c >= kByteSuelto)
        return c;
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    if (const locale_t l = LocaleUnicode())
        return static_cast<char32_t>(towlower_l(towupper_l(static_cast<wint_t>(c), l), l));
    return c;
}

} // namespace

bool NombresIgualesSinMayusculas(std::string_view a, std::string_view b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (Plegar(SiguienteUtf8(a, i)) != Plegar(SiguienteUtf8(b, j)))
            return false;
    }
    return i == a.size() && j == b.size();
}

} // namespace core
