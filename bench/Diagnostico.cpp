#include "bench/Diagnostico.h"
#include "bench/Verificacion.h"

#include "generator/CondicionesGen.h"
#include "generator/DescribirSesion.h"
#include "generator/Evaluacion.h"
#include "generator/IndicesBusqueda.h"
#include "generator/BaseGen.h"
#include "model/Datos.h"
#include "model/Ocupacion.h"
#include "model/Textos.h"
#include "platform/core/Texto.h"

#include <cstring>
#include <set>

#include <map>
#include <string>
#include <vector>

namespace {

std::vector<int> Miembros(int s)
{
    std::vector<int> v;
    int m = s;
    do {
        v.push_back(m);
        m = ListaSesiones[m].Siguiente;
    } while (m != s && m >= 0 && m <= UltimaSesion && v.size() <= static_cast<size_t>(UltimaSesion));
    return v;
}

// As the search does before each try: nothing locked, rooms and teachers
// freed by a removal free again.
void Normalizar()
{
    for (int s = 0; s <= UltimaSesion; ++s)
        ListaSesiones[s].Flags &= static_cast<uint8_t>(~FLAG_BLOQUEADA);
    for (EntidadHorario* lista : {ListaAula, ListaProf}) {
        const int n = lista == ListaAula ? NumAula : NumProf;
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < HuecosSemana(); ++c)
                if (lista[i].Ocupacion[c] < 0)
                    lista[i].Ocupacion[c] = LIBRE;
    }
}

void OlvidarElecciones(int s)
{
    for (int m : Miembros(s)) {
        if (ListaSesiones[m].Aula == PATRON)
            ListaSesiones[m].AulaElegida = NINGUNO;
    }
}

const char* Motivo(int codigo)
{
    switch (codigo) {
    case CHOQUE_MISMA_ASIG:
        return "misma asignatura ese día";
    case CHOQUE_FIN_DIA:
        return "fin del día o recreo";
    case CHOQUE_FIJA:
        return "sesión fija o bloqueada";
    case CHOQUE_MAX_DIA:
        return "máximo diario del profesor";
    case CHOQUE_SIN_AULA:
        return "ningún aula libre";
    case CHOQUE_SIN_PROF:
        return "ningún profesor libre";
    default:
        return "condición o marca";
    }
}

// Whether the n rings listed to leave slot c for ring s could each go, one
// after another, to another slot where it fits at once. Leaves the model as
// it was.
bool CabenLosDesplazados(int s, int c, int n, const int32_t* listados, int pond, int alt, int contig, int pref,
                         int paso)
{
    std::vector<int> desplazados(listados, listados + n);
    std::vector<int> viejos;
    std::vector<std::vector<int32_t>> aulas;
    for (int d : desplazados) {
        viejos.push_back(ListaSesiones[d].Hueco);
        std::vector<int32_t> a;
        for (int m : Miembros(d))
            a.push_back(ListaSesiones[m].AulaElegida);
        aulas.push_back(a);
    }
    int32_t lista[TAM_LISTA_DESPLAZAR];
    EvaluarHueco(s, c, pond, alt, contig, pref, lista); // chooses the open rooms again
    for (size_t k = 0; k < desplazados.size(); ++k)
        QuitarAnillo(desplazados[k], viejos[k]);
    std::vector<int> puestos;
    bool caben = PonerAnillo(s, c) != 0;
    if (caben) {
        Normalizar();
        for (size_t k = 0; k < desplazados.size() && caben; ++k) {
            const int d = desplazados[k];
            int donde = -1;
            for (int c2 = 0; c2 < HuecosSemana() && donde < 0; c2 += paso) {
                if (c2 != viejos[k] && EvaluarHueco(d, c2, pond, alt, contig, pref, lista) == 0)
                    donde = c2;
            }
            // The last evaluation, at donde, chose its open rooms.
            caben = donde >= 0 && PonerAnillo(d, donde) != 0;
            if (caben)
                puestos.push_back(d);
        }
        for (int d : puestos)
            QuitarAnillo(d, ListaSesiones[d].Hueco);
        QuitarAnillo(s, c);
    }
    OlvidarElecciones(s);
    for (size_t k = 0; k < desplazados.size(); ++k) {
        const std::vector<int> md = Miembros(desplazados[k]);
        for (size_t i = 0; i < md.size(); ++i)
            ListaSesiones[md[i]].AulaElegida = aulas[k][i];
        PonerAnillo(desplazados[k], viejos[k]);
    }
    Normalizar();
    return caben;
}

