/*
 * Rebuilds the session table of an open solution from the current data and puts back what the old
 * solution held. Regenerar saves the whole solution in a CopiaSolucion, turns each old session
 * into a name-based record and back so its indexes follow the current data, publishes the result
 * through SesionesAnteriores, then runs Numerar and Apila; when they fail, the saved copy is put
 * back. On success DevolverAnillos moves each old ring onto a free matching new one,
 * DevolverConexionesFlexibles does the same for flexible connections whose sessions did not
 * change, and the teacher distribution counters are counted again from every session.
 * SesionesAnteriores is non-null only during that run.
 */
#include "model/Regenerar.h"
#include "platform/core/Texto.h"

#include "model/Apila.h"
#include "model/Numerar.h"
#include "model/Ocupacion.h"
#include "model/SesionArchivo.h"
#include "model/Textos.h"
#include "platform/ui/Mensajes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

int32_t SolucionRegenerada = 0;
uint8_t SolucionAnteriorADatos = 0;
Sesion* SesionesAnteriores = nullptr;
int32_t UltimaSesionAnterior = -1;

namespace {

// Not zeroed: every element read is written first.
template <class T>
std::unique_ptr<T[]> Reservar(std::size_t n)
{
    // Gives null instead of throwing when memory runs out; Regenerar checks for that and shows its
    // out-of-memory message.
    return std::unique_ptr<T[]>(new (std::nothrow) T[n]);
}

void CopiarAbrev(char (&destino)[5], const char* abrev)
{
    core::CopiarTexto(destino, sizeof destino, abrev);
}

// The solution as it stood, to be put back when the data no longer organise.
class CopiaSolucion {
public:
    // Sizes each buffer from the current counts: one Sesion per index 0..UltimaSesion, one week of
    // cells per group, teacher and room in that order, and 10 bytes per distribution row. Guardar
    // and Restaurar walk these buffers with the counts they see at their own call, so those counts
    // and the week length must stay the same from this call to them.
    bool Reservar()
    {
        const int semana = HuecosSemana();
        sesiones_ = ::Reservar<Sesion>(static_cast<std::size_t>(std::max(UltimaSesion + 1, 0)) + 1);
        celdas_ = ::Reservar<int32_t>(static_cast<std::size_t>(NumGrup + NumProf + NumAula) * semana + 1);
        asignados_ = ::Reservar<uint8_t>(static_cast<std::size_t>(MaxAsigProf) * 10 + 1);
        return sesiones_ && celdas_ && asignados_;
    }

    void Guardar()
    {
        ultima_ = UltimaSesion;
        haySolucion_ = HaySolucion;
        for (int s = 0; s <= UltimaSesion; ++s)
            sesiones_[s] = *ObtenerSesion(s);
        RecorrerCeldas([](int32_t* celdas, int32_t* copia, int n) { std::copy(celdas, celdas + n, copia); });
        for (int q = 0; q < MaxAsigProf; ++q)
            std::memcpy(&asignados_[q * 10], ListaAsigProf[q].Asignados, 10);
    }

    void Restaurar()
    {
        // LimpiarSolucion runs before anything is written back, so nothing it resets can undo the
        // restored state.
        LimpiarSolucion(0);
        UltimaSesion = ultima_;
        HaySolucion = haySolucion_;
        for (int s = 0; s <= ultima_; ++s)
            *ObtenerSesion(s) = sesiones_[s];
        RecorrerCeldas([](int32_t* celdas, int32_t* copia, int n) { std::copy(copia, copia + n, celdas); });
        for (int q = 0; q < MaxAsigProf; ++q)
            std::memcpy(ListaAsigProf[q].Asignados, &asignados_[q * 10], 10);
    }

private:
    // The copy pointer moves by a whole week for every entity, also for one whose grid is null, so
    // each entity's offset depends only on its position: with a 30-slot week, teacher 2 starts at
    // (NumGrup + 2) * 30.
    template <class F>
    void RecorrerCeldas(F f)
    {
        const int semana = HuecosSemana();
        int32_t* copia = celdas_.get();
        const struct {
            EntidadHorario* lista;
            int cuenta;
        } tipos[] = {{ListaGrup, NumGrup}, {ListaProf, NumProf}, {ListaAula, NumAula}};
        for (const auto& t : tipos) {
            for (int e = 0; e < t.cuenta; ++e, copia += semana) {
                if (t.lista[e].Ocupacion)
                    f(t.lista[e].Ocupacion, copia, semana);
            }
        }
    }

