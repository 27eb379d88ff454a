#include "solution/Trabajadores.h"

#include "model/Ocupacion.h"
#include "model/Textos.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

int CuentaDe(const EntidadHorario* lista)
{
    if (!lista)
        return -1;
    if (lista == ListaProf)
        return NumProf;
    if (lista == ListaGrup)
        return NumGrup;
    if (lista == ListaAula)
        return NumAula;
    return -1;
}

// Calls f(session) for every session of the ring in the cell; the index of
// the session found there, -1 when the cell holds none.
template <class F>
int ParaAnilloEnCelda(const EntidadHorario* lista, int entidad, int dia, int mediaHora, F f)
{
    const int s = SesionEnCelda(lista, entidad, dia, mediaHora);
    if (s >= 0)
        RecorrerAnillo(s, [&](int m) {
            f(ListaSesiones[m]);
            return true;
        });
    return s;
}

// The fixed and marked flags are saved with the solution: a session whose
// flags change makes the solution modified, so that closing asks first.
void CambiarFlags(Sesion& x, uint8_t flags)
{
    if (x.Flags == flags)
        return;
    x.Flags = flags;
    SolucionModificada = 1;
}

// Gives every session of the ring of s the flags (flags AND lock) OR valor.
void FijarFlagsAnillo(int s, uint8_t valor)
{
    RecorrerAnillo(s, [&](int m) {
        Sesion& x = ListaSesiones[m];
        CambiarFlags(x, static_cast<uint8_t>((x.Flags & FLAG_BLOQUEADA) | valor));
        return true;
    });
}

// Toggles bit `bit` on every session of the ring in the cell, each its own.
// When the cell's session has the other bit, that bit is toggled on the ring
// first, so that the two states exclude each other.
void ConmutarBit(const EntidadHorario* lista, int entidad, int dia, int mediaHora, uint8_t bit,
                 uint8_t otro)
{
    const int s = SesionEnCelda(lista, entidad, dia, mediaHora);
    if (s < 0)
        return;
    auto conmutar = [s](uint8_t b) {
        RecorrerAnillo(s, [b](int m) {
            CambiarFlags(ListaSesiones[m], static_cast<uint8_t>(ListaSesiones[m].Flags ^ b));
            return true;
        });
    };
    // One step only: a session both fixed and marked would bounce between
    // the two toggles for ever.
    if (ListaSesiones[s].Flags & otro)
        conmutar(otro);
    conmutar(bit);
}

void ExtenderBit(const EntidadHorario* lista, int entidad, int dia, int mediaHora, uint8_t bit)
{
    const int s = SesionEnCelda(lista, entidad, dia, mediaHora);
    if (s < 0)
        return;
    const uint8_t valor = ListaSesiones[s].Flags & bit;
    const int32_t* rejilla = lista[entidad].Ocupacion;
    const int huecos = HuecosSemana();
    for (int c = 0; c < huecos; ++c) {
        if (rejilla[c] >= 0 && SesionEnTabla(rejilla[c]))
            FijarFlagsAnillo(rejilla[c], valor);
    }
}

void CuentaAsigProf(int s, int signo)
{
    if (!SesionEnTabla(s))
        return;
    const Sesion& x = ListaSesiones[s];
    if (x.Prof != PATRON && x.Prof != NINGUNO)
        return;
    // The counter counts groups of a row given to a teacher: another placed
    // session of the row with that teacher, outside this ring, keeps it.
    const int ultima = UltimaSesionValida();
    for (int i = 0; i <= ultima; ++i) {
        const Sesion& o = ListaSesiones[i];
        if (i != s && o.Hueco != LIBRE && o.ProfElegido == x.ProfElegido && o.FilaAsig == x.FilaAsig &&
            !MismoAnillo(s, i))
            return;
    }
    if (!ListaAsigProf || x.FilaAsigProf < 0 || x.FilaAsigProf >= NumAsigProf)
        return;
    FilaAsigProf& d = ListaAsigProf[x.FilaAsigProf];
    for (int k = 0; k < 10; ++k) {
        PNumLista = &NumProf;
        if (BuscarEntidad(ListaProf, d.PR[k], -1) != x.ProfElegido)
            continue;
        d.Asignados[k] = static_cast<uint8_t>(std::clamp(d.Asignados[k] + signo, 0, 255));
        return;
    }
}