// Whether a mark forbids a cell of [c, c + len).
bool Prohibe(const std::string& marcas, int c, int len)
{
    for (int k = c; k < c + len; ++k)
        if (sintetico::MarcaProhibida(marcas[k], Prohibiciones != 0))
            return true;
    return false;
}

// Whether the entity is free over [c, c + len) and no mark of its forbids it.
bool Disponible(const EntidadHorario& e, int c, int len)
{
    for (int k = c; k < c + len; ++k)
        if (!e.Ocupacion || e.Ocupacion[k] >= 0)
            return false;
    return !Prohibe(sintetico::MarcasEntidad(e), c, len);
}

// One session of a subject a day: whether a ring that stands on day dia
// holds a session of x's subject and group. The rings are those in the
// group's grid that day, else, for a session without a group (a teacher's
// guard duty), in its teacher's, else in its room's. Sessions of type 'G'
// are exempt, and two of type 'B' do not count. Not for reassigned sessions.
bool MismaAsignaturaEseDia(const Sesion& x, int dia)
{
    if (x.TIPO == 'G')
        return false;
    const EntidadHorario* e = x.Grup < PATRON   ? &ListaGrup[x.Grup]
                              : x.Prof < PATRON ? &ListaProf[x.Prof]
                              : x.Aula < PATRON ? &ListaAula[x.Aula]
                                                : nullptr;
    if (!e || !e->Ocupacion)
        return false;
    const int h2 = 2 * NumHoras;
    for (int k = dia * h2; k < (dia + 1) * h2; ++k) {
        if (e->Ocupacion[k] < 0)
            continue;
        for (int m : Miembros(e->Ocupacion[k])) {
            const Sesion& y = ListaSesiones[m];
            if (y.Asig == x.Asig && y.Grup == x.Grup && !(x.TIPO == 'B' && y.TIPO == 'B'))
                return true;
        }
    }
    return false;
}

// Whether ring s fits at slot c with nothing moved, read straight off the
// grids, the marks and the rules of the day (end, breaks, one session of a
// subject a day for the group, or for the teacher or room of a session
// without a group, the teacher's daily maximum), without the generator's
// evaluation: a check of it. -1 when it cannot tell (an open teacher not
// yet chosen, reassignments).
int CabeSegunRejillas(int s, int c)
{
    const int h2 = 2 * NumHoras;
    const int h = c % h2, dia = c / h2;
    int cortes[6];
    const int nc = gen::CortesDia(cortes);
    std::set<int> aulasUsadas;
    for (int m : Miembros(s)) {
        const Sesion& x = ListaSesiones[m];
        const int len = x.Duracion;
        if (x.GrupReasig < PATRON || x.ProfReasig < PATRON || x.AulaReasig < PATRON)
            return -1;
        if (x.Prof == PATRON && x.ProfElegido >= PATRON)
            return -1;
        if (h + len > h2)
            return 0;
        for (int i = 0; i < nc; ++i)
            if (h < cortes[i] && cortes[i] < h + len)
                return 0;
        const FilaAsig* fila = ObtenerFilaAsig(x.FilaAsig);
        if (Prohibe(sintetico::MarcasFila(fila), c, len))
            return 0;
        const int g = GrupSesion(&x);
        if (g < PATRON) {
            if (!Disponible(ListaGrup[g], c, len))
                return 0;
        }
        if (MismaAsignaturaEseDia(x, dia))
            return 0;
        const int p = ProfSesion(&x);
        if (p < PATRON) {
            if (!Disponible(ListaProf[p], c, len))
                return 0;
            int ocupadas = 0;
            for (int k = dia * h2; k < (dia + 1) * h2; ++k)
                ocupadas += ListaProf[p].Ocupacion[k] >= 0;
            if (ListaProf[p].MAXHDIA > 0 && x.TIPO != 'G' && ocupadas + len > 2 * ListaProf[p].MAXHDIA)
                return 0;
        }
        if (x.Aula < PATRON) {
            if (!Disponible(ListaAula[x.Aula], c, len))
                return 0;
        } else if (x.Aula == PATRON && fila) {
            // The pattern matches as the generator matches it: case respected.
            char patron[sizeof fila->AULA + 1] = {};
            std::memcpy(patron, fila->AULA, sizeof fila->AULA);
            int elegida = -1;
            for (int a = 0; a < NumAula && elegida < 0; ++a) {
                char abrev[sizeof(EntidadHorario::ABREV) + 1] = {};
                std::memcpy(abrev, ListaAula[a].ABREV, sizeof(EntidadHorario::ABREV));
                if (!aulasUsadas.count(a) && CoincideComodin(patron, abrev, false) && Disponible(ListaAula[a], c, len))
                    elegida = a;
            }
            if (elegida < 0)
                return 0;
            aulasUsadas.insert(elegida);
        }
    }
    return 1;
}

} // namespace

