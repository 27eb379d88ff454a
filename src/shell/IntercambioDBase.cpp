#include "shell/IntercambioDBase.h"

#include "model/Datos.h"
#include "model/Marcas.h"
#include "model/Ocupacion.h"
#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Cursor.h"
#include "platform/db/Error.h"
#include "platform/db/FormatoDbf.h"
#include "shell/AvisosLectura.h"
#include "shell/TablasTrabajo.h"
#include "shell/TextosImportados.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace {

bool MismaEstructura(const std::vector<db::DefCampo>& a, const std::vector<db::DefCampo>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!core::IgualesSinMayusculas(a[i].nombre, b[i].nombre) || a[i].tipo != b[i].tipo ||
            a[i].ancho != b[i].ancho || a[i].decimales != b[i].decimales)
            return false;
    }
    return true;
}

std::string Utf8(const std::string& win1252) { return core::Win1252AUtf8(win1252); }

// ---- Values by their field's rule ---------------------------------------

// A decimal number written out: a sign, figures, a point and more figures.
// `entero` tells whether every figure after the point is a zero.
bool EsNumeroDecimal(std::string_view v, bool& entero)
{
    std::size_t i = !v.empty() && (v[0] == '-' || v[0] == '+') ? 1 : 0;
    bool cifras = false, punto = false;
    entero = true;
    for (; i < v.size(); ++i) {
        const char c = v[i];
        if (c >= '0' && c <= '9') {
            cifras = true;
            entero = entero && (!punto || c == '0');
        } else if (c == '.' && !punto) {
            punto = true;
        } else {
            return false;
        }
    }
    return cifras;
}

// The value of a numeric field of another program as the working tables
// write a number: "3.00" is "3", "+05" is "5"; one with decimals, or that
// is no number ("*****"), stays as it is for its field's rule to judge.
std::string TextoDeNumero(const std::string& v)
{
    bool entero = false;
    if (!EsNumeroDecimal(v, entero) || !entero)
        return v;
    const bool negativo = v[0] == '-';
    std::string cifras = v.substr(v[0] == '-' || v[0] == '+' ? 1 : 0);
    cifras = cifras.substr(0, cifras.find('.'));
    cifras.erase(0, std::min(cifras.find_first_not_of('0'), cifras.size()));
    if (cifras.empty())
        return "0";
    return (negativo ? "-" : "") + cifras;
}

std::string SinBlancos(const std::string& v)
{
    const auto a = v.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : v.substr(a, v.find_last_not_of(' ') - a + 1);
}

// Why a field refuses an imported value, with the file, row and field.
std::string RechazoImportado(const db::ReglaCampo& regla, const std::string& valor, const std::string& campo,
                             int fila, const std::string& nombre)
{
    const std::string donde = core::Formatear("(%s) en el campo %s, fila %d, del archivo %s", Utf8(valor).c_str(),
                                              campo.c_str(), fila, nombre.c_str());
    bool entero = false;
    const bool numero = EsNumeroDecimal(valor, entero);
    if (numero && !entero)
        return "Valor con decimales " + donde + ": el campo solo guarda números enteros.";
    const std::string admite =
        regla.EsNumero() ? core::Formatear(": el campo admite de %.0f a %.0f", regla.Minimo(), regla.Maximo()) : "";
    return (numero ? "Valor fuera de rango " : "Valor no válido ") + donde + admite + ".";
}

// A teacher's two hours-per-day values as the program writes a pair the
// fields' ranges do not hold (a fewest hours above 127): taken, so that the
// program's own tables come back whole.
bool HorasDiaPropias(const std::string& maxima, const std::string& minima)
{
    bool entero = false;
    auto valor = [&](const std::string& v, int64_t& n) {
        if (v.empty()) {
            n = 0;
            return true;
        }
        if (!EsNumeroDecimal(v, entero) || !entero || v.size() > 6)
            return false;
        n = core::LeerEnteroInicial(v);
        return true;
    };
    int64_t a = 0, b = 0;
    return valor(maxima, a) && valor(minima, b) && HorasDiaEscritas(a, b);
}

