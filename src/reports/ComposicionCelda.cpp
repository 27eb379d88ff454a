/*
 * Turns the sessions of a timetable cell into text for printed lists and for the clipboard,
 * reading the shared global tables of sessions, teachers, groups, rooms and hour labels.
 * ItemDeCodigo maps a column's code to an item, and TextoItemSesion gives that item's text for one
 * session after resolving its teacher, group and room. AnchosItemsCelda widens each column to the
 * widest whole text its item takes over all sessions. ComponerLineaImpresa fills one printed line
 * of a cell column by column, and ComponerFilaClip builds one text row joined by a separator. Both
 * return CELDA_ACABADA, LINEA_AJENA or LINEA_USADA.
 */
#include "reports/ComposicionCelda.h"

#include "model/Marcas.h"
#include "model/Ocupacion.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "shell/Configuracion.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace {

// A fixed char field as text, never past its end.
template <std::size_t N>
std::string Campo(const char (&campo)[N])
{
    // strnlen stops at N, so a field filled to its end with no terminating NUL gives all N
    // characters and nothing beyond.
    return std::string(campo, strnlen(campo, N));
}

int Limitar(int indice, int cuenta, int capacidad)
{
    // The bound is the smaller of the count in use and the array's capacity, so a count above
    // capacity cannot index past the array: with cuenta 120 and capacidad 100, index 105 gives
    // NINGUNO.
    return indice >= 0 && indice < std::min(cuenta, capacidad) ? indice : NINGUNO;
}

// A reference below 29998 that names an entity in use, else NINGUNO.
int Real(int32_t indice, int cuenta, int capacidad)
{
    // PATRON and anything above it never resolve here; callers that give PATRON its own meaning
    // test for it before calling.
    return indice < PATRON ? Limitar(indice, cuenta, capacidad) : NINGUNO;
}

const Sesion* SesionValida(int s) { return SesionEnTabla(s) ? &ListaSesiones[s] : nullptr; }

const NomAsg* AsignaturaDe(const Sesion& s)
{
    // The same bound as Limitar: the smaller of NumNomAsg and MaxNomAsg.
    return s.Asig >= 0 && s.Asig < std::min(NumNomAsg, MaxNomAsg) ? &ListaNomAsg[s.Asig] : nullptr;
}

// The value of the leading digits of a text, 0 when none.
int EnteroInicial(const std::string& texto)
{
    // errno is cleared so that an ERANGE left by an earlier call is not taken as this one's.
    // Overflow and negative values give 0, as does a text with no leading digits: "90 min" gives
    // 90 and "" gives 0.
    errno = 0;
    const long v = std::strtol(texto.c_str(), nullptr, 10);
    if (errno == ERANGE || v < 0)
        return 0;
    return static_cast<int>(std::min<long>(v, INT_MAX));
}

} // namespace

ItemCelda ItemDeCodigo(const char (&codigo)[5])
{
    // Upper-cased, so "hora" matches "HORA". Under two characters the column is Vacio; any other
    // code not in the table is Desconocido.
    const std::string c = core::MayusculasAscii(Campo(codigo));
    if (c.size() < 2)
        return ItemCelda::Vacio;
    static const struct {
        const char* codigo;
        ItemCelda item;
    } tabla[] = {
        {"PREF", ItemCelda::Pref}, {"AS4", ItemCelda::As4},   {"AS8", ItemCelda::As8},
        {"AS40", ItemCelda::As40}, {"PR4", ItemCelda::Pr4},   {"PR40", ItemCelda::Pr40},
        {"DEP", ItemCelda::Dep},   {"GR", ItemCelda::Gr},     {"TUR", ItemCelda::Tur},
        {"NIV", ItemCelda::Niv},   {"CUR", ItemCelda::Cur},   {"GRU", ItemCelda::Gru},
        {"AU4", ItemCelda::Au4},   {"AU40", ItemCelda::Au40}, {"EDIF", ItemCelda::Edif},
        {"CON", ItemCelda::Con},   {"HORA", ItemCelda::Hora}, {"DURA", ItemCelda::Dura},
    };
    for (const auto& t : tabla)
        if (c == t.codigo)
            return t.item;
    return ItemCelda::Desconocido;
}

