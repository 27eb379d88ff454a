/*
 * Holds the layouts of the twelve working tables, built once in a function-local static whose
 * first use also registers each field's limits with the database layer. ReglaTrabajo and
 * BuscarTablaTrabajo read that same list. CrearTablas deletes each table's old files and creates
 * the tables empty in the list's order. It then fills the Import folder from them. A pair of
 * functions packs a teacher's two hours-per-day bytes into the signed fields MAXHDIA and MINHDIA,
 * and unpacks them back.
 */
#include "shell/TablasTrabajo.h"

#include <sys/stat.h>

#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/ReglaCampo.h"

using db::CampoEntero;
using db::CampoEnteroLargo;
using db::CampoReal;
using db::CampoTexto;

const char* const ArchivosImportables[5] = {"nomasg.dbf", "prof.dbf", "grup.dbf", "aula.dbf", "asig.dbf"};
const char* const IndicesImportables[5] = {"nomasg.mdx", "prof.mdx", "grup.mdx", "aula.mdx", "asig.mdx"};

namespace {

// Four leading fields, then ten interleaved pairs PR1, NGR1 … PR10, NGR10, for 24 fields in all.
std::vector<db::DefCampo> CamposAsigProf()
{
    std::vector<db::DefCampo> c = {CampoEntero("N"), CampoTexto("ASIG", 4), CampoTexto("NIVEL", 5),
                                   CampoTexto("CURSO", 3)};
    for (int i = 1; i <= 10; ++i) {
        c.push_back(CampoTexto("PR" + std::to_string(i), 4));
        c.push_back(CampoTexto("NGR" + std::to_string(i), ANCHO_GRUPOS_PROFESOR));
    }
    return c;
}

// Ten text fields, C1 to C10, each four characters wide.
std::vector<db::DefCampo> CamposCelda()
{
    std::vector<db::DefCampo> c;
    for (int i = 1; i <= 10; ++i) c.push_back(CampoTexto(core::Formatear("C%d", i), 4));
    return c;
}

// Each index takes the name of its one field and uses that field as its key, so Indices({"N",
// "ABREV"}) gives {N, N} and {ABREV, ABREV}.
std::vector<db::DefIndice> Indices(std::initializer_list<const char*> campos)
{
    std::vector<db::DefIndice> r;
    for (const char* c : campos) r.push_back({c, c});
    return r;
}

// Copies into Import each listed file of the program folder that matches one
// of the names and that Import lacks (whatever the case on either side).
void Sembrar(const std::string& dir, const std::string& importar, const char* patron, const char* const nombres[5])
{
    for (const std::string& archivo : core::Listar(dir, patron)) {
        bool importable = false;
        for (int i = 0; i < 5; ++i) importable = importable || core::IgualesSinMayusculas(archivo, nombres[i]);
        if (!importable) continue;
        if (core::Existe(core::ResolverNombre(importar, archivo))) continue;
        // CopiarFichero takes the destination first; only files missing from Import get here, so
        // an existing copy there is never replaced.
        CopiarFichero(core::Combinar(importar, archivo).c_str(), core::Combinar(dir, archivo).c_str());
    }
}

} // namespace

namespace {

// What the fields the planner edits take beyond their kind and width: a
// weight is 1 to 5, a colour a Windows colour value (32 bits), a hatch one
// of the eight (0 to 7), a teacher's hours per day one byte each (the
// fewest below 128, so that the two make one word), the pupils of a group or
// a room no negative number, the numbers and the hour and session texts of
// a row the digits their masks allow, its types one letter of their lists.
// Every road that writes a field asks the register for these
// (db::ReglaDeTabla), the import of tables too.
void RegistrarLimites(const std::vector<TablaTrabajo>& tablas)
{
    using db::ConMascara;
    using db::Rango;
    // The ten NGR fields all get the same mask.
    std::vector<db::LimiteCampo> asigProf;
    for (int i = 1; i <= 10; ++i)
        asigProf.push_back(ConMascara("NGR" + std::to_string(i), "#[#]"));
    const std::vector<db::LimiteCampo> colores = {Rango("COLORFUENT", INT32_MIN, INT32_MAX),
                                                  Rango("COLORFONDO", INT32_MIN, INT32_MAX),
                                                  Rango("ESTILOFOND", 0, 7)};
    // NomAsg has the colour and hatch limits of Conex, plus the weight.
    std::vector<db::LimiteCampo> nomAsg = colores;
    nomAsg.push_back(Rango("POND", 1, 5));
    const std::pair<const char*, std::vector<db::LimiteCampo>> limites[] = {
        {"NomAsg", nomAsg},
        {"Conex", colores},
        {"Prof", {Rango("MAXHDIA", 0, 255), Rango("MINHDIA", 0, 127)}},
        {"Grup", {Rango("MAXALUM", 0, INT16_MAX)}},
        {"Aula", {Rango("MAXALUM", 0, INT16_MAX)}},
        {"Asig",
         {ConMascara("NALUM", "#[#][#]"), ConMascara("NHORAS", "*3[#,\xBD]"), ConMascara("SESI", "*14[#,\xBD,.]"),
          ConMascara("TIPO", "{ ,G,B}"), ConMascara("NCON", "#[#][#]"), ConMascara("SESICON", "*14[#,(,),\xBD,.]"),
          ConMascara("TIPOCON", "{ ,F}"), ConMascara("NIVELCON", "{ ,#}")}},
        {"Asigprof", asigProf},
    };
    for (const TablaTrabajo& t : tablas) {
        std::vector<db::LimiteCampo> propios;
        // A table with no entry registers with an empty list, so only its fields' kinds and widths
        // bind it. With two matching entries, the later one would win.
        for (const auto& [tabla, l] : limites)
            if (core::IgualesSinMayusculas(tabla, t.nombre))
                propios = l;
        db::RegistrarReglas(t.nombre, t.campos, propios);
    }
}

} // namespace

