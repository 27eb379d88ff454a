#pragma once
// What the fuzz targets share: a quiet model with a small data set, a folder
// in memory for the files, and checks that every text read ends in NUL.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz {

// Once per process: the model, a silent message service, the hooks of the
// readers (which check every text they are handed), a fresh folder.
void Preparar();
// Path of a file in the fuzz folder.
std::string Ruta(const char* nombre);
void Escribir(const std::string& ruta, const uint8_t* datos, std::size_t n);
// Empties the model and loads the small data set the solution readers need.
void CargarDatosBase();

// Stops the run when the text does not end inside its field.
template <std::size_t N>
void Terminado(const char (&campo)[N])
{
    if (!std::memchr(campo, 0, N))
        __builtin_trap();
}
void Comprobar(bool condicion);

// Every text of the model ends in its field, every count is within its capacity.
void ComprobarModelo();
// Sessions, ring links, grids and cell texts are consistent.
void ComprobarSolucion();

} // namespace fuzz
