#pragma once
// Field and index definitions of a dBase table.
#include <string>
#include <vector>

namespace db {

enum class TipoCampo : char {
    Caracter = 'C',
    Numerico = 'N',
    Flotante = 'F', // read like a numeric field
    Fecha = 'D',    // read as its eight characters
    Logico = 'L',   // read as its one character
};

struct DefCampo {
    std::string nombre; // up to 10 characters
    TipoCampo tipo = TipoCampo::Caracter;
    int ancho = 1;
    int decimales = 0;
};

// An index tag: its name and its key, a field name or several character
// fields joined by '+' ("TURNO+NIVEL+CURSO+GRUPO").
struct DefIndice {
    std::string nombre;
    std::string expresion;
};

// The three kinds of the working tables.
inline DefCampo CampoTexto(std::string nombre, int ancho) { return {std::move(nombre), TipoCampo::Caracter, ancho, 0}; }
// A whole number of the signed 16-bit range.
inline DefCampo CampoEntero(std::string nombre) { return {std::move(nombre), TipoCampo::Numerico, 6, 0}; }
// A whole number of the signed 32-bit range ("-2147483648" has 11 characters).
inline DefCampo CampoEnteroLargo(std::string nombre) { return {std::move(nombre), TipoCampo::Numerico, 11, 0}; }
// A number with halves (8.5).
inline DefCampo CampoReal(std::string nombre) { return {std::move(nombre), TipoCampo::Numerico, 8, 2}; }

inline bool EsNumerico(TipoCampo t) { return t == TipoCampo::Numerico || t == TipoCampo::Flotante; }

} // namespace db
