#pragma once
// Small inline services the generator's hot path shares: session access by
// index, the grid of the entity a session uses, the week's geometry and the
// breaks. Indexes handed in come from the session table, its ring links and
// the grids, so they are not range-checked again here.
#include "model/Datos.h"

namespace gen {

inline Sesion& S(int i) { return ListaSesiones[i]; }
inline int H2() { return 2 * NumHoras; }

inline int Primero(int a, int b) { return a < PATRON ? a : b; }
inline int GrupEf(const Sesion& s) { return Primero(s.GrupReasig, Primero(s.Grup, NINGUNO)); }
inline int ProfEf(const Sesion& s)
{
    return Primero(s.ProfReasig, Primero(s.Prof, Primero(s.ProfElegido, NINGUNO)));
}
inline int AulaEf(const Sesion& s)
{
    return Primero(s.AulaReasig, Primero(s.Aula, Primero(s.AulaElegida, NINGUNO)));
}

// Grid of an entity index, null for none or an index outside the array.
inline int32_t* RejillaGrup(int g) { return g >= 0 && g < NumGrup ? ListaGrup[g].Ocupacion : nullptr; }
inline int32_t* RejillaProf(int p) { return p >= 0 && p < NumProf ? ListaProf[p].Ocupacion : nullptr; }
inline int32_t* RejillaAula(int a) { return a >= 0 && a < NumAula ? ListaAula[a].Ocupacion : nullptr; }

inline bool Bloqueada(const Sesion& s) { return (s.Flags & (FLAG_FIJA | FLAG_BLOQUEADA)) != 0; }

// Sessions of the table whose start slot is -1.
inline int ContarSinColocar()
{
    const Sesion* const tabla = ListaSesiones;
    int n = 0;
    for (int i = 0; i <= UltimaSesion; ++i)
        n += tabla[i].Hueco == -1;
    return n;
}

inline int PondAsig(int asig) { return asig >= 0 && asig < NumNomAsg ? ListaNomAsg[asig].POND : 0; }

// The breaks of the day in half periods (2 x Corte1..Corte6), those inside
// the day, in order; returns how many.
inline int CortesDia(int* cortes)
{
    const int valores[6] = {Corte1, Corte2, Corte3, Corte4, Corte5, Corte6};
    int n = 0;
    for (int v : valores) {
        const int b = 2 * v;
        if (b > 0 && b < H2())
            cortes[n++] = b;
    }
    return n;
}

// Calls f(member) for s and every member after it along the ring links.
template <class F>
inline void ParaCadaMiembro(int s, F f)
{
    const int ultima = UltimaSesion; // f changes session records, never the table's size
    int m = s;
    int pasos = 0;
    do {
        f(m);
        m = S(m).Siguiente;
    } while (m != s && m >= 0 && m <= ultima && ++pasos <= ultima);
}

} // namespace gen
