#include "model/Ocupacion.h"

#include "model/Marcas.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <tuple>

namespace {

int Primero(int a, int b) { return a < PATRON ? a : b; }

// The grid of entity i of a kind; null when i is no entity in use or it has none.
int32_t* Rejilla(EntidadHorario* lista, int cuenta, int capacidad, int i)
{
    if (!lista || i < 0 || i >= std::min(cuenta, capacidad))
        return nullptr;
    return lista[i].Ocupacion;
}
int32_t* RejillaGrup(int i) { return Rejilla(ListaGrup, NumGrup, MaxGrup, i); }
int32_t* RejillaProf(int i) { return Rejilla(ListaProf, NumProf, MaxProf, i); }
int32_t* RejillaAula(int i) { return Rejilla(ListaAula, NumAula, MaxAula, i); }

int Ultima() { return UltimaSesionValida(); }
bool EnTabla(int i) { return SesionEnTabla(i); }

int HuecosDia() { return 2 * NumHoras; }

// Clears every cell of [desde, hasta) in the grid that holds the session;
// a teacher's grid (prof >= 0) tells the daily counts.
[[gnu::always_inline]] inline void LimpiarCeldas(int32_t* rejilla, int desde, int hasta, int indice, int32_t valor,
                                                 int prof = -1)
{
    if (!rejilla)
        return;
    CargaDiariaProf* const carga = prof >= 0 ? CargaProf : nullptr;
    for (int c = desde; c < hasta; ++c) {
        if (rejilla[c] == indice) {
            rejilla[c] = valor;
            if (carga)
                carga->Anotar(prof, c, indice, -1);
        }
    }
}

// Notes that a placement or removal may write teacher t's grid.
[[gnu::noinline]] void AnotarCambioProfNuevo(int t)
{
    if (t < 0 || t >= MaxProf)
        return;
    CambiosPorProf.resize(static_cast<size_t>(std::max(MaxProf, t + 1)), 0);
    CambiosPorProf[t] = CambiosRejillas;
}
inline void AnotarCambioProf(int t)
{
    if (static_cast<size_t>(t) < CambiosPorProf.size())
        CambiosPorProf[t] = CambiosRejillas;
    else if (t >= 0 && t < MaxProf)
        AnotarCambioProfNuevo(t);
}

} // namespace

RegistroAulas* AulasConCeldasLiberadas = nullptr;
uint32_t CambiosRejillas = 0;
std::vector<uint32_t> CambiosPorProf;
int32_t* ContadorSinColocar = nullptr;
PresenciaAsignaturas* PresenciaAsig = nullptr;
CargaDiariaProf* CargaProf = nullptr;

void CargaDiariaProf::Rehacer()
{
    profs = std::max(std::min(NumProf, MaxProf), 0);
    dias = std::max(NumDias, 0);
    huecosDia = HuecosDia();
    celdas.assign(static_cast<size_t>(profs) * dias, 0);
    if (!ListaProf)
        return;
    for (int t = 0; t < profs; ++t) {
        const int32_t* r = ListaProf[t].Ocupacion;
        if (!r)
            continue;
        for (int c = 0; c < huecosDia * dias; ++c) {
            if (r[c] >= 0 && r[c] < MaxSesiones)
                Anotar(t, c, r[c], 1);
        }
    }
}

void PresenciaAsignaturas::Rehacer()
{
    grupos = std::max(NumGrup, 0);
    dias = std::max(NumDias, 0);
    asigs = std::max(NumNomAsg, 0);
    huecosDia = HuecosDia();
    cuentas.assign(static_cast<size_t>(grupos) * dias * asigs, 0);
    for (int i = 0; i <= Ultima(); ++i)
        Anotar(&ListaSesiones[i], 1);
}

void PresenciaAsignaturas::AnotarDias(const Sesion* s, int delta)
{
    const int primero = s->Hueco / huecosDia;
    const int ultimo = std::min((s->Hueco + std::max<int>(s->Duracion, 1) - 1) / huecosDia, dias - 1);
    for (int d = primero; d <= ultimo; ++d)
        cuentas[(static_cast<size_t>(s->Grup) * dias + d) * asigs + s->Asig] += delta;
}

int GrupSesion(const Sesion* s) { return Primero(s->GrupReasig, Primero(s->Grup, NINGUNO)); }

int ProfSesion(const Sesion* s)
{
    return Primero(s->ProfReasig, Primero(s->Prof, Primero(s->ProfElegido, NINGUNO)));
}

int AulaSesion(const Sesion* s)
{
    return Primero(s->AulaReasig, Primero(s->Aula, Primero(s->AulaElegida, NINGUNO)));
}

