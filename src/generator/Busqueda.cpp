#include "generator/Busqueda.h"

#include "generator/BaseGen.h"
#include "generator/ColocarAnillo.h"
#include "generator/CondicionesGen.h"
#include "generator/Evaluacion.h"
#include "generator/Generador.h"
#include "generator/IndicesBusqueda.h"
#include "generator/PropuestaCambios.h"
#include "model/Marcas.h"
#include "model/Ocupacion.h"
#include "model/Textos.h"
#include "platform/core/Reloj.h"
#include "platform/ui/Avisos.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>
#include <optional>
#include <unordered_map>
#include <memory>
#include <vector>

using namespace gen;

int32_t LimiteFramesBusqueda = 1 << 18;

namespace {

// Frames are reused from one search to the next, so the search allocates
// only while its deepest tree so far grows.
struct PoolFrames {
    std::vector<NodoRecurre*> libres;
    ~PoolFrames()
    {
        for (NodoRecurre* f : libres)
            delete[] f;
    }
};
std::vector<NodoRecurre*>& FramesLibres()
{
    static PoolFrames pool;
    return pool.libres;
}
int32_t framesEnUso = 0;

// The cells of a row's week where the ordering of candidate slots looks, by
// the classes of the row's marks in the order it visits them ('o', '.', 'a',
// 'd' from the end of the day, 'p', 'x'), at one step (1 or 2 cells); the
// free cells ascending, to be started at the day's random cell.
constexpr char CLASES_ORDEN[6] = {'o', '.', 'a', 'd', 'p', 'x'};
constexpr int INICIOS_ORDEN = 7 * 6 + 1;
struct OrdenFila {
    uint16_t* inicio; // per day and class, into celdas (INICIOS_ORDEN)
    int8_t* celdas;   // cell within the day (a day has at most 40)
};

// The position of a mark in CLASES_ORDEN; -1 for any other.
inline int8_t ClaseOrden(char marca)
{
    switch (marca) {
    case 'o': return 0;
    case '.': return 1;
    case 'a': return 2;
    case 'd': return 3;
    case 'p': return 4;
    case 'x': return 5;
    default: return -1;
    }
}

void PrepararOrden(const char* marcas, int paso, OrdenFila orden)
{
    const int h2 = H2();
    int n = 0;
    for (int d = 0; d < NumDias; ++d) {
        const char* m = marcas + d * h2;
        // The day's cells by class in one pass: counted, then laid out.
        int8_t clase[MAX_HUECOS];
        int cuenta[6] = {0, 0, 0, 0, 0, 0};
        for (int h = 0; h < h2; h += paso) {
            clase[h] = ClaseOrden(m[h]);
            if (clase[h] >= 0)
                ++cuenta[clase[h]];
        }
        int libre[6];
        for (int k = 0; k < 6; ++k) {
            orden.inicio[d * 6 + k] = static_cast<uint16_t>(n);
            libre[k] = n;
            n += cuenta[k];
        }
        // 'd' from the end of the day, the rest ascending.
        for (int h = 0; h < h2; h += paso) {
            const int k = clase[h];
            if (k < 0)
                continue;
            if (CLASES_ORDEN[k] == 'd')
                orden.celdas[libre[k] + --cuenta[k]] = static_cast<int8_t>(h);
            else
                orden.celdas[libre[k]++] = static_cast<int8_t>(h);
        }
    }
    orden.inicio[NumDias * 6] = static_cast<uint16_t>(n);
}

// Row marks of the current week, computed on first use; the rows of a
// connection share theirs (the row of each connection computed first).
struct CacheCuadros {
    std::vector<uint8_t> listo;
    std::unordered_map<int, int> filaConexion;
    std::vector<uint8_t> ordenListo; // two per row (steps 1 and 2), made on first use
    int dias = -1, horas = -1, filas = -1;
} cache;
// Their storage outlives the cache, so that a run does not fault it in
// again; a row is read only once it was written (listo, ordenListo), so it is
// never cleared.
struct Almacen {
    std::unique_ptr<char[]> marcas;
    std::unique_ptr<uint16_t[]> ordenes; // the rows' orders at step 1, then at step 2: starts and cells
    size_t filas = 0;
    // The week's cells take no more room than they need (the marks' rows in
    // whole blocks of sixteen).
    size_t pasoMarcas = 0;
    size_t pasoOrden = 0; // uint16_t per order
    void Asegurar(size_t n, int huecos)
    {
        const size_t paso = INICIOS_ORDEN + (static_cast<size_t>(huecos) + 1) / 2;
        const size_t marcasFila = (static_cast<size_t>(huecos) + 15) / 16 * 16;
        if (n <= filas && paso == pasoOrden && marcasFila == pasoMarcas)
            return;
        marcas.reset(new char[n * marcasFila]);
        ordenes.reset(new uint16_t[n * 2 * paso]);
        filas = n;
        pasoMarcas = marcasFila;
        pasoOrden = paso;
    }
    char* Marcas(size_t fila) const { return marcas.get() + fila * pasoMarcas; }
    OrdenFila Orden(size_t k) const
    {
        uint16_t* base = ordenes.get() + k * pasoOrden;
        return OrdenFila{base, reinterpret_cast<int8_t*>(base + INICIOS_ORDEN)};
    }
} almacen;

// What the searches of a run locked or freed since the last clearing; while
// no run tracks them, the first search of a placement clears everything.
struct Seguimiento {
    bool activo = false; // a run records every removal
    bool todo = true;    // the next clearing covers every session and room
    std::vector<int32_t> bloqueadas;
    RegistroAulas aulas; // rooms with freed cells (the model notes them)
} seguimiento;

void QuitarColocadosFrame(NodoRecurre* frame)
{
    for (int i = 0; i < NODOS_FRAME; ++i) {
        NodoRecurre& e = frame[i];
        if (e.Sesion >= 0 && e.HuecoNuevo >= 0)
            QuitarAnillo(e.Sesion, e.HuecoNuevo);
        if (e.Hijo)
            QuitarColocadosFrame(e.Hijo);
    }
}

void ReponerDesplazados(NodoRecurre* frame)
{
    for (int i = 0; i < NODOS_FRAME; ++i) {
        NodoRecurre& e = frame[i];
        if (e.Sesion >= 0 && e.HuecoAnterior >= 0) {
            ParaCadaMiembro(e.Sesion, [](int m) {
                S(m).ProfElegido = S(m).CopiaProfElegido;
                S(m).AulaElegida = S(m).CopiaAulaElegida;
            });
            PonerAnillo(e.Sesion, e.HuecoAnterior);
            // Back where it was, and no cell anywhere keeps a session that moved.
            assert(RejillasDelAnilloExactas(e.Sesion));
            DesbloquearAnillo(e.Sesion);
        }
        if (e.Hijo)
            ReponerDesplazados(e.Hijo);
    }
}

} // namespace

