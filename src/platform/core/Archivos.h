#pragma once
// File services and the safe writer every file of the program is written
// through, plus the little-endian byte codec of the file formats.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace core {

bool Existe(const std::string& ruta);          // a file or folder
bool EsCarpeta(const std::string& ruta);
bool EsArchivoRegular(const std::string& ruta); // after following links
bool Borrar(const std::string& ruta);          // a file; false when it fails or is missing
bool Copiar(const std::string& origen, const std::string& destino); // through EscrituraSegura
bool Renombrar(const std::string& origen, const std::string& destino);
int64_t EspacioLibre(const std::string& carpeta); // bytes available, -1 when it cannot be known
// Names (not paths) of the regular files of `carpeta` whose name matches the
// wildcard pattern ('*', '?') without regard to ASCII case, in name order.
std::vector<std::string> Listar(const std::string& carpeta, const std::string& patronComodin);
// The same into `nombres`; false when the folder cannot be read (a missing
// folder, no permission), which the other form cannot tell from an empty one.
bool Listar(const std::string& carpeta, const std::string& patronComodin, std::vector<std::string>& nombres);
bool CoincideComodin(std::string_view nombre, std::string_view patron); // case-insensitive
int64_t Tamano(const std::string& ruta);       // -1 when missing
// Status-change time (st_ctime) in seconds since the epoch; -1 when missing.
int64_t TiempoCambio(const std::string& ruta);
// Every read below refuses, without waiting on it, whatever is not a regular
// file: a named pipe, a device, a folder.
bool LeerArchivo(const std::string& ruta, std::vector<uint8_t>& datos);
enum class Lectura { Leido, NoSeAbre, Excede };
// Reads a whole file of at most `maximo` bytes; a larger one is refused before
// anything is read. A failed allocation throws std::bad_alloc.
Lectura LeerArchivoAcotado(const std::string& ruta, std::vector<uint8_t>& datos, int64_t maximo);
// Reads at most the first `maximo` bytes of a file.
bool LeerPrincipio(const std::string& ruta, std::vector<uint8_t>& datos, std::size_t maximo);
// Opens a file for reading ("rb"); null when it cannot be opened.
std::FILE* AbrirLectura(const std::string& ruta);
// Writes the whole file through EscrituraSegura.
bool EscribirArchivo(const std::string& ruta, const void* datos, std::size_t tamano);

// Failure injection for tests: the chosen step fails as a real failure would.
enum class Paso { Espacio, Abrir, Escribir, Cerrar, Renombrar };
// Makes the `enLlamada`-th call (1 = the next) of that step fail, once.
void InyectarFalloEscritura(Paso paso, int enLlamada = 1);
// Kills the process (SIGKILL) at the `enLlamada`-th call of that step, before
// the step is done, as a planner's kill would: for a test's child process.
void InyectarMuerteEscritura(Paso paso, int enLlamada = 1);
// Makes the `enLlamada`-th allocation checkpoint from now fail, once.
void InyectarFalloMemoria(int enLlamada = 1);
void QuitarFallos();
// Allocation checkpoints of the file readers. PuntoReserva throws
// std::bad_alloc, FallaReserva answers true, when an injected failure falls
// on them.
void PuntoReserva();
bool FallaReserva();

// A process of this number runs (one of another user's counts).
bool ProcesoVivo(long pid);
// Why a system call failed (its errno), in Spanish as the planner is told it:
// "no tiene permiso de escritura", "el disco es de solo lectura"...
std::string TextoErrorSistema(int numero);
// Why no file can be made in `carpeta` now: "" when one can (the trial file
// is removed at once), else the reason as TextoErrorSistema gives it.
std::string MotivoSinEscritura(const std::string& carpeta);

// The file a path names once its symbolic links are followed, each relative
// to the folder of its link; a dangling link gives the path it names. Empty
// when the links go round in a loop.
std::string SeguirEnlaces(const std::string& ruta);

// Writes a file safely: the data go to a temporary file in the target's
// folder, every write is checked, and only Confirmar puts it in place of the
// target. Destroyed without a successful Confirmar, it removes the temporary
// file and leaves the target as it was. A target that is a symbolic link is
// followed: the file it names gets the data and the link stays a link.
// The temporary file is named ".NAME.EXT.PID.N.tmp"; opening one first
// clears what writers that no longer run left in the folder
// (TerminarEscriturasCortadas).
class EscrituraSegura {
public:
    explicit EscrituraSegura(std::string destino);
    ~EscrituraSegura();
    EscrituraSegura(const EscrituraSegura&) = delete;
    EscrituraSegura& operator=(const EscrituraSegura&) = delete;

