#include "generator/ColocarAnillo.h"

#include "generator/AsignarProfesores.h"
#include "generator/BaseGen.h"
#include "generator/Busqueda.h"
#include "generator/CondicionesGen.h"
#include "generator/ControlGen.h"
#include "generator/DescribirSesion.h"
#include "generator/Evaluacion.h"
#include "generator/Generador.h"
#include "generator/IndicesBusqueda.h"
#include "model/Ocupacion.h"
#include "model/Textos.h"
#include "platform/ui/Avisos.h"

#include <string>
#include <utility>
#include <vector>

using namespace gen;

int32_t FlexPrimera = -1;
int32_t FlexActual = -1;
int32_t ProfundidadInicial = 0;

namespace {

constexpr int MAX_RECORDADOS = 20;

// Records of the two rings of a flexible exchange, saved before the
// exchanges of one ring pair: the rings' own members, every one of them.
struct CopiaAnillo {
    std::vector<int> indices;
    std::vector<Sesion> registros;
    void Guardar(int s)
    {
        indices.clear();
        registros.clear();
        ParaCadaMiembro(s, [&](int m) {
            indices.push_back(m);
            registros.push_back(S(m));
        });
    }
    void Restaurar() const
    {
        for (size_t i = 0; i < indices.size(); ++i) {
            const int32_t enlace = S(indices[i]).Siguiente;
            S(indices[i]) = registros[i];
            S(indices[i]).Siguiente = enlace;
            S(indices[i]).Hueco = -1;
            RehacerFicha(indices[i]);
        }
    }
};
CopiaAnillo CopiaFlexPropia;
CopiaAnillo CopiaFlexOtra;

bool Flexible(int s) { return S(s).TIPOCON == 'F'; }
bool Colocada(int s) { return S(s).Hueco >= 0; }

void ReiniciarFlexibles()
{
    FlexPrimera = -1;
    FlexActual = -1;
}

// Exchanges every field but the ring link.
void IntercambiarRegistros(int x, int y)
{
    const int32_t ex = S(x).Siguiente;
    const int32_t ey = S(y).Siguiente;
    const Sesion t = S(x);
    S(x) = S(y);
    S(y) = t;
    S(x).Siguiente = ex;
    S(y).Siguiente = ey;
    RehacerFicha(x);
    RehacerFicha(y);
}

// Places every member of the ring strictly at hueco; on the first conflict
// nothing of the ring stays in that day.
bool PonerAnilloEstricto(int s, int hueco)
{
    bool ok = true;
    ParaCadaMiembro(s, [&](int m) {
        if (ok && !PonerSesion(&S(m), m, hueco, true))
            ok = false;
    });
    if (!ok)
        QuitarAnillo(s, hueco);
    return ok;
}

// The exchange of level p between ring s (unplaced) and ring f. A placed
// ring f leaves the grids first and comes back at its slot only as a whole;
// when it no longer fits there the exchange is undone. False when nothing
// was exchanged.
bool IntercambiarNivel(int s, int f, int p)
{
    if (Bloqueada(S(f)))
        return false;
    const int hueco = S(f).Hueco;
    if (hueco >= 0)
        QuitarAnillo(f, hueco);
    std::vector<std::pair<int, int>> pares;
    ParaCadaMiembro(s, [&](int x) {
        if (S(x).NIVELCON != p)
            return;
        int y = -1;
        ParaCadaMiembro(f, [&](int m) {
            if (y < 0 && S(m).NIVELCON == p)
                y = m;
        });
        if (y >= 0) {
            IntercambiarRegistros(x, y);
            pares.emplace_back(x, y);
        }
    });
    if (hueco >= 0 && !PonerAnilloEstricto(f, hueco)) {
        for (auto it = pares.rbegin(); it != pares.rend(); ++it)
            IntercambiarRegistros(it->first, it->second);
        PonerAnillo(f, hueco);
        return false;
    }
    return !pares.empty();
}

// Puts the saved records of both rings back; the other ring returns to its slot.
void RestaurarFlexibles()
{
    if (CopiaFlexOtra.indices.empty())
        return;
    const int f = CopiaFlexOtra.indices[0];
    const int hueco = S(f).Hueco;
    if (hueco >= 0)
        QuitarAnillo(f, hueco);
    CopiaFlexPropia.Restaurar();
    CopiaFlexOtra.Restaurar();
    if (hueco >= 0)
        PonerAnillo(f, hueco);
}

// Gives back the group counted for the chosen teachers of a failed ring.
void DevolverContadores(int s)
{
    ParaCadaMiembro(s, [](int m) {
        const Sesion& x = S(m);
        if (x.Prof != PATRON || x.FilaAsigProf < 0 || x.FilaAsigProf >= NumAsigProf)
            return;
        FilaAsigProf& d = ListaAsigProf[x.FilaAsigProf];
        for (int i = 0; i < 10; ++i) {
            PNumLista = &NumProf;
            const int p = BuscarEntidad(ListaProf, d.PR[i], -1);
            if (p >= 0 && p == x.ProfElegido && d.Asignados[i] > 0) {
                --d.Asignados[i];
                return;
            }
        }
    });
}

bool AnilloDeLaFila(int s, int fila)
{
    bool si = false;
    ParaCadaMiembro(s, [&](int m) { si = si || S(m).FilaAsig == fila; });
    return si;
}

bool ProfesorAbierto(int s)
{
    bool abierto = false;
    ParaCadaMiembro(s, [&](int m) {
        const Sesion& x = S(m);
        abierto = abierto || (x.ProfReasig >= PATRON && x.Prof == PATRON && x.ProfElegido >= PATRON);
    });
    return abierto;
}

// An identical ring already placed lends its teachers to the unplaced
// sessions of its rows; false when there is none.
bool PrestarProfesoresDeUnIgual(int s)
{
    for (int j = 0; j <= UltimaSesion; ++j) {
        if (!Colocada(j) || !MismoPatron(s, j))
            continue;
        ParaCadaMiembro(j, [](int t) {
            const Sesion& x = S(t);
            if (x.Prof != PATRON || x.ProfElegido >= PATRON)
                return;
            for (int u = 0; u <= UltimaSesion; ++u) {
                if (u != t && S(u).FilaAsig == x.FilaAsig && !Colocada(u))
                    S(u).ProfElegido = x.ProfElegido;
            }
        });
        return true;
    }
    return false;
}

// The teacher settlement and placement of a ring in a placing mode.
int ColocarEnModoPoner(int s, int hueco)
{
    int a = 0, b = 0;
inicio:
    if (!ProfesorAbierto(s) || PrestarProfesoresDeUnIgual(s)) {
        const int r = Coloca(s, hueco);
        if (r == 0 && EstadoGenerar == 0) {
            if (ProbarFlexibles(s, a, b))
                goto inicio;
            EstadoGenerar = 1;
        }
        return r;
    }

    // The teacher combinations, placing the following rings of the row with
    // the same one.
    const int primera = s;
    const int fila = S(s).FilaAsig;
    int k = 0, mejor = 0, mejorCuenta = 0;
    bool reintento = false;
    int recordados[MAX_RECORDADOS][2];
    for (;;) {
        int nRecordados = 0;
        if (!AsignarProfesores(s, k)) {
            reintento = true;
            k = mejor;
            continue;
        }
        int cuenta = 0;
        for (;;) {
            MostrarEstadoGen(s);
            const int r = Coloca(s, hueco);
            if (r != 0) {
                if (nRecordados < MAX_RECORDADOS) {
                    recordados[nRecordados][0] = s;
                    recordados[nRecordados][1] = S(s).Hueco;
                    ++nRecordados;
                }
                ++cuenta;
                s = AnilloSiguiente(s);
                if (s < 0) {
                    SesionActualGen = s;
                    return 1;
                }
                // Only a ring still waiting may follow (a placed or fixed one
                // is the driver's to pass over).
                const bool libre = !Colocada(s) && !(S(s).Flags & FLAG_FIJA);
                const bool sigue = Flexible(s) ? MismoPatron(s, primera) : AnilloDeLaFila(s, fila) && s > 0;
                if (libre && sigue)
                    continue;
                SesionActualGen = AnilloAnterior(s);
                return 1;
            }
            if (EstadoGenerar != 0) {
                // Stopped or skipped: the run decides.
                SesionActualGen = s;
                return 0;
            }
            if (reintento) {
                if (ProbarFlexibles(s, a, b))
                    goto inicio;
                EstadoGenerar = 1;
                SesionActualGen = s;
                return 0;
            }
            if (cuenta > mejorCuenta) {
                mejorCuenta = cuenta;
                mejor = k;
            }
            DevolverContadores(s);
            for (int i = 0; i < nRecordados; ++i)
                QuitarAnillo(recordados[i][0], recordados[i][1]);
            s = primera;
            ++k;
            break;
        }
    }
}

} // namespace

