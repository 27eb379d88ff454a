#pragma once
// The in-memory data set and its solution: fixed-capacity record arrays,
// week parameters, state flags, comment buffers, the change list and the
// colour palette. Allocated once by ReservarDatos and cleared in place.
//
// Texts are NUL-terminated Windows-1252 byte arrays ("½" is the byte 0xBD).
// The slot is the time unit: slot = day * NumHoras * 2 + period * 2 + half.
#include <cstddef>
#include <cstdint>

// Sentinels.
constexpr int32_t NINGUNO = 29999;      // no subject/group/teacher/room, no connection or level
constexpr int32_t PATRON = 29998;       // teacher or room chosen at placement ("*" pattern)
constexpr int32_t LIBRE = -1;           // free cell, unplaced session, free record, list end
constexpr int32_t LIBERADO = -2;        // teacher/room cell freed by a removal
constexpr int32_t CAMBIO_TEXTO = 20000; // session of a change entry that is about a cell text

// Largest week: 7 days of 20 periods of two halves.
constexpr int MAX_HUECOS = 280;
// Connection numbers usable as indexes of ListaConexiones.
constexpr int MAX_CONEXION = 999;

// Session flag bits.
constexpr uint8_t FLAG_FIJA = 0x01;      // fixed by the user
constexpr uint8_t FLAG_MARCADA = 0x02;   // marked by the user
constexpr uint8_t FLAG_BLOQUEADA = 0x04; // locked by the generator's search

// Subject name (68 bytes).
struct NomAsg {
    char NOMBRE[41];    // full name
    char ABREV[5];      // abbreviation, the key
    char ABREV8[9];     // eight-character abbreviation
    uint8_t POND;       // weight 1..5
    int32_t COLORFONDO; // background colour (Windows colour value)
    int32_t ESTILOFOND; // brush style; only the low byte counts
    int32_t COLORFUENT; // font colour
};
static_assert(sizeof(NomAsg) == 68);

// Group, teacher or room; the kind is the array that holds it. Never written
// to a file as a struct (it holds pointers).
struct EntidadHorario {
    int16_t N; // record number, the order key of its table row
    union {
        char NOMBRE[41]; // name (teachers and rooms)
        struct {         // group code (groups)
            char TURNO[2];
            char NIVEL[6];
            char CURSO[4];
            char GRUPO[2];
        };
    };
    char ABREV[5]; // abbreviation, the key
    union {
        int16_t MAXALUM; // groups and rooms: maximum pupils
        struct {         // teachers
            uint8_t MAXHDIA; // maximum hours a day (low byte)
            uint8_t MINHDIA; // minimum hours a day (high byte)
        };
    };
    union {
        char DEPART[41]; // teachers: department
        char EDIFICIO;   // rooms: building code (first character)
    };
    uint8_t Cargado;    // set to 1 by the project-file reader; nothing reads it
    char PREF[41];      // preference code list
    char* Cuadro;       // NumDias*NumHoras*2 marks, no terminator
    int32_t* Ocupacion; // session index per slot, -1 free, -2 freed
};
static_assert(offsetof(EntidadHorario, ABREV) == 43);
static_assert(offsetof(EntidadHorario, MAXALUM) == 48);
static_assert(offsetof(EntidadHorario, DEPART) == 50);
static_assert(offsetof(EntidadHorario, PREF) == 92);

// Assignment row (106 bytes).
struct FilaAsig {
    char ASIG[5];     // subject abbreviation; empty = erased row
    char GRUP[5];     // group abbreviation
    char PROF[5];     // teacher abbreviation, or "*" (chosen from the distribution)
    char AULA[5];     // room abbreviation or a "*" pattern
    char EDIFICIO;    // building code; 0 = the room's
    char NHORAS[4];   // weekly hours as text, digits with an optional final "½"
    char SESI[15];    // session split, one token per session
    int16_t NALUM;    // pupils
    char TIPO;        // blank, 'G' or 'B' (back-to-back block)
    int16_t NCON;     // connection number 1..999, 29999 none
    char TIPOCON;     // blank or 'F' (flexible)
    int16_t NIVELCON; // level 1..5 inside the connection, 29999 none
    char SESICON[15]; // columns of the row inside its connection
    char PREF[41];    // preference codes of the row
};
static_assert(sizeof(FilaAsig) == 106);
static_assert(offsetof(FilaAsig, NALUM) == 40);
static_assert(offsetof(FilaAsig, NCON) == 44);
static_assert(offsetof(FilaAsig, NIVELCON) == 48);
static_assert(offsetof(FilaAsig, SESICON) == 50);