NodoRecurre* ReservarFrame(NodoRecurre* padre)
{
    if (framesEnUso >= LimiteFramesBusqueda)
        return nullptr;
    auto& libres = FramesLibres();
    NodoRecurre* frame;
    if (!libres.empty()) {
        frame = libres.back();
        libres.pop_back();
    } else {
        frame = new (std::nothrow) NodoRecurre[NODOS_FRAME];
        if (!frame)
            return nullptr;
    }
    for (int i = 0; i < NODOS_FRAME; ++i)
        frame[i] = NodoRecurre{-1, -1, -1, nullptr, padre};
    ++framesEnUso;
    MemoriaBusqueda += MEMORIA_FRAME;
    return frame;
}

void LiberarFrames(NodoRecurre* frame)
{
    if (!frame)
        return;
    for (int i = 0; i < NODOS_FRAME; ++i) {
        LiberarFrames(frame[i].Hijo);
        frame[i].Hijo = nullptr;
    }
    --framesEnUso;
    MemoriaBusqueda -= MEMORIA_FRAME;
    auto& libres = FramesLibres();
    try {
        libres.push_back(frame);
    } catch (const std::bad_alloc&) {
        delete[] frame;
    }
}

const char* CuadroFila(int fila)
{
    static char todoLibre[MAX_HUECOS];
    const int huecos = HuecosSemana();
    if (fila < 0 || fila >= NumFilasAsig || huecos > MAX_HUECOS) {
        std::memset(todoLibre, '.', sizeof todoLibre);
        return todoLibre;
    }
    if (cache.dias != NumDias || cache.horas != NumHoras || cache.filas != NumFilasAsig) {
        cache.dias = NumDias;
        cache.horas = NumHoras;
        cache.filas = NumFilasAsig;
        almacen.Asegurar(static_cast<size_t>(NumFilasAsig), huecos);
        cache.listo.assign(NumFilasAsig, 0);
        cache.filaConexion.clear();
        cache.ordenListo.assign(static_cast<size_t>(NumFilasAsig) * 2, 0);
    }
    if (!cache.listo[fila]) {
        // Every row at once, with the names looked up through one index.
        AmbitoConsultas consultas;
        for (int r = 0; r < NumFilasAsig; ++r) {
            if (cache.listo[r])
                continue;
            char* m = almacen.Marcas(static_cast<size_t>(r));
            const int ncon = ObtenerFilaAsig(r)->NCON;
            const auto otra = ncon != NINGUNO ? cache.filaConexion.find(ncon) : cache.filaConexion.end();
            if (otra != cache.filaConexion.end()) {
                std::memcpy(m, almacen.Marcas(static_cast<size_t>(otra->second)), almacen.pasoMarcas);
            } else {
                std::memset(m, '.', almacen.pasoMarcas);
                CalcularDisponibilidadAsig(r, m, 0);
                CalcularDisponibilidadAsig(r, m, 1);
                if (ncon != NINGUNO)
                    cache.filaConexion.emplace(ncon, r);
            }
            cache.listo[r] = 1;
        }
    }
    return almacen.Marcas(static_cast<size_t>(fila));
}

