#include "model/Textos.h"

#include "model/Marcas.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

int32_t* PNumLista = nullptr;

namespace {

// Patterns and names are compared on copies of at most this many characters.
constexpr size_t kMaxComodin = 127;

void CopiaAcotada(char* destino, const char* origen, bool mayusculas)
{
    const size_t n = strnlen(origen, kMaxComodin);
    memcpy(destino, origen, n);
    destino[n] = '\0';
    if (mayusculas) {
        // ASCII letters only: Windows-1252 bytes above 127 stay as they are.
        const std::string grande = core::MayusculasAscii(std::string_view(destino, n));
        memcpy(destino, grande.data(), n);
    }
}

// A fixed field equals a text when their bytes up to the field's NUL agree.
template <size_t N>
bool IgualCampo(const char (&campo)[N], const char* texto)
{
    size_t n = strnlen(campo, N);
    return strncmp(campo, texto, n) == 0 && texto[n] == '\0';
}

// Entity arrays have no spare records: never look past the largest of them.
int CuentaEntidades()
{
    if (!PNumLista)
        return 0;
    return std::clamp(*PNumLista, 0, std::max({MaxGrup, MaxProf, MaxAula}));
}

// Maps names to what is kept of them; a name is looked up without a copy.
struct HashTexto {
    using is_transparent = void;
    size_t operator()(std::string_view texto) const { return std::hash<std::string_view>{}(texto); }
};
template <class V>
using MapaNombres = std::unordered_map<std::string, V, HashTexto, std::equal_to<>>;

// An abbreviation field (up to its NUL) as one number, its bytes in order:
// two names are equal exactly when their numbers are.
constexpr size_t kTamAbrev = sizeof EntidadHorario::ABREV;
static_assert(kTamAbrev == sizeof NomAsg::ABREV && kTamAbrev < sizeof(uint64_t));
uint64_t NumeroCampo(const char (&campo)[kTamAbrev])
{
    uint64_t numero = 0;
    for (size_t i = 0; i < kTamAbrev && campo[i] != '\0'; ++i)
        numero |= uint64_t{static_cast<unsigned char>(campo[i])} << (8 * i);
    return numero;
}
// The number of a text, or none when it is longer than any abbreviation.
std::optional<uint64_t> NumeroTexto(const char* texto)
{
    uint64_t numero = 0;
    for (size_t i = 0; i < kTamAbrev; ++i) {
        if (texto[i] == '\0')
            return numero;
        numero |= uint64_t{static_cast<unsigned char>(texto[i])} << (8 * i);
    }
    if (texto[kTamAbrev] != '\0')
        return std::nullopt;
    return numero;
}

int profundidadConsultas = 0;
uint32_t epocaConsultas = 0;

// The first two indexes (-1 none) of each abbreviation number, in a table
// open-addressed by the number: made again for every scope, so it is kept
// flat (no node per name) and looked up in a few instructions.
class TablaNumeros {
public:
    struct Entrada {
        uint64_t clave = 0; // the number + 1; 0 for a free slot
        int32_t primera = -1;
        int32_t segunda = -1;
    };

    // Empty, with room for n numbers.
    void Vaciar(int n)
    {
        int bits = 4;
        while ((size_t{1} << bits) < 2 * static_cast<size_t>(std::max(n, 0)))
            ++bits;
        desplazamiento_ = 64 - bits;
        entradas_.assign(size_t{1} << bits, Entrada{});
    }
    // Notes index i under the number: the first two indexes are kept.
    void Anotar(uint64_t numero, int i)
    {
        Entrada& e = entradas_[Hueco(numero)];
        if (e.clave == 0) {
            e.clave = numero + 1;
            e.primera = i;
        } else if (e.segunda < 0) {
            e.segunda = i;
        }
    }
    // The entry of the number; null when no index has it.
    const Entrada* Buscar(uint64_t numero) const
    {
        const Entrada& e = entradas_[Hueco(numero)];
        return e.clave != 0 ? &e : nullptr;
    }

private:
    // The slot holding the number, or the free one where it would go.
    size_t Hueco(uint64_t numero) const
    {
        const size_t mascara = entradas_.size() - 1;
        size_t h = static_cast<size_t>((numero * 0x9E3779B97F4A7C15ull) >> desplazamiento_) & mascara;
        while (entradas_[h].clave != 0 && entradas_[h].clave != numero + 1)
            h = (h + 1) & mascara;
        return h;
    }

