#include "generator/IndicesBusqueda.h"

#include "generator/BaseGen.h"
#include "model/Textos.h"

#include <algorithm>
#include <vector>

using namespace gen;

namespace indices {
const FichaSesion* fichas = nullptr;
uint32_t versionFichas = 0;
int32_t ultimaFicha = -1;
int profundidad = 0;
uint32_t epoca = 0;
} // namespace indices indices

using indices::epoca;
using indices::versionFichas;

namespace {

std::vector<FichaSesion> fichasSesion;
bool deEjecucion = false;
// Counts the rebuilds of the summaries: the indexes of rows and rooms hold
// while it stands (within a run, from one rebuilt session table to the
// next; outside one, for a scope). Records rewritten one by one may move
// sessions between rows, so they count apart for the row index.
uint32_t generacion = 0;
uint32_t reescritas = 0;

FichaSesion Resumir(const Sesion& x)
{
    const FilaAsig* f = ObtenerFilaAsig(x.FilaAsig);
    return FichaSesion{x.Asig, x.Grup, x.Siguiente, -1, x.Duracion, x.TIPO, x.Flags, true, true, x.NumBloque != 0,
                       f && f->PREF[0] != 0, f ? f->EDIFICIO : char{0}};
}

// Every member of a ring (`miembros(f)` calls f on each) gets the ring's
// name and whether some member has an open room, or an open teacher.
template <class Miembros>
void IndexarAnillo(int32_t anillo, Miembros miembros)
{
    bool aula = false, prof = false;
    miembros([&](int m) {
        aula = aula || S(m).Aula == PATRON;
        prof = prof || S(m).Prof == PATRON;
    });
    miembros([&](int m) {
        FichaSesion& f = fichasSesion[m];
        f.anillo = anillo;
        f.aulaAbierta = aula;
        f.profAbierto = prof;
    });
}

// The ring of every session whose links lead back to it, named by its lowest
// member, however many members it has: the links of the table are followed
// once (each session has one link out, so the sessions that lie on a closed
// walk are the rings; the others get none).
void IndexarAnillos(int n)
{
    enum : uint8_t { SIN_VER, EN_CAMINO, HECHA };
    static std::vector<uint8_t> estado;
    static std::vector<int32_t> camino;
    estado.assign(static_cast<size_t>(n), SIN_VER);
    for (int i = 0; i < n; ++i) {
        if (estado[i] != SIN_VER)
            continue;
        camino.clear();
        int m = i;
        while (m >= 0 && m < n && estado[m] == SIN_VER) {
            estado[m] = EN_CAMINO;
            camino.push_back(m);
            m = S(m).Siguiente;
        }
        // A walk that meets itself closes a ring from that session on.
        if (m >= 0 && m < n && estado[m] == EN_CAMINO) {
            const auto inicio = std::find(camino.begin(), camino.end(), m);
            IndexarAnillo(*std::min_element(inicio, camino.end()),
                          [&](auto f) { std::for_each(inicio, camino.end(), f); });
        }
        for (int32_t c : camino)
            estado[c] = HECHA;
    }
}

// Sessions by row (the rows' starts into one array), made whole at once.
std::vector<int32_t> inicioFila;
std::vector<int32_t> sesionesFila;
uint32_t selloFilas = 0;
uint32_t selloReescritas = 0;

// Rooms of each row's pattern, made row by row; the last entry serves the
// indexes that name no row.
std::vector<std::vector<int32_t>> aulasFila;
std::vector<uint32_t> sellosAulas;

void IndexarFilas()
{
    const int filas = std::max(NumFilasAsig, 0);
    inicioFila.assign(static_cast<size_t>(filas) + 1, 0);
    for (int i = 0; i <= UltimaSesion; ++i) {
        const int f = S(i).FilaAsig;
        if (f >= 0 && f < filas)
            ++inicioFila[f + 1];
    }
    for (int f = 0; f < filas; ++f)
        inicioFila[f + 1] += inicioFila[f];
    sesionesFila.resize(static_cast<size_t>(inicioFila[filas]));
    std::vector<int32_t> siguiente(inicioFila.begin(), inicioFila.end() - 1);
    for (int i = 0; i <= UltimaSesion; ++i) {
        const int f = S(i).FilaAsig;
        if (f >= 0 && f < filas)
            sesionesFila[siguiente[f]++] = i;
    }
    selloFilas = generacion;
    selloReescritas = reescritas;
}

} // namespace