const std::vector<TablaTrabajo>& TablasDeTrabajo()
{
    // Built on the first call only, and never changed after that; the order here is the order of
    // creation in CrearTablas.
    static const std::vector<TablaTrabajo> tablas = {
        {"NomAsg",
         {"nomasg.dbf", "nomasg.mdx"},
         {CampoEntero("N"), CampoTexto("ABREV", 4), CampoTexto("ABREV8", 8), CampoTexto("NOMBRE", 40),
          CampoEntero("POND"), CampoTexto("COLORFUENT", ANCHO_COLOR), CampoTexto("COLORFONDO", ANCHO_COLOR),
          CampoEnteroLargo("ESTILOFOND")},
         Indices({"N", "ABREV", "ABREV8", "NOMBRE"})},
        {"Asig",
         {"asig.dbf", "asig.mdx"},
         {CampoEntero("N"), CampoTexto("ASIG", 4), CampoTexto("GRUP", 4), CampoTexto("PROF", 4),
          CampoTexto("AULA", 4), CampoTexto("NALUM", ANCHO_ALUMNOS), CampoTexto("NHORAS", 3), CampoTexto("SESI", 14),
          CampoTexto("TIPO", 1), CampoTexto("NCON", 3), CampoTexto("SESICON", 14), CampoTexto("TIPOCON", 1),
          CampoTexto("NIVELCON", 2), CampoTexto("EDIFICIO", 1), CampoTexto("PREF", ANCHO_PREF)},
         Indices({"N", "ASIG", "GRUP", "PROF", "AULA", "NCON", "EDIFICIO"})},
        {"Prof",
         {"prof.dbf", "prof.mdx"},
         {CampoEntero("N"), CampoTexto("NOMBRE", 40), CampoTexto("ABREV", 4), CampoEntero("MAXHDIA"),
          CampoEntero("MINHDIA"), CampoTexto("DEPART", 40), CampoTexto("PREF", ANCHO_PREF), CampoTexto("CUAD1", 200),
          CampoTexto("CUAD2", 200)},
         Indices({"N", "NOMBRE", "ABREV", "DEPART"})},
        {"Grup",
         {"grup.dbf", "grup.mdx"},
         {CampoEntero("N"), CampoTexto("ABREV", 4), CampoTexto("TURNO", 1), CampoTexto("NIVEL", 5),
          CampoTexto("CURSO", 3), CampoTexto("GRUPO", 1), CampoEntero("MAXALUM"), CampoTexto("PREF", ANCHO_PREF),
          CampoTexto("CUAD1", 200), CampoTexto("CUAD2", 200)},
         {{"N", "N"}, {"ABREV", "ABREV"}, {"TNCG", "TURNO+NIVEL+CURSO+GRUPO"}}},
        {"Aula",
         {"aula.dbf", "aula.mdx"},
         {CampoEntero("N"), CampoTexto("ABREV", 4), CampoTexto("NOMBRE", 40), CampoEntero("MAXALUM"),
          CampoTexto("EDIFICIO", 1), CampoTexto("PREF", ANCHO_PREF), CampoTexto("CUAD1", 200), CampoTexto("CUAD2", 200)},
         Indices({"N", "ABREV", "NOMBRE", "EDIFICIO"})},
        {"Conex",
         {"conex.dbf", "conex.mdx"},
         {CampoTexto("ABREV", 4), CampoTexto("COLORFUENT", ANCHO_COLOR), CampoTexto("COLORFONDO", ANCHO_COLOR),
          CampoEnteroLargo("ESTILOFOND")},
         Indices({"ABREV"})},
        {"Errores",
         {"errores.dbf"},
         {CampoTexto("TEXTO", 100), CampoTexto("TABLA", 20), CampoEntero("LINEA"), CampoEntero("ITEM")},
         {}},
        {"Asigprof", {"asigprof.dbf", "asigprof.mdx"}, CamposAsigProf(), Indices({"N", "ASIG", "NIVEL", "CURSO"})},
        {"Soluc",
         {"soluc.dbf", "soluc.mdx"},
         {CampoTexto("ASIG", 4), CampoTexto("PROF", 4), CampoTexto("CODGRUPO", 4), CampoTexto("TURNO", 1),
          CampoTexto("NIVEL", 5), CampoTexto("CURSO", 3), CampoTexto("GRUPO", 1), CampoTexto("AULA", 4),
          CampoEntero("DIA"), CampoReal("HORA"), CampoReal("SESIONES")},
         Indices({"ASIG", "PROF"})},
        {"Celda", {"celda.dbf"}, CamposCelda(), {}},
        {"Textocel", {"textocel.dbf"}, {CampoTexto("TEXTO", 25)}, Indices({"TEXTO"})},
        {"Depart", {"Depart.dbf"}, {CampoTexto("DEP", 40)}, Indices({"DEP"})},
    };
    // The comma expression runs RegistrarLimites once, after the static list exists; later calls
    // skip it.
    static const bool registradas = (RegistrarLimites(tablas), true);
    (void)registradas;
    return tablas;
}