// The fields by which the other tables name a record: a cut may not make
// two of them one.
bool EsClave(const TablaTrabajo& t, const db::DefCampo& d)
{
    return core::IgualesSinMayusculas(d.nombre, "ABREV") && !core::IgualesSinMayusculas(t.nombre, "Asig");
}

// The fields of Asignaturas that name a record of another table: that
// table, and how a record of it is named.
struct Enlace {
    const char* campo;
    const char* tabla;
    const char* otro; // "otra asignatura"
};
constexpr Enlace kEnlaces[] = {{"ASIG", "NomAsg", "otra asignatura"},
                               {"GRUP", "Grup", "otro grupo"},
                               {"PROF", "Prof", "otro profesor"},
                               {"AULA", "Aula", "otra aula"}};
const Enlace* EnlaceDe(const char* tabla, const std::string& campo)
{
    if (!core::IgualesSinMayusculas(tabla, "Asig"))
        return nullptr;
    for (const Enlace& e : kEnlaces)
        if (core::IgualesSinMayusculas(campo, e.campo))
            return &e;
    return nullptr;
}

bool TieneMarcas(const TablaTrabajo& t)
{
    return core::IgualesSinMayusculas(t.nombre, "Prof") || core::IgualesSinMayusculas(t.nombre, "Grup") ||
           core::IgualesSinMayusculas(t.nombre, "Aula");
}

// "fila 3" or "filas 1, 2 y 5" (the first ten, then how many more).
std::string Filas(const std::vector<int>& filas)
{
    constexpr std::size_t kNombradas = 10;
    std::string t = filas.size() == 1 ? "fila" : "filas";
    for (std::size_t i = 0; i < filas.size() && i < kNombradas; ++i) {
        const bool ultima = i + 1 == filas.size();
        t += (i == 0 ? " " : ultima ? " y " : ", ") + std::to_string(filas[i]);
    }
    if (filas.size() > kNombradas)
        t += core::Formatear(" y %d más", static_cast<int>(filas.size() - kNombradas));
    return t;
}

// The marks of the working layout: the week's, from CUAD1 (marks 1 to 200)
// and CUAD2 (the rest). What a row lacks is free; what is no mark is free,
// named.
class MarcasImportadas {
public:
    MarcasImportadas(const TablaTrabajo& t, const db::ContenidoDbf& c, const std::vector<int>& origen,
                     const std::string& nombre)
        : c_(c), nombre_(nombre)
    {
        for (std::size_t j = 0; j < t.campos.size(); ++j) {
            if (core::IgualesSinMayusculas(t.campos[j].nombre, "CUAD1"))
                cuad1_ = {static_cast<int>(j), origen[j]};
            if (core::IgualesSinMayusculas(t.campos[j].nombre, "CUAD2"))
                cuad2_ = {static_cast<int>(j), origen[j]};
        }
        activas_ = TieneMarcas(t) && cuad1_.first >= 0 && cuad2_.first >= 0;
    }
    bool Activas() const { return activas_; }
    bool Campo(int j) const { return activas_ && (j == cuad1_.first || j == cuad2_.first); }
    int Cuad1() const { return cuad1_.first; }
    int Cuad2() const { return cuad2_.first; }