int AnilloSiguiente(int i)
{
    if (i < 0)
        return i;
    if (i > UltimaSesion)
        return UltimaSesion;
    while (i > 0 && S(i).Siguiente < i)
        --i;
    return i - 1;
}

int AnilloAnterior(int i)
{
    if (i < 0)
        return i;
    while (i + 1 <= UltimaSesion && S(i + 1).Siguiente == i)
        ++i;
    return i + 1;
}

int MismoPatron(int a, int b)
{
    if (a < 0 || b < 0 || a > UltimaSesion || b > UltimaSesion)
        return 0;
    bool todas = true;
    ParaCadaMiembro(a, [&](int x) {
        if (!todas)
            return;
        bool hay = false;
        ParaCadaMiembro(b, [&](int y) {
            hay = hay || (S(y).FilaAsig == S(x).FilaAsig && S(y).Duracion == S(x).Duracion);
        });
        todas = hay;
    });
    return todas ? 1 : 0;
}

int NivelFlexible(int s, int k)
{
    int m = 0;
    ParaCadaMiembro(s, [&](int x) {
        const int n = S(x).NIVELCON;
        if (n < NINGUNO && n > m)
            m = n;
    });
    for (int i = 0; i < 9; ++i) {
        const int tramo = m - 1 - i;
        if (k <= tramo)
            return k + 1;
        k -= tramo;
    }
    return 0;
}