int UltimoItemUsado(const ConfigCelda& config)
{
    // Scans the 10 columns from the last one down, using the same two-character rule as
    // ItemDeCodigo. With no used column it returns -1, so loops up to it run zero times.
    for (int j = 9; j >= 0; --j)
        if (strnlen(config.Columnas[j], sizeof config.Columnas[j]) >= 2)
            return j;
    return -1;
}

// Any other type gives null here and 0 from CuentaDeTipo, so callers testing entidad <
// CuentaDeTipo reject every entity.
EntidadHorario* ListaDeTipo(int tipo)
{
    switch (tipo) {
    case TIPO_PROF: return ListaProf;
    case TIPO_GRUP: return ListaGrup;
    case TIPO_AULA: return ListaAula;
    }
    return nullptr;
}

int CuentaDeTipo(int tipo)
{
    switch (tipo) {
    case TIPO_PROF: return std::min(NumProf, MaxProf);
    case TIPO_GRUP: return std::min(NumGrup, MaxGrup);
    case TIPO_AULA: return std::min(NumAula, MaxAula);
    }
    return 0;
}

// A reassignment below PATRON wins, then the session's own teacher, then ProfElegido when Prof
// equals PATRON exactly. A reassignment that is out of range gives NINGUNO and does not fall back
// to Prof.
int ProfResuelto(const Sesion& s)
{
    if (s.ProfReasig < PATRON)
        return Real(s.ProfReasig, NumProf, MaxProf);
    if (s.Prof < PATRON)
        return Real(s.Prof, NumProf, MaxProf);
    return s.Prof == PATRON ? Real(s.ProfElegido, NumProf, MaxProf) : NINGUNO;
}

// Groups have no chosen step, so a Grup at or above PATRON gives NINGUNO.
int GrupResuelto(const Sesion& s)
{
    if (s.GrupReasig < PATRON)
        return Real(s.GrupReasig, NumGrup, MaxGrup);
    return Real(s.Grup, NumGrup, MaxGrup);
}

int AulaResuelto(const Sesion& s)
{
    if (s.AulaReasig < PATRON)
        return Real(s.AulaReasig, NumAula, MaxAula);
    if (s.Aula < PATRON)
        return Real(s.Aula, NumAula, MaxAula);
    return s.Aula == PATRON ? Real(s.AulaElegida, NumAula, MaxAula) : NINGUNO;
}

bool SesionDeEntidad(const Sesion& s, int tipo, int entidad)
{
    // Negative entities are rejected first, so a session whose resolution is also negative never
    // matches one.
    if (entidad < 0)
        return false;
    switch (tipo) {
    case TIPO_PROF: return ProfResuelto(s) == entidad;
    case TIPO_GRUP: return GrupResuelto(s) == entidad;
    case TIPO_AULA: return AulaResuelto(s) == entidad;
    }
    return false;
}

// Walks the ring from s, keeping each member whose raw Prof equals the origin's, not the resolved
// teacher. Members in groups 1A and 1B give "1A,1B", and repeated groups are kept.
std::string GruposAcumulados(int s)
{
    const Sesion* origen = SesionValida(s);
    if (!origen)
        return {};
    const int32_t prof = origen->Prof;
    std::string texto;
    RecorrerAnillo(s, [&](int m) {
        const Sesion& miembro = ListaSesiones[m];
        const int g = Real(miembro.Grup, NumGrup, MaxGrup);
        if (g != NINGUNO && miembro.Prof == prof)
            texto += Campo(ListaGrup[g].GRUPO) + ",";
        return true;
    });
    if (!texto.empty())
        texto.pop_back();
    return texto;
}

