#pragma once
// What the table tests share: a temporary folder, and Debian's readers of
// dBase files (python3-dbf under /usr/bin/python3, XBase::Index under
// /usr/bin/perl) run on the scripts of tests/data/db.
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace prueba_db {

class CarpetaTemporal {
public:
    CarpetaTemporal()
    {
        std::string plantilla = (std::filesystem::temp_directory_path() / "morvadin_db_XXXXXX").string();
        std::vector<char> b(plantilla.begin(), plantilla.end());
        b.push_back('\0');
        ruta_ = mkdtemp(b.data());
    }
    ~CarpetaTemporal()
    {
        std::error_code ec;
        std::filesystem::remove_all(ruta_, ec);
    }
    const std::string& Ruta() const { return ruta_; }
    std::string operator/(const std::string& nombre) const { return ruta_ + "/" + nombre; }

private:
    std::string ruta_;
};

inline std::string Script(const std::string& nombre)
{
    return std::string(MORVADIN_SOURCE_DIR) + "/tests/data/db/" + nombre;
}

inline std::string Comillas(const std::string& s)
{
    std::string r = "'";
    for (char c : s) r += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// Runs a shell command; its standard output, and the exit code in `codigo`.
inline std::string Ejecutar(const std::string& orden, int& codigo)
{
    std::string salida;
    FILE* f = popen((orden + " 2>/dev/null").c_str(), "r");
    if (!f) {
        codigo = -1;
        return salida;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) salida.append(buf, n);
    int st = pclose(f);
    codigo = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return salida;
}

inline bool HayPythonDbf()
{
    int c;
    Ejecutar("/usr/bin/python3 -c 'import dbf'", c);
    return c == 0;
}

inline bool HayPerlXBase()
{
    int c;
    Ejecutar("/usr/bin/perl -MXBase::Index -e 1", c);
    return c == 0;
}

// A test that needs one of the readers above and does not find it: skipped
// on a developer's machine, failed under continuous integration (the
// environment variable CI set, not empty, "0" or "false"), so that a CI run
// never passes without them.
enum class SinLector { Seguir, Omitir, Fallar };
inline SinLector QueHacerSinLector(bool hayLector, const char* ci)
{
    if (hayLector)
        return SinLector::Seguir;
    const std::string v = ci ? ci : "";
    const bool enCI = !v.empty() && v != "0" && v != "false";
    return enCI ? SinLector::Fallar : SinLector::Omitir;
}

inline std::vector<std::vector<std::string>> Lineas(const std::string& texto)
{
    std::vector<std::vector<std::string>> r;
    std::istringstream in(texto);
    std::string linea;
    while (std::getline(in, linea)) {
        std::vector<std::string> partes;
        size_t i = 0;
        for (;;) {
            size_t j = linea.find('\t', i);
            partes.push_back(linea.substr(i, j == std::string::npos ? std::string::npos : j - i));
            if (j == std::string::npos) break;
            i = j + 1;
        }
        r.push_back(std::move(partes));
    }
    return r;
}

// What python3-dbf reads from a .dbf.
struct LecturaDbf {
    int version = -1;
    int idioma = -1;
    struct Campo {
        std::string nombre;
        char tipo;
        int ancho, decimales;
    };
    std::vector<Campo> campos;
    struct Fila {
        bool borrada;
        std::vector<std::string> valores; // UTF-8
    };
    std::vector<Fila> filas;
    bool ok = false;
};

inline LecturaDbf LeerConPython(const std::string& dbf)
{
    LecturaDbf r;
    int c;
    std::string s = Ejecutar("/usr/bin/python3 " + Comillas(Script("leer_dbf.py")) + " " + Comillas(dbf), c);
    if (c != 0) return r;
    for (auto& l : Lineas(s)) {
        if (l[0] == "VERSION" && l.size() > 1) r.version = std::stoi(l[1]);
        else if (l[0] == "CODEPAGE" && l.size() > 1) r.idioma = std::stoi(l[1]);
        else if (l[0] == "FIELD" && l.size() == 5)
            r.campos.push_back({l[1], l[2][0], std::stoi(l[3]), std::stoi(l[4])});
        else if (l[0] == "RECORD" && l.size() >= 2)
            r.filas.push_back({l[1] == "1", std::vector<std::string>(l.begin() + 2, l.end())});
    }
    r.ok = true;
    return r;
}

// Tag name -> record numbers in index order, as XBase::Index reads them.
inline std::vector<std::pair<std::string, std::vector<int>>> LeerConPerl(const std::string& mdx, bool& ok)
{
    std::vector<std::pair<std::string, std::vector<int>>> r;
    int c;
    std::string s = Ejecutar("/usr/bin/perl " + Comillas(Script("leer_mdx.pl")) + " " + Comillas(mdx), c);
    ok = c == 0;
    std::istringstream in(s);
    std::string linea;
    while (std::getline(in, linea)) {
        std::istringstream l(linea);
        std::string tag, nombre;
        l >> tag >> nombre;
        if (tag != "TAG") continue;
        std::vector<int> regs;
        int n;
        while (l >> n) regs.push_back(n);
        r.emplace_back(nombre, regs);
    }
    return r;
}

// For each probe key, the record number of the first key not below it that
// XBase::Index finds by going down the tag's tree (0 when there is none).
inline std::vector<int> BuscarConPerl(const std::string& mdx, const std::string& tag,
                                      const std::vector<std::string>& sondas, bool& ok)
{
    std::string orden = "/usr/bin/perl " + Comillas(Script("buscar_mdx.pl")) + " " + Comillas(mdx) + " " + Comillas(tag);
    for (const std::string& s : sondas) {
        static const char* hex = "0123456789abcdef";
        std::string h;
        for (unsigned char c : s) h += {hex[c >> 4], hex[c & 15]};
        orden += " " + h;
    }
    int c;
    std::istringstream in(Ejecutar(orden, c));
    ok = c == 0;
    std::vector<int> r;
    std::string h;
    int n;
    while (in >> h >> n) r.push_back(n);
    return r;
}

inline std::vector<uint8_t> LeerBytes(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void EscribirBytes(const std::string& ruta, const std::vector<uint8_t>& b)
{
    std::ofstream f(ruta, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

} // namespace prueba_db

// In a test body: goes on when `hay` holds; otherwise skips, or fails under CI.
#define EXIGIR_LECTOR(hay, falta)                                                                   \
    do {                                                                                           \
        switch (prueba_db::QueHacerSinLector((hay), std::getenv("CI"))) {                          \
        case prueba_db::SinLector::Seguir: break;                                                  \
        case prueba_db::SinLector::Omitir: GTEST_SKIP() << (falta);                                \
        case prueba_db::SinLector::Fallar: GTEST_FAIL() << (falta) << " (obligatorio con CI)";     \
        }                                                                                          \
    } while (0)
#define EXIGIR_PYTHON_DBF()                                                                        \
    EXIGIR_LECTOR(prueba_db::HayPythonDbf(), "falta python3-dbf para /usr/bin/python3 (scripts/deps lo instala)")
#define EXIGIR_PERL_XBASE()                                                                        \
    EXIGIR_LECTOR(prueba_db::HayPerlXBase(), "falta libdbd-xbase-perl (scripts/deps lo instala)")