    std::unique_ptr<Sesion[]> sesiones_;
    std::unique_ptr<int32_t[]> celdas_;
    std::unique_ptr<uint8_t[]> asignados_;
    int32_t ultima_ = 0;
    uint8_t haySolucion_ = 0;
};

// Writes the session into its grids at its start slot, with no conflict
// test; a start outside the week leaves it unplaced.
void ColocarDirecto(int indice)
{
    Sesion* s = ObtenerSesion(indice);
    // Example: in a 30-slot week a session at slot 28 lasting 3 would end at 31, past the week, so
    // it becomes LIBRE and no cell is written. Any negative start, the TOMADA mark included, also
    // ends as LIBRE.
    if (s->Hueco < 0 || s->Hueco + s->Duracion > HuecosSemana()) {
        s->Hueco = LIBRE;
        return;
    }
    const int g = GrupSesion(s);
    const int p = ProfSesion(s);
    const int a = AulaSesion(s);
    // Each cell from the start slot for the duration gets the session index. An entity index
    // outside its list, or a null grid, is skipped on its own, so the other grids are still
    // written.
    for (int c = s->Hueco; c < s->Hueco + s->Duracion; ++c) {
        if (g >= 0 && g < NumGrup && ListaGrup[g].Ocupacion)
            ListaGrup[g].Ocupacion[c] = indice;
        if (p >= 0 && p < NumProf && ListaProf[p].Ocupacion)
            ListaProf[p].Ocupacion[c] = indice;
        if (a >= 0 && a < NumAula && ListaAula[a].Ocupacion)
            ListaAula[a].Ocupacion[c] = indice;
    }
}

// Members and lowest index of the ring of s in a table of sessions 0..ultima.
int MedirAnillo(const Sesion* tabla, int ultima, int s, int* menor)
{
    int n = 0;
    int actual = s;
    *menor = s;
    // Follows Siguiente from s and stops on the way back to s, on a link outside 0..ultima, or
    // once more steps than sessions have been taken, so a loop that never reaches s again still
    // ends. Example: 5→7→6→5 gives 3 with menor 5.
    do {
        ++n;
        *menor = std::min(*menor, actual);
        actual = tabla[actual].Siguiente;
    } while (actual != s && actual >= 0 && actual <= ultima && n <= ultima + 1);
    return n;
}

void DevolverAnillos()
{
    std::vector<int> salida;
    // A new session given back unplaced is no longer free to take: another
    // old ring of the same row would overwrite it and lose what it carries
    // (its reassignments). Marked apart until every ring is back.
    constexpr int32_t TOMADA = LIBRE - 1;
    std::vector<int> tomadas;
    // Only places change below, so the new sessions are indexed once.
    IndiceSesionesIguales iguales;
    iguales.Hacer();
    int s = 0;
    while (s <= UltimaSesionAnterior) {
        const Sesion& vieja = SesionesAnteriores[s];
        // An old session whose subject is not in the current data (the record lookup gave NINGUNO)
        // cannot be matched and is skipped one index at a time.
        if (vieja.Asig < 0 || vieja.Asig >= NumNomAsg) {
            ++s;
            continue;
        }
        // An old ring is read as consecutive sessions whose first links to its last, as
        // CopiarAnilloFlexible writes them. A session 10 with Siguiente 12 gives a ring of 3 (10,
        // 11, 12). A link to itself or to an earlier index counts as a ring of one.
        int n = vieja.Siguiente - s + 1;
        if (n < 1)
            n = 1;
        // A ring link past the last old session is not trusted.
        n = std::min(n, UltimaSesionAnterior - s + 1);
        const int inicio = s;
        // The index moves past the ring before the search, so a ring with no free new match is
        // dropped and not read again.
        s += n;
        // One entry per member plus one, all -1 to start; an entry still negative after the search
        // is a member with no new session and is skipped below.
        salida.assign(static_cast<std::size_t>(n) + 1, -1);
        if (!BuscarAnilloLibre(&SesionesAnteriores[inicio], salida.data(), n, &iguales))
            continue;
        for (int t = 0; t < n; ++t) {
            if (salida[t] < 0)
                continue;
            const Sesion& v = SesionesAnteriores[inicio + t];
            Sesion* nueva = ObtenerSesion(salida[t]);
            nueva->Hueco = v.Hueco;
            nueva->Flags = v.Flags;
            nueva->ProfElegido = v.ProfElegido;
            nueva->CopiaProfElegido = v.CopiaProfElegido;
            nueva->AulaElegida = v.AulaElegida;
            nueva->CopiaAulaElegida = v.CopiaAulaElegida;
            nueva->ProfReasig = v.ProfReasig;
            nueva->GrupReasig = v.GrupReasig;
            nueva->AulaReasig = v.AulaReasig;
            ColocarDirecto(salida[t]);
            // Covers both an old session that was unplaced and one whose slot no longer fits the
            // week, since ColocarDirecto leaves either LIBRE.
            if (nueva->Hueco == LIBRE) {
                nueva->Hueco = TOMADA;
                tomadas.push_back(salida[t]);
            }
        }
    }
    // Only after every ring is back do the marked sessions go back to LIBRE, so they leave this
    // function unplaced like any other.
    for (int t : tomadas)
        ObtenerSesion(t)->Hueco = LIBRE;
}

// Gives an empty abbreviation for an index outside the subject list, NINGUNO included.
const char* AbrevNomAsg(int i) { return (i >= 0 && i < NumNomAsg) ? ListaNomAsg[i].ABREV : ""; }

// Puts the old ring of a flexible connection over the new ring that matches
// its lowest member, when both have the same size and its place is free.
bool CopiarAnilloFlexible(int v, int t, int c)
{
    int menorNuevo = 0;
    int menorViejo = 0;
    const int n = MedirAnillo(ObtenerSesion(0), UltimaSesion, v, &menorNuevo);
    const int m = MedirAnillo(SesionesAnteriores, UltimaSesionAnterior, t, &menorViejo);
    // Both rings are taken as the n consecutive indexes from their lowest member, so each must fit
    // its table: with n = 3 and lowest new index 40, UltimaSesion must be at least 42.
    if (n != m || menorViejo + m - 1 > UltimaSesionAnterior || menorNuevo + n - 1 > UltimaSesion)
        return false;
    const Sesion& vieja = SesionesAnteriores[t];
    // The ring is refused when any placed new session of the same teacher starts at the slot where
    // old session t starts.
    for (int u = 0; u <= UltimaSesion; ++u) {
        const Sesion* s = ObtenerSesion(u);
        if (s->Hueco >= 0 && s->Prof == vieja.Prof && s->Hueco == vieja.Hueco)
            return false;
    }
    for (int k = 0; k < n; ++k) {
        const int indice = menorNuevo + k;
        Sesion* s = ObtenerSesion(indice);
        const int filaNueva = s->FilaAsig;
        *s = SesionesAnteriores[menorViejo + k];
        // The first member links to the last and each other one to the one before it: for lowest
        // index 20 and n = 3 this gives 20→22, 22→21, 21→20.
        s->Siguiente = (k == 0) ? menorNuevo + n - 1 : indice - 1;
        // Group and teacher are named again as the solution record names them, a pattern teacher
        // as "*", so the row lookup below compares abbreviations of the current data.
        char grup[5] = "";
        if (s->Grup >= 0 && s->Grup < PATRON && s->Grup < NumGrup)
            CopiarAbrev(grup, ListaGrup[s->Grup].ABREV);
        char prof[5] = "";
        if (s->Prof == PATRON)
            CopiarAbrev(prof, "*");
        else if (s->Prof >= 0 && s->Prof < PATRON && s->Prof < NumProf)
            CopiarAbrev(prof, ListaProf[s->Prof].ABREV);
        const int fila = BuscarFilaAsigConexion(AbrevNomAsg(s->Asig), grup, prof, static_cast<int16_t>(c));
        // A row that cannot be found again keeps the row of the new session.
        s->FilaAsig = fila >= 0 ? fila : filaNueva;
        ColocarDirecto(indice);
    }
    return true;
}

void DevolverConexionesFlexibles()
{
    int respuesta[MAX_CONEXION + 1];
    std::fill(std::begin(respuesta), std::end(respuesta), -1);
    // Only unplaced new sessions of a flexible ('F') connection at level 1 are tried. The changed
    // answer is worked out once per connection and kept in respuesta, where -1 means not yet
    // asked.
    for (int v = 0; v <= UltimaSesion; ++v) {
        const Sesion* s = ObtenerSesion(v);
        if (s->Hueco >= 0 || s->TIPOCON != 'F' || s->NIVELCON != 1)
            continue;
        const int c = s->NCON;
        if (!ConexionValida(c))
            continue;
        if (respuesta[c] < 0)
            respuesta[c] = ConexionFlexibleCambiada(c);
        if (respuesta[c] == 1)
            continue;
        // Every old level-1 session of the same connection that CoincideSesion pairs with v offers
        // its ring; when CopiarAnilloFlexible refuses, v stays as it is.
        for (int t = 0; t <= UltimaSesionAnterior; ++t) {
            const Sesion& vieja = SesionesAnteriores[t];
            if (vieja.NCON != c || vieja.NIVELCON != 1 || !CoincideSesion(ObtenerSesion(v), &vieja))
                continue;
            CopiarAnilloFlexible(v, t, c);
        }
    }
}

// Any negative slot counts as unplaced, LIBRE included.
int ContarSinColocar(const Sesion* tabla, int ultima)
{
    int n = 0;
    for (int s = 0; s <= ultima; ++s)
        n += tabla[s].Hueco < 0;
    return n;
}

// Compares everything except placement and choices, and holds only when a is flexible.
bool IgualFlexible(const Sesion& a, const Sesion& b)
{
    return a.TIPOCON == 'F' && a.Asig == b.Asig && a.Grup == b.Grup && a.Prof == b.Prof &&
           a.Aula == b.Aula && a.NumAlum == b.NumAlum && a.Duracion == b.Duracion && a.NCON == b.NCON &&
           a.NIVELCON == b.NIVELCON;
}

} // namespace

