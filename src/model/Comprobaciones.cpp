/*
 * Validates the subject names, assignment rows, distribution rows and the group, teacher and room
 * tables, appending one message per fault to the error table and trimming trailing blanks in the
 * records as it goes. Each whole-table check returns at once while ComprobacionActiva is off.
 * Otherwise it writes a header, silences the error grid through ControlesApagados and calls the
 * per-line check for every record; the line checks can also be called alone. ComprobarAsig shares
 * one GruposFlexibles through gruposDelPase, and each line updates it as it trims its group.
 */
#include "model/Comprobaciones.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Marcas.h"
#include "model/Textos.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/db/Cursor.h"

namespace {

// The error grid is not repainted row by row while a check appends.
class ControlesApagados {
public:
    // Takes the cursor that is current at construction; with none it does nothing, and the
    // controls are enabled again on every exit from the check's scope.
    ControlesApagados() : t_(TablaErroresActual())
    {
        if (t_) t_->DisableControls();
    }
    ~ControlesApagados()
    {
        if (t_) t_->EnableControls();
    }

private:
    db::Cursor* t_;
};

// Messages are written in UTF-8 here and stored as Windows-1252.
template <class... A>
void Error(const char* tabla, int linea, int item, const char* formato, A... args)
{
    // The message is formatted printf-style, converted, and stored with the table name, the record
    // index and the item.
    std::string texto = core::Utf8AWin1252(core::Formatear(formato, args...));
    AnadirError(texto.c_str(), tabla, linea, item);
}

void Cabecera(const char* texto, const char* tabla)
{
    // A header line carries -1 for both record and item.
    AnadirError(core::Utf8AWin1252(texto).c_str(), tabla, -1, -1);
}

// Clears a text from its terminator up to position hasta (inclusive).
void LimpiarCola(char* texto, int capacidad, int hasta)
{
    // Example: for text "12" in a 10-byte field with hasta 5, bytes 2..5 are zeroed. hasta is
    // capped at the last byte, and nothing happens when the text already reaches past hasta.
    if (hasta > capacidad - 1) hasta = capacidad - 1;
    for (int k = static_cast<int>(strnlen(texto, capacidad)); k <= hasta; ++k) texto[k] = '\0';
}

bool Contiene(const char* texto, char c) { return std::strchr(texto, c) != nullptr; }

bool NumeroConexion(int n) { return n >= 1 && n <= 999; }

// The groups of the flexible rows of each connection, counted as the rows
// read now: each row's blanks are cut when its turn comes, so those after it
// still read as stored. A row then asks in one look-up whether its
// connection is flexible and holds another group, however many rows it has.
class GruposFlexibles {
public:
    GruposFlexibles()
    {
        // Counts are keyed by the group text as stored at construction, which may still carry
        // trailing blanks.
        for (int i = 0; i < NumFilasAsig; ++i) {
            const FilaAsig* g = ObtenerFilaAsig(i);
            if (g && g->TIPOCON == 'F' && NumeroConexion(g->NCON)) ++grupos_[g->NCON][g->GRUP];
        }
    }
    // Row f's group was antes before its blanks were cut.
    void Recortado(const FilaAsig& f, const std::string& antes)
    {
        // Only a flexible row in a valid connection whose group text changed when trimmed is moved
        // from the old key to the new one. A key whose count falls to 0 is erased so that it no
        // longer counts as another group.
        if (f.TIPOCON != 'F' || !NumeroConexion(f.NCON) || antes == f.GRUP) return;
        std::map<std::string, int>& g = grupos_[f.NCON];
        if (--g[antes] == 0) g.erase(antes);
        ++g[f.GRUP];
    }
    bool HayFlexible(int ncon) const { return Grupos(ncon) != nullptr; }
    bool OtroGrupo(int ncon, const char* grup) const
    {
        const std::map<std::string, int>* g = Grupos(ncon);
        // True when the flexible rows of ncon hold two or more distinct groups, or one group
        // different from grup. Example: if all flexible rows are "1A", a row of "1B" in that
        // connection is reported and a "1A" row is not.
        return g && (g->size() > 1 || g->begin()->first != grup);
    }

private:
    const std::map<std::string, int>* Grupos(int ncon) const
    {
        const auto it = grupos_.find(ncon);
        // A connection with no flexible rows, or whose map was emptied, reads as having none.
        return it == grupos_.end() || it->second.empty() ? nullptr : &it->second;
    }
    std::unordered_map<int, std::map<std::string, int>> grupos_;
};

// Those of the whole pass of ComprobarAsig while it runs.
GruposFlexibles* gruposDelPase = nullptr;

constexpr const char* ASIG = "ASIG";

} // namespace