void DiagnosticarAnillo(std::FILE* salida, int s)
{
    if (s < 0 || s > UltimaSesion || ListaSesiones[s].Hueco >= 0)
        return;
    const int pond = PonderacionMin, alt = AlternanciaMin, contig = ContiguidadMin, pref = PreferenciasMin;
    const int paso = MediasHoras ? 1 : 2;
    const int modoAntes = ModoColocar;
    ModoColocar = 1;
    {
        Normalizar();
        // As a new attempt at the ring starts: no room chosen yet.
        OlvidarElecciones(s);
        std::fprintf(salida, "anillo sin colocar (sesiones");
        for (int m : Miembros(s))
            std::fprintf(salida, " %d", m);
        std::fprintf(salida, "):\n");
        for (int m : Miembros(s)) {
            char buf[TAM_DESCRIPCION + 1] = {};
            DescribirSesion(&ListaSesiones[m], buf);
            std::fprintf(salida, "    %s\n", core::Win1252AUtf8(buf).c_str());
        }
        int directos = 0, rechazados = 0;
        std::map<int, int> desplazar;
        std::map<std::string, int> motivos;
        int conDesplazados = 0, conDesplazadosQueCaben = 0;
        int32_t lista[TAM_LISTA_DESPLAZAR];
        int segunRejillas = 0, sinSaber = 0;
        for (int c = 0; c < HuecosSemana(); c += paso) {
            const int oraculo = CabeSegunRejillas(s, c);
            const int r = EvaluarHueco(s, c, pond, alt, contig, pref, lista);
            OlvidarElecciones(s);
            segunRejillas += oraculo == 1;
            sinSaber += oraculo < 0;
            if (oraculo == 1 && r != 0)
                std::fprintf(salida, "  ¡el hueco %d está libre según las rejillas y la evaluación da %d!\n", c, r);
            if (r == 0) {
                ++directos;
            } else if (r >= 1 && r <= 9) {
                ++desplazar[r];
            } else {
                ++rechazados;
                // Which test refused it: the first member's collision code.
                std::string motivo = "condición o marca";
                for (int m : Miembros(s)) {
                    int32_t otra[TAM_LISTA_DESPLAZAR];
                    std::fill(otra, otra + TAM_LISTA_DESPLAZAR, -1);
                    const int b = BuscarChoques(m, c, otra, pref);
                    if (b == CHOQUE_MISMA_ASIG || b >= 10) {
                        motivo = Motivo(b);
                        break;
                    }
                }
                OlvidarElecciones(s);
                ++motivos[motivo];
                continue;
            }
            // Depth 1 of the search: the rings in the way out, this ring in,
            // and each of those rings, one after another, wherever it fits
            // at once (the search tries them in its own random order).
            ++conDesplazados;
            conDesplazadosQueCaben += CabenLosDesplazados(s, c, r, lista, pond, alt, contig, pref, paso);
        }
        std::fprintf(salida, "  huecos evaluados: %d directos, %d rechazados", directos, rechazados);
        for (const auto& [n, veces] : desplazar)
            std::fprintf(salida, ", %d con %d anillo%s que desplazar", veces, n, n == 1 ? "" : "s");
        std::fprintf(salida, "\n");
        if (sinSaber > 0)
            std::fprintf(salida, "  comprobación directa en las rejillas: no aplicable (profesor abierto o reasignaciones)\n");
        else
            std::fprintf(salida, "  comprobación directa en las rejillas: cabe en %d huecos\n", segunRejillas);
        for (const auto& [m, veces] : motivos)
            std::fprintf(salida, "    rechazados por %s: %d\n", m.c_str(), veces);
        std::fprintf(salida, "  de los %d huecos con anillos que desplazar, en %d todos ellos cabrían "
                             "directamente en otro hueco\n",
                     conDesplazados, conDesplazadosQueCaben);
    }
    ModoColocar = modoAntes;
}

