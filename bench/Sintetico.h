#pragma once
// Synthetic school data sets for tests and benchmarks. Each school is built
// from a timetable laid out first (every group, teacher and room without
// clashes), so a complete solution of the data set is known to exist. The
// data set (subjects, groups, teachers, rooms, marks and assignment rows) is
// then derived from that timetable. Everything follows from the seed.
#include <cstdint>
#include <string>
#include <vector>

namespace sintetico {

// One course of the school: its groups share level, course and plan.
struct CursoEscuela {
    std::string nivel; // "ESO", "BACH"
    std::string curso; // "1".."4"
    int grupos = 0;
};

struct Parametros {
    std::string nombre;     // "small", "mid", "large" or free text
    uint32_t semilla = 1;
    int dias = 5;           // days of the week
    int horas = 6;          // periods a day
    int corte = 3;          // break after this period (0 none)
    int maxHorasDia = 5;    // teacher's maximum hours a day (MAXHDIA)
    int profesores = 0;     // teachers in all
    std::vector<CursoEscuela> cursos;
    // With a number of teachers: the last period of the day is an afternoon
    // without classes, where that many teachers hold their weekly meeting
    // (one connection: a ring of that many sessions, restricted to the
    // afternoons) and each day two teachers see a family in the visitors'
    // room. 0: none.
    int reunion = 0;
};

// The named sizes: "small" (8 groups), "mid" (30 groups, 60 teachers, about
// 40 rooms) and "large" (60 groups); "reunion" is the large school with an
// afternoon period and a meeting of 100 teachers in it. False for any other
// name.
bool ParametrosPorNombre(const std::string& nombre, uint32_t semilla, Parametros& p);

// Texts are UTF-8 here; the loader converts them to the model's bytes.
struct Asignatura {
    std::string nombre, abrev, abrev8;
    int pond = 1;
};

struct Grupo {
    std::string abrev, turno, nivel, curso, grupo;
    int maxAlum = 30;
    int alumnos = 0;
    int aulaPropia = -1; // index of its home room
    std::string cuadro;  // one mark per half-period slot
};

struct Profesor {
    std::string abrev, nombre, depart;
    int maxHDia = 5, minHDia = 1;
    std::string cuadro;
};

struct Aula {
    std::string abrev, nombre;
    char edificio = 'A';
    int maxAlum = 30;
    std::string cuadro;
};

constexpr int SIN_CONEXION = 29999;

// One assignment row as the data set holds it, with the indexes of what it
// names (aula -1 when AULA is a "*" pattern or empty, grupo -1 when GRUP is
// empty).
struct Fila {
    std::string asig, grup, prof, aula;
    int asignatura = -1, grupo = -1, profesor = -1, aulaFija = -1;
    std::string nhoras, sesi, sesicon;
    int nalum = 0;
    int ncon = SIN_CONEXION, nivelcon = SIN_CONEXION;
    std::string pref; // preference codes, four characters each
};

// One session of the hidden timetable, in periods (not half periods).
struct SesionOculta {
    int fila = -1;
    int dia = 0, hora = 0, horas = 1;
    int aula = -1; // the room actually used (for a pattern row, one that matches); -1 none
};

struct Escuela {
    std::string nombre;
    uint32_t semilla = 0;
    int dias = 5, horas = 6, corte = 0;
    std::vector<Asignatura> asignaturas;
    std::vector<Grupo> grupos;
    std::vector<Profesor> profesores;
    std::vector<Aula> aulas;
    std::vector<Fila> filas;
    std::vector<SesionOculta> horario;
    std::string comentario;

    int HuecosSemana() const { return dias * horas * 2; }
    // First half-period slot of a hidden session, and its length in half periods.
    int Hueco(const SesionOculta& s) const { return s.dia * horas * 2 + s.hora * 2; }
    // Sessions of the data set (one per SESI token).
    int NumSesiones() const;
};

Escuela GenerarEscuela(const Parametros& p);

// Faults of the hidden timetable against its own data set (empty when sound):
// clashes of groups, teachers and rooms (sessions of one connection column may
// share a group), sessions on forbidden marks, across the break or past the
// day, teachers over their daily maximum, two sessions of one row on one day,
// rows whose hours or session split disagree with their sessions, connection
// columns whose sessions are not simultaneous.
std::vector<std::string> VerificarHorarioOculto(const Escuela& e);

// Loads the school into the data model (model/Datos.h), replacing whatever it
// held, as the project-file reader leaves it: a data set, no solution. Texts
// are converted to Windows-1252. Reserves the model's arrays the first time.
// False when the school does not fit the capacities (the model is untouched).
bool CargarEnModelo(const Escuela& e);

// After Numerar and Apila on the loaded school: places every ring at the time
// the hidden timetable gives it (choosing the rooms of pattern rows), through
// the model's own PonerAnillo. Returns the rings that could not be placed.
int ColocarHorarioOculto(const Escuela& e);

} // namespace sintetico