    // The two field texts of one row.
    void Fila(const std::string& fuente, int fila, std::string& cuad1, std::string& cuad2)
    {
        const int huecos = HuecosSemana();
        const std::string leido1 = Leer(fuente, cuad1_.second), leido2 = Leer(fuente, cuad2_.second);
        std::string marcas(static_cast<std::size_t>(huecos), '.');
        bool corta = false;
        for (int i = 0; i < huecos; ++i) {
            const std::string& tramo = i < kTramo ? leido1 : leido2;
            const std::size_t k = static_cast<std::size_t>(i < kTramo ? i : i - kTramo);
            if (k < tramo.size())
                marcas[static_cast<std::size_t>(i)] = tramo[k];
            else
                corta = true;
        }
        ++filas_;
        if (corta)
            cortas_.push_back(fila);
        const CambioMarcas cambio = SanearMarcas(marcas.data(), huecos);
        if (cambio.cambiadas > 0)
            noValidas_.push_back({nombre_, fila, "", core::Formatear("%s, fila %d: %s", nombre_.c_str(), fila,
                                                                     TextoMarcasCambiadas(cambio).c_str()),
                                  "", "", TextoImportado::Motivo::Marcas, "", 0});
        cuad1 = marcas.substr(0, static_cast<std::size_t>(std::min(huecos, kTramo)));
        cuad2 = huecos > kTramo ? marcas.substr(kTramo) : std::string();
    }

    // The marks the table lacks, once for the table, then each row's marks
    // that were none.
    void Nombrar(std::vector<TextoImportado>& cambios) const
    {
        if (activas_ && !cortas_.empty())
            cambios.push_back({nombre_, 0, "", LineaCortas(), "", "", TextoImportado::Motivo::Marcas, "", 0});
        cambios.insert(cambios.end(), noValidas_.begin(), noValidas_.end());
    }

private:
    static constexpr int kTramo = 200; // marks of CUAD1

    std::string LineaCortas() const
    {
        const bool larga = HuecosSemana() > kTramo;
        const bool falta1 = cuad1_.second < 0, falta2 = cuad2_.second < 0 && (larga || falta1);
        if (falta1 || falta2) {
            const char* campos = falta1 && falta2 ? "los campos CUAD1 y CUAD2"
                                 : falta1         ? "el campo CUAD1"
                                                  : "el campo CUAD2";
            const char* cuales = !falta1              ? "las marcas desde la 201"
                                 : larga && !falta2 ? "las marcas 1 a 200"
                                                    : "las marcas";
            return core::Formatear("%s no tiene %s: %s de sus %d %s", nombre_.c_str(), campos, cuales, filas_,
                                   filas_ == 1 ? "fila" : "filas");
        }
        return core::Formatear("%s, %s: %s menos marcas que huecos la semana (%d)", nombre_.c_str(),
                               Filas(cortas_).c_str(), cortas_.size() == 1 ? "tiene" : "tienen", HuecosSemana());
    }
    std::string Leer(const std::string& fuente, int k) const
    {
        return k < 0 ? std::string() : db::LeerCampo(c_.estructura, fuente, k).substr(0, kTramo);
    }

    const db::ContenidoDbf& c_;
    std::string nombre_;
    std::pair<int, int> cuad1_{-1, -1}, cuad2_{-1, -1}; // working field, its source
    bool activas_ = false;
    int filas_ = 0;
    std::vector<int> cortas_;
    std::vector<TextoImportado> noValidas_;
};