// ------------------------------------------------------------------ subject names

void ComprobarLineaNomAsg(int i)
{
    NomAsg& n = ListaNomAsg[i];
    QuitarBlancosFinal(n.ABREV);
    QuitarBlancosFinal(n.NOMBRE);
    const int linea = i + 1;
    if (n.ABREV[0] == '\0') Error("NOMASG", i, 0, "Sin abreviatura en línea nº %d", linea);
    // The lookup is made with this record's own index, and any non-negative result is reported as
    // a repeat.
    if (BuscarNomAsg(n.ABREV, i) >= 0) Error("NOMASG", i, 0, "Abreviatura repetida en línea nº %d", linea);
    // POND is read as a signed byte before the 1..5 range test.
    const int pond = static_cast<int8_t>(n.POND);
    if (pond < 1 || pond > 5) Error("NOMASG", i, 2, "Ponderación errónea en línea nº %d (entre 1 y 5)", linea);
}

void ComprobarNomAsg()
{
    if (!ComprobacionActiva) return;
    ControlesApagados apagados;
    Cabecera("EN NOMBRES DE ASIGNATURAS", "NOMASG");
    for (int i = 0; i < NumNomAsg; ++i) ComprobarLineaNomAsg(i);
}

// ------------------------------------------------------------------ assignment rows

