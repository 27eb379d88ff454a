/*
 * Generates a synthetic school data set from parameters and a seed, and checks a hidden timetable
 * against such a data set. Constructor::Construir runs fixed steps: subjects and departments,
 * groups with the units their course plans call for, rooms sized to the demand, teachers shared
 * out by department, then a layout of every unit on occupancy grids per group, teacher and room.
 * Connections are laid out first, then each group's lone rows by a bounded depth-first search.
 * Rows and hidden sessions are read off that layout, then teachers are named and random marks are
 * laid. VerificarHorarioOculto replays a hidden timetable and returns one message per broken rule.
 */
#include "Sintetico.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace sintetico {

namespace {

// The random source is our own (mt19937 plus plain modulo) so that a seed
// gives the same school with any standard library.
class Azar {
public:
    explicit Azar(uint32_t semilla) : gen_(semilla) {}
    // A draw modulo n, so Entero(9) yields 0 to 8; for n of zero or below it answers 0 without
    // drawing, so the sequence of later draws is unchanged.
    int Entero(int n) { return n <= 0 ? 0 : static_cast<int>(gen_() % static_cast<uint32_t>(n)); }
    // True when a draw in 0..99 falls below porCien: Probabilidad(55) holds for 55 of the 100
    // values.
    bool Probabilidad(int porCien) { return Entero(100) < porCien; }
    // A Fisher–Yates shuffle from the back: position i swaps with a drawn index in 0..i, so n
    // elements cost n - 1 draws and the same generator state always gives the same order.
    template <class T> void Barajar(std::vector<T>& v)
    {
        for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
            std::swap(v[i], v[Entero(i + 1)]);
    }

private:
    std::mt19937 gen_;
};

// The value of each kind indexes kInfoAula and aulasPorTipo_; Propia is 0, the slot CrearAulas
// fills with the groups' home rooms.
enum class TipoAula { Propia, Gimnasio, Informatica, Tecnologia, Musica, Plastica, Laboratorio, Seminario };
// Must equal the number of TipoAula values and of kInfoAula entries, since both are indexed by a
// kind's value.
constexpr int NUM_TIPOS_AULA = 8;

// Per kind of room: how its rooms are named, which building they stand in and how many pupils they
// hold.
struct InfoAula {
    // Start of each room's abbreviation (INF1, INF2, ...) and, followed by "*", of the pattern a
    // row names instead of one room.
    const char* prefijo;
    const char* nombre;
    char edificio;
    int maxAlum;
    bool patron; // rows name it with a "*" pattern; otherwise one room per row
};
// Ordered as TipoAula; the first entry is never built through NuevaAula, since home rooms get
// their own names in CrearAulas.
const InfoAula kInfoAula[NUM_TIPOS_AULA] = {
    {"A", "Aula", 'A', 30, false},
    {"GIM", "Gimnasio", 'G', 35, true},
    {"INF", "Aula de Informática", 'B', 30, true},
    {"TEC", "Taller de Tecnología", 'B', 30, false},
    {"MUS", "Aula de Música", 'A', 30, false},
    {"PLA", "Aula de Plástica", 'A', 30, false},
    {"LAB", "Laboratorio", 'B', 30, false},
    {"SEM", "Seminario", 'A', 20, false},
};

// A subject as the data set describes it: two abbreviations, full name, a weight copied into the
// data set, and its department.
struct InfoAsignatura {
    const char* abrev;
    const char* abrev8;
    const char* nombre;
    int pond;
    const char* depart; // "*": a teacher who already teaches the group
};
// The order of this table fixes the order of e_.asignaturas; entries no plan uses are left out of
// the data set.
const InfoAsignatura kAsignaturas[] = {
    {"LEN", "LENGUA", "Lengua Castellana y Literatura", 4, "Lengua Castellana"},
    {"MAT", "MATEMAT", "Matemáticas", 5, "Matemáticas"},
    {"ING", "INGLES", "Inglés", 4, "Inglés"},
    {"GEH", "GEOHIST", "Geografía e Historia", 3, "Geografía e Historia"},
    {"BIO", "BIOLOGIA", "Biología y Geología", 3, "Biología y Geología"},
    {"FYQ", "FIS-QUIM", "Física y Química", 4, "Física y Química"},
    {"EF", "ED.FISIC", "Educación Física", 1, "Educación Física"},
    {"MUS", "MUSICA", "Música", 2, "Música"},
    {"PLA", "PLASTICA", "Educación Plástica y Visual", 2, "Dibujo"},
    {"TEC", "TECNOLOG", "Tecnología", 2, "Tecnología"},
    {"TUT", "TUTORIA", "Tutoría", 1, "*"},
    {"REL", "RELIGION", "Religión", 1, "Religión"},
    {"VAL", "VALORES", "Valores Éticos", 1, "Filosofía"},
    {"FRA", "FRANCES", "Francés", 3, "Francés"},
    {"ALE", "ALEMAN", "Alemán", 3, "Alemán"},
    {"REF", "REF.MAT", "Refuerzo de Matemáticas", 2, "Matemáticas"},
    {"CUL", "CULT.CLA", "Cultura Clásica", 2, "Cultura Clásica"},
    {"ECI", "CIUDADAN", "Educación para la Ciudadanía", 1, "Geografía e Historia"},
    {"TIC", "INFORMAT", "Tecnologías de la Información", 2, "Tecnología"},
    {"LAT", "LATIN", "Latín", 3, "Cultura Clásica"},
    {"ECO", "ECONOMIA", "Economía", 3, "Economía"},
    {"ETI", "ETICA", "Ética", 2, "Filosofía"},
    {"LFQ", "LAB.FQ", "Laboratorio de Física y Química", 2, "Física y Química"},
    {"ICO", "CONV.ING", "Conversación en Inglés", 2, "Inglés"},
    {"LBG", "LAB.BIO", "Laboratorio de Biología", 2, "Biología y Geología"},
    {"FIL", "FILOSOF", "Filosofía", 3, "Filosofía"},
    {"DIB", "DIB.TEC", "Dibujo Técnico", 3, "Dibujo"},
    {"GRI", "GRIEGO", "Griego", 3, "Cultura Clásica"},
    {"HMC", "H.MUNDO", "Historia del Mundo Contemporáneo", 3, "Geografía e Historia"},
    {"TIN", "TEC.IND", "Tecnología Industrial", 3, "Tecnología"},
    {"HIS", "HIST.ESP", "Historia de España", 3, "Geografía e Historia"},
    {"HFI", "H.FILOS", "Historia de la Filosofía", 3, "Filosofía"},
    {"GEO", "GEOGRAF", "Geografía", 3, "Geografía e Historia"},
    {"QUI", "QUIMICA", "Química", 4, "Física y Química"},
    {"HAR", "H.ARTE", "Historia del Arte", 2, "Geografía e Historia"},
    {"PSI", "PSICOLOG", "Psicología", 2, "Filosofía"},
};
constexpr int NUM_ASIGNATURAS = sizeof(kAsignaturas) / sizeof(kAsignaturas[0]);

// Linear search by abbreviation; -1 when the table has no such subject.
int IndiceAsignatura(const std::string& abrev)
{
    for (int i = 0; i < NUM_ASIGNATURAS; ++i)
        if (abrev == kAsignaturas[i].abrev)
            return i;
    return -1;
}

// One item of a course's plan of studies.
enum class Clase {
    Suelta,    // one row per group
    Optativas, // a connection per block of groups: the pupils spread over options
    Religion,  // a connection per block: religion for some, values for the rest
    Desdoble,  // a connection per group: half the group in one subject, half in the other
};
// An item of a plan: the subjects of its lanes, the hours of each of its sessions and the room
// kind of a lone row or of a split's first half.
struct ItemPlan {
    Clase clase;
    std::vector<std::string> asig;
    std::vector<int> trozos; // hours of each session
    TipoAula aula = TipoAula::Propia;
};

// The plan of studies of one course: lone rows with their session hours and room kinds, then
// religion, options and split items. A level and course not listed give an empty plan, so such a
// course gets groups but no units.
std::vector<ItemPlan> Plan(const std::string& nivel, const std::string& curso)
{
    using C = Clase;
    using T = TipoAula;
    std::vector<ItemPlan> p;
    // Adds a lone row: subject a, one session per entry of t with that many hours.
    auto s = [&](const char* a, std::vector<int> t, T aula = T::Propia) {
        p.push_back({C::Suelta, {a}, std::move(t), aula});
    };
    auto opt = [&](std::vector<std::string> a, std::vector<int> t) {
        p.push_back({C::Optativas, std::move(a), std::move(t), T::Propia});
    };
    // Religion for one hour: REL for the first lane, VAL for the others (see
    // CrearGruposYUnidades).
    auto rel = [&]() { p.push_back({C::Religion, {"REL", "VAL"}, {1}, T::Propia}); };
    // A split for one hour: the first half of the group in the laboratory, the second half (ICO)
    // in the group's own room.
    auto des = [&]() { p.push_back({C::Desdoble, {"LFQ", "ICO"}, {1}, T::Laboratorio}); };
    auto desBio = [&]() { p.push_back({C::Desdoble, {"LBG", "ICO"}, {1}, T::Laboratorio}); };
    // Worked total for 1 ESO: 26 hours of lone rows, 1 of religion, 2 of options and 1 of the
    // split make 30 hours of class a week per group.
    if (nivel == "ESO" && curso == "1") {
        s("LEN", {1, 1, 1, 1}); s("MAT", {1, 1, 1, 1}); s("ING", {1, 1, 1}); s("GEH", {1, 1, 1});
        s("BIO", {2, 1}); s("EF", {1, 1}, T::Gimnasio); s("MUS", {1, 1}, T::Musica);
        s("PLA", {2}, T::Plastica); s("TEC", {2}, T::Tecnologia); s("TUT", {1});
        rel(); opt({"FRA", "ALE", "REF"}, {1, 1}); desBio();
    } else if (nivel == "ESO" && curso == "2") {
        s("LEN", {1, 1, 1, 1}); s("MAT", {1, 1, 1, 1}); s("ING", {1, 1, 1}); s("GEH", {1, 1, 1});
        s("FYQ", {2, 1}); s("EF", {1, 1}, T::Gimnasio); s("MUS", {1, 1}, T::Musica);
        s("PLA", {2}, T::Plastica); s("TEC", {1, 1}, T::Tecnologia); s("TUT", {1});
        rel(); opt({"FRA", "ALE", "REF"}, {1, 1}); des();
    } else if (nivel == "ESO" && curso == "3") {
        s("LEN", {1, 1, 1, 1}); s("MAT", {1, 1, 1, 1}); s("ING", {1, 1, 1}); s("GEH", {1, 1, 1});
        s("BIO", {1, 1}); s("FYQ", {2}); s("EF", {1, 1}, T::Gimnasio); s("MUS", {1, 1}, T::Musica);
        s("TEC", {2}, T::Tecnologia); s("TUT", {1});
        rel(); opt({"FRA", "ALE", "CUL", "REF"}, {2, 1}); desBio();
    } else if (nivel == "ESO" && curso == "4") {
        s("LEN", {1, 1, 1, 1}); s("MAT", {1, 1, 1, 1}); s("ING", {1, 1, 1}); s("GEH", {1, 1, 1});
        s("EF", {1, 1}, T::Gimnasio); s("TUT", {1}); s("TIC", {2}, T::Informatica); s("ETI", {1, 1});
        rel(); opt({"BIO", "LAT", "ECO", "TEC"}, {1, 1, 1}); opt({"FYQ", "FRA", "MUS", "PLA"}, {1, 1, 1});
        des();
    } else if (nivel == "BACH" && curso == "1") {
        s("LEN", {1, 1, 1}); s("FIL", {1, 1, 1}); s("ING", {1, 1, 1}); s("EF", {1, 1}, T::Gimnasio);
        s("MAT", {1, 1, 1, 1}); s("TIC", {1, 1}, T::Informatica); s("TUT", {1});
        rel(); opt({"FYQ", "ECO", "LAT", "DIB"}, {2, 1, 1}); opt({"BIO", "GRI", "HMC", "TIN"}, {2, 1, 1});
        opt({"FRA", "ALE"}, {1, 1});
    } else if (nivel == "BACH" && curso == "2") {
        s("LEN", {1, 1, 1}); s("HIS", {1, 1, 1}); s("ING", {1, 1, 1}); s("HFI", {1, 1, 1});
        s("MAT", {1, 1, 1, 1}); s("TUT", {1});
        opt({"FYQ", "ECO", "LAT", "DIB"}, {2, 1, 1}); opt({"BIO", "GRI", "GEO", "TIN"}, {2, 1, 1});
        opt({"QUI", "HAR", "PSI"}, {2, 2});
    }
    return p;
}

// Blocks of two or three groups that share the options of a course.
std::vector<std::vector<int>> Bloques(const std::vector<int>& grupos)
{
    // Cuts the course's groups, in order, into blocks of three, using twos so that no block of one
    // is left unless the course has a single group: 5 groups give 3 + 2, 4 give 2 + 2, 7 give 3 +
    // 2 + 2.
    std::vector<std::vector<int>> b;
    size_t n = grupos.size(), i = 0;
    while (i < n) {
        size_t quedan = n - i;
        // t is the size of the next block, chosen from how many groups remain.
        size_t t = (quedan == 4 || quedan == 2) ? 2 : (quedan == 1 ? 1 : 3);
        b.emplace_back(grupos.begin() + i, grupos.begin() + i + t);
        i += t;
    }
    return b;
}

// Drawn by NombrarProfesores; every entry begins with an ASCII letter, which the initials rely on.
const char* const kNombres[] = {
    "Ana", "Antonio", "Beatriz", "Carlos", "Carmen", "Cristina", "David", "Elena", "Eva",
    "Fernando", "Francisco", "Isabel", "Javier", "José", "Juan", "Laura", "Lucía", "Luis",
    "Manuel", "María", "Marta", "Miguel", "Nuria", "Pablo", "Pedro", "Pilar", "Raquel", "Rosa",
    "Sergio", "Silvia", "Teresa", "Víctor", "Jesús", "Mercedes", "Ramón", "Inés", "Julia",
    "Gonzalo", "Concepción", "Rafael",
};
const char* const kApellidos[] = {
    "García", "Martínez", "López", "Sánchez", "Pérez", "Gómez", "Martín", "Jiménez", "Ruiz",
    "Hernández", "Díaz", "Moreno", "Muñoz", "Romero", "Navarro", "Torres", "Domínguez",
    "Vázquez", "Ramos", "Gil", "Ramírez", "Serrano", "Blanco", "Molina", "Morales", "Suárez",
    "Ortega", "Delgado", "Castro", "Ortiz", "Rubio", "Marín", "Sanz", "Núñez", "Iglesias",
    "Medina", "Garrido", "Cortés", "Castillo", "Santos", "Lozano", "Guerrero", "Cano",
    "Prieto", "Méndez", "Cruz", "Calvo", "Gallego", "Vidal", "León", "Herrera", "Peña",
    "Flores", "Cabrera", "Campos", "Vega", "Fuentes", "Carrasco", "Caballero", "Reyes",
    "Nieto", "Aguilar", "Pascual", "Santana", "Herrero", "Lorenzo", "Montero", "Hidalgo",
    "Ibáñez", "Ferrer", "Durán", "Benítez", "Mora", "Vicente", "Vargas", "Arias", "Carmona",
    "Crespo", "Román", "Pastor", "Soto", "Velasco", "Moya", "Soler", "Parra", "Esteban",
    "Bravo", "Gallardo", "Rojas",
};

// The element count of a built-in array, as an int for Entero.
template <class T, size_t N> constexpr int Tam(const T (&)[N]) { return static_cast<int>(N); }

// A lane of a unit: one assignment row.
struct Carril {
    // Index into e_.asignaturas, not into kAsignaturas.
    int asig;
    int grupo;
    TipoAula aula;
    // Pupils in the lane; copied into the row's nalum.
    int alumnos;
};

// What is placed as a whole: a lone row, or the rows of one connection whose
// sessions share their times column by column.
struct Unidad {
    // One lane per row; every lane of a connection shares each column's day and hour.
    std::vector<Carril> carriles;
    std::vector<int> trozos; // hours of each column, largest first
    bool conexion = false;
    // Computed as first group times 100 plus plan item index, so rows sort by group and then by
    // item while a plan has fewer than 100 items.
    int orden = 0;     // its first group and plan item, for the order of the rows
    // Set for the TUT row: its teacher comes from the group's own teachers.
    bool tutoria = false;
    // Trozo indexes trozos; dia and hora give the cell where every lane of the column starts.
    struct Colocada {
        int trozo, dia, hora;
    };
    // Columns in the order placed; Poner removes only the last.
    std::vector<Colocada> colocadas;
    std::vector<int> profesor;              // per lane
    std::vector<int> aulaFija;              // per lane; -1 when the row names a pattern
    // Parallel to colocadas: aulas[k][j] is the room lane k used for column j.
    std::vector<std::vector<int>> aulas;    // per lane, per placed column
};

// The school is built from its week: the teachers of each department are
// taken on first, then every unit is laid out with its teachers and rooms
// (connections first, then each group's rows by a depth-first search that
// fills the group's week), and the data set is read off the result.
class Constructor {
public:
    // The seed is scrambled in unsigned arithmetic, which wraps; seed 0 starts the generator at
    // 12345.
    explicit Constructor(const Parametros& p) : p_(p), azar_(p.semilla * 2654435761u + 12345u) {}

