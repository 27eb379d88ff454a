/*
 * Builds the four session lists as text tables and maps a table row back to its session.
 * TablaListaSesiones and SesionDeFila walk sessions 0 to UltimaSesion in the same order with the
 * same SesionEnLista test, so the number shown in a row and the session found for it always agree.
 * A change to the filter or the order of either loop has to be made in both. Each column is filled
 * by a small helper that turns an entity index, a connection row or a slot into text, or into an
 * empty string when there is nothing real to show.
 */
#include "solution/ListasSesiones.h"

#include "platform/core/Formato.h"
#include "shell/Configuracion.h"
#include "solution/Seleccion.h"

#include <cstring>

namespace {

const char* Titulo(ClaseLista clase)
{
    switch (clase) {
    case ClaseLista::SinColocar:
        return "Lista de sesiones sin colocar";
    case ClaseLista::Reasignadas:
        return "Informe de sesiones reasignadas";
    case ClaseLista::Fijas:
        return "Lista de sesiones fijas";
    case ClaseLista::Marcadas:
        return "Lista de sesiones marcadas";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

// A formatted text ends at its first NUL, as the C runtime's text does (a
// connection type of 0 ends "N Con" there).
std::string HastaNulo(std::string t)
{
    const auto fin = t.find('\0');
    if (fin != std::string::npos)
        t.resize(fin);
    return t;
}

// A null row gives empty text. A row with a level set gives three fields, one with only a number
// set gives two, and one with neither gives nothing. NINGUNO marks an unset field.
std::string TextoConexion(const FilaAsig* f)
{
    if (!f)
        return {};
    if (f->NIVELCON != NINGUNO)
        return HastaNulo(core::Formatear("%d %c %d", f->NCON, f->TIPOCON, f->NIVELCON));
    if (f->NCON != NINGUNO)
        return HastaNulo(core::Formatear("%d %c", f->NCON, f->TIPOCON));
    return {};
}

// The entity, else the one chosen for its pattern, else nothing.
std::string ElegidaOPropia(int propia, int elegida, const char* (*abrev)(int))
{
    // An index below PATRON is a real entity. The session's own entity wins over the chosen one,
    // and an index at or above PATRON shows as blank.
    if (propia < PATRON)
        return abrev(propia);
    if (elegida < PATRON)
        return abrev(elegida);
    return {};
}

std::string SiReal(int i, const char* (*abrev)(int)) { return i < PATRON ? abrev(i) : ""; }

std::string DiaHora(int hueco)
{
    // Each day holds two slots per hour, so with NumHoras 6 a day is 12 slots. Slot 15 then gives
    // day 1 and (15 % 12 + 2) * 0.5 = 2.5, and slot 0 gives 1.0.
    const int porDia = 2 * NumHoras;
    // A start outside the week shows nothing rather than a day name that is not there.
    if (hueco < 0 || porDia <= 0 || hueco >= HuecosSemana() || hueco / porDia >= 7)
        return {};
    const char* dia = NombresDias[hueco / porDia];
    // strnlen keeps the read inside the name's array, even when the name fills it with no NUL.
    return core::Formatear("%.*s (%1.1f)", static_cast<int>(strnlen(dia, sizeof NombresDias[0])), dia,
                           ((hueco % porDia) + 2) * 0.5);
}

} // namespace

bool SesionEnLista(ClaseLista clase, const Sesion& s)
{
    switch (clase) {
    case ClaseLista::SinColocar:
        return s.Hueco == -1;
    case ClaseLista::Reasignadas:
        return s.ProfReasig < PATRON || s.GrupReasig < PATRON || s.AulaReasig < PATRON;
    case ClaseLista::Fijas:
        return (s.Flags & FLAG_FIJA) && s.Hueco != -1;
    case ClaseLista::Marcadas:
        return (s.Flags & FLAG_MARCADA) && s.Hueco != -1;
    }
    return false;
}

TablaTexto TablaListaSesiones(ClaseLista clase)
{
    // The unplaced list has no day column, since its sessions all have Hueco -1.
    const bool conDia = clase != ClaseLista::SinColocar;
    TablaTexto t;
    t.Titulo = Titulo(clase);
    t.Cabeceras = {"N\xBA",  "Asig.",    "Prof.", "Prof.rea", "Grupo", "Grup.rea",
                   "Aula", "Aula.rea", "Ses.",  "Tipo",     "N Con"};
    t.Muestras.assign(t.Cabeceras.size(), "OOOOOO");
    t.Muestras[0] = "00000";
    if (conDia) {
        t.Cabeceras.push_back("D\xED" "a(hora)");
        t.Muestras.push_back("OOOOOOOOOOOOOOOOOO");
    }
    t.FilasEnBlanco = 19;
    for (int i = 0; i <= UltimaSesion; ++i) {
        const Sesion* s = ObtenerSesion(i);
        if (!s || !SesionEnLista(clase, *s))
            continue;
        std::vector<std::string> fila;
        fila.reserve(t.Cabeceras.size());
        // The shown number is the body row count plus one, the same k that SesionDeFila counts.
        fila.push_back(core::Formatear("%3d", static_cast<int>(t.Filas.size()) + 1));
        fila.push_back(AbrevAsig(s->Asig));
        fila.push_back(ElegidaOPropia(s->Prof, s->ProfElegido, AbrevProf));
        fila.push_back(SiReal(s->ProfReasig, AbrevProf));
        fila.push_back(SiReal(s->Grup, AbrevGrup));
        fila.push_back(SiReal(s->GrupReasig, AbrevGrup));
        fila.push_back(ElegidaOPropia(s->Aula, s->AulaElegida, AbrevAula));
        fila.push_back(SiReal(s->AulaReasig, AbrevAula));
        // Durations are stored in halves: 3 shows as 1.5, and 0 shows an empty cell.
        fila.push_back(s->Duracion != 0 ? core::Formatear("%1.1f", s->Duracion * 0.5) : std::string());
        // A type of 0 gives an empty cell rather than a NUL character.
        fila.push_back(s->TIPO ? std::string(1, s->TIPO) : std::string());
        fila.push_back(TextoConexion(ObtenerFilaAsig(s->FilaAsig)));
        if (conDia)
            fila.push_back(DiaHora(s->Hueco));
        t.Filas.push_back(std::move(fila));
    }
    return t;
}

int SesionDeFila(ClaseLista clase, int fila)
{
    // Row 0 (the heading) and negative rows give -1 without a scan.
    if (fila < 1)
        return -1;
    int k = 0;
    for (int i = 0; i <= UltimaSesion; ++i) {
        const Sesion* s = ObtenerSesion(i);
        // k counts only sessions that exist and pass the test, so the k-th match is the session
        // shown in body row k.
        if (s && SesionEnLista(clase, *s) && ++k == fila)
            return i;
    }
    return -1;
}