void ComprobarLineaAsig(int i)
{
    FilaAsig* f = ObtenerFilaAsig(i);
    if (!f) return;
    const int linea = i + 1;
    const int diasPorDos = 2 * NumDias;

    // With no pass in progress, the line builds its own counts from all rows as they stand now.
    std::optional<GruposFlexibles> propios;
    GruposFlexibles& flexibles = gruposDelPase ? *gruposDelPase : propios.emplace();

    // 1
    const std::string grupAntes = f->GRUP;
    QuitarBlancosFinal(f->ASIG);
    QuitarBlancosFinal(f->GRUP);
    flexibles.Recortado(*f, grupAntes);
    QuitarBlancosFinal(f->PROF);
    QuitarBlancosFinal(f->AULA);
    QuitarBlancosFinal(f->SESI);
    QuitarBlancosFinal(f->SESICON);
    // 2-8
    if (BuscarNomAsg(f->ASIG, -1) < 0) Error(ASIG, i, 0, "Asignatura desconocida en línea nº %d", linea);
    if (f->GRUP[0]) {
        PNumLista = &NumGrup;
        // Only -2 from BuscarEntidad is reported as unknown; other negative results pass here.
        if (BuscarEntidad(ListaGrup, f->GRUP, -1) == -2) Error(ASIG, i, 1, "Grupo desconocido en línea nº %d", linea);
    }
    if (f->PROF[0]) {
        PNumLista = &NumProf;
        if (BuscarEntidad(ListaProf, f->PROF, -1) == -2)
            Error(ASIG, i, 2, "Profesor desconocido en línea nº %d", linea);
    }
    if (!f->PROF[0] && !f->GRUP[0] && !f->AULA[0])
        Error(ASIG, i, 0, "Sin grupo ni profesor ni aula en línea nº %d", linea);
    // Only '*' alone is accepted as a teacher taken from the distribution, and it needs a group to
    // find its distribution row.
    if (f->PROF[0] && Contiene(f->PROF, '*') && std::strlen(f->PROF) > 1)
        Error(ASIG, i, 2, "Profesor indeterminado (prohibido 'P*' p.ej.) en línea nº %d", linea);
    if (std::strcmp(f->PROF, "*") == 0 && !f->GRUP[0])
        Error(ASIG, i, 2, "Profesor indeterminado y sin grupo en línea nº %d", linea);
    if (Contiene(f->GRUP, '*'))
        Error(ASIG, i, 1, "Grupo indeterminado (prohibido 'G*' p.ej.) en línea nº %d", linea);
    if (f->AULA[0]) {
        PNumLista = &NumAula;
        if (BuscarEntidad(ListaAula, f->AULA, -1) == -2) Error(ASIG, i, 3, "Aula desconocida en línea nº %d", linea);
    }
    // 9
    const int h = TextoAMediasHoras(f->NHORAS);
    // Hours range from one half period to the whole week, NumDias*NumHoras*2 half periods.
    if (h < 1 || h > NumDias * NumHoras * 2) Error(ASIG, i, 4, "Nº de horas incorrecto en línea nº %d", linea);
    // 10
    LimpiarCola(f->SESI, sizeof f->SESI, diasPorDos - 1);
    // 11
    bool medioMal = f->SESI[0] == MEDIO;
    // MEDIO must follow a digit, so a leading MEDIO or two in a row is an error; the scan stops at
    // the terminator.
    for (int k = 1; k < static_cast<int>(sizeof f->SESI) && f->SESI[k - 1] && f->SESI[k]; ++k)
        if (f->SESI[k] == MEDIO && f->SESI[k - 1] == MEDIO) medioMal = true;
    if (medioMal) Error(ASIG, i, 4, "En sesiones. Antes del '½' debe haber un número (0,1,2..)");
    // 12
    int suma = 0;
    // A digit d adds 2d and MEDIO adds 1, so SESI "21" gives 6, which must equal NHORAS in half
    // periods.
    for (const char* p = f->SESI; *p; ++p) suma += *p == MEDIO ? 1 : 2 * (*p - '0');
    if (suma != h) Error(ASIG, i, 5, "Total de sesiones diferente de nº de horas. Línea nº %d", linea);
    // 13
    int tokens = 0;
    while (tokens < static_cast<int>(sizeof f->SESI) && ObtenerTokenSesiones(f->SESI, tokens) != 0) ++tokens;
    if (tokens > NumDias) Error(ASIG, i, 5, "Demasiadas sesiones (más de %d) en línea nº %d", NumDias, linea);
    // 14: a blank type is no type.
    if (f->TIPO != '\0' && f->TIPO != ' ' && f->TIPO != 'G' && f->TIPO != 'B')
        Error(ASIG, i, 6, "Tipo incorrecto (' ' o 'G' o 'B') en línea nº %d", linea);
    // 15-18
    const bool hayConexion = f->NCON != NINGUNO;
    const bool hayNivel = f->NIVELCON != NINGUNO;
    if (hayConexion && (f->NCON < 1 || f->NCON > 999))
        Error(ASIG, i, 8, "Nº de conexión incorrecto (nº con<1 o nº con>999) en línea nº %d", linea);
    if (hayNivel && (f->NIVELCON < 1 || f->NIVELCON > 5))
        Error(ASIG, i, 8, "Nivel de conexión incorrecto (nivel<1 o nivel>5) en línea nº %d", linea);
    if (hayNivel && !hayConexion) Error(ASIG, i, 8, "Hay nivel de conexión sin nº de conexión línea nº %d", linea);
    if (f->TIPOCON == 'F' && !hayConexion)
        Error(ASIG, i, 8, "Hay tipo F en conexión sin nº de conexión línea nº %d", linea);
    // 19
    if (f->TIPOCON == 'F' && hayConexion && hayNivel) {
        if (Contiene(f->SESICON, '.'))
            Error(ASIG, i, 8, "No se puede poner puntos en conexión flexible - línea nº %d", linea);
        if (Contiene(f->SESICON, '(') || Contiene(f->SESICON, ')'))
            Error(ASIG, i, 8, "No se puede poner paréntesis en conexión flexible - línea nº %d", linea);
    }
    // 20
    if (NumeroConexion(f->NCON)) {
        // Once any row of the connection is flexible, every row of it must be of type F, have a
        // level and share one group.
        const bool hayFlexible = flexibles.HayFlexible(f->NCON);
        if (hayFlexible && f->TIPOCON != 'F')
            Error(ASIG, i, 8, "Conexión flexible %d sin tipo F en línea nº %d", int(f->NCON), linea);
        if (hayFlexible && !hayNivel)
            Error(ASIG, i, 8, "Conexión flexible %d sin nivel en línea nº %d", int(f->NCON), linea);
        if (flexibles.OtroGrupo(f->NCON, f->GRUP))
            Error(ASIG, i, 8, "Más de un grupo en conexión flexible en línea nº %d", linea);
    }
    // 21
    char S[sizeof f->SESI + 1] = {};
    char C[sizeof f->SESICON + 1] = {};
    // The copies are zero-padded one byte past the fields, so S and C stay terminated even when a
    // field is full, and check 25 can mark them without touching the row.
    std::memcpy(S, f->SESI, sizeof f->SESI);
    std::memcpy(C, f->SESICON, sizeof f->SESICON);
    // 22
    if (!f->SESICON[0] && hayConexion)
        Error(ASIG, i, 8, "Hay nº de conexión y no hay sesiones conectadas en línea nº %d", linea);
    if (f->SESICON[0] && !hayConexion)
        Error(ASIG, i, 8, "Hay sesiones conectadas y no hay nº de conexión en línea nº %d", linea);
    // 23
    if (std::strcmp(f->PROF, "*") == 0 && f->SESICON[0]) {
        // With teacher "*", the connected sessions must add up to NHORAS; '.', '(' and ')' add
        // nothing, so "2.1" gives 6.
        int sumaCon = 0;
        for (const char* p = f->SESICON; *p; ++p) {
            if (*p == MEDIO) sumaCon += 1;
            else if (*p != '.' && *p != '(' && *p != ')') sumaCon += 2 * (*p - '0');
        }
        if (sumaCon != h)
            Error(ASIG, i, 5, "Total de sesiones conectadas diferente de nº de horas (y profesor *). Línea nº %d",
                  linea);
    }
    // 24
    LimpiarCola(f->SESICON, sizeof f->SESICON, diasPorDos - 1);
    // 25: every connected session must match a session of the row.
    const int largoS = static_cast<int>(std::strlen(S));
    const int largoC = static_cast<int>(std::strlen(C));
    // First pass: each MEDIO in C, together with the digit before it, is matched to the first
    // equal pair in S, and both pairs become '*'.
    for (int k = 1; k < largoC; ++k) {
        if (C[k] != MEDIO) continue;
        for (int m = 1; m < largoS; ++m) {
            if (S[m] == MEDIO && S[m - 1] == C[k - 1]) {
                S[m - 1] = S[m] = C[k - 1] = C[k] = '*';
                break;
            }
        }
    }
    // Second pass: each remaining digit of C takes the first unused equal character of S. Example:
    // SESI "22" with SESICON "2.2" matches fully, while SESICON "3" finds no 3 and is reported.
    for (int k = 0; k < largoC; ++k) {
        const char c = C[k];
        if (c == '.' || c == '*' || c == MEDIO || c == '(' || c == ')') continue;
        for (int m = 0; m < largoS; ++m) {
            if (S[m] == c) {
                S[m] = C[k] = '*';
                break;
            }
        }
    }
    // Separators are then accepted. Anything in C still not '*', such as an unmatched digit or a
    // MEDIO with no pair in S, marks the connected sessions as wrong.
    for (int k = 0; k < largoC; ++k)
        if (C[k] == '.' || C[k] == '(' || C[k] == ')') C[k] = '*';
    const int largoSesicon = static_cast<int>(std::strlen(f->SESICON));
    bool mal = false;
    for (int k = 0; k < largoSesicon && k < largoC; ++k) mal = mal || C[k] != '*';
    if (mal) Error(ASIG, i, 8, "Sesiones de conexión incorrectas en línea nº %d", linea);
    // A SESICON made only of dots is rejected as well.
    if (f->SESICON[0] && std::strspn(f->SESICON, ".") == std::strlen(f->SESICON))
        Error(ASIG, i, 8, "Sesiones de conexión incorrectas en línea nº %d", linea);
    // 26
    if (f->PROF[0] == '*') {
        // Every group with the row's abbreviation needs a distribution row with the row's subject
        // and the group's NIVEL and CURSO.
        for (int g = 0; g < NumGrup; ++g) {
            const EntidadHorario& grupo = ListaGrup[g];
            if (std::strcmp(grupo.ABREV, f->GRUP) != 0) continue;
            bool definido = false;
            for (int q = 0; q < NumAsigProf && !definido; ++q) {
                const FilaAsigProf& r = ListaAsigProf[q];
                definido = std::strcmp(r.ASIG, f->ASIG) == 0 && std::strcmp(r.NIVEL, grupo.NIVEL) == 0 &&
                           std::strcmp(r.CURSO, grupo.CURSO) == 0;
            }
            if (!definido)
                Error(ASIG, i, 8, "Profesor '*' no definido en asig. de profesores en línea nº %d", linea);
        }
    }
    // 27
    if (Contiene(f->NHORAS, MEDIO) || Contiene(f->SESI, MEDIO) || Contiene(f->SESICON, MEDIO)) MediasHoras = 1;
    // 28
    if (const char* abre = std::strrchr(f->SESICON, '(')) {
        // Only the last '(' and the last ')' are looked at; a ')' right after that '(' is an empty
        // block.
        const char* cierra = std::strrchr(f->SESICON, ')');
        if (!cierra) Error(ASIG, i, 2, "Cierre de paréntesis no encontrado en línea nº %d", linea);
        else if (cierra == abre + 1) Error(ASIG, i, 2, "Paréntesis sin contenido en línea nº %d", linea);
    }
}