    Escuela Construir();

private:
    void CrearAsignaturas();
    void CrearGruposYUnidades();
    void CrearAulas();
    void CrearProfesores();
    void OrganizarSemana();
    void ReservarTarde();
    void OcuparTarde(int profesor, int dia);
    void CrearFilasTarde(int& ncon);
    bool ColocarConexion(int iu);
    bool RellenarGrupo(const std::vector<int>& unidades, int holgura);
    void ColocarVoraz(int iu);
    // Whether column t of unit u fits at (dia, hora) with the lanes' teachers
    // and rooms; fills the room of each lane for that column.
    bool Cabe(const Unidad& u, int t, int dia, int hora, std::vector<int>& aulas);
    // Signo +1 places column c on every lane; -1 takes out the unit's last placed column.
    void Poner(int iu, const Unidad::Colocada& c, const std::vector<int>& aulas, int signo);
    std::vector<int> CandidatosProfesor(const Unidad& u, int k, int holgura);
    std::vector<int> CandidatosAula(const Unidad& u, int k);
    int NuevaAula(int tipo);
    void QuitarProfesoresSinHoras();
    void NombrarProfesores();
    void CrearFilas();
    void CrearMarcas();

    // Cells are numbered day by day: with 6 periods, day 2 period 3 is cell 15.
    int Celda(int dia, int hora) const { return dia * p_.horas + hora; }
    int Semana() const { return p_.dias * p_.horas; }
    bool Cruza(int hora, int horas) const;
    // Weekly hours of a unit, the same for each lane: trozos {2, 1} make 3.
    int Horas(const Unidad& u) const
    {
        int h = 0;
        for (int t : u.trozos)
            h += t;
        return h;
    }
    // Department index of a subject; -1 for a subject whose department is "*", which never enters
    // departamentos_.
    int DeptAsig(int asig) const
    {
        return DeptDe(departamentos_, kAsignaturas[IndiceAsignatura(e_.asignaturas[asig].abrev)].depart);
    }
    // Position of d in depts, -1 when absent.
    static int DeptDe(const std::vector<std::string>& depts, const std::string& d)
    {
        auto it = std::find(depts.begin(), depts.end(), d);
        return it == depts.end() ? -1 : static_cast<int>(it - depts.begin());
    }