bool TextoItemSesion(ItemCelda item, int s, bool acumular, std::string& texto)
{
    texto.clear();
    const Sesion* ses = SesionValida(s);
    if (!ses)
        return false;
    const NomAsg* asig = AsignaturaDe(*ses);
    const int p = ProfResuelto(*ses);
    const int g = GrupResuelto(*ses);
    const int a = AulaResuelto(*ses);
    // A row index past NumFilasAsig is dropped, so only rows in use feed Edif and Con.
    const FilaAsig* fila = ObtenerFilaAsig(ses->FilaAsig);
    if (fila && ses->FilaAsig >= NumFilasAsig)
        fila = nullptr;
    switch (item) {
    case ItemCelda::As4:
    case ItemCelda::As8:
    case ItemCelda::As40:
        if (!asig)
            return false;
        texto = item == ItemCelda::As4 ? Campo(asig->ABREV)
                : item == ItemCelda::As8 ? Campo(asig->ABREV8) : Campo(asig->NOMBRE);
        return true;
    case ItemCelda::Pr4:
    case ItemCelda::Pr40:
    case ItemCelda::Dep:
        if (p == NINGUNO)
            return false;
        texto = item == ItemCelda::Pr4 ? Campo(ListaProf[p].ABREV)
                : item == ItemCelda::Pr40 ? Campo(ListaProf[p].NOMBRE) : Campo(ListaProf[p].DEPART);
        return true;
    case ItemCelda::Gr:
    case ItemCelda::Tur:
    case ItemCelda::Niv:
    case ItemCelda::Cur:
    case ItemCelda::Gru: {
        if (g == NINGUNO)
            return false;
        const EntidadHorario& e = ListaGrup[g];
        switch (item) {
        case ItemCelda::Gr: texto = Campo(e.ABREV); break;
        case ItemCelda::Tur: texto = Campo(e.TURNO); break;
        case ItemCelda::Niv: texto = Campo(e.NIVEL); break;
        case ItemCelda::Cur: texto = Campo(e.CURSO); break;
        // Gru with accumulation lists every group of the ring instead of this session's own.
        default: texto = acumular ? GruposAcumulados(s) : Campo(e.GRUPO); break;
        }
        return true;
    }
    case ItemCelda::Au4:
    case ItemCelda::Au40:
        if (a == NINGUNO)
            return false;
        texto = item == ItemCelda::Au4 ? Campo(ListaAula[a].ABREV) : Campo(ListaAula[a].NOMBRE);
        return true;
    case ItemCelda::Edif: {
        // The row's building wins unless it is NUL or blank; otherwise the room's is used. Edif
        // and Con return true even with empty text, so their column is still written.
        const char propio = fila ? fila->EDIFICIO : '\0';
        if (propio != '\0' && propio != ' ')
            texto.assign(1, propio);
        else if (a != NINGUNO && ListaAula[a].EDIFICIO != '\0')
            texto.assign(1, ListaAula[a].EDIFICIO);
        return true;
    }
    case ItemCelda::Con:
        if (fila && fila->NCON != NINGUNO)
            texto = core::Formatear("%d", fila->NCON);
        return true;
    // Pref, Hora, Dura, Vacio and Desconocido depend on the cell's place rather than on the
    // session, and callers build them themselves.
    default:
        return false;
    }
}

// Items whose column widens to hold its whole text. The 40-character names and departments are cut
// to their column instead.
bool ItemEntero(ItemCelda item)
{
    switch (item) {
    case ItemCelda::As40:
    case ItemCelda::Pr40:
    case ItemCelda::Dep:
    case ItemCelda::Au40:
    case ItemCelda::Vacio:
    case ItemCelda::Desconocido:
        return false;
    default:
        return true;
    }
}