void ComprobarAsig()
{
    if (!ComprobacionActiva) return;
    ControlesApagados apagados;
    Cabecera("EN ASIGNATURAS", "ASIG");
    // The row check changes rows only, never the names it looks up nor a
    // connection number or type: names are found through the hashed indexes,
    // and the flexible connections' groups are counted once for the pass.
    AmbitoConsultas consultas;
    GruposFlexibles flexibles;
    gruposDelPase = &flexibles;
    // The guard clears gruposDelPase on every exit, so later single-line checks build their own
    // counts instead of reading this pass's.
    struct Fin {
        ~Fin() { gruposDelPase = nullptr; }
    } fin;
    for (int i = 0; i < NumFilasAsig; ++i) ComprobarLineaAsig(i);
}

// ------------------------------------------------------------------ distribution

void ComprobarLineaAsigProf(int i)
{
    FilaAsigProf& a = ListaAsigProf[i];
    const int linea = i + 1;
    QuitarBlancosFinal(a.ASIG);
    QuitarBlancosFinal(a.NIVEL);
    QuitarBlancosFinal(a.CURSO);
    if (!a.ASIG[0]) Error("ASIGPROF", i, 0, "Sin asignatura en línea nº %d", linea);
    if (!a.NIVEL[0]) Error("ASIGPROF", i, 1, "Sin nivel en línea nº %d", linea);
    if (!a.CURSO[0]) Error("ASIGPROF", i, 2, "Sin curso en línea nº %d", linea);
    if (a.ASIG[0] && BuscarNomAsg(a.ASIG, -1) < 0) Error("ASIGPROF", i, 0, "No existe asignatura de línea nº %d", linea);
    // The level and course must belong to some group.
    bool nivelCurso = false;
    for (int g = 0; g < NumGrup && !nivelCurso; ++g)
        nivelCurso = std::strcmp(ListaGrup[g].NIVEL, a.NIVEL) == 0 && std::strcmp(ListaGrup[g].CURSO, a.CURSO) == 0;
    if (!nivelCurso) Error("ASIGPROF", i, 1, "No existe Nivel/Curso de línea nº %d", linea);

    // The totals below run only when the last record is checked, whether in the whole pass or on
    // its own.
    if (i < NumAsigProf - 1) return;

    // The last record: the groups given in the distribution against the rows
    // whose teacher is chosen from it.
    std::vector<int> cuentas(static_cast<size_t>(std::max(MaxAsigProf, NumAsigProf)), 0);
    // Each row whose teacher starts with '*' is counted once, for the first distribution record
    // matching its subject and the level and course of the first group with its abbreviation that
    // has such a record.
    for (int r = 0; r < NumFilasAsig; ++r) {
        const FilaAsig* f = ObtenerFilaAsig(r);
        if (!f || f->PROF[0] != '*') continue;
        bool hecha = false;
        for (int g = 0; g < NumGrup && !hecha; ++g) {
            const EntidadHorario& grupo = ListaGrup[g];
            if (std::strcmp(grupo.ABREV, f->GRUP) != 0) continue;
            for (int q = 0; q < NumAsigProf; ++q) {
                const FilaAsigProf& d = ListaAsigProf[q];
                if (std::strcmp(d.ASIG, f->ASIG) == 0 && std::strcmp(d.NIVEL, grupo.NIVEL) == 0 &&
                    std::strcmp(d.CURSO, grupo.CURSO) == 0) {
                    ++cuentas[q];
                    hecha = true;
                    break;
                }
            }
        }
    }
    for (int q = 0; q < NumAsigProf; ++q) {
        FilaAsigProf& d = ListaAsigProf[q];
        int suma = 0;
        // NGR is read as signed bytes, and the ten columns must add up to the rows counted for
        // this record; NGR 2 and 1 need three rows.
        for (int c = 0; c < 10; ++c) suma += static_cast<int8_t>(d.NGR[c]);
        for (int c = 0; c < 10; ++c) {
            QuitarBlancosFinal(d.PR[c]);
            const int ngr = static_cast<int8_t>(d.NGR[c]);
            // Columns with no groups need no teacher.
            if (ngr <= 0) continue;
            if (!d.PR[c][0]) {
                Error("ASIGPROF", q, 0, "Sin profesor en columna %d, línea %d.", c + 1, q + 1);
            } else {
                PNumLista = &NumProf;
                if (BuscarEntidad(ListaProf, d.PR[c], -1) == -2)
                    Error("ASIGPROF", q, 1, "Profesor desconocido en columna %d línea %d.", c + 1, q + 1);
            }
        }
        if (cuentas[q] != suma)
            Error("ASIGPROF", q, 0, "Suma de grupos en línea %d incorrecto (puestos: %d; en asignaturas:%d)", q + 1,
                  suma, cuentas[q]);
    }
}