    // Whether the target's folder has room for `bytes` more bytes (the target
    // itself is replaced only after the new file is complete). True when the
    // free space cannot be known (a missing folder): opening then tells.
    bool HayEspacio(int64_t bytes);
    // Creates the temporary file (done by the first Escribir when not called).
    bool Abrir();
    bool Escribir(const void* datos, std::size_t tamano);
    bool Escribir(const std::vector<uint8_t>& datos) { return Escribir(datos.data(), datos.size()); }
    // Flushes, syncs and closes the temporary file, which stays, complete,
    // for Confirmar. False when any step, or any earlier write, failed.
    bool Cerrar();
    // Closes the temporary file as Cerrar does (when not yet closed) and
    // renames it over the target. False when any step, or any earlier write,
    // failed.
    bool Confirmar();
    // Drops the temporary file now.
    void Descartar();

    bool Ok() const { return ok_; }
    const std::string& Destino() const { return destino_; }
    const std::string& Temporal() const { return temporal_; }
    // The file the temporary one replaces: the target with its links followed.
    const std::string& DestinoReal() { return Real(); }

private:
    const std::string& Real(); // the target with its links followed
    std::string destino_;
    std::string real_;
    bool resuelto_ = false;
    std::string temporal_;
    int fd_ = -1;
    bool ok_ = true;
    bool cerrado_ = false;
    bool hecho_ = false;
};

// Puts several safe writes, all written, in place as one: each closed, then a
// note of them left in the folder of the first, then each renamed over its
// target in order, then the note removed. A writer killed among the renames
// leaves the note, by which TerminarEscriturasCortadas puts the rest in
// place. False when a step failed (errno tells why); the writes not in place
// then are dropped as their objects go.
bool ConfirmarJuntas(const std::vector<EscrituraSegura*>& escrituras);
// In `carpeta`, what writers of this user that no longer run left: the rest
// of a batch cut off among its renames is put in place; temporary files of
// writes cut off before are removed. Every safe write runs it in the folder
// it writes to; readers of files written together run it before they read.
void TerminarEscriturasCortadas(const std::string& carpeta);

// Reads little-endian values from a byte buffer. A read past the end returns
// zero (or an empty text), turns Ok() false for good and never crashes.
class LectorBytes {
public:
    LectorBytes(const uint8_t* datos, std::size_t tamano) : datos_(datos), tamano_(tamano) {}
    explicit LectorBytes(const std::vector<uint8_t>& datos)
        : datos_(datos.data()), tamano_(datos.size()) {}

    uint8_t U8();
    int8_t I8();
    uint16_t U16();
    int16_t I16();
    uint32_t U32();
    int32_t I32();
    float F32();
    double F64();
    // Copies n bytes into a char array of n bytes and forces destino[n-1] to NUL.
    void Texto(char* destino, std::size_t n);
    // Copies n bytes into a char array of capacidad bytes and puts a NUL
    // after them (after its first capacidad - 1 when n is not smaller).
    void Texto(char* destino, std::size_t capacidad, std::size_t n);
    // Copies n bytes into a char array of n bytes, zero after the first NUL;
    // a text with no NUL fills the array whole, with no terminator.
    void TextoCompleto(char* destino, std::size_t n);
    // The texts whose stored bytes held no NUL before the terminator put
    // into them: where each was read into, and what the file held.
    struct TextoCortado {
        const char* destino;
        std::string leido;
    };
    const std::vector<TextoCortado>& Cortados() const { return cortados_; }
    void Bytes(void* destino, std::size_t n);
    void Saltar(std::size_t n);

    bool Ok() const { return ok_; }
    std::size_t Posicion() const { return pos_; }
    void IrA(std::size_t posicion); // past the end turns Ok() false
    std::size_t Tamano() const { return tamano_; }
    std::size_t Quedan() const { return pos_ <= tamano_ ? tamano_ - pos_ : 0; }

private:
    bool Tomar(void* destino, std::size_t n);
    const uint8_t* datos_;
    std::vector<TextoCortado> cortados_;
    std::size_t tamano_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Appends little-endian values to a byte vector.
class EscritorBytes {
public:
    explicit EscritorBytes(std::vector<uint8_t>& salida) : salida_(salida) {}

    void U8(uint8_t v);
    void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
    void U16(uint16_t v);
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void U32(uint32_t v);
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v);
    void F64(double v);
    // Writes exactly n bytes: the text up to its NUL, then NULs; the last of
    // the n bytes is always NUL.
    void Texto(const char* texto, std::size_t n);
    // Writes exactly n bytes: the text up to its NUL, or all n bytes when it
    // has none, then NULs.
    void TextoCompleto(const char* texto, std::size_t n);
    void Bytes(const void* datos, std::size_t n);
    void Ceros(std::size_t n);

    std::size_t Tamano() const { return salida_.size(); }

private:
    std::vector<uint8_t>& salida_;
};

} // namespace core
