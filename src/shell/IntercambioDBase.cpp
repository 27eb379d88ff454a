#include "shell/IntercambioDBase.h"

#include "model/Datos.h"
#include "model/Ocupacion.h"
#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Cursor.h"
#include "platform/db/Error.h"
#include "platform/db/FormatoDbf.h"
#include "shell/TablasTrabajo.h"
#include "shell/TextosImportados.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>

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

// The range of the data set's field each number of an importable table goes
// into. A value outside it would be wrapped or cut into a valid-looking one
// (a weight of 257 into 1), so it is refused. Numbers kept as text must also
// fit their working field whole.
struct RangoCampo {
    const char* tabla;
    const char* campo;
    int64_t minimo, maximo;
};
constexpr int64_t kCortoMin = INT16_MIN, kCortoMax = INT16_MAX;
constexpr RangoCampo kRangos[] = {
    {"NomAsg", "N", kCortoMin, kCortoMax},
    {"NomAsg", "POND", 0, UINT8_MAX},
    {"NomAsg", "COLORFUENT", INT32_MIN, INT32_MAX},
    {"NomAsg", "COLORFONDO", INT32_MIN, INT32_MAX},
    {"NomAsg", "ESTILOFOND", INT32_MIN, INT32_MAX},
    {"Prof", "N", kCortoMin, kCortoMax},
    {"Prof", "MAXHDIA", -255, 255}, // with MINHDIA, below
    {"Prof", "MINHDIA", -128, 255},
    {"Grup", "N", kCortoMin, kCortoMax},
    {"Grup", "MAXALUM", kCortoMin, kCortoMax},
    {"Aula", "N", kCortoMin, kCortoMax},
    {"Aula", "MAXALUM", kCortoMin, kCortoMax},
    {"Asig", "N", kCortoMin, kCortoMax},
    {"Asig", "NALUM", kCortoMin, kCortoMax},
    {"Asig", "NCON", kCortoMin, kCortoMax},
    {"Asig", "NIVELCON", kCortoMin, kCortoMax},
};

bool ValoresEnRango(const db::ContenidoDbf& c, const TablaTrabajo& t, const std::string& nombre,
                    std::string& error)
{
    const db::EstructuraDbf& e = c.estructura;
    struct Comprobado {
        int origen;
        const db::DefCampo* destino;
        const RangoCampo* rango;
    };
    std::vector<Comprobado> campos;
    int maxHDia = -1, minHDia = -1;
    for (const RangoCampo& r : kRangos) {
        if (!core::IgualesSinMayusculas(r.tabla, t.nombre))
            continue;
        for (const db::DefCampo& d : t.campos) {
            if (!core::IgualesSinMayusculas(d.nombre, r.campo))
                continue;
            for (std::size_t k = 0; k < e.campos.size(); ++k) {
                if (!core::IgualesSinMayusculas(e.campos[k].nombre, d.nombre))
                    continue;
                campos.push_back({static_cast<int>(k), &d, &r});
                if (core::IgualesSinMayusculas(r.campo, "MAXHDIA"))
                    maxHDia = static_cast<int>(k);
                if (core::IgualesSinMayusculas(r.campo, "MINHDIA"))
                    minHDia = static_cast<int>(k);
            }
        }
    }
    auto valor = [&](const std::string& registro, int k) -> int64_t {
        if (db::EsNumerico(e.campos[k].tipo)) {
            const double v = db::LeerNumero(e, registro, k);
            return v < -1e18 ? INT64_MIN : v > 1e18 ? INT64_MAX : static_cast<int64_t>(std::lround(v));
        }
        return core::LeerEnteroInicial(db::LeerCampo(e, registro, k));
    };
    for (std::size_t r = 0; r < c.registros.size(); ++r) {
        const std::string& registro = c.registros[r];
        if (registro[0] == '*')
            continue;
        auto fuera = [&](int k, const char* campo) {
            error = core::Formatear("Valor fuera de rango (%s) en el campo %s, fila %d, del archivo %s.",
                                    Utf8(db::LeerCampo(e, registro, k)).c_str(), campo,
                                    static_cast<int>(r) + 1, nombre.c_str());
            return false;
        };
        for (const Comprobado& p : campos) {
            const std::string texto = db::LeerCampo(e, registro, p.origen);
            if (texto.empty())
                continue;
            // Every one of these fields holds whole numbers: a fraction
            // would be rounded into another value.
            if (db::EsNumerico(e.campos[p.origen].tipo)) {
                const double d = db::LeerNumero(e, registro, p.origen);
                if (std::isfinite(d) && d != std::floor(d)) {
                    error = core::Formatear("Valor con decimales (%s) en el campo %s, fila %d, del archivo %s: "
                                            "el campo solo guarda números enteros.",
                                            Utf8(texto).c_str(), p.rango->campo, static_cast<int>(r) + 1,
                                            nombre.c_str());
                    return false;
                }
            }
            const int64_t v = valor(registro, p.origen);
            const bool cabe = p.destino->tipo != db::TipoCampo::Caracter ||
                              static_cast<int>(texto.size()) <= p.destino->ancho;
            if (v < p.rango->minimo || v > p.rango->maximo || !cabe)
                return fuera(p.origen, p.rango->campo);
        }
        // Each of the two is in its range, but only some pairs are two bytes.
        if (maxHDia >= 0 && minHDia >= 0 && !HorasDiaEnRango(valor(registro, maxHDia), valor(registro, minHDia))) {
            const int64_t maxima = valor(registro, maxHDia);
            return maxima < 0 || maxima > 255 ? fuera(maxHDia, "MAXHDIA") : fuera(minHDia, "MINHDIA");
        }
    }
    return true;
}