// Bounded Windows-1252 text of a fixed field.
} // namespace

bool AnilloColocadoEntero(int s, int hueco)
{
    const int huecos = HuecosSemana();
    bool completo = true;
    RecorrerAnillo(s, [&](int m) {
        const Sesion& x = ListaSesiones[m];
        completo = x.Hueco == hueco;
        const struct {
            const EntidadHorario* lista;
            int cuenta;
            int e;
        } usadas[3] = {{ListaGrup, NumGrup, GrupSesion(&x)}, {ListaProf, NumProf, ProfSesion(&x)},
                       {ListaAula, NumAula, AulaSesion(&x)}};
        for (const auto& u : usadas) {
            if (u.e < 0 || u.e >= u.cuenta || !u.lista[u.e].Ocupacion)
                continue;
            // A cell of a group, teacher or room that two sessions of the ring
            // share holds the first one placed: the ring stands there too.
            for (int c = hueco; c < hueco + x.Duracion && completo; ++c) {
                const int o = c < huecos ? u.lista[u.e].Ocupacion[c] : -1;
                completo = o == m || (o >= 0 && MismoAnillo(m, o));
            }
        }
        return completo;
    });
    return completo;
}

bool PonerAnilloEntero(int s, int hueco) { return PonerAnillo(s, hueco) && AnilloColocadoEntero(s, hueco); }

int SesionEnCelda(const EntidadHorario* lista, int entidad, int dia, int mediaHora)
{
    const int cuenta = CuentaDe(lista);
    if (entidad < 0 || entidad >= cuenta || !lista[entidad].Ocupacion)
        return -1;
    if (dia < 0 || dia >= NumDias || mediaHora < 0 || mediaHora >= 2 * NumHoras)
        return -1;
    const int s = lista[entidad].Ocupacion[dia * 2 * NumHoras + mediaHora];
    return SesionEnTabla(s) ? s : -1;
}

void FijarSesion(const EntidadHorario* lista, int entidad, int dia, int mediaHora)
{
    ConmutarBit(lista, entidad, dia, mediaHora, FLAG_FIJA, FLAG_MARCADA);
}

void MarcarSesion(const EntidadHorario* lista, int entidad, int dia, int mediaHora)
{
    ConmutarBit(lista, entidad, dia, mediaHora, FLAG_MARCADA, FLAG_FIJA);
}

void FijarTodo(const EntidadHorario* lista, int entidad, int dia, int mediaHora)
{
    ExtenderBit(lista, entidad, dia, mediaHora, FLAG_FIJA);
}

void MarcarTodo(const EntidadHorario* lista, int entidad, int dia, int mediaHora)
{
    ExtenderBit(lista, entidad, dia, mediaHora, FLAG_MARCADA);
}

void FijarHorario(const EntidadHorario* lista, int entidad, int dia, int mediaHora)
{
    const int s = SesionEnCelda(lista, entidad, dia, mediaHora);
    if (s < 0)
        return;
    const uint8_t valor = ListaSesiones[s].Flags & FLAG_FIJA;
    const int ultima = UltimaSesionValida();
    for (int i = 0; i <= ultima; ++i) {
        Sesion& x = ListaSesiones[i];
        if (x.Hueco != LIBRE)
            CambiarFlags(x, static_cast<uint8_t>((x.Flags & FLAG_BLOQUEADA) | valor));
    }
}

void CuentaAnilloAsigProf(int s, int signo)
{
    // Sessions of one ring that share a row and a chosen teacher are one group.
    std::vector<int> vistos;
    RecorrerAnillo(s, [&](int m) {
        bool repetido = false;
        for (size_t k = 0; k < vistos.size() && !repetido; ++k) {
            const Sesion& a = ListaSesiones[vistos[k]];
            repetido = a.FilaAsig == ListaSesiones[m].FilaAsig && a.ProfElegido == ListaSesiones[m].ProfElegido;
        }
        if (!repetido) {
            vistos.push_back(m);
            CuentaAsigProf(m, signo);
        }
        return true;
    });
}