// Subject-teacher distribution row (85 bytes).
struct FilaAsigProf {
    char ASIG[5];          // subject abbreviation
    char NIVEL[6];         // level of the groups it applies to
    char CURSO[4];         // course of the groups it applies to
    char PR[10][5];        // PR1..PR10, teacher abbreviations
    uint8_t NGR[10];       // NGR1..NGR10, groups each teacher may take
    uint8_t Asignados[10]; // groups already given to each teacher by the solution
};
static_assert(sizeof(FilaAsigProf) == 85);

// Resolved keys of one assignment row (52 bytes), built by AsignaClav.
struct ClaveAsig {
    int32_t Asig;         // NomAsg index, 29999 none
    int32_t Grup;         // group index, 29999 none
    int32_t Prof;         // teacher index, 29998 pattern, 29999 none
    int32_t Aula;         // room index, 29998 pattern, 29999 none
    int32_t FilaAsigProf; // distribution row for a "*" teacher, else -1
    int32_t NCON;         // the row's connection number
    int32_t NIVELCON;     // the row's level
    int32_t Columna;      // first column of the row in its connection's column space
    char Duraciones[8];   // SESI tokens in half periods, 0-terminated; "*" once built
    char Columnas[8];     // SESICON tokens, 0-terminated
    uint8_t Apilada;      // 1 once sessions were built inside its connection
};
static_assert(sizeof(ClaveAsig) == 52);

// One session of the solution (88 bytes).
struct Sesion {
    int32_t FilaAsig;         // assignment row index
    int32_t Asig;             // NomAsg index
    int32_t Grup;             // group index, 29999 none
    int32_t Prof;             // teacher index; 29998 chosen at placement; 29999 none
    int32_t ProfElegido;      // teacher chosen for a 29998 teacher; 29999 at creation
    int32_t CopiaProfElegido; // saved copy of the chosen teacher
    int32_t Aula;             // room index; 29998 chosen at placement; 29999 none
    int32_t AulaElegida;      // room chosen for a 29998 room; 29999 at creation
    int32_t CopiaAulaElegida; // saved copy of the chosen room
    int32_t GrupReasig;       // group replacing the group when below 29998
    int32_t ProfReasig;       // teacher replacing teacher and chosen teacher when below 29998
    int32_t AulaReasig;       // room replacing room and chosen room when below 29998
    int32_t FilaAsigProf;     // distribution row index, -1 none
    int32_t Siguiente;        // next session of its ring (itself when alone)
    uint8_t Flags;            // FLAG_FIJA, FLAG_MARCADA, FLAG_BLOQUEADA
    int32_t Hueco;            // start slot, -1 unplaced
    int8_t Duracion;          // length in half periods
    int32_t NumAlum;          // pupils (the row's NALUM)
    char TIPO;                // the row's TIPO, or 'B' inside a block of its connection
    int16_t PosBloque;        // 1-based position inside its block, 0 outside
    int16_t NumBloque;        // number of its block, 0 outside
    char EDIFICIO;            // building code (the row's, else the room's)
    int16_t NCON;             // connection number, 29999 for a lone session
    char TIPOCON;             // the row's TIPOCON inside its connection, else 0
    int16_t NIVELCON;         // the row's NIVELCON inside its connection, else 29999
};
static_assert(sizeof(Sesion) == 88);

// Free text written into a timetable cell (148 bytes).
struct TextoCelda {
    int16_t Hueco;        // slot of the cell, -1 = free record
    char Prof[5];         // teacher abbreviation (empty = none)
    char Grup[5];         // group abbreviation
    char Aula[5];         // room abbreviation
    char Lineas[5][26];   // up to five lines of text
};
static_assert(sizeof(TextoCelda) == 148);