int PonerSesion(Sesion* s, int indice, int hueco, bool estricto)
{
    if (!s || !EnTabla(indice))
        return 0;
    const int huecos = HuecosSemana();
    // A slot outside the week is refused before anything changes.
    if (hueco < 0 || hueco >= huecos)
        return 0;
    ++CambiosRejillas;
    const int prof = ProfSesion(s);
    AnotarCambioProf(prof);
    if (ContadorSinColocar && s->Hueco == LIBRE)
        --*ContadorSinColocar;
    if (PresenciaAsig)
        PresenciaAsig->Anotar(s, -1);
    s->Hueco = hueco;
    if (PresenciaAsig)
        PresenciaAsig->Anotar(s, 1);
    int32_t* rejillas[3] = {RejillaGrup(GrupSesion(s)), RejillaProf(prof), RejillaAula(AulaSesion(s))};
    CargaDiariaProf* const carga = CargaProf;
    // The grids' writes cannot change the session's length.
    const int fin = hueco + s->Duracion;
    for (int c = hueco; c < fin; ++c) {
        for (int k = 0; k < 3; ++k) {
            int32_t* r = rejillas[k];
            if (!r)
                continue;
            // Cells past the week count as taken.
            if (c < huecos && r[c] < 0) {
                r[c] = indice;
                if (k == 1 && carga)
                    carga->Anotar(prof, c, indice, 1);
            } else if (estricto) {
                QuitarAnillo(indice, hueco);
                return 0;
            }
        }
    }
    return 1;
}

int PonerAnillo(int indice, int hueco)
{
    SolucionModificada = 1;
    int menor = indice;
    RecorrerAnillo(indice, [&](int m) {
        menor = std::min(menor, m);
        return true;
    });
    if (!EnTabla(menor))
        return 0;
    int resultado = 1;
    bool primero = true;
    RecorrerAnillo(menor, [&](int m) {
        const int r = PonerSesion(&ListaSesiones[m], m, hueco, primero);
        if (primero && !r) {
            resultado = 0;
            return false;
        }
        primero = false;
        return true;
    });
    return resultado;
}

int QuitarSesion(Sesion* s, int indice, int hueco, int celda)
{
    if (!s)
        return -1;
    ++CambiosRejillas;
    AnotarCambioProf(s->ProfReasig);
    AnotarCambioProf(Primero(s->Prof, s->ProfElegido));
    const int inicio = s->Hueco;
    if (ContadorSinColocar && s->Hueco != LIBRE)
        ++*ContadorSinColocar;
    if (PresenciaAsig)
        PresenciaAsig->Anotar(s, -1);
    s->Hueco = LIBRE;
    // Integer division truncates: a slot just below 0 (an unplaced session's
    // -1) still names the first day.
    const int dia = hueco / HuecosDia();
    if (dia < 0 || dia >= NumDias)
        return -1;

    // A placed session stands in its grids only from its start slot over its
    // length, so a start within the day narrows the cells to look at; any
    // other start leaves the whole day to search.
    int desde = dia * HuecosDia();
    int hasta = (dia + 1) * HuecosDia();
    if (inicio >= desde && inicio < hasta) {
        desde = inicio;
        hasta = std::min(hasta, inicio + std::max<int>(s->Duracion, 0));
    }
    // The grids the session is cleared from, in order: its group, its
    // reassigned teacher, its teacher (or the chosen one), its reassigned
    // room, its room (or the chosen one).
    int32_t* const limpiar[5] = {RejillaGrup(Primero(s->GrupReasig, s->Grup)), RejillaProf(s->ProfReasig),
                                 RejillaProf(Primero(s->Prof, s->ProfElegido)), RejillaAula(s->AulaReasig),
                                 RejillaAula(Primero(s->Aula, s->AulaElegida))};
    // The first cell is where the walk below would stop, found in any grid.
    if (celda == -1 && desde < hasta && limpiar[0] && limpiar[0][desde] == indice)
        celda = desde;
    if (celda == -1) {
        // Any grid the session may stand in, the ones it is not cleared from too.
        int32_t* rejillas[] = {RejillaGrup(s->GrupReasig), RejillaGrup(s->Grup),
                               RejillaProf(s->ProfReasig), RejillaProf(s->Prof),
                               RejillaProf(s->ProfElegido), RejillaAula(s->AulaReasig),
                               RejillaAula(s->Aula),       RejillaAula(s->AulaElegida)};
        for (int c = desde; c < hasta && celda == -1; ++c) {
            for (int32_t* r : rejillas) {
                if (r && r[c] == indice) {
                    celda = c;
                    break;
                }
            }
        }
        if (celda == -1)
            return -1;
    }

    if (AulasConCeldasLiberadas) {
        if (limpiar[3])
            AulasConCeldasLiberadas->Anotar(s->AulaReasig);
        if (limpiar[4])
            AulasConCeldasLiberadas->Anotar(Primero(s->Aula, s->AulaElegida));
    }
    LimpiarCeldas(limpiar[0], desde, hasta, indice, LIBRE);
    LimpiarCeldas(limpiar[1], desde, hasta, indice, LIBERADO, s->ProfReasig);
    LimpiarCeldas(limpiar[2], desde, hasta, indice, LIBERADO, Primero(s->Prof, s->ProfElegido));
    for (int k = 3; k < 5; ++k)
        LimpiarCeldas(limpiar[k], desde, hasta, indice, LIBERADO);
    return celda;
}