void indices::AbrirEpoca()
{
    ++epoca;
    if (!deEjecucion)
        RehacerFichas();
}

const FichaSesion& indices::FichaFuera(int s)
{
    static FichaSesion fuera;
    fuera = s >= 0 ? Resumir(S(s)) : FichaSesion{NINGUNO, NINGUNO, s, -1, 0, 0, 0, true, true, false, false, 0};
    return fuera;
}

bool FichaAlDia(int s)
{
    if (s < 0 || s > indices::ultimaFicha)
        return true;
    const FichaSesion& f = fichasSesion[s];
    const Sesion& x = S(s);
    return f.asig == x.Asig && f.grup == x.Grup && f.siguiente == x.Siguiente && f.duracion == x.Duracion &&
           f.tipo == x.TIPO && f.flags == x.Flags && f.enBloque == (x.NumBloque != 0);
}

void FichasDeEjecucion(bool activo)
{
    deEjecucion = activo;
    if (activo)
        RehacerFichas();
}

void RehacerFichas()
{
    ++versionFichas;
    ++generacion;
    const int n = std::max(UltimaSesion + 1, 0);
    fichasSesion.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        fichasSesion[i] = Resumir(S(i));
    IndexarAnillos(n);
    indices::fichas = fichasSesion.data();
    indices::ultimaFicha = n - 1;
}

void RehacerFicha(int s)
{
    if (s < 0 || s > indices::ultimaFicha)
        return;
    ++reescritas;
    ++versionFichas;
    const int32_t anillo = fichasSesion[s].anillo; // links are never exchanged
    fichasSesion[s] = Resumir(S(s));
    if (anillo >= 0) // the ring's open room or teacher may have come or gone
        IndexarAnillo(anillo, [s](auto f) { ParaCadaMiembro(s, f); });
}

void FijarBloqueoFicha(int s, bool bloqueada)
{
    if (s < 0 || s > indices::ultimaFicha)
        return;
    if (bloqueada)
        fichasSesion[s].flags |= FLAG_BLOQUEADA;
    else
        fichasSesion[s].flags &= static_cast<uint8_t>(~FLAG_BLOQUEADA);
}

const int32_t* SesionesDeFila(int fila, int& n)
{
    n = 0;
    if (fila < 0 || fila >= NumFilasAsig)
        return nullptr;
    if (selloFilas != generacion || selloReescritas != reescritas || inicioFila.size() != static_cast<size_t>(NumFilasAsig) + 1)
        IndexarFilas();
    n = inicioFila[fila + 1] - inicioFila[fila];
    return sesionesFila.data() + inicioFila[fila];
}

const int32_t* AulasDeFila(int fila, int& n)
{
    // Every index the row accessor answers for has its own entry.
    const int filas = std::max(MaxFilasAsig, 0);
    const size_t k = fila >= 0 && fila < filas ? static_cast<size_t>(fila) : static_cast<size_t>(filas);
    if (aulasFila.size() <= k) {
        aulasFila.resize(k + 1);
        sellosAulas.resize(k + 1, 0);
    }
    std::vector<int32_t>& aulas = aulasFila[k];
    if (sellosAulas[k] != generacion) {
        const FilaAsig* f = ObtenerFilaAsig(fila);
        const char* patron = f ? f->AULA : "";
        aulas.clear();
        for (int a = 0; a < NumAula; ++a) {
            if (CoincideComodin(patron, ListaAula[a].ABREV, false))
                aulas.push_back(a);
        }
        sellosAulas[k] = generacion;
    }
    n = static_cast<int>(aulas.size());
    return aulas.data();
}
