#include "model/Marcas.h"

#include "model/Datos.h"
#include "model/Textos.h"
#include "platform/core/Texto.h"
#include "platform/ui/Estado.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace {

// Sixteen slots of a mark string at once.
using V16 = signed char __attribute__((vector_size(16)));

constexpr int kMaxCodigos = 10;
constexpr int kTamCodigos = 41;
constexpr int kLimiteTexto = LARGO_TEXTO_PREF; // characters of a preference text that are read

// Rows already counted by the running ContarDisponibilidad.
std::vector<uint8_t> filasContadas;
// The rows flagged since the flags were last cleared.
std::vector<int32_t> filasMarcadas;

void MarcarContada(int fila)
{
    if (!filasContadas[fila]) {
        filasContadas[fila] = 1;
        filasMarcadas.push_back(fila);
    }
}

// Every flag down, clearing only those raised when the size stays.
void LimpiarContadas(size_t n)
{
    if (filasContadas.size() != n) {
        filasContadas.assign(n, 0);
    } else {
        for (int32_t r : filasMarcadas)
            filasContadas[r] = 0;
    }
    filasMarcadas.clear();
}

bool DiaValido(char c) { return (c >= '1' && c <= '9') || (c >= 'A' && c <= 'G') || c == '@'; }

// Calls f(code) for each code of the list, up to its NUL; stale bytes past
// the terminator of a shorter list are not codes.
template <class F>
void ParaCadaCodigo(const char* codigos, F f)
{
    if (!codigos)
        return;
    for (int k = 0; k < kMaxCodigos; ++k) {
        const char* c = codigos + 4 * k;
        // A NUL ends the list, also inside a cut-off code.
        if (strnlen(c, 4) < 4)
            return;
        if (DiaValido(c[0]))
            f(c);
    }
}

// Hours written in half periods: "½" for 1, n/2, or n/2 followed by "½".
void HorasATexto(int n, char* salida, size_t tam)
{
    if (n == 1)
        snprintf(salida, tam, "%c", MEDIO);
    else if (n % 2 == 0)
        snprintf(salida, tam, "%d", n / 2);
    else
        snprintf(salida, tam, "%d%c", n / 2, MEDIO);
}

char MinusculaAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The day that the character two before an item's "(" names: a day-count
// digit of the week, or a day letter (either case) as "A".."G"; 0 when it
// names none.
char DiaDeCaracter(char c)
{
    if (c >= '1' && c <= '0' + NumDias)
        return c;
    static const char kDias[] = "LMXJVSD";
    const char mayuscula = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    const char* l = c ? std::strchr(kDias, mayuscula) : nullptr;
    return l ? static_cast<char>('A' + (l - kDias)) : '\0';
}

char ValorAcotado(char* texto)
{
    int n = '0' + TextoAMediasHoras(texto);
    n = std::clamp(n, static_cast<int>('0'), '0' + 2 * NumHoras);
    return static_cast<char>(n);
}

int ValorToken(char c, char siguiente)
{
    if (c == '(')
        return 40;
    if (c == ')')
        return 41;
    if (c == '.')
        return 46;
    if (c >= '0' && c <= '9')
        return 2 * (c - '0') + (siguiente == MEDIO ? 1 : 0);
    return ((c - 48) * 2) & 0xFF;
}

int HuecosDia() { return 2 * NumHoras; }

void MezclarEntidad(const EntidadHorario& e, char* destino, int modo)
{
    if (e.Cuadro)
        MezclarCuadro(destino, e.Cuadro, modo);
    AplicarCodigosPref(destino, e.PREF, modo);
}

// Looks an abbreviation up among groups, teachers or rooms.
int Buscar(EntidadHorario* lista, int32_t& cuenta, const char* texto)
{
    PNumLista = &cuenta;
    return BuscarEntidad(lista, texto, -1);
}

int NumFilas() { return std::clamp(NumFilasAsig, 0, MaxFilasAsig); }

bool Todo(const char* patron) { return patron[0] == '*' && patron[1] == '\0'; }

bool Coincide(const char* patron, const char* campo, size_t tam)
{
    // "*" matches any name.
    if (!patron || Todo(patron))
        return true;
    // Without a '*' (in the characters CoincideComodin reads) only the same name matches.
    const size_t largo = strnlen(patron, 127);
    if (!memchr(patron, '*', largo))
        return largo == strnlen(campo, std::min(tam, size_t{41})) && memcmp(patron, campo, largo) == 0;
    char copia[42] = {};
    memcpy(copia, campo, std::min(tam, sizeof copia - 1));
    return CoincideComodin(patron, copia, false) != 0;
}

