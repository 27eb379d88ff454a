#pragma once
// The user settings and the two settings files that keep them (MORVADIN.CFG
// in the program folder, NAME.CFG beside each data file): one 4666-byte
// little-endian layout, no header. Plain code, no window: the main window
// captures the window placement and calls these.
#include "model/Datos.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A font as the settings keep it: face name (Windows-1252), size in points and
// a Windows colour value (red in the low byte). Style is not kept.
struct ObjetoFuente {
    char Nombre[100] = {};
    int32_t Tamano = 0; // set to TamanoFuentePorDefecto by the constructor
    int32_t Color = 0;
    ObjetoFuente();
};

// Size of a new font object, and the size a file's size outside what its
// dialog takes falls back to. The screen font's largest is the largest the
// font size box takes (a size beyond it draws no text at all); a timetable
// view's, the largest its cell configuration takes.
constexpr int32_t TamanoFuentePorDefecto = 10;
constexpr int32_t TamanoFuenteMaximo = 1000;
constexpr int32_t TamanoFuenteCeldaMaximo = 200;

// Image of a font in the settings files (112 bytes): colour, face name, size,
// 4 bytes written as zero.
struct RegistroFuente {
    int32_t Color = 0;
    char Nombre[100] = {};
    int32_t Tamano = 0;
    static constexpr std::size_t Bytes = 112;
};

// Configuration of one timetable view kind (220 bytes in the files).
struct ConfigCelda {
    int32_t NLin = 0;           // lines of text per cell, 1..10
    char Columnas[10][5] = {};  // item code of each column, "." when empty
    int32_t Anchos[10] = {};    // column widths in pixels
    int32_t Desde = 1;          // first period shown, from 1
    int32_t Hasta = 1;          // last period shown, from 1
    uint8_t Lineas = 0;
    uint8_t Borrador = 0;
    uint8_t Color = 0;
    uint8_t AnadirListaProf = 0;
    uint8_t Comentarios = 0;
    uint8_t UnoSolo = 0;
    uint8_t AcumularGrupos = 0;
    int32_t MediaCursor = 0;    // half of the period under the cursor (0, 1)
    uint8_t Reservado[80] = {}; // carried unchanged from a read to the next write
    int32_t EntidadCursor = 0;
    int32_t DiaCursor = 0;
    int32_t HuecoCursor = 0;    // period * 2 within the day
    int32_t SesionCursor = -1;
    ObjetoFuente* Fuente = nullptr; // the view's font (one of FuentesCeldas)
    static constexpr std::size_t Bytes = 220;
};

// Label of one half-period row (47 bytes). Hora and Duracion are short
// strings: byte 0 holds the length (at most 10), the characters follow and
// are NUL-terminated when shorter than 10.
struct EtiquetaHora {
    char Numero[4] = {};
    char Texto[21] = {};
    char Hora[11] = {};
    char Duracion[11] = {};
    static constexpr std::size_t Bytes = 47;
};
static_assert(sizeof(EtiquetaHora) == 47);

// Text of a short string field (Hora, Duracion) and its setter.
std::string TextoCorto(const char (&campo)[11]);
void FijarTextoCorto(char (&campo)[11], const std::string& texto);

// The digits a row's length in minutes takes in the wording dialog: the
// longest is 999 minutes.
constexpr int DigitosDuracion = 3;

// Window places read from a settings file lie within -CoordenadaMaxima ..
// CoordenadaMaxima, and their sizes (a rectangle's and the panels') within
// 0 .. CoordenadaMaxima: more than any screen, and their differences and
// sums fit in 32 bits.
constexpr int32_t CoordenadaMaxima = 32767;

