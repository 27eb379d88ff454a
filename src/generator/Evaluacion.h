#pragma once
// Evaluation of one candidate start slot for one ring: whether it fits,
// which placed rings would have to leave, or why the slot is refused; the
// collision search with the choice of an open teacher or room, and the tests
// of the optional conditions.
#include <cstdint>
#include <vector>

struct EntidadHorario;
struct FilaAsig;

// The displacement list: session indexes naming the rings to displace.
constexpr int TAM_LISTA_DESPLAZAR = 20;

// Answers of EvaluarHueco.
constexpr int HUECO_RECHAZADO = 11;

// Refusal codes of BuscarChoques.
constexpr int CHOQUE_MISMA_ASIG = 31; // same subject and length for the group that day
constexpr int CHOQUE_FIN_DIA = 32;    // past the end of the day or across a break
constexpr int CHOQUE_FIJA = 33;       // a session in the way is fixed or locked
constexpr int CHOQUE_MAX_DIA = 34;    // the teacher's daily maximum
constexpr int CHOQUE_SIN_AULA = 35;   // no room for an open room
constexpr int CHOQUE_SIN_PROF = 36;   // no teacher for an open teacher

// Text of the warning shown once per ring when the search chooses a teacher.
extern const char* const TEXTO_AVISO_PROFESOR;

// 0 the ring of s fits at hueco; 1..9 rings listed in `lista` to displace;
// 11 refused. The levels are those of this search.
int EvaluarHueco(int s, int hueco, int pond, int alt, int contig, int pref, int32_t* lista);
// Where the search takes only direct fits: whether EvaluarHueco would answer
// 0 for the ring of s, each candidate of one walk of its slots in turn
// (nothing of the ring changes between them), leaving the state as
// EvaluarHueco leaves it for every later use. A ring that chooses no teacher
// or room is done with at a member's taken cell or refusing mark, and only a
// slot that passes both is evaluated whole. Only inside a scope.
class AnilloDirecto {
public:
    explicit AnilloDirecto(int s);
    bool Cabe(int hueco, int pond, int alt, int contig, int pref, int32_t* lista);

    // The marks of a day of an entity or a row, as bits (Evaluacion.cpp).
    struct MascarasDia {
        uint64_t o, sobreO, sobreLimite;
    };
    // Where a session's marks come from, and their masks of every day while
    // the table of masks stands as it was (Evaluacion.cpp).
    struct Fuentes {
        int fila;
        const FilaAsig* f;
        const EntidadHorario* e[3];
        int i[3];
        bool conCodigos;
        uint32_t version;
        const MascarasDia* mascaras[4]; // group, teacher, room, row; by day
    };

private:
    bool CeldaTomada(int hueco) const;
    bool PreferenciasAdmiten(int hueco, int pref);
    // What the walk reads of a member: its entities, the grids it uses and
    // where its marks come from, and its length.
    // Left uninitialised until the walk fills it: a walk of a short ring
    // clears no unused entries.
    struct Miembro {
        int sesion;
        int g, p, a;
        const int32_t* rejillas[3];
        int numRejillas;
        int duracion;
        Fuentes fuentes;
    };
    static constexpr int MIEMBROS_DENTRO = 8;
    Miembro& En(int k) { return k < MIEMBROS_DENTRO ? dentro_[k] : fuera_[k - MIEMBROS_DENTRO]; }
    const Miembro& En(int k) const { return k < MIEMBROS_DENTRO ? dentro_[k] : fuera_[k - MIEMBROS_DENTRO]; }
    int s_;
    bool abierto_ = true; // some member chooses a teacher or a room
    bool conFuentes_ = false;
    int n_ = 0;
    Miembro dentro_[MIEMBROS_DENTRO];
    std::vector<Miembro> fuera_;
};
// The open teachers and rooms chosen by the evaluations of the unplaced ring
// of s are dropped and the teachers' groups given back.
void OlvidarEleccionesDelAnillo(int s);
// The teachers chosen for rings that stand placed become theirs, as if
// settled before the search: taking such a ring out later gives nothing back.
void AsentarEleccionesColocadas();
// Number of entries in `lista` (0..20) or a refusal code (31..36).
int BuscarChoques(int x, int hueco, int32_t* lista, int pref);
// 1 when ring r was put into the list (with the rest of its block), 0 when
// it was already among the first ten entries or the list is full.
int AnadirAnillo(int32_t* lista, int r);
// 1 when the room of x is open (the occupied counts of the candidate rooms
// are filled), else 0.
int ContarOcupacionAulas(int x);
// First day on which the teacher of x teaches least (days not full).
int DiaMenosCargado(int x);

// Condition tests; 1 passes, 0 refused.
int CumplePonderacion(int x, int hueco, int nivel);
int CumpleContiguidad(int x, int hueco, int nivel); // nivel 0, 1, 2 or CONTIGUIDAD_ESTRICTA
// 2: the session would stand on a mark 'o' (only with Prohibiciones on).
int CumplePreferencias(int x, int hueco, int nivel);
// Day-count codes of `codigos` whose mark is at least `marca`: enough days
// keep their window free in `ocupacion`. The session, from hueco over
// `duracion` half periods, takes the window it overlaps.
int ComprobarDiasLibres(const int32_t* ocupacion, const char* codigos, int hueco, char marca,
                        int duracion = 1);

// Mark of one cell (day, half period within the day) after writing the codes
// over `base`, as CodigosPrefACuadro does for a whole week.
char MarcaConCodigos(char base, const char* codigos, int dia, int h, int modo);