namespace {
uint32_t generacionCuadros = 0;
} // namespace

uint64_t selloMarcasEjecucion = 0;

void OlvidarCuadrosFilas()
{
    cache = CacheCuadros{};
    ++generacionCuadros;
    if (selloMarcasEjecucion)
        selloMarcasEjecucion = (uint64_t{1} << 32) | generacionCuadros;
}

bool CabeEnHueco(int s, int dia, int h)
{
    const Sesion& x = S(s);
    const int h2 = H2();
    if (x.NumBloque == 0)
        return h + x.Duracion <= h2;
    if (x.PosBloque == 1) {
        int total = x.Duracion;
        for (int i = AnilloSiguiente(s); i >= 0 && S(i).NumBloque == x.NumBloque; i = AnilloSiguiente(i))
            total += S(i).Duracion;
        return h + total <= h2;
    }
    if (x.PosBloque >= 2) {
        const int a = AnilloAnterior(s);
        if (a < 0 || a > UltimaSesion)
            return false;
        const Sesion& arriba = S(a);
        return arriba.Hueco >= 0 && arriba.Hueco / h2 == dia && arriba.Hueco % h2 + arriba.Duracion == h;
    }
    return true;
}

void BloquearAnillo(int s)
{
    ParaCadaMiembro(s, [](int m) {
        S(m).Flags |= FLAG_BLOQUEADA;
        FijarBloqueoFicha(m, true);
        seguimiento.bloqueadas.push_back(m);
    });
}

void SeguirEjecucion(bool activo)
{
    FichasDeEjecucion(activo);
    seguimiento.activo = activo;
    selloMarcasEjecucion = activo ? (uint64_t{1} << 32) | generacionCuadros : 0;
    seguimiento.todo = true;
    seguimiento.bloqueadas.clear();
    seguimiento.aulas.Vaciar();
    AulasConCeldasLiberadas = activo ? &seguimiento.aulas : nullptr;
}

AmbitoBusqueda::AmbitoBusqueda() : propio_(AulasConCeldasLiberadas == nullptr)
{
    if (propio_)
        AulasConCeldasLiberadas = &seguimiento.aulas;
}

AmbitoBusqueda::~AmbitoBusqueda()
{
    if (propio_)
        AulasConCeldasLiberadas = nullptr;
}

