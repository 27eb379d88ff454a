#pragma once
// Evaluation of one candidate start slot for one ring: whether it fits,
// which placed rings would have to leave, or why the slot is refused; the
// collision search with the choice of an open teacher or room, and the tests
// of the optional conditions.
#include <cstdint>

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
// Whether EvaluarHueco answers 0, leaving the state as it leaves it for
// every later use: where the search only takes direct fits, a ring that
// chooses no teacher or room is done with at the first member's cell that is
// taken (such a slot never fits), and only a slot whose cells are all free
// is evaluated whole.
bool CabeDirecto(int s, int hueco, int pond, int alt, int contig, int pref, int32_t* lista);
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