    Parametros p_;
    // One random stream for the whole build, so the order of the steps fixes which draws each step
    // gets.
    Azar azar_;
    Escuela e_;
    // -1 for a table subject no plan uses.
    std::vector<int> asigDeTabla_; // kAsignaturas index -> e_.asignaturas index
    std::vector<Unidad> unidades_;
    // Room indices per TipoAula value; visitors' rooms are in no list, so no unit ever draws them.
    std::vector<std::vector<int>> aulasPorTipo_;
    // Departments in the order their first subject appears in kAsignaturas.
    std::vector<std::string> departamentos_;
    std::vector<int> topeDept_;               // weekly ceiling of a teacher of each department
    std::vector<std::vector<int>> profsDept_; // teachers of each department
    // OCUPADA_TARDE also holds a cell: any value of 0 or more counts as taken.
    std::vector<std::vector<int>> ocG_, ocP_, ocA_; // per period cell: unit id or -1
    // Weekly hours of each teacher and of each room, afternoon duties included; the candidate
    // lists sort by them.
    std::vector<int> cargaP_, usoA_;
    // Hours of each teacher on each day, checked against maxHorasDia in Cabe.
    std::vector<std::vector<int>> diaP_;
    std::vector<std::vector<int>> unidadesGrupo_; // units with a lane of each group
    std::vector<bool> tutor_;                     // per teacher: already tutors a group
    // The afternoon: the meeting's teachers and day, and each day's visit.
    std::vector<int> reunidos_;
    // -1 until ReservarTarde draws the day.
    int diaReunion_ = -1;
    // A visit: its day, its two teachers and the visitors' room it uses.
    struct Visita {
        int dia;
        int prof[2];
        int sala;
    };
    std::vector<Visita> visitas_;
    std::vector<int> salasVisitas_;
    // Indices of the two subjects added for the afternoon; -1 when there is no meeting.
    int asigReunion_ = -1, asigVisita_ = -1;
};

// Cells of the afternoon, held for what the constructor lays out itself.
constexpr int OCUPADA_TARDE = 1 << 30;
// Families seen each afternoon, one visitors' room each.
constexpr int VISITAS_DIA = 3;

// Adds the subjects, fills asigDeTabla_ with each table subject's new index and gathers the
// departments of the subjects kept. With a meeting, two more subjects follow for the afternoon
// rows, so they take the last indices.
void Constructor::CrearAsignaturas()
{
    // Only the subjects some plan uses, in the table's order.
    std::set<std::string> usadas;
    for (const auto& c : p_.cursos)
        for (const auto& it : Plan(c.nivel, c.curso))
            for (const auto& a : it.asig)
                usadas.insert(a);
    // Every table subject starts as unused (-1).
    asigDeTabla_.assign(NUM_ASIGNATURAS, -1);
    for (int i = 0; i < NUM_ASIGNATURAS; ++i) {
        if (!usadas.count(kAsignaturas[i].abrev))
            continue;
        asigDeTabla_[i] = static_cast<int>(e_.asignaturas.size());
        e_.asignaturas.push_back({kAsignaturas[i].nombre, kAsignaturas[i].abrev, kAsignaturas[i].abrev8,
                                  kAsignaturas[i].pond});
        std::string d = kAsignaturas[i].depart;
        // Tutoría's "*" names no department; a department shared by several subjects is added
        // once.
        if (d != "*" && DeptDe(departamentos_, d) < 0)
            departamentos_.push_back(d);
    }
    if (p_.reunion > 0) {
        asigReunion_ = static_cast<int>(e_.asignaturas.size());
        e_.asignaturas.push_back({"Reunión de profesores", "REU", "REUNION", 1});
        asigVisita_ = static_cast<int>(e_.asignaturas.size());
        e_.asignaturas.push_back({"Atención a familias", "ATF", "FAMILIA", 1});
    }
}

void Constructor::CrearGruposYUnidades()
{
    // For each course: its groups, lettered A, B, ... and abbreviated E or B plus course and
    // letter (E1A, B2C), then its units, item by item of the plan.
    for (const auto& c : p_.cursos) {
        std::vector<int> grupos;
        for (int k = 0; k < c.grupos; ++k) {
            Grupo g;
            g.turno = "M";
            g.nivel = c.nivel;
            g.curso = c.curso;
            g.grupo = std::string(1, static_cast<char>('A' + k));
            g.abrev = (c.nivel == "ESO" ? "E" : "B") + c.curso + g.grupo;
            g.maxAlum = 30;
            // 22 plus a draw in 0..8: 22 to 30 pupils, within maxAlum.
            g.alumnos = 22 + azar_.Entero(9);
            grupos.push_back(static_cast<int>(e_.grupos.size()));
            e_.grupos.push_back(g);
        }
        auto plan = Plan(c.nivel, c.curso);
        auto bloques = Bloques(grupos);
        for (size_t ip = 0; ip < plan.size(); ++ip) {
            const ItemPlan& it = plan[ip];
            std::vector<int> trozos = it.trozos;
            // Largest session first; the unit's columns keep this order.
            std::sort(trozos.rbegin(), trozos.rend());
            // Maps lane k's abbreviation to its index in e_.asignaturas.
            auto asig = [&](size_t k) { return asigDeTabla_[IndiceAsignatura(it.asig[k])]; };
            if (it.clase == Clase::Suelta) {
                for (int g : grupos) {
                    Unidad u;
                    u.carriles.push_back({asig(0), g, it.aula, e_.grupos[g].alumnos});
                    u.trozos = trozos;
                    u.orden = g * 100 + static_cast<int>(ip);
                    u.tutoria = it.asig[0] == "TUT";
                    unidades_.push_back(u);
                }
            } else if (it.clase == Clase::Desdoble) {
                for (int g : grupos) {
                    Unidad u;
                    // A split halves the group and the odd pupil goes to the second half: 27
                    // pupils make 13 and 14.
                    int mitad = e_.grupos[g].alumnos / 2;
                    u.carriles.push_back({asig(0), g, it.aula, mitad});
                    u.carriles.push_back({asig(1), g, TipoAula::Propia, e_.grupos[g].alumnos - mitad});
                    u.trozos = trozos;
                    u.conexion = true;
                    u.orden = g * 100 + static_cast<int>(ip);
                    unidades_.push_back(u);
                }
            } else {
                // Options and religion: one connection per block, its lanes sharing all the
                // block's pupils.
                for (size_t ib = 0; ib < bloques.size(); ++ib) {
                    const auto& b = bloques[ib];
                    const int nb = static_cast<int>(b.size());
                    int total = 0;
                    for (int g : b)
                        total += e_.grupos[g].alumnos;
                    // Religion gets one lane per group, at least two; options get two more lanes
                    // than groups, at least one per option and at most five. A block of three with
                    // four options has 5 lanes; a block of two with three options has 4.
                    int carriles = it.clase == Clase::Religion
                                       ? std::max(2, nb)
                                       : std::min(5, std::max(nb + 2, static_cast<int>(it.asig.size())));
                    // Lane k of block ib takes option (k + ib) modulo the options: with four
                    // options, block 1's five lanes take options 1, 2, 3, 0, 1.
                    Unidad u;
                    for (int k = 0; k < carriles; ++k) {
                        // Each block starts its options at another subject, so
                        // that the blocks of a course do not all ask the same teachers.
                        int a = it.clase == Clase::Religion ? asig(k == 0 ? 0 : 1)
                                                            : asig((k + ib) % it.asig.size());
                        // One lane per group in its own room; the lanes beyond
                        // the groups of the block meet in a seminar room.
                        TipoAula aula = k < nb ? TipoAula::Propia : TipoAula::Seminario;
                        // Lanes beyond the groups go back to the block's first groups (b[k % nb]);
                        // each lane gets an equal share of the pupils, rounded down: 80 over 5
                        // lanes gives 16.
                        u.carriles.push_back({a, b[k % nb], aula, total / carriles});
                    }
                    u.trozos = trozos;
                    u.conexion = true;
                    u.orden = b[0] * 100 + static_cast<int>(ip);
                    unidades_.push_back(u);
                }
            }
        }
    }
    // Every lane starts with no teacher; lanes in their group's room get -2 until CrearAulas knows
    // that room, all others -1.
    for (auto& u : unidades_) {
        u.profesor.assign(u.carriles.size(), -1);
        u.aulaFija.assign(u.carriles.size(), -1);
        for (size_t k = 0; k < u.carriles.size(); ++k)
            if (u.carriles[k].aula == TipoAula::Propia)
                u.aulaFija[k] = -2; // the group's room, set once the rooms exist
    }
}

// Home rooms first, one per group in group order, then as many special rooms of each kind as the
// demand asks, then the visitors' rooms. Each room gets an empty week in ocA_ and a zero use
// count, so those stay parallel to e_.aulas.
void Constructor::CrearAulas()
{
    const int semana = Semana();
    // Hours a week each kind is asked for, counted per lane: a 3-hour unit with two laboratory
    // lanes asks 6.
    std::vector<int> demanda(NUM_TIPOS_AULA, 0);
    for (const auto& u : unidades_)
        for (const auto& c : u.carriles)
            if (c.aula != TipoAula::Propia)
                demanda[static_cast<int>(c.aula)] += Horas(u);
    aulasPorTipo_.assign(NUM_TIPOS_AULA, {});
    // Home rooms, one per group.
    for (size_t g = 0; g < e_.grupos.size(); ++g) {
        Aula a;
        char buf[32];
        // A01 for the first group; names run 1.01 to 1.30, then 2.01, and rooms from the 31st on
        // stand in building C.
        std::snprintf(buf, sizeof buf, "A%02d", static_cast<int>(g + 1));
        a.abrev = buf;
        std::snprintf(buf, sizeof buf, "Aula %d.%02d", static_cast<int>(g / 30 + 1), static_cast<int>(g % 30 + 1));
        a.nombre = buf;
        a.edificio = g < 30 ? 'A' : 'C';
        a.maxAlum = 30;
        e_.grupos[g].aulaPropia = static_cast<int>(e_.aulas.size());
        aulasPorTipo_[0].push_back(static_cast<int>(e_.aulas.size()));
        e_.aulas.push_back(a);
        ocA_.push_back(std::vector<int>(semana, -1));
        usoA_.push_back(0);
    }
    // Replaces the -2 left by CrearGruposYUnidades with the group's home room.
    for (auto& u : unidades_)
        for (size_t k = 0; k < u.carriles.size(); ++k)
            if (u.aulaFija[k] == -2)
                u.aulaFija[k] = e_.grupos[u.carriles[k].grupo].aulaPropia;
    // Special rooms, enough of each kind to stay about three quarters busy.
    for (int t = 1; t < NUM_TIPOS_AULA; ++t) {
        // Rooms of kind t: the demand over three quarters of the week, rounded up, at least one
        // when there is any demand. With a 30-cell week and 50 hours, (200 + 89) / 90 = 3 rooms,
        // busy 50 of 90 hours.
        int n = demanda[t] == 0 ? 0 : std::max(1, (demanda[t] * 4 + semana * 3 - 1) / (semana * 3));
        for (int k = 0; k < n; ++k)
            NuevaAula(t);
    }
    // One visitors' room per daily visit, only when there is a meeting; ReservarTarde counts on
    // them.
    for (int k = 0; p_.reunion > 0 && k < VISITAS_DIA; ++k) {
        Aula a;
        a.abrev = "VIS" + std::to_string(k + 1);
        a.nombre = "Sala de visitas " + std::to_string(k + 1);
        a.maxAlum = 10;
        salasVisitas_.push_back(static_cast<int>(e_.aulas.size()));
        e_.aulas.push_back(a);
        ocA_.push_back(std::vector<int>(semana, -1));
        usoA_.push_back(0);
    }
}

// Adds a room of kind t, numbered after those of its kind (INF1, INF2, ...), with an empty week;
// answers its index.
int Constructor::NuevaAula(int t)
{
    Aula a;
    int k = static_cast<int>(aulasPorTipo_[t].size());
    a.abrev = std::string(kInfoAula[t].prefijo) + std::to_string(k + 1);
    a.nombre = std::string(kInfoAula[t].nombre) + " " + std::to_string(k + 1);
    a.edificio = kInfoAula[t].edificio;
    a.maxAlum = kInfoAula[t].maxAlum;
    int i = static_cast<int>(e_.aulas.size());
    aulasPorTipo_[t].push_back(i);
    e_.aulas.push_back(a);
    ocA_.push_back(std::vector<int>(Semana(), -1));
    usoA_.push_back(0);
    return i;
}

// Needs the units and departments; every teacher created gets an empty week and zero loads,
// parallel to e_.profesores.
void Constructor::CrearProfesores()
{
    // The teachers asked for, shared out among the departments by their hours
    // (each at least as many as one connection needs at once), and a weekly
    // ceiling per teacher that spreads the hours evenly.
    const int nd = static_cast<int>(departamentos_.size());
    // Minimo starts at 1, so each department gets at least one teacher.
    std::vector<int> horas(nd, 0), minimo(nd, 1);
    int total = 0;
    for (const auto& u : unidades_) {
        std::vector<int> enUnidad(nd, 0);
        for (const auto& c : u.carriles) {
            // Total counts every lane's hours, Tutoría's too, so the departments' shares add up to
            // somewhat less than p_.profesores.
            total += Horas(u);
            int d = DeptAsig(c.asig);
            if (d < 0)
                continue;
            horas[d] += Horas(u);
            // The most lanes of one department inside one unit: they run at once, so the
            // department needs that many teachers. A religion block with lanes REL, VAL, VAL asks
            // two of VAL's department.
            minimo[d] = std::max(minimo[d], ++enUnidad[d]);
        }
    }
    topeDept_.assign(nd, 0);
    profsDept_.assign(nd, {});
    for (int d = 0; d < nd; ++d) {
        double ideal = static_cast<double>(horas[d]) / total * p_.profesores;
        // Rounded to nearest: an ideal of 3.5 gives 4.
        int n = std::max(minimo[d], static_cast<int>(ideal + 0.5));
        // The ceiling spreads the hours evenly, rounded up: 90 hours over 4 teachers give 23.
        topeDept_[d] = (horas[d] + n - 1) / n;
        for (int k = 0; k < n; ++k) {
            Profesor pr;
            pr.depart = departamentos_[d];
            pr.maxHDia = p_.maxHorasDia;
            pr.minHDia = 1;
            profsDept_[d].push_back(static_cast<int>(e_.profesores.size()));
            e_.profesores.push_back(pr);
            ocP_.push_back(std::vector<int>(Semana(), -1));
            cargaP_.push_back(0);
            diaP_.push_back(std::vector<int>(p_.dias, 0));
        }
    }
}

// Whether a session of horas periods starting at hora spans the break at corte. Sessions longer
// than the longer half of the day cannot avoid it and are let through. With 6 periods and corte 3,
// a 2-period session at 2 crosses, at 3 it does not, and one of 4 periods is exempt.
bool Constructor::Cruza(int hora, int horas) const
{
    // No break when corte is not strictly inside the day.
    if (p_.corte <= 0 || p_.corte >= p_.horas)
        return false;
    int segmento = std::max(p_.corte, p_.horas - p_.corte);
    return horas <= segmento && hora < p_.corte && p_.corte < hora + horas;
}

// Checks in order: the day's end, the break, one column of a unit a day, then for each lane its
// group, teacher, the teacher's daily maximum and its room. Every lane must already have a
// teacher, since pr indexes ocP_ directly.
bool Constructor::Cabe(const Unidad& u, int t, int dia, int hora, std::vector<int>& aulas)
{
    const int h = u.trozos[t];
    if (hora + h > p_.horas || Cruza(hora, h))
        return false;
    // A unit puts at most one column on a day.
    for (const auto& c : u.colocadas)
        if (c.dia == dia)
            return false;
    auto libre = [&](const std::vector<int>& oc) {
        for (int i = hora; i < hora + h; ++i)
            if (oc[Celda(dia, i)] >= 0)
                return false;
        return true;
    };
    // Rooms chosen so far; the list also keeps two lanes from taking one room.
    aulas.assign(u.carriles.size(), -1);
    for (size_t k = 0; k < u.carriles.size(); ++k) {
        const int pr = u.profesor[k];
        if (!libre(ocG_[u.carriles[k].grupo]) || !libre(ocP_[pr]) || diaP_[pr][dia] + h > p_.maxHorasDia)
            return false;
        if (u.aulaFija[k] >= 0) {
            if (!libre(ocA_[u.aulaFija[k]]))
                return false;
            aulas[k] = u.aulaFija[k];
            continue;
        }
        // A pattern room: the least used free room of its kind.
        for (int a : aulasPorTipo_[static_cast<int>(u.carriles[k].aula)])
            if (libre(ocA_[a]) && std::find(aulas.begin(), aulas.end(), a) == aulas.end() &&
                (aulas[k] < 0 || usoA_[a] < usoA_[aulas[k]]))
                aulas[k] = a;
        // No free room of the kind, or each one taken by an earlier lane; ties in use keep the
        // first room in aulasPorTipo_'s order.
        if (aulas[k] < 0)
            return false;
    }
    return true;
}

// Writes or clears the unit's index in the cells of every lane's group, teacher and room, and
// moves the loads by the column's hours. Calls must nest: +1 appends the column, -1 removes the
// last one and clears the cells of c, so c must be that last column.
void Constructor::Poner(int iu, const Unidad::Colocada& c, const std::vector<int>& aulas, int signo)
{
    Unidad& u = unidades_[iu];
    if (u.aulas.size() != u.carriles.size())
        u.aulas.assign(u.carriles.size(), {});
    // Taking out always undoes the last column placed, with its own rooms.
    std::vector<int> salas = aulas;
    // Removal ignores aulas and uses the rooms recorded when the column went in.
    if (signo < 0)
        for (size_t k = 0; k < u.carriles.size(); ++k)
            salas[k] = u.aulas[k].back();
    const int h = u.trozos[c.trozo];
    for (size_t k = 0; k < u.carriles.size(); ++k) {
        const int pr = u.profesor[k];
        for (int i = c.hora; i < c.hora + h; ++i) {
            const int celda = Celda(c.dia, i);
            const int valor = signo > 0 ? iu : -1;
            ocG_[u.carriles[k].grupo][celda] = valor;
            ocP_[pr][celda] = valor;
            ocA_[salas[k]][celda] = valor;
        }
        // Loads move with the column, so the candidate lists see the current layout during a
        // search.
        cargaP_[pr] += signo * h;
        diaP_[pr][c.dia] += signo * h;
        usoA_[salas[k]] += signo * h;
    }
    if (signo > 0) {
        u.colocadas.push_back(c);
        for (size_t k = 0; k < u.carriles.size(); ++k)
            u.aulas[k].push_back(salas[k]);
    } else {
        u.colocadas.pop_back();
        for (auto& v : u.aulas)
            v.pop_back();
    }
}

// Teachers for lane k: the department's under the weekly ceiling plus
// holgura, the least busy first. A group's tutor is one of the teachers who
// already teach it, and tutors no other group.
std::vector<int> Constructor::CandidatosProfesor(const Unidad& u, int k, int holgura)
{
    // The whole unit's hours: the load a chosen teacher takes on.
    const int horas = Horas(u);
    std::vector<int> v;
    // A tutor comes from the teachers on lanes of group g in its units already placed, each once
    // and none tutoring elsewhere; the department ceiling does not apply, and no such teacher
    // gives an empty list.
    if (u.tutoria) {
        const int g = u.carriles[k].grupo;
        for (int iu : unidadesGrupo_[g]) {
            const Unidad& w = unidades_[iu];
            if (w.tutoria || w.colocadas.empty())
                continue;
            for (size_t j = 0; j < w.carriles.size(); ++j) {
                const int pr = w.profesor[j];
                if (w.carriles[j].grupo == g && pr >= 0 && !tutor_[pr] &&
                    std::find(v.begin(), v.end(), pr) == v.end())
                    v.push_back(pr);
            }
        }
        // Shuffling before the stable sort leaves teachers of equal load in random order.
        azar_.Barajar(v);
        std::stable_sort(v.begin(), v.end(), [&](int a, int b) { return cargaP_[a] < cargaP_[b]; });
        return v;
    }
    // Tutoría returned above, so d here is a department.
    const int d = DeptAsig(u.carriles[k].asig);
    // Also excludes a teacher already on another lane of this unit, since the lanes meet at once.
    // With a ceiling of 20, holgura 2 and a 4-hour unit, a teacher at 18 hours qualifies and one
    // at 19 does not.
    for (int pr : profsDept_[d])
        if (cargaP_[pr] + horas <= topeDept_[d] + holgura &&
            std::find(u.profesor.begin(), u.profesor.end(), pr) == u.profesor.end())
            v.push_back(pr);
    azar_.Barajar(v);
    std::stable_sort(v.begin(), v.end(), [&](int a, int b) { return cargaP_[a] < cargaP_[b]; });
    return v;
}

// Rooms for a lane whose row names one room of a kind: the least used first.
std::vector<int> Constructor::CandidatosAula(const Unidad& u, int k)
{
    // Rooms of lane k's kind, minus any already fixed for a lane of this unit.
    std::vector<int> v = aulasPorTipo_[static_cast<int>(u.carriles[k].aula)];
    std::vector<int> enUso(u.aulaFija.begin(), u.aulaFija.end());
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](int a) { return std::find(enUso.begin(), enUso.end(), a) != enUso.end(); }),
            v.end());
    // Random order among rooms of equal use.
    azar_.Barajar(v);
    std::stable_sort(v.begin(), v.end(), [&](int a, int b) { return usoA_[a] < usoA_[b]; });
    return v;
}

