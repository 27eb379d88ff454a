#pragma once
// Text codecs and small byte-string helpers. The model and the files keep
// Windows-1252 bytes; widgets and message boxes take UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// Windows-1252 bytes to UTF-8. The five bytes 1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD.
std::string Win1252AUtf8(std::string_view texto);
// UTF-8 to Windows-1252; a character 1252 cannot hold, or a malformed
// sequence, becomes '?'.
std::string Utf8AWin1252(std::string_view texto);
// Text in a code page that iconv names ("CP1250", "UTF-8" …) to UTF-8, one
// descriptor for many texts. A byte or sequence the page does not define
// becomes U+FFFD.
class DesdePagina {
public:
    explicit DesdePagina(const char* pagina);
    ~DesdePagina();
    DesdePagina(const DesdePagina&) = delete;
    DesdePagina& operator=(const DesdePagina&) = delete;
    // iconv knows the code page.
    bool Conocida() const;
    // `valido`, when given, is cleared by an undefined or cut sequence. With
    // `cortada` given, a sequence cut short at the end (what a writer that
    // cuts by bytes leaves) is dropped and said there instead.
    std::string AUtf8(std::string_view texto, bool* valido = nullptr, bool* cortada = nullptr);

private:
    void* cd_;
};

// Code page 850 (old files) to Windows-1252; box-drawing and other glyphs with
// no 1252 equivalent become the nearest ASCII ('+', '-', '|', '#') or '?'.
std::string Cp850AWin1252(std::string_view texto);

// Bounded copy into a fixed char array: at most capacidad-1 bytes, always
// NUL-terminated (nothing written when capacidad is 0; nullptr copies "").
void CopiarTexto(char* destino, std::size_t capacidad, const char* origen);
// Upper-cases ASCII a-z only; bytes >= 0x80 are left as they are.
std::string MayusculasAscii(std::string_view texto);
// Windows-1252 upper case, accented letters included.
std::string MayusculasAnsi(std::string_view texto);
// Case-insensitive comparison of ASCII letters only.
bool IgualesSinMayusculas(std::string_view a, std::string_view b);
// Case-insensitive comparison of two file names as the file system holds
// them (UTF-8): every letter, "ñ" and "Ñ", "é" and "É" alike. Bytes that are
// not UTF-8 must be equal as they are.
bool NombresIgualesSinMayusculas(std::string_view a, std::string_view b);

} // namespace core
