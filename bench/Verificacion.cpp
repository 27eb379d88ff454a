/*
 * Checks the solution held in the model against itself and its marks, and returns the faults as
 * text, storing at most maxFallos of them but counting all. It first gives every session its
 * ring's id and checks that each ring closes and that its members share one slot. It then builds,
 * from the session records alone, which session covers each cell of each group, teacher and room,
 * reporting sessions outside their day, on forbidden marks of their row or entities, or sharing an
 * entity with another ring. Last, it compares that coverage with each entity's occupancy grid cell
 * by cell.
 */
#include "bench/Verificacion.h"

#include "model/Datos.h"
#include "model/Marcas.h"
#include "model/Ocupacion.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace sintetico {

namespace {

// One index picks the list, count, session field, display name and the outer index of cubre and
// marcas; any value other than 0 or 1 is treated as a room.
enum Tipo { GRUPO = 0, PROFESOR = 1, AULA = 2 };
const char* const kNombreTipo[3] = {"grupo", "profesor", "aula"};

EntidadHorario* Lista(int tipo) { return tipo == GRUPO ? ListaGrup : tipo == PROFESOR ? ListaProf : ListaAula; }
int Cuenta(int tipo) { return tipo == GRUPO ? NumGrup : tipo == PROFESOR ? NumProf : NumAula; }

int Entidad(const Sesion& s, int tipo)
{
    return tipo == GRUPO ? GrupSesion(&s) : tipo == PROFESOR ? ProfSesion(&s) : AulaSesion(&s);
}

// An index outside the list prints as "#n". The buffer is one byte longer than ABREV and zeroed,
// so the text ends even when the field is full.
std::string Abrev(int tipo, int i)
{
    if (i < 0 || i >= Cuenta(tipo))
        return core::Formatear("#%d", i);
    char buf[sizeof(EntidadHorario::ABREV) + 1] = {};
    std::memcpy(buf, Lista(tipo)[i].ABREV, sizeof(EntidadHorario::ABREV));
    return core::Win1252AUtf8(buf);
}

} // namespace

// The entity's week of marks with its preference codes laid over them; cells past HuecosSemana()
// stay '.'.
std::string MarcasEntidad(const EntidadHorario& e)
{
    std::string m(MAX_HUECOS, '.');
    if (e.Cuadro)
        std::memcpy(m.data(), e.Cuadro, HuecosSemana());
    CodigosPrefACuadro(m.data(), e.PREF, 1);
    return m;
}

// A row has no grid of its own: its marks come only from its preference codes, and a null row
// gives all '.'.
std::string MarcasFila(const FilaAsig* fila)
{
    std::string m(MAX_HUECOS, '.');
    if (fila)
        AplicarCodigosPref(m.data(), fila->PREF, 0);
    return m;
}