// Whether lane k still needs one named room: none chosen yet, and either a connection or a kind
// whose rows use no pattern. A lone gym or computer-room row keeps its pattern and Cabe picks the
// room per column.
bool NecesitaAulaFija(const Unidad& u, size_t k)
{
    return u.aulaFija[k] == -1 && (u.conexion || !kInfoAula[static_cast<int>(u.carriles[k].aula)].patron);
}

// A connection: several tries of teachers and rooms for its lanes, each
// laying out the columns greedily; the try that places most hours stays.
bool Constructor::ColocarConexion(int iu)
{
    // Each try picks teachers and rooms for all lanes, lays the columns greedily, records them and
    // takes them out again; the best try is put back at the end. Answers whether every hour was
    // placed.
    Unidad& u = unidades_[iu];
    const size_t nc = u.carriles.size();
    // A try's teachers, rooms and placed columns with their rooms.
    struct Resultado {
        std::vector<int> profesor, aulaFija;
        std::vector<std::pair<Unidad::Colocada, std::vector<int>>> columnas;
        int horas = 0;
    } mejor;
    const int horasTotal = Horas(u);
    // Up to 16 tries, ending early once a try places every hour.
    for (int intento = 0; intento < 16 && mejor.horas < horasTotal; ++intento) {
        u.profesor.assign(nc, -1);
        // Lanes in their group's room keep it; all others choose again.
        for (size_t k = 0; k < nc; ++k)
            if (u.carriles[k].aula != TipoAula::Propia)
                u.aulaFija[k] = -1;
        bool ok = true;
        for (size_t k = 0; k < nc && ok; ++k) {
            // The ceiling loosens by one hour every four tries: holgura 0 for tries 0 to 3, up to
            // 3 for tries 12 to 15.
            auto cand = CandidatosProfesor(u, static_cast<int>(k), intento / 4);
            if (cand.empty()) {
                ok = false;
                break;
            }
            // The first try takes the least busy teacher without a draw; try n draws among the n +
            // 1 least busy.
            int ventana = std::min<int>(static_cast<int>(cand.size()), 1 + intento);
            u.profesor[k] = cand[intento == 0 ? 0 : azar_.Entero(ventana)];
            if (NecesitaAulaFija(u, k)) {
                auto aulas = CandidatosAula(u, static_cast<int>(k));
                if (aulas.empty()) {
                    ok = false;
                    break;
                }
                // The first try takes the least used room; later tries draw any of them.
                u.aulaFija[k] = aulas[intento == 0 ? 0 : azar_.Entero(static_cast<int>(aulas.size()))];
            }
        }
        // A lane without candidates abandons the try; mejor keeps what it had.
        if (!ok)
            continue;
        Resultado r;
        r.profesor = u.profesor;
        r.aulaFija = u.aulaFija;
        for (size_t t = 0; t < u.trozos.size(); ++t) {
            // Hours already held on each day across the lanes' groups, a group counted once per
            // lane; afternoon cells count too.
            std::vector<int> cargaDia(p_.dias, 0);
            for (const auto& c : u.carriles)
                for (int d = 0; d < p_.dias; ++d)
                    for (int i = 0; i < p_.horas; ++i)
                        cargaDia[d] += ocG_[c.grupo][Celda(d, i)] >= 0;
            int mejorPeso = 1 << 30;
            Unidad::Colocada elegida{};
            std::vector<int> aulasElegidas, aulas;
            for (int d = 0; d < p_.dias; ++d)
                for (int h = 0; h < p_.horas; ++h)
                    if (Cabe(u, static_cast<int>(t), d, h, aulas)) {
                        // The day's load dominates: load 5 weighs 80 to 95, load 6 96 to 111, so
                        // the random part only orders cells of equally loaded days.
                        int peso = cargaDia[d] * 16 + azar_.Entero(16);
                        if (peso < mejorPeso) {
                            mejorPeso = peso;
                            elegida = {static_cast<int>(t), d, h};
                            aulasElegidas = aulas;
                        }
                    }
            // No cell fits this column; the try goes on to the next, placing fewer hours.
            if (mejorPeso == 1 << 30)
                continue;
            Poner(iu, elegida, aulasElegidas, +1);
            r.columnas.push_back({elegida, aulasElegidas});
            r.horas += u.trozos[t];
        }
        // Removed newest first, as Poner requires.
        for (size_t c = r.columnas.size(); c-- > 0;)
            Poner(iu, r.columnas[c].first, r.columnas[c].second, -1);
        // Strictly more: among tries of equal hours the first stays.
        if (r.horas > mejor.horas)
            mejor = r;
    }
    u.profesor = mejor.profesor;
    u.aulaFija = mejor.aulaFija;
    for (const auto& [c, aulas] : mejor.columnas)
        Poner(iu, c, aulas, +1);
    return mejor.horas == horasTotal;
}