    std::vector<Entrada> entradas_ = std::vector<Entrada>(1);
    int desplazamiento_ = 60;
};

// The first two indexes (-1 none) of each abbreviation (up to its NUL) of an
// entity array: the second answers when the first is skipped.
struct IndiceNombres {
    const EntidadHorario* lista = nullptr;
    int cuenta = -1;
    uint32_t epoca = 0;
    TablaNumeros primeras;
    // Answers of the pattern scan (-1 or -2) for the texts asked so far.
    MapaNombres<int> patrones;
};
IndiceNombres indicesNombres[3];

IndiceNombres& Indice(const EntidadHorario* lista, int cuenta)
{
    // One slot per array in use; a fourth array takes the least recent.
    IndiceNombres* elegido = &indicesNombres[0];
    for (IndiceNombres& i : indicesNombres) {
        if (i.lista == lista) {
            elegido = &i;
            break;
        }
        if (i.epoca < elegido->epoca)
            elegido = &i;
    }
    if (elegido->lista != lista || elegido->cuenta != cuenta || elegido->epoca != epocaConsultas) {
        elegido->lista = lista;
        elegido->cuenta = cuenta;
        elegido->epoca = epocaConsultas;
        elegido->primeras.Vaciar(cuenta);
        elegido->patrones.clear();
        for (int i = 0; i < cuenta; ++i)
            elegido->primeras.Anotar(NumeroCampo(lista[i].ABREV), i);
    }
    return *elegido;
}

std::unordered_map<int, std::vector<int32_t>> filasConexion;
std::vector<int32_t> nconFilas; // each row's NCON when filasConexion was made
uint32_t epocaFilasConexion = 0;

// The first index of each subject abbreviation, made like IndiceNombres.
struct IndiceNomAsg {
    const NomAsg* lista = nullptr;
    int cuenta = -1;
    uint32_t epoca = 0;
    TablaNumeros primera;
} indiceNomAsg;

// BuscarEntidad's answer for a name that is no abbreviation: -1 when it
// matches an ABREV of the first n records as a pattern, else -2.
int RespuestaPatron(const EntidadHorario* lista, int n, const char* texto)
{
    for (int i = 0; i < n; ++i) {
        char abrev[sizeof lista[i].ABREV + 1] = {};
        memcpy(abrev, lista[i].ABREV, sizeof lista[i].ABREV);
        if (CoincideComodin(texto, abrev, false))
            return -1;
    }
    return -2;
}

} // namespace

AmbitoConsultas::AmbitoConsultas()
{
    if (profundidadConsultas++ == 0)
        ++epocaConsultas;
}

AmbitoConsultas::~AmbitoConsultas() { --profundidadConsultas; }

uint32_t EpocaConsultas() { return profundidadConsultas > 0 ? epocaConsultas : 0; }

const std::vector<int32_t>* FilasDeConexion(int ncon)
{
    if (profundidadConsultas == 0)
        return nullptr;
    if (epocaFilasConexion != epocaConsultas) {
        // Made again only when some row's connection number changed.
        const int n = ListaFilasAsig ? std::clamp(NumFilasAsig, 0, MaxFilasAsig) : 0;
        bool iguales = static_cast<int>(nconFilas.size()) == n;
        for (int r = 0; r < n && iguales; ++r)
            iguales = nconFilas[r] == ListaFilasAsig[r].NCON;
        if (!iguales) {
            filasConexion.clear();
            nconFilas.resize(n);
            for (int r = 0; r < n; ++r) {
                nconFilas[r] = ListaFilasAsig[r].NCON;
                filasConexion[ListaFilasAsig[r].NCON].push_back(r);
            }
        }
        epocaFilasConexion = epocaConsultas;
    }
    static const std::vector<int32_t> ninguna;
    const auto it = filasConexion.find(ncon);
    return it != filasConexion.end() ? &it->second : &ninguna;
}