int QuitarAnillo(int indice, int hueco)
{
    int resultado = -1;
    RecorrerAnillo(indice, [&](int m) {
        resultado = QuitarSesion(&ListaSesiones[m], m, hueco, resultado);
        return true;
    });
    SolucionModificada = 1;
    return resultado;
}

namespace {

// What CoincideSesion compares besides the place.
auto CamposIguales(const Sesion& s)
{
    return std::make_tuple(s.Asig, s.Grup, s.Prof, s.Aula, s.Duracion, s.NumAlum, s.TIPO);
}

} // namespace

int CoincideSesion(const Sesion* s, const Sesion* t)
{
    return s->Hueco == LIBRE && CamposIguales(*s) == CamposIguales(*t) ? 1 : 0;
}

namespace {

// A signed value as an unsigned one of the same order.
constexpr uint64_t Ordenado(int64_t v) { return static_cast<uint64_t>(v) ^ (uint64_t{1} << 63); }
constexpr uint64_t Ordenado32(int32_t v) { return static_cast<uint32_t>(v) ^ 0x80000000u; }

IndiceSesionesIguales::Clave ClaveDe(const Sesion& s)
{
    // Subject and group, teacher and room, then length, pupils and TIPO: in
    // the order and with the signs of CamposIguales.
    return {Ordenado32(s.Asig) << 32 | Ordenado32(s.Grup), Ordenado32(s.Prof) << 32 | Ordenado32(s.Aula),
            Ordenado(static_cast<int64_t>(s.Duracion) * (int64_t{1} << 40) +
                     static_cast<int64_t>(s.NumAlum) * 256 + static_cast<signed char>(s.TIPO))};
}

} // namespace

