#pragma once
// The rows of one .dbf file, shared by every cursor open on it. Every change
// is written through to the file at once; the production index (.mdx) is
// rewritten from the rows when the last cursor lets go of the file, on a
// flush and when the table is emptied.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Campos.h"
#include "platform/db/FormatoDbf.h"

namespace db {

class Cursor;

enum class CambioAlmacen { Alta, Modificacion, Baja, Recarga };

// A row order: the fields whose values make the key, compared byte by byte
// (one numeric field compares by value). No fields: physical order.
struct Orden {
    std::vector<int> campos;
    bool numerica = false;
    bool compuesta = false; // an expression tag: one key made of several fields
    bool Vacia() const { return campos.empty(); }
};

class Almacen {
public:
    // The store of the file `ruta` (a path already resolved), read on first
    // use. Throws db::Error when the file is missing or malformed.
    static std::shared_ptr<Almacen> Obtener(const std::string& ruta);
    // The store of that file when some cursor holds it; null otherwise.
    static std::shared_ptr<Almacen> Existente(const std::string& ruta);

    ~Almacen();
    Almacen(const Almacen&) = delete;
    Almacen& operator=(const Almacen&) = delete;

    const std::string& Ruta() const { return ruta_; }
    std::string Nombre() const; // file name, for messages
    const EstructuraDbf& Estructura() const { return est_; }
    int IndiceCampo(std::string_view nombre) const; // -1 when absent (case-insensitive)

    size_t NumRegistros() const { return registros_.size(); }
    bool Borrado(size_t r) const { return registros_[r][0] == '*'; }
    const std::string& Registro(size_t r) const { return registros_[r]; }
    // Changes whenever the rows are replaced as a whole (emptied, reloaded),
    // which invalidates every bookmark.
    uint64_t Epoca() const { return epoca_; }

    // Changes, written through; `origen` is the cursor that makes them.
    size_t Anadir(std::string registro, Cursor* origen);
    void Actualizar(size_t r, std::string registro, Cursor* origen);
    void Borrar(size_t r, Cursor* origen);
    void Vaciar(Cursor* origen);
    // Reads the file again when it changed on disk behind the store's back
    // (a copy over it); true when it did.
    bool ComprobarCambiosExternos();
    void Recargar();
    void EscribirIndice();

    // Orders.
    std::optional<Orden> OrdenDeEtiqueta(std::string_view etiqueta) const;
    std::optional<Orden> OrdenDeCampos(std::string_view listaCampos) const; // "A;B"
    std::optional<Orden> OrdenDeExpresion(std::string_view expresion) const; // "A+B"
    // A key that compares with memcmp in the order's sense.
    std::string Clave(const Orden& o, const std::string& registro) const;
    const std::vector<DefIndice>& Etiquetas() const { return etiquetas_; }

    void Registrar(Cursor* c);
    void Quitar(Cursor* c);
    // The cursors open on the file.
    const std::vector<Cursor*>& Cursores() const { return cursores_; }

private:
    explicit Almacen(std::string ruta);
    void Leer();
    void AbrirDescriptor();
    void Escribir(uint64_t pos, const void* datos, size_t n);
    void EscribirCabecera();
    void AnotarEstado();
    void Avisar(CambioAlmacen tipo, size_t r, Cursor* origen);
    std::string RutaIndice() const;

    std::string ruta_;
    EstructuraDbf est_;
    std::vector<std::string> registros_;
    std::vector<DefIndice> etiquetas_;
    std::vector<Cursor*> cursores_;
    uint64_t epoca_ = 1;
    int fd_ = -1;
    bool soloLectura_ = false;
    bool indiceSucio_ = false;
    // What the file looked like after the store's last read or write.
    uint64_t inodo_ = 0;
    int64_t tamano_ = -1;
    int64_t mtimeNs_ = 0;
};

// Tags of a table created in this run, kept for the rest of it so that the
// table opens in its orders even when its .mdx is gone or foreign.
void RecordarEtiquetas(const std::string& rutaDbf, std::vector<DefIndice> etiquetas);
// Sortable bytes of a number (8 bytes, big-endian, sign-adjusted).
std::string ClaveNumerica(double v);

} // namespace db