// The text of a row field as Coincide compares it.
std::string TextoCampo(const char* campo, size_t tam) { return std::string(campo, strnlen(campo, std::min<size_t>(tam, 41))); }

// Rows by the text of their GRUP, PROF and AULA fields, made once in a scope
// of unchanging data.
struct FilasPorCampo {
    uint32_t epoca = 0;
    std::unordered_map<std::string, std::vector<int32_t>> campos[3];
};
FilasPorCampo filasPorCampo;

// The rows whose field k (0 GRUP, 1 PROF, 2 AULA) a pattern without '*' can
// match; null when they are not indexed (every row is then a candidate).
const std::vector<int32_t>* Candidatas(int k, const char* patron)
{
    if (!patron || EpocaConsultas() == 0 || std::strchr(patron, '*'))
        return nullptr;
    if (filasPorCampo.epoca != EpocaConsultas()) {
        for (auto& c : filasPorCampo.campos)
            c.clear();
        const int n = NumFilas();
        for (int i = 0; i < n; ++i) {
            const FilaAsig& f = ListaFilasAsig[i];
            filasPorCampo.campos[0][TextoCampo(f.GRUP, sizeof f.GRUP)].push_back(i);
            filasPorCampo.campos[1][TextoCampo(f.PROF, sizeof f.PROF)].push_back(i);
            filasPorCampo.campos[2][TextoCampo(f.AULA, sizeof f.AULA)].push_back(i);
        }
        filasPorCampo.epoca = EpocaConsultas();
    }
    static const std::vector<int32_t> ninguna;
    const auto& campo = filasPorCampo.campos[k];
    const auto it = campo.find(std::string(patron, strnlen(patron, 127)));
    return it != campo.end() ? &it->second : &ninguna;
}

// Calls f(r) for every row r with connection number ncon, in index order.
template <class F>
void ParaCadaFilaConexion(int ncon, F f)
{
    if (const std::vector<int32_t>* filas = FilasDeConexion(ncon)) {
        for (int32_t r : *filas)
            f(r);
        return;
    }
    const int n = NumFilas();
    for (int r = 0; r < n; ++r) {
        if (ListaFilasAsig[r].NCON == ncon)
            f(r);
    }
}

// Calls f(r) for row fila alone, or for every row of its connection in index order.
template <class F>
void ParaCadaFilaDe(int fila, F f)
{
    const int ncon = ListaFilasAsig[fila].NCON;
    if (ncon == NINGUNO)
        f(fila);
    else
        ParaCadaFilaConexion(ncon, f);
}

// True when merging the codes' marks in mode 1 can change anything: only
// 'a', 'd' and 'o' do there.
bool HayCodigosEspeciales(const char* codigos)
{
    bool alguno = false;
    ParaCadaCodigo(codigos, [&](const char* c) { alguno |= c[1] == 'a' || c[1] == 'd' || c[1] == 'o'; });
    return alguno;
}

bool HayEspeciales(const char* marcas, int huecos)
{
    const auto especial = [](char m) { return (m == 'a') | (m == 'd') | (m == 'o'); };
    int s = 0;
    for (; s + 16 <= huecos; s += 16) {
        bool alguna = false;
        for (int k = 0; k < 16; ++k)
            alguna |= especial(marcas[s + k]);
        if (alguna)
            return true;
    }
    for (; s < huecos; ++s) {
        if (especial(marcas[s]))
            return true;
    }
    return false;
}

enum TipoLista { kProf, kGrup, kAula };

// What the mark strings of the rows need, made once while the data stay put
// (a scope of AmbitoConsultas): the entities each row names, each entity's
// marks and codes as one string and the mark string of each row or
// connection for the statistics.
//
// A merge in mode 0 keeps the strongest of the marks it is given, so the
// entity's marks merged with its codes over a string below every mark
// (kNada) give one string that merges as the two did; and an entity met again
// in the same connection adds nothing. A merge in mode 1 depends on the
// order, so there only the sources that can change something ('a', 'd', 'o')
// are merged, in their order.
class MarcasAmbito {
public:
    static constexpr char kNada = std::numeric_limits<char>::min();

    // False outside a scope; the cache is made again for each new scope.
    bool Vigente()
    {
        const uint32_t epoca = EpocaConsultas();
        if (epoca == 0)
            return false;
        if (epoca != epoca_ || huecos_ != HuecosSemana())
            Rehacer(epoca);
        return true;
    }

