/*
 * Keeps one DBF table in memory with an open descriptor to its file, one object per canonical path
 * through a registry of weak pointers. Each change is written to disk first and then to the rows
 * in memory. After it, the code takes a fresh stat snapshot, marks the index dirty and tells the
 * registered cursors. Index tags come from a list remembered for the path, or else from the MDX
 * file beside the table. The MDX is rebuilt from the rows when the store is emptied or destroyed.
 * An epoch names the content that rows and bookmarks belong to, and a new one is taken after a
 * reload or an emptying.
 */
#include "platform/db/Almacen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Cursor.h"
#include "platform/db/Error.h"
#include "platform/db/FormatoMdx.h"

namespace db {

namespace {

// Epochs come from one counter for every store, so that a bookmark taken
// before a file was replaced never fits the rows read from it afterwards.
uint64_t NuevaEpoca()
{
    static std::atomic<uint64_t> ultima{0};
    return ++ultima;
}

// The epoch of each file whose store went, with what the file was then: a
// store opened again on the very same file keeps its rows' bookmarks.
struct EpocaCerrada {
    // The file's stat state when its store was destroyed; the constructor compares it with a fresh
    // stat.
    uint64_t epoca;
    uint64_t inodo;
    int64_t tamano;
    int64_t mtimeNs;
};

std::map<std::string, EpocaCerrada>& EpocasCerradas()
{
    static std::map<std::string, EpocaCerrada> m;
    return m;
}

// Weak pointers, so the registry does not keep a store alive; the destructor removes its own
// expired entry.
std::map<std::string, std::weak_ptr<Almacen>>& Abiertos()
{
    static std::map<std::string, std::weak_ptr<Almacen>> r;
    return r;
}

// Keyed by the lower-cased canonical path; these tags take precedence over the MDX file when the
// table is read.
std::map<std::string, std::vector<DefIndice>>& EtiquetasRecordadas()
{
    static std::map<std::string, std::vector<DefIndice>> r;
    return r;
}

std::string ClaveRegistro(const std::string& ruta)
{
    std::error_code ec;
    // Two spellings of one file, such as one with "./" or through a symlink, give the same key; on
    // error the path is used as given.
    auto c = std::filesystem::weakly_canonical(ruta, ec);
    return ec ? ruta : c.string();
}

std::string Minusculas(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string_view SinBlancos(std::string_view s)
{
    size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.substr(a, b - a);
}

std::string Recortar(std::string_view s) { return std::string(SinBlancos(s)); }

std::vector<std::string> Partir(std::string_view s, char sep)
{
    std::vector<std::string> r;
    size_t i = 0;
    for (;;) {
        size_t j = s.find(sep, i);
        // "A + B" split at '+' gives {"A", "B"}; an empty input gives one empty string.
        r.push_back(Recortar(s.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i)));
        if (j == std::string_view::npos) break;
        i = j + 1;
    }
    return r;
}

} // namespace

std::string ClaveNumerica(double v)
{
    // -0.0 and 0.0 get one key.
    if (v == 0.0 || v != v) v = 0.0; // one zero, and NaN sorts as zero
    uint64_t bits = std::bit_cast<uint64_t>(v);
    // Negatives have every bit flipped, so a larger magnitude sorts lower; positives get the sign
    // bit set, so they sort above every negative. For example, 1.0 (0x3FF0…) becomes 0xBFF0… and
    // -1.0 (0xBFF0…) becomes 0x400F…, so -1 comes first.
    bits = (bits & 0x8000000000000000ull) ? ~bits : (bits | 0x8000000000000000ull);
    std::string k(8, '\0');
    // Big-endian bytes, so comparing the strings follows numeric order.
    for (int i = 0; i < 8; ++i) k[i] = static_cast<char>(bits >> (56 - 8 * i));
    return k;
}

void RecordarEtiquetas(const std::string& rutaDbf, std::vector<DefIndice> etiquetas)
{
    EtiquetasRecordadas()[Minusculas(ClaveRegistro(rutaDbf))] = std::move(etiquetas);
}

std::shared_ptr<Almacen> Almacen::Existente(const std::string& ruta)
{
    auto it = Abiertos().find(ClaveRegistro(ruta));
    return it == Abiertos().end() ? nullptr : it->second.lock();
}

std::shared_ptr<Almacen> Almacen::Obtener(const std::string& ruta)
{
    if (auto a = Existente(ruta)) return a;
    // Leer throws in the constructor when the file is missing, so a failed open registers nothing.
    std::shared_ptr<Almacen> a(new Almacen(ruta));
    Abiertos()[ClaveRegistro(ruta)] = a;
    return a;
}

Almacen::Almacen(std::string ruta) : ruta_(std::move(ruta))
{
    Leer();
    auto it = EpocasCerradas().find(ClaveRegistro(ruta_));
    // A non-negative tamano_ means stat succeeded. The same inode, size and mtime as at the last
    // close keep the old epoch, so earlier bookmarks still fit.
    const bool igual = it != EpocasCerradas().end() && tamano_ >= 0 && it->second.inodo == inodo_ &&
                       it->second.tamano == tamano_ && it->second.mtimeNs == mtimeNs_;
    epoca_ = igual ? it->second.epoca : NuevaEpoca();
}

Almacen::~Almacen()
{
    // The destructor must not throw, so errors while writing the index are dropped.
    try {
        EscribirIndice();
    } catch (...) {
        // The index is a courtesy to other programs; the rows are on disk.
    }
    if (fd_ >= 0) ::close(fd_);
    if (tamano_ >= 0) EpocasCerradas()[ClaveRegistro(ruta_)] = {epoca_, inodo_, tamano_, mtimeNs_};
    auto& reg = Abiertos();
    auto it = reg.find(ClaveRegistro(ruta_));
    // The entry is removed only when expired; Obtener may already have put a newer live store
    // there.
    if (it != reg.end() && it->second.expired()) reg.erase(it);
}

std::string Almacen::Nombre() const
{
    return std::filesystem::path(ruta_).filename().string();
}

void Almacen::Leer()
{
    std::vector<uint8_t> bytes;
    if (!core::Existe(ruta_) || !core::LeerArchivo(ruta_, bytes))
        throw Error(core::Formatear("No se encuentra la tabla %s.", ruta_.c_str()));
    ContenidoDbf c = LeerDbf(bytes, Nombre());
    est_ = std::move(c.estructura);
    registros_ = std::move(c.registros);

    // MDX tags are kept only when their expression names fields of this table.
    auto it = EtiquetasRecordadas().find(Minusculas(ClaveRegistro(ruta_)));
    if (it != EtiquetasRecordadas().end()) {
        etiquetas_ = it->second;
    } else {
        etiquetas_.clear();
        std::vector<uint8_t> mdx;
        std::string ri = RutaIndice();
        if (core::Existe(ri) && core::LeerArchivo(ri, mdx))
            for (DefIndice& d : LeerEtiquetasMdx(mdx))
                if (OrdenDeExpresion(d.expresion)) etiquetas_.push_back(std::move(d));
    }
    AbrirDescriptor();
    AnotarEstado();
}

void Almacen::AbrirDescriptor()
{
    if (fd_ >= 0) ::close(fd_);
    // Read-write is tried first; on failure soloLectura_ is set and read-only is tried. If both
    // fail fd_ stays -1 and Escribir throws.
    fd_ = ::open(ruta_.c_str(), O_RDWR | O_CLOEXEC);
    soloLectura_ = fd_ < 0;
    if (fd_ < 0) fd_ = ::open(ruta_.c_str(), O_RDONLY | O_CLOEXEC);
}

void Almacen::AnotarEstado()
{
    struct stat st {};
    if (::stat(ruta_.c_str(), &st) == 0) {
        inodo_ = st.st_ino;
        tamano_ = st.st_size;
        mtimeNs_ = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    } else {
        // -1 marks an unknown state: the constructor does not reuse an old epoch and the
        // destructor records nothing.
        tamano_ = -1;
    }
}

bool Almacen::ComprobarCambiosExternos()
{
    struct stat st {};
    if (::stat(ruta_.c_str(), &st) != 0) return false;
    int64_t m = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // A stat failure counts as no change; any difference in inode, size or mtime reloads the whole
    // table.
    if (st.st_ino == inodo_ && st.st_size == tamano_ && m == mtimeNs_) return false;
    Recargar();
    return true;
}

void Almacen::Recargar()
{
    Leer();
    // A new epoch makes every earlier bookmark stale, and cursors are told with Recarga.
    epoca_ = NuevaEpoca();
    indiceSucio_ = true;
    Avisar(CambioAlmacen::Recarga, 0, nullptr);
}

void Almacen::Escribir(uint64_t pos, const void* datos, size_t n)
{
    if (soloLectura_ || fd_ < 0)
        throw Error(core::Formatear("No se puede escribir en la tabla %s.", Nombre().c_str()));
    const char* p = static_cast<const char*>(datos);
    // Short writes continue from where they stopped, and EINTR is retried; a zero or failed write
    // throws.
    while (n > 0) {
        ssize_t w = ::pwrite(fd_, p, n, static_cast<off_t>(pos));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0)
            throw Error(core::Formatear("Error al escribir en la tabla %s.", Nombre().c_str()));
        p += w;
        pos += static_cast<uint64_t>(w);
        n -= static_cast<size_t>(w);
    }
}