// For each flexible session of c, counts the new and the old sessions equal to it, and any
// difference gives 1. Example: two identical sessions before and three now give 3 against 2. With
// no old table, each flexible session of c finds 0 old ones against at least itself, so c counts
// as changed.
int ConexionFlexibleCambiada(int c)
{
    for (int v = 0; v <= UltimaSesion; ++v) {
        const Sesion& sv = *ObtenerSesion(v);
        if (sv.NCON != c || sv.TIPOCON != 'F')
            continue;
        int nuevas = 0;
        for (int w = 0; w <= UltimaSesion; ++w)
            nuevas += IgualFlexible(*ObtenerSesion(w), sv);
        int viejas = 0;
        if (SesionesAnteriores) {
            for (int w = 0; w <= UltimaSesionAnterior; ++w)
                viejas += IgualFlexible(SesionesAnteriores[w], sv);
        }
        if (nuevas != viejas)
            return 1;
    }
    return 0;
}

int Regenerar()
{
    // Room for every old session index plus spare entries; with no sessions (UltimaSesion -1) the
    // size is still 100.
    const std::size_t capacidad = static_cast<std::size_t>(std::max(UltimaSesion, 0)) + 100;
    auto anteriores = Reservar<Sesion>(capacidad);
    CopiaSolucion copia;
    if (!anteriores || !copia.Reservar()) {
        ui::Mensaje("Memoria insuficiente para regenerar.", "Atención", ui::Icono::Stop);
        return 0;
    }
    // Saved before any change, so each failure below can give back the solution as it was.
    copia.Guardar();

    UltimaSesionAnterior = UltimaSesion;
    {
        // Writing the records and reading them back changes no name.
        AmbitoConsultas consultas;
        RegistroSesionSolucion registro;
        // Inside the AmbitoConsultas scope, the name lookups reuse indexes built once per scope
        // instead of scanning each list for every field.
        for (int s = 0; s <= UltimaSesionAnterior; ++s) {
            RegistroDeSesion(*ObtenerSesion(s), registro);
            SesionDeRegistro(registro, anteriores[s]);
            // The record names no distribution row: the old session's stays
            // with it, so that a ring copied back keeps the one it had.
            anteriores[s].FilaAsigProf = ObtenerSesion(s)->FilaAsigProf;
        }
    }
    // From here any reader of SesionesAnteriores, such as DevolverAnillos and
    // ConexionFlexibleCambiada, sees the rebuilt old table.
    SesionesAnteriores = anteriores.get();

    // Checks are off while the table is rebuilt, and they are set back to 1 whatever the outcome.
    HacerComprobaciones = 0;
    LimpiarSolucion(0);
    const bool organizado = Numerar() && Apila();
    HacerComprobaciones = 1;
    if (!organizado) {
        // The open solution is never lost to data that no longer organise.
        copia.Restaurar();
        SesionesAnteriores = nullptr;
        UltimaSesionAnterior = -1;
        return 0;
    }

    DevolverAnillos();
    DevolverConexionesFlexibles();

    // The distribution counters are zeroed and counted again from every session, because the
    // sessions' choices changed after Numerar and Apila ran.
    for (int q = 0; q < MaxAsigProf; ++q)
        std::memset(ListaAsigProf[q].Asignados, 0, sizeof ListaAsigProf[q].Asignados);
    for (int s = 0; s <= UltimaSesion; ++s)
        EnlazarAsigProf(s);

    // Only a rise in unplaced sessions is reported: 2 unplaced before and 5 now shows the message,
    // while 5 before and 2 now does not.
    const int antes = ContarSinColocar(SesionesAnteriores, UltimaSesionAnterior);
    const int ahora = ContarSinColocar(ObtenerSesion(0), UltimaSesion);
    if (ahora > antes) {
        std::string texto =
            "Se han quitado algunas sesiones debido a los cambios efectuados en los datos.\n\n";
        if (ReorganizarAuto)
            texto += "Tenga en cuenta que está activada la reorganización automática.";
        ui::Mensaje(texto, "Atención", ui::Icono::Exclamacion);
    }

    // The globals are cleared before anteriores is freed on return, so nothing is left pointing
    // into it.
    SesionesAnteriores = nullptr;
    UltimaSesionAnterior = -1;
    SolucionRegenerada = 1;
    SolucionAnteriorADatos = 0;
    return 1;
}

bool PonerSolucionAlDia()
{
    // Does nothing when automatic reorganisation is off or the solution is already in step with
    // the data.
    if (!ReorganizarAuto || SolucionRegenerada)
        return false;
    return Regenerar() != 0;
}
