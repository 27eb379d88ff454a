#pragma once
// Occupancy grids of groups, teachers and rooms: putting and taking sessions
// and whole connection rings, ring matching and the adjacent-day rule.
#include "model/Datos.h"

#include <vector>

// Entity whose grid a session uses for each kind: the reassigned one, else
// its own, else (teacher and room) the chosen one; 29999 when none applies.
int GrupSesion(const Sesion* s);
int ProfSesion(const Sesion* s);
int AulaSesion(const Sesion* s);

// Puts session indice at hueco. 1 placed; 0 when the index lies outside
// 0..UltimaSesion or a strict placement met a taken cell.
int PonerSesion(Sesion* s, int indice, int hueco, bool estricto);
// Places the whole ring of the session (lowest member strictly); 0 when that failed.
int PonerAnillo(int indice, int hueco);
// Takes the session out of the day of hueco; returns the cell used (-1 none).
int QuitarSesion(Sesion* s, int indice, int hueco, int celda);
// Rooms into whose grids removals may have written freed cells (LIBERADO),
// each listed once.
struct RegistroAulas {
    std::vector<int32_t> lista;
    std::vector<uint8_t> anotada;
    void Anotar(int a)
    {
        if (static_cast<size_t>(a) >= anotada.size())
            anotada.resize(static_cast<size_t>(a) + 1, 0);
        if (!anotada[a]) {
            anotada[a] = 1;
            lista.push_back(a);
        }
    }
    void Vaciar()
    {
        for (int32_t a : lista)
            anotada[a] = 0;
        lista.clear();
    }
};
// When set, every removal notes there the rooms it may have written freed
// cells into, so that a caller that turns them back into free ones need not
// look at every room.
extern RegistroAulas* AulasConCeldasLiberadas;
// Counts the placements and removals of sessions: what a caller derives from
// the grids holds while it has not moved (and nothing else wrote them).
extern uint32_t CambiosRejillas;
// By teacher: the value of CambiosRejillas when a placement or removal last
// wrote that teacher's grid (0 before any), so that what a caller derives
// from one teacher's grid holds while only other grids move.
extern std::vector<uint32_t> CambiosPorProf;
inline uint32_t CambiosProf(int t)
{
    return t >= 0 && static_cast<size_t>(t) < CambiosPorProf.size() ? CambiosPorProf[t] : 0;
}
// When set, placing and removing a session keep it equal to the number of
// sessions whose start slot is -1 (the caller counts them to begin with).
extern int32_t* ContadorSinColocar;
// Placed sessions of each group, day and subject: a session counts on every
// day its cells touch, under its own group and subject.
struct PresenciaAsignaturas {
    std::vector<int32_t> cuentas;
    int grupos = 0, dias = 0, asigs = 0, huecosDia = 0;
    uint32_t sello = 0; // the owner's note of what it was counted for
    // Counts every placed session of the table again, for the week in use.
    void Rehacer();
    void Anotar(const Sesion* s, int delta)
    {
        if (s->Hueco >= 0 && Cubre(s->Grup, s->Asig) && huecosDia > 0)
            AnotarDias(s, delta);
    }
    int Cuenta(int g, int dia, int asig) const
    {
        return cuentas[(static_cast<size_t>(g) * dias + dia) * asigs + asig];
    }
    bool Cubre(int g, int asig) const { return g >= 0 && g < grupos && asig >= 0 && asig < asigs; }

private:
    void AnotarDias(const Sesion* s, int delta);
};
// When set, placing and removing a session keep it up to date.
extern PresenciaAsignaturas* PresenciaAsig;
// Cells of each teacher's day that hold a session whose TIPO is not 'G':
// what the teacher's daily maximum counts.
struct CargaDiariaProf {
    std::vector<int16_t> celdas;
    int profs = 0, dias = 0, huecosDia = 0;
    uint32_t sello = 0; // the owner's note of what it was counted for
    // Counts every teacher's grid again, for the week in use.
    void Rehacer();
    // Cell c of teacher t's grid now holds session `indice` (delta 1) or no
    // longer does (delta -1).
    void Anotar(int t, int c, int indice, int delta)
    {
        if (t >= 0 && t < profs && c >= 0 && c < huecosDia * dias && ListaSesiones[indice].TIPO != 'G')
            celdas[static_cast<size_t>(t) * dias + c / huecosDia] += static_cast<int16_t>(delta);
    }
    int Cuenta(int t, int dia) const { return celdas[static_cast<size_t>(t) * dias + dia]; }
    bool Cubre(int t, int dia) const { return t >= 0 && t < profs && dia >= 0 && dia < dias; }
};
// When set, placing and removing a session keep it up to date.
extern CargaDiariaProf* CargaProf;
// Takes every session of the ring out of the day of hueco.
int QuitarAnillo(int indice, int hueco);
// The sessions of the table ordered by what CoincideSesion compares besides
// the place (subject, group, teacher, room, length, pupils, TIPO), then by
// index. It holds while only the sessions' places change.
class IndiceSesionesIguales {
public:
    void Hacer();
    // The sessions whose fields equal the template's, in index order.
    void Iguales(const Sesion& plantilla, const int32_t*& desde, const int32_t*& hasta) const;

    // Those fields as three numbers that order as the fields do.
    struct Clave {
        uint64_t a, b, c;
        auto operator<=>(const Clave&) const = default;
    };

private:
    std::vector<int32_t> orden;
    std::vector<Clave> claves; // of the sessions in `orden`, in its order
};
// 1 when an unplaced ring of exactly n sessions matches the n templates
// plantillas[0..n-1] one to one; salida[t] is the session paired with
// template t, salida[n] = -1. The first ring in index order is taken; an
// index, when given, lists the candidates for the first template.
int BuscarAnilloLibre(const Sesion* plantillas, int* salida, int n, const IndiceSesionesIguales* indice = nullptr);
// 1 when s is unplaced and equals the template in subject, group, teacher,
// room, length, pupils and TIPO.
int CoincideSesion(const Sesion* s, const Sesion* plantilla);
// 1 when b belongs to the ring of a.
int MismoAnillo(int a, int b);
// 1 when the adjacent-day rule allows the session on the day of hueco.
int PermitidoDiasContiguos(const Sesion* s, int hueco, bool estricto);

// Whether the grids of every group, teacher and room a member of the ring
// of s may name (its group, teacher, room, their reassigned ones and the
// chosen ones) hold exactly the placed sessions: each taken cell a placed
// session that uses that grid and covers the cell, and no cell of a placed
// member's length free (a cell that a non-strict placement found taken
// keeps the other session). A moved session left behind in a cell fails it.
bool RejillasDelAnilloExactas(int s);

// Index of the last session a walk may visit (UltimaSesion within capacity).
inline int UltimaSesionValida() { return UltimaSesion < MaxSesiones ? UltimaSesion : MaxSesiones - 1; }
inline bool SesionEnTabla(int i) { return ListaSesiones && i >= 0 && i <= UltimaSesionValida(); }

// Walks the ring of a session: calls f(member) for the start and each member
// after it until the walk is back at the start, or f answers false. A link
// outside the table, or a walk longer than the table (a link that never
// returns), ends it. True when the walk came back to the start.
template <class F>
bool RecorrerAnillo(int inicio, F f)
{
    if (!SesionEnTabla(inicio))
        return false;
    int actual = inicio;
    for (int pasos = 0; pasos <= UltimaSesionValida(); ++pasos) {
        if (!f(actual))
            return false;
        actual = ListaSesiones[actual].Siguiente;
        if (actual == inicio)
            return true;
        if (!SesionEnTabla(actual))
            return false;
    }
    return false;
}
