#pragma once
// Builds small data sets in memory for tests: an empty model, then subjects,
// groups, teachers, rooms, assignment rows, distribution rows and sessions,
// one call each.
#include "model/Datos.h"
#include "platform/ui/Estado.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace prueba {

// Empties the model as the new-data command does (the arrays are reserved
// once per process) and sets the week; also clears the solution flags,
// MediasHoras and the change list.
void ReiniciarModelo(int dias = 5, int horas = 6);

// Each returns the index of the new record.
int AnadirNomAsg(const char* abrev, int pond = 1, const char* nombre = nullptr);
// cuadro: marks of the week (a shorter text is padded with '.'); null = all '.'.
// pref: preference codes (4 bytes each), not their text form.
int AnadirGrup(const char* abrev, const char* nivel = "", const char* curso = "",
               const char* cuadro = nullptr, const char* pref = "");
// A group with its whole code (level, course and group letter 'A'), as the
// group check wants it.
int Grupo(const char* abrev, const char* nivel = "1", const char* curso = "A", const char* cuadro = nullptr);
int AnadirProf(const char* abrev, const char* cuadro = nullptr, const char* pref = "");
int AnadirAula(const char* abrev, const char* cuadro = nullptr, const char* pref = "");

struct FilaPrueba {
    const char* asig = "";
    const char* grup = "";
    const char* prof = "";
    const char* aula = "";
    const char* nhoras = "";
    const char* sesi = "";
    int16_t nalum = 0;
    char tipo = 0;
    int16_t ncon = NINGUNO;
    char tipocon = 0;
    int16_t nivelcon = NINGUNO;
    const char* sesicon = "";
    const char* pref = ""; // codes
    char edificio = 0;
};
// Appends an assignment row: AnadirFilaAsig({.asig = "MAT", .grup = "1A", ...}).
int AnadirFilaAsig(const FilaPrueba& fila);

// Appends a distribution row; each teacher with its number of groups.
int AnadirAsigProf(const char* asig, const char* nivel, const char* curso,
                   std::initializer_list<std::pair<const char*, int>> profesores);

struct SesionPrueba {
    int fila = 0;
    int asig = 0;
    int grup = NINGUNO;
    int prof = NINGUNO;
    int aula = NINGUNO;
    int duracion = 2;
    int alumnos = 0;
    char tipo = 0;
};
// Appends an unplaced lone session (UltimaSesion becomes its index).
int AnadirSesion(const SesionPrueba& sesion);
// Links the sessions primero..ultimo into one ring, as the organiser does:
// each links to the one below it, the lowest to the highest.
void EnlazarAnillo(int primero, int ultimo);
// Number of sessions added since ReiniciarModelo.
int NumSesionesPrueba();

// `texto` written `veces` times, one after another.
std::string Repetido(const std::string& texto, int veces);

// Records the texts of status panel 0 and the hourglass changes of the model's
// long operations while it lives.
class EstadoGrabado final : public ui::ServicioEstado {
public:
    EstadoGrabado() { ui::InstalarServicioEstado(this); }
    ~EstadoGrabado() override { ui::InstalarServicioEstado(nullptr); }
    void TextoPanel(int panel, const std::string& texto) override
    {
        if (panel == 0)
            textos.push_back(texto);
    }
    void RelojDeArena(bool activo) override { relojes.push_back(activo); }
    // Whether the hourglass is showing now.
    bool Reloj() const { return !relojes.empty() && relojes.back(); }

    std::vector<std::string> textos;
    std::vector<bool> relojes;
};

} // namespace prueba