// A table in the working layout: each working field takes the field of the
// same name, if any, whatever its type, by the working field's rule (the
// one its editors and find and replace ask): a value the rule refuses is
// refused whole with its file, row and field, a free text longer than its
// field is cut and named, unless the cut makes a key repeat; a preference
// text keeps what of it reads and a mark string is the week's, both named
// where they change. The live rows, in the working layout, go to
// `registros`.
bool Reconstruir(const db::ContenidoDbf& c, const TablaTrabajo& t, const std::string& nombre,
                 std::vector<std::string>& registros, std::string& error, TablaImportada& salida)
{
    std::vector<TextoImportado>& cambios = salida.cambios;
    const db::EstructuraDbf destino = db::Estructurar(t.campos);
    std::vector<int> origen(t.campos.size(), -1);
    int jMax = -1, jMin = -1;
    for (std::size_t j = 0; j < t.campos.size(); ++j) {
        for (std::size_t k = 0; k < c.estructura.campos.size(); ++k) {
            if (core::IgualesSinMayusculas(c.estructura.campos[k].nombre, t.campos[j].nombre))
                origen[j] = static_cast<int>(k);
        }
        if (core::IgualesSinMayusculas(t.nombre, "Prof") && core::IgualesSinMayusculas(t.campos[j].nombre, "MAXHDIA"))
            jMax = static_cast<int>(j);
        if (core::IgualesSinMayusculas(t.nombre, "Prof") && core::IgualesSinMayusculas(t.campos[j].nombre, "MINHDIA"))
            jMin = static_cast<int>(j);
    }
    std::vector<db::ReglaCampo> reglas;
    for (const db::DefCampo& d : t.campos)
        reglas.push_back(ReglaTrabajo(t.nombre, d.nombre.c_str()));
    MarcasImportadas marcas(t, c, origen, nombre);

    registros.clear();
    std::vector<std::vector<TablaImportada::Corte>> claves(t.campos.size());
    for (std::size_t r = 0; r < c.registros.size(); ++r) {
        const std::string& fuente = c.registros[r];
        if (fuente[0] == '*')
            continue;
        const int fila = static_cast<int>(r) + 1;
        std::vector<std::string> valores(t.campos.size());
        for (std::size_t j = 0; j < t.campos.size(); ++j) {
            if (origen[j] < 0 || marcas.Campo(static_cast<int>(j)))
                continue;
            const db::DefCampo& d = t.campos[j];
            std::string valor = db::LeerCampo(c.estructura, fuente, origen[j]);
            if (db::EsNumerico(c.estructura.campos[static_cast<std::size_t>(origen[j])].tipo))
                valor = TextoDeNumero(valor);
            if (core::IgualesSinMayusculas(d.nombre, "PREF")) {
                // Read as a data file's codes are: what does not read is left out, named.
                char codigos[41];
                const LecturaPref lectura = LeerTextoPref(codigos, valor.c_str());
                char texto[TAM_TEXTO_PREF];
                CodigosPrefATexto(codigos, texto, sizeof texto);
                if (!lectura.Exacta())
                    cambios.push_back({nombre, fila, d.nombre, Utf8(valor), Utf8(texto), "",
                                       TextoImportado::Motivo::Preferencias, "", 0});
                valores[j] = texto;
                continue;
            }
            if (!reglas[j].Libre()) {
                valores[j] = reglas[j].EsNumero() ? SinBlancos(valor) : valor;
                continue;
            }
            const std::string guardado = valor.substr(0, static_cast<std::size_t>(d.ancho));
            if (EsClave(t, d))
                claves[j].push_back({fila, d.nombre, valor, guardado});
            if (guardado.size() < valor.size()) {
                cambios.push_back({nombre, fila, d.nombre, Utf8(valor), Utf8(guardado), "",
                                   TextoImportado::Motivo::Ancho, "", d.ancho});
                if (EnlaceDe(t.nombre, d.nombre))
                    salida.enlaces.push_back({fila, d.nombre, valor, guardado});
            }
            valores[j] = guardado;
        }
        // Every value its field's rule refuses is refused whole: the two
        // hours of a teacher may also be the pair the program writes.
        for (std::size_t j = 0; j < t.campos.size(); ++j) {
            if (reglas[j].Libre() || reglas[j].Admite(valores[j]))
                continue;
            const bool horas = static_cast<int>(j) == jMax || static_cast<int>(j) == jMin;
            if (horas && jMax >= 0 && jMin >= 0 &&
                HorasDiaPropias(valores[static_cast<std::size_t>(jMax)], valores[static_cast<std::size_t>(jMin)]))
                continue;
            error = RechazoImportado(reglas[j], valores[j], t.campos[j].nombre, fila, nombre);
            return false;
        }
        std::string registro = db::RegistroVacio(destino);
        for (std::size_t j = 0; j < t.campos.size(); ++j) {
            if (marcas.Campo(static_cast<int>(j)))
                continue;
            try {
                db::EscribirCampo(destino, registro, static_cast<int>(j), valores[j]);
            } catch (const db::Error&) {
                error = RechazoImportado(reglas[j], valores[j], t.campos[j].nombre, fila, nombre);
                return false;
            }
        }
        if (marcas.Activas()) {
            std::string cuad1, cuad2;
            marcas.Fila(fuente, fila, cuad1, cuad2);
            db::EscribirCampo(destino, registro, marcas.Cuad1(), cuad1);
            db::EscribirCampo(destino, registro, marcas.Cuad2(), cuad2);
        }
        registros.push_back(std::move(registro));
    }
    marcas.Nombrar(cambios);
    // A key cut into another row's key would make two records one.
    for (std::size_t j = 0; j < t.campos.size(); ++j) {
        for (const TablaImportada::Corte& a : claves[j]) {
            if (a.guardado.size() == a.leido.size())
                continue;
            for (const TablaImportada::Corte& b : claves[j]) {
                if (&a == &b || b.guardado != a.guardado)
                    continue;
                error = core::Formatear("El valor \"%s\" del campo %s, fila %d, del archivo %s no cabe en sus %d "
                                        "caracteres: cortado, repetiría el de la fila %d (\"%s\").",
                                        Utf8(a.leido).c_str(), t.campos[j].nombre.c_str(), a.fila, nombre.c_str(),
                                        t.campos[j].ancho, b.fila, Utf8(b.leido).c_str());
                return false;
            }
        }
        salida.claves.insert(salida.claves.end(), claves[j].begin(), claves[j].end());
    }
    return true;
}