InformeVerificacion VerificarSolucion(bool prohibiciones, int maxFallos)
{
    InformeVerificacion inf;
    auto fallo = [&](const std::string& texto) {
        if (static_cast<int>(inf.fallos.size()) < maxFallos)
            inf.fallos.push_back(texto);
        ++inf.fallosTotales;
    };
    // Without a session table, a solution or any session there is nothing to check: one fault and
    // an empty report.
    if (!ListaSesiones || !HaySolucion || UltimaSesion < 0) {
        fallo("no hay solución en memoria");
        return inf;
    }
    // The scan is kept within the table's capacity.
    const int ultima = std::min(UltimaSesion, MaxSesiones - 1);
    const int H2 = 2 * NumHoras;
    const int huecos = HuecosSemana();
    inf.sesiones = ultima + 1;

    // Each session's ring, named by its lowest member.
    std::vector<int> anillo(ultima + 1, -1);
    // Every member gets the lowest index among them: the ring 7→3→9 is named 3. A chain that never
    // closes is reported, yet its collected members still get an id.
    for (int s = 0; s <= ultima; ++s) {
        if (anillo[s] >= 0)
            continue;
        std::vector<int> miembros;
        int m = s;
        bool roto = false;
        do {
            miembros.push_back(m);
            m = ListaSesiones[m].Siguiente;
            // A link out of range, or more links than sessions, means the chain cannot return to
            // s.
            if (m < 0 || m > ultima || miembros.size() > static_cast<size_t>(ultima + 1)) {
                roto = true;
                break;
            }
        } while (m != s);
        if (roto)
            fallo(core::Formatear("el anillo de la sesión %d no se cierra", s));
        int menor = *std::min_element(miembros.begin(), miembros.end());
        int hueco = ListaSesiones[s].Hueco;
        for (int x : miembros) {
            if (anillo[x] < 0)
                anillo[x] = menor;
            if (ListaSesiones[x].Hueco != hueco)
                fallo(core::Formatear("las sesiones %d y %d de un anillo no están a la misma hora", s, x));
        }
    }

    // Who covers every cell of every entity, from the session records.
    std::vector<std::vector<std::vector<int>>> cubre(3);
    for (int t = 0; t < 3; ++t)
        cubre[t].assign(std::max(0, Cuenta(t)), std::vector<int>(huecos, -1));
    // Mark strings as the generator sees them: the entity's marks with its codes.
    std::vector<std::vector<std::string>> marcas(3);
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < Cuenta(t); ++i)
            marcas[t].push_back(MarcasEntidad(Lista(t)[i]));
    // Whether a mark forbids is left to MarcaProhibida with the caller's flag.
    auto prohibida = [&](char m) { return MarcaProhibida(m, prohibiciones); };

    for (int s = 0; s <= ultima; ++s) {
        const Sesion& x = ListaSesiones[s];
        if (x.Hueco < 0) {
            ++inf.sinColocar;
            continue;
        }
        ++inf.colocadas;
        // Hueco % H2 is the offset within the day. With 6 periods H2 is 12; a session at 22 of
        // length 4 starts at offset 10 and would end at 14 > 12, so it is reported and its cells
        // not counted.
        if (x.Duracion < 1 || x.Hueco >= huecos || x.Hueco % H2 + x.Duracion > H2) {
            fallo(core::Formatear("la sesión %d (hueco %d, %d medias horas) no cabe en su día", s, x.Hueco,
                                  x.Duracion));
            continue;
        }
        const std::string marcasFila = MarcasFila(ObtenerFilaAsig(x.FilaAsig));
        // A pattern room or teacher must have a chosen or reassigned value below PATRON once
        // placed.
        if (x.Aula == PATRON && x.AulaElegida >= PATRON && x.AulaReasig >= PATRON)
            fallo(core::Formatear("la sesión %d está colocada sin aula elegida", s));
        if (x.Prof == PATRON && x.ProfElegido >= PATRON && x.ProfReasig >= PATRON)
            fallo(core::Formatear("la sesión %d está colocada sin profesor elegido", s));
        for (int c = x.Hueco; c < x.Hueco + x.Duracion; ++c) {
            if (prohibida(marcasFila[c]))
                fallo(core::Formatear("la sesión %d está en el hueco %d, prohibido en su fila", s, c));
            for (int t = 0; t < 3; ++t) {
                const int e = Entidad(x, t);
                // Values at or above PATRON name no single entity and cover no cells.
                if (e >= PATRON)
                    continue;
                if (e < 0 || e >= Cuenta(t)) {
                    fallo(core::Formatear("la sesión %d nombra un %s inexistente (%d)", s, kNombreTipo[t], e));
                    continue;
                }
                // Sessions of one ring may share an entity; only a cover from another ring is a
                // clash. The cell keeps the last session seen.
                int& quien = cubre[t][e][c];
                if (quien >= 0 && anillo[quien] != anillo[s])
                    fallo(core::Formatear("%s %s en dos sitios a la vez: sesiones %d y %d, hueco %d", kNombreTipo[t],
                                          Abrev(t, e).c_str(), quien, s, c));
                quien = s;
                if (prohibida(marcas[t][e][c]))
                    fallo(core::Formatear("la sesión %d está en el hueco %d, prohibido para el %s %s", s, c,
                                          kNombreTipo[t], Abrev(t, e).c_str()));
            }
        }
    }

    // The grids against the records: a taken cell holds a placed session of
    // that entity covering it (or another member of the same ring), a free
    // cell is covered by none.
    for (int t = 0; t < 3; ++t)
        for (int e = 0; e < Cuenta(t); ++e) {
            const int32_t* rejilla = Lista(t)[e].Ocupacion;
            if (!rejilla) {
                fallo(core::Formatear("el %s %s no tiene rejilla", kNombreTipo[t], Abrev(t, e).c_str()));
                continue;
            }
            for (int c = 0; c < huecos; ++c) {
                const int v = rejilla[c];
                const int quien = cubre[t][e][c];
                // A negative grid value is a free cell, which no session record may cover.
                if (v < 0) {
                    if (quien >= 0)
                        fallo(core::Formatear("la rejilla del %s %s tiene libre el hueco %d de la sesión %d",
                                              kNombreTipo[t], Abrev(t, e).c_str(), c, quien));
                    continue;
                }
                if (v > ultima) {
                    fallo(core::Formatear("la rejilla del %s %s nombra la sesión %d, que no existe", kNombreTipo[t],
                                          Abrev(t, e).c_str(), v));
                    continue;
                }
                const Sesion& x = ListaSesiones[v];
                const bool cubreCelda = x.Hueco >= 0 && c >= x.Hueco && c < x.Hueco + x.Duracion;
                // A taken cell must be covered by some record, the named session must cover it and
                // belong to this entity, and it must be in the same ring as the session the
                // records found there.
                if (quien < 0 || !cubreCelda || Entidad(x, t) != e || anillo[v] != anillo[quien])
                    fallo(core::Formatear("la rejilla del %s %s tiene la sesión %d en el hueco %d, que no le toca",
                                          kNombreTipo[t], Abrev(t, e).c_str(), v, c));
            }
        }
    return inf;
}

} // namespace sintetico