void Almacen::EscribirCabecera()
{
    // Only the fixed part: a foreign header keeps its own descriptors.
    std::vector<uint8_t> cab =
        CabeceraFijaDbf(est_, static_cast<uint32_t>(registros_.size()), !etiquetas_.empty());
    Escribir(0, cab.data(), cab.size());
}

size_t Almacen::Anadir(std::string registro, Cursor* origen)
{
    // Padded or cut to the record length; byte 0 is the deletion flag, and a new record starts
    // undeleted.
    registro.resize(est_.longitudRegistro, ' ');
    registro[0] = ' ';
    const size_t r = registros_.size();
    // For example, a header of 161 bytes, records of 50 bytes and r = 3 give pos 311.
    const uint64_t pos = uint64_t(est_.longitudCabecera) + uint64_t(r) * est_.longitudRegistro;
    std::string bytes = registro;
    // The end-of-file marker follows the new record, and ftruncate drops anything after it.
    bytes.push_back(static_cast<char>(FIN_DBF));
    Escribir(pos, bytes.data(), bytes.size());
    registros_.push_back(std::move(registro));
    try {
        // The record is already in registros_, so the header counts it.
        EscribirCabecera();
        if (::ftruncate(fd_, static_cast<off_t>(pos + bytes.size())) != 0)
            throw Error(core::Formatear("Error al escribir en la tabla %s.", Nombre().c_str()));
    } catch (...) {
        // Removing the row keeps the rows in memory matching the header's count when the write
        // fails.
        registros_.pop_back();
        throw;
    }
    AnotarEstado();
    indiceSucio_ = true;
    Avisar(CambioAlmacen::Alta, r, origen);
    return r;
}