int ProbarFlexibles(int s, int& a, int& b)
{
    if (!Flexible(s)) {
        ReiniciarFlexibles();
        return 0;
    }
    if (FlexPrimera < 0)
        FlexPrimera = s;
    if (FlexActual < 0)
        FlexActual = s;
    int saltados = 0;
    for (;;) {
        if (b == 0) {
            do {
                FlexActual = AnilloSiguiente(FlexActual);
            } while (FlexActual >= 0 && MismoPatron(FlexActual, FlexPrimera) && !Colocada(FlexActual));
            if (FlexActual < 0) {
                ReiniciarFlexibles();
                return 0;
            }
            CopiaFlexPropia.Guardar(s);
            CopiaFlexOtra.Guardar(FlexActual);
        }
        // Members are exchanged only inside one connection.
        if (S(FlexPrimera).NCON != S(FlexActual).NCON || S(s).NCON != S(FlexActual).NCON) {
            ReiniciarFlexibles();
            return 0;
        }
        if (saltados < a) {
            FlexPrimera = FlexActual;
            ++saltados;
            continue;
        }
        ++b;
        const int p = NivelFlexible(s, b);
        if (p != 0) {
            if (IntercambiarNivel(s, FlexActual, p))
                return 1;
            continue; // nothing exchanged at this level: the next step
        }
        RestaurarFlexibles();
        ++a;
        b = 0;
        FlexPrimera = FlexActual;
    }
}