char* QuitarBlancosFinal(char* texto)
{
    size_t n = strlen(texto);
    while (n > 0 && texto[n - 1] == ' ')
        texto[--n] = '\0';
    return texto;
}

char* QuitarBlancosInicio(char* texto)
{
    if (texto[0] != ' ')
        return texto;
    size_t inicio = strspn(texto, " ");
    if (inicio > 0)
        memmove(texto, texto + inicio, strlen(texto + inicio) + 1);
    return texto;
}

void CopiarEnPosicion(char* buffer, const char* texto, int posicion, int capacidad)
{
    if (posicion < 0)
        return;
    size_t n = strlen(texto);
    if (capacidad >= 0) {
        // Room is left for the buffer's terminator.
        size_t cabe = capacidad - 1 > posicion ? static_cast<size_t>(capacidad - 1 - posicion) : 0;
        n = std::min(n, cabe);
    }
    memcpy(buffer + posicion, texto, n);
}

int CoincideComodin(const char* patron, const char* nombre, bool ignorarMayusculas)
{
    char p[kMaxComodin + 1];
    char n[kMaxComodin + 1];
    CopiaAcotada(p, patron, ignorarMayusculas);
    CopiaAcotada(n, nombre, ignorarMayusculas);

    if (strcmp(p, n) == 0)
        return 1;
    if (strcmp(p, "*") == 0)
        return 1;
    const size_t largo = strlen(p);
    const char* ultimo = strrchr(p, '*');
    if (ultimo != p) {
        // Only a final "*" counts: a prefix pattern.
        if (ultimo && ultimo == p + largo - 1)
            return strncmp(n, p, largo - 1) == 0 ? 1 : 0;
        return 0;
    }
    // "*" followed by a text that may stand anywhere in the name.
    return strstr(n, p + 1) != nullptr ? 1 : 0;
}

int BuscarEntidad(const EntidadHorario* lista, const char* texto, int saltar)
{
    if (!lista)
        return -2;
    const int n = CuentaEntidades();
    if (profundidadConsultas == 0) {
        for (int i = 0; i < n; ++i) {
            if (i != saltar && IgualCampo(lista[i].ABREV, texto))
                return i;
        }
        return RespuestaPatron(lista, n, texto);
    }
    IndiceNombres& indice = Indice(lista, n);
    const std::optional<uint64_t> numero = NumeroTexto(texto);
    const TablaNumeros::Entrada* e = numero ? indice.primeras.Buscar(*numero) : nullptr;
    if (e) {
        if (e->primera != saltar)
            return e->primera;
        if (e->segunda >= 0)
            return e->segunda;
    }
    // Without a '*' a text matches as a pattern only the names equal to it.
    if (!std::strchr(texto, '*'))
        return e ? -1 : -2;
    // The pattern answer does not depend on the skipped index.
    auto [patron, nuevo] = indice.patrones.try_emplace(texto, 0);
    if (nuevo)
        patron->second = RespuestaPatron(lista, n, texto);
    return patron->second;
}

namespace {

// A text of nothing but blanks, or empty.
bool EnBlanco(const char* texto, std::size_t tam)
{
    for (std::size_t i = 0; i < tam && texto[i]; ++i) {
        if (texto[i] != ' ')
            return false;
    }
    return true;
}

} // namespace

bool SinAsignatura(const FilaAsig& fila) { return EnBlanco(fila.ASIG, sizeof fila.ASIG); }