    // Exact indexes of the row's teacher, group and room (looked up in that
    // order); -1 for none.
    std::array<int32_t, 3> Entidades(int fila)
    {
        const auto buscar = [](const FilaAsig& f) {
            return std::array<int32_t, 3>{std::max(Buscar(ListaProf, NumProf, f.PROF), -1),
                                          std::max(Buscar(ListaGrup, NumGrup, f.GRUP), -1),
                                          std::max(Buscar(ListaAula, NumAula, f.AULA), -1)};
        };
        if (fila < 0 || static_cast<size_t>(fila) >= filas_.size())
            return buscar(ListaFilasAsig[fila]);
        std::array<int32_t, 3>& e = filas_[fila];
        if (e[0] == kSinBuscar)
            e = buscar(ListaFilasAsig[fila]);
        return e;
    }

    // Marks of entity e merged with its codes in mode 0, over kNada.
    const char* Aporte(int tipo, int e)
    {
        Tipo& t = tipos_[tipo];
        char* aporte = t.aportes.data() + static_cast<size_t>(e) * MAX_HUECOS;
        if (!(t.estado[e] & kAporte)) {
            MezclarEntidad(Lista(tipo)[e], aporte, 0);
            t.estado[e] |= kAporte;
        }
        return aporte;
    }
    bool CuadroEspecial(int tipo, int e) { return Especiales(tipo, e) & kCuadroEspecial; }
    bool CodigosEspeciales(int tipo, int e) { return Especiales(tipo, e) & kCodigosEspeciales; }

    // A new merge of a row or connection: every entity counts again once.
    void NuevaMezcla() { ++mezcla_; }
    // True the first time entity e is met in the running merge.
    bool Primera(int tipo, int e)
    {
        uint32_t& m = tipos_[tipo].mezcla[e];
        if (m == mezcla_)
            return false;
        m = mezcla_;
        return true;
    }

    // The statistics' mark string of a row alone or of a connection; empty
    // until made.
    std::string& CuadroEstadistica(int fila, int ncon)
    {
        const int64_t clave = ncon == NINGUNO ? (int64_t{1} << 32) + fila : ncon;
        return cuadros_[clave];
    }

    static EntidadHorario* Lista(int tipo) { return tipo == kProf ? ListaProf : tipo == kGrup ? ListaGrup : ListaAula; }

private:
    static constexpr int32_t kSinBuscar = -3;
    static constexpr uint8_t kAporte = 1, kEspeciales = 2, kCuadroEspecial = 4, kCodigosEspeciales = 8;
    struct Tipo {
        std::vector<char> aportes;
        std::vector<uint8_t> estado;
        std::vector<uint32_t> mezcla;
    };

    static int Cuenta(int tipo)
    {
        const int n = tipo == kProf ? NumProf : tipo == kGrup ? NumGrup : NumAula;
        return std::clamp(n, 0, std::max({MaxGrup, MaxProf, MaxAula}));
    }

    void Rehacer(uint32_t epoca)
    {
        epoca_ = epoca;
        huecos_ = HuecosSemana();
        filas_.assign(NumFilas(), {kSinBuscar, kSinBuscar, kSinBuscar});
        for (int tipo = 0; tipo < 3; ++tipo) {
            Tipo& t = tipos_[tipo];
            const size_t n = static_cast<size_t>(Cuenta(tipo));
            t.aportes.assign(n * MAX_HUECOS, kNada);
            t.estado.assign(n, 0);
            t.mezcla.assign(n, 0);
        }
        mezcla_ = 0;
        cuadros_.clear();
    }

    // Whether the entity's marks, and its codes, hold marks that move in mode 1.
    uint8_t Especiales(int tipo, int e)
    {
        uint8_t& estado = tipos_[tipo].estado[e];
        if (estado & kEspeciales)
            return estado;
        const EntidadHorario& ent = Lista(tipo)[e];
        const int huecos = std::clamp(huecos_, 0, MAX_HUECOS);
        estado |= kEspeciales;
        if (ent.Cuadro && HayEspeciales(ent.Cuadro, huecos))
            estado |= kCuadroEspecial;
        char borrador[MAX_HUECOS];
        memset(borrador, '.', sizeof borrador);
        CodigosPrefACuadro(borrador, ent.PREF, 1);
        if (HayEspeciales(borrador, huecos))
            estado |= kCodigosEspeciales;
        return estado;
    }

    uint32_t epoca_ = 0;
    int huecos_ = -1;
    std::vector<std::array<int32_t, 3>> filas_;
    Tipo tipos_[3];
    uint32_t mezcla_ = 0;
    std::unordered_map<int64_t, std::string> cuadros_;
};
MarcasAmbito marcasAmbito;

} // namespace

