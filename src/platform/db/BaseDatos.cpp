/*
 * Maps database names to folders, turns a table name into its .dbf and .mdx paths, and creates
 * tables. The alias map is one function-local static shared by every call, keyed by upper-cased
 * name. CrearTabla checks each tag's '+'-joined field list against the field definitions and works
 * out its key length and whether it is numeric. It then deletes any file of the same name in any
 * case, writes an empty .dbf and, when there are tags, an .mdx. Last it remembers the tags for the
 * run and reloads an open store so its cursors see the empty table. ReconstruirIndice remembers
 * the tags first and then reloads and rewrites the index.
 */
#include "platform/db/BaseDatos.h"

#include <filesystem>
#include <map>

#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/db/Almacen.h"
#include "platform/db/Error.h"
#include "platform/db/FormatoDbf.h"
#include "platform/db/FormatoMdx.h"

namespace db {

namespace {

// Built on first use; keys are the ASCII upper-case of the names, so "talvex" and "TALVEX" share
// one entry.
std::map<std::string, std::string>& Alias()
{
    static std::map<std::string, std::string> a;
    return a;
}

// Any existing extension is kept as is: "NomAsg" becomes "NomAsg.dbf", while "nomasg.DBF" and
// "datos.txt" are left unchanged.
std::string ConDbf(const std::string& tabla)
{
    return std::filesystem::path(tabla).has_extension() ? tabla : tabla + ".dbf";
}

// Every file of `carpeta` called `nombre` whatever its case.
void BorrarTodas(const std::string& carpeta, const std::string& nombre)
{
    // The listing is filtered again by a case-insensitive comparison, so only files whose whole
    // name matches `nombre` are deleted.
    for (const std::string& n : core::Listar(carpeta, nombre))
        if (core::IgualesSinMayusculas(n, nombre)) core::Borrar(core::Combinar(carpeta, n));
}

} // namespace

void DefinirBaseDatos(const std::string& nombre, const std::string& carpeta)
{
    // Defining a name again replaces its folder.
    Alias()[core::MayusculasAscii(nombre)] = carpeta;
}

std::string CarpetaBaseDatos(const std::string& nombreOCarpeta)
{
    auto it = Alias().find(core::MayusculasAscii(nombreOCarpeta));
    // Text that is not a known name is returned unchanged and used as a folder.
    return it == Alias().end() ? nombreOCarpeta : it->second;
}

std::string RutaTabla(const std::string& baseDatos, const std::string& tabla)
{
    return core::ResolverNombre(CarpetaBaseDatos(baseDatos), ConDbf(tabla));
}

std::string RutaIndice(const std::string& rutaDbf)
{
    std::filesystem::path p(rutaDbf);
    std::string ext = p.extension().string();
    // Only an extension of exactly ".DBF" gives ".MDX"; ".dbf", ".Dbf" and the rest give ".mdx".
    // ResolverNombre then picks up an existing file of another case.
    std::string nombre = p.stem().string() + (ext == ".DBF" ? ".MDX" : ".mdx");
    return core::ResolverNombre(p.parent_path().string(), nombre);
}

void CrearTabla(const std::string& baseDatos, const std::string& tabla,
                const std::vector<DefCampo>& campos, const std::vector<DefIndice>& indices)
{
    const std::string carpeta = CarpetaBaseDatos(baseDatos);
    const std::string archivo = ConDbf(tabla);
    std::filesystem::path p(archivo);
    // Built by a plain join rather than resolved: any file of this name in another case is deleted
    // below before the new one is written.
    const std::string archivoIndice =
        p.stem().string() + (p.extension().string() == ".DBF" ? ".MDX" : ".mdx");
    const std::string ruta = core::Combinar(carpeta, archivo);
    const std::string rutaIndice = core::Combinar(carpeta, archivoIndice);

    EstructuraDbf e = Estructurar(campos);
    // The tag count is checked before any tag is parsed or any file is touched.
    if (indices.size() > static_cast<size_t>(MAX_ETIQUETAS_MDX))
        throw Error("Demasiados índices para una tabla dBase.");

    // The tags must name fields of the table.
    std::vector<bool> indexados(campos.size(), false);
    std::vector<EtiquetaMdx> etiquetas;
    for (const DefIndice& d : indices) {
        EtiquetaMdx et;
        et.nombre = d.nombre;
        et.expresion = d.expresion;
        std::string resto = d.expresion;
        std::vector<int> usados;
        size_t i = 0;
        // Splits the expression at each '+'. For "TURNO+NIVEL": i=0, j=5 gives "TURNO"; i=6,
        // j=npos gives "NIVEL" and the loop breaks. A trailing '+' leaves an empty piece, which is
        // looked up like any other name.
        while (i <= resto.size()) {
            size_t j = resto.find('+', i);
            std::string n = resto.substr(i, j == std::string::npos ? std::string::npos : j - i);
            while (!n.empty() && n.front() == ' ') n.erase(n.begin());
            while (!n.empty() && n.back() == ' ') n.pop_back();
            int c = -1;
            // No break: when several fields match the name, the last one is used.
            for (size_t k = 0; k < campos.size(); ++k)
                if (core::IgualesSinMayusculas(campos[k].nombre, n)) c = static_cast<int>(k);
            if (c < 0)
                throw Error(core::Formatear("El índice %s nombra un campo que no existe.", d.nombre.c_str()));
            usados.push_back(c);
            if (j == std::string::npos) break;
            i = j + 1;
        }
        // The tag name (1 to 10 characters) is checked only after its fields, so an unknown field
        // is reported first.
        if (d.nombre.empty() || d.nombre.size() > 10 || usados.empty())
            throw Error(core::Formatear("Índice no válido: \"%s\".", d.nombre.c_str()));
        et.campoUnico = usados.size() == 1;
        // A tag is numeric only when it has a single numeric field. Composite keys must be all
        // character fields, because their key is the fields' bytes joined together.
        et.numerica = et.campoUnico && EsNumerico(campos[usados[0]].tipo);
        if (!et.campoUnico)
            for (int c : usados)
                if (EsNumerico(campos[c].tipo))
                    throw Error(core::Formatear("El índice %s mezcla campos numéricos.", d.nombre.c_str()));
        // The key length is the sum of the field widths; widths 10 and 20 give 30. Numeric keys
        // are exempt from the MAX_CLAVE_MDX limit.
        for (int c : usados) et.longitudClave += campos[c].ancho;
        if (!et.numerica && et.longitudClave > MAX_CLAVE_MDX)
            throw Error(core::Formatear("La clave del índice %s pasa de %d caracteres.", d.nombre.c_str(),
                                        MAX_CLAVE_MDX));
        if (et.campoUnico) indexados[usados[0]] = true;
        etiquetas.push_back(std::move(et));
    }

    // The header is written with zero records, followed at once by the end-of-file marker.
    e.indiceProduccion = !indices.empty();
    std::vector<uint8_t> bytes = CabeceraDbf(e, 0, indexados);
    bytes.push_back(FIN_DBF);

    // Old files are deleted first, so a name that differs only in case does not remain beside the
    // new one.
    BorrarTodas(carpeta, archivo);
    BorrarTodas(carpeta, archivoIndice);
    if (!core::EscribirArchivo(ruta, bytes.data(), bytes.size()))
        throw Error(core::Formatear("No se pudo crear la tabla %s.", ruta.c_str()));
    if (!indices.empty()) {
        std::vector<uint8_t> mdx = ConstruirMdx(p.stem().string(), etiquetas);
        if (!core::EscribirArchivo(rutaIndice, mdx.data(), mdx.size()))
            throw Error(core::Formatear("No se pudo crear el índice %s.", rutaIndice.c_str()));
    }
    // The tags are remembered as given, so the table opens in these orders for the rest of the run
    // even if the .mdx is later lost.
    RecordarEtiquetas(ruta, indices);
    // Existente returns a store only while some cursor holds the file; its Recargar makes those
    // cursors see the new, empty table.
    if (auto a = Almacen::Existente(ruta)) a->Recargar();
}

std::vector<DefCampo> LeerCampos(const std::string& baseDatos, const std::string& tabla)
{
    const std::string ruta = RutaTabla(baseDatos, tabla);
    // An open store already has the structure, so the file is not read again.
    if (auto a = Almacen::Existente(ruta)) return a->Estructura().campos;
    std::vector<uint8_t> bytes;
    if (!core::Existe(ruta) || !core::LeerArchivo(ruta, bytes))
        throw Error(core::Formatear("No se encuentra la tabla %s.", ruta.c_str()));
    return LeerDbf(bytes, std::filesystem::path(ruta).filename().string()).estructura.campos;
}

void ReconstruirIndice(const std::string& rutaDbf, const std::vector<DefIndice>& indices)
{
    // Must come before Obtener and Recargar so that the reload picks up these tags instead of the
    // ones in the old .mdx.
    RecordarEtiquetas(rutaDbf, indices);
    std::shared_ptr<Almacen> almacen = Almacen::Obtener(rutaDbf);
    // Read again with these tags; the rows count as changed, so the index is written.
    almacen->Recargar();
    almacen->EscribirIndice();
}

} // namespace db