double AnchoMayorItem(ItemCelda item, bool acumular, bool duraHastaFin,
                      const std::function<double(const std::string&)>& ancho)
{
    // Capped at 20 periods, which is the 40 half rows HoraDeFila reads.
    const int horas = std::clamp(NumHoras, 0, 20);
    double mayor = 0;
    // Each distinct text is measured only once, however many sessions share it.
    std::unordered_set<std::string> medidos;
    auto medir = [&](const std::string& texto) {
        if (!texto.empty() && medidos.insert(texto).second)
            mayor = std::max(mayor, ancho(texto));
    };
    switch (item) {
    case ItemCelda::Vacio:
    case ItemCelda::Desconocido:
        break;
    case ItemCelda::Pref:
        // Each character of the mark string is measured as a text of its own.
        for (const char marca : std::string(".pxzoad"))
            medir(std::string(1, marca));
        break;
    case ItemCelda::Hora:
        for (int i = 0; i < 2 * horas; ++i)
            medir(HoraDeFila(i));
        break;
    case ItemCelda::Dura:
        // Only the largest duration is measured; shorter ones are never wider in the same font.
        medir(TextoDura(MinutosDuraMaximos(duraHastaFin)));
        break;
    default:
        // Sessions 0 to UltimaSesion inclusive, capped at the last slot of ListaSesiones.
        for (int s = 0, ultima = std::min(UltimaSesion, MaxSesiones - 1); s <= ultima; ++s) {
            std::string texto;
            if (TextoItemSesion(item, s, acumular, texto))
                medir(texto);
        }
        break;
    }
    return mayor;
}

AnchosItems AnchosItemsCelda(const ConfigCelda& config, int tipo, bool duraHastaFin,
                             const std::function<double(const std::string&)>& ancho, double hueco)
{
    AnchosItems anchos{};
    // Accumulated groups apply only to teacher views. A negative configured width becomes 0, and
    // columns after the last used one stay 0 from value-initialization.
    const bool acumular = tipo == TIPO_PROF && config.AcumularGrupos;
    for (int j = 0; j <= UltimoItemUsado(config); ++j) {
        anchos[j] = std::max(0, config.Anchos[j]);
        const ItemCelda item = ItemDeCodigo(config.Columnas[j]);
        const double mayor = ItemEntero(item) ? AnchoMayorItem(item, acumular, duraHastaFin, ancho) : 0;
        if (mayor > 0)
            anchos[j] = AnchoEntero(anchos[j], mayor, hueco);
    }
    return anchos;
}

// With ancho 30, mayor 41.2 and hueco 3, ceil(44.2) = 45 gives 45; a configured 50 stays at 50.
double AnchoEntero(double ancho, double mayor, double hueco) { return std::max(ancho, std::ceil(mayor + hueco)); }

char MarcaDisponibilidad(const EntidadHorario& entidad, int dia, int mediaHora)
{
    // The week is indexed day by day in half slots: with NumHoras 6, dia 2 and mediaHora 3, i =
    // 2·12 + 3 = 27.
    const int huecosDia = 2 * NumHoras;
    if (dia < 0 || dia >= NumDias || mediaHora < 0 || mediaHora >= huecosDia)
        return '.';
    char semana[MAX_HUECOS];
    std::memset(semana, '.', sizeof semana);
    // One byte longer and zero-filled, so PREF is terminated even when it fills its field.
    char codigos[sizeof entidad.PREF + 1] = {};
    std::memcpy(codigos, entidad.PREF, sizeof entidad.PREF);
    CodigosPrefACuadro(semana, codigos, 1);
    const int i = dia * huecosDia + mediaHora;
    if (i >= MAX_HUECOS)
        return '.';
    // Where the preference codes leave '.', the entity's own Cuadro gives the mark, if it exists
    // and i is within HuecosSemana.
    if (semana[i] == '.' && entidad.Cuadro && i < HuecosSemana())
        return entidad.Cuadro[i];
    return semana[i];
}

std::string HoraDeFila(int i)
{
    // EtiquetasHoras is read only for its 40 half rows; outside them the result is empty.
    if (i < 0 || i >= 40)
        return {};
    return TextoCorto(EtiquetasHoras[i].Hora);
}