std::vector<uint8_t> BytesTabla(const TablaTrabajo& t, const std::vector<std::string>& registros)
{
    const db::EstructuraDbf destino = db::Estructurar(t.campos);
    std::vector<bool> indexados(t.campos.size(), false);
    for (const db::DefIndice& d : t.indices) {
        for (std::size_t j = 0; j < t.campos.size(); ++j)
            indexados[j] = indexados[j] || core::IgualesSinMayusculas(d.expresion, t.campos[j].nombre);
    }
    std::vector<uint8_t> bytes = db::CabeceraDbf(destino, static_cast<uint32_t>(registros.size()), indexados);
    for (const std::string& registro : registros)
        bytes.insert(bytes.end(), registro.begin(), registro.end());
    bytes.push_back(db::FIN_DBF);
    return bytes;
}

// A row of Asignaturas whose subject is empty or blank is an erased row, as
// when a data file opens: it is left out, and what it held is named. A row
// that holds nothing is no loss and goes unnamed. True when one was left out.
bool ApartarFilasSinAsignatura(db::ContenidoDbf& c, const TablaTrabajo& t, const std::string& nombre,
                               std::vector<TextoImportado>& cambios)
{
    if (!core::IgualesSinMayusculas(t.nombre, "Asig"))
        return false;
    const auto& campos = c.estructura.campos;
    int asig = -1;
    for (std::size_t k = 0; k < campos.size(); ++k) {
        if (core::IgualesSinMayusculas(campos[k].nombre, "ASIG"))
            asig = static_cast<int>(k);
    }
    auto limpio = [](std::string v) {
        const auto a = v.find_first_not_of(' ');
        return a == std::string::npos ? std::string() : v.substr(a, v.find_last_not_of(' ') - a + 1);
    };
    bool apartada = false;
    for (std::size_t r = 0; r < c.registros.size(); ++r) {
        std::string& registro = c.registros[r];
        if (registro[0] == '*' || (asig >= 0 && !limpio(db::LeerCampo(c.estructura, registro, asig)).empty()))
            continue;
        std::string tenia;
        for (std::size_t k = 0; k < campos.size(); ++k) {
            const std::string v = limpio(db::LeerCampo(c.estructura, registro, static_cast<int>(k)));
            const bool cero = campos[k].tipo == db::TipoCampo::Numerico && v.find_first_not_of("0.+-") == std::string::npos;
            // N only numbers the rows: the working table numbers them anew.
            if (static_cast<int>(k) == asig || v.empty() || cero || core::IgualesSinMayusculas(campos[k].nombre, "N"))
                continue;
            tenia += core::Formatear("%s%s \"%s\"", tenia.empty() ? "" : ", ", campos[k].nombre.c_str(),
                                     Utf8(v).c_str());
        }
        if (tenia.empty())
            continue;
        registro[0] = '*';
        apartada = true;
        cambios.push_back(
            {nombre, static_cast<int>(r) + 1, "ASIG", tenia, "", "", TextoImportado::Motivo::SinAsignatura, "", 0});
    }
    return apartada;
}

