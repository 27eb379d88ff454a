/*
 * Computes class loads in half periods for groups, teachers and rooms from the assignment rows and
 * their keys, and builds the keys through AsignaClav when none exist. CalcularCarga walks one
 * entity's rows, taken from an index cached for the current AmbitoConsultas scope or else from a
 * scan of all rows. Rows outside a connection add their own hours. Each connection is counted once
 * through CargaConexion, and a row also adds any hours it holds beyond its connected sessions.
 * Teacher loads also take hours from the distribution rows that name the teacher.
 */
#include "model/Cargas.h"

#include "model/Claves.h"
#include "model/Datos.h"
#include "model/Marcas.h"
#include "model/Textos.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

enum Tipo { kGrup = 1, kProf = 2, kAula = 3 };

constexpr int kColumnas = 101;   // columns 0..100 of a connection
constexpr int kMaxPosicion = 6;  // a row spans at most seven columns

// A fixed field as a terminated string.
template <size_t N>
struct Texto {
    // The buffer is one byte longer than the field and zero-filled, so the copy stays terminated
    // even when the field is full; limite copies fewer bytes, as the five-byte NIVEL comparison in
    // CalcularHorasAsigNivelCurso does.
    char s[N + 1] = {};
    explicit Texto(const char (&campo)[N], size_t limite = N) { memcpy(s, campo, std::min(strnlen(campo, N), limite)); }
};

template <size_t N>
bool IgualCampo(const char (&campo)[N], const char* texto)
{
    return strcmp(Texto<N>(campo).s, texto) == 0;
}

// Half periods of a row's NHORAS; the row itself is left as it is.
int MediasHorasFila(const FilaAsig& f)
{
    Texto<sizeof f.NHORAS> horas(f.NHORAS);
    return TextoAMediasHoras(horas.s);
}

int EntidadClave(const ClaveAsig& k, int tipo)
{
    return tipo == kGrup ? k.Grup : tipo == kProf ? k.Prof : k.Aula;
}

int NumFilas() { return std::clamp(NumFilasAsig, 0, MaxFilasAsig); }

// Half periods a member gives to column p of its SESICON; 0 for none.
int ValorColumna(const FilaAsig& f, int p)
{
    if (p < 0 || p > kMaxPosicion)
        return 0;
    // Past the text's end: no session.
    for (int i = 0; i <= p; ++i) {
        if (f.SESICON[i] == '\0')
            return 0;
    }
    const char c = f.SESICON[p];
    // A digit d gives 2d and MEDIO gives 1, while '0', '.', parentheses and anything else give 0.
    // For SESICON "3.1", positions 0, 1 and 2 give 6, 0 and 2.
    if (c >= '1' && c <= '9')
        return 2 * (c - '0');
    if (c == MEDIO)
        return 1;
    return 0;
}

// Load of one connection for the entity: per level, the columns where some
// member of the entity has a session.
int CargaConexion(int tipo, int entidad, int ncon, int nivelFila, int aportado)
{
    const int32_t* miembros = ListaConexiones[ncon].Miembros;
    if (!miembros)
        return aportado;
    // A row whose level is in 1..5 merges every level 1..5 of the connection; otherwise the loop
    // runs once, for the members whose level is NINGUNO.
    const bool conNivel = nivelFila >= 1 && nivelFila <= 5;
    const int primero = conNivel ? 1 : NINGUNO;
    const int ultimo = conNivel ? 5 : NINGUNO;
    for (int nivel = primero; nivel <= ultimo; ++nivel) {
        // The members of the entity at this level, in member order.
        int32_t suyos[MAX_MIEMBROS_CONEXION];
        int n = 0;
        for (int m = 0; m < MAX_MIEMBROS_CONEXION && miembros[m] != -1; ++m) {
            const ClaveAsig& k = ListaClaves[miembros[m]];
            if (EntidadClave(k, tipo) == entidad && k.NIVELCON == nivel)
                suyos[n++] = miembros[m];
        }
        // A member gives values only to its own seven columns from its first.
        int desde = kColumnas;
        int hasta = 0;
        for (int j = 0; j < n; ++j) {
            desde = std::min(desde, static_cast<int>(ListaClaves[suyos[j]].Columna));
            hasta = std::max(hasta, ListaClaves[suyos[j]].Columna + kMaxPosicion + 1);
        }
        int suma = 0;
        for (int c = std::max(desde, 0); c < std::min(hasta, kColumnas) && n > 0; ++c) {
            // Each column is counted once, from the first member in member order that has a value
            // there. Example: members starting at columns 0 and 2 with SESICON "2" and "11" fill
            // columns 0, 2 and 3 with 4, 2 and 2, giving 8.
            for (int j = 0; j < n; ++j) {
                const int valor = ValorColumna(ListaFilasAsig[suyos[j]], c - ListaClaves[suyos[j]].Columna);
                if (valor > 0) {
                    suma += valor;
                    break;
                }
            }
        }
        // Parallel levels of one group take the same time; a teacher or room adds them.
        aportado = tipo == kGrup ? std::max(aportado, suma) : aportado + suma;
    }
    return aportado;
}