void PrepararBusqueda(bool primera)
{
    const bool todo = seguimiento.activo ? seguimiento.todo : primera;
    seguimiento.todo = false;
    Sesion* const tabla = ListaSesiones;
    constexpr uint8_t sinBloqueo = static_cast<uint8_t>(~FLAG_BLOQUEADA);
    if (todo) {
        for (int i = 0; i <= UltimaSesion; ++i) {
            tabla[i].Flags &= sinBloqueo;
            FijarBloqueoFicha(i, false);
        }
    } else {
        for (int32_t m : seguimiento.bloqueadas) {
            if (m <= UltimaSesion) {
                tabla[m].Flags &= sinBloqueo;
                FijarBloqueoFicha(m, false);
            }
        }
    }
    seguimiento.bloqueadas.clear();

    const int huecos = HuecosSemana();
    auto liberar = [huecos](int a) {
        int32_t* rejilla = ListaAula[a].Ocupacion;
        for (int c = 0; c < huecos; ++c) {
            if (rejilla[c] < 0)
                rejilla[c] = -1;
        }
    };
    if (todo) {
        for (int a = 0; a < NumAula; ++a)
            liberar(a);
    } else {
        for (int32_t a : seguimiento.aulas.lista) {
            if (a < NumAula)
                liberar(a);
        }
    }
    seguimiento.aulas.Vaciar();
}

void DesbloquearAnillo(int s)
{
    ParaCadaMiembro(s, [](int m) {
        S(m).Flags &= static_cast<uint8_t>(~FLAG_BLOQUEADA);
        FijarBloqueoFicha(m, false);
    });
}

void DeshacerFrame(NodoRecurre* frame)
{
    if (!frame)
        return;
    QuitarColocadosFrame(frame);
    ReponerDesplazados(frame);
}

namespace {

// The visiting order of a row's week at a step; made once per row and step
// while the row marks are kept.
OrdenFila OrdenDeFila(int fila, int paso)
{
    const char* marcas = CuadroFila(fila);
    if (fila < 0 || fila >= NumFilasAsig || HuecosSemana() > MAX_HUECOS) {
        static uint16_t inicio[INICIOS_ORDEN];
        static int8_t celdas[MAX_HUECOS];
        const OrdenFila suelta{inicio, celdas};
        PrepararOrden(marcas, paso, suelta);
        return suelta;
    }
    // By step, then row: a run that orders at one step only never touches
    // the other step's storage.
    const size_t k = (paso == 1 ? 0 : almacen.filas) + static_cast<size_t>(fila);
    const size_t listo = static_cast<size_t>(fila) * 2 + (paso == 1 ? 0 : 1);
    // CuadroFila made the storage for every row.
    if (!cache.ordenListo[listo]) {
        PrepararOrden(marcas, paso, almacen.Orden(k));
        cache.ordenListo[listo] = 1;
    }
    return almacen.Orden(k);
}

} // namespace

int OrdenarHuecos(int s, int32_t* lista)
{
    const int h2 = H2();
    const int total = HuecosSemana();
    for (int i = 0; i <= total; ++i)
        lista[i] = -1;
    int paso = 2;
    if (MediasHoras)
        paso = SesionesMitadHora || (S(s).Duracion & 1) ? 1 : 2;
    const OrdenFila orden = OrdenDeFila(S(s).FilaAsig, paso);
    int n = 0;
    // Outside a block a session fits wherever the day holds its length.
    const bool suelta = S(s).NumBloque == 0;
    const int duracion = S(s).Duracion;
    auto anadir = [&](int d, int desde, int hasta) {
        for (int i = desde; i < hasta; ++i) {
            const int c = orden.celdas[i];
            if (suelta ? c + duracion <= h2 : CabeEnHueco(s, d, c))
                lista[n++] = d * h2 + c;
        }
    };
    const int d0 = DiaMenosCargado(s);
    for (int k = 0; k < NumDias; ++k) {
        const int d = (d0 + k) % NumDias;
        const uint16_t* inicio = orden.inicio + d * 6;
        anadir(d, inicio[0], inicio[1]); // 'o'
        // The free cells from a random one of the day round to it.
        int r = core::Aleatorio(h2);
        if (r & 1)
            --r;
        int desdeR = inicio[1];
        while (desdeR < inicio[2] && orden.celdas[desdeR] < r)
            ++desdeR;
        anadir(d, desdeR, inicio[2]);
        anadir(d, inicio[1], desdeR);
        anadir(d, inicio[2], inicio[6]); // 'a', 'd', 'p', 'x'
    }
    return n;
}

