#pragma once
// Picture masks of the data-aware controls: '#' a digit, '?' a letter, '@'
// any character, ';' takes the next character literally, "[a,b]" an
// optional choice, "{a,b}" a required choice, "*n" n times the next item
// ("*" alone: any number of times); any other character stands for itself.
// "*3[#,½]" accepts up to three digits or "½" (Windows-1252 byte 0xBD).
#include <string_view>

namespace db {

// Whether the whole value fits the mask. An empty mask accepts anything.
bool CumpleMascara(std::string_view valor, std::string_view mascara);
// Whether the value, as typed so far, is the beginning of one that fits:
// more keys may complete it ("" always is).
bool EmpiezaMascara(std::string_view valor, std::string_view mascara);

} // namespace db