// The fields by which the other tables name a record: a cut may not make
// two of them one.
bool EsClave(const TablaTrabajo& t, const db::DefCampo& d)
{
    return core::IgualesSinMayusculas(d.nombre, "ABREV") && !core::IgualesSinMayusculas(t.nombre, "Asig");
}

// Another program's table in the working layout: each working field takes
// the field of the same name, if any. A text longer than its working field
// is cut to it and named in `cambios`, unless the cut makes a key repeat.
bool Reconstruir(const db::ContenidoDbf& c, const TablaTrabajo& t, const std::string& nombre,
                 std::vector<uint8_t>& bytes, std::string& error, std::vector<TextoImportado>& cambios)
{
    const db::EstructuraDbf destino = db::Estructurar(t.campos);
    std::vector<int> origen(t.campos.size(), -1);
    for (std::size_t j = 0; j < t.campos.size(); ++j) {
        for (std::size_t k = 0; k < c.estructura.campos.size(); ++k) {
            if (core::IgualesSinMayusculas(c.estructura.campos[k].nombre, t.campos[j].nombre))
                origen[j] = static_cast<int>(k);
        }
    }
    std::vector<std::string> registros;
    struct Clave {
        int fila;
        std::string leido, guardado;
    };
    std::vector<std::vector<Clave>> claves(t.campos.size());
    for (std::size_t r = 0; r < c.registros.size(); ++r) {
        const std::string& fuente = c.registros[r];
        if (fuente[0] == '*')
            continue;
        std::string registro = db::RegistroVacio(destino);
        for (std::size_t j = 0; j < t.campos.size(); ++j) {
            if (origen[j] < 0)
                continue;
            const std::string valor = db::LeerCampo(c.estructura, fuente, origen[j]);
            const db::DefCampo& d = t.campos[j];
            if (d.tipo == db::TipoCampo::Caracter) {
                const std::string guardado = valor.substr(0, static_cast<std::size_t>(d.ancho));
                if (EsClave(t, d))
                    claves[j].push_back({static_cast<int>(r) + 1, valor, guardado});
                if (guardado.size() < valor.size()) {
                    cambios.push_back({nombre, static_cast<int>(r) + 1, d.nombre, Utf8(valor), Utf8(guardado), "",
                                       TextoImportado::Motivo::Ancho, "", d.ancho});
                }
            }
            try {
                db::EscribirCampo(destino, registro, static_cast<int>(j), valor);
            } catch (const db::Error&) {
                error = core::Formatear("Valor no válido (%s) en el campo %s, fila %d, del archivo %s.",
                                        Utf8(valor).c_str(), t.campos[j].nombre.c_str(),
                                        static_cast<int>(r) + 1, nombre.c_str());
                return false;
            }
        }
        registros.push_back(std::move(registro));
    }
    // A key cut into another row's key would make two records one.
    for (std::size_t j = 0; j < t.campos.size(); ++j) {
        for (const Clave& a : claves[j]) {
            if (a.guardado.size() == a.leido.size())
                continue;
            for (const Clave& b : claves[j]) {
                if (&a == &b || b.guardado != a.guardado)
                    continue;
                error = core::Formatear("El valor \"%s\" del campo %s, fila %d, del archivo %s no cabe en sus %d "
                                        "caracteres: cortado, repetiría el de la fila %d (\"%s\").",
                                        Utf8(a.leido).c_str(), t.campos[j].nombre.c_str(), a.fila, nombre.c_str(),
                                        t.campos[j].ancho, b.fila, Utf8(b.leido).c_str());
                return false;
            }
        }
    }
    std::vector<bool> indexados(t.campos.size(), false);
    for (const db::DefIndice& d : t.indices) {
        for (std::size_t j = 0; j < t.campos.size(); ++j)
            indexados[j] = indexados[j] || core::IgualesSinMayusculas(d.expresion, t.campos[j].nombre);
    }
    bytes = db::CabeceraDbf(destino, static_cast<uint32_t>(registros.size()), indexados);
    for (const std::string& registro : registros)
        bytes.insert(bytes.end(), registro.begin(), registro.end());
    bytes.push_back(db::FIN_DBF);
    return true;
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
                   std::vector<uint8_t>& salida, std::string& error, std::vector<TextoImportado>* cambios)
{
    db::ContenidoDbf contenido;
    try {
        contenido = db::LeerDbf(bytes, nombre);
    } catch (const db::Error& e) {
        error = e.what();
        return false;
    }
    if (!ValoresEnRango(contenido, t, nombre, error))
        return false;
    std::vector<TextoImportado> sinAviso;
    const bool convertida = ConvertirTextos(contenido, nombre, cambios ? *cambios : sinAviso);
    const bool apartadas = ApartarFilasSinAsignatura(contenido, t, nombre, cambios ? *cambios : sinAviso);
    // Taken as it is only when its bytes are already what the files hold.
    const bool propia = MismaEstructura(contenido.estructura.campos, t.campos) && !convertida && !apartadas &&
                        LeidaEn1252(contenido.estructura.idioma);
    if (propia) {
        salida = std::move(bytes);
        return true;
    }
    return Reconstruir(contenido, t, nombre, salida, error, cambios ? *cambios : sinAviso);
}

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
        if (!PrepararTabla(std::move(bytes), *t, archivo, ti.bytes, error, &ti.cambios))
            return false;
        tablas.push_back(std::move(ti));
    }
    return true;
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
