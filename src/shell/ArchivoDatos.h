#pragma once
// The project data file (".DAT"): its reader and writer, the free-space check
// every writer makes, the text header shared by the project, solution and
// cell-text files, and the calls these readers and writers make into the
// windows and tables above them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace core { class EscrituraSegura; }
class AvisosLectura;

// The current files, set by the commands. A path handed to a reader or
// writer names only the file it reads or writes; these stay as they are.
constexpr std::size_t TAM_RUTA = 4096;
extern char FicheroDatos[TAM_RUTA];    // the data file
extern char NombreDatos[256];          // its name part (RefrescarTitulo)
extern char FicheroSolucion[TAM_RUTA]; // the solution file
extern char NombreSolucion[256];       // its name part
extern char ExtSolucion[256];          // its extension, with the dot, lower case
// The data changed since they were last written.
extern uint8_t DatosModificados;

// The current data file's path, put back unless the command that changed
// it read or wrote that file.
class FicheroProvisional {
public:
    explicit FicheroProvisional(const std::string& ruta);
    ~FicheroProvisional();
    FicheroProvisional(const FicheroProvisional&) = delete;
    FicheroProvisional& operator=(const FicheroProvisional&) = delete;
    void Confirmar() { confirmado_ = true; }

private:
    std::string anterior_;
    bool confirmado_ = false;
};

// Calls into the layers above, installed at start-up. An empty one is skipped.
struct EnlacesArchivos {
    // Commits the data window's page into the model before a write.
    std::function<void()> CargarPaginaActiva;
    // Copies it there for the backup, nothing on the screen changing.
    std::function<void()> CopiarPaginaActiva;
    // Stores what the solution windows' comment pages hold before a write
    // or the question about one.
    std::function<void()> GuardarComentarios;
    std::function<void()> RefrescarTitulo;
    // The data-level settings file beside FicheroDatos (mode 2). By default
    // they read and write it directly; the main window installs its own
    // members, which also capture the window placement.
    std::function<void()> CargarConfiguracionDatos;
    std::function<void()> SalvarConfiguracionDatos;
    // One call per teacher read, with its DEPART (the department table).
    std::function<void(const char* departamento)> DepartamentoLeido;
    // One call per non-empty line of a used cell text read (the table of
    // known cell texts).
    std::function<void(const char* linea)> LineaTextoCeldaLeida;
};
extern EnlacesArchivos Enlaces;

// Reads a data file into the model (empty path: FicheroDatos). 1 when read,
// 0 when not (the message has been shown). Every file refused leaves the data
// set that was open, its flags and names as they were: one that cannot be
// opened, is no regular file or is larger than the capacities allow; a
// refused header (an empty file, another signature, a value out of range,
// "Fichero de datos incompatible." or "Este archivo no cabe en la memoria.");
// a read that runs out of memory ("Este archivo no cabe en la memoria.", or
// MEMORIA INSUFICIENTE with the place of a mark string); and a file whose
// size is not the one its header's counts and version give ("Fichero de datos
// incompatible."). The week (days, periods, breaks, teachers' hours) is the
// header's, whatever the settings file beside it holds. Preference codes no
// text gives are dropped or brought into the day as they are read, told, and
// then the data set counts as modified.
int CargarDatos(const std::string& ruta = {});
// Makes every preference list of the data set hold only what a preference
// text gives in the current week (NormalizarCodigosPref), each list changed
// told in `avisos`. True when a list changed.
bool NormalizarPreferencias(AvisosLectura& avisos);
// Reads a data file as CargarDatos does up to the last place where it could
// be refused, and gives the data set back as it was, flags and names and
// all: 1 when CargarDatos would read it, 0 when it refuses it (its message
// has been shown). Lets a command keep its windows open until it knows.
int ProbarDatos(const std::string& ruta);
// Writes the model into a data file (empty path: FicheroDatos). 1 when
// written; 0 when not (the message has been shown, the old file is as it was
// and DatosModificados is kept).
int SalvarDatos(const std::string& ruta = {});
// The same write of the model as it stands, nothing committed first: the
// backup's, which copies the page itself (CopiarPaginaActiva).
int EscribirDatos(const std::string& ruta);
// The planner's own saves (the commands, the questions, the states): as
// SalvarDatos, but a data set whose file would not give back every
// assignment row it holds is not written: the rows with no subject that hold
// something else (the reader drops them) are named, and 0.
int SalvarDatosPedidos(const std::string& ruta = {});
// 1 when the folder of `ruta` (the current folder when it names none) has
// `bytes` bytes free, or when its free space cannot be known (a missing
// folder: opening the file then reports it); otherwise "ESPACIO INSUFICIENTE
// EN DISCO" and 0.
int HayEspacioEnDisco(const std::string& ruta, int64_t bytes);