// The working table a file of the exchange folders stands for; null when
// it is none of `nombres`.
const TablaTrabajo* TablaDe(const std::string& archivo, const char* const* nombres, int cuantos)
{
    for (int i = 0; i < cuantos; ++i) {
        if (core::IgualesSinMayusculas(archivo, nombres[i]))
            return BuscarTablaTrabajo(std::filesystem::path(nombres[i]).stem().string());
    }
    return nullptr;
}

std::string Texto(const char* campo, std::size_t tam) { return std::string(campo, strnlen(campo, tam)); }

} // namespace

// ---- Import ----------------------------------------------------------------

bool PrepararTabla(std::vector<uint8_t> bytes, const TablaTrabajo& t, const std::string& nombre,
                   TablaImportada& salida, std::string& error)
{
    db::ContenidoDbf contenido;
    try {
        contenido = db::LeerDbf(bytes, nombre);
    } catch (const db::Error& e) {
        error = e.what();
        return false;
    }
    const bool convertida = ConvertirTextos(contenido, nombre, salida.cambios);
    const bool apartadas = ApartarFilasSinAsignatura(contenido, t, nombre, salida.cambios);
    std::vector<std::string> registros;
    if (!Reconstruir(contenido, t, nombre, registros, error, salida))
        return false;
    // Taken as it is only when its bytes are already what the files hold.
    bool propia = MismaEstructura(contenido.estructura.campos, t.campos) && !convertida && !apartadas &&
                  LeidaEn1252(contenido.estructura.idioma);
    std::size_t k = 0;
    for (std::size_t r = 0; propia && r < contenido.registros.size(); ++r) {
        if (contenido.registros[r][0] != '*')
            propia = k < registros.size() && registros[k++] == contenido.registros[r];
    }
    salida.bytes = propia ? std::move(bytes) : BytesTabla(t, registros);
    return true;
}