void DiagnosticarSinColocar(std::FILE* salida, int maxAnillos)
{
    int vistos = 0;
    for (int s = 0; s <= UltimaSesion && vistos < maxAnillos; ++s) {
        if (ListaSesiones[s].Siguiente < s || ListaSesiones[s].Hueco >= 0)
            continue;
        ++vistos;
        DiagnosticarAnillo(salida, s);
    }
}

int ContrastarEvaluacion(std::FILE* salida, int maxAvisos)
{
    const int pond = PonderacionMin, alt = AlternanciaMin, contig = ContiguidadMin, pref = PreferenciasMin;
    const int paso = MediasHoras ? 1 : 2;
    const int modoAntes = ModoColocar;
    ModoColocar = 1;
    int diferencias = 0, anillos = 0, huecos = 0, libres = 0;
    int32_t lista[TAM_LISTA_DESPLAZAR];
    for (int s = 0; s <= UltimaSesion; ++s) {
        const Sesion& x = ListaSesiones[s];
        // Each ring once, by its lowest member; fixed rings stay.
        if (x.Siguiente < s || x.Hueco < 0 || (x.Flags & FLAG_FIJA))
            continue;
        const int viejo = x.Hueco;
        const std::vector<int> miembros = Miembros(s);
        std::vector<int32_t> aulas;
        for (int m : miembros)
            aulas.push_back(ListaSesiones[m].AulaElegida);
        QuitarAnillo(s, viejo);
        Normalizar();
        OlvidarElecciones(s);
        ++anillos;
        // The search's own answer where only direct fits count, slot by slot
        // as a walk asks it, must be the evaluation's.
        {
            AmbitoIndices ambito;
            AnilloDirecto directo(s);
            for (int c = 0; c < HuecosSemana(); c += paso) {
                const int oraculo = CabeSegunRejillas(s, c);
                const int r = EvaluarHueco(s, c, pond, alt, contig, pref, lista);
                OlvidarElecciones(s);
                const bool cabe = directo.Cabe(c, pond, alt, contig, pref, lista);
                OlvidarElecciones(s);
                if (cabe != (r == 0) && diferencias++ < maxAvisos)
                    std::fprintf(salida, "  sesión %d en el hueco %d: la evaluación %d, la búsqueda directa %s\n", s, c, r,
                                 cabe ? "cabe" : "no cabe");
                if (oraculo < 0)
                    continue;
                ++huecos;
                libres += oraculo == 1;
                if ((oraculo == 1) != (r == 0)) {
                    if (diferencias++ < maxAvisos) {
                        char buf[TAM_DESCRIPCION + 1] = {};
                        DescribirSesion(&ListaSesiones[s], buf);
                        std::fprintf(salida, "  sesión %d (%s) en el hueco %d: las rejillas dicen %s, la evaluación %d\n", s,
                                     core::Win1252AUtf8(buf).c_str(), c, oraculo ? "libre" : "ocupado", r);
                    }
                }
            }
        }
        for (size_t i = 0; i < miembros.size(); ++i)
            ListaSesiones[miembros[i]].AulaElegida = aulas[i];
        PonerAnillo(s, viejo);
        Normalizar();
    }
    std::fprintf(salida, "contraste: %d anillos sacados de uno en uno, %d huecos (%d libres), %d diferencias "
                         "entre la evaluación y las rejillas\n",
                 anillos, huecos, libres, diferencias);
    ModoColocar = modoAntes;
    return diferencias;
}
