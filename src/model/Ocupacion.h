#pragma once
// Occupancy grids of groups, teachers and rooms: putting and taking sessions
// and whole connection rings, ring matching and the adjacent-day rule.
#include "model/Datos.h"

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
// Takes every session of the ring out of the day of hueco.
int QuitarAnillo(int indice, int hueco);
// 1 when an unplaced ring of exactly n sessions matches the n templates
// plantillas[0..n-1] one to one; salida[t] is the session paired with
// template t, salida[n] = -1.
int BuscarAnilloLibre(const Sesion* plantillas, int* salida, int n);
// 1 when s is unplaced and equals the template in subject, group, teacher,
// room, length, pupils and TIPO.
int CoincideSesion(const Sesion* s, const Sesion* plantilla);
// 1 when b belongs to the ring of a.
int MismoAnillo(int a, int b);
// 1 when the adjacent-day rule allows the session on the day of hueco.
int PermitidoDiasContiguos(const Sesion* s, int hueco, bool estricto);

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