int MinutosDeFila(int i)
{
    if (i < 0 || i >= 40)
        return 0;
    return EnteroInicial(TextoCorto(EtiquetasHoras[i].Duracion));
}

std::string TextoDura(int minutos) { return core::Formatear("[%dm]", minutos); }

// A period counts both halves with MediasHoras and only its first otherwise. With periods of 55
// and 60 the day gives 115 and the longest period gives 60.
int MinutosDuraMaximos(bool duraHastaFin)
{
    int dia = 0, periodo = 0;
    for (int p = 0; p < std::clamp(NumHoras, 0, 20); ++p) {
        const int minutos = MinutosDeFila(2 * p) + (MediasHoras ? MinutosDeFila(2 * p + 1) : 0);
        dia += minutos;
        periodo = std::max(periodo, minutos);
    }
    return duraHastaFin ? dia : periodo;
}

std::string TextoPeriodo(int p)
{
    // Period p's label stands on its first half row, 2p.
    return p >= 0 && 2 * p < 40 ? Campo(EtiquetasHoras[2 * p].Texto) : std::string();
}

std::string NombreDia(int d) { return d >= 0 && d < 7 ? Campo(NombresDias[d]) : std::string(); }

namespace {

// Minutes from half-slot `desde` of the day to the end of session s within
// the day; without half periods a period counts with its first half's length
// (also when counted from its second half).
int MinutosHastaFin(const CeldaImpresa& c, int s, int desde)
{
    // Steps one half slot with MediasHoras and a whole period without, stopping at the first slot
    // outside s's ring. From desde 3 without halves it counts rows 2 and 4, and so on.
    const int huecosDia = 2 * NumHoras;
    const int paso = MediasHoras ? 1 : 2;
    int minutos = 0;
    for (int i = std::max(desde, 0); i < huecosDia; i += paso) {
        if (!MismoAnillo(s, c.ocupacionDia[i]))
            break;
        minutos += MinutosDeFila(MediasHoras ? i : i - i % 2);
    }
    return minutos;
}

} // namespace

int ComponerLineaImpresa(const CeldaImpresa& c, int s, int d, int k, int h, LineaCelda& linea)
{
    if (!c.config || !c.ocupacionDia || h < 0 || h >= 2 * NumHoras)
        return CELDA_ACABADA;
    const ConfigCelda& config = *c.config;
    // Lines below lineasMitad1 belong to the first half. k == 0 and k == lineasMitad1 open each
    // half, where Pref, Hora and Dura are written.
    const bool segundaMitad = k >= c.lineasMitad1;
    const bool primeraDeMitad = k == 0 || k == c.lineasMitad1;
    const bool acumular = c.tipo == TIPO_PROF && config.AcumularGrupos;
    // With groups accumulated, the opening line of a half already holds every group, so no further
    // lines are printed.
    if (acumular && !primeraDeMitad)
        return CELDA_ACABADA;

    const EntidadHorario* lista = ListaDeTipo(c.tipo);
    const bool entidadValida = lista && c.entidad >= 0 && c.entidad < CuentaDeTipo(c.tipo);
    // The second half of the cell reads the half slot after h.
    const int hueco = segundaMitad ? h + 1 : h;
    const char marca = entidadValida ? MarcaDisponibilidad(lista[c.entidad], d, hueco) : '.';

    // An empty cell fills only its Pref columns, and only on the opening line of each half.
    if (s < 0) {
        if (primeraDeMitad) {
            for (int j = 0; j < 10; ++j) {
                if (ItemDeCodigo(config.Columnas[j]) == ItemCelda::Pref) {
                    linea.texto[j].assign(1, marca);
                    linea.escrito[j] = true;
                }
            }
        }
        return CELDA_ACABADA;
    }
    const Sesion* ses = SesionValida(s);
    // The line is left untouched when the session is invalid or not this entity's.
    if (!ses || !SesionDeEntidad(*ses, c.tipo, c.entidad))
        return LINEA_AJENA;

    for (int j = 0; j < 10; ++j) {
        const ItemCelda item = ItemDeCodigo(config.Columnas[j]);
        if (item == ItemCelda::Vacio)
            continue;
        std::string texto;
        bool aplica = false;
        switch (item) {
        case ItemCelda::Pref:
            aplica = primeraDeMitad;
            texto.assign(1, marca);
            break;
        case ItemCelda::Hora:
            aplica = primeraDeMitad;
            texto = HoraDeFila(hueco);
            break;
        case ItemCelda::Dura:
            aplica = primeraDeMitad;
            if (aplica) {
                // From the cell's slot when the session is the one there, else
                // from the half after it.
                const int minutos = c.duraHastaFin
                    ? MinutosHastaFin(c, s, c.ocupacionDia[h] == s ? h : h + 1)
                    : MinutosDeFila(h) + (MediasHoras ? MinutosDeFila(h + 1) : 0);
                texto = TextoDura(minutos);
            }
            break;
        case ItemCelda::Desconocido:
            break;
        default:
            aplica = TextoItemSesion(item, s, acumular, texto);
            break;
        }
        if (aplica)
            linea.texto[j] = texto;
        // Every non-Vacio column is marked written, even when its text does not apply and is left
        // as it was.
        linea.escrito[j] = true;
    }
    return LINEA_USADA;
}