// Reads the whole SESICON rather than just seven positions: a digit d adds 2d and MEDIO adds 1, so
// "2.1" gives 6.
int HorasConexionFila(const FilaAsig& f)
{
    int horas = 0;
    const size_t largo = strnlen(f.SESICON, sizeof f.SESICON);
    for (size_t i = 0; i < largo; ++i) {
        const char c = f.SESICON[i];
        if (c >= '0' && c <= '9')
            horas += 2 * (c - '0');
        else if (c == MEDIO)
            horas += 1;
    }
    return horas;
}

// The rows of each group, teacher and room by their keys, in row order; made
// once while the data stay put (a scope of AmbitoConsultas).
struct FilasEntidades {
    uint32_t epoca = 0;
    const ClaveAsig* claves = nullptr;
    int filas = -1;
    std::vector<std::vector<int32_t>> porEntidad[3];
};
FilasEntidades filasEntidades;

// The rows whose key names the entity; null outside a scope.
const std::vector<int32_t>* FilasDeEntidad(int tipo, int entidad)
{
    const uint32_t epoca = EpocaConsultas();
    if (epoca == 0)
        return nullptr;
    FilasEntidades& f = filasEntidades;
    const int filas = NumFilas();
    // The index is rebuilt when the scope, the key table or the row count has changed since the
    // last build; within one scope, later calls reuse it.
    if (f.epoca != epoca || f.claves != ListaClaves || f.filas != filas) {
        f.epoca = epoca;
        f.claves = ListaClaves;
        f.filas = filas;
        for (int t = kGrup; t <= kAula; ++t) {
            auto& lista = f.porEntidad[t - kGrup];
            lista.clear();
            for (int i = 0; i < filas; ++i) {
                const int e = EntidadClave(ListaClaves[i], t);
                if (e < 0 || e >= PATRON)
                    continue;
                if (static_cast<size_t>(e) >= lista.size())
                    lista.resize(e + 1);
                lista[e].push_back(i);
            }
        }
    }
    // An entity past the end of its list gets a shared empty list rather than null, so the caller
    // does not fall back to a full scan.
    static const std::vector<int32_t> ninguna;
    const auto& lista = f.porEntidad[tipo - kGrup];
    return static_cast<size_t>(entidad) < lista.size() ? &lista[entidad] : &ninguna;
}

int CalcularCarga(int tipo, int entidad)
{
    if (!ListaClaves && !AsignaClav())
        return 0;
    if (entidad < 0 || entidad >= PATRON)
        return 0;
    // What each connection gave, all 0 again on return.
    static int aportado[MAX_CONEXION + 1] = {};
    // dadas lists the entries set in this call, and the guard resets only those on any return, so
    // each call starts from an all-zero table.
    static std::vector<int> dadas;
    struct Vaciar {
        ~Vaciar()
        {
            for (int c : dadas)
                aportado[c] = 0;
            dadas.clear();
        }
    } vaciar;
    int total = 0;
    const std::vector<int32_t>* suyas = FilasDeEntidad(tipo, entidad);
    const int filas = suyas ? static_cast<int>(suyas->size()) : NumFilas();
    for (int n = 0; n < filas; ++n) {
        const int i = suyas ? (*suyas)[n] : n;
        const ClaveAsig& k = ListaClaves[i];
        if (EntidadClave(k, tipo) != entidad)
            continue;
        const FilaAsig& f = ListaFilasAsig[i];
        const int horas = MediasHorasFila(f);
        // Only 1..999 index a connection; any other number is no connection.
        if (!ConexionValida(f.NCON)) {
            total += horas;
            continue;
        }
        const int horasConexion = HorasConexionFila(f);
        // A connection is evaluated at the entity's first row in it, and its later rows add
        // nothing for it. A connection that gave 0 stays at 0 and is evaluated again at its next
        // row.
        if (aportado[f.NCON] < 1) {
            dadas.push_back(f.NCON);
            aportado[f.NCON] = CargaConexion(tipo, entidad, f.NCON, k.NIVELCON, aportado[f.NCON]);
            total += aportado[f.NCON];
        }
        // Example: a row of 8 half periods whose SESICON gives 4 adds the other 4 here.
        if (horasConexion < horas)
            total += horas - horasConexion;
    }
    return total;
}

} // namespace

