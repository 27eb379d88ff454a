#pragma once
// Byte images of the file formats for the file tests, written field by field
// at explicit offsets (never by the writers under test), and a temporary
// folder per test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bytes {

using Imagen = std::vector<uint8_t>;

// One fixed-size record, zero-filled; every field is put at its offset.
struct Registro {
    Imagen b;
    explicit Registro(std::size_t n) : b(n, 0) {}

    Registro& Texto(std::size_t off, const char* t)
    {
        std::size_t n = std::strlen(t);
        EXPECT_LE(off + n, b.size()) << "texto fuera del registro: " << t;
        if (off + n <= b.size())
            std::memcpy(b.data() + off, t, n);
        return *this;
    }
    Registro& Bytes(std::size_t off, const void* d, std::size_t n)
    {
        EXPECT_LE(off + n, b.size());
        if (off + n <= b.size())
            std::memcpy(b.data() + off, d, n);
        return *this;
    }
    Registro& U8(std::size_t off, uint8_t v)
    {
        b.at(off) = v;
        return *this;
    }
    Registro& I16(std::size_t off, int v)
    {
        b.at(off) = static_cast<uint8_t>(v & 0xFF);
        b.at(off + 1) = static_cast<uint8_t>((v >> 8) & 0xFF);
        return *this;
    }
    Registro& I32(std::size_t off, int64_t v)
    {
        for (int k = 0; k < 4; ++k)
            b.at(off + k) = static_cast<uint8_t>((v >> (8 * k)) & 0xFF);
        return *this;
    }
    Registro& Llenar(std::size_t off, std::size_t n, char c)
    {
        EXPECT_LE(off + n, b.size());
        std::memset(b.data() + off, c, std::min(n, b.size() - std::min(off, b.size())));
        return *this;
    }
};

inline void Anadir(Imagen& f, const Imagen& r) { f.insert(f.end(), r.begin(), r.end()); }
inline void Anadir(Imagen& f, const Registro& r) { Anadir(f, r.b); }
inline void Anadir(Imagen& f, const std::string& s) { f.insert(f.end(), s.begin(), s.end()); }
inline void Ceros(Imagen& f, std::size_t n) { f.insert(f.end(), n, 0); }

inline int16_t LeerI16(const Imagen& f, std::size_t off)
{
    return static_cast<int16_t>(f.at(off) | (f.at(off + 1) << 8));
}
inline int32_t LeerI32(const Imagen& f, std::size_t off)
{
    return static_cast<int32_t>(uint32_t(f.at(off)) | (uint32_t(f.at(off + 1)) << 8) |
                                (uint32_t(f.at(off + 2)) << 16) | (uint32_t(f.at(off + 3)) << 24));
}
// The NUL-terminated text at off (at most n bytes).
inline std::string LeerTexto(const Imagen& f, std::size_t off, std::size_t n)
{
    std::string s;
    for (std::size_t k = 0; k < n && f.at(off + k); ++k)
        s.push_back(static_cast<char>(f[off + k]));
    return s;
}

inline Imagen LeerFichero(const std::string& ruta)
{
    std::ifstream in(ruta, std::ios::binary);
    return Imagen(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void EscribirFichero(const std::string& ruta, const Imagen& f)
{
    std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
}

// When MORVADIN_SEMILLAS names a folder, the fixtures are also written there,
// one folder per reader, as seeds for the fuzzers.
inline void Semilla(const char* lector, const std::string& nombre, const Imagen& f)
{
    const char* raiz = std::getenv("MORVADIN_SEMILLAS");
    if (!raiz || !*raiz)
        return;
    std::filesystem::path carpeta = std::filesystem::path(raiz) / lector;
    std::filesystem::create_directories(carpeta);
    EscribirFichero((carpeta / nombre).string(), f);
}

// A fresh folder for one test, removed with everything in it at the end.
class CarpetaTemporal {
public:
    CarpetaTemporal()
    {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "morvadin-archivos-XXXXXX").string();
        if (char* r = mkdtemp(plantilla.data()))
            ruta_ = r;
    }
    ~CarpetaTemporal()
    {
        std::error_code ec;
        if (!ruta_.empty())
            std::filesystem::remove_all(ruta_, ec);
    }
    const std::string& Ruta() const { return ruta_; }
    std::string operator/(const std::string& nombre) const { return ruta_ + "/" + nombre; }
    // Names of the files in the folder, sorted.
    std::vector<std::string> Ficheros() const
    {
        std::vector<std::string> r;
        for (const auto& e : std::filesystem::directory_iterator(ruta_))
            r.push_back(e.path().filename().string());
        std::sort(r.begin(), r.end());
        return r;
    }

private:
    std::string ruta_;
};

} // namespace bytes
