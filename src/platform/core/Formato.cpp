/*
 * Formats printf-style texts and reads numbers in the C locale, so the decimal point is '.'
 * whatever locale the process runs under. One C locale object is made once and shared. EnLocaleC
 * switches only the calling thread to it for the span of one call and then restores the thread's
 * previous locale. FormatearV tries a 256-byte stack buffer first and formats a second time, into
 * an exact-size string, only when the text does not fit.
 */
#include "platform/core/Formato.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <locale.h>
#include <vector>

namespace core {
namespace {

locale_t LocaleC()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Switches the calling thread to the C locale for its lifetime; the global
// locale and other threads are left alone.
class EnLocaleC {
public:
    EnLocaleC() : anterior_(uselocale(LocaleC())) {}
    ~EnLocaleC() { uselocale(anterior_); }
    EnLocaleC(const EnLocaleC&) = delete;
    EnLocaleC& operator=(const EnLocaleC&) = delete;

private:
    locale_t anterior_;
};

} // namespace

std::string FormatearV(const char* fmt, std::va_list args)
{
    EnLocaleC c;
    char corto[256];
    // vsnprintf consumes the va_list it is given, so the first attempt uses a copy and args stays
    // usable for the second pass.
    std::va_list copia;
    va_copy(copia, args);
    int n = std::vsnprintf(corto, sizeof corto, fmt, copia);
    va_end(copia);
    if (n < 0)
        return {};
    // Example: a 300-character text gives n = 300, fails this test, and is formatted again into
    // 301 bytes, the last for vsnprintf's NUL, which the resize then drops.
    if (static_cast<size_t>(n) < sizeof corto)
        return std::string(corto, static_cast<size_t>(n));
    std::string r(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(r.data(), r.size(), fmt, args);
    r.resize(static_cast<size_t>(n));
    return r;
}

std::string Formatear(const char* fmt, ...)
{
    std::va_list args;
    va_start(args, fmt);
    std::string r = FormatearV(fmt, args);
    va_end(args);
    return r;
}

int FormatearEn(char* destino, std::size_t capacidad, const char* fmt, ...)
{
    EnLocaleC c;
    std::va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(destino, capacidad, fmt, args);
    va_end(args);
    // On an encoding error the array is left empty rather than holding part of a text.
    if (n < 0 && destino && capacidad > 0)
        destino[0] = '\0';
    return n;
}

double LeerReal(const char* texto)
{
    if (!texto)
        return 0.0;
    return strtod_l(texto, nullptr, LocaleC());
}

int64_t LeerEnteroInicial(std::string_view texto)
{
    constexpr int64_t tope = 1'000'000'000'000'000'000;
    std::size_t i = 0;
    while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t'))
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-'))
        negativo = texto[i++] == '-';
    int64_t v = 0;
    for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i)
        v = v >= tope / 10 ? tope : v * 10 + (texto[i] - '0');
    return negativo ? -v : v;
}

std::string FormatearFechaHora(const char* fmt, int64_t segundos)
{
    std::time_t t = static_cast<std::time_t>(segundos);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return {};
    char buf[256];
    // strftime returns 0 when the result needs more than 256 bytes, which gives an empty text.
    size_t n = std::strftime(buf, sizeof buf, fmt, &tm);
    return std::string(buf, n);
}

} // namespace core
