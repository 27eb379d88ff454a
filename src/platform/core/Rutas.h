#pragma once
// Paths: split and join in the drive/folder/name/extension form the program
// uses, case-insensitive name resolution and the current folder.
#include <string>

namespace core {

struct PartesRuta {
    std::string unidad;    // always empty here
    std::string carpeta;   // with its trailing '/', e.g. "/home/x/" ("" when none)
    std::string nombre;    // without extension
    std::string extension; // with its dot, e.g. ".DAT" ("" when none)
};

PartesRuta DividirRuta(const std::string& ruta);
std::string UnirRuta(const PartesRuta& partes);
// carpeta + '/' + nombre, without doubling the '/' (empty carpeta: nombre).
std::string Combinar(const std::string& carpeta, const std::string& nombre);

// The existing entry of `carpeta` whose name equals `nombre` without regard to
// the case of any letter (the first one in name order), or Combinar(carpeta, nombre) when
// there is none. `nombre` may hold further '/'-separated parts; each one is
// resolved in turn.
std::string ResolverNombre(const std::string& carpeta, const std::string& nombre);
// The same for a whole path: its folder as given, its last part resolved.
std::string ResolverRuta(const std::string& ruta);

std::string CarpetaActual(); // without trailing '/'
bool CambiarCarpetaActual(const std::string& carpeta);

} // namespace core