// Saved placement of the data, solution and preference windows (84 bytes in
// the files). In memory it lives in the globals of the same names (the three
// rectangles belong to the model); this record is its image.
// State values: 0 normal, 1 maximised, 2 minimised.
struct PosicionVentanas {
    Rectangulo RectDatos{};
    Rectangulo RectSoluc{};
    Rectangulo RectPref{};
    int32_t VentanaDatosMax = 0;
    int32_t VentanaSolucMax = 0;
    int32_t MedidasDatos[6] = {450, 530, 530, 530, 610, 530};
    int32_t Reservado = 0;
    static constexpr std::size_t Bytes = 84;
};
PosicionVentanas PosicionVentanasActual();
void FijarPosicionVentanas(const PosicionVentanas& p);

// ---- Settings in memory -------------------------------------------------

// 0 one group, 1 all groups, 2 one teacher, 3 all teachers, 4 one room, 5 all rooms.
extern ConfigCelda ConfigCeldas[6];
// The six font objects of ConfigCeldas; CrearFuentesCeldas links them.
extern ObjetoFuente FuentesCeldas[6];
extern char NombreRespaldo[256];
extern double MinutosRespaldo;
extern char DirDatos[81];
extern char TextoHorario[21];
extern char TextoProf[21];
extern char TextoGrup[21];
extern char TextoAula[21];
extern char NombresDias[7][21];
extern EtiquetaHora EtiquetasHoras[40];
extern ObjetoFuente FuentePantalla;
// Window placement besides RectDatos, RectSoluc and RectPref (model/Datos.h).
extern int32_t VentanaDatosMax;
extern int32_t VentanaSolucMax;
extern int32_t MedidasDatos[6]; // SplitNomAsg, SplitProfes, SplitGrupos, SplitAulas, SplitAsig, SplitConex

// The week parameters that a settings file keeps a copy of: NumDias,
// NumHoras, Corte1 to Corte6, MaxHorasProfDia, MinHorasProfDia.
struct SemanaGuardada {
    int32_t valores[10];
    static SemanaGuardada Actual();
    void Poner() const;
};

// ---- Operations ---------------------------------------------------------

constexpr std::size_t TamanoConfiguracion = 4666;
constexpr int64_t TamanoMinimoConfiguracion = 3300;

// Creates the six fonts of the cell configurations (empty, toolkit defaults)
// and links each to its configuration; LiberarFuentesCeldas unlinks them.
void CrearFuentesCeldas();
void LiberarFuentesCeldas();

// Resets one cell configuration to the record's defaults (the colour flag,
// the entity and session under the cursor, the reserved bytes and the font
// stay as they are).
void ConfigCeldaPorDefecto(ConfigCelda* config);

// Every setting to its default, the week parameters included.
void ConfiguracionPorDefecto();

// Size in bytes of the file at `ruta`, 0 when it cannot be opened.
int64_t TamanoFichero(const std::string& ruta);

// The settings file names: mode 1 the program folder's MORVADIN.CFG, mode 2
// the data file's name with the extension CFG. An existing file is found
// whatever the case of its name.
std::string RutaConfiguracion(int modo, const std::string& dirPrograma,
                              const std::string& ficheroDatos);

// Mode 1 program level, mode 2 data level. The defaults are set, then
// whatever the file holds replaces them, checked as outside input: every
// value comes out within what its dialog takes, window places and panel
// sizes within CoordenadaMaxima. Mode 2
// keeps the week in memory (the data file's) and shows all of it by default;
// without a file, or with one under 3300 bytes (which is deleted), every
// setting stays as it was and only the views are set to the whole week.
void LeerConfiguracion(const std::string& ruta, int modo);
// Writes the settings in memory (the caller captures the window placement
// first). False when the file could not be written; the old file then stays.
bool EscribirConfiguracion(const std::string& ruta);

// The byte image of the settings in memory, and its reading into memory
// (the defaults must already be set; a short image leaves the fields past
// its end as they are). Mode 2 takes neither the file's DirDatos nor its week.
std::vector<uint8_t> CodificarConfiguracion();
void DecodificarConfiguracion(const std::vector<uint8_t>& datos, int modo);

// True when `nombre` may name the backup files: a plain file name, no folder
// part, no "..".
bool NombreRespaldoValido(const char* nombre);