void IndiceSesionesIguales::Hacer()
{
    const int n = Ultima() + 1;
    std::vector<std::pair<Clave, int32_t>> todas(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        todas[static_cast<size_t>(i)] = {ClaveDe(ListaSesiones[i]), i};
    // By the fields, then by index: the order of a stable sort by the fields.
    std::sort(todas.begin(), todas.end());
    orden.resize(todas.size());
    claves.resize(todas.size());
    for (size_t k = 0; k < todas.size(); ++k) {
        claves[k] = todas[k].first;
        orden[k] = todas[k].second;
        assert(k == 0 || CamposIguales(ListaSesiones[orden[k - 1]]) <= CamposIguales(ListaSesiones[orden[k]]));
    }
}

void IndiceSesionesIguales::Iguales(const Sesion& plantilla, const int32_t*& desde, const int32_t*& hasta) const
{
    const auto rango = std::equal_range(claves.begin(), claves.end(), ClaveDe(plantilla));
    desde = orden.data() + (rango.first - claves.begin());
    hasta = orden.data() + (rango.second - claves.begin());
}

int BuscarAnilloLibre(const Sesion* plantillas, int* salida, int n, const IndiceSesionesIguales* indice)
{
    for (int k = 0; k <= n; ++k)
        salida[k] = -1;
    if (n < 1)
        return 0;
    const int ultima = Ultima();
    // Only sessions equal to the first template can pass its test.
    const int32_t* desde = nullptr;
    const int32_t* hasta = nullptr;
    if (indice)
        indice->Iguales(plantillas[0], desde, hasta);
    const int total = indice ? static_cast<int>(hasta - desde) : ultima + 1;
    for (int k = 0; k < total; ++k) {
        const int i = indice ? desde[k] : k;
        if (i > ultima || !CoincideSesion(&ListaSesiones[i], &plantillas[0]))
            continue;
        int miembros = 0;
        int menor = i;
        const bool cerrado = RecorrerAnillo(i, [&](int m) {
            ++miembros;
            menor = std::min(menor, m);
            return true;
        });
        // A broken ring is no ring to fill.
        if (!cerrado || miembros != n || menor + n - 1 > ultima)
            continue;
        // Each template pairs with one member only.
        std::fill_n(salida, n, -1);
        bool completo = true;
        for (int m = menor; m < menor + n && completo; ++m) {
            completo = false;
            for (int t = 0; t < n; ++t) {
                if (salida[t] == -1 && CoincideSesion(&ListaSesiones[m], &plantillas[t])) {
                    salida[t] = m;
                    completo = true;
                    break;
                }
            }
        }
        if (completo)
            return 1;
    }
    std::fill_n(salida, n, -1);
    return 0;
}

int MismoAnillo(int a, int b)
{
    if (a < 0 || b < 0)
        return 0;
    bool encontrado = false;
    RecorrerAnillo(a, [&](int m) {
        encontrado = m == b;
        return !encontrado;
    });
    return encontrado ? 1 : 0;
}

namespace {

// Every taken cell of the grid holds a placed session that uses it (its grid
// of that kind is this one) and covers the cell.
bool RejillaSinRestos(const int32_t* rejilla, int (*usada)(const Sesion*), int entidad)
{
    if (!rejilla)
        return true;
    for (int c = 0; c < HuecosSemana(); ++c) {
        const int v = rejilla[c];
        if (v < 0)
            continue;
        if (!EnTabla(v))
            return false;
        const Sesion& x = ListaSesiones[v];
        if (x.Hueco < 0 || c < x.Hueco || c >= x.Hueco + x.Duracion || usada(&x) != entidad)
            return false;
    }
    return true;
}

} // namespace

bool RejillasDelAnilloExactas(int s)
{
    bool exactas = true;
    RecorrerAnillo(s, [&](int m) {
        const Sesion& x = ListaSesiones[m];
        const int grupos[2] = {x.Grup, x.GrupReasig};
        const int profs[3] = {x.Prof, x.ProfReasig, x.ProfElegido};
        const int aulas[3] = {x.Aula, x.AulaReasig, x.AulaElegida};
        for (int g : grupos)
            exactas = exactas && RejillaSinRestos(RejillaGrup(g), GrupSesion, g);
        for (int p : profs)
            exactas = exactas && RejillaSinRestos(RejillaProf(p), ProfSesion, p);
        for (int a : aulas)
            exactas = exactas && RejillaSinRestos(RejillaAula(a), AulaSesion, a);
        if (x.Hueco >= 0) {
            int32_t* propias[3] = {RejillaGrup(GrupSesion(&x)), RejillaProf(ProfSesion(&x)),
                                   RejillaAula(AulaSesion(&x))};
            for (int32_t* r : propias) {
                for (int c = x.Hueco; r && c < x.Hueco + x.Duracion && exactas; ++c)
                    exactas = c < HuecosSemana() && r[c] >= 0;
            }
        }
        return exactas;
    });
    return exactas;
}

int PermitidoDiasContiguos(const Sesion* s, int hueco, bool estricto)
{
    if (!estricto)
        return 1;
    const FilaAsig* fila = ObtenerFilaAsig(s->FilaAsig);
    if (!fila)
        return 1;
    const size_t largo = strnlen(fila->SESI, sizeof fila->SESI);
    const int n = static_cast<int>(largo - std::count(fila->SESI, fila->SESI + largo, MEDIO));
    if (n == 1 || NumDias - n < n - 1 || s->TIPO == 'G' || s->TIPO == 'B')
        return 1;

    int32_t* rejilla = nullptr;
    if (GrupSesion(s) != NINGUNO)
        rejilla = RejillaGrup(GrupSesion(s));
    else if (ProfSesion(s) != NINGUNO)
        rejilla = RejillaProf(ProfSesion(s));
    else if (AulaSesion(s) != NINGUNO)
        rejilla = RejillaAula(AulaSesion(s));
    if (!rejilla)
        return 1;

    auto tieneAsignatura = [&](int dia) {
        for (int c = dia * HuecosDia(); c < (dia + 1) * HuecosDia(); ++c) {
            bool esta = false;
            RecorrerAnillo(rejilla[c], [&](int m) {
                esta = ListaSesiones[m].Asig == s->Asig && ListaSesiones[m].Grup == s->Grup;
                return !esta;
            });
            if (esta)
                return true;
        }
        return false;
    };
    if (hueco < 0 || hueco >= HuecosSemana())
        return 1;
    const int d = hueco / HuecosDia();
    const bool prev = d > 0 && tieneAsignatura(d - 1);
    const bool prev2 = d > 1 && tieneAsignatura(d - 2);
    const bool next = d < NumDias - 1 && tieneAsignatura(d + 1);
    const bool next2 = d + 2 < NumDias && tieneAsignatura(d + 2);

    if (NumDias - n > n - 1)
        return prev || next ? 0 : 1;
    if ((prev && prev2) || (next && next2) || (prev && next))
        return 0;
    return 1;
}