void ComprobarAsigProf()
{
    if (!ComprobacionActiva) return;
    ControlesApagados apagados;
    Cabecera("EN ASIGNATURAS DE PROFESORES", "ASIGPROF");
    for (int i = 0; i < NumAsigProf; ++i) ComprobarLineaAsigProf(i);
}

// ------------------------------------------------------------------ groups, teachers, rooms

int ComprobarGrupProfAula(const char* nombre, int indice)
{
    // Returns 0 while checks are off, and 1 for any name other than Grup, Prof or Aula.
    if (!ComprobacionActiva) return 0;
    EntidadHorario* lista;
    int32_t* cuenta;
    const char* cabecera;
    const char* tabla;
    const bool grupos = nombre && std::strcmp(nombre, "Grup") == 0;
    if (grupos) {
        lista = ListaGrup, cuenta = &NumGrup, cabecera = "EN GRUPOS: ", tabla = "GRUPOS";
    } else if (nombre && std::strcmp(nombre, "Prof") == 0) {
        lista = ListaProf, cuenta = &NumProf, cabecera = "EN PROFESORES: ", tabla = "PROFES";
    } else if (nombre && std::strcmp(nombre, "Aula") == 0) {
        lista = ListaAula, cuenta = &NumAula, cabecera = "EN AULAS: ", tabla = "AULAS";
    } else {
        return 1;
    }
    PNumLista = cuenta;
    {
        ControlesApagados apagados;
        Cabecera(cabecera, tabla);
        // NumErrores is zeroed right after the header, and the result is 1 only when it is
        // non-zero at the end.
        NumErrores = 0;
        int desde = 0, hasta = *cuenta;
        // An index of -1 checks the whole list, and an index in range checks that entry alone. Any
        // other value leaves desde equal to hasta, so nothing is checked.
        if (indice != -1) {
            desde = indice;
            hasta = indice >= 0 && indice < *cuenta ? indice + 1 : indice;
        }
        // When no abbreviation ends in a blank the loop changes no name (only
        // marks, which it does not look up): the repeated ones are then found
        // through the hashed names.
        std::optional<AmbitoConsultas> consultas;
        // The scope is opened only for a whole-list check; std::max keeps a negative count from
        // giving a reversed range.
        if (indice == -1 && std::none_of(lista, lista + std::max(hasta, 0), [](const EntidadHorario& e) {
                const size_t n = std::strlen(e.ABREV);
                return n > 0 && e.ABREV[n - 1] == ' ';
            }))
            consultas.emplace();
        // Only the first HuecosSemana() slots of a grid, capped at MAX_HUECOS, are checked. Each
        // invalid mark is replaced by '.' and reported on its own, so one grid can give several
        // messages.
        const int huecos = std::min(HuecosSemana(), MAX_HUECOS);
        for (int i = desde; i < hasta; ++i) {
            EntidadHorario& e = lista[i];
            const int n = i + 1;
            QuitarBlancosFinal(e.ABREV);
            if (!e.ABREV[0]) Error(tabla, i, -1, "Nº %d sin abreviatura", n);
            if (grupos) {
                if (!e.NIVEL[0]) Error(tabla, i, -1, "Nº %d sin nivel", n);
                if (!e.CURSO[0]) Error(tabla, i, -1, "Nº %d sin curso", n);
                if (!e.GRUPO[0]) Error(tabla, i, -1, "Nº %d sin grupo", n);
            }
            PNumLista = cuenta;
            if (BuscarEntidad(lista, e.ABREV, i) >= 0) Error(tabla, i, -1, "Abreviatura repetida en Nº %d", n);
            if (!e.Cuadro) continue;
            for (int s = 0; s < huecos; ++s) {
                const char m = e.Cuadro[s];
                if (MarcaValida(m)) continue;
                e.Cuadro[s] = '.';
                Error(tabla, i, -1, "Caracter incorrecto en el cuadro horario Nº %d", n);
            }
        }
    }
    return NumErrores ? 1 : 0;
}
