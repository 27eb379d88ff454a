/*
 * Resolves each assignment row into a ClaveAsig holding the indexes of its subject, group, teacher
 * and room, its connection data and its session tokens, plus the distribution row for teachers
 * starting with '*'. It then builds the member list of every connection in use and gives each
 * member its first column within its level. AsignaClav rebuilds all of this from scratch, freeing
 * the old keys and member lists, and shows a wait panel while it works. ContarMiembrosConexion
 * reads the member lists afterwards.
 */
#include "model/Claves.h"

#include "model/Marcas.h"
#include "model/Textos.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Estado.h"
#include "platform/ui/Mensajes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr int kMaxTokensClave = 7;
constexpr int kMaxNiveles = 9;

void FinEspera()
{
    ui::TextoPanel(0, "");
    ui::RelojDeArena(false);
}

// Tokens of a session text up to the 0 token, at most seven, 0-terminated.
void Tokens(const char* texto, char (&destino)[8])
{
    // The array is zero-filled first, so entries after the 0 token and the eighth byte are always
    // 0, which keeps the result terminated even after seven tokens.
    memset(destino, 0, sizeof destino);
    for (int k = 0; k < kMaxTokensClave; ++k) {
        const int t = ObtenerTokenSesiones(texto, k);
        destino[k] = static_cast<char>(t);
        if (t == 0)
            break;
    }
}

int ContarTokens(const char* texto)
{
    int k = 0;
    while (ObtenerTokenSesiones(texto, k) != 0)
        ++k;
    return k;
}

template <size_t N, size_t M>
bool IgualesCampos(const char (&a)[N], const char (&b)[M])
{
    return strncmp(a, b, std::min(N, M)) == 0;
}

int BuscarFilaAsigProf(const FilaAsig& fila, const EntidadHorario& grupo)
{
    const int n = std::clamp(NumAsigProf, 0, MaxAsigProf);
    for (int j = 0; j < n; ++j) {
        const FilaAsigProf& d = ListaAsigProf[j];
        if (IgualesCampos(d.ASIG, fila.ASIG) && IgualesCampos(d.NIVEL, grupo.NIVEL) &&
            IgualesCampos(d.CURSO, grupo.CURSO))
            return j;
    }
    return -1;
}

} // namespace