char* CodigosPrefATexto(const char* codigos, char* texto, int capacidad)
{
    if (capacidad <= 0)
        return texto;
    texto[0] = '\0';
    std::string todo;
    ParaCadaCodigo(codigos, [&](const char* c) {
        static const char kDias[] = "LMXJVSD";
        char dia[2] = {};
        if (c[0] >= 'A' && c[0] <= 'G')
            dia[0] = kDias[c[0] - 'A'];
        else if (c[0] != '@')
            dia[0] = c[0];
        char diaMarca[3];
        snprintf(diaMarca, sizeof diaMarca, "%s%c", dia, c[1]);
        char desde[16], hasta[16];
        HorasATexto(c[2] - '0', desde, sizeof desde);
        HorasATexto(c[3] - '0', hasta, sizeof hasta);
        char elemento[48];
        snprintf(elemento, sizeof elemento, "%s(%s,%s)", diaMarca, desde, hasta);
        todo += elemento;
    });
    core::CopiarTexto(texto, static_cast<size_t>(capacidad), todo.c_str());
    return texto;
}

char* TextoPrefACodigos(char* codigos, char* texto)
{
    memset(codigos, 0, kTamCodigos);
    int num = 0;
    char dia = '@';
    size_t pos = 0;
    while (pos < kLimiteTexto) {
        char* abre = strchr(texto + pos, '(');
        if (!abre || abre - texto > kLimiteTexto)
            break;
        // Day: the character two before "(".
        if (abre - texto >= 2) {
            const char c = abre[-2];
            if (const char d = DiaDeCaracter(c))
                dia = d;
            else if (c == '\0')
                dia = '@';
            // any other character keeps the day of the previous item
        } else {
            dia = '@';
        }
        if (abre == texto)
            break;
        char marca = MinusculaAscii(abre[-1]);
        if (!marca || !strchr(".pxzoad", marca))
            break;
        char* coma = strchr(abre + 1, ',');
        if (!coma)
            break;
        *coma = '\0';
        char desde = ValorAcotado(abre + 1);
        char* cierra = strchr(coma + 1, ')');
        if (!cierra)
            break;
        *cierra = '\0';
        char hasta = ValorAcotado(coma + 1);
        if (desde > hasta)
            break;
        char* c = codigos + 4 * num;
        c[0] = dia;
        c[1] = marca;
        c[2] = desde;
        c[3] = hasta;
        if (++num == kMaxCodigos)
            break;
        pos = static_cast<size_t>(cierra - texto) + 1;
    }
    return codigos;
}

LecturaPref LeerTextoPref(char* codigos, const char* texto)
{
    memset(codigos, 0, kTamCodigos);
    LecturaPref lectura;
    const std::string t = texto ? texto : "";
    const auto sobra = [&](size_t desde, size_t hasta) {
        for (size_t i = desde; i < hasta && i < t.size(); ++i)
            lectura.sobrante = lectura.sobrante || t[i] != ' ';
    };
    const auto esLetraOCifra = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    int num = 0;
    char dia = '@';
    size_t pos = 0;
    while (pos < t.size()) {
        const size_t abre = t.find('(', pos);
        if (abre == std::string::npos) {
            sobra(pos, t.size());
            break;
        }
        const size_t cierra = t.find(')', abre);
        if (cierra == std::string::npos) {
            ++lectura.quitados;
            break;
        }
        bool lee = abre > pos;
        // The day as the parser takes it: an item that follows another
        // directly, or opens the text, is for every day.
        char diaItem = '@';
        if (abre >= pos + 2) {
            const char c = t[abre - 2];
            if (const char d = DiaDeCaracter(c))
                diaItem = d;
            else if (esLetraOCifra(c))
                lee = false; // a letter or figure that names no day of the week
            else
                diaItem = dia; // the parser keeps the previous item's day
            sobra(pos, abre - 2);
        }
        const char marca = lee ? MinusculaAscii(t[abre - 1]) : '\0';
        lee = lee && marca && std::strchr(".pxzoad", marca);
        const std::string dentro = t.substr(abre + 1, cierra - abre - 1);
        const size_t coma = dentro.find(',');
        lee = lee && coma != std::string::npos && dentro.find(',', coma + 1) == std::string::npos;
        int desde = -1, hasta = -1;
        if (lee) {
            std::string a = dentro.substr(0, coma), b = dentro.substr(coma + 1);
            desde = TextoAMediasHoras(a.data());
            hasta = TextoAMediasHoras(b.data());
        }
        lee = lee && desde >= 0 && hasta >= 0 && desde <= hasta && num < kMaxCodigos;
        pos = cierra + 1;
        if (!lee) {
            ++lectura.quitados;
            continue;
        }
        const int ultimo = HuecosDia();
        if (hasta > ultimo)
            ++lectura.acotados;
        else
            ++lectura.tomados;
        char* c = codigos + 4 * num++;
        c[0] = dia = diaItem;
        c[1] = marca;
        c[2] = static_cast<char>('0' + std::min(desde, ultimo));
        c[3] = static_cast<char>('0' + std::min(hasta, ultimo));
    }
    return lectura;
}