std::string ContenidoFilaAsig(const FilaAsig& f)
{
    std::string contenido;
    const auto poner = [&](const char* titulo, const std::string& valor) {
        if (valor.empty())
            return;
        contenido += (contenido.empty() ? "" : ", ") + std::string(titulo) + " " + core::Win1252AUtf8(valor);
    };
    const auto texto = [](const char* t, std::size_t tam) {
        return EnBlanco(t, tam) ? std::string() : std::string(t, strnlen(t, tam));
    };
    const auto caracter = [](char c) { return c && c != ' ' ? std::string(1, c) : std::string(); };
    poner("Grupo", texto(f.GRUP, sizeof f.GRUP));
    poner("Prof.", texto(f.PROF, sizeof f.PROF));
    poner("Aula", texto(f.AULA, sizeof f.AULA));
    poner("Edif", caracter(f.EDIFICIO));
    poner("Nº Alum", f.NALUM ? std::to_string(f.NALUM) : std::string());
    poner("Nº Hor", texto(f.NHORAS, sizeof f.NHORAS));
    poner("Sesiones", texto(f.SESI, sizeof f.SESI));
    poner("Tipo Hora", caracter(f.TIPO));
    poner("Nº Con", ConexionValida(f.NCON) ? core::Formatear("%03d", f.NCON) : std::string());
    poner("Tipo Con", caracter(f.TIPOCON));
    poner("Nivel Con", f.NIVELCON >= 1 && f.NIVELCON <= 9 ? std::to_string(f.NIVELCON) : std::string());
    poner("Sesiones Conexión", texto(f.SESICON, sizeof f.SESICON));
    char pref[TAM_TEXTO_PREF];
    poner("Preferencias", CodigosPrefATexto(f.PREF, pref, sizeof pref));
    return contenido;
}

bool FilaAsigVacia(const FilaAsig& fila) { return SinAsignatura(fila) && ContenidoFilaAsig(fila).empty(); }

int BuscarNomAsg(const char* texto, int saltar)
{
    if (!ListaNomAsg)
        return -1;
    const int n = std::clamp(NumNomAsg, 0, MaxNomAsg);
    if (profundidadConsultas > 0 && saltar < 0) {
        IndiceNomAsg& indice = indiceNomAsg;
        if (indice.lista != ListaNomAsg || indice.cuenta != n || indice.epoca != epocaConsultas) {
            indice.lista = ListaNomAsg;
            indice.cuenta = n;
            indice.epoca = epocaConsultas;
            indice.primera.Vaciar(n);
            for (int i = 0; i < n; ++i)
                indice.primera.Anotar(NumeroCampo(ListaNomAsg[i].ABREV), i);
        }
        const std::optional<uint64_t> numero = NumeroTexto(texto);
        const TablaNumeros::Entrada* e = numero ? indice.primera.Buscar(*numero) : nullptr;
        return e ? e->primera : -1;
    }
    for (int i = 0; i < n; ++i) {
        if (i != saltar && IgualCampo(ListaNomAsg[i].ABREV, texto))
            return i;
    }
    return -1;
}

namespace {
template <class Condicion>
int BuscarFila(const char* asig, const char* grup, const char* prof, Condicion extra)
{
    const int n = std::clamp(NumFilasAsig, 0, MaxFilasAsig);
    for (int i = 0; i < n; ++i) {
        const FilaAsig* f = ObtenerFilaAsig(i);
        if (f && IgualCampo(f->ASIG, asig) && IgualCampo(f->GRUP, grup) && IgualCampo(f->PROF, prof) &&
            extra(*f))
            return i;
    }
    return -1;
}
} // namespace

int BuscarFilaAsig(const char* asig, const char* grup, const char* prof)
{
    return BuscarFila(asig, grup, prof, [](const FilaAsig&) { return true; });
}

int BuscarFilaAsigConexion(const char* asig, const char* grup, const char* prof, int16_t ncon)
{
    return BuscarFila(asig, grup, prof, [ncon](const FilaAsig& f) { return f.NCON == ncon; });
}