// The rows of one group: a depth-first search over cells, teachers and rooms
// that fills the group's week whenever it can.
bool Constructor::RellenarGrupo(const std::vector<int>& unids, int holgura)
{
    // A column to place: the unit, the index into its trozos and its hours.
    struct Pieza {
        int unidad, trozo, horas;
    };
    // Only lane 0 is handled, so the units here are lone rows.
    std::vector<Pieza> piezas;
    for (int iu : unids)
        for (size_t t = 0; t < unidades_[iu].trozos.size(); ++t)
            piezas.push_back({iu, static_cast<int>(t), unidades_[iu].trozos[t]});
    // Long sessions and rows of many sessions first, the tutor last (it goes
    // to one of the group's teachers).
    azar_.Barajar(piezas);
    // Tutoría last; otherwise longer pieces first, then units with more columns, then unit index,
    // so the earlier shuffle decides only among pieces of one unit with equal hours.
    std::stable_sort(piezas.begin(), piezas.end(), [&](const Pieza& a, const Pieza& b) {
        const Unidad& ua = unidades_[a.unidad];
        const Unidad& ub = unidades_[b.unidad];
        if (ua.tutoria != ub.tutoria)
            return ub.tutoria;
        if (a.horas != b.horas)
            return a.horas > b.horas;
        if (ua.trozos.size() != ub.trozos.size())
            return ua.trozos.size() > ub.trozos.size();
        return a.unidad < b.unidad;
    });
    // Nodes counted across the whole search; once past the limit every open call unwinds with
    // false.
    long nodos = 0;
    const long limite = 20000;
    // Places piece i and the rest, or undoes whatever it placed and answers false, so a failed
    // call leaves grids, loads, teachers and rooms as they were; OrganizarSemana relies on that to
    // retry with a larger holgura.
    std::function<bool(size_t)> buscar = [&](size_t i) -> bool {
        if (i == piezas.size())
            return true;
        if (++nodos > limite)
            return false;
        const Pieza& pz = piezas[i];
        Unidad& u = unidades_[pz.unidad];
        // The unit's first piece chooses the teacher and room its later pieces must keep.
        const bool primera = u.colocadas.empty();
        const int aulaAntes = u.aulaFija[0];
        std::vector<int> profs, salas;
        if (primera) {
            profs = CandidatosProfesor(u, 0, holgura);
            // At most 4 teachers and 2 rooms, so a node tries at most 8 pairs, each over every
            // cell.
            if (profs.size() > 4)
                profs.resize(4);
            // With no named room to choose, the only option is the current value: the group's
            // room, or -1 for a pattern.
            salas = NecesitaAulaFija(u, 0) ? CandidatosAula(u, 0) : std::vector<int>{u.aulaFija[0]};
            if (salas.size() > 2)
                salas.resize(2);
        } else {
            profs = {u.profesor[0]};
            salas = {u.aulaFija[0]};
        }
        // A fresh random cell order at every node.
        std::vector<int> celdas(Semana()), aulas;
        for (int c = 0; c < Semana(); ++c)
            celdas[c] = c;
        azar_.Barajar(celdas);
        for (int pr : profs) {
            for (int sala : salas) {
                u.profesor[0] = pr;
                u.aulaFija[0] = sala;
                for (int celda : celdas) {
                    // Cells are numbered day by day, as in Celda.
                    int d = celda / p_.horas, h = celda % p_.horas;
                    if (!Cabe(u, pz.trozo, d, h, aulas))
                        continue;
                    Unidad::Colocada c{pz.trozo, d, h};
                    Poner(pz.unidad, c, aulas, +1);
                    if (buscar(i + 1))
                        return true;
                    // Undone before the next cell, so Poner's last-in order holds.
                    Poner(pz.unidad, c, aulas, -1);
                    if (nodos > limite)
                        break;
                }
                if (nodos > limite)
                    break;
            }
            if (nodos > limite)
                break;
        }
        if (primera) {
            u.profesor[0] = -1;
            u.aulaFija[0] = aulaAntes;
        }
        return false;
    };
    return buscar(0);
}

// Whatever still fits, session by session, when no full week was found.
void Constructor::ColocarVoraz(int iu)
{
    // For a unit with nothing placed, a teacher first: holgura rises 0, 4, 8, 12, 16 until some
    // teacher has a column that fits somewhere with some room; if none does, the unit stays
    // unplaced. Then each missing column goes to the first cell that fits, day 0's first period
    // first.
    Unidad& u = unidades_[iu];
    std::vector<int> aulas;
    if (u.colocadas.empty()) {
        for (int holgura = 0; holgura < 20 && u.profesor[0] < 0; holgura += 4) {
            auto profs = CandidatosProfesor(u, 0, holgura);
            for (int pr : profs) {
                u.profesor[0] = pr;
                bool alguna = false;
                for (int t = 0; t < static_cast<int>(u.trozos.size()) && !alguna; ++t)
                    for (int c = 0; c < Semana() && !alguna; ++c) {
                        auto salas = NecesitaAulaFija(u, 0) ? CandidatosAula(u, 0) : std::vector<int>{u.aulaFija[0]};
                        for (int s : salas) {
                            int antes = u.aulaFija[0];
                            u.aulaFija[0] = s;
                            // On success the probed room stays in aulaFija.
                            if (Cabe(u, t, c / p_.horas, c % p_.horas, aulas)) {
                                alguna = true;
                                break;
                            }
                            u.aulaFija[0] = antes;
                        }
                    }
                if (alguna)
                    break;
                u.profesor[0] = -1;
            }
        }
        if (u.profesor[0] < 0)
            return;
    }
    // Columns already placed by the search are skipped.
    for (int t = 0; t < static_cast<int>(u.trozos.size()); ++t) {
        bool hecha = false;
        for (const auto& c : u.colocadas)
            hecha |= c.trozo == t;
        for (int c = 0; c < Semana() && !hecha; ++c)
            if (Cabe(u, t, c / p_.horas, c % p_.horas, aulas)) {
                Poner(iu, {t, c / p_.horas, c % p_.horas}, aulas, +1);
                hecha = true;
            }
    }
}