namespace {

// The keys of a table as the import leaves it: the one it brings, or the
// working table it leaves as it was.
std::vector<TablaImportada::Corte> ClavesDe(const char* tabla, const std::vector<TablaImportada>& tablas,
                                            const std::string& dirPrograma)
{
    for (const TablaImportada& t : tablas)
        if (core::IgualesSinMayusculas(std::filesystem::path(t.destino).stem().string(), tabla))
            return t.claves;
    std::vector<TablaImportada::Corte> claves;
    std::vector<uint8_t> bytes;
    if (!core::LeerArchivo(core::ResolverNombre(dirPrograma, std::string(tabla) + ".dbf"), bytes))
        return claves;
    try {
        const db::ContenidoDbf c = db::LeerDbf(bytes, tabla);
        for (std::size_t k = 0; k < c.estructura.campos.size(); ++k) {
            if (!core::IgualesSinMayusculas(c.estructura.campos[k].nombre, "ABREV"))
                continue;
            for (const std::string& registro : c.registros) {
                const std::string v = registro[0] == '*' ? std::string() : db::LeerCampo(c.estructura, registro, k);
                if (!v.empty())
                    claves.push_back({0, "ABREV", v, v});
            }
        }
    } catch (const db::Error&) {
        // A working table that does not read names nothing.
    }
    return claves;
}

// A code of Asignaturas cut onto a record that its table holds under that
// very code would move the row to another record: refused, as a key cut
// onto another is. One cut as its record's own key was stays with it.
bool EnlacesCortados(const std::string& dirPrograma, const std::vector<TablaImportada>& tablas, std::string& error)
{
    for (const TablaImportada& t : tablas) {
        const std::string archivo = std::filesystem::path(t.origen).filename().string();
        for (const TablaImportada::Corte& e : t.enlaces) {
            const Enlace* enlace = EnlaceDe("Asig", e.campo);
            if (!enlace)
                continue;
            for (const TablaImportada::Corte& clave : ClavesDe(enlace->tabla, tablas, dirPrograma)) {
                if (clave.guardado != e.guardado || clave.leido == e.leido)
                    continue;
                error = core::Formatear("El valor \"%s\" del campo %s, fila %d, del archivo %s no cabe en sus %d "
                                        "caracteres: cortado, nombraría %s, \"%s\".",
                                        Utf8(e.leido).c_str(), e.campo.c_str(), e.fila, archivo.c_str(),
                                        static_cast<int>(e.guardado.size()), enlace->otro,
                                        Utf8(clave.guardado).c_str());
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool PrepararImportacion(const std::string& dirPrograma, std::vector<TablaImportada>& tablas,
                         std::string& error)
{
    tablas.clear();
    error.clear();
    const std::string importar = core::ResolverNombre(dirPrograma, "Import");
    std::vector<std::string> archivos;
    if (!core::Listar(importar, "*.dbf", archivos))
        return true; // no Import folder: nothing is copied
    std::vector<const TablaTrabajo*> vistas;
    for (const std::string& archivo : archivos) {
        const TablaTrabajo* t = TablaDe(archivo, ArchivosImportables, 5);
        // One file per table: the first of the names that differ only in case.
        if (!t || std::find(vistas.begin(), vistas.end(), t) != vistas.end())
            continue;
        vistas.push_back(t);

        TablaImportada ti;
        ti.origen = core::Combinar(importar, archivo);
        ti.destino = core::ResolverNombre(dirPrograma, archivo);
        std::vector<uint8_t> bytes;
        if (!core::LeerArchivo(ti.origen, bytes)) {
            error = "No se puede leer el archivo " + ti.origen + ".";
            return false;
        }
        if (!PrepararTabla(std::move(bytes), *t, archivo, ti, error))
            return false;
        tablas.push_back(std::move(ti));
    }
    return EnlacesCortados(dirPrograma, tablas, error);
}

bool AplicarImportacion(const std::vector<TablaImportada>& tablas, std::string& error)
{
    error.clear();
    for (const TablaImportada& t : tablas) {
        if (!core::EscribirArchivo(t.destino, t.bytes.data(), t.bytes.size())) {
            error = "No se puede escribir el archivo " + t.destino + ".";
            return false;
        }
        const TablaTrabajo* tabla = BuscarTablaTrabajo(std::filesystem::path(t.destino).stem().string());
        try {
            db::ReconstruirIndice(t.destino, tabla ? tabla->indices : std::vector<db::DefIndice>{});
        } catch (const db::Error& e) {
            error = e.what();
            return false;
        }
    }
    return true;
}

// ---- Export ------------------------------------------------------------------

FilaSoluc FilaSolucDe(const Sesion& s)
{
    FilaSoluc f;
    if (s.Asig >= 0 && s.Asig < NumNomAsg)
        f.asig = Texto(ListaNomAsg[s.Asig].ABREV, sizeof ListaNomAsg[s.Asig].ABREV);
    const int p = ProfSesion(&s);
    if (p >= 0 && p < NumProf)
        f.prof = Texto(ListaProf[p].ABREV, sizeof ListaProf[p].ABREV);
    const int g = GrupSesion(&s);
    if (g >= 0 && g < NumGrup) {
        const EntidadHorario& grupo = ListaGrup[g];
        f.codGrupo = Texto(grupo.ABREV, sizeof grupo.ABREV);
        f.turno = Texto(grupo.TURNO, sizeof grupo.TURNO);
        f.nivel = Texto(grupo.NIVEL, sizeof grupo.NIVEL);
        f.curso = Texto(grupo.CURSO, sizeof grupo.CURSO);
        f.grupo = Texto(grupo.GRUPO, sizeof grupo.GRUPO);
    }
    const int a = AulaSesion(&s);
    if (a >= 0 && a < NumAula)
        f.aula = Texto(ListaAula[a].ABREV, sizeof ListaAula[a].ABREV);
    const int huecosDia = 2 * NumHoras;
    if (s.Hueco >= 0 && huecosDia > 0) {
        f.dia = s.Hueco / huecosDia + 1;
        f.hora = static_cast<float>(s.Hueco % huecosDia + 2) * 0.5f;
    }
    f.sesiones = static_cast<float>(s.Duracion) * 0.5f;
    return f;
}

void ExportarTablas(const std::string& dirPrograma, db::Cursor& tablaSoluc)
{
    const std::string exportar = core::Combinar(dirPrograma, "Export");
    ::mkdir(exportar.c_str(), 0777); // already there: nothing to do
    static const char* const tablas[6] = {"nomasg.dbf", "prof.dbf", "grup.dbf", "aula.dbf", "asig.dbf", "soluc.dbf"};
    static const char* const indices[6] = {"nomasg.mdx", "prof.mdx", "grup.mdx", "aula.mdx", "asig.mdx", "soluc.mdx"};
    std::vector<std::pair<std::string, const TablaTrabajo*>> copiadas;
    for (const auto& [patron, nombres] : {std::pair{"*.dbf", tablas}, std::pair{"*.mdx", indices}}) {
        for (const std::string& archivo : core::Listar(dirPrograma, patron)) {
            const TablaTrabajo* t = TablaDe(archivo, nombres, 6);
            if (!t)
                continue;
            // A file of that name in Export is replaced whatever its case.
            const std::string destino = core::ResolverNombre(exportar, archivo);
            if (!CopiarFichero(destino.c_str(), core::Combinar(dirPrograma, archivo).c_str()))
                throw db::Error("No se puede escribir el archivo " + destino + ".");
            if (patron[2] == 'd')
                copiadas.emplace_back(destino, t);
        }
    }
    // The working indexes may lag behind their rows (a table read but never
    // written in this run): the copies get theirs from the rows.
    for (const auto& [ruta, t] : copiadas)
        db::ReconstruirIndice(ruta, t->indices);

    const TablaTrabajo* soluc = BuscarTablaTrabajo("Soluc");
    tablaSoluc.Close();
    tablaSoluc.SetDatabaseName(exportar);
    tablaSoluc.SetTableName("Soluc.dbf");
    if (!core::Existe(tablaSoluc.RutaArchivo()))
        db::CrearTabla(exportar, "Soluc", soluc->campos, soluc->indices);
    tablaSoluc.EmptyTable();
    tablaSoluc.Open();
    if (HaySolucion) {
        for (int i = 0; i <= UltimaSesion; ++i) {
            const Sesion* s = ObtenerSesion(i);
            if (!s)
                break;
            const FilaSoluc f = FilaSolucDe(*s);
            tablaSoluc.Append();
            tablaSoluc.SetAsString("ASIG", f.asig);
            tablaSoluc.SetAsString("PROF", f.prof);
            tablaSoluc.SetAsString("CODGRUPO", f.codGrupo);
            tablaSoluc.SetAsString("TURNO", f.turno);
            tablaSoluc.SetAsString("NIVEL", f.nivel);
            tablaSoluc.SetAsString("CURSO", f.curso);
            tablaSoluc.SetAsString("GRUPO", f.grupo);
            tablaSoluc.SetAsString("AULA", f.aula);
            tablaSoluc.SetAsInteger("DIA", f.dia);
            tablaSoluc.SetAsFloat("HORA", f.hora);
            tablaSoluc.SetAsFloat("SESIONES", f.sesiones);
            tablaSoluc.Post();
        }
    }
    tablaSoluc.Close();
}