void QuitarDeCelda(const EntidadHorario* lista, int entidad, int dia, int mediaHora)
{
    const int s = SesionEnCelda(lista, entidad, dia, mediaHora);
    if (s >= 0) {
        SolucionModificada = 1;
        RecorrerAnillo(s, [](int m) {
            ListaSesiones[m].Flags = 0;
            return true;
        });
        QuitarAnillo(s, dia * 2 * NumHoras + mediaHora);
        CuentaAnilloAsigProf(s, -1);
        SeleccionarSesion(s);
        return;
    }
    if (CuentaDe(lista) < 0 || dia < 0 || dia >= NumDias || mediaHora < 0 || mediaHora >= 2 * NumHoras)
        return;
    const int t = BuscarTextoCelda(dia, mediaHora, lista, entidad);
    if (t < 0)
        return;
    SeleccionarTexto(t);
    TextoCelda* registro = ObtenerTextoCelda(t);
    std::memset(registro, 0, sizeof *registro);
    registro->Hueco = LIBRE;
    // The texts are saved with the solution: taking one out is a change.
    SolucionModificada = 1;
}

void QuitarCuentaAsigProf(int s) { CuentaAsigProf(s, -1); }
void PonerCuentaAsigProf(int s) { CuentaAsigProf(s, +1); }

void SeleccionarTexto(int t)
{
    const TextoCelda* registro = t >= 0 ? ObtenerTextoCelda(t) : nullptr;
    if (!registro) {
        PosTextoEditado = -1;
        PosicionEditada[0] = '\0';
        return;
    }
    SesionEditada = -1;
    TextoCeldaEditado = *registro;
    PosTextoEditado = registro->Hueco;
    TextoPosicion(registro->Hueco, PosicionEditada, sizeof PosicionEditada);
    const std::string linea = core::Formatear(
        "Grup: %s  Prof: %s  Aula: %s  Texto: %s  (%s)", TextoCampo(registro->Grup).c_str(),
        TextoCampo(registro->Prof).c_str(), TextoCampo(registro->Aula).c_str(), TextoCampo(registro->Lineas[0]).c_str(),
        PosicionEditada);
    TextoPanelSeleccion(linea.c_str());
}

int NuevoTextoCelda()
{
    for (int i = 0; i < NumTextosCelda; ++i) {
        TextoCelda* t = ObtenerTextoCelda(i);
        if (t && t->Hueco == LIBRE) {
            std::memset(t, 0, sizeof *t);
            t->Hueco = LIBRE;
            return i;
        }
    }
    return -1;
}

void QuitarTextosTapados()
{
    const int huecos = HuecosSemana();
    for (int i = 0; i < NumTextosCelda; ++i) {
        TextoCelda* t = ObtenerTextoCelda(i);
        if (!t || t->Hueco == LIBRE || t->Hueco < 0 || t->Hueco >= huecos)
            continue;
        int e[3];
        EntidadesDeTexto(*t, e[1], e[0], e[2]);
        const EntidadHorario* listas[3] = {ListaProf, ListaGrup, ListaAula};
        for (int k = 0; k < 3; ++k) {
            if (e[k] < 0 || !listas[k][e[k]].Ocupacion || listas[k][e[k]].Ocupacion[t->Hueco] < 0)
                continue;
            std::memset(t, 0, sizeof *t);
            t->Hueco = LIBRE;
            SolucionModificada = 1;
            break;
        }
    }
}

int InicioBloqueConexion(int i)
{
    if (i < 0)
        return i;
    auto conexion = [](int s) {
        const Sesion* x = ObtenerSesion(s);
        const FilaAsig* f = x ? ObtenerFilaAsig(x->FilaAsig) : nullptr;
        return f ? static_cast<int>(f->NCON) : static_cast<int>(NINGUNO);
    };
    const int n = conexion(i);
    const Sesion* x = ObtenerSesion(i);
    const int a = x ? x->Hueco : LIBRE;
    int j = i - 1;
    if (j < 0 || n == NINGUNO)
        return j;
    while (j >= 0 && conexion(j) == n && ListaSesiones[j].Hueco == a)
        --j;
    return j;
}