// Order matters: the group grids and the afternoon reservation go in before anything is laid out,
// and connections, those with more lanes first and ties random, come before any lone row, whose
// groups then fill around them. Groups are taken in random order.
void Constructor::OrganizarSemana()
{
    const int semana = Semana();
    // All cells free; ReservarTarde writes into these grids.
    ocG_.assign(e_.grupos.size(), std::vector<int>(semana, -1));
    tutor_.assign(e_.profesores.size(), false);
    if (p_.reunion > 0)
        ReservarTarde();
    unidadesGrupo_.assign(e_.grupos.size(), {});
    std::vector<int> conexiones;
    std::vector<std::vector<int>> resto(e_.grupos.size());
    for (size_t i = 0; i < unidades_.size(); ++i) {
        const Unidad& u = unidades_[i];
        if (u.conexion)
            conexiones.push_back(static_cast<int>(i));
        else
            resto[u.carriles[0].grupo].push_back(static_cast<int>(i));
        for (const Carril& c : u.carriles) {
            auto& v = unidadesGrupo_[c.grupo];
            // A unit with several lanes of one group is listed once for it.
            if (v.empty() || v.back() != static_cast<int>(i))
                v.push_back(static_cast<int>(i));
        }
    }
    azar_.Barajar(conexiones);
    // More lanes first.
    std::stable_sort(conexiones.begin(), conexiones.end(), [&](int a, int b) {
        return unidades_[a].carriles.size() > unidades_[b].carriles.size();
    });
    for (int iu : conexiones)
        ColocarConexion(iu);
    std::vector<int> grupos(e_.grupos.size());
    for (size_t g = 0; g < grupos.size(); ++g)
        grupos[g] = static_cast<int>(g);
    azar_.Barajar(grupos);
    for (int g : grupos) {
        // The tutor comes last, once the group's teachers are known (the
        // search sorts it last; the greedy pass below follows this order).
        std::stable_sort(resto[g].begin(), resto[g].end(),
                         [&](int a, int b) { return !unidades_[a].tutoria && unidades_[b].tutoria; });
        // Holgura 0, 2, 4, 6, 8; a failed search leaves nothing placed, so each retry starts from
        // the same state.
        for (int holgura = 0; holgura <= 8; holgura += 2) {
            bool hecho = RellenarGrupo(resto[g], holgura);
            if (hecho)
                break;
        }
        bool completo = true;
        for (int iu : resto[g])
            completo &= unidades_[iu].colocadas.size() == unidades_[iu].trozos.size();
        // If no search filled the week, whatever still fits goes in greedily, unit by unit.
        if (!completo)
            for (int iu : resto[g])
                if (unidades_[iu].colocadas.size() < unidades_[iu].trozos.size())
                    ColocarVoraz(iu);
        // Marked only after the group is done, so a group's tutor is never a candidate for a later
        // group.
        for (int iu : resto[g])
            if (unidades_[iu].tutoria && !unidades_[iu].colocadas.empty())
                tutor_[unidades_[iu].profesor[0]] = true;
    }
}

// The afternoon (the last period) before anything else: no group has class
// then; the meeting's teachers and the visits take their cells.
void Constructor::ReservarTarde()
{
    // The afternoon is the last period of every day, held in every group's grid so no unit goes
    // there. Up to p_.reunion teachers, drawn at random, meet on one random day; each day then has
    // up to three visits of two teachers. Needs CrearAulas to have made the visitors' rooms.
    const int tarde = p_.horas - 1;
    for (auto& oc : ocG_)
        for (int d = 0; d < p_.dias; ++d)
            oc[Celda(d, tarde)] = OCUPADA_TARDE;
    std::vector<int> profs(e_.profesores.size());
    for (size_t t = 0; t < profs.size(); ++t)
        profs[t] = static_cast<int>(t);
    azar_.Barajar(profs);
    const size_t n = std::min(profs.size(), static_cast<size_t>(p_.reunion));
    diaReunion_ = azar_.Entero(p_.dias);
    reunidos_.assign(profs.begin(), profs.begin() + static_cast<long>(n));
    for (int t : reunidos_)
        OcuparTarde(t, diaReunion_);
    // Two teachers a visit; on the meeting's day teachers who do not meet.
    for (int d = 0; d < p_.dias; ++d) {
        // On the meeting's day, only the teachers after the first n of the shuffled list, those
        // not meeting.
        std::vector<int> libres(d == diaReunion_ ? profs.begin() + static_cast<long>(n) : profs.begin(), profs.end());
        azar_.Barajar(libres);
        // Two teachers a visit: with 5 free teachers, 2 visits.
        for (int k = 0; k < VISITAS_DIA && 2 * k + 1 < static_cast<int>(libres.size()); ++k) {
            const int sala = salasVisitas_[k];
            visitas_.push_back({d, {libres[2 * k], libres[2 * k + 1]}, sala});
            OcuparTarde(libres[2 * k], d);
            OcuparTarde(libres[2 * k + 1], d);
            ocA_[sala][Celda(d, tarde)] = OCUPADA_TARDE;
            // Counts the hour towards the room's use.
            usoA_[sala] += 1;
        }
    }
}

// The hour counts in the teacher's load and day, so it weighs on the ceilings and the daily
// maximum the layout checks.
void Constructor::OcuparTarde(int profesor, int dia)
{
    ocP_[profesor][Celda(dia, p_.horas - 1)] = OCUPADA_TARDE;
    cargaP_[profesor] += 1;
    diaP_[profesor][dia] += 1;
}

// Teachers the layout never needed are left out of the data set.
void Constructor::QuitarProfesoresSinHoras()
{
    // Keeps teachers with any hour, afternoon duties included, in their order, and renumbers every
    // reference to them; ocP_ and cargaP_ are compacted to match.
    std::vector<int> nuevo(e_.profesores.size(), -1);
    std::vector<Profesor> profs;
    int n = 0;
    for (size_t t = 0; t < e_.profesores.size(); ++t)
        if (cargaP_[t] > 0) {
            nuevo[t] = n++;
            profs.push_back(e_.profesores[t]);
            // Moving entries down in place works because nuevo[t] is never above t, so nothing not
            // yet read is overwritten.
            ocP_[nuevo[t]] = ocP_[t];
            cargaP_[nuevo[t]] = cargaP_[t];
        }
    e_.profesores = profs;
    ocP_.resize(n);
    cargaP_.resize(n);
    for (auto& u : unidades_)
        for (auto& pr : u.profesor)
            pr = pr >= 0 ? nuevo[pr] : -1;
    // Meeting and visit teachers have hours, so their new index is valid.
    for (int& t : reunidos_)
        t = nuevo[t];
    for (auto& v : visitas_)
        for (int& t : v.prof)
            t = nuevo[t];
}

// Teachers are named in index order, so the seed fixes who gets which name.
void Constructor::NombrarProfesores()
{
    // Names and initials, drawn in the order the teachers were taken on.
    std::set<std::string> abrevs, nombres;
    for (auto& pr : e_.profesores) {
        std::string ap1, ap2, nom, completo;
        // Draws again when both surnames match or the full name is taken.
        do {
            ap1 = kApellidos[azar_.Entero(Tam(kApellidos))];
            ap2 = kApellidos[azar_.Entero(Tam(kApellidos))];
            nom = kNombres[azar_.Entero(Tam(kNombres))];
            completo = ap1 + " " + ap2 + ", " + nom;
        } while (ap1 == ap2 || nombres.count(completo));
        nombres.insert(completo);
        pr.nombre = completo;
        // Initials (the lists begin every name with an ASCII letter).
        std::string ini{ap1[0], ap2[0], nom[0]};
        std::string ab = ini;
        // A taken set of initials gets a number: GML, then GML1, GML2.
        for (int sufijo = 1; abrevs.count(ab); ++sufijo)
            ab = ini + std::to_string(sufijo);
        abrevs.insert(ab);
        pr.abrev = ab;
    }
}