void Almacen::Actualizar(size_t r, std::string registro, Cursor* origen)
{
    if (r >= registros_.size()) return;
    registro.resize(est_.longitudRegistro, ' ');
    // The deletion flag of the existing record is kept.
    registro[0] = registros_[r][0];
    const uint64_t pos = uint64_t(est_.longitudCabecera) + uint64_t(r) * est_.longitudRegistro;
    Escribir(pos, registro.data(), registro.size());
    registros_[r] = std::move(registro);
    AnotarEstado();
    indiceSucio_ = true;
    Avisar(CambioAlmacen::Modificacion, r, origen);
}

void Almacen::Borrar(size_t r, Cursor* origen)
{
    // Out of range or already deleted: nothing is written and no cursor is told.
    if (r >= registros_.size() || Borrado(r)) return;
    const uint64_t pos = uint64_t(est_.longitudCabecera) + uint64_t(r) * est_.longitudRegistro;
    const char marca = '*';
    Escribir(pos, &marca, 1);
    registros_[r][0] = '*';
    AnotarEstado();
    indiceSucio_ = true;
    Avisar(CambioAlmacen::Baja, r, origen);
}

void Almacen::Vaciar(Cursor* origen)
{
    std::vector<std::string> antes;
    // Emptying the rows first makes EscribirCabecera write a count of 0; the rows come back if any
    // write fails.
    antes.swap(registros_);
    try {
        EscribirCabecera();
        const char fin = static_cast<char>(FIN_DBF);
        Escribir(static_cast<uint64_t>(est_.longitudCabecera), &fin, 1);
        // The file is left as the header plus one end-of-file byte.
        if (::ftruncate(fd_, static_cast<off_t>(est_.longitudCabecera + 1)) != 0)
            throw Error(core::Formatear("Error al escribir en la tabla %s.", Nombre().c_str()));
    } catch (...) {
        registros_.swap(antes);
        throw;
    }
    AnotarEstado();
    epoca_ = NuevaEpoca();
    indiceSucio_ = true;
    EscribirIndice();
    Avisar(CambioAlmacen::Recarga, 0, origen);
}

std::string Almacen::RutaIndice() const
{
    return db::RutaIndice(ruta_);
}

