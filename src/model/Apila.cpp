#include "model/Apila.h"

#include "model/Textos.h"
#include "platform/core/Formato.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Estado.h"
#include "platform/ui/Mensajes.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int MAX_TOKENS = 7;     // tokens a key keeps before its 0
constexpr int ULTIMA_COLUMNA = 100; // highest column of a connection

struct Construccion {
    int siguiente = 0;   // index of the next session
    int bloques = 0;     // blocks numbered so far
    bool bloqueAbierto = false;
    int posBloque = 0;
    bool lleno = false;  // the session capacity was reached
};

bool Vacio(char c) { return c == '\0' || c == ' '; }

// Key tokens are signed bytes: a stray character's token may be negative,
// and a negative token is no length.
int Token(char c) { return static_cast<signed char>(c); }

// A new session at the next index with the fields of a lone session; null
// (after the notice) when the table is full.
Sesion* NuevaSesion(Construccion& b, int fila, const ClaveAsig& k, int duracion)
{
    if (b.siguiente >= MaxSesiones) {
        if (!b.lleno)
            ui::AvisoMemoriaInsuficiente("EN APILA");
        b.lleno = true;
        return nullptr;
    }
    Sesion* s = ObtenerSesion(b.siguiente);
    const FilaAsig* f = ObtenerFilaAsig(fila);
    std::memset(s, 0, sizeof *s);
    s->FilaAsig = fila;
    s->Asig = k.Asig;
    s->Grup = k.Grup;
    s->Prof = k.Prof;
    s->Aula = k.Aula;
    s->FilaAsigProf = k.FilaAsigProf;
    s->ProfElegido = s->CopiaProfElegido = NINGUNO;
    s->AulaElegida = s->CopiaAulaElegida = NINGUNO;
    s->GrupReasig = s->ProfReasig = s->AulaReasig = NINGUNO;
    s->Siguiente = b.siguiente;
    s->Flags = 0;
    s->Hueco = LIBRE;
    s->Duracion = static_cast<int8_t>(duracion);
    s->NumAlum = f->NALUM;
    s->TIPO = f->TIPO;
    s->PosBloque = 0;
    s->NumBloque = 0;
    s->EDIFICIO = f->EDIFICIO;
    if (Vacio(s->EDIFICIO) && k.Aula >= 0 && k.Aula < PATRON && k.Aula < NumAula)
        s->EDIFICIO = ListaAula[k.Aula].EDIFICIO;
    s->NCON = static_cast<int16_t>(NINGUNO);
    s->TIPOCON = 0;
    s->NIVELCON = static_cast<int16_t>(NINGUNO);
    ++b.siguiente;
    return s;
}

bool TieneConexion(const ClaveAsig& k) { return ConexionValida(k.NCON); }

// Every token not yet built becomes a lone session.
bool ApilarSueltas(Construccion& b, int fila, ClaveAsig& k)
{
    for (int t = 0; t < MAX_TOKENS && k.Duraciones[t] != 0; ++t) {
        if (k.Duraciones[t] == '*')
            continue;
        if (!NuevaSesion(b, fila, k, Token(k.Duraciones[t])))
            return false;
        k.Duraciones[t] = '*';
    }
    return true;
}

void AvisoColumna(const char* formato, int conexion, int columna)
{
    ui::Mensaje(core::Formatear(formato, conexion, columna), "Atención", ui::Icono::Exclamacion);
}

// Builds every column of a connection, from the last down to the first, each
// column a ring. False on inconsistent columns (reported) or a full table.
bool ApilarConexion(Construccion& b, int conexion)
{
    const int32_t* miembros = ListaConexiones[conexion].Miembros;
    if (!miembros)
        return true;
    // A block left open by malformed columns must not leak into this connection.
    b.bloqueAbierto = false;
    // The columns the members reach: outside them a column makes nothing,
    // and below them only an open block counts its columns.
    int desde = ULTIMA_COLUMNA + 1;
    int hasta = -1;
    for (int j = 0; miembros[j] != -1; ++j) {
        if (const ClaveAsig* km = ObtenerClaveAsig(miembros[j])) {
            desde = std::min(desde, km->Columna);
            hasta = std::max(hasta, km->Columna + MAX_TOKENS - 1);
        }
    }
    bool ok = true;
    for (int c = std::min(hasta, ULTIMA_COLUMNA); c >= 0 && ok; --c) {
        if (c < desde && !b.bloqueAbierto)
            break;
        int primero = -1;
        int previo = -1;
        int tokenColumna = -1;
        if (b.bloqueAbierto)
            --b.posBloque;
        for (int j = 0; miembros[j] != -1 && ok; ++j) {
            const int m = miembros[j];
            ClaveAsig* km = ObtenerClaveAsig(m);
            if (!km)
                continue;
            const int p = c - km->Columna;
            if (p < 0 || p >= MAX_TOKENS)
                continue;
            const int t = Token(km->Columnas[p]);
            if (t == ')' && j == 0) {
                ++b.bloques;
                b.bloqueAbierto = true;
                int abre = p;
                while (abre >= 0 && km->Columnas[abre] != '(')
                    --abre;
                b.posBloque = p - abre;
            } else if (t == '(' && j == 0) {
                b.bloqueAbierto = false;
            }
            if (t == '(' || t == ')') {
                if (tokenColumna < 0) {
                    tokenColumna = t;
                } else if (tokenColumna != t) {
                    AvisoColumna("En la conexión nº %d, columna %d paréntesis incorrectos.", conexion,
                                 p + 1);
                    ok = false;
                }
            } else if (t != '.' && t > 0) {
                if (tokenColumna < 0) {
                    tokenColumna = t;
                } else if (tokenColumna != t) {
                    AvisoColumna("En la conexión nº %d, columna %d\nno son iguales todas las "
                                 "sesiones.\no paréntesis incorrectos.",
                                 conexion, p + 1);
                    ok = false;
                    break;
                }
                const int indice = b.siguiente;
                Sesion* s = NuevaSesion(b, m, *km, t);
                if (!s) {
                    ok = false;
                    break;
                }
                if (primero == -1)
                    primero = indice;
                for (int q = 0; q < MAX_TOKENS; ++q) {
                    if (Token(km->Duraciones[q]) == t) {
                        km->Duraciones[q] = '*';
                        break;
                    }
                }
                km->Apilada = 1;
                const FilaAsig* fm = ObtenerFilaAsig(m);
                s->Siguiente = previo;
                s->NCON = static_cast<int16_t>(conexion);
                s->TIPOCON = fm->TIPOCON;
                s->NIVELCON = fm->NIVELCON;
                if (b.bloqueAbierto) {
                    s->NumBloque = static_cast<int16_t>(b.bloques);
                    s->PosBloque = static_cast<int16_t>(b.posBloque);
                    s->TIPO = 'B';
                }
                previo = indice;
            }
        }
        // Closed even when the column stopped half-way, so no ring is left open.
        if (primero >= 0)
            ObtenerSesion(primero)->Siguiente = previo;
    }
    // Every member counts as built, so that the connection is built once and
    // whatever its columns did not take becomes lone sessions.
    for (int j = 0; miembros[j] != -1; ++j) {
        if (ClaveAsig* km = ObtenerClaveAsig(miembros[j]))
            km->Apilada = 1;
    }
    return ok;
}

