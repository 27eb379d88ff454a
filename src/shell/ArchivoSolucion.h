#pragma once
// Solution files: the session table with the places of the sessions and the
// solution's comment (extension R and two digits, ".R##" while unnumbered, S
// and two digits for a saved state), and the cell-text companion beside it,
// whose extension begins with T (L beside an S file). Sessions are stored by
// the abbreviations of their subject, group, teacher and room.
#include "platform/core/Archivos.h"

#include <cstddef>
#include <string>
#include <vector>

class AvisosLectura;
struct ImagenArchivo;

// Writes the solution file and its companion (empty path: FicheroSolucion).
// 1 when both were written and SolucionModificada is cleared; 0 when not (the
// message has been shown, SolucionModificada is kept).
int SalvarSolucion(const std::string& ruta = {});
// The images SalvarSolucion writes for the solution file `ruta`: that file,
// then its companion (the comments stored first).
std::vector<ImagenArchivo> ImagenesSolucion(const std::string& ruta);
// Reads a solution file and its companion into the loaded data set (empty
// path: FicheroSolucion), placing every session on the grids. 1 when read;
// 0 when not (the message has been shown; when the file could be read the
// solution is empty and HaySolucion is 0).
int CargarSolucion(const std::string& ruta = {});
// Reads a solution file and its companion as CargarSolucion does as far as
// it could refuse them, without touching the solution: 1 when CargarSolucion
// would read them, 0 when it refuses them (its message has been shown).
int ProbarSolucion(const std::string& ruta);

// The companion of a solution file: its extension upper-cased, with the first
// letter S made L and any other made T (R05 → T05, S12 → L12, R## → T##).
std::string RutaTextosCelda(const std::string& rutaSolucion);

// Session records: 33 bytes in versions 4 to 8, 34 in 9, 39 in A, 48 in B
// and C, 68 from D.
std::size_t TamanoRegistroSesion(unsigned char version);
// Appends the 68-byte record of session s.
void SalvarSesionSolucion(int s, core::EscritorBytes& salida);
// Reads one record in the layout of `version` into session s, finding its
// row, subject, group, teacher and room by abbreviation. An abbreviation that
// filled its field with no terminator is named in `avisos`, when given.
void CargarSesionSolucion(int s, core::LectorBytes& entrada, unsigned char version,
                          AvisosLectura* avisos = nullptr);