CambioMarcas SanearMarcas(char* cuadro, int n)
{
    CambioMarcas cambio;
    for (int i = 0; cuadro && i < n; ++i) {
        if (MarcaValida(cuadro[i]))
            continue;
        if (cambio.cambiadas++ == 0) {
            cambio.primera = i;
            cambio.byte = static_cast<unsigned char>(cuadro[i]);
        }
        cuadro[i] = '.';
    }
    return cambio;
}

CambioCodigosPref NormalizarCodigosPref(char* codigos)
{
    CambioCodigosPref cambio;
    char quedan[kTamCodigos] = {};
    const int ultimo = HuecosDia();
    for (int k = 0; k < kMaxCodigos; ++k) {
        const char* c = codigos + 4 * k;
        const size_t largo = strnlen(c, 4);
        if (largo == 0)
            break;
        ++cambio.guardados;
        // A NUL inside a code ends the list: the code is cut short.
        if (largo < 4) {
            ++cambio.cambiados;
            break;
        }
        const bool diaValido = c[0] == '@' || (c[0] >= 'A' && c[0] <= 'G') || (c[0] >= '1' && c[0] <= '0' + NumDias);
        const char marca = MinusculaAscii(c[1]);
        const int desde = static_cast<unsigned char>(c[2]) - '0';
        const int hasta = static_cast<unsigned char>(c[3]) - '0';
        if (!diaValido || !std::strchr(".pxzoad", marca) || desde > hasta) {
            ++cambio.cambiados;
            continue;
        }
        char* q = quedan + 4 * cambio.quedan++;
        q[0] = c[0];
        q[1] = marca;
        q[2] = static_cast<char>('0' + std::clamp(desde, 0, ultimo));
        q[3] = static_cast<char>('0' + std::clamp(hasta, 0, ultimo));
        if (memcmp(q, c, 4) != 0)
            ++cambio.cambiados;
    }
    if (cambio.cambiados > 0)
        memcpy(codigos, quedan, kTamCodigos);
    return cambio;
}

int TextoAMediasHoras(char* texto)
{
    QuitarBlancosFinal(texto);
    QuitarBlancosInicio(texto);
    const size_t n = strlen(texto);
    long valor = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = texto[i];
        if (c >= '0' && c <= '9') {
            // A number this large is no timetable; keep it from overflowing.
            valor = std::min(valor * 10 + (c - '0'), 100000000L);
        } else if (c == MEDIO && i == n - 1) {
            return static_cast<int>(2 * valor + 1);
        } else {
            return -1;
        }
    }
    return static_cast<int>(2 * valor);
}

int ObtenerTokenSesiones(const char* texto, int i)
{
    if (!texto || i < 0)
        return 0;
    const char* p = texto;
    for (int k = 0; *p; ++k) {
        const bool medio = *p >= '0' && *p <= '9' && p[1] == MEDIO;
        if (k == i)
            return ValorToken(*p, p[1]);
        p += medio ? 2 : 1;
    }
    return 0;
}

int ContarHuecosDisponibles(const char* marcas, const char* codigos)
{
    const int huecos = std::clamp(HuecosSemana(), 0, MAX_HUECOS);
    char copia[MAX_HUECOS];
    memcpy(copia, marcas, huecos);
    if (codigos)
        AplicarCodigosPref(copia, codigos, 0);

    // Sixteen slots at a time: each lane counts down its usable marks (at
    // most 18 blocks), summed at the end.
    const auto util = [](auto m) { return (m == '.') | (m == 'p') | (m == 'o') | (m == 'a') | (m == 'd'); };
    V16 cuentas{};
    int s = 0;
    for (; s + 16 <= huecos; s += 16) {
        V16 m;
        memcpy(&m, copia + s, 16);
        cuentas += util(m);
    }
    int cuenta = 0;
    for (int k = 0; k < 16; ++k)
        cuenta -= cuentas[k];
    for (; s < huecos; ++s)
        cuenta += util(copia[s]);
    ParaCadaCodigo(codigos, [&](const char* c) {
        if (c[0] < '1' || c[0] > '9')
            return;
        const int dias = std::min(c[0] - '0', static_cast<int>(NumDias));
        // The window is taken as written: a code kept from a longer day runs
        // on into the next day's slots, and only slots of the week are read.
        const int desde = c[2] - '0';
        const int hasta = c[3] - '0';
        const int ventana = (hasta - desde) * dias;
        cuenta -= ventana;
        int devueltos = 0;
        for (int d = 0; d < NumDias && devueltos < ventana; ++d) {
            for (int s = desde; s < hasta && devueltos < ventana; ++s) {
                const int hueco = d * HuecosDia() + s;
                if (hueco >= 0 && hueco < huecos && MarcaProhibida(copia[hueco])) {
                    ++cuenta;
                    ++devueltos;
                }
            }
        }
    });
    return cuenta;
}