// One connection number; ListaConexiones[n] belongs to connection n. Holds a
// pointer, never written to a file as a struct.
struct Conexion {
    int32_t* Miembros;  // FilaAsig indexes of its rows, -1 ended; null when none
    int32_t COLORFONDO; // background colour of its sessions
    int32_t ESTILOFOND; // brush style
    int32_t COLORFUENT; // font colour
};

// Entry of the change list (12 bytes).
struct Cambio {
    int32_t Sesion;     // session index; 20000 = a cell text; -1 = free entry
    int32_t HuecoNuevo; // new slot, -1 = taken out
    int32_t HuecoViejo; // old slot, -1 = none
};
static_assert(sizeof(Cambio) == 12);

// Entry of the generation order OrdenAsig (12 bytes).
struct ItemOrden {
    int32_t Fila;     // FilaAsig index
    int32_t Huecos;   // usable slots
    float Dificultad; // difficulty
};
static_assert(sizeof(ItemOrden) == 12);

// A window rectangle in pixels.
struct Rectangulo {
    int32_t left, top, right, bottom;
};

// Capacities.
extern int32_t MaxNomAsg;      // 400 subject names (405 allocated)
extern int32_t MaxGrup;        // 400 groups
extern int32_t MaxProf;        // 400 teachers
extern int32_t MaxAula;        // 400 rooms
extern int32_t MaxAsigProf;    // 500 distribution rows (505 allocated)
extern int32_t MaxFilasAsig;   // 6000 assignment rows (6005 allocated)
extern int32_t MaxSesiones;    // 12000 sessions (12005 allocated)
extern int32_t NumTextosCelda; // 2000 cell texts
constexpr int NUM_CONEXIONES = 1002; // connection records allocated
constexpr int CAPACIDAD_SESIONES = 12000;    // MaxSesiones
constexpr int CAPACIDAD_TEXTOS_CELDA = 2000; // NumTextosCelda
constexpr int REPUESTO_REGISTROS = 5;        // spare records allocated past a capacity
constexpr int SESIONES_RESERVADAS = CAPACIDAD_SESIONES + REPUESTO_REGISTROS;
constexpr int NUM_CAMBIOS = 200;     // change entries a generator's proposal fills
// Change entries in use (5 more allocated): a hand move lists its ring taken
// out and put and every session it displaces, so room for every session
// twice and every cell text.
constexpr int CAPACIDAD_CAMBIOS = 2 * SESIONES_RESERVADAS + CAPACIDAD_TEXTOS_CELDA;
constexpr int NUM_COLORES = 26;      // entries of Paleta

// Arrays; assignment rows, sessions, keys and cell texts are reached through
// their accessors.
extern NomAsg* ListaNomAsg;
extern EntidadHorario* ListaGrup;
extern EntidadHorario* ListaProf;
extern EntidadHorario* ListaAula;
extern FilaAsigProf* ListaAsigProf;
extern FilaAsig* ListaFilasAsig;
extern ClaveAsig* ListaClaves; // exists from AsignaClav until LiberarClaves
extern Sesion* ListaSesiones;
extern TextoCelda* ListaTextosCelda;
extern Conexion* ListaConexiones;
extern Cambio* ListaCambios;

// Counts.
extern int32_t NumNomAsg;
extern int32_t NumGrup;
extern int32_t NumProf;
extern int32_t NumAula;
extern int32_t NumAsigProf;
extern int32_t NumFilasAsig;   // high-water mark; erased rows stay with an empty ASIG
extern int32_t UltimaSesion;   // index of the last session (loops run 0..UltimaSesion)
extern int32_t NumTextosEnUso; // cell texts in use
extern int32_t NumCambios;

// Week parameters.
extern int32_t NumDias;         // days of the week, 1..7
extern int32_t NumHoras;        // periods a day, 1..20
extern int32_t MaxHorasProfDia; // default maximum hours of a teacher a day
extern int32_t MinHorasProfDia; // default minimum hours of a teacher a day
extern int32_t Corte1, Corte2, Corte3, Corte4; // break positions, 0 none
extern int32_t Corte5, Corte6;  // fifth and sixth breaks (kept by ReservarDatos)
extern int32_t MediasHoras;     // half-period mode of the data set, 0/1
extern int32_t SesionesMitadHora; // generator: sessions may start mid-period