void NoPuedoColocar(int s)
{
    if (s < 0 || s > UltimaSesion)
        return;
    const int bloque = S(s).NumBloque;
    if (bloque != 0) {
        for (int i = 0; i <= UltimaSesion; i = AnilloAnterior(i)) {
            if (S(i).NumBloque == bloque && Colocada(i))
                QuitarAnillo(i, S(i).Hueco);
        }
    }
    if (PasoRepaso != 0)
        return;
    HoraPausa = RelojTotalMs();
    PausaArmada = true;
    char linea[TAM_DESCRIPCION + 8];
    DescribirSesion(&S(s), linea);
    std::string texto = ModoColocar ? "*\n* NO PUEDO COLOCAR *\n* " : "*\n* NO PUEDO MOVER *\n* ";
    texto += linea;
    texto += " *\n*";
    TextoGen(EtiquetaGen::TextoGen, texto);
    BotonesVentanaGen(BotonesGen::Reposo);
}

int Coloca(int s, int hueco)
{
    // Rings, rows and rooms stay as they are until the searches end.
    AmbitoIndices indices;
    AmbitoBusqueda busqueda;
    // Rings placed by an earlier search are no longer this search's to choose for.
    AsentarEleccionesColocadas();
    // Two sessions of one connection level ring cannot share a teacher or a room.
    const Sesion& x = S(s);
    if (x.NIVELCON >= 1 && x.NIVELCON <= 5) {
        bool repetido = false;
        ParaCadaMiembro(s, [&](int m) {
            if (m == s)
                return;
            if ((x.Prof < PATRON && S(m).Prof == x.Prof) || (x.Aula < PATRON && S(m).Aula == x.Aula))
                repetido = true;
        });
        if (repetido)
            return 0;
    }
    bool primera = true;
    for (int pond = Ponderacion; pond >= PonderacionMin; --pond) {
        for (int alt = Alternancia; alt >= AlternanciaMin; --alt) {
            for (int contig = Contiguidad; contig >= ContiguidadMin; --contig) {
                for (int pref = Preferencias; pref >= PreferenciasMin; --pref) {
                    for (int prof = 0; prof < Potencia; ++prof) {
                        NivelesGen(prof, pond, alt, contig, pref);
                        // No lock, and no room cell freed by a removal: all of
                        // them before the first search, then what the last
                        // search left.
                        PrepararBusqueda(primera);
                        primera = false;

                        NodoRecurre* frame = ReservarFrame(nullptr);
                        if (!frame) {
                            ui::AvisoMemoriaInsuficiente("EN COLOCA 2");
                            EstadoGenerar = 1;
                            SesionActualGen = SESION_SIN_MEMORIA;
                            return 0;
                        }
                        frame[0].Sesion = s;
                        frame[0].HuecoAnterior = hueco;
                        ProfundidadInicial = prof;
                        const int r = Recurre(frame, prof, pond, alt, contig, pref);
                        LiberarFrames(frame);
                        if (r)
                            return 1;
                        // Stopped or skipped: every further search would end at once.
                        if (EstadoGenerar != 0)
                            return SesionActualGen <= SESION_SIN_MEMORIA ? 1 : 0;
                    }
                }
            }
        }
    }
    return SesionActualGen <= SESION_SIN_MEMORIA ? 1 : 0;
}

int ColocarSesion(int s, int hueco)
{
    AvisoProfesorDado = 0;
    IniciarRelojSesion();
    LeerCondiciones();
    ParaCadaMiembro(s, [](int m) {
        S(m).AulaElegida = NINGUNO;
        if (ModoColocar == 1)
            S(m).ProfElegido = NINGUNO;
    });
    int r;
    if (ModoColocar == 0) {
        r = Coloca(s, hueco);
        if (r == 0 && EstadoGenerar == 0)
            EstadoGenerar = 1;
    } else {
        r = ColocarEnModoPoner(s, hueco);
    }
    PararRelojSesion();
    return r;
}