void MezclarCuadro(char* destino, const char* origen, int modo)
{
    const int huecos = HuecosSemana();
    if (modo == 0) {
        // Each slot on its own: a strong mark above the slot's replaces it.
        // Sixteen slots at a time as one vector; a slot merged twice stays as
        // merged once, so the last block may overlap the one before it.
        const auto mezclar = [](char& d, char o) {
            const bool fuerte = (o == '.') | (o == 'p') | (o == 'x') | (o == 'z');
            d = (fuerte & (o > d)) ? o : d;
        };
        // Compared as char compares: where char is unsigned, shifted by 128.
        const V16 sesgo = static_cast<V16>(V16{} + (std::is_signed_v<char> ? 0 : -128));
        const auto bloque = [&](int s) {
            V16 o, d;
            memcpy(&o, origen + s, 16);
            memcpy(&d, destino + s, 16);
            const V16 fuerte = (o == '.') | (o == 'p') | (o == 'x') | (o == 'z');
            const V16 toma = fuerte & ((o ^ sesgo) > (d ^ sesgo));
            d = (o & toma) | (d & ~toma);
            memcpy(destino + s, &d, 16);
        };
        if (huecos < 16) {
            for (int s = 0; s < huecos; ++s)
                mezclar(destino[s], origen[s]);
            return;
        }
        for (int s = 0; s + 16 <= huecos; s += 16)
            bloque(s);
        if (huecos % 16 != 0)
            bloque(huecos - 16);
        return;
    }
    for (int s = 0; s < huecos; ++s) {
        const char o = origen[s];
        char& d = destino[s];
        if (modo == 1) {
            if (o == 'a' && (d == '.' || d == 'd'))
                d = 'a';
            else if (o == 'd' && d == 'a')
                d = 'd';
            else if (o == 'o' && (d == '.' || d == 'p' || d == 'a' || d == 'd'))
                d = 'o';
        }
    }
}

void CodigosPrefACuadro(char* destino, const char* codigos, int modo)
{
    ParaCadaCodigo(codigos, [&](const char* c) {
        const bool todos = c[0] == '@';
        if (!todos && !(c[0] >= 'A' && c[0] < 'A' + NumDias))
            return;
        const char marca = c[1];
        if (modo == 0 && (marca == 'a' || marca == 'd' || marca == 'o'))
            return;
        const int desde = std::max(0, c[2] - '0');
        const int hasta = std::min(c[3] - '0', HuecosDia());
        for (int d = todos ? 0 : c[0] - 'A'; d < (todos ? NumDias : c[0] - 'A' + 1); ++d) {
            for (int s = desde; s < hasta; ++s)
                destino[d * HuecosDia() + s] = marca;
        }
    });
}

void AplicarCodigosPref(char* destino, const char* codigos, int modo)
{
    if (!codigos || strnlen(codigos, 4) < 4) {
        // No code: the scratch would be all '.', which moves nothing in mode
        // 1 and in mode 0 only what is below it.
        static const std::array<char, MAX_HUECOS> puntos = [] {
            std::array<char, MAX_HUECOS> a;
            a.fill('.');
            return a;
        }();
        if (modo == 0)
            MezclarCuadro(destino, puntos.data(), 0);
        return;
    }
    char borrador[MAX_HUECOS];
    memset(borrador, '.', sizeof borrador);
    CodigosPrefACuadro(borrador, codigos, modo);
    MezclarCuadro(destino, borrador, modo);
}

