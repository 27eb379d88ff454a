#include "platform/core/Archivos.h"

#include "platform/core/Rutas.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace core {
namespace {

// Countdown per step: 0 = no failure planned; n = the n-th call from now fails.
std::array<std::atomic<int>, 5> fallos{};

bool Falla(Paso paso)
{
    std::atomic<int>& f = fallos[static_cast<size_t>(paso)];
    int n = f.load();
    while (n > 0) {
        if (f.compare_exchange_weak(n, n - 1))
            return n == 1;
    }
    return false;
}

std::string CarpetaDe(const std::string& ruta)
{
    size_t barra = ruta.rfind('/');
    if (barra == std::string::npos)
        return ".";
    if (barra == 0)
        return "/";
    return ruta.substr(0, barra);
}

std::atomic<unsigned> contadorTemporales{0};

} // namespace

void InyectarFalloEscritura(Paso paso, int enLlamada)
{
    fallos[static_cast<size_t>(paso)] = enLlamada > 0 ? enLlamada : 0;
}

void QuitarFallos()
{
    for (auto& f : fallos)
        f = 0;
}

bool Existe(const std::string& ruta)
{
    struct stat st;
    return !ruta.empty() && stat(ruta.c_str(), &st) == 0;
}

bool EsCarpeta(const std::string& ruta)
{
    struct stat st;
    return !ruta.empty() && stat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Borrar(const std::string& ruta)
{
    return !ruta.empty() && unlink(ruta.c_str()) == 0;
}

bool Renombrar(const std::string& origen, const std::string& destino)
{
    return std::rename(origen.c_str(), destino.c_str()) == 0;
}

bool Copiar(const std::string& origen, const std::string& destino)
{
    std::vector<uint8_t> datos;
    if (!LeerArchivo(origen, datos))
        return false;
    EscrituraSegura e(destino);
    return e.HayEspacio(static_cast<int64_t>(datos.size())) && e.Escribir(datos) && e.Confirmar();
}

int64_t EspacioLibre(const std::string& carpeta)
{
    struct statvfs sv;
    if (statvfs(carpeta.empty() ? "." : carpeta.c_str(), &sv) != 0)
        return -1;
    return static_cast<int64_t>(sv.f_bavail) * static_cast<int64_t>(sv.f_frsize);
}

bool CoincideComodin(std::string_view nombre, std::string_view patron)
{
    auto mayus = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    // Iterative match with one back-track point for the last '*'.
    size_t n = 0, p = 0, estrellaP = std::string_view::npos, estrellaN = 0;
    while (n < nombre.size()) {
        if (p < patron.size() && (patron[p] == '?' || mayus(patron[p]) == mayus(nombre[n]))) {
            ++n;
            ++p;
        } else if (p < patron.size() && patron[p] == '*') {
            estrellaP = p++;
            estrellaN = n;
        } else if (estrellaP != std::string_view::npos) {
            p = estrellaP + 1;
            n = ++estrellaN;
        } else {
            return false;
        }
    }
    while (p < patron.size() && patron[p] == '*')
        ++p;
    return p == patron.size();
}

std::vector<std::string> Listar(const std::string& carpeta, const std::string& patronComodin)
{
    std::vector<std::string> r;
    Listar(carpeta, patronComodin, r);
    return r;
}

bool Listar(const std::string& carpeta, const std::string& patronComodin, std::vector<std::string>& r)
{
    r.clear();
    std::string c = carpeta.empty() ? "." : carpeta;
    DIR* d = opendir(c.c_str());
    if (!d)
        return false;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == ".." || !CoincideComodin(n, patronComodin))
            continue;
        struct stat st;
        if (stat(Combinar(c, n).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            r.push_back(std::move(n));
    }
    closedir(d);
    std::sort(r.begin(), r.end());
    return true;
}

int64_t Tamano(const std::string& ruta)
{
    struct stat st;
    if (ruta.empty() || stat(ruta.c_str(), &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_size);
}

int64_t TiempoCambio(const std::string& ruta)
{
    struct stat st;
    if (ruta.empty() || stat(ruta.c_str(), &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_ctime);
}

bool LeerArchivo(const std::string& ruta, std::vector<uint8_t>& datos)
{
    datos.clear();
    int fd = open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    uint8_t buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            close(fd);
            datos.clear();
            return false;
        }
        if (n == 0)
            break;
        datos.insert(datos.end(), buf, buf + n);
    }
    close(fd);
    return true;
}

bool EscribirArchivo(const std::string& ruta, const void* datos, std::size_t tamano)
{
    EscrituraSegura e(ruta);
    return e.HayEspacio(static_cast<int64_t>(tamano)) && e.Escribir(datos, tamano) && e.Confirmar();
}

// ---- EscrituraSegura ----

EscrituraSegura::EscrituraSegura(std::string destino) : destino_(std::move(destino)) {}

EscrituraSegura::~EscrituraSegura() { Descartar(); }

bool EscrituraSegura::HayEspacio(int64_t bytes)
{
    if (Falla(Paso::Espacio))
        return false;
    int64_t libre = EspacioLibre(CarpetaDe(destino_));
    return libre >= 0 && libre >= bytes;
}

bool EscrituraSegura::Abrir()
{
    if (fd_ >= 0)
        return ok_;
    if (!ok_ || hecho_ || destino_.empty())
        return ok_ = false;
    if (Falla(Paso::Abrir)) {
        errno = EACCES;
        return ok_ = false;
    }
    PartesRuta p = DividirRuta(destino_);
    std::string base = p.carpeta + "." + p.nombre + p.extension + "." + std::to_string(getpid()) + ".";
    for (int intento = 0; intento < 100; ++intento) {
        std::string t = base + std::to_string(contadorTemporales++) + ".tmp";
        int fd = open(t.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            temporal_ = t;
            // A replaced file keeps its permissions.
            struct stat st;
            if (stat(destino_.c_str(), &st) == 0)
                fchmod(fd_, st.st_mode & 07777);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    return ok_ = false;
}

bool EscrituraSegura::Escribir(const void* datos, std::size_t tamano)
{
    if (!ok_ || !Abrir())
        return false;
    if (Falla(Paso::Escribir)) {
        errno = ENOSPC;
        return ok_ = false;
    }
    const char* p = static_cast<const char*>(datos);
    while (tamano > 0) {
        ssize_t n = write(fd_, p, tamano);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return ok_ = false;
        }
        p += n;
        tamano -= static_cast<size_t>(n);
    }
    return true;
}

bool EscrituraSegura::Confirmar()
{
    if (hecho_)
        return false;
    if (!ok_ || !Abrir()) {
        Descartar();
        return false;
    }
    bool bien = fsync(fd_) == 0;
    bool cerrado = close(fd_) == 0;
    fd_ = -1;
    if (Falla(Paso::Cerrar)) {
        errno = EIO;
        cerrado = false;
    }
    if (!bien || !cerrado) {
        ok_ = false;
        Descartar();
        return false;
    }
    bool renombrado = !Falla(Paso::Renombrar) && std::rename(temporal_.c_str(), destino_.c_str()) == 0;
    if (!renombrado) {
        ok_ = false;
        Descartar();
        return false;
    }
    temporal_.clear();
    hecho_ = true;
    // The rename itself reaches the disk with the folder.
    int dir = open(CarpetaDe(destino_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

void EscrituraSegura::Descartar()
{
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!temporal_.empty()) {
        unlink(temporal_.c_str());
        temporal_.clear();
    }
    if (!hecho_)
        ok_ = false;
}

// ---- LectorBytes ----

bool LectorBytes::Tomar(void* destino, std::size_t n)
{
    if (!ok_ || n > Quedan()) {
        ok_ = false;
        pos_ = tamano_;
        std::memset(destino, 0, n);
        return false;
    }
    if (n)
        std::memcpy(destino, datos_ + pos_, n);
    pos_ += n;
    return true;
}

uint8_t LectorBytes::U8()
{
    uint8_t b[1];
    Tomar(b, 1);
    return b[0];
}

int8_t LectorBytes::I8() { return static_cast<int8_t>(U8()); }

uint16_t LectorBytes::U16()
{
    uint8_t b[2];
    Tomar(b, 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

int16_t LectorBytes::I16() { return static_cast<int16_t>(U16()); }

uint32_t LectorBytes::U32()
{
    uint8_t b[4];
    Tomar(b, 4);
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

int32_t LectorBytes::I32() { return static_cast<int32_t>(U32()); }

float LectorBytes::F32()
{
    uint32_t u = U32();
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

double LectorBytes::F64()
{
    uint64_t bajo = U32();
    uint64_t alto = U32();
    uint64_t u = bajo | (alto << 32);
    double d;
    std::memcpy(&d, &u, 8);
    return ok_ ? d : 0.0;
}

void LectorBytes::Texto(char* destino, std::size_t n)
{
    if (n == 0)
        return;
    Tomar(destino, n);
    destino[n - 1] = '\0';
}

void LectorBytes::Texto(char* destino, std::size_t capacidad, std::size_t n)
{
    if (capacidad == 0) {
        Saltar(n);
        return;
    }
    size_t copiar = std::min(n, capacidad - 1);
    Tomar(destino, copiar);
    destino[copiar] = '\0';
    if (n > copiar)
        Saltar(n - copiar);
    if (!ok_)
        destino[0] = '\0';
}

void LectorBytes::Bytes(void* destino, std::size_t n) { Tomar(destino, n); }

void LectorBytes::Saltar(std::size_t n)
{
    if (!ok_ || n > Quedan()) {
        ok_ = false;
        pos_ = tamano_;
        return;
    }
    pos_ += n;
}

void LectorBytes::IrA(std::size_t posicion)
{
    if (posicion > tamano_) {
        ok_ = false;
        pos_ = tamano_;
        return;
    }
    pos_ = posicion;
}

// ---- EscritorBytes ----

void EscritorBytes::U8(uint8_t v) { salida_.push_back(v); }

void EscritorBytes::U16(uint16_t v)
{
    salida_.push_back(static_cast<uint8_t>(v));
    salida_.push_back(static_cast<uint8_t>(v >> 8));
}

void EscritorBytes::U32(uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        salida_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void EscritorBytes::F32(float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    U32(u);
}

void EscritorBytes::F64(double v)
{
    uint64_t u;
    std::memcpy(&u, &v, 8);
    U32(static_cast<uint32_t>(u));
    U32(static_cast<uint32_t>(u >> 32));
}

void EscritorBytes::Texto(const char* texto, std::size_t n)
{
    if (n == 0)
        return;
    size_t l = texto ? strnlen(texto, n - 1) : 0;
    Bytes(texto, l);
    Ceros(n - l);
}

void EscritorBytes::Bytes(const void* datos, std::size_t n)
{
    if (n == 0)
        return;
    const uint8_t* p = static_cast<const uint8_t*>(datos);
    salida_.insert(salida_.end(), p, p + n);
}

void EscritorBytes::Ceros(std::size_t n) { salida_.insert(salida_.end(), n, 0); }

} // namespace core