int Recurre(NodoRecurre* frame, int profundidad, int pond, int alt, int contig, int pref)
{
    if (EstadoGenerar == 1)
        SesionActualGen = SESION_SIN_MEMORIA;
    bool exito[NODOS_FRAME];
    for (bool& e : exito)
        e = true;
    int32_t lista[MAX_HUECOS + 1];
    int32_t desplazar[TAM_LISTA_DESPLAZAR];
    const int memoriaLista = 2 * HuecosSemana();
    MemoriaBusqueda += memoriaLista;

    for (int i = 0; i < NODOS_FRAME; ++i) {
        NodoRecurre& e = frame[i];
        if (e.Sesion < 0)
            continue;
        if (i > 0 && !exito[i - 1]) {
            exito[i] = false;
            continue;
        }
        exito[i] = false;
        const int n = OrdenarHuecos(e.Sesion, lista);
        // At depth 0 only a direct fit is of use.
        std::optional<AnilloDirecto> directo;
        if (profundidad == 0)
            directo.emplace(e.Sesion);
        for (int k = 0; k < n; ++k) {
            if (EstadoGenerar != 0)
                break;
            // The entry's old slot is no candidate.
            const int c = lista[k];
            if (c < 0 || c == e.HuecoAnterior)
                continue;
            int r;
            if (directo)
                r = directo->Cabe(c, pond, alt, contig, pref, desplazar) ? 0 : HUECO_RECHAZADO;
            else
                r = EvaluarHueco(e.Sesion, c, pond, alt, contig, pref, desplazar);
            if (r == 0) {
                e.HuecoNuevo = c;
                int acepta = 1;
                if (profundidad == ProfundidadInicial && MostrarCambiosActivo)
                    acepta = MostrarCambios(frame);
                if (!acepta) {
                    e.HuecoNuevo = -1;
                    PulsadoParar();
                    continue;
                }
                if (!PonerAnillo(e.Sesion, c)) {
                    e.HuecoNuevo = -1;
                    continue;
                }
                BloquearAnillo(e.Sesion);
                exito[i] = true;
                break;
            }
            if (r < 1 || r > 9 || profundidad == 0)
                continue;

            NodoRecurre* hijo = ReservarFrame(frame);
            if (!hijo) {
                ui::AvisoMemoriaInsuficiente("EN RECURRE 2");
                EstadoGenerar = 2;
                SesionActualGen = SESION_SIN_MEMORIA;
                continue;
            }
            for (int k2 = 0; k2 < NODOS_FRAME; ++k2)
                hijo[k2].Sesion = desplazar[k2];
            for (int k2 = 0; k2 < NODOS_FRAME; ++k2) {
                NodoRecurre& d = hijo[k2];
                if (d.Sesion < 0)
                    continue;
                // The old slot comes from the record, before the ring leaves.
                d.HuecoAnterior = S(d.Sesion).Hueco;
                QuitarAnillo(d.Sesion, d.HuecoAnterior >= 0 ? d.HuecoAnterior : c);
                ParaCadaMiembro(d.Sesion, [](int m) {
                    S(m).CopiaProfElegido = S(m).ProfElegido;
                    S(m).CopiaAulaElegida = S(m).AulaElegida;
                });
            }
            if (!PonerAnillo(e.Sesion, c)) {
                DeshacerFrame(hijo);
                LiberarFrames(hijo);
                continue;
            }
            BloquearAnillo(e.Sesion);
            e.HuecoNuevo = c;
            e.Hijo = hijo;
            int t = Recurre(hijo, profundidad - 1, pond, alt, contig, pref);
            if (profundidad == ProfundidadInicial && t == 1 && MostrarCambiosActivo)
                t = MostrarCambios(frame);
            if (t == 1) {
                exito[i] = true;
                break;
            }
            QuitarAnillo(e.Sesion, c);
            DesbloquearAnillo(e.Sesion);
            DeshacerFrame(hijo);
            LiberarFrames(hijo);
            e.Hijo = nullptr;
            e.HuecoNuevo = -1;
        }
        // A ring left unplaced keeps no teacher or room chosen for a slot it
        // did not take (the last candidate, or the one a stop cut short).
        if (!exito[i])
            OlvidarEleccionesDelAnillo(e.Sesion);
    }
    MemoriaBusqueda -= memoriaLista;
    for (bool e : exito) {
        if (!e)
            return 0;
    }
    return 1;
}