void CalcularDisponibilidadAsig(int fila, char* destino, int modo)
{
    const FilaAsig* f = ObtenerFilaAsig(fila);
    if (!f)
        return;
    if ((modo == 0 || modo == 1) && marcasAmbito.Vigente()) {
        MarcasAmbito& m = marcasAmbito;
        m.NuevaMezcla();
        ParaCadaFilaDe(fila, [&](int r) {
            const std::array<int32_t, 3> ids = m.Entidades(r);
            for (int tipo : {kProf, kGrup, kAula}) {
                const int e = ids[tipo];
                if (e < 0)
                    continue;
                if (modo == 0) {
                    if (m.Primera(tipo, e))
                        MezclarCuadro(destino, m.Aporte(tipo, e), 0);
                    continue;
                }
                const EntidadHorario& ent = MarcasAmbito::Lista(tipo)[e];
                if (m.CuadroEspecial(tipo, e))
                    MezclarCuadro(destino, ent.Cuadro, 1);
                if (m.CodigosEspeciales(tipo, e))
                    AplicarCodigosPref(destino, ent.PREF, 1);
            }
            const FilaAsig& fr = ListaFilasAsig[r];
            if (modo == 0 || HayCodigosEspeciales(fr.PREF))
                AplicarCodigosPref(destino, fr.PREF, modo);
        });
    } else {
        ParaCadaFilaDe(fila, [&](int r) {
            const FilaAsig& fr = ListaFilasAsig[r];
            int i = Buscar(ListaProf, NumProf, fr.PROF);
            if (i >= 0)
                MezclarEntidad(ListaProf[i], destino, modo);
            i = Buscar(ListaGrup, NumGrup, fr.GRUP);
            if (i >= 0)
                MezclarEntidad(ListaGrup[i], destino, modo);
            i = Buscar(ListaAula, NumAula, fr.AULA);
            if (i >= 0)
                MezclarEntidad(ListaAula[i], destino, modo);
            AplicarCodigosPref(destino, fr.PREF, modo);
        });
    }
}

void AcumularDisponibilidad(const char* marcas, int32_t* contadores)
{
    // What a mark adds to the usable and to the forbidden counter of its half.
    struct Sumandos {
        uint8_t util[256];
        uint8_t prohibida[256];
    };
    static const Sumandos sumandos = [] {
        Sumandos t{};
        for (int c = 0; c < 256; ++c) {
            t.util[c] = MarcaUtil(static_cast<char>(c));
            t.prohibida[c] = MarcaProhibida(static_cast<char>(c));
        }
        return t;
    }();
    // Half period s of the week has its two counters at 2s and 2s + 1.
    const int huecos = NumDias * NumHoras * 2;
    for (int s = 0; s < huecos; ++s) {
        const auto m = static_cast<unsigned char>(marcas[s]);
        contadores[2 * s] += sumandos.util[m];
        contadores[2 * s + 1] += sumandos.prohibida[m];
    }
}

namespace {

// The statistics' mark string of row f (index fila) as kept by the scope,
// with the rows it counts flagged as CalcularCuadroFilaAsig flags them; null
// outside a scope.
const std::string* CuadroFilaEnAmbito(int fila, const FilaAsig& f, const char* grup, const char* prof,
                                      const char* aula)
{
    if (!marcasAmbito.Vigente())
        return nullptr;
    MarcasAmbito& m = marcasAmbito;
    std::string& cuadro = m.CuadroEstadistica(fila, f.NCON);
    if (cuadro.empty()) {
        // The string does not depend on the patterns: made once per row or connection.
        const int huecos = std::clamp(HuecosSemana(), 0, MAX_HUECOS);
        cuadro.assign(huecos, '.');
        const auto mezclar = [&](int r) {
            const std::array<int32_t, 3> ids = m.Entidades(r);
            for (int tipo : {kProf, kGrup, kAula}) {
                const EntidadHorario* ent = ids[tipo] >= 0 ? &MarcasAmbito::Lista(tipo)[ids[tipo]] : nullptr;
                if (ent && ent->Cuadro)
                    MezclarCuadro(cuadro.data(), ent->Cuadro, 0);
            }
            AplicarCodigosPref(cuadro.data(), ListaFilasAsig[r].PREF, 0);
        };
        ParaCadaFilaDe(fila, mezclar);
    }
    if (f.NCON == NINGUNO) {
        MarcarContada(fila);
        return &cuadro;
    }
    // A row of the connection counts when each entity found matches its pattern.
    const char* patrones[3] = {prof, grup, aula};
    ParaCadaFilaConexion(f.NCON, [&](int r) {
        const std::array<int32_t, 3> ids = m.Entidades(r);
        for (int tipo : {kProf, kGrup, kAula}) {
            const EntidadHorario* ent = ids[tipo] >= 0 ? &MarcasAmbito::Lista(tipo)[ids[tipo]] : nullptr;
            if (ent && !Coincide(patrones[tipo], ent->ABREV, sizeof ent->ABREV))
                return;
        }
        MarcarContada(r);
    });
    return &cuadro;
}

} // namespace