int AsignaClav()
{
    LiberarClaves();
    // Missing rows or connections return 0 without any message.
    if (!ListaFilasAsig || !ListaConexiones)
        return 0;
    ui::TextoPanel(0, "-Un momento... ");
    ui::RelojDeArena(true);

    const int filas = std::clamp(NumFilasAsig, 0, MaxFilasAsig);
    ListaClaves = ReservarClaves(filas);
    if (!ListaClaves) {
        FinEspera();
        ui::AvisoMemoriaInsuficiente("EN ASIGNACLAV 1");
        return 0;
    }

    for (int i = 0; i < filas; ++i) {
        ClaveAsig& k = ListaClaves[i];
        k = ClaveAsig{};
        k.Asig = k.Grup = k.Prof = k.Aula = k.NCON = k.NIVELCON = NINGUNO;
    }

    {
        // Making the keys changes no name: they are found through the hashed indexes.
        AmbitoConsultas consultas;
        for (int i = 0; i < filas; ++i) {
            const FilaAsig& f = ListaFilasAsig[i];
            ClaveAsig& k = ListaClaves[i];
            const int asig = BuscarNomAsg(f.ASIG, -1);
            k.Asig = asig >= 0 ? asig : NINGUNO;
            PNumLista = &NumGrup;
            const int grup = BuscarEntidad(ListaGrup, f.GRUP, -1);
            k.Grup = grup >= 0 ? grup : NINGUNO;
            PNumLista = &NumProf;
            const int prof = BuscarEntidad(ListaProf, f.PROF, -1);
            // A teacher or room lookup that returns -1 is stored as PATRON, and any other negative
            // result as NINGUNO; a group is NINGUNO for any negative result.
            k.Prof = prof >= 0 ? prof : prof == -1 ? PATRON : NINGUNO;
            PNumLista = &NumAula;
            const int aula = BuscarEntidad(ListaAula, f.AULA, -1);
            k.Aula = aula >= 0 ? aula : aula == -1 ? PATRON : NINGUNO;
            k.NCON = f.NCON;
            k.NIVELCON = f.NIVELCON;
            k.Columna = 0;
            k.FilaAsigProf = -1;
            // The distribution row is the first one with the row's subject and the group's NIVEL
            // and CURSO, or -1 when none matches. It is only looked for when the teacher starts
            // with '*' and the group is known.
            if (f.PROF[0] == '*' && grup >= 0)
                k.FilaAsigProf = BuscarFilaAsigProf(f, ListaGrup[grup]);
            Tokens(f.SESI, k.Duraciones);
            Tokens(f.SESICON, k.Columnas);
        }
    }

    // Only 1..999 name a connection record; other numbers belong to none.
    int miembros[MAX_CONEXION + 1] = {};
    // Members are counted before any list is replaced. A connection with more than
    // MAX_MIEMBROS_CONEXION rows stops the build with a message and frees the keys.
    for (int i = 0; i < filas; ++i) {
        const int n = ListaFilasAsig[i].NCON;
        if (!ConexionValida(n))
            continue;
        if (++miembros[n] > MAX_MIEMBROS_CONEXION) {
            FinEspera();
            char texto[96];
            snprintf(texto, sizeof texto, "Demasiadas asignaturas conectadas (mas de 100) en conexión %d", n);
            ui::Mensaje(texto, "Atención", ui::Icono::Stop);
            LiberarClaves();
            return 0;
        }
    }

    // Every slot's old list is freed, including slots for numbers that have no members now.
    for (int n = 0; n < NUM_CONEXIONES; ++n) {
        delete[] ListaConexiones[n].Miembros;
        ListaConexiones[n].Miembros = nullptr;
    }
    for (int n = 1; n <= MAX_CONEXION; ++n) {
        if (miembros[n] == 0)
            continue;
        // The list has one slot more than its members and is filled with -1, so readers stop at
        // that final -1.
        int32_t* lista = new (std::nothrow) int32_t[miembros[n] + 1];
        if (!lista) {
            FinEspera();
            ui::AvisoMemoriaInsuficiente("EN ASIGNACLAV 2");
            return 0;
        }
        std::fill_n(lista, miembros[n] + 1, -1);
        ListaConexiones[n].Miembros = lista;
    }

    int siguiente[MAX_CONEXION + 1] = {};
    for (int i = 0; i < filas; ++i) {
        const int n = ListaFilasAsig[i].NCON;
        if (ConexionValida(n))
            ListaConexiones[n].Miembros[siguiente[n]++] = i;
    }

    for (int n = 1; n <= MAX_CONEXION; ++n) {
        const int32_t* lista = ListaConexiones[n].Miembros;
        if (!lista)
            continue;
        // Within a level, columns follow one another: each member starts where the previous member
        // of that level ended, advancing by its SESICON token count. Two level-1 members with 2
        // and 3 tokens get columns 0 and 2. Levels outside 1..9 keep column 0.
        int columna[kMaxNiveles + 1] = {};
        for (int m = 0; lista[m] != -1; ++m) {
            ClaveAsig& k = ListaClaves[lista[m]];
            if (k.NIVELCON < 1 || k.NIVELCON > kMaxNiveles)
                continue;
            k.Columna = columna[k.NIVELCON];
            columna[k.NIVELCON] += ContarTokens(ListaFilasAsig[lista[m]].SESICON);
        }
    }

    FinEspera();
    return 1;
}

float ContarMiembrosConexion(int n)
{
    // The count stops at -1 or at MAX_MIEMBROS_CONEXION.
    if (!ListaConexiones || !ConexionValida(n) || !ListaConexiones[n].Miembros)
        return 0.0f;
    int cuenta = 0;
    while (cuenta < MAX_MIEMBROS_CONEXION && ListaConexiones[n].Miembros[cuenta] != -1)
        ++cuenta;
    return static_cast<float>(cuenta);
}
