/*
 * File access on a POSIX system: opening only regular files for reading, listing by wildcard, and
 * writing through EscrituraSegura. EscrituraSegura resolves the target's links, writes a hidden
 * temporary beside it named .NAME.EXT.PID.N.tmp, syncs it, and renames it over the target.
 * ConfirmarJuntas commits several writes as one batch guarded by a note file.
 * TerminarEscriturasCortadas runs before each new temporary is opened and finishes or removes what
 * a dead writer left in that folder. Countdown counters let tests make a chosen step fail or kill
 * the process. LectorBytes and EscritorBytes read and write little-endian fields and fixed-width
 * texts in memory.
 */
#include "platform/core/Archivos.h"

#include "platform/core/Rutas.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <set>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace core {
namespace {

// Countdown per step: 0 = no failure planned; n = the n-th call from now fails.
std::array<std::atomic<int>, 5> fallos{};
// The same countdown, but the chosen call raises SIGKILL instead of failing.
std::array<std::atomic<int>, 5> muertes{};
std::atomic<int> falloMemoria{0};

// Lowers a positive counter atomically and is true only for the call that takes it from 1 to 0; at
// 0 it stays 0 and is false. Set to 3, the calls give false, false, true, then false from then on.
bool Cuenta(std::atomic<int>& f)
{
    int n = f.load();
    while (n > 0) {
        if (f.compare_exchange_weak(n, n - 1))
            return n == 1;
    }
    return false;
}

// A planned kill for the step is checked before a planned failure of it.
bool Falla(Paso paso)
{
    if (Cuenta(muertes[static_cast<size_t>(paso)]))
        raise(SIGKILL);
    return Cuenta(fallos[static_cast<size_t>(paso)]);
}

// "a/b" gives "a", "/b" gives "/", and a name with no slash gives ".".
std::string CarpetaDe(const std::string& ruta)
{
    size_t barra = ruta.rfind('/');
    if (barra == std::string::npos)
        return ".";
    if (barra == 0)
        return "/";
    return ruta.substr(0, barra);
}

// The name (with its extension) of a path.
std::string NombreDe(const std::string& ruta)
{
    const size_t barra = ruta.rfind('/');
    return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

// Numbers each temporary file and batch note this process makes, so names under one PID never
// repeat.
std::atomic<unsigned> contadorTemporales{0};

// The temporary files this process has open, which no other writer removes.
std::mutex mutexTemporales;
// Consulted by DeEscritoresIdos, so that a live write of this process is not taken for one left by
// an earlier process that had the same PID.
std::set<std::string> temporalesAbiertos;

void Registrar(const std::string& temporal, bool abierto)
{
    std::lock_guard<std::mutex> cerrojo(mutexTemporales);
    if (abierto)
        temporalesAbiertos.insert(temporal);
    else
        temporalesAbiertos.erase(temporal);
}

bool AbiertoAqui(const std::string& temporal)
{
    std::lock_guard<std::mutex> cerrojo(mutexTemporales);
    return temporalesAbiertos.count(temporal) != 0;
}

constexpr std::string_view kTemporal = ".tmp";
constexpr std::string_view kNotaLote = ".lote";

// The PID in a name of the writer's, ".NAME.EXT.PID.N" and `fin` (".tmp" for
// a temporary file, ".lote" for the note of a batch) for any target name; -1
// when `nombre` is not of that form.
long PidDeTemporal(std::string_view nombre, std::string_view fin = kTemporal)
{
    // ".a.txt.123.7.tmp" leaves ".a.txt.123.7"; cifras then takes 7, then 123, leaving ".a.txt",
    // so the PID is 123.
    if (nombre.size() <= fin.size() || nombre.substr(nombre.size() - fin.size()) != fin)
        return -1;
    std::string_view resto = nombre.substr(0, nombre.size() - fin.size());
    // The digits that end `resto`, after a dot, taken off it with the dot.
    auto cifras = [&resto](long& valor) {
        std::size_t n = 0;
        while (n < resto.size() && resto[resto.size() - 1 - n] >= '0' && resto[resto.size() - 1 - n] <= '9')
            ++n;
        // No digits, more than 10 of them, digits filling all that is left, or no dot before them:
        // the name is not of the form.
        if (n == 0 || n > 10 || n == resto.size() || resto[resto.size() - 1 - n] != '.')
            return false;
        valor = 0;
        for (char c : resto.substr(resto.size() - n))
            valor = valor * 10 + (c - '0');
        resto.remove_suffix(n + 1);
        return true;
    };
    long numero = 0, pid = 0;
    // The last number is the counter and the one before it the PID, which must be positive and no
    // larger than INT_MAX.
    if (!cifras(numero) || !cifras(pid) || pid <= 0 || pid > INT_MAX)
        return -1;
    // What is left is the dot that hides the file and the target's name.
    return resto.size() >= 2 && resto.front() == '.' ? pid : -1;
}

// A file of the writer's own (`fin` ".tmp" or ".lote") in `carpeta` whose
// writer is gone: of this user, a regular file, its PID no process's (ours
// when it is not open now: a PID reused from a killed run).
std::vector<std::string> DeEscritoresIdos(const std::string& carpeta, std::string_view fin)
{
    std::vector<std::string> idos;
    DIR* d = opendir(carpeta.c_str());
    if (!d)
        return idos;
    while (dirent* e = readdir(d)) {
        const long pid = PidDeTemporal(e->d_name, fin);
        if (pid < 0)
            continue;
        const std::string ruta = Combinar(carpeta, e->d_name);
        struct stat st;
        // lstat keeps a symbolic link with such a name from being followed; files of other users
        // and other kinds of file are left alone.
        if (lstat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid())
            continue;
        // A file carrying this process's own PID was left by a killed run that had the same PID,
        // unless this process has it registered as open.
        if (pid == getpid() ? !AbiertoAqui(ruta) : !ProcesoVivo(pid))
            idos.push_back(ruta);
    }
    closedir(d);
    // Sorted, so notes and temporaries are handled in name order.
    std::sort(idos.begin(), idos.end());
    return idos;
}

constexpr std::string_view kFinNota = "fin\n";

// Finishes the batch a note tells of: every temporary file of it still there
// is complete (the note is written once all are) and goes over its target,
// in the batch's order. A note cut short (no closing line) was being written
// when its writer died: nothing of the batch was put in place, and its
// temporary files are left to be removed.
void TerminarLote(const std::string& nota)
{
    std::vector<uint8_t> datos;
    // Only a readable note ending with the closing line is carried out; any other note is simply
    // removed at the end.
    if (LeerArchivo(nota, datos) && datos.size() >= kFinNota.size() &&
        std::string_view(reinterpret_cast<const char*>(datos.data()) + datos.size() - kFinNota.size(),
                         kFinNota.size()) == kFinNota) {
        // The PID in the note's own name; each temporary listed in it must carry the same PID.
        const long pid = PidDeTemporal(NombreDe(nota), kNotaLote);
        std::string_view resto(reinterpret_cast<const char*>(datos.data()), datos.size() - kFinNota.size());
        while (!resto.empty()) {
            const std::size_t fin = resto.find('\n');
            const std::string_view linea = resto.substr(0, fin);
            // A last line with no newline is taken whole and ends the loop.
            resto.remove_prefix(fin == std::string_view::npos ? resto.size() : fin + 1);
            const std::size_t tab = linea.find('\t');
            // A line with no tab is skipped.
            if (tab == std::string_view::npos)
                continue;
            const std::string temporal(linea.substr(0, tab)), destino(linea.substr(tab + 1));
            // Only a temporary file of that writer's own, of this user.
            struct stat st;
            if (PidDeTemporal(NombreDe(temporal)) != pid || lstat(temporal.c_str(), &st) != 0 ||
                !S_ISREG(st.st_mode) || st.st_uid != geteuid())
                continue;
            // A failed rename is not reported; the temporary stays behind and the leftover pass of
            // TerminarEscriturasCortadas removes it.
            std::rename(temporal.c_str(), destino.c_str());
        }
    }
    // The note is removed in every case, carried out or not.
    unlink(nota.c_str());
}

// Opens a file for reading only when it is a regular file: a named pipe
// would block the open until some writer came, a device may never end.
int AbrirRegular(const std::string& ruta)
{
    if (ruta.empty())
        return -1;
    // O_NONBLOCK keeps the open of a named pipe from waiting; it is cleared again once the file is
    // known to be regular, so that reads block as usual.
    int fd = open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        // EINVAL stands for any file that is not regular.
        errno = EINVAL;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Closes the descriptor it holds when it goes.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
};

// Appends to `datos` what is left of the file, stopping once more than
// `maximo` bytes are there. False on a read error.
bool LeerResto(int fd, std::vector<uint8_t>& datos, std::size_t maximo)
{
    uint8_t buf[65536];
    while (datos.size() <= maximo) {
        // Asks for at most one byte past maximo, so a longer file shows as datos.size() == maximo
        // + 1 without being read whole: with maximo 10 and 4 bytes held, pedir is 7.
        const std::size_t pedir = std::min(sizeof buf, maximo + 1 - datos.size());
        ssize_t n = read(fd, buf, pedir);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // End of file.
        if (n == 0)
            break;
        datos.insert(datos.end(), buf, buf + n);
    }
    return true;
}

} // namespace

void InyectarFalloEscritura(Paso paso, int enLlamada)
{
    // Zero or a negative count clears the plan for that step.
    fallos[static_cast<size_t>(paso)] = enLlamada > 0 ? enLlamada : 0;
}

void InyectarMuerteEscritura(Paso paso, int enLlamada)
{
    muertes[static_cast<size_t>(paso)] = enLlamada > 0 ? enLlamada : 0;
}

void InyectarFalloMemoria(int enLlamada) { falloMemoria = enLlamada > 0 ? enLlamada : 0; }

void QuitarFallos()
{
    for (auto& f : fallos)
        f = 0;
    for (auto& m : muertes)
        m = 0;
    falloMemoria = 0;
}

void PuntoReserva()
{
    // Throws on the planned call as a failed allocation would.
    if (Cuenta(falloMemoria))
        throw std::bad_alloc();
}

// Shares falloMemoria with PuntoReserva, but reports the planned call instead of throwing.
bool FallaReserva() { return Cuenta(falloMemoria); }

std::string SeguirEnlaces(const std::string& ruta)
{
    std::string r = ruta;
    // As many links as the system itself follows in one path.
    for (int saltos = 0; saltos < 40; ++saltos) {
        struct stat st;
        // A path that is not a link, or cannot be examined, is the result as it stands, so a
        // target that does not exist yet resolves to itself.
        if (r.empty() || lstat(r.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return r;
        char buf[PATH_MAX];
        const ssize_t n = readlink(r.c_str(), buf, sizeof buf);
        // A link that cannot be read, or whose target would fill PATH_MAX, stops the walk at that
        // link.
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf)
            return r;
        const std::string destino(buf, static_cast<std::size_t>(n));
        // A relative target is taken from the link's own folder.
        r = destino.front() == '/' ? destino : Combinar(CarpetaDe(r), destino);
    }
    // More links than that in a row gives an empty path, which EscrituraSegura::Abrir reports as
    // ELOOP.
    return {};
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

bool EsArchivoRegular(const std::string& ruta)
{
    struct stat st;
    return !ruta.empty() && stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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
    // The bytes an unprivileged user can still take: available blocks times the fragment size.
    return static_cast<int64_t>(sv.f_bavail) * static_cast<int64_t>(sv.f_frsize);
}

bool CoincideComodin(std::string_view nombre, std::string_view patron)
{
    auto mayus = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    // Iterative match with one back-track point for the last '*'.
    size_t n = 0, p = 0, estrellaP = std::string_view::npos, estrellaN = 0;
    while (n < nombre.size()) {
        // '?' matches any one character; letters compare without regard to ASCII case.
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
    // Stars left at the end of the pattern match the empty rest.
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
    // Cleared first, so a folder that cannot be opened leaves the list empty.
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
        // stat follows links, so a link to a regular file is listed; folders and other kinds of
        // file are not.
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
    // The time of the last status change, not of the last modification.
    return static_cast<int64_t>(st.st_ctime);
}

bool LeerArchivo(const std::string& ruta, std::vector<uint8_t>& datos)
{
    datos.clear();
    const Descriptor d{AbrirRegular(ruta)};
    if (d.fd < 0)
        return false;
    // SIZE_MAX - 1 keeps maximo + 1 in LeerResto from overflowing.
    if (!LeerResto(d.fd, datos, SIZE_MAX - 1)) {
        datos.clear();
        return false;
    }
    return true;
}

Lectura LeerArchivoAcotado(const std::string& ruta, std::vector<uint8_t>& datos, int64_t maximo)
{
    datos.clear();
    const Descriptor d{AbrirRegular(ruta)};
    if (d.fd < 0)
        return Lectura::NoSeAbre;
    struct stat st;
    // A negative maximo admits only an empty file.
    const std::size_t tope = static_cast<std::size_t>(std::max<int64_t>(maximo, 0));
    // The size is checked before reading, so a file that is too large costs no read.
    if (fstat(d.fd, &st) != 0 || st.st_size < 0 || static_cast<uint64_t>(st.st_size) > tope)
        return Lectura::Excede;
    // The planned allocation failure comes before the reserve.
    PuntoReserva();
    datos.reserve(static_cast<std::size_t>(st.st_size));
    if (!LeerResto(d.fd, datos, tope)) {
        datos.clear();
        return Lectura::NoSeAbre;
    }
    // It grew while it was read.
    if (datos.size() > tope) {
        datos.clear();
        return Lectura::Excede;
    }
    return Lectura::Leido;
}

bool LeerPrincipio(const std::string& ruta, std::vector<uint8_t>& datos, std::size_t maximo)
{
    datos.clear();
    const Descriptor d{AbrirRegular(ruta)};
    if (d.fd < 0)
        return false;
    PuntoReserva();
    if (!LeerResto(d.fd, datos, maximo)) {
        datos.clear();
        return false;
    }
    // LeerResto may read one byte past maximo; cutting it off leaves only the first maximo bytes
    // of a longer file.
    if (datos.size() > maximo)
        datos.resize(maximo);
    return true;
}

std::FILE* AbrirLectura(const std::string& ruta)
{
    int fd = AbrirRegular(ruta);
    if (fd < 0)
        return nullptr;
    std::FILE* f = fdopen(fd, "rb");
    // fdopen does not take the descriptor when it fails, so it is closed here.
    if (!f)
        close(fd);
    return f;
}

void TerminarEscriturasCortadas(const std::string& carpeta)
{
    // Batches come first, so their temporaries go into place before the leftover pass removes what
    // is still there.
    for (const std::string& nota : DeEscritoresIdos(carpeta, kNotaLote))
        TerminarLote(nota);
    for (const std::string& temporal : DeEscritoresIdos(carpeta, kTemporal))
        unlink(temporal.c_str());
}

bool ConfirmarJuntas(const std::vector<EscrituraSegura*>& escrituras)
{
    for (EscrituraSegura* e : escrituras) {
        // Every write is synced and closed before any rename; a failure returns before anything is
        // renamed.
        if (!e->Cerrar())
            return false;
    }
    // A single write needs no note.
    if (escrituras.size() == 1)
        return escrituras.front()->Confirmar();
    // The note of the batch: each temporary file and its target, then a
    // closing line, written before the first rename; a writer killed among
    // the renames leaves it for the rest to be put in place.
    std::string texto;
    for (EscrituraSegura* e : escrituras)
        texto += e->Temporal() + '\t' + e->DestinoReal() + '\n';
    texto += kFinNota;
    const std::string& primero = escrituras.front()->DestinoReal();
    // Named like a temporary of the first target but ending in .lote, so PidDeTemporal and
    // DeEscritoresIdos can find it and read its writer's PID.
    const std::string nota = CarpetaDe(primero) + "/." + NombreDe(primero) + "." + std::to_string(getpid()) + "." +
                             std::to_string(contadorTemporales++) + std::string(kNotaLote);
    // O_EXCL never takes over an existing file; only the owner may read or write the note.
    const int fd = open(nota.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Registered as open, so cleanup run by this process does not take it for a dead writer's
    // note.
    Registrar(nota, true);
    bool bien = write(fd, texto.data(), texto.size()) == static_cast<ssize_t>(texto.size());
    // The note must reach the disk before the first rename for a killed run to be finished later.
    bien = fsync(fd) == 0 && bien;
    bien = close(fd) == 0 && bien;
    for (EscrituraSegura* e : escrituras) {
        // After a failure, the remaining writes are not confirmed.
        if (!bien || !e->Confirmar())
            bien = false;
    }
    // Keeps the errno of the failed step across the unlink.
    const int error = errno;
    unlink(nota.c_str());
    Registrar(nota, false);
    errno = error;
    return bien;
}

bool EscribirArchivo(const std::string& ruta, const void* datos, std::size_t tamano)
{
    EscrituraSegura e(ruta);
    return e.HayEspacio(static_cast<int64_t>(tamano)) && e.Escribir(datos, tamano) && e.Confirmar();
}

// ---- EscrituraSegura ----

EscrituraSegura::EscrituraSegura(std::string destino) : destino_(std::move(destino)) {}

// Destroying the object discards any temporary not yet renamed.
EscrituraSegura::~EscrituraSegura() { Descartar(); }

// Links are resolved once and the result is cached; the temporary and the rename use the resolved
// path, so a link to the target stays a link.
const std::string& EscrituraSegura::Real()
{
    if (!resuelto_) {
        real_ = SeguirEnlaces(destino_);
        resuelto_ = true;
    }
    return real_;
}

bool EscrituraSegura::HayEspacio(int64_t bytes)
{
    if (Falla(Paso::Espacio))
        return false;
    // A folder that is missing or cannot be entered has no known free space;
    // the open reports it for what it is.
    int64_t libre = EspacioLibre(CarpetaDe(Real().empty() ? destino_ : Real()));
    // Free space that cannot be known (-1) passes the check.
    return libre < 0 || libre >= bytes;
}

bool EscrituraSegura::Abrir()
{
    // The file is opened by the first write or close; a later call only reports the state.
    if (fd_ >= 0)
        return ok_;
    // After a failure, after the rename, or with no target, it never opens again.
    if (!ok_ || hecho_ || destino_.empty())
        return ok_ = false;
    if (Falla(Paso::Abrir)) {
        errno = EACCES;
        return ok_ = false;
    }
    const std::string& real = Real();
    if (real.empty()) {
        errno = ELOOP;
        return ok_ = false;
    }
    PartesRuta p = DividirRuta(real);
    // Leftovers of dead writers in the target's folder are handled before a new temporary is made
    // there.
    TerminarEscriturasCortadas(CarpetaDe(real));
    std::string base = p.carpeta + "." + p.nombre + p.extension + "." + std::to_string(getpid()) + ".";
    for (int intento = 0; intento < 100; ++intento) {
        std::string t = base + std::to_string(contadorTemporales++) + ".tmp";
        // O_EXCL never takes over an existing file; on EEXIST the next number is tried, up to 100
        // times, and any other error ends the attempts.
        int fd = open(t.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            temporal_ = t;
            Registrar(temporal_, true);
            // A replaced file keeps its permissions.
            struct stat st;
            // Permissions are copied from an existing target; a new target gets 0666 less the
            // umask.
            if (stat(real.c_str(), &st) == 0)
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
    // Writing after Cerrar or after a failure returns false.
    if (!ok_ || cerrado_ || !Abrir())
        return false;
    if (Falla(Paso::Escribir)) {
        errno = ENOSPC;
        return ok_ = false;
    }
    const char* p = static_cast<const char*>(datos);
    // write may take only part of the data; the loop goes on from where it stopped.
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

bool EscrituraSegura::Cerrar()
{
    // After Confirmar the write is over and cannot be closed again.
    if (hecho_)
        return false;
    if (cerrado_)
        return ok_;
    if (!ok_ || !Abrir()) {
        Descartar();
        return false;
    }
    // The data is synced before the rename, so the target never shows an incomplete file.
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
    cerrado_ = true;
    return true;
}

bool EscrituraSegura::Confirmar()
{
    if (!Cerrar())
        return false;
    // A planned failure is checked first and skips the rename; the rename replaces the target in
    // one step.
    bool renombrado = !Falla(Paso::Renombrar) && std::rename(temporal_.c_str(), real_.c_str()) == 0;
    if (!renombrado) {
        ok_ = false;
        Descartar();
        return false;
    }
    Registrar(temporal_, false);
    temporal_.clear();
    hecho_ = true;
    // The rename itself reaches the disk with the folder.
    int dir = open(CarpetaDe(real_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        // A failure here is not reported, since the rename has already taken place.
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
        Registrar(temporal_, false);
        temporal_.clear();
    }
    // Unless already confirmed, the write is marked failed, so a discarded write cannot go on.
    if (!hecho_)
        ok_ = false;
}

// ---- LectorBytes ----

bool LectorBytes::Tomar(void* destino, std::size_t n)
{
    // Asking for more than is left, or asking after a failure, zeroes the destination, marks the
    // reader failed and moves to the end; every later read fails too.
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
    // Little-endian: b[0] is the low byte.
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
    // A read that ran short gives 0.0, even when its first half was read.
    return ok_ ? d : 0.0;
}

void LectorBytes::Texto(char* destino, std::size_t n)
{
    if (n == 0)
        return;
    // A field of n bytes with no NUL loses its last byte to the terminator; the whole text is kept
    // in cortados_ with the destination pointer.
    if (Tomar(destino, n) && !std::memchr(destino, 0, n))
        cortados_.push_back({destino, std::string(destino, n)});
    destino[n - 1] = '\0';
}

void LectorBytes::Texto(char* destino, std::size_t capacidad, std::size_t n)
{
    if (capacidad == 0) {
        Saltar(n);
        return;
    }
    // copiar leaves room for the terminator: with capacidad 5 and n 8, 4 bytes are copied and 4
    // skipped.
    size_t copiar = std::min(n, capacidad - 1);
    std::string leido;
    // The field counts as cut only when it is longer than what fits and has no NUL among the bytes
    // copied plus one; leido holds the field up to its first NUL.
    if (ok_ && n > copiar && n <= Quedan() && !std::memchr(datos_ + pos_, 0, copiar + 1)) {
        const char* p = reinterpret_cast<const char*>(datos_ + pos_);
        leido.assign(p, strnlen(p, n));
    }
    Tomar(destino, copiar);
    destino[copiar] = '\0';
    if (n > copiar)
        Saltar(n - copiar);
    // A failed read leaves an empty text.
    if (!ok_)
        destino[0] = '\0';
    else if (!leido.empty())
        cortados_.push_back({destino, std::move(leido)});
}

void LectorBytes::TextoCompleto(char* destino, std::size_t n)
{
    Tomar(destino, n);
    // Everything after the first NUL is zeroed, so the field holds one text padded with zeros.
    const std::size_t largo = strnlen(destino, n);
    if (largo < n)
        std::memset(destino + largo, 0, n - largo);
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
    // A position past the end fails the reader; the end itself is allowed.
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
    // At most n - 1 bytes of text, always followed by at least one zero; a null text writes n
    // zeros.
    size_t l = texto ? strnlen(texto, n - 1) : 0;
    Bytes(texto, l);
    Ceros(n - l);
}

void EscritorBytes::TextoCompleto(const char* texto, std::size_t n)
{
    // Here the text may fill all n bytes with no terminator.
    const size_t l = texto ? strnlen(texto, n) : 0;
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

bool ProcesoVivo(long pid)
{
    // Signal 0 only checks whether the process exists; an error other than ESRCH, such as EPERM
    // for another user's process, still counts as alive.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

std::string TextoErrorSistema(int numero)
{
    switch (numero) {
    case EACCES:
    case EPERM: return "no tiene permiso de escritura";
    case EROFS: return "el disco es de solo lectura";
    case ENOSPC: return "no queda espacio en el disco";
    case EDQUOT: return "se ha agotado la cuota de disco del usuario";
    case ENOENT: return "la carpeta no existe";
    case ENOTDIR: return "una parte de la ruta no es una carpeta";
    case ENAMETOOLONG: return "la ruta es demasiado larga";
    case ELOOP: return "la ruta tiene demasiados enlaces simbólicos";
    case EIO: return "error de entrada/salida del disco";
    case EMFILE:
    case ENFILE: return "hay demasiados archivos abiertos";
    case ENOMEM: return "no queda memoria";
    default: return "error del sistema " + std::to_string(numero) + " (" + std::strerror(numero) + ")";
    }
}

std::string MotivoSinEscritura(const std::string& carpeta)
{
    // Creates and removes a uniquely named file in the folder; the result is empty when that
    // works, else the reason in words.
    std::string plantilla = Combinar(carpeta, ".prueba.XXXXXX");
    const int fd = mkstemp(plantilla.data());
    if (fd < 0)
        return TextoErrorSistema(errno);
    close(fd);
    unlink(plantilla.c_str());
    return {};
}

} // namespace core