// State flags.
extern uint8_t HayDatos;            // a data set is loaded or new
extern uint8_t HaySolucion;         // a session table is in memory
extern uint8_t SolucionModificada;  // the solution changed since saved
extern uint8_t HacerComprobaciones; // the pre-generation check runs its warnings
extern uint8_t ReorganizarAuto;     // regenerate an open solution after data changes

// Comment buffers.
constexpr int TAM_COMENTARIO = 1200;
constexpr int TAM_COMENTARIO_HORARIO = 310;
extern char* ComentarioSolucion; // 1200 bytes
extern char* ComentarioDatos;    // 1200 bytes
extern char* ComentarioHorario;  // 310 bytes

// Colour palette (Windows colour values, blue in the high byte).
extern int32_t Paleta[NUM_COLORES];

// Signature that begins the project data, solution, cell-text and comments files.
extern const char* FirmaFichero;

// Saved window placement: the data, solution and preference windows.
extern Rectangulo RectDatos, RectSoluc, RectPref;

// Work arrays of the organising steps (allocated by Numerar).
extern ItemOrden* OrdenAsig;       // generation order, freed by Apila
extern float* RatioGrup;           // load / usable slots per group
extern float* RatioProf;           // per teacher
extern float* RatioAula;           // per room
extern float* PesoConexion;        // member rows per connection number
extern int32_t* CargasGrup;        // class load per group (half periods)
extern int32_t* CargasProf;        // per teacher
extern int32_t* CargasAula;        // per room
extern int32_t* UsoAulas;          // 3 per room, generator scratch
extern int32_t* AlumnosProf;       // pupils of the ring per teacher
extern uint8_t* PonderacionesGrup; // weighting factor per group

// Makes the row an erased row: every byte zero, no connection and no level.
void VaciarFilaAsig(FilaAsig& fila);
// A group whose level, course and group are all empty takes them from its
// abbreviation, as a data file read gives them: "1A" gives 1, 1, A; "ES2B"
// gives ES, 2, B. True when it took them.
bool DerivarCodigoGrupo(EntidadHorario& grupo);

// Accessors: null when the index is out of range.
inline FilaAsig* ObtenerFilaAsig(int i)
{
    if (!ListaFilasAsig || i < 0 || i >= MaxFilasAsig)
        return nullptr;
    return &ListaFilasAsig[i];
}
Sesion* ObtenerSesion(int i);
ClaveAsig* ObtenerClaveAsig(int i); // also null while ListaClaves does not exist
TextoCelda* ObtenerTextoCelda(int i);

// 1 when every array was allocated; 0 otherwise (nothing stays allocated).
int ReservarDatos();
void LiberarDatos();
// Empties the data set (names, entities, rows, comments, connections, counts).
void InicializarDatos();
// Clears the solution; with a non-zero argument also every cell text.
void LimpiarSolucion(int conTextos);
// What the windows keep of sessions (a view's cursor, the permutation ring)
// is dropped through this call whenever the session table is emptied or
// rebuilt; the solution window installs it (null: nothing).
void InstalarAlRehacerSesiones(void (*aviso)());
void AvisarSesionesRehechas();
// Frees the mark string and occupancy grid of every group, teacher and room.
void LiberarCuadros();
// 0 none; 1 a row uses "½"; 2 a placed session starts mid-period; 3 a cell text does.
int UsaMediasHoras();
// The array of AsignaClav's keys, MaxFilasAsig + 5 rows of which those from
// `filas` on are zero (the others AsignaClav writes whole); null when memory
// ran out. Reuses the array LiberarClaves put aside.
ClaveAsig* ReservarClaves(int filas);
// Takes ListaClaves away from the model (null left in its place); the caller
// owns it and frees it with BorrarClaves.
ClaveAsig* SoltarClaves();
void BorrarClaves(ClaveAsig* lista);
void LiberarClaves();
// Sets every occupancy cell of the groups, teachers and rooms in use to -1.
void VaciarOcupaciones();
// Default background of connection (or new subject name) n.
int32_t ObtenerColorConexion(int n);

// Number of slots of the current week.
inline int HuecosSemana() { return NumDias * NumHoras * 2; }
// Connection numbers that may index ListaConexiones; any other is no connection.
inline bool ConexionValida(int n) { return n >= 1 && n <= MAX_CONEXION; }
