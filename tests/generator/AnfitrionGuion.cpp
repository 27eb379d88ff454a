/*
 * Implements the scripted host and the shared fixtures for the generator tests. The host swaps
 * itself in as the installed generator host for its lifetime. It drives the engine from a fake
 * millisecond clock: pumps and explicit advances fire the window timer once per whole second
 * crossed. It also replays queued answers to change proposals and records what the engine shows.
 * The fixtures reset globals and work arrays, build a small two-group school, and snapshot
 * sessions and grids so tests can compare states.
 */
#include "AnfitrionGuion.h"

#include "generator/Busqueda.h"
#include "generator/Conductores.h"
#include "generator/CondicionesGen.h"
#include "generator/Generador.h"
#include "generator/ServiciosSolucion.h"
#include "model/Apila.h"
#include "model/Errores.h"
#include "model/Numerar.h"
#include "model/Ocupacion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <tuple>

// The previous host is captured before installing this one, so nested scripted hosts restore in
// reverse order.
AnfitrionGuion::AnfitrionGuion() : anterior_(&Anfitrion()) { InstalarAnfitrionGenerador(this); }

AnfitrionGuion::~AnfitrionGuion() { InstalarAnfitrionGenerador(anterior_); }

void AnfitrionGuion::MostrarVentana()
{
    AbrirVentanaGen();
    // A custom script replaces the default Generar press and the timer-driven resume loop
    // entirely.
    if (guion) {
        guion();
    } else {
        PulsadoGenerar();
        // The timer resumes the run after every failed ring.
        while (esperarReanudacion && VentanaGenAbierta() && PausaArmada && !ParoPulsado)
            Avanzar(1000);
    }
    CerrarVentanaGen();
}

void AnfitrionGuion::Bombear()
{
    // The counter is bumped first, so the first pump is number 1 when looked up in acciones.
    ++bombeos;
    if (msPorBombeo)
        Avanzar(msPorBombeo);
    if (cadaBombeo)
        cadaBombeo();
    auto it = acciones.find(bombeos);
    // The action is moved out and erased before it runs, so it fires only once and may register
    // further actions without touching a live iterator.
    if (it != acciones.end()) {
        auto accion = std::move(it->second);
        acciones.erase(it);
        accion();
    }
}

void AnfitrionGuion::Avanzar(int64_t ms)
{
    const int64_t antes = ahora;
    ahora += ms;
    // Ticks once per whole-second boundary crossed, e.g. from 1000000 by 2500 ms: s runs
    // 1001..1002, giving two ticks.
    for (int64_t s = antes / 1000 + 1; s <= ahora / 1000; ++s)
        TicTemporizadorGen();
}

int AnfitrionGuion::ProponerCambios()
{
    std::vector<Cambio> lista;
    // The engine's list ends at the first entry whose Sesion is -1, or after NUM_CAMBIOS entries.
    for (int i = 0; i < NUM_CAMBIOS && ListaCambios[i].Sesion != -1; ++i)
        lista.push_back(ListaCambios[i]);
    propuestas.push_back(lista);
    // With no queued answer the dialog answers 1, which the tests treat as accepting the chain.
    if (respuestasCambios.empty())
        return 1;
    const int r = respuestasCambios.front();
    respuestasCambios.pop_front();
    return r;
}

void AnfitrionGuion::Texto(EtiquetaGen etiqueta, const std::string& texto)
{
    textos[etiqueta] = texto;
    // Only non-empty status texts are logged, so clearing the label adds nothing to estados.
    if (etiqueta == EtiquetaGen::TextoGen && !texto.empty())
        estados.push_back(texto);
}

void AnfitrionGuion::LeerAjustes(AjustesGen& a)
{
    if (ajustes)
        a = *ajustes;
}

void AnfitrionGuion::SalvarSolucion()
{
    ++guardados;
    // Clears the modified flag as a real save would, so later prompts see the solution as saved.
    SolucionModificada = 0;
}

