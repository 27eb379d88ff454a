#include "bench/Diagnostico.h"

#include "generator/CondicionesGen.h"
#include "generator/DescribirSesion.h"
#include "generator/Evaluacion.h"
#include "model/Datos.h"
#include "model/Ocupacion.h"
#include "platform/core/Texto.h"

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
        int conUno = 0, conUnoQueCabe = 0;
        int32_t lista[TAM_LISTA_DESPLAZAR];
        for (int c = 0; c < HuecosSemana(); c += paso) {
            const int r = EvaluarHueco(s, c, pond, alt, contig, pref, lista);
            OlvidarElecciones(s);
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
            if (r != 1)
                continue;
            // Depth 1 of the search: the one ring in the way out, this ring
            // in, and the other ring anywhere it fits at once.
            ++conUno;
            const int d = lista[0];
            const int viejo = ListaSesiones[d].Hueco;
            std::vector<int> md = Miembros(d);
            std::vector<int32_t> aulas;
            for (int m : md)
                aulas.push_back(ListaSesiones[m].AulaElegida);
            EvaluarHueco(s, c, pond, alt, contig, pref, lista); // chooses the open rooms again
            QuitarAnillo(d, viejo);
            bool puesto = PonerAnillo(s, c) != 0;
            bool cabe = false;
            if (puesto) {
                Normalizar();
                for (int c2 = 0; c2 < HuecosSemana() && !cabe; c2 += paso) {
                    if (c2 == viejo)
                        continue;
                    cabe = EvaluarHueco(d, c2, pond, alt, contig, pref, lista) == 0;
                    OlvidarElecciones(d);
                }
                QuitarAnillo(s, c);
            }
            OlvidarElecciones(s);
            for (size_t k = 0; k < md.size(); ++k)
                ListaSesiones[md[k]].AulaElegida = aulas[k];
            PonerAnillo(d, viejo);
            Normalizar();
            conUnoQueCabe += cabe;
        }
        std::fprintf(salida, "  huecos evaluados: %d directos, %d rechazados", directos, rechazados);
        for (const auto& [n, veces] : desplazar)
            std::fprintf(salida, ", %d con %d anillo%s que desplazar", veces, n, n == 1 ? "" : "s");
        std::fprintf(salida, "\n");
        for (const auto& [m, veces] : motivos)
            std::fprintf(salida, "    rechazados por %s: %d\n", m.c_str(), veces);
        std::fprintf(salida, "  de los %d huecos con un anillo que desplazar, en %d ese anillo cabría "
                             "directamente en otro hueco\n",
                     conUno, conUnoQueCabe);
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
