#include "generator/Evaluacion.h"

#include "generator/AnfitrionGenerador.h"
#include "generator/BaseGen.h"
#include "generator/Busqueda.h"
#include "generator/ColocarAnillo.h"
#include "generator/CondicionesGen.h"
#include "generator/Generador.h"
#include "generator/IndicesBusqueda.h"
#include "model/Ocupacion.h"
#include "model/Textos.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <vector>

using namespace gen;

const char* const TEXTO_AVISO_PROFESOR =
    "Compruebe en la solución si el profesor es correcto para esta asignatura.";

namespace {

constexpr int SIN_MARGEN = 30000;

// The rings of the search are never seen in the grids while a candidate is
// evaluated; a placed session (a condition test of the moving modes) has its
// own ring ignored, so both see the same timetable. A ring is its index;
// only links that never lead back are walked (once, whatever their length).
struct AnilloIgnorado {
    bool colocada = false;
    int anillo = -1;
    std::vector<int> miembros; // of links that lead nowhere
    explicit AnilloIgnorado(int x)
    {
        if (S(x).Hueco < 0)
            return;
        colocada = true;
        anillo = AnilloIndice(x);
        if (anillo < 0)
            ParaCadaMiembro(x, [&](int m) { miembros.push_back(m); });
    }
    bool Ocupa(int32_t celda) const
    {
        if (celda < 0)
            return false;
        if (!colocada)
            return true;
        if (anillo >= 0)
            return AnilloIndice(celda) != anillo;
        return std::find(miembros.begin(), miembros.end(), celda) == miembros.end();
    }
};

// The displacement list of the evaluation under way, which only this file
// writes from its emptying on: its entries fill it from the front, so the
// first free one and the rings of those taken are kept beside it.
struct ListaEnCurso {
    const int32_t* lista = nullptr;
    int n = 0;
    int32_t anillos[TAM_LISTA_DESPLAZAR];
    uint32_t sello = 0; // marks the rings of its first ten entries in sellosAnillo
} enCurso;

// By ring: the list whose first ten entries hold it, as that list's seal.
std::vector<uint32_t> sellosAnillo;
uint32_t ultimoSello = 0;

void MarcarPrimerosDiez(const ListaEnCurso& l)
{
    for (int k = 0; k < std::min(l.n, 10); ++k) {
        if (l.anillos[k] >= 0)
            sellosAnillo[l.anillos[k]] = l.sello;
    }
}

void EmpezarLista(int32_t* lista)
{
    enCurso.lista = lista;
    enCurso.n = 0;
    if (++ultimoSello == 0) {
        std::fill(sellosAnillo.begin(), sellosAnillo.end(), 0);
        ultimoSello = 1;
    }
    enCurso.sello = ultimoSello;
    const size_t anillos = static_cast<size_t>(std::max(indices::ultimaFicha + 1, 0));
    if (sellosAnillo.size() < anillos)
        sellosAnillo.resize(anillos, 0);
}

bool EnPrimerosDiez(const int32_t* lista, int r)
{
    const int anillo = AnilloIndice(r);
    if (anillo >= 0 && lista == enCurso.lista)
        return sellosAnillo[anillo] == enCurso.sello;
    if (anillo >= 0) {
        for (int k = 0; k < 10; ++k) {
            if (lista[k] >= 0 && AnilloIndice(lista[k]) == anillo)
                return true;
        }
        return false;
    }
    // Links that never lead back: every session they reach counts.
    bool dentro = false;
    ParaCadaMiembro(r, [&](int m) {
        for (int k = 0; k < 10 && !dentro; ++k)
            dentro = lista[k] == m;
    });
    return dentro;
}

// Appends r, of ring `anillo`, to the list under way; false when it is full.
inline bool MeterEnCurso(int32_t* lista, int r, int anillo)
{
    if (enCurso.n >= TAM_LISTA_DESPLAZAR)
        return false;
    enCurso.anillos[enCurso.n] = anillo;
    if (anillo >= 0 && enCurso.n < 10)
        sellosAnillo[anillo] = enCurso.sello;
    lista[enCurso.n++] = r;
    return true;
}

bool MeterEnLista(int32_t* lista, int r)
{
    if (lista == enCurso.lista)
        return MeterEnCurso(lista, r, AnilloIndice(r));
    for (int k = 0; k < TAM_LISTA_DESPLAZAR; ++k) {
        if (lista[k] == -1) {
            lista[k] = r;
            return true;
        }
    }
    return false;
}

int Entradas(const int32_t* lista)
{
    if (lista == enCurso.lista)
        return enCurso.n;
    int n = 0;
    for (int k = 0; k < TAM_LISTA_DESPLAZAR; ++k)
        n += lista[k] != -1;
    return n;
}

// Cells [inicio, inicio + n) of a grid all hold -1 (a cell freed by a
// removal, -2, counts as taken for a choice).
bool TodasLibres(const int32_t* rejilla, int inicio, int n)
{
    for (int c = inicio; c < inicio + n; ++c) {
        if (rejilla[c] != -1)
            return false;
    }
    return true;
}

// A ring in the way: refused when fixed or locked, else listed. Answers 0 or
// CHOQUE_FIJA; `nuevo` tells whether it was newly listed.
[[gnu::noinline]] int EstorboAnadido(int32_t* lista, int o, bool* nuevo)
{
    const int r = AnadirAnillo(lista, o);
    if (nuevo)
        *nuevo = r == 1;
    return 0;
}

[[gnu::always_inline]] inline int Estorbo(int32_t* lista, int o, bool* nuevo = nullptr)
{
    const FichaSesion& ficha = Ficha(o);
    if (ficha.flags & (FLAG_FIJA | FLAG_BLOQUEADA))
        return CHOQUE_FIJA;
    // The common case of AnadirAnillo, without its walks: an indexed ring
    // outside any block, on the list under way.
    if (lista == enCurso.lista && ficha.anillo >= 0 && !ficha.enBloque) {
        const bool metido = sellosAnillo[ficha.anillo] != enCurso.sello && MeterEnCurso(lista, o, ficha.anillo);
        if (nuevo)
            *nuevo = metido;
        return 0;
    }
    return EstorboAnadido(lista, o, nuevo);
}

// Whether a session of length len must not cross a break: it fits between
// two consecutive breaks (or the day's ends) somewhere. What the masks of
// CortesAmbito hold, checked against it in debug builds.
[[maybe_unused]] bool CabeEntreCortes(int len, const int* cortes, int nc, int h2)
{
    int anteriorCorte = 0;
    for (int i = 0; i <= nc; ++i) {
        const int fin = i < nc ? cortes[i] : h2;
        if (len <= fin - anteriorCorte)
            return true;
        anteriorCorte = fin;
    }
    return false;
}

// The breaks of the day (CortesDia) followed by the day's end, kept for a
// run, else a scope: neither changes within one. Returns how many breaks.
struct CortesAmbito {
    uint64_t sello = 0;
    int n = 0;
    int cortes[7];
    uint64_t cabe = 0;    // bit len: CabeEntreCortes(len), for len 0..63
    uint64_t enCorte = 0; // bit b: a break at cell b
};
[[gnu::always_inline]] inline const CortesAmbito& CortesAmbitoActual()
{
    static CortesAmbito cache;
    if (cache.sello != SelloMarcas()) [[unlikely]] {
        cache.n = CortesDia(cache.cortes);
        cache.cortes[cache.n] = H2();
        // A length fits between breaks up to the longest segment.
        int mayor = -1, anteriorCorte = 0;
        for (int i = 0; i <= cache.n; ++i) {
            const int fin = i < cache.n ? cache.cortes[i] : H2();
            mayor = std::max(mayor, fin - anteriorCorte);
            anteriorCorte = fin;
        }
        cache.cabe = mayor < 0 ? 0 : mayor >= 63 ? ~uint64_t{0} : (uint64_t{1} << (mayor + 1)) - 1;
#ifndef NDEBUG
        for (int len = 0; len < 64; ++len)
            assert(((cache.cabe >> len) & 1) == CabeEntreCortes(len, cache.cortes, cache.n, H2()));
#endif
        cache.enCorte = 0;
        for (int i = 0; i < cache.n; ++i)
            cache.enCorte |= uint64_t{1} << cache.cortes[i];
        cache.sello = SelloMarcas();
    }
    return cache;
}
[[gnu::always_inline]] inline int CortesDelAmbito(const int*& cortes)
{
    const CortesAmbito& c = CortesAmbitoActual();
    cortes = c.cortes;
    return c.n;
}

// The segment of the day (between breaks) that holds cell h: [inicio, fin).
void SegmentoDe(int h, const int* cortes, int nc, int& inicio, int& fin)
{
    inicio = 0;
    fin = H2();
    for (int i = 0; i < nc; ++i) {
        if (cortes[i] <= h)
            inicio = cortes[i];
        else {
            fin = cortes[i];
            break;
        }
    }
}

// Teachers chosen here for open teachers of unplaced rings, with the
// distribution position whose counter was raised (-1: copied from the row).
// Unlike a teacher settled from the distribution before the search, such a
// choice holds for one candidate slot only.
struct EleccionAbierta {
    int sesion;
    int prof;
    int posicion;
};
std::vector<EleccionAbierta> elecciones;

void AnotarEleccion(int x, int prof, int posicion)
{
    if (S(x).Hueco < 0)
        elecciones.push_back({x, prof, posicion});
}

// Choices that no longer stand are forgotten: none was made yet for the ring
// being placed, the session's teacher was changed since, or its ring was
// placed outside the running search (its teacher is settled then, and the
// search puts it back with that teacher when it moves it).
void DescartarEleccionesAjenas()
{
    if (!AvisoProfesorDado) {
        elecciones.clear();
        return;
    }
    std::erase_if(elecciones, [](const EleccionAbierta& e) {
        if (e.sesion > UltimaSesion)
            return true;
        const Sesion& x = S(e.sesion);
        return x.ProfElegido != e.prof || (x.Hueco >= 0 && !(x.Flags & FLAG_BLOQUEADA));
    });
}

// The open teachers chosen for an unplaced ring are dropped and their groups
// given back; a placed ring keeps them, as its removal needs them.
void OlvidarProfesoresElegidos(int s)
{
    if (elecciones.empty())
        return;
    ParaCadaMiembro(s, [](int m) {
        Sesion& x = S(m);
        if (x.Hueco >= 0)
            return;
        for (auto it = elecciones.begin(); it != elecciones.end(); ++it) {
            if (it->sesion != m)
                continue;
            if (it->posicion >= 0 && x.FilaAsigProf >= 0 && x.FilaAsigProf < NumAsigProf) {
                uint8_t& dados = ListaAsigProf[x.FilaAsigProf].Asignados[it->posicion];
                if (dados > 0)
                    --dados;
            }
            x.ProfElegido = NINGUNO;
            elecciones.erase(it);
            return;
        }
    });
}

// Another session of the same assignment row with a chosen teacher.
int ProfesorDeLaFila(int x)
{
    const int fila = S(x).FilaAsig;
    for (int i = 0; i <= UltimaSesion; ++i) {
        if (i != x && S(i).FilaAsig == fila && S(i).ProfElegido < PATRON)
            return S(i).ProfElegido;
    }
    return -1;
}

// The teacher choice of an open teacher at the session's last cell. Answers
// 0 or a refusal code; `elegido` takes the teacher.
int ElegirProfesor(int x, int hueco, int32_t* lista, int& libres, int& elegido)
{
    Sesion& s = S(x);
    const int len = s.Duracion;
    if (!AvisoProfesorDado) {
        AvisoProfesorDado = 1;
        Anfitrion().Mensaje(TEXTO_AVISO_PROFESOR, "Atención", ui::Icono::Exclamacion,
                            ui::Botones::Aceptar);
    }
    const int copiado = ProfesorDeLaFila(x);
    if (copiado >= 0 && copiado < NumProf) {
        // A teacher taken from the row is tested like any other.
        s.ProfElegido = copiado;
        elegido = copiado;
        AnotarEleccion(x, copiado, -1);
        const int32_t* rejilla = ListaProf[copiado].Ocupacion;
        int32_t anterior = -1;
        for (int c = hueco; c < hueco + len; ++c) {
            const int32_t o = rejilla[c];
            if (o < 0 || o == anterior)
                continue;
            anterior = o;
            bool nuevo = false;
            if (Estorbo(lista, o, &nuevo))
                return CHOQUE_FIJA;
            if (nuevo && Ficha(o).tipo != 'G')
                libres += Ficha(o).duracion;
        }
        return 0;
    }
    if (s.FilaAsigProf < 0 || s.FilaAsigProf >= NumAsigProf)
        return CHOQUE_SIN_PROF;
    FilaAsigProf& d = ListaAsigProf[s.FilaAsigProf];
    for (int i = 0; i < 10; ++i) {
        PNumLista = &NumProf;
        const int p = BuscarEntidad(ListaProf, d.PR[i], -1);
        if (p < 0 || d.Asignados[i] >= d.NGR[i])
            continue;
        if (!TodasLibres(ListaProf[p].Ocupacion, hueco, len))
            continue;
        s.ProfElegido = p;
        elegido = p;
        ++d.Asignados[i];
        AnotarEleccion(x, p, i);
        return 0;
    }
    return CHOQUE_SIN_PROF;
}

// Entries of a scratch array of the evaluation (the rooms' users, the
// teachers' pupils) written since the array was last cleared: within one
// search only those are cleared again; a new search clears it whole first.
struct Escritas {
    std::vector<int32_t> indices;
    uint32_t epoca = 0;
    template <class Limpiar, class LimpiarTodo>
    void Vaciar(Limpiar limpiar, LimpiarTodo limpiarTodo)
    {
        if (epoca != EpocaIndices()) {
            limpiarTodo();
            epoca = EpocaIndices();
        } else {
            for (int32_t i : indices)
                limpiar(i);
        }
        indices.clear();
    }
};
Escritas usuariosAulas;
Escritas alumnos;

void AnotarUsuarioAula(int aula, int usuario)
{
    UsoAulas[aula * 3] = usuario;
    usuariosAulas.indices.push_back(aula);
}

// The room choice of an open room at the session's last cell. Only the rooms
// of the row's pattern are candidates, so only their entries are read.
int ElegirAula(int x, int hueco, int pref, int profElegido)
{
    Sesion& s = S(x);
    const int len = s.Duracion;
    if (!UsoAulas)
        return CHOQUE_SIN_AULA;
    int numAulas = 0;
    const int32_t* aulas = AulasDeFila(s.FilaAsig, numAulas);
    for (int k = 0; k < numAulas; ++k) {
        UsoAulas[aulas[k] * 3 + 1] = SIN_MARGEN;
        UsoAulas[aulas[k] * 3 + 2] = SIN_MARGEN;
    }
    ContarOcupacionAulas(x);
    const char limite = pref ? 'o' : 'p';
    for (int k = 0; k < numAulas; ++k) {
        const int a = aulas[k];
        const EntidadHorario& aula = ListaAula[a];
        if (!TodasLibres(aula.Ocupacion, hueco, len))
            continue;
        bool marcas = true;
        for (int c = hueco; c < hueco + len && marcas; ++c)
            marcas = aula.Cuadro[c] <= limite;
        if (!marcas)
            continue;
        if (UsoAulas[a * 3] == NINGUNO) {
            int margen = NINGUNO;
            if (aula.MAXALUM > 0 && s.Prof < NumProf && AlumnosProf)
                margen = aula.MAXALUM - AlumnosProf[s.Prof];
            UsoAulas[a * 3 + 1] = margen;
        }
    }
    int elegida = -1;
    int mejorMargen = NINGUNO;
    int mejorOcupadas = SIN_MARGEN;
    for (int k = 0; k < numAulas; ++k) {
        const int a = aulas[k];
        const int margen = UsoAulas[a * 3 + 1];
        const int ocupadas = UsoAulas[a * 3 + 2];
        if (margen >= 0 && margen < SIN_MARGEN && margen <= mejorMargen && ocupadas <= mejorOcupadas) {
            elegida = a;
            mejorMargen = margen;
            mejorOcupadas = ocupadas;
        }
    }
    if (elegida < 0)
        return CHOQUE_SIN_AULA;
    const int valor = s.Prof < PATRON ? s.Prof : profElegido >= 0 ? profElegido : s.Prof;
    AnotarUsuarioAula(elegida, valor);
    ParaCadaMiembro(x, [&](int m) {
        Sesion& y = S(m);
        if (y.Prof == valor || y.ProfElegido == valor)
            y.AulaElegida = elegida;
    });
    return 0;
}

// Set bits of x, without the library call a build for any x86-64 makes.
inline int Bits(uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

// Cells [inicio, fin) of a day's bits.
inline uint64_t MascaraTramo(int inicio, int fin)
{
    return ((uint64_t{1} << fin) - 1) & ~((uint64_t{1} << inicio) - 1);
}

// Occupied cells of a day, and its cells from the first to the last occupied
// one of each segment between breaks, summed over the segments: the gaps of
// the day are the difference.
struct CuentaDia {
    int ocupadas = 0;
    int alcance = 0;
};
CuentaDia ContarDia(uint64_t dia, const int* cortes, int nc)
{
    CuentaDia cuenta;
    int inicio = 0;
    for (int i = 0; i <= nc; ++i) {
        const uint64_t celdas = dia & MascaraTramo(inicio, cortes[i]);
        if (celdas) {
            cuenta.ocupadas += Bits(celdas);
            cuenta.alcance += (63 - std::countl_zero(celdas)) - std::countr_zero(celdas) + 1;
        }
        inicio = cortes[i];
    }
    return cuenta;
}

// The rooms chosen for the open rooms of an unplaced ring are dropped; a
// placed ring keeps them, as its removal needs them.
void OlvidarAulasElegidas(int s)
{
    if (!Ficha(s).aulaAbierta)
        return;
    ParaCadaMiembro(s, [](int m) {
        Sesion& x = S(m);
        if (x.Hueco < 0 && x.Aula == PATRON)
            x.AulaElegida = NINGUNO;
    });
}

} // namespace

char MarcaConCodigos(char base, const char* codigos, int dia, int h, int modo)
{
    char marca = base;
    if (!codigos)
        return marca;
    for (int k = 0; k < 10; ++k) {
        const char* c = codigos + 4 * k;
        if (c[0] == '\0')
            break;
        if (c[0] != '@' && !(c[0] >= 'A' && c[0] < 'A' + NumDias && c[0] - 'A' == dia))
            continue;
        if (modo == 0 && (c[1] == 'a' || c[1] == 'd' || c[1] == 'o'))
            continue;
        const int desde = std::max(0, c[2] - '0');
        const int hasta = std::min(c[3] - '0', H2());
        if (h >= desde && h < hasta)
            marca = c[1];
    }
    return marca;
}

int AnadirAnillo(int32_t* lista, int r)
{
    AmbitoIndices ambito;
    if (EnPrimerosDiez(lista, r))
        return 0;
    const int bloque = S(r).NumBloque;
    if (bloque == 0)
        return MeterEnLista(lista, r) ? 1 : 0;
    for (int i = UltimaSesion; i >= 0; i = AnilloSiguiente(i)) {
        if (S(i).NumBloque != bloque || S(i).Hueco < 0 || EnPrimerosDiez(lista, i))
            continue;
        if (!MeterEnLista(lista, i))
            return 0;
    }
    return 1;
}

int ContarOcupacionAulas(int x)
{
    AmbitoIndices ambito;
    const Sesion& s = S(x);
    if (s.Aula != PATRON)
        return 0;
    if (!UsoAulas)
        return 1;
    // The first placed session of the row, in index order, with a room chosen.
    auto usada = [&](int i) {
        const Sesion& o = S(i);
        if (o.FilaAsig == s.FilaAsig && o.Hueco >= 0 && o.AulaElegida < PATRON && o.AulaElegida < NumAula) {
            UsoAulas[o.AulaElegida * 3 + 2] = 0;
            return true;
        }
        return false;
    };
    int numFila = 0;
    if (const int32_t* fila = SesionesDeFila(s.FilaAsig, numFila)) {
        for (int k = 0; k < numFila; ++k) {
            if (usada(fila[k]))
                return 1;
        }
    } else {
        for (int i = 0; i <= UltimaSesion; ++i) {
            if (usada(i))
                return 1;
        }
    }
    const int huecos = HuecosSemana();
    int numAulas = 0;
    const int32_t* aulas = AulasDeFila(s.FilaAsig, numAulas);
    for (int k = 0; k < numAulas; ++k) {
        const int a = aulas[k];
        const int32_t* rejilla = ListaAula[a].Ocupacion;
        int n = 0;
        for (int c = 0; c < huecos; ++c)
            n += rejilla[c] >= 0;
        UsoAulas[a * 3 + 2] = n;
    }
    return 1;
}

namespace {

// No session of subject a for group g stands on day d, so the day's scan for
// the same subject would find none; only known while a run keeps the counts.
bool SinAsignaturaEnDia(int g, int d, int a)
{
    PresenciaAsignaturas* p = PresenciaAsig;
    if (!p)
        return false;
    if (p->sello != VersionFichas()) {
        // The table was rebuilt, or records rewritten, since it was counted.
        p->Rehacer();
        p->sello = VersionFichas();
    }
    return p->Cubre(g, a) && d >= 0 && d < p->dias && p->Cuenta(g, d, a) == 0;
}

} // namespace

int DiaMenosCargado(int x)
{
    const int32_t* rejilla = RejillaProf(ProfEf(S(x)));
    if (!rejilla)
        return 0;
    const int h2 = H2();
    int mejor = 0;
    int menor = h2;
    for (int d = 0; d < NumDias; ++d) {
        // Free cells hold a negative value: their sign bits counted.
        const int32_t* dia = rejilla + d * h2;
        uint32_t libres = 0;
        for (int c = 0; c < h2; ++c)
            libres += static_cast<uint32_t>(dia[c]) >> 31;
        const int n = h2 - static_cast<int>(libres);
        if (n < menor) {
            menor = n;
            mejor = d;
        }
    }
    return mejor;
}

namespace {

// The grids of the groups, teachers and rooms side by side, made once per
// run, else per scope (neither the entities nor their grids change within
// one): the evaluation reads them here instead of from each entity's record.
struct RejillasAmbito {
    uint64_t sello = 0;
    std::vector<int32_t*> tablas[3];
    int32_t* De(int k, int i) const
    {
        return static_cast<size_t>(i) < tablas[k].size() ? tablas[k][static_cast<size_t>(i)] : nullptr;
    }
    int32_t* Grup(int i) const
    {
        assert(De(0, i) == RejillaGrup(i)); // the run changed the entities
        return De(0, i);
    }
    int32_t* Prof(int i) const
    {
        assert(De(1, i) == RejillaProf(i));
        return De(1, i);
    }
    int32_t* Aula(int i) const
    {
        assert(De(2, i) == RejillaAula(i));
        return De(2, i);
    }
};
const RejillasAmbito& RejillasActuales()
{
    static RejillasAmbito r;
    if (r.sello != SelloMarcas()) [[unlikely]] {
        const EntidadHorario* listas[3] = {ListaGrup, ListaProf, ListaAula};
        const int cuentas[3] = {NumGrup, NumProf, NumAula};
        for (int k = 0; k < 3; ++k) {
            r.tablas[k].clear();
            for (int i = 0; listas[k] && i < cuentas[k]; ++i)
                r.tablas[k].push_back(listas[k][i].Ocupacion);
        }
        r.sello = SelloMarcas();
    }
    return r;
}

// Cells of a teacher's day holding a session other than a 'G' one.
int ContarCargaDia(const int32_t* rejilla, int base, int h2)
{
    int n = 0;
    for (int c = base; c < base + h2; ++c) {
        if (rejilla[c] >= 0 && Ficha(rejilla[c]).tipo != 'G')
            ++n;
    }
    return n;
}

// The same, outside a run: the count holds while no session is put into or
// taken from the teacher's grid, so the other candidates of the day, and the
// other rings of the search that meet the same teacher that day, read it back.
int CargaDiaGuardada(int t, int d, const int32_t* rejilla, int base, int h2)
{
    struct CuentaMaximo {
        const int32_t* rejilla = nullptr;
        int dia = -1;
        uint32_t epoca = 0, cambios = 0, version = 0;
        int n = 0;
    };
    static CuentaMaximo cuentas[64];
    CuentaMaximo& cuenta = cuentas[(static_cast<unsigned>(t) * 7u + static_cast<unsigned>(d)) & 63u];
    const uint32_t cambios = CambiosProf(t);
    if (cuenta.rejilla != rejilla || cuenta.dia != d || cuenta.epoca != EpocaIndices() || cuenta.cambios != cambios ||
        cuenta.version != VersionFichas())
        cuenta = CuentaMaximo{rejilla, d, EpocaIndices(), cambios, VersionFichas(), ContarCargaDia(rejilla, base, h2)};
    return cuenta.n;
}

// BuscarChoques within a scope already open.
int ChoquesEnAmbito(int xi, int hueco, int32_t* lista, int pref)
{
    Sesion& x = S(xi);
    const RejillasAmbito& rejillas = RejillasActuales();
    const int h2 = H2();
    const int d = hueco / h2;
    const int h = hueco % h2;
    const int len = x.Duracion;
    const int base = d * h2;

    // The same subject for the group that day.
    if (x.TIPO != 'G') {
        const int32_t* rejilla = nullptr;
        bool ausente = false;
        if (x.Grup < PATRON && x.GrupReasig >= PATRON) {
            rejilla = rejillas.Grup(x.Grup);
            ausente = SinAsignaturaEnDia(x.Grup, d, x.Asig);
        } else if (x.Prof < PATRON && x.ProfReasig >= PATRON) {
            rejilla = rejillas.Prof(x.Prof);
        } else if (x.Aula < PATRON && x.AulaReasig >= PATRON) {
            rejilla = rejillas.Aula(x.Aula);
        }
#ifdef NDEBUG
        if (ausente)
            rejilla = nullptr;
#endif
        if (rejilla) {
            int32_t anterior = -1;
            for (int c = base; c < base + h2; ++c) {
                const int32_t o = rejilla[c];
                if (o < 0 || o == anterior)
                    continue;
                anterior = o;
                // 0 go on, 1 decided, else a refusal
                auto decide = [&](int m) -> int {
                    const FichaSesion& y = Ficha(m);
                    if (y.asig != x.Asig || y.grup != x.Grup)
                        return 0;
                    assert(!ausente); // the counts missed a session of the day
                    if (y.tipo == 'B' && x.TIPO == 'B')
                        return 0;
                    if (y.duracion == len)
                        return CHOQUE_MISMA_ASIG;
                    // Its ring will have to leave; a fixed or locked one cannot.
                    if (S(m).Hueco >= 0 && Estorbo(lista, m))
                        return CHOQUE_FIJA;
                    return 1;
                };
                int r = 0;
                const FichaSesion& ocupante = Ficha(o);
                if (ocupante.asig == x.Asig) {
                    r = decide(o);
                } else if (ocupante.siguiente != o) { // alone, it has another subject
                    int m = ocupante.siguiente;
                    for (int pasos = 0; pasos <= UltimaSesion; ++pasos) {
                        r = decide(m);
                        if (r != 0 || m == o)
                            break;
                        m = Ficha(m).siguiente;
                    }
                }
                if (r > 1)
                    return r;
            }
        }
    }

    if (h + len > h2)
        return CHOQUE_FIN_DIA;

    const CortesAmbito& ca = CortesAmbitoActual();
    const int* cortes = ca.cortes;
    const int nc = ca.n;
    // A break strictly inside the session's cells, when it could avoid one
    // (h + len is within the day here, so len is below 64; a length below 1
    // has no cell inside).
    if (nc > 0 && len >= 1 && ((ca.cabe >> len) & 1) && (ca.enCorte & MascaraTramo(h + 1, h + len)))
        return CHOQUE_FIN_DIA;

    // A teacher changes building only at breaks.
    if (EdificioSoloEnCortes && x.Prof < PATRON && x.ProfReasig >= PATRON) {
        const char edificio = Ficha(xi).edificioFila;
        const int32_t* rejilla = rejillas.Prof(x.Prof);
        if (edificio != 0 && edificio != ' ' && rejilla) {
            int inicio, fin;
            SegmentoDe(h, cortes, nc, inicio, fin);
            int32_t anterior = -1;
            for (int c = base + inicio; c < base + fin; ++c) {
                const int32_t o = rejilla[c];
                if (o < 0 || o == anterior)
                    continue;
                anterior = o;
                const Sesion& y = S(o);
                if (y.Prof == x.Prof && y.EDIFICIO != 0 && y.EDIFICIO != ' ' && y.EDIFICIO != edificio) {
                    if (Estorbo(lista, o))
                        return CHOQUE_FIJA;
                }
            }
        }
    }

    // The cells the session would take. Its teacher and room are chosen, when
    // open, only at the last cell, after their grids were read for it.
    const int32_t* rGrup = rejillas.Grup(Primero(x.GrupReasig, x.Grup));
    const int32_t* rProf = rejillas.Prof(ProfEf(x));
    const int32_t* rAula = rejillas.Aula(AulaEf(x));
    int libres = 0;
    int profElegido = -1;
    const int ultima = hueco + len - 1;
    for (int c = hueco; c <= ultima; ++c) {
        if (rGrup && rGrup[c] >= 0) {
            if (Estorbo(lista, rGrup[c]))
                return CHOQUE_FIJA;
        }
        if (rProf) {
            const int32_t o = rProf[c];
            if (o >= 0) {
                bool nuevo = false;
                if (Estorbo(lista, o, &nuevo))
                    return CHOQUE_FIJA;
                if (nuevo && Ficha(o).tipo != 'G')
                    libres += Ficha(o).duracion;
            }
        } else if (x.ProfReasig >= PATRON && x.Prof == PATRON && x.ProfElegido >= PATRON && c == ultima) {
            const int r = ElegirProfesor(xi, hueco, lista, libres, profElegido);
            if (r)
                return r;
        }
        if (rAula) {
            if (rAula[c] >= 0 && Estorbo(lista, rAula[c]))
                return CHOQUE_FIJA;
        } else if (x.AulaReasig >= PATRON && x.Aula == PATRON && x.AulaElegida >= PATRON && c == ultima) {
            const int r = ElegirAula(xi, hueco, pref, profElegido);
            if (r)
                return r;
        }
    }

    // The teacher's daily maximum.
    if (x.TIPO != 'G') {
        const int t = ProfEf(x);
        const int32_t* rejilla = rejillas.Prof(t);
        if (rejilla) {
            int n;
            CargaDiariaProf* carga = CargaProf;
            if (carga && carga->sello != VersionFichas()) {
                // The table was rebuilt, or records rewritten, since it was counted.
                carga->Rehacer();
                carga->sello = VersionFichas();
            }
            if (carga && carga->Cubre(t, d)) {
                // Kept by every put and take of the run.
                n = carga->Cuenta(t, d);
                assert(n == ContarCargaDia(rejilla, base, h2));
            } else {
                n = CargaDiaGuardada(t, d, rejilla, base, h2);
            }
            if (2 * ListaProf[t].MAXHDIA < n + len - libres)
                return CHOQUE_MAX_DIA;
        }
    }
    return Entradas(lista);
}

} // namespace

int BuscarChoques(int xi, int hueco, int32_t* lista, int pref)
{
    AmbitoIndices ambito;
    return ChoquesEnAmbito(xi, hueco, lista, pref);
}

int CumplePonderacion(int xi, int hueco, int nivel)
{
    const Sesion& x = S(xi);
    const int g = x.Grup;
    if (nivel == 0 || g >= PATRON || g >= NumGrup || !PonderacionesGrup || PonderacionesGrup[g] == 2)
        return 1;
    const int factor = PonderacionesGrup[g];
    const int h2 = H2();
    const int d = hueco / h2;
    const int h = hueco % h2;
    const int base = d * h2;
    AmbitoIndices ambito;
    const int32_t* rejilla = ListaGrup[g].Ocupacion;
    const char* cuadro = ListaGrup[g].Cuadro;
    const AnilloIgnorado propio(xi);
    int w = 0, u = 0;
    for (int c = base; c < base + h2; ++c) {
        if (propio.Ocupa(rejilla[c]))
            w += PondAsig(S(rejilla[c]).Asig);
        if (cuadro[c] < 'x')
            ++u;
    }
    const int pond = PondAsig(x.Asig);
    if (x.Duracion * pond + w > factor * u)
        return 0;
    int lim = factor * h2 / 5;
    if (lim == 0)
        lim = NumHoras;
    const bool pesada = pond > 3;
    const bool ligera = pond < 3;
    switch (AsigPonderacionAlta) {
    case 'P':
        if ((pesada && h > lim) || (ligera && h < lim))
            return 0;
        break;
    case 'F':
        if ((pesada && h < h2 - lim) || (ligera && h > h2 - lim))
            return 0;
        break;
    case 'A': {
        const int vecinos[2] = {h > 0 ? h - 1 : -1, h < h2 - 1 ? h + 1 : -1};
        for (int v : vecinos) {
            if (v < 0 || !propio.Ocupa(rejilla[base + v]))
                continue;
            const int pv = PondAsig(S(rejilla[base + v]).Asig);
            if ((pesada && pv > 3) || (ligera && pv < 3))
                return 0;
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

int CumpleContiguidad(int xi, int hueco, int nivel)
{
    if (nivel == 0)
        return 1;
    AmbitoIndices ambito;
    const Sesion& x = S(xi);
    const int h2 = H2();
    const int d = hueco / h2;
    const int h = hueco % h2;
    const int len = x.Duracion;
    const AnilloIgnorado propio(xi);
    int resultado = 1;

    const int t = ProfEf(x);
    const int32_t* rejilla = RejillaProf(t);
    // A session without a teacher has no teacher's day to keep together.
    if (rejilla) {
        const int* cortes;
        const int nc = CortesDelAmbito(cortes);
        // The teacher's week as bits of each day (a day has at most 40
        // cells): the cells another ring takes, with their count and reach
        // per day. They hold, for a run (else a scope), until a session is
        // put into or taken from the teacher's grid or the table is rebuilt;
        // only the days x touches are counted again with x.
        struct Semana {
            const int32_t* rejilla = nullptr;
            uint64_t sello = 0;
            uint32_t version = 0, cambios = 0;
            int anillo = -2;
            uint64_t otro[7];
            CuentaDia cuenta[7];
            int ocupadas = 0, huecos = 0; // over the week
        };
        static std::vector<Semana> semanas; // by teacher
        if (semanas.size() <= static_cast<size_t>(t))
            semanas.resize(std::max(t + 1, NumProf));
        Semana& semana = semanas[t];
        const int anillo = propio.colocada ? xi : -1;
        const int dias = std::min<int>(NumDias, 7);
        if (semana.rejilla != rejilla || semana.sello != SelloMarcas() || semana.version != VersionFichas() ||
            semana.cambios != CambiosProf(t) || semana.anillo != anillo) {
            for (int dd = 0; dd < dias; ++dd) {
                semana.otro[dd] = 0;
                for (int k = 0; k < h2; ++k) {
                    if (propio.Ocupa(rejilla[dd * h2 + k]))
                        semana.otro[dd] |= uint64_t{1} << k;
                }
                semana.cuenta[dd] = ContarDia(semana.otro[dd], cortes, nc);
            }
            semana.ocupadas = semana.huecos = 0;
            for (int dd = 0; dd < dias; ++dd) {
                semana.ocupadas += semana.cuenta[dd].ocupadas;
                semana.huecos += semana.cuenta[dd].alcance - semana.cuenta[dd].ocupadas;
            }
            semana.rejilla = rejilla;
            semana.sello = SelloMarcas();
            semana.version = VersionFichas();
            semana.cambios = CambiosProf(t);
            semana.anillo = anillo;
        }
        const uint64_t* otro = semana.otro;

        // Occupied cells and gaps of the day before x comes.
        const int huecosAntes = semana.cuenta[d].alcance - semana.cuenta[d].ocupadas;
        const int delDia = semana.cuenta[d].ocupadas;
        if (delDia > 0) {
            int xInicio = 0, xFin = h2;
            SegmentoDe(h, cortes, nc, xInicio, xFin);
            // Alone in its segment on a day the teacher already teaches.
            {
                int inicio = 0;
                for (int i = 0; i <= nc; ++i) {
                    if (inicio == xInicio && (otro[d] & MascaraTramo(inicio, cortes[i])) == 0)
                        return 0;
                    inicio = cortes[i];
                }
            }
            // The week's sums, with only the days x touches counted again.
            int totalSemana = semana.ocupadas, huecosDespues = semana.huecos;
            int otrosDias = semana.huecos - huecosAntes;
            int primerDia = 0, ultimoDia = dias - 1;
            if (hueco >= 0) {
                primerDia = hueco / h2;
                ultimoDia = len > 0 ? std::min(ultimoDia, (hueco + len - 1) / h2) : -1;
            }
            for (int dd = primerDia; dd <= ultimoDia; ++dd) {
                const int inicioDia = dd * h2;
                const int desde = std::max(hueco, inicioDia) - inicioDia;
                const int hasta = std::min(hueco + len, inicioDia + h2) - inicioDia;
                if (desde >= hasta)
                    continue;
                const CuentaDia antes = semana.cuenta[dd];
                const CuentaDia cuenta = ContarDia(otro[dd] | MascaraTramo(desde, hasta), cortes, nc);
                totalSemana += cuenta.ocupadas - antes.ocupadas;
                const int cambio = (cuenta.alcance - cuenta.ocupadas) - (antes.alcance - antes.ocupadas);
                huecosDespues += cambio;
                if (dd != d)
                    otrosDias += cambio;
            }
            const int comparar = huecosAntes + otrosDias;
            if (nivel == CONTIGUIDAD_ESTRICTA && huecosDespues > 0)
                return 0;
            const int carga = CargasProf && t < NumProf ? CargasProf[t] : 0;
            if (carga - totalSemana < (Contiguidad - nivel) * 4 + huecosDespues)
                resultado = 0;
            if (nivel == 2 && huecosDespues < comparar)
                resultado = 1;
            if (nivel == 1 && huecosDespues <= comparar)
                resultado = 1;
        }
    }

    // A session with a half period pairs up with another half period.
    if ((len & 1) && x.Grup < PATRON && x.Grup < NumGrup) {
        const int32_t* g = ListaGrup[x.Grup].Ocupacion;
        const int base = d * h2;
        const bool izquierda = (h & 1) && h - 1 >= 0 && propio.Ocupa(g[base + h - 1]) && !propio.Ocupa(g[base + h]);
        const int f = h + len;
        const bool derecha = (f & 1) && f < h2 && propio.Ocupa(g[base + f]) && !propio.Ocupa(g[base + f - 1]);
        resultado = izquierda || derecha ? 1 : 0;
    }
    return resultado;
}

int ComprobarDiasLibres(const int32_t* ocupacion, const char* codigos, int hueco, char marca, int duracion)
{
    if (!ocupacion || !codigos)
        return 1;
    const int h2 = H2();
    const int fin = hueco + (duracion > 0 ? duracion : 1);
    for (int k = 0; k < 10; ++k) {
        const char* c = codigos + 4 * k;
        if (c[0] == '\0')
            break;
        if (c[0] < '1' || c[0] > '9' || c[1] < marca)
            continue;
        const int n = c[0] - '0';
        const int desde = std::max(0, c[2] - '0');
        const int hasta = std::min(c[3] - '0', h2);
        int diasLibres = 0;
        for (int d = 0; d < NumDias; ++d) {
            const int a = d * h2 + desde;
            const int b = d * h2 + hasta;
            if (a < b && a < fin && hueco < b)
                continue; // the session stands in this window
            bool libre = true;
            for (int cc = a; cc < b && libre; ++cc)
                libre = ocupacion[cc] < 0;
            diasLibres += libre;
        }
        if (diasLibres < n)
            return 0;
    }
    return 1;
}

namespace {

// What the preference test answers from the marks alone, before the grids
// are read: a refusal, 2, 1, or 1 unless an entity's day-count code with
// the mark 'z', 'x' or 'p' is broken.
enum : uint8_t { PREF_NO = 1, PREF_O, PREF_SI, PREF_DIAS_Z, PREF_DIAS_X, PREF_DIAS_P };

// The entities a session's marks come from: its group, teacher and room.
struct EntidadesSesion {
    const EntidadHorario* e[3];
    EntidadesSesion(int g, int p, int a)
        : e{g < NumGrup ? &ListaGrup[g] : nullptr, p < NumProf ? &ListaProf[p] : nullptr,
            a < NumAula ? &ListaAula[a] : nullptr}
    {
    }
};

// The limit of the prohibitions in force.
char LimitePreferencias() { return Prohibiciones ? 'p' : 'x'; }

// The marks of an entity's day (its codes written over them), or of a row's
// codes, as bits of the day's cells: an 'o', a mark above 'o', a mark above
// the limit of the prohibitions.
using MascarasDia = AnilloDirecto::MascarasDia;

// The masks of cells [desde, hasta) of one day, `marca(c)` the mark of cell c.
template <class Marca>
MascarasDia MascarasDe(Marca marca, int desde, int hasta, char limite)
{
    MascarasDia m{0, 0, 0};
    for (int c = desde; c < hasta; ++c) {
        const char v = marca(c);
        const uint64_t bit = uint64_t{1} << c;
        m.o |= v == 'o' ? bit : 0;
        m.sobreO |= v > 'o' ? bit : 0;
        m.sobreLimite |= v > limite ? bit : 0;
    }
    return m;
}

// The mark of cell c of day dd from a row's codes, and from an entity's
// marks with its codes written over them.
inline char MarcaFila(const FilaAsig* f, int dd, int c) { return MarcaConCodigos('.', f->PREF, dd, c, 0); }
inline char MarcaEntidad(const EntidadHorario* e, int dd, int c, int h2)
{
    const char base = e->Cuadro[dd * h2 + c];
    return e->PREF[0] ? MarcaConCodigos(base, e->PREF, dd, c, 1) : base;
}

// What the preference test answers from the masks of day d of a session's
// sources (group, teacher, room, row; null for one without marks) over the
// session's cells. A mark above the limit anywhere refuses the slot before
// anything else is asked (forbidden marks before an 'o' elsewhere can
// accept it); of the row only its 'o' counts besides.
[[gnu::always_inline]] inline uint8_t CodigoDeDia(const MascarasDia* const (&fuentes)[4], int d, uint64_t celdas,
                                                  bool conCodigos, int nivel)
{
    MascarasDia vistas{0, 0, 0};
    if (const MascarasDia* fila = fuentes[3]) {
        if (fila[d].sobreLimite & celdas)
            return PREF_NO;
        vistas.o = fila[d].o;
    }
    for (int k = 0; k < 3; ++k) {
        if (const MascarasDia* m = fuentes[k]) {
            vistas.o |= m[d].o;
            vistas.sobreO |= m[d].sobreO;
            vistas.sobreLimite |= m[d].sobreLimite;
        }
    }
    if (vistas.sobreLimite & celdas)
        return PREF_NO;
    // An entity without codes has no day-count code to break.
    auto diasLibres = [&](uint8_t codigo) -> uint8_t { return conCodigos ? codigo : uint8_t{PREF_SI}; };
    if (!Prohibiciones)
        return diasLibres(PREF_DIAS_Z);
    if (vistas.o & celdas)
        return PREF_O;
    if (nivel == 0)
        return diasLibres(PREF_DIAS_X);
    if (vistas.sobreO & celdas)
        return PREF_NO;
    return diasLibres(PREF_DIAS_P);
}

// Where a session's marks come from: its row's codes (when it has any) and
// its group's, teacher's and room's marks with their codes (`conCodigos`:
// some of them has codes, so day-count codes to test).
using FuentesMarcas = AnilloDirecto::Fuentes;

FuentesMarcas FuentesDe(int xi, int g, int p, int a)
{
    FuentesMarcas fu{-1, nullptr, {}, {}, false, 0, {}};
    const Sesion& x = S(xi);
    // Within a scope the summary says whether the row has codes, without
    // reading the row.
    if (indices::profundidad == 0 || Ficha(xi).filaConPref) {
        const FilaAsig* f = ObtenerFilaAsig(x.FilaAsig);
        if (f && f->PREF[0]) {
            fu.fila = x.FilaAsig;
            fu.f = f;
        }
    }
    const EntidadesSesion sesion(g, p, a);
    const int indices[3] = {g, p, a};
    for (int k = 0; k < 3; ++k) {
        const EntidadHorario* e = sesion.e[k];
        if (!e)
            continue;
        fu.conCodigos = fu.conCodigos || e->PREF[0];
        if (e->Cuadro) {
            fu.e[k] = e;
            fu.i[k] = indices[k];
        }
    }
    return fu;
}

// The cells a session of `duracion` half periods takes from hueco on, within
// its day, as bits of the day.
uint64_t CeldasDe(int hueco, int duracion, int h2)
{
    const int h = hueco % h2;
    const int fin = std::min(h + duracion, h2);
    return h < fin ? MascaraTramo(h, fin) : 0;
}

// The answer from the marks read cell by cell, where no masks are kept.
[[gnu::noinline]] uint8_t PreferenciasPorMarcas(int xi, int hueco, int nivel, int g, int p, int a)
{
    const FuentesMarcas fu = FuentesDe(xi, g, p, a);
    const int h2 = H2();
    const int d = hueco / h2;
    const int h = hueco % h2;
    const int duracion = S(xi).Duracion;
    const int fin = std::min(h + duracion, h2);
    const char limite = LimitePreferencias();
    MascarasDia dia[4];
    const MascarasDia* fuentes[4] = {};
    if (const FilaAsig* f = fu.f) {
        dia[3] = MascarasDe([&](int c) { return MarcaFila(f, d, c); }, h, fin, limite);
        fuentes[3] = &dia[3];
    }
    for (int k = 0; k < 3; ++k) {
        if (const EntidadHorario* e = fu.e[k]) {
            dia[k] = MascarasDe([&](int c) { return MarcaEntidad(e, d, c, h2); }, h, fin, limite);
            fuentes[k] = &dia[k];
        }
    }
    return CodigoDeDia(fuentes, 0, CeldasDe(hueco, duracion, h2), fu.conCodigos, nivel);
}

// The masks of every group, teacher, room and row, made on first use while
// the marks hold (a run, else a scope) under one limit.
struct TablaMascaras {
    uint64_t sello = 0;
    char limite = 0;
    int dias = 0, h2 = 0;
    uint32_t version = 1; // changes whenever a mask may have moved or gone
    struct Tipo {
        std::vector<uint64_t> sellos; // by entity: the stamp its masks were made under
        std::vector<MascarasDia> mascaras; // by entity and day
    } tipos[4]; // groups, teachers, rooms, rows

    // Sets the table for the marks in use; what was made before goes.
    void Vigente(char lim)
    {
        const uint64_t actual = SelloMarcas();
        if (sello == actual && limite == lim && dias == NumDias && h2 == H2()) [[likely]]
            return;
        // A stamp no entity holds: every entity is made again on its next use.
        sello = actual;
        limite = lim;
        dias = NumDias;
        h2 = H2();
        for (Tipo& t : tipos)
            t.sellos.clear();
        ++version;
    }
    // Makes the masks of every day of entity i of a kind when they are not;
    // `marca(dd, c)` the mark of cell c of day dd.
    template <class Marca>
    void Hacer(int tipo, int i, Marca marca)
    {
        Tipo& t = tipos[tipo];
        const size_t k = static_cast<size_t>(i);
        if (k >= t.sellos.size()) {
            t.sellos.resize(k + 1, ~uint64_t{0});
            t.mascaras.resize((k + 1) * static_cast<size_t>(dias));
            ++version;
        }
        if (t.sellos[k] != sello) [[unlikely]] {
            MascarasDia* m = t.mascaras.data() + k * static_cast<size_t>(dias);
            for (int dd = 0; dd < dias; ++dd)
                m[dd] = MascarasDe([&](int c) { return marca(dd, c); }, 0, h2, limite);
            t.sellos[k] = sello;
        }
    }
    // The masks of entity i of a kind, which were made for the marks in force.
    const MascarasDia* Hechas(int tipo, int i) const
    {
        const Tipo& t = tipos[tipo];
        assert(static_cast<size_t>(i) < t.sellos.size() && t.sellos[static_cast<size_t>(i)] == sello);
        return t.mascaras.data() + static_cast<size_t>(i) * static_cast<size_t>(dias);
    }
} mascaras;

// The masks of every day of the sources' marks, found again when the table
// moved since they were.
void MascarasDeFuentes(FuentesMarcas& fu)
{
    if (fu.version == mascaras.version) [[likely]]
        return;
    const int h2 = H2();
    // All made before any is found: making one source's masks may move another's.
    if (const FilaAsig* f = fu.f)
        mascaras.Hacer(3, fu.fila, [f](int dd, int c) { return MarcaFila(f, dd, c); });
    for (int k = 0; k < 3; ++k) {
        if (const EntidadHorario* e = fu.e[k])
            mascaras.Hacer(k, fu.i[k], [e, h2](int dd, int c) { return MarcaEntidad(e, dd, c, h2); });
    }
    fu.mascaras[3] = fu.f ? mascaras.Hechas(3, fu.fila) : nullptr;
    for (int k = 0; k < 3; ++k)
        fu.mascaras[k] = fu.e[k] ? mascaras.Hechas(k, fu.i[k]) : nullptr;
    fu.version = mascaras.version;
}

// PreferenciasPorMarcas from the masks of the marks in force (Vigente): the
// same answer.
uint8_t CodigoPorMascaras(FuentesMarcas& fu, int hueco, int duracion, int nivel)
{
    MascarasDeFuentes(fu);
    const int h2 = H2();
    return CodigoDeDia(fu.mascaras, hueco / h2, CeldasDe(hueco, duracion, h2), fu.conCodigos, nivel);
}

// No day-count code of the entities with mark `marca` or above is broken.
[[gnu::noinline]] bool DiasLibresDeEntidades(int g, int p, int a, int hueco, char marca, int duracion)
{
    const EntidadesSesion entidades(g, p, a);
    for (const EntidadHorario* e : entidades.e) {
        if (e && e->PREF[0] && !ComprobarDiasLibres(e->Ocupacion, e->PREF, hueco, marca, duracion))
            return false;
    }
    return true;
}

// What a code of the marks answers: the day-count codes read the grids.
int CumpleCodigo(uint8_t codigo, int g, int p, int a, int hueco, int duracion)
{
    if (codigo == PREF_SI)
        return 1;
    if (codigo == PREF_NO)
        return 0;
    if (codigo == PREF_O)
        return 2;
    const char marca = codigo == PREF_DIAS_Z ? 'z' : codigo == PREF_DIAS_X ? 'x' : 'p';
    return DiasLibresDeEntidades(g, p, a, hueco, marca, duracion) ? 1 : 0;
}

} // namespace

int CumplePreferencias(int xi, int hueco, int nivel)
{
    const Sesion& x = S(xi);
    const int g = GrupEf(x), p = ProfEf(x), a = AulaEf(x);
    // Within a scope the marks hold, so they are read as masks made once.
    uint8_t codigo;
    if (indices::profundidad > 0) {
        mascaras.Vigente(LimitePreferencias());
        FuentesMarcas fuentes = FuentesDe(xi, g, p, a);
        codigo = CodigoPorMascaras(fuentes, hueco, x.Duracion, nivel);
    } else {
        codigo = PreferenciasPorMarcas(xi, hueco, nivel, g, p, a);
    }
    // Masks that missed a change.
    assert(codigo == PreferenciasPorMarcas(xi, hueco, nivel, g, p, a));
    return CumpleCodigo(codigo, g, p, a, hueco, x.Duracion);
}


void AsentarEleccionesColocadas()
{
    std::erase_if(elecciones,
                  [](const EleccionAbierta& e) { return e.sesion > UltimaSesion || S(e.sesion).Hueco >= 0; });
}

void OlvidarEleccionesDelAnillo(int s)
{
    AmbitoIndices ambito;
    // No room can have been chosen for the ring and no teacher is held.
    if (elecciones.empty() && !Ficha(s).aulaAbierta)
        return;
    OlvidarAulasElegidas(s);
    DescartarEleccionesAjenas();
    OlvidarProfesoresElegidos(s);
}

namespace {


// The evaluation after its opening: the host's pump and the choices kept
// from an earlier candidate forgotten.
int EvaluarAbierta(int s, int hueco, int pond, int alt, int contig, int pref, int32_t* lista)
{
    AmbitoIndices ambito;
    std::fill(lista, lista + TAM_LISTA_DESPLAZAR, -1);
    // From here to the answer only this file writes the list.
    struct Curso {
        // An evaluation within another one (never within a search) keeps
        // the outer one's list for after.
        ListaEnCurso anterior;
        bool dentro = enCurso.lista != nullptr;
        explicit Curso(int32_t* l)
        {
            if (dentro)
                anterior = enCurso;
            EmpezarLista(l);
        }
        ~Curso()
        {
            if (dentro) {
                enCurso = anterior;
                MarcarPrimerosDiez(enCurso);
            } else {
                enCurso.lista = nullptr;
            }
        }
    } curso(lista);
    if (UsoAulas) {
        usuariosAulas.Vaciar([](int a) { UsoAulas[a * 3] = NINGUNO; },
                              [] {
                                  for (int a = 0; a < NumAula; ++a)
                                      UsoAulas[a * 3] = NINGUNO;
                              });
    }

    // Only the choice of an open room reads the rooms' users and the
    // teachers' pupils noted here, so a ring without one notes none.
    if (ModoColocar == 1 && Ficha(s).aulaAbierta) {
        ParaCadaMiembro(s, [&](int ai) {
            const Sesion& a = S(ai);
            if (a.Aula >= PATRON || a.Aula >= NumAula)
                return;
            int usuario;
            if (a.Prof < PATRON)
                usuario = a.Prof;
            else if (a.ProfElegido < PATRON)
                usuario = a.ProfElegido;
            else
                return;
            if (UsoAulas)
                AnotarUsuarioAula(a.Aula, usuario);
            ParaCadaMiembro(s, [&](int bi) {
                Sesion& b = S(bi);
                if (b.Aula == PATRON && (b.Prof == a.Prof || (a.ProfElegido < PATRON && b.ProfElegido == a.ProfElegido)))
                    b.AulaElegida = a.Aula;
            });
        });
        if (AlumnosProf) {
            alumnos.Vaciar([](int t) { AlumnosProf[t] = 0; },
                            [] { std::fill(AlumnosProf, AlumnosProf + NumProf, 0); });
            ParaCadaMiembro(s, [&](int ai) {
                const Sesion& a = S(ai);
                const int t = a.Prof < PATRON ? a.Prof : a.ProfElegido;
                if (t < PATRON && t < NumProf) {
                    AlumnosProf[t] += a.NumAlum;
                    alumnos.indices.push_back(t);
                }
            });
        }
    }

    int c = 0;
    bool fallo = false;
    ParaCadaMiembro(s, [&](int xi) {
        if (fallo)
            return;
        // The adjacent-day rule allows everything when not asked for.
        if (alt != 0 && !PermitidoDiasContiguos(&S(xi), hueco, true)) {
            fallo = true;
            return;
        }
        c = ChoquesEnAmbito(xi, hueco, lista, pref);
        // A condition at level 0 accepts everything.
        if (c == CHOQUE_MISMA_ASIG || c >= 10 || (pond != 0 && !CumplePonderacion(xi, hueco, pond)) ||
            (contig != 0 && !CumpleContiguidad(xi, hueco, contig)) || CumplePreferencias(xi, hueco, pref) == 0)
            fallo = true;
    });
    if (fallo) {
        OlvidarAulasElegidas(s);
        OlvidarProfesoresElegidos(s);
        return HUECO_RECHAZADO;
    }
    return c;
}

// The opening of every evaluation: the host's pump (once per candidate),
// and the open rooms and teachers chosen for an earlier candidate forgotten,
// as one kept would be tested here in place of the free ones.
void AbrirEvaluacion(int s)
{
    MostrarMemoria();
    if (!elecciones.empty() || Ficha(s).aulaAbierta)
        OlvidarEleccionesDelAnillo(s);
}

} // namespace

int EvaluarHueco(int s, int hueco, int pond, int alt, int contig, int pref, int32_t* lista)
{
    if (hueco == -1)
        return HUECO_RECHAZADO;
    AmbitoIndices ambito;
    AbrirEvaluacion(s);
    return EvaluarAbierta(s, hueco, pond, alt, contig, pref, lista);
}

AnilloDirecto::AnilloDirecto(int s) : s_(s)
{
    AmbitoIndices ambito;
    const FichaSesion& ficha = Ficha(s);
    abierto_ = ficha.aulaAbierta || ficha.profAbierto;
    if (abierto_)
        return;
    const RejillasAmbito& rejillas = RejillasActuales();
    mascaras.Vigente(LimitePreferencias());
    ParaCadaMiembro(s, [&](int xi) {
        const Sesion& x = S(xi);
        Miembro& m = n_ < MIEMBROS_DENTRO ? dentro_[n_] : fuera_.emplace_back();
        ++n_;
        m.numRejillas = 0;
        m.g = GrupEf(x);
        m.p = ProfEf(x);
        m.a = AulaEf(x);
        m.duracion = x.Duracion;
        for (const int32_t* r : {rejillas.Grup(Primero(x.GrupReasig, x.Grup)), rejillas.Prof(m.p), rejillas.Aula(m.a)}) {
            if (r)
                m.rejillas[m.numRejillas++] = r;
        }
        m.sesion = xi;
    });
}

bool AnilloDirecto::PreferenciasAdmiten(int hueco, int pref)
{
    // Most walks never get here: where the marks come from is found once,
    // for the first slot whose cells are free.
    if (!conFuentes_) {
        for (int k = 0; k < n_; ++k) {
            Miembro& m = En(k);
            m.fuentes = FuentesDe(m.sesion, m.g, m.p, m.a);
        }
        conFuentes_ = true;
    }
    for (int k = 0; k < n_; ++k) {
        Miembro& m = En(k);
        const uint8_t codigo = CodigoPorMascaras(m.fuentes, hueco, m.duracion, pref);
        assert(codigo == PreferenciasPorMarcas(m.sesion, hueco, pref, m.g, m.p, m.a));
        if (CumpleCodigo(codigo, m.g, m.p, m.a, hueco, m.duracion) == 0)
            return false;
    }
    return true;
}

bool AnilloDirecto::CeldaTomada(int hueco) const
{
    const int h2 = H2();
    const int h = hueco % h2;
    for (int k = 0; k < n_; ++k) {
        const Miembro& m = En(k);
        if (h + m.duracion > h2)
            return true;
        for (int j = 0; j < m.numRejillas; ++j) {
            const int32_t* r = m.rejillas[j];
            for (int c = hueco; c < hueco + m.duracion; ++c) {
                if (r[c] >= 0)
                    return true;
            }
        }
    }
    return false;
}

bool AnilloDirecto::Cabe(int hueco, int pond, int alt, int contig, int pref, int32_t* lista)
{
    if (hueco == -1)
        return false;
    if (abierto_) {
        AbrirEvaluacion(s_);
        return EvaluarAbierta(s_, hueco, pond, alt, contig, pref, lista) == 0;
    }
    // AbrirEvaluacion for a ring without an open room.
    MostrarMemoria();
    if (!elecciones.empty())
        OlvidarEleccionesDelAnillo(s_);
    // A taken cell or a refusing mark (the test that refuses most free
    // slots) settles it for a ring that chooses no teacher or room: nothing
    // else the evaluation would do outlives it (its list goes unread, the
    // next evaluation of the ring or the end of its walk forgets what it
    // chose, and the rooms' users are cleared by the next evaluation that
    // reads them).
    if (CeldaTomada(hueco) || !PreferenciasAdmiten(hueco, pref))
        return false;
    return EvaluarAbierta(s_, hueco, pond, alt, contig, pref, lista) == 0;
}