void Almacen::EscribirIndice()
{
    // Nothing happens when the index is clean, the table has no tags or the file is read-only.
    if (!indiceSucio_ || etiquetas_.empty() || soloLectura_) return;
    std::vector<EtiquetaMdx> ets;
    for (const DefIndice& d : etiquetas_) {
        auto o = OrdenDeExpresion(d.expresion);
        if (!o) continue;
        EtiquetaMdx e;
        e.nombre = d.nombre;
        e.expresion = d.expresion;
        e.numerica = o->numerica;
        e.campoUnico = o->campos.size() == 1;
        for (int c : o->campos) e.longitudClave += est_.campos[c].ancho;
        // Deleted records keep their keys, as in dBase until the table is
        // packed: a program that recalls one finds it in the index.
        // The record numbers are sorted, not the keys: ties stay in physical order.
        std::vector<std::string> claves;
        claves.reserve(registros_.size());
        for (const std::string& registro : registros_) claves.push_back(Clave(*o, registro));
        std::vector<size_t> orden(registros_.size());
        for (size_t r = 0; r < orden.size(); ++r) orden[r] = r;
        // Sorting record numbers by their keys keeps equal keys in physical order.
        std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return claves[a] < claves[b]; });
        e.entradas.reserve(orden.size());
        for (size_t r : orden) {
            // A character key is the fields' bytes themselves.
            std::string bytes =
                e.numerica ? ClaveBcd(LeerNumero(est_, registros_[r], o->campos[0])) : std::move(claves[r]);
            // MDX record numbers start at 1.
            e.entradas.emplace_back(std::move(bytes), static_cast<uint32_t>(r + 1));
        }
        ets.push_back(std::move(e));
    }
    std::vector<uint8_t> b = ConstruirMdx(std::filesystem::path(ruta_).stem().string(), ets);
    // The dirty flag clears only when the file was written.
    if (core::EscribirArchivo(RutaIndice(), b.data(), b.size())) indiceSucio_ = false;
}

int Almacen::IndiceCampo(std::string_view nombre) const
{
    // Blanks are trimmed and ASCII case is ignored; the first matching field wins.
    const std::string_view buscado = SinBlancos(nombre);
    for (size_t i = 0; i < est_.campos.size(); ++i)
        if (core::IgualesSinMayusculas(est_.campos[i].nombre, buscado)) return static_cast<int>(i);
    return -1;
}

std::optional<Orden> Almacen::OrdenDeExpresion(std::string_view expresion) const
{
    Orden o;
    for (const std::string& n : Partir(expresion, '+')) {
        int c = IndiceCampo(n);
        if (c < 0) return std::nullopt;
        o.campos.push_back(c);
    }
    if (o.campos.size() == 1) {
        o.numerica = EsNumerico(est_.campos[o.campos[0]].tipo);
    } else {
        o.compuesta = true;
        // A compound expression such as "A+B" is refused when any field is numeric.
        for (int c : o.campos)
            if (EsNumerico(est_.campos[c].tipo)) return std::nullopt;
    }
    return o;
}

std::optional<Orden> Almacen::OrdenDeCampos(std::string_view lista) const
{
    Orden o;
    for (const std::string& n : Partir(lista, ';')) {
        int c = IndiceCampo(n);
        if (c < 0) return std::nullopt;
        o.campos.push_back(c);
    }
    // Fields separated by ';'; numeric only when there is a single numeric field, and never marked
    // compound.
    o.numerica = o.campos.size() == 1 && EsNumerico(est_.campos[o.campos[0]].tipo);
    return o;
}

std::optional<Orden> Almacen::OrdenDeEtiqueta(std::string_view etiqueta) const
{
    // A tag name is tried first, then a field of that name.
    for (const DefIndice& d : etiquetas_)
        if (core::IgualesSinMayusculas(d.nombre, etiqueta)) return OrdenDeExpresion(d.expresion);
    // A table without a known index still orders by a field of that name.
    int c = IndiceCampo(etiqueta);
    if (c < 0) return std::nullopt;
    return OrdenDeExpresion(est_.campos[c].nombre);
}

std::string Almacen::Clave(const Orden& o, const std::string& registro) const
{
    std::string k;
    for (int c : o.campos) {
        if (EsNumerico(est_.campos[c].tipo))
            k += ClaveNumerica(LeerNumero(est_, registro, c));
        else
            k += registro.substr(est_.desplazamientos[c], est_.campos[c].ancho);
    }
    return k;
}

void Almacen::Registrar(Cursor* c)
{
    if (std::find(cursores_.begin(), cursores_.end(), c) == cursores_.end()) cursores_.push_back(c);
}

void Almacen::Quitar(Cursor* c)
{
    cursores_.erase(std::remove(cursores_.begin(), cursores_.end(), c), cursores_.end());
}

void Almacen::Avisar(CambioAlmacen tipo, size_t r, Cursor* origen)
{
    // The copy lets a callback register or remove cursors; a cursor removed during the loop is not
    // called.
    std::vector<Cursor*> copia = cursores_;
    for (Cursor* c : copia)
        if (std::find(cursores_.begin(), cursores_.end(), c) != cursores_.end())
            c->AlCambiarAlmacen(tipo, r, origen);
}

} // namespace db