int SiguienteDelAnillo(int s)
{
    const Sesion* ses = SesionValida(s);
    return ses ? ses->Siguiente : -1;
}

bool AntesDelFinDeSesion(int s, int h)
{
    const Sesion* ses = SesionValida(s);
    if (!ses || ses->Hueco < 0 || NumHoras <= 0)
        return false;
    // The end is the start slot within the day plus Duracion. With NumHoras 6, Hueco 27 and
    // Duracion 2 the end is 3 + 2 = 5, so h 3 and 4 are true and 5 is false. NumHoras <= 0 is
    // rejected before the modulo.
    return h < ses->Hueco % (2 * NumHoras) + ses->Duracion;
}

int TipoDeVista(int modoVista)
{
    // Modes 1–3 and 4–6 pair up by entity type. Any other mode gives 0, which ListaDeTipo and
    // CuentaDeTipo reject.
    switch (modoVista) {
    case 1: case 4: return TIPO_PROF;
    case 2: case 5: return TIPO_GRUP;
    case 3: case 6: return TIPO_AULA;
    }
    return 0;
}

ConfigCelda* ConfigDeVista(int modoVista)
{
    // ConfigCeldas: one group, all groups, one teacher, all teachers, one room, all rooms.
    static const int indices[] = {2, 0, 4, 3, 1, 5};
    return modoVista >= 1 && modoVista <= 6 ? &ConfigCeldas[indices[modoVista - 1]] : nullptr;
}

namespace {

// The text cut to `ancho` characters and padded with blanks to it.
std::string Ajustado(std::string texto, std::size_t ancho)
{
    // Cuts or pads: "ab" at 4 gives "ab  ", and "abcdef" at 4 gives "abcd".
    texto.resize(ancho, ' ');
    return texto;
}

// The text padded with blanks to `ancho` characters, never cut.
std::string Rellenado(std::string texto, std::size_t ancho)
{
    if (texto.size() < ancho)
        texto.resize(ancho, ' ');
    return texto;
}

} // namespace