void HorasDiaACampos(uint8_t maxima, uint8_t minima, int& campoMax, int& campoMin)
{
    // The two bytes make one word, read as signed. For maxima 200 and minima 3, the word is 968,
    // giving 200 and 3. For maxima 5 and minima 200, the word is -14331; truncating division then
    // gives campoMax -251 and campoMin -55.
    const int16_t palabra = static_cast<int16_t>(maxima | (minima << 8));
    campoMax = palabra % 256;
    campoMin = palabra / 256;
}

void CamposAHorasDia(int campoMax, int campoMin, uint8_t& maxima, uint8_t& minima)
{
    // This undoes the packing through 16-bit wraparound. With -251 and -55: -251 + 256 × -55 =
    // -14331, which becomes 51205 as unsigned; that gives low byte 5 and high byte 200 again.
    const uint16_t bits = static_cast<uint16_t>(campoMax % 256 + 256 * (campoMin % 65536));
    maxima = static_cast<uint8_t>(bits & 0xFF);
    minima = static_cast<uint8_t>(bits >> 8);
}

bool HorasDiaEscritas(int64_t campoMax, int64_t campoMin)
{
    // These are the only ranges a signed word's remainder and quotient by 256 can fall in. A value
    // outside them cannot have been written, and the range test also keeps the int casts below
    // from overflowing.
    if (campoMax < -255 || campoMax > 255 || campoMin < -128 || campoMin > 127)
        return false;
    uint8_t maxima, minima;
    // The round trip rejects pairs that unpack but do not come back the same. For example, 5 and
    // -1 unpack to bytes 5 and 255. Those repack as -251 and 0, not 5 and -1, so the result is
    // false.
    CamposAHorasDia(static_cast<int>(campoMax), static_cast<int>(campoMin), maxima, minima);
    int escritoMax, escritoMin;
    HorasDiaACampos(maxima, minima, escritoMax, escritoMin);
    return escritoMax == campoMax && escritoMin == campoMin;
}

const TablaTrabajo* BuscarTablaTrabajo(const std::string& nombre)
{
    // A linear search that returns the first table whose name matches.
    for (const TablaTrabajo& t : TablasDeTrabajo())
        if (core::IgualesSinMayusculas(t.nombre, nombre)) return &t;
    return nullptr;
}

db::ReglaCampo ReglaTrabajo(const char* tabla, const char* campo)
{
    // Asking for the table list makes sure the limits are registered before the rule is looked up.
    TablasDeTrabajo(); // registers the rules
    return db::ReglaRegistrada(tabla, campo);
}

void CrearTablas(const std::string& dirPrograma)
{
    for (const TablaTrabajo& t : TablasDeTrabajo()) {
        for (const char* archivo : t.archivos) {
            // Each old file is found without regard to case and deleted before its table is
            // created again.
            const std::string ruta = core::ResolverNombre(dirPrograma, archivo);
            if (core::Existe(ruta)) core::Borrar(ruta);
        }
        db::CrearTabla(dirPrograma, t.nombre, t.campos, t.indices);
    }
    const std::string importar = core::Combinar(dirPrograma, "Import");
    ::mkdir(importar.c_str(), 0777); // already there: nothing to do
    // Seeding runs after creation, so the files copied into Import are the tables just created,
    // still empty.
    Sembrar(dirPrograma, importar, "*.dbf", ArchivosImportables);
    Sembrar(dirPrograma, importar, "*.mdx", IndicesImportables);
}

int CopiarFichero(const char* destino, const char* origen)
{
    // A null name, or a source that is missing or is a folder, returns 0 before any copy is tried.
    if (!destino || !origen || !core::Existe(origen) || core::EsCarpeta(origen)) return 0;
    return core::Copiar(origen, destino) ? 1 : 0;
}