int CalcularCargaGrup(int grup) { return CalcularCarga(kGrup, grup); }

int CalcularCargaAula(int aula) { return CalcularCarga(kAula, aula); }

// Adds, for every distribution column whose teacher matches this abbreviation, the subject's half
// periods for that level and course times the column's NGR, truncating to int after each addition;
// 4 half periods with NGR 2 add 8. Without keys, with an index out of range or with an empty
// abbreviation, only the row load is returned.
int CalcularCargaProf(int prof)
{
    int total = CalcularCarga(kProf, prof);
    if (!ListaClaves || prof < 0 || prof >= std::min(NumProf, MaxProf))
        return total;
    const Texto<5> abrev(ListaProf[prof].ABREV);
    if (abrev.s[0] == '\0')
        return total;
    const int n = std::clamp(NumAsigProf, 0, MaxAsigProf);
    for (int j = 0; j < n; ++j) {
        const FilaAsigProf& d = ListaAsigProf[j];
        for (int p = 0; p < 10; ++p) {
            if (!IgualCampo(d.PR[p], abrev.s))
                continue;
            const float horas = CalcularHorasAsigNivelCurso(Texto<5>(d.ASIG).s, Texto<6>(d.NIVEL).s,
                                                            Texto<4>(d.CURSO).s);
            total = static_cast<int>(static_cast<float>(total) + horas * d.NGR[p]);
        }
    }
    return total;
}

int CalcularCargaEntidad(int tipo, int indice)
{
    switch (tipo) {
    case kGrup:
        return CalcularCargaGrup(indice);
    case kProf:
        return CalcularCargaProf(indice);
    case kAula:
        return CalcularCargaAula(indice);
    default:
        return 0;
    }
}

// Sums POND times half periods over the group's rows, counting a connection only at its first row,
// and returns total/carga + 1. Weights 2 and 3 on 6 and 4 half periods give 24, and with carga 10
// the factor is 3.
int CalcularCargaPonderadaGrup(int grup, int carga)
{
    if (!ListaClaves && !AsignaClav())
        return 1;
    bool contada[MAX_CONEXION + 1] = {};
    int total = 0;
    const int filas = NumFilas();
    for (int i = 0; i < filas; ++i) {
        const ClaveAsig& k = ListaClaves[i];
        const FilaAsig& f = ListaFilasAsig[i];
        if (k.Grup != grup)
            continue;
        const bool conexion = ConexionValida(f.NCON);
        if (conexion && contada[f.NCON])
            continue;
        // A row whose subject is unknown weighs nothing.
        const int pond = k.Asig >= 0 && k.Asig < std::min(NumNomAsg, MaxNomAsg) ? ListaNomAsg[k.Asig].POND : 0;
        total += pond * MediasHorasFila(f);
        if (conexion)
            contada[f.NCON] = true;
    }
    if (carga < 1)
        return 1;
    return total / carga + 1;
}

float CalcularHorasAsigNivelCurso(const char* asig, const char* nivel, const char* curso)
{
    const int grupos = std::clamp(NumGrup, 0, MaxGrup);
    const int filas = NumFilas();
    for (int g = 0; g < grupos; ++g) {
        const EntidadHorario& e = ListaGrup[g];
        // Only the first matching group is used, and within it only the first row with that
        // subject and the group's abbreviation.
        if (strcmp(Texto<6>(e.NIVEL, 5).s, nivel) != 0 || !IgualCampo(e.CURSO, curso))
            continue;
        const Texto<5> abrev(e.ABREV);
        for (int i = 0; i < filas; ++i) {
            const FilaAsig& f = ListaFilasAsig[i];
            if (!IgualCampo(f.ASIG, asig) || !IgualCampo(f.GRUP, abrev.s))
                continue;
            int horas = MediasHorasFila(f);
            // The row's hours are split among all rows with the same connection and subject,
            // itself included, so mismas is at least 1. Example: 6 half periods over 3 rows give
            // 2, with any remainder dropped.
            if (f.NCON != NINGUNO) {
                int mismas = 0;
                for (int r = 0; r < filas; ++r) {
                    const FilaAsig& o = ListaFilasAsig[r];
                    if (o.NCON == f.NCON && strncmp(o.ASIG, f.ASIG, sizeof o.ASIG) == 0)
                        ++mismas;
                }
                horas /= mismas;
            }
            return static_cast<float>(horas);
        }
    }
    return 0.0f;
}