// The file exists and may not be written: read-only, or not this user's to
// write. The project, solution and comments files are opened for reading and
// writing, so such a file is neither read nor replaced.
bool EsSoloLectura(const std::string& ruta);

// Reads a whole file of at most `maximo` bytes for a reader: a file that
// cannot be opened (read-only ones included, being opened for reading and
// writing), or is no regular file, gets `mensajeAbrir`; a larger one
// `mensajeGrande`, before anything is read. False when not read (the message
// has been shown). A failed allocation throws std::bad_alloc.
bool LeerFicheroAcotado(const std::string& ruta, int64_t maximo, std::vector<uint8_t>& datos,
                        const char* mensajeAbrir, const char* mensajeGrande);

// A file to be written: its path, its exact size, and what writes its bytes
// into the safe writer (false when a write, or a read it copies from, failed).
struct ArchivoPorEscribir {
    std::string ruta;
    int64_t tamano = 0;
    std::function<bool(core::EscrituraSegura&)> escribir;
};
// Writes files through the safe writer: one free-space check for their exact
// total size in the folder of the first, every temporary file created and
// written before any of them replaces its target, then each renamed over its
// target in order, together (core::ConfirmarJuntas: a writer killed among the
// renames leaves the rest to be put in place). A read-only target is not
// replaced. `mensajeAbrir` is the
// files' own "cannot open" text; a non-empty `textoEstado` stands in status
// panel 0, with the hourglass, while they are written. 1 when all were
// written; otherwise the failure has been shown and the targets not yet
// replaced are as they were.
int EscribirArchivos(const std::vector<ArchivoPorEscribir>& archivos, const char* mensajeAbrir,
                     const std::string& textoEstado);

// A whole file image to be written.
struct ImagenArchivo {
    std::string ruta;
    std::vector<uint8_t> bytes;
};
// What SalvarDatosPedidos writes to `ruta` (empty: FicheroDatos), for a
// command that writes it with other files at once: false when the rows keep
// it from being written (they have been named). Nothing is written and the
// modified flags stay.
bool ImagenDatosPedidos(const std::string& ruta, ImagenArchivo& imagen);
// EscribirArchivos for images already in memory.
int EscribirImagenes(const std::vector<ImagenArchivo>& imagenes, const char* mensajeAbrir,
                     const std::string& textoEstado);

// Room allowed for the text header when the largest file of a format is
// worked out: far more than the signature word and integers ever take.
constexpr std::size_t TAM_CABECERA_MAXIMA = 65536;

// Text header of the project, solution and cell-text files: the signature
// word, then decimal integers, each after white space; the binary part starts
// one byte after the last integer.
struct CabeceraTexto {
    std::string firma;
    std::vector<int64_t> numeros;
    std::size_t inicioDatos = 0; // offset of the first byte after the header
};
// False when the word is missing or longer than 31 characters, an integer is
// missing or malformed, or the byte after the last integer is missing.
bool LeerCabeceraTexto(const std::vector<uint8_t>& datos, int enteros, CabeceraTexto& cabecera);
// The first eight characters equal those of FirmaFichero without regard to case.
bool FirmaCompatible(const std::string& firma);
// The format version letter (ninth character), compared by character code;
// anything above 'D' reads as 'D'; 0 when the word is shorter.
unsigned char VersionDeFirma(const std::string& firma);