namespace prueba {

void TablasGenerador()
{
    LiberarTablasTrabajo();
    // The room-use table is sized 3 × (NumAula + 5) and starts as NINGUNO; the load arrays are
    // zero-filled by the value-initializing new.
    UsoAulas = new int32_t[3 * (NumAula + 5)];
    std::fill_n(UsoAulas, 3 * (NumAula + 5), NINGUNO);
    AlumnosProf = new int32_t[NumProf + 1]();
    CargasProf = new int32_t[NumProf + 1]();
    CargasGrup = new int32_t[NumGrup + 1]();
    CargasAula = new int32_t[NumAula + 1]();
    PonderacionesGrup = new uint8_t[NumGrup + 1];
    std::fill_n(PonderacionesGrup, NumGrup + 1, uint8_t{2});
}

namespace {
auto Campos(const Sesion& s)
{
    // Compares field by field, but with FLAG_BLOQUEADA masked out, so a lock change alone is not a
    // difference.
    return std::make_tuple(s.FilaAsig, s.Asig, s.Grup, s.Prof, s.ProfElegido, s.Aula, s.AulaElegida,
                           s.GrupReasig, s.ProfReasig, s.AulaReasig, s.Siguiente, s.Flags & ~FLAG_BLOQUEADA,
                           s.Hueco, s.Duracion, s.NumAlum, s.TIPO, s.PosBloque, s.NumBloque, s.NCON, s.TIPOCON,
                           s.NIVELCON);
}
} // namespace

bool Foto::operator==(const Foto& o) const
{
    if (celdas != o.celdas || sesiones.size() != o.sesiones.size())
        return false;
    for (size_t i = 0; i < sesiones.size(); ++i) {
        if (Campos(sesiones[i]) != Campos(o.sesiones[i]))
            return false;
    }
    return true;
}

Foto Fotografiar()
{
    Foto f;
    for (int i = 0; i <= UltimaSesion; ++i)
        f.sesiones.push_back(ListaSesiones[i]);
    const int huecos = HuecosSemana();
    for (EntidadHorario* lista : {ListaGrup, ListaProf, ListaAula}) {
        // The entity count is chosen by which global list the pointer is.
        const int n = lista == ListaGrup ? NumGrup : lista == ListaProf ? NumProf : NumAula;
        for (int e = 0; e < n; ++e) {
            for (int c = 0; c < huecos; ++c)
                f.celdas.push_back(lista[e].Ocupacion[c] < 0 ? -1 : lista[e].Ocupacion[c]);
        }
    }
    return f;
}

void Poner(int s, int hueco)
{
    // A failed ASSERT returns only from this helper; the calling test keeps running but is already
    // marked failed.
    ASSERT_NE(PonerAnillo(s, hueco), 0) << "session " << s << " at " << hueco;
}

void PrepararGenerador()
{
    Corte1 = Corte2 = Corte3 = Corte4 = Corte5 = Corte6 = 0;
    CondicionesPorDefecto();
    ComprobacionActiva = 1;
    ReorganizarAuto = 1;
    SesionEditadaGen = -1;
    std::fill(AsigDesplazadas, AsigDesplazadas + TAM_ASIG_DESPLAZADAS, -1);
    EstadoGenerar = 0;
    PasoRepaso = 0;
    // The values the program starts with; every run keeps them after.
    UltimaIntentadaTodas = UltimaIntentadaNoColocadas = UltimaIntentadaDesplazadas = 0;
    OlvidarCuadrosFilas();
}

void TerminarGenerador()
{
    LiberarTablasTrabajo();
    HacerComprobaciones = 1;
    OlvidarCuadrosFilas();
}

void EscuelaDosGrupos()
{
    ReiniciarModelo(5, 6);
    for (const char* a : {"MAT", "LEN", "ING", "FIS", "HIS"})
        AnadirNomAsg(a, a[0] == 'M' ? 4 : 2);
    for (const char* p : {"P0", "P1", "P2", "P3", "P4", "P9"})
        AnadirProf(p);
    struct Plan {
        const char* asig;
        const char* prof;
        const char* nhoras;
        const char* sesi;
    };
    const Plan plan[] = {{"MAT", "P0", "4", "1111"}, {"LEN", "P1", "3", "111"}, {"ING", "P2", "2", "11"},
                         {"FIS", "P3", "2", "11"}, {"HIS", "P4", "2", "2"}};
    for (const char* g : {"1A", "1B"}) {
        // g + 1 points past the digit, so the group gets the suffix "A" or "B".
        Grupo(g, "1", g + 1);
        const int aula = AnadirAula(g[1] == 'A' ? "A0" : "A1");
        for (const Plan& p : plan)
            AnadirFilaAsig({.asig = p.asig, .grup = g, .prof = p.prof, .aula = ListaAula[aula].ABREV,
                            .nhoras = p.nhoras, .sesi = p.sesi, .nalum = 20});
    }
}

void OrganizarSinComprobar()
{
    // Checks are off only while the table is numbered and stacked, then switched back on.
    HacerComprobaciones = 0;
    ASSERT_EQ(Numerar(), 1);
    ASSERT_EQ(Apila(), 1);
    HacerComprobaciones = 1;
}

} // namespace prueba