int ComponerFilaClip(const CeldaImpresa& c, int s, int fila, int hueco, int dia, char fin,
                     const std::string& separador, std::string& texto)
{
    texto.clear();
    if (!c.config || s < 0 || fila < 0)
        return CELDA_ACABADA;
    const ConfigCelda& config = *c.config;
    const bool acumular = c.tipo == TIPO_PROF && config.AcumularGrupos;
    if (acumular && fila > 0)
        return CELDA_ACABADA;
    const EntidadHorario* lista = ListaDeTipo(c.tipo);
    // An out-of-range entity, slot or day ends the cell without writing anything.
    if (!lista || c.entidad < 0 || c.entidad >= CuentaDeTipo(c.tipo) || hueco < 0 || hueco >= 2 * NumHoras ||
        dia < 0 || dia >= NumDias)
        return CELDA_ACABADA;

    // The (fila + 1)-th member of the ring that belongs to the entity.
    int cuenta = 0;
    int descrita = -1;
    // Counts only the ring members that are this entity's: fila 1 is the second such member. With
    // too few members the row is LINEA_AJENA.
    RecorrerAnillo(s, [&](int m) {
        if (SesionDeEntidad(ListaSesiones[m], c.tipo, c.entidad) && cuenta++ == fila) {
            descrita = m;
            return false;
        }
        return true;
    });
    if (descrita < 0)
        return LINEA_AJENA;

    const EntidadHorario& entidad = lista[c.entidad];
    // The same week index as MarcaDisponibilidad.
    const int slot = dia * 2 * NumHoras + hueco;
    bool alguno = false;
    for (int j = 0; j < 10; ++j) {
        const ItemCelda item = ItemDeCodigo(config.Columnas[j]);
        std::string t;
        bool aplica = false;
        switch (item) {
        case ItemCelda::Vacio:
        case ItemCelda::Desconocido:
            break;
        case ItemCelda::Pref:
            aplica = fila == 0;
            // Reads only Cuadro here, not the PREF codes that MarcaDisponibilidad merges in.
            t.assign(1, entidad.Cuadro && slot < HuecosSemana() ? entidad.Cuadro[slot] : '.');
            break;
        case ItemCelda::Hora:
            aplica = fila == 0;
            t = Ajustado(HoraDeFila(hueco), 5);
            break;
        case ItemCelda::Dura:
            // The whole session from here, as printed: never one row's length
            // nor a text cut short.
            aplica = fila == 0 && c.ocupacionDia;
            if (aplica)
                t = Rellenado(TextoDura(MinutosHastaFin(c, descrita, hueco)), 6);
            break;
        case ItemCelda::Edif:
        case ItemCelda::Con:
            aplica = TextoItemSesion(item, descrita, acumular, t);
            // Padded to 2 and never cut, so an empty building or number still keeps its place in
            // the row.
            t = Rellenado(t, 2);
            break;
        default: {
            aplica = TextoItemSesion(item, descrita, acumular, t);
            static const struct {
                ItemCelda item;
                std::size_t ancho;
            } anchos[] = {
                {ItemCelda::As4, 4}, {ItemCelda::As8, 8}, {ItemCelda::As40, 40}, {ItemCelda::Pr4, 4},
                {ItemCelda::Pr40, 40}, {ItemCelda::Dep, 40}, {ItemCelda::Gr, 4}, {ItemCelda::Tur, 1},
                {ItemCelda::Niv, 5}, {ItemCelda::Cur, 3}, {ItemCelda::Gru, 2}, {ItemCelda::Au4, 4},
                {ItemCelda::Au40, 40},
            };
            std::size_t ancho = 0;
            for (const auto& a : anchos)
                if (a.item == item)
                    ancho = a.ancho;
            // Accumulated groups need more room than one group code, so 10 characters.
            if (item == ItemCelda::Gru && acumular)
                ancho = 10;
            // Every item reaching here is in the table, so each gets its fixed width and the
            // fields line up from row to row.
            t = Ajustado(t, ancho);
            break;
        }
        }
        // An item that does not apply adds neither its text nor its separator.
        if (!aplica)
            continue;
        texto += t;
        texto += separador;
        alguno = true;
    }
    // The last character of the final separator becomes fin: with a tab separator and fin '\n',
    // "MAT\tP1\t" becomes "MAT\tP1\n". A row with nothing written is fin alone.
    if (alguno && !texto.empty())
        texto.back() = fin;
    else
        texto.assign(1, fin);
    return LINEA_USADA;
}
