/*
 * Splits a path at its last '/' and last dot into folder, name and extension, and joins such parts
 * back. It combines a folder and a name, and finds the real spelling of each path part by reading
 * the folder's entries and comparing names with NombresIgualesSinMayusculas. It also reads and
 * changes the process's current folder.
 */
#include "platform/core/Rutas.h"

#include "platform/core/Texto.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <unistd.h>
#include <vector>

namespace core {

PartesRuta DividirRuta(const std::string& ruta)
{
    PartesRuta p;
    size_t barra = ruta.rfind('/');
    // For "a/b.txt" barra is 1, so carpeta is "a/" and resto is "b.txt"; the last dot then gives
    // nombre "b" and extension ".txt". For ".bashrc" the dot is at 0, so nombre is empty.
    size_t inicioNombre = barra == std::string::npos ? 0 : barra + 1;
    p.carpeta = ruta.substr(0, inicioNombre);
    std::string resto = ruta.substr(inicioNombre);
    size_t punto = resto.rfind('.');
    // "." and ".." are folder names, not extensions.
    if (resto == "." || resto == "..") {
        // The whole path goes into carpeta, so "a/.." keeps no trailing '/' and has an empty name.
        p.carpeta = ruta;
        return p;
    }
    if (punto == std::string::npos) {
        p.nombre = resto;
    } else {
        p.nombre = resto.substr(0, punto);
        p.extension = resto.substr(punto);
    }
    return p;
}

std::string UnirRuta(const PartesRuta& p)
{
    std::string r = p.unidad + p.carpeta;
    // A '/' is added only between a non-empty folder that lacks one and a name or extension.
    if (!r.empty() && r.back() != '/' && !(p.nombre.empty() && p.extension.empty()))
        r += '/';
    r += p.nombre;
    if (!p.extension.empty()) {
        if (p.extension.front() != '.')
            r += '.';
        r += p.extension;
    }
    return r;
}

std::string Combinar(const std::string& carpeta, const std::string& nombre)
{
    if (carpeta.empty())
        return nombre;
    if (nombre.empty())
        return carpeta;
    size_t i = 0;
    // Leading slashes of nombre are dropped, so "a" with "/b" gives "a/b", not "a//b".
    while (i < nombre.size() && nombre[i] == '/')
        ++i;
    if (carpeta.back() == '/')
        return carpeta + nombre.substr(i);
    return carpeta + '/' + nombre.substr(i);
}

namespace {

// One path component resolved in one folder.
std::string ResolverParte(const std::string& carpeta, const std::string& parte)
{
    if (parte.empty() || parte == "." || parte == "..")
        return Combinar(carpeta, parte);
    // An empty folder means the current one; a folder that cannot be opened leaves the part as
    // given.
    DIR* d = opendir(carpeta.empty() ? "." : carpeta.c_str());
    if (!d)
        return Combinar(carpeta, parte);
    std::vector<std::string> iguales;
    bool exacto = false;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n == parte)
            exacto = true;
        else if (NombresIgualesSinMayusculas(n, parte))
            iguales.push_back(std::move(n));
    }
    closedir(d);
    // An exact match wins; otherwise the first in name order, so that the
    // answer does not depend on the order of the directory.
    if (exacto || iguales.empty())
        return Combinar(carpeta, parte);
    return Combinar(carpeta, *std::min_element(iguales.begin(), iguales.end()));
}

} // namespace

std::string ResolverNombre(const std::string& carpeta, const std::string& nombre)
{
    // An absolute name with no folder starts at the root.
    const bool absoluto = carpeta.empty() && !nombre.empty() && nombre.front() == '/';
    std::string r = absoluto ? std::string(1, '/') : carpeta;
    size_t i = absoluto ? 1 : 0;
    // Empty parts from "//" or a trailing '/' are skipped. For "/x//y" with no folder, r starts as
    // "/" and only "x" and "y" are resolved.
    while (i <= nombre.size()) {
        size_t fin = nombre.find('/', i);
        if (fin == std::string::npos)
            fin = nombre.size();
        std::string parte = nombre.substr(i, fin - i);
        if (!parte.empty())
            r = ResolverParte(r, parte);
        i = fin + 1;
    }
    if (nombre.empty())
        return Combinar(carpeta, nombre);
    return r;
}

std::string ResolverRuta(const std::string& ruta)
{
    size_t barra = ruta.rfind('/');
    if (barra == std::string::npos)
        return ResolverParte("", ruta);
    // A path ending in '/' has no last part to resolve and comes back unchanged.
    if (barra + 1 == ruta.size())
        return ruta;
    // For "/etc" barra is 0, so the folder is kept as "/" rather than "".
    std::string carpeta = ruta.substr(0, barra == 0 ? 1 : barra);
    return ResolverParte(carpeta, ruta.substr(barra + 1));
}

std::string CarpetaActual()
{
    std::vector<char> buf(4096);
    // On ERANGE the buffer doubles and getcwd is tried again; any other error gives an empty
    // string.
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE)
            return {};
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

bool CambiarCarpetaActual(const std::string& carpeta)
{
    return !carpeta.empty() && chdir(carpeta.c_str()) == 0;
}

} // namespace core