bool QuedanSesiones(const ClaveAsig& k)
{
    for (int t = 0; t < NumDias && t < MAX_TOKENS; ++t) {
        if (k.Duraciones[t] != '*' && k.Duraciones[t] != 0)
            return true;
    }
    return false;
}

int ContarSesiones()
{
    int n = 0;
    for (int i = 0; i < NumFilasAsig; ++i) {
        const ClaveAsig* k = ObtenerClaveAsig(i);
        if (!k)
            continue;
        for (int t = 0; t < NumDias && t < MAX_TOKENS; ++t) {
            if (Token(k->Duraciones[t]) > 0)
                ++n;
        }
    }
    return n;
}

void QuitarEstado()
{
    ui::TextoPanel(0, "");
    ui::RelojDeArena(false);
}

} // namespace

int Apila()
{
    ui::TextoPanel(0, "-Un momento... organizando(Paso 3).");
    ui::RelojDeArena(true);

    // Without an order (no successful Numerar) there is nothing to build.
    if (!OrdenAsig || !ListaClaves) {
        QuitarEstado();
        return 0;
    }
    if (ContarSesiones() > MaxSesiones) {
        delete[] OrdenAsig;
        OrdenAsig = nullptr;
        QuitarEstado();
        ui::AvisoMemoriaInsuficiente("EN APILA");
        return 0;
    }

    Construccion b;
    int resultado = 1;
    for (int pos = 0; pos < NumFilasAsig && resultado; ++pos) {
        const int i = OrdenAsig[pos].Fila;
        ClaveAsig* k = ObtenerClaveAsig(i);
        if (!k || !ObtenerFilaAsig(i))
            continue;
        if (!TieneConexion(*k) || k->Apilada) {
            if (!ApilarSueltas(b, i, *k))
                resultado = 0;
            continue;
        }
        if (!ApilarConexion(b, k->NCON)) {
            resultado = 0;
            continue;
        }
        // The row is built now: what its columns left becomes lone sessions.
        if (QuedanSesiones(*k) && !ApilarSueltas(b, i, *k))
            resultado = 0;
    }

    UltimaSesion = b.siguiente - 1;
    delete[] OrdenAsig;
    OrdenAsig = nullptr;
    VaciarOcupaciones();
    AvisarSesionesRehechas();
    HaySolucion = static_cast<uint8_t>(resultado);
    QuitarEstado();
    return resultado;
}

void EnlazarAsigProf(int s)
{
    Sesion* se = ObtenerSesion(s);
    if (!se || s > UltimaSesion)
        return;
    if (se->ProfReasig < PATRON || se->Prof < PATRON || se->Hueco < 0)
        return;

    for (int j = 0; j < s; ++j) {
        const Sesion* o = ObtenerSesion(j);
        if (o->FilaAsig == se->FilaAsig && o->ProfElegido == se->ProfElegido) {
            se->FilaAsigProf = o->FilaAsigProf;
            return;
        }
    }

    if (se->FilaAsig < 0 || se->FilaAsig >= NumFilasAsig)
        return;
    const FilaAsig* f = ObtenerFilaAsig(se->FilaAsig);
    if (f->PROF[0] != '*')
        return;
    PNumLista = &NumGrup;
    const int g = BuscarEntidad(ListaGrup, f->GRUP, -1);
    if (g < 0)
        return;
    const EntidadHorario& grupo = ListaGrup[g];
    int q = 0;
    while (q < NumAsigProf &&
           !(std::strncmp(ListaAsigProf[q].ASIG, f->ASIG, sizeof f->ASIG) == 0 &&
             std::strncmp(ListaAsigProf[q].NIVEL, grupo.NIVEL, 5) == 0 &&
             std::strncmp(ListaAsigProf[q].CURSO, grupo.CURSO, 3) == 0))
        ++q;
    if (q >= NumAsigProf)
        return;
    FilaAsigProf& reparto = ListaAsigProf[q];
    se->FilaAsigProf = q;
    PNumLista = &NumProf;
    for (int k = 0; k < 10; ++k) {
        if (BuscarEntidad(ListaProf, reparto.PR[k], -1) == se->ProfElegido) {
            ++reparto.Asignados[k];
            return;
        }
    }
}