// Rows are read off the placed units only, ordered by orden, so by first group and then by plan
// item. A unit yields one row per lane, and one hidden session per lane and placed column.
void Constructor::CrearFilas()
{
    std::vector<int> orden;
    for (size_t i = 0; i < unidades_.size(); ++i)
        if (!unidades_[i].colocadas.empty())
            orden.push_back(static_cast<int>(i));
    std::stable_sort(orden.begin(), orden.end(),
                     [&](int a, int b) { return unidades_[a].orden < unidades_[b].orden; });
    int ncon = 0;
    for (int iu : orden) {
        const Unidad& u = unidades_[iu];
        // The columns in the order of the session split: largest first.
        std::vector<size_t> cols(u.colocadas.size());
        // Columns sorted by index into trozos, which is sorted largest first.
        for (size_t c = 0; c < cols.size(); ++c)
            cols[c] = c;
        std::stable_sort(cols.begin(), cols.end(),
                         [&](size_t a, size_t b) { return u.colocadas[a].trozo < u.colocadas[b].trozo; });
        std::string sesi;
        int horas = 0;
        for (size_t c : cols) {
            // One digit per placed session: trozos {2, 1} make SESI 21 and NHORAS 3; a unit with a
            // column not placed lists only the placed ones.
            sesi += static_cast<char>('0' + u.trozos[u.colocadas[c].trozo]);
            horas += u.trozos[u.colocadas[c].trozo];
        }
        // Connections numbered from 1 in row order.
        if (u.conexion)
            ++ncon;
        for (size_t k = 0; k < u.carriles.size(); ++k) {
            const Carril& c = u.carriles[k];
            // AulaFija below 0 means the row names a pattern: the kind's prefix plus "*", like
            // GIM*.
            const bool patron = u.aulaFija[k] < 0;
            Fila f;
            f.asignatura = c.asig;
            f.grupo = c.grupo;
            f.profesor = u.profesor[k];
            f.asig = e_.asignaturas[c.asig].abrev;
            f.grup = e_.grupos[c.grupo].abrev;
            f.prof = e_.profesores[f.profesor].abrev;
            f.aulaFija = u.aulaFija[k];
            f.aula = patron ? std::string(kInfoAula[static_cast<int>(c.aula)].prefijo) + "*"
                            : e_.aulas[u.aulaFija[k]].abrev;
            f.nhoras = std::to_string(horas);
            f.sesi = sesi;
            f.nalum = c.alumnos;
            if (u.conexion) {
                f.ncon = ncon;
                // The level is the lane index plus 1.
                f.nivelcon = static_cast<int>(k) + 1;
                f.sesicon = sesi;
            }
            int fila = static_cast<int>(e_.filas.size());
            e_.filas.push_back(f);
            for (size_t col : cols) {
                const auto& cc = u.colocadas[col];
                // The session's room is the one lane k used for that column.
                e_.horario.push_back({fila, cc.dia, cc.hora, u.trozos[cc.trozo], u.aulas[k][col]});
            }
        }
    }
    // The afternoon rows come last and continue the connection numbers.
    if (p_.reunion > 0)
        CrearFilasTarde(ncon);
}

// The afternoon's rows, each restricted to the afternoons by its codes: the
// meeting, one connection with a row per teacher (no level: every row in the
// same column, so one ring), and each visit, a connection of two teachers in
// the visitors' room.
void Constructor::CrearFilasTarde(int& ncon)
{
    // Meeting and visit rows, each with its hidden session at the afternoon period, one hour long.
    const int tarde = p_.horas - 1;
    // The same code for every afternoon row, built from the afternoon period's index doubled.
    const std::string soloTarde = std::string("@x0") + static_cast<char>('0' + 2 * tarde);
    auto fila = [&](int asig, int prof, int aula, int nivel, int dia) {
        Fila f;
        f.asignatura = asig;
        f.asig = e_.asignaturas[asig].abrev;
        f.profesor = prof;
        f.prof = e_.profesores[prof].abrev;
        f.aulaFija = aula;
        // A row without a room gets an empty room text.
        f.aula = aula >= 0 ? e_.aulas[aula].abrev : "";
        f.nhoras = f.sesi = f.sesicon = "1";
        f.ncon = ncon;
        f.nivelcon = nivel;
        f.pref = soloTarde;
        e_.horario.push_back({static_cast<int>(e_.filas.size()), dia, tarde, 1, aula});
        e_.filas.push_back(f);
    };
    std::vector<int> reunidos = reunidos_;
    std::sort(reunidos.begin(), reunidos.end());
    // One connection number shared by all meeting rows.
    ++ncon;
    for (int t : reunidos)
        fila(asigReunion_, t, -1, SIN_CONEXION, diaReunion_);
    for (const auto& v : visitas_) {
        ++ncon;
        // The first teacher's row holds the room; the second has none.
        fila(asigVisita_, v.prof[0], v.sala, 1, v.dia);
        fila(asigVisita_, v.prof[1], -1, 2, v.dia);
    }
}

// Gives every teacher, group and room a week of '.' marks, two characters per cell, then forbids
// groups the afternoon and lays random runs of marks. Forbidding marks ('x', 'z') from tramo go
// only where the entity is free and every group keeps at least three of its units possible at that
// cell, or all of them if it has fewer. Reads the rows, so it runs after CrearFilas.
void Constructor::CrearMarcas()
{
    const int H = p_.horas;
    const std::string vacio(static_cast<size_t>(Semana()) * 2, '.');
    for (auto& pr : e_.profesores)
        pr.cuadro = vacio;
    for (auto& g : e_.grupos)
        g.cuadro = vacio;
    for (auto& a : e_.aulas)
        a.cuadro = vacio;

    // What each group can be given at a time: its lone rows, and each of its
    // connections as a whole, with the marks of every teacher, group and
    // named room of the connection.
    std::vector<std::vector<std::vector<int>>> unidadesGrupo(e_.grupos.size());
    {
        // Rows of each connection, so a group's connection counts as one thing it can be given.
        std::map<int, std::vector<int>> porConexion;
        for (size_t i = 0; i < e_.filas.size(); ++i)
            if (e_.filas[i].ncon != SIN_CONEXION)
                porConexion[e_.filas[i].ncon].push_back(static_cast<int>(i));
        for (size_t i = 0; i < e_.filas.size(); ++i)
            if (e_.filas[i].ncon == SIN_CONEXION && e_.filas[i].grupo >= 0)
                unidadesGrupo[e_.filas[i].grupo].push_back({static_cast<int>(i)});
        for (const auto& [ncon, filas] : porConexion) {
            std::set<int> grupos;
            for (int f : filas)
                if (e_.filas[f].grupo >= 0)
                    grupos.insert(e_.filas[f].grupo);
            for (int g : grupos)
                unidadesGrupo[g].push_back(filas);
        }
    }
    auto prohibida = [](char m) { return m == 'x' || m == 'z'; };
    // A unit is possible at a cell when no forbidding mark falls there on the teacher, group or
    // fixed room of any of its rows.
    auto permitida = [&](const std::vector<int>& unidad, int celda) {
        for (int f : unidad) {
            const Fila& fila = e_.filas[f];
            if (prohibida(e_.profesores[fila.profesor].cuadro[celda * 2]) ||
                (fila.grupo >= 0 && prohibida(e_.grupos[fila.grupo].cuadro[celda * 2])) ||
                (fila.aulaFija >= 0 && prohibida(e_.aulas[fila.aulaFija].cuadro[celda * 2])))
                return false;
        }
        return true;
    };
    // A head of studies keeps at least three of a group's subjects possible
    // at every time the group has class (the organising steps warn otherwise).
    auto plausible = [&](int celda) {
        // Groups forbidden at the cell are not asked.
        for (size_t g = 0; g < e_.grupos.size(); ++g) {
            if (prohibida(e_.grupos[g].cuadro[celda * 2]))
                continue;
            int n = 0;
            for (const auto& u : unidadesGrupo[g])
                n += permitida(u, celda);
            // A group of 10 units with 2 possible fails; one of 2 units, both possible, passes.
            if (n < 3 && n < static_cast<int>(unidadesGrupo[g].size()))
                return false;
        }
        return true;
    };
    // Both halves of the cell get the mark.
    auto marcar = [&](std::string& cuadro, int celda, char m) {
        cuadro[celda * 2] = m;
        cuadro[celda * 2 + 1] = m;
    };
    // No class in the afternoon.
    if (p_.reunion > 0)
        for (auto& g : e_.grupos)
            for (int d = 0; d < p_.dias; ++d)
                marcar(g.cuadro, Celda(d, H - 1), 'x');
    // Marks m on a run of cells of one day where the entity is free;
    // forbidding marks stop where they would leave a group short of subjects.
    auto tramo = [&](const std::vector<int>& oc, std::string& cuadro, int largoMax, char m) {
        // A cell admits the mark when the entity is free there and, for a forbidding mark, the
        // mark tried in place leaves every group plausible; the old mark is put back.
        auto admite = [&](int celda) {
            if (oc[celda] >= 0)
                return false;
            if (!prohibida(m))
                return true;
            const char antes = cuadro[celda * 2];
            marcar(cuadro, celda, m);
            const bool ok = plausible(celda);
            marcar(cuadro, celda, antes);
            return ok;
        };
        // Eight tries at a random start that is still '.' and admits the mark; no mark at all when
        // all eight fail.
        for (int intento = 0; intento < 8; ++intento) {
            int d = azar_.Entero(p_.dias);
            int h = azar_.Entero(H);
            if (cuadro[Celda(d, h) * 2] != '.' || !admite(Celda(d, h)))
                continue;
            // Run length 1 to largoMax, cut at the day's end or at the first cell that does not
            // admit it.
            int largo = 1 + azar_.Entero(largoMax);
            for (int i = h; i < H && i < h + largo && admite(Celda(d, i)); ++i)
                marcar(cuadro, Celda(d, i), m);
            return;
        }
    };
    // Per teacher: a forbidden run of up to 3 cells with probability 55 in 100, a 'p' run of up to
    // 2 with 25, a single 'z' cell with 5.
    for (size_t t = 0; t < e_.profesores.size(); ++t) {
        std::string& c = e_.profesores[t].cuadro;
        if (azar_.Probabilidad(55))
            tramo(ocP_[t], c, 3, 'x');
        if (azar_.Probabilidad(25))
            tramo(ocP_[t], c, 2, 'p');
        if (azar_.Probabilidad(5))
            tramo(ocP_[t], c, 1, 'z');
    }
    for (size_t g = 0; g < e_.grupos.size(); ++g) {
        if (azar_.Probabilidad(20))
            tramo(ocG_[g], e_.grupos[g].cuadro, 1, 'x');
    }
    for (size_t a = 0; a < e_.aulas.size(); ++a) {
        // Home rooms' abbreviations start with A; every other room, visitors' rooms included,
        // counts as special.
        bool especial = e_.aulas[a].abrev[0] != 'A';
        if (azar_.Probabilidad(especial ? 30 : 5))
            tramo(ocA_[a], e_.aulas[a].cuadro, 3, 'x');
    }
}

// Each step reads earlier ones: rooms the units' demand, teachers the hours, the layout both.
// Teachers without hours are dropped before names are drawn and rows read, so rows use the final
// indices; marks come last, reading rows and grids.
Escuela Constructor::Construir()
{
    e_.nombre = p_.nombre;
    e_.semilla = p_.semilla;
    e_.dias = p_.dias;
    e_.horas = p_.horas;
    e_.corte = p_.corte;
    CrearAsignaturas();
    CrearGruposYUnidades();
    CrearAulas();
    CrearProfesores();
    OrganizarSemana();
    QuitarProfesoresSinHoras();
    NombrarProfesores();
    CrearFilas();
    CrearMarcas();
    // Snprintf cuts the summary to the buffer's 199 bytes.
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "Instituto sintético «%s», semilla %u: %d grupos, %d profesores, %d aulas, %d sesiones.",
                  p_.nombre.c_str(), p_.semilla, static_cast<int>(e_.grupos.size()),
                  static_cast<int>(e_.profesores.size()), static_cast<int>(e_.aulas.size()),
                  e_.NumSesiones());
    e_.comentario = buf;
    return e_;
}

