#pragma once
// The forms the data set's values take in the working tables, shared by the
// transfers, the preference window and the colour buttons: the mark string
// in the two 200-character fields CUAD1 and CUAD2, preference codes as their
// text, connection numbers as "%03d" and decimal texts read by their leading
// digits. Texts are Windows-1252 bytes.
#include <string>
#include <string_view>

#include "model/Marcas.h"

// Characters of each of CUAD1 and CUAD2.
constexpr int TAM_CAMPO_CUADRO = 200;
// Characters of a PREF field: the longest text of ten codes.
constexpr int TAM_CAMPO_PREF = LARGO_TEXTO_PREF;

// The two field texts of the first n marks of cuadro: CUAD1 marks 1 to 200,
// CUAD2 marks 201 to n (empty when n <= 200). Each text ends at the first
// zero byte of its stretch.
void CuadroACampos(const char* cuadro, int n, std::string& cuad1, std::string& cuad2);
// Back into the n marks of cuadro: CUAD1 into marks 1..min(n, 200), CUAD2
// into 201..n; positions a text does not reach become zero bytes.
void CamposACuadro(std::string_view cuad1, std::string_view cuad2, char* cuadro, int n);

// The text of a preference code list, at most TAM_CAMPO_PREF characters.
std::string PrefATexto(const char* codigos);
// The codes of a preference text (its first TAM_CAMPO_PREF characters) into
// codigos, which holds 41 bytes.
void TextoAPref(std::string_view texto, char* codigos);

// The NCON field of connection n: "%03d" for 1..999, empty otherwise.
std::string TextoConexion(int n);
// The value of the leading digits of a text (leading blanks and a sign
// accepted), 0 when it has none; kept within the 32-bit range.
int ValorDecimal(std::string_view texto);