void CalcularCuadroFilaAsig(int fila, const char* grup, const char* prof, const char* aula, char* destino)
{
    const int huecos = std::clamp(HuecosSemana(), 0, MAX_HUECOS);
    memset(destino, '.', huecos);
    const FilaAsig* f = ObtenerFilaAsig(fila);
    if (!f)
        return;
    if (filasContadas.size() < static_cast<size_t>(MaxFilasAsig))
        LimpiarContadas(MaxFilasAsig);
    if (const auto* cuadro = CuadroFilaEnAmbito(fila, *f, grup, prof, aula)) {
        memcpy(destino, cuadro->data(), huecos);
        return;
    }

    // Merges row r's entities and codes; true when each entity found matches its pattern.
    auto mezclarFila = [&](const FilaAsig& r) {
        bool coincide = true;
        struct {
            EntidadHorario* lista;
            int32_t& cuenta;
            const char* texto;
            const char* patron;
        } tipos[] = {{ListaProf, NumProf, r.PROF, prof},
                     {ListaGrup, NumGrup, r.GRUP, grup},
                     {ListaAula, NumAula, r.AULA, aula}};
        for (auto& t : tipos) {
            int i = Buscar(t.lista, t.cuenta, t.texto);
            if (i < 0)
                continue;
            if (t.lista[i].Cuadro)
                MezclarCuadro(destino, t.lista[i].Cuadro, 0);
            if (!Coincide(t.patron, t.lista[i].ABREV, sizeof t.lista[i].ABREV))
                coincide = false;
        }
        AplicarCodigosPref(destino, r.PREF, 0);
        return coincide;
    };

    if (f->NCON == NINGUNO) {
        mezclarFila(*f);
        MarcarContada(fila);
        return;
    }
    ParaCadaFilaConexion(f->NCON, [&](int r) {
        if (mezclarFila(ListaFilasAsig[r]))
            MarcarContada(r);
    });
}

void ContarDisponibilidad(const char* asig, const char* grup, const char* prof, const char* aula, int modo,
                          int32_t* contadores)
{
    ui::TextoPanel(0, " - Un momento ");
    ui::RelojDeArena(true);
    std::fill_n(contadores, std::max(0, NumDias * NumHoras * 4), 0);

    if (modo == 0) {
        LimpiarContadas(std::max(MaxFilasAsig, 0));
        char borrador[MAX_HUECOS];
        auto contar = [&](int i) {
            const FilaAsig& f = ListaFilasAsig[i];
            if (filasContadas[i] || !Coincide(asig, f.ASIG, sizeof f.ASIG) ||
                !Coincide(prof, f.PROF, sizeof f.PROF) || !Coincide(grup, f.GRUP, sizeof f.GRUP) ||
                !Coincide(aula, f.AULA, sizeof f.AULA))
                return;
            if (const std::string* cuadro = CuadroFilaEnAmbito(i, f, grup, prof, aula)) {
                AcumularDisponibilidad(cuadro->data(), contadores);
                return;
            }
            CalcularCuadroFilaAsig(i, grup, prof, aula, borrador);
            AcumularDisponibilidad(borrador, contadores);
        };
        // Only the rows whose field can match a plain name are looked at.
        const std::vector<int32_t>* candidatas = nullptr;
        for (int k = 0; k < 3 && !candidatas; ++k)
            candidatas = Candidatas(k, k == 0 ? grup : k == 1 ? prof : aula);
        if (candidatas) {
            for (int32_t i : *candidatas)
                contar(i);
        } else {
            const int n = NumFilas();
            for (int i = 0; i < n; ++i)
                contar(i);
        }
    } else if (modo >= 1 && modo <= 3) {
        EntidadHorario* lista = modo == 1 ? ListaGrup : modo == 2 ? ListaProf : ListaAula;
        const int cuenta = modo == 1 ? std::min(NumGrup, MaxGrup)
                           : modo == 2 ? std::min(NumProf, MaxProf)
                                       : std::min(NumAula, MaxAula);
        const char* patron = modo == 1 ? grup : modo == 2 ? prof : aula;
        for (int i = 0; lista && i < cuenta; ++i) {
            if (lista[i].Cuadro && Coincide(patron, lista[i].ABREV, sizeof lista[i].ABREV))
                AcumularDisponibilidad(lista[i].Cuadro, contadores);
        }
    }

    ui::TextoPanel(0, " ");
    ui::RelojDeArena(false);
}