bool EsPatron(const std::string& s) { return s.find('*') != std::string::npos; }

// A pattern without a trailing "*" must equal the name; with one, the name must start with what
// precedes it: GIM* matches GIM2, and "*" matches any name.
bool CoincidePrefijo(const std::string& patron, const std::string& nombre)
{
    if (patron.empty() || patron.back() != '*')
        return patron == nombre;
    return nombre.compare(0, patron.size() - 1, patron, 0, patron.size() - 1) == 0;
}

} // namespace

// P is reset to defaults, then filled for one of four names; any other name answers false with p
// holding only the defaults, its name and its seed.
bool ParametrosPorNombre(const std::string& nombre, uint32_t semilla, Parametros& p)
{
    p = Parametros{};
    p.nombre = nombre;
    p.semilla = semilla;
    // Eso groups in each ESO course 1 to 4, and bach in each BACH course when bach is above 0.
    auto cursos = [&](int eso, int bach) {
        for (int c = 1; c <= 4; ++c)
            p.cursos.push_back({"ESO", std::to_string(c), eso});
        for (int c = 1; c <= 2 && bach > 0; ++c)
            p.cursos.push_back({"BACH", std::to_string(c), bach});
    };
    // 8 groups, all ESO.
    if (nombre == "small") {
        cursos(2, 0);
        p.profesores = 20;
    } else if (nombre == "mid") {
        cursos(6, 3);
        p.profesores = 60;
    } else if (nombre == "large") {
        cursos(12, 6);
        p.profesores = 120;
    } else if (nombre == "reunion") {
        cursos(12, 6);
        p.profesores = 120;
        p.horas = 7;
        p.reunion = 100;
    } else {
        return false;
    }
    return true;
}

// One SESI digit per session.
int Escuela::NumSesiones() const
{
    int n = 0;
    for (const auto& f : filas)
        n += static_cast<int>(f.sesi.size());
    return n;
}

Escuela GenerarEscuela(const Parametros& p)
{
    Constructor c(p);
    return c.Construir();
}

// Replays every hidden session on its own grids of session indices and reports, as text: sessions
// of missing rows, outside the day or across the break, two sessions of a row on one day, rooms
// the row does not admit, double bookings, forbidding marks, teachers above their daily maximum,
// rows whose NHORAS, SESI or SESICON disagree with their sessions, and connection columns missing
// rows. An empty answer means none were found.
std::vector<std::string> VerificarHorarioOculto(const Escuela& e)
{
    std::vector<std::string> fallos;
    // Messages longer than 299 bytes are cut.
    auto fallo = [&](const char* fmt, auto... args) {
        char buf[300];
        std::snprintf(buf, sizeof buf, fmt, args...);
        fallos.emplace_back(buf);
    };
    const int H = e.horas;
    const int celdas = e.dias * H;
    // Who holds each cell: a session index. Two sessions may share a group
    // only when they are one column of one connection (same NCON, same time).
    std::vector<std::vector<int>> ocG(e.grupos.size(), std::vector<int>(celdas, -1));
    std::vector<std::vector<int>> ocP(e.profesores.size(), std::vector<int>(celdas, -1));
    std::vector<std::vector<int>> ocA(e.aulas.size(), std::vector<int>(celdas, -1));
    std::vector<std::vector<int>> horasDia(e.profesores.size(), std::vector<int>(e.dias, 0));
    std::vector<std::vector<int>> trozosFila(e.filas.size());
    std::vector<std::set<int>> diasFila(e.filas.size());
    // Sessions of different rows may share a group cell only as one column of one connection: same
    // NCON, same day and hour.
    auto mismaColumna = [&](int a, int b) {
        const SesionOculta& x = e.horario[a];
        const SesionOculta& y = e.horario[b];
        const Fila& fx = e.filas[x.fila];
        const Fila& fy = e.filas[y.fila];
        return fx.ncon != SIN_CONEXION && fx.ncon == fy.ncon && x.dia == y.dia && x.hora == y.hora;
    };
    auto prohibida = [](char m) { return m == 'x' || m == 'z'; };
    for (size_t i = 0; i < e.horario.size(); ++i) {
        const SesionOculta& s = e.horario[i];
        if (s.fila < 0 || s.fila >= static_cast<int>(e.filas.size())) {
            fallo("sesión %d: fila %d inexistente", static_cast<int>(i), s.fila);
            continue;
        }
        const Fila& f = e.filas[s.fila];
        // A session outside the day is not checked further.
        if (s.dia < 0 || s.dia >= e.dias || s.hora < 0 || s.horas < 1 || s.hora + s.horas > H) {
            fallo("sesión %d fuera del día", static_cast<int>(i));
            continue;
        }
        // The break rule of Cruza.
        if (e.corte > 0 && e.corte < H && s.horas <= std::max(e.corte, H - e.corte) &&
            s.hora < e.corte && e.corte < s.hora + s.horas)
            fallo("sesión %d cruza el recreo", static_cast<int>(i));
        // The insert fails when the row already has a session that day.
        if (!diasFila[s.fila].insert(s.dia).second)
            fallo("fila %d con dos sesiones el día %d", s.fila, s.dia);
        trozosFila[s.fila].push_back(s.horas);
        const bool sinAula = f.aula.empty();
        // A row without a room needs a session without one; otherwise the room must exist and be
        // the row's fixed room or match its pattern.
        if (sinAula ? s.aula != -1
                    : s.aula < 0 || s.aula >= static_cast<int>(e.aulas.size()) ||
                          !(f.aulaFija >= 0 ? s.aula == f.aulaFija : CoincidePrefijo(f.aula, e.aulas[s.aula].abrev))) {
            fallo("sesión %d en un aula que su fila no admite", static_cast<int>(i));
            continue;
        }
        horasDia[f.profesor][s.dia] += s.horas;
        for (int h = s.hora; h < s.hora + s.horas; ++h) {
            const int c = s.dia * H + h;
            if (f.grupo >= 0) {
                int& g = ocG[f.grupo][c];
                // Compared only with the cell's latest session.
                if (g >= 0 && !mismaColumna(g, static_cast<int>(i)))
                    fallo("grupo %s ocupado dos veces en la celda %d", f.grup.c_str(), c);
                g = static_cast<int>(i);
            }
            int& p = ocP[f.profesor][c];
            // Teachers never share a cell, not even inside a connection.
            if (p >= 0)
                fallo("profesor %s ocupado dos veces en la celda %d", f.prof.c_str(), c);
            p = static_cast<int>(i);
            if (!sinAula) {
                int& a = ocA[s.aula][c];
                if (a >= 0)
                    fallo("aula %s ocupada dos veces en la celda %d", e.aulas[s.aula].abrev.c_str(), c);
                a = static_cast<int>(i);
            }
            // Both halves of the cell are checked.
            for (int medio = 0; medio < 2; ++medio) {
                if ((f.grupo >= 0 && prohibida(e.grupos[f.grupo].cuadro[c * 2 + medio])) ||
                    prohibida(e.profesores[f.profesor].cuadro[c * 2 + medio]) ||
                    (!sinAula && prohibida(e.aulas[s.aula].cuadro[c * 2 + medio])))
                    fallo("sesión %d sobre una marca prohibida", static_cast<int>(i));
            }
        }
    }
    for (size_t t = 0; t < e.profesores.size(); ++t)
        for (int d = 0; d < e.dias; ++d)
            if (horasDia[t][d] > e.profesores[t].maxHDia)
                fallo("profesor %s con %d horas el día %d", e.profesores[t].abrev.c_str(), horasDia[t][d], d);
    for (size_t i = 0; i < e.filas.size(); ++i) {
        const Fila& f = e.filas[i];
        std::string sesi;
        int suma = 0;
        auto trozos = trozosFila[i];
        // Hours sorted largest first, as CrearFilas writes them: sessions of 1 and 2 hours give
        // SESI 21 and NHORAS 3.
        std::sort(trozos.rbegin(), trozos.rend());
        for (int t : trozos) {
            sesi += static_cast<char>('0' + t);
            suma += t;
        }
        if (sesi != f.sesi || std::to_string(suma) != f.nhoras)
            fallo("fila %d: NHORAS %s SESI %s frente a sesiones %s", static_cast<int>(i), f.nhoras.c_str(),
                  f.sesi.c_str(), sesi.c_str());
        if (f.ncon != SIN_CONEXION && f.sesicon != f.sesi)
            fallo("fila %d: SESICON %s distinto de SESI", static_cast<int>(i), f.sesicon.c_str());
        // A fixed-room row must name no pattern and a pattern row must contain "*".
        if (!f.aula.empty() && (f.aulaFija < 0) != EsPatron(f.aula))
            fallo("fila %d: aula %s", static_cast<int>(i), f.aula.c_str());
    }
    // Every connection: each column holds one session per row, all at one time.
    std::map<int, std::vector<int>> porConexion;
    for (size_t i = 0; i < e.horario.size(); ++i)
        if (e.filas[e.horario[i].fila].ncon != SIN_CONEXION)
            porConexion[e.filas[e.horario[i].fila].ncon].push_back(static_cast<int>(i));
    for (const auto& [ncon, ses] : porConexion) {
        std::map<std::pair<int, int>, std::set<int>> tiempos; // (day, hour) -> rows
        std::set<int> filas;
        for (int i : ses) {
            tiempos[{e.horario[i].dia, e.horario[i].hora}].insert(e.horario[i].fila);
            filas.insert(e.horario[i].fila);
        }
        // A time holding fewer rows than the connection has fails: rows 10, 11 and 12 with a time
        // holding only 10 and 11.
        for (const auto& [t, f] : tiempos)
            if (f.size() != filas.size())
                fallo("conexión %d: la columna del día %d hora %d no reúne todas sus filas", ncon, t.first,
                      t.second);
    }
    return fallos;
}

} // namespace sintetico
