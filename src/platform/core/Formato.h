#pragma once
// printf-style formatting that always uses '.' as the decimal point, whatever
// the user's locale, without touching the global locale.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

std::string Formatear(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FormatearV(const char* fmt, std::va_list args);

// Formats into a fixed char array, truncating and NUL-terminating; returns the
// length the whole text would have had (as snprintf does).
int FormatearEn(char* destino, std::size_t capacidad, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));

// strtod/atof in the C locale: "2.5" is 2.5 whatever the locale. Stops at the
// first character that is not part of the number, as atof does.
double LeerReal(const char* texto);

// The value of the leading digits of a text (leading blanks and a sign
// accepted), 0 when it has none. Held whole up to 18 digits, so that a caller
// can tell a value its field cannot hold; longer runs stay at +-10^18.
int64_t LeerEnteroInicial(std::string_view texto);

// strftime of `segundos` since the epoch in local time, e.g. "%Y-%m-%d  %H:%M:%S".
std::string FormatearFechaHora(const char* fmt, int64_t segundos);

} // namespace core
