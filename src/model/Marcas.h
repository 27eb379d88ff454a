#pragma once
// Availability marks and preference codes: conversions between the code list
// and its text, hours and session-split texts, merging of mark strings and
// the availability statistics.
//
// Marks: '.' available, 'p' undesired, 'x'/'z' forbidden, 'o', 'a', 'd'
// special places of the candidate order. A preference code is four bytes:
// day ('@' every day, 'A'..'G' one day, '1'..'9' a day count), mark,
// '0' + from, '0' + to (half periods of the day, to excluded).
#include <cstdint>

// Byte of "½" in Windows-1252.
constexpr char MEDIO = '\xBD';

// True for the marks counted as usable / forbidden.
inline bool MarcaUtil(char m) { return m == '.' || m == 'p' || m == 'o' || m == 'a' || m == 'd'; }
inline bool MarcaProhibida(char m) { return m == 'x' || m == 'z'; }
inline bool MarcaValida(char m) { return MarcaUtil(m) || MarcaProhibida(m); }

// What SanearMarcas changed in a mark string: how many marks, and the first
// of them (its slot and the byte it held).
struct CambioMarcas {
    int cambiadas = 0;
    int primera = -1;
    unsigned char byte = 0;
};
// Every one of the n marks of cuadro that is none of the seven (a zero byte,
// a blank, an upper-case letter) becomes "." (free), as the table check
// turns it; a string of valid marks is left as it was.
CambioMarcas SanearMarcas(char* cuadro, int n);

// Half periods of the longest day (20 periods): the bounds a code can have.
constexpr int MAX_MEDIAS_HORAS_DIA = 40;
// Characters of the hours text of n half periods: "½", n/2, or n/2 and "½".
constexpr int LargoTextoHoras(int n)
{
    int cifras = 1;
    for (int v = n / 2; v >= 10; v /= 10)
        ++cifras;
    return n == 1 ? 1 : cifras + n % 2;
}
constexpr int LargoMaximoTextoHoras()
{
    int largo = 0;
    for (int n = 0; n <= MAX_MEDIAS_HORAS_DIA; ++n)
        largo = LargoTextoHoras(n) > largo ? LargoTextoHoras(n) : largo;
    return largo;
}
// The longest text ten codes the parser gives can make: each item a day
// letter or digit, its mark, "(", its from, ",", its to and ")" ("Lx(10½,11½)"
// in a day of twelve periods). Every text of preference codes is held and
// read up to this length.
constexpr int LARGO_TEXTO_PREF = 10 * (5 + 2 * LargoMaximoTextoHoras());
static_assert(LARGO_TEXTO_PREF == 110);

// Writes the text form of every code of the list (at most ten), back to back;
// returns texto. texto holds capacidad bytes: 161 leave room for ten items of
// any codes; a smaller buffer gets the text cut short, always terminated.
constexpr int TAM_TEXTO_PREF = 161;
char* CodigosPrefATexto(const char* codigos, char* texto, int capacidad = TAM_TEXTO_PREF);
// Parses the text form (its first LARGO_TEXTO_PREF characters) into at most
// ten codes (codigos holds 41 bytes) and returns codigos. Writes terminators
// into texto.
char* TextoPrefACodigos(char* codigos, char* texto);
// How LeerTextoPref read a text, item by item ("Lx(1,3)" is one item).
struct LecturaPref {
    int tomados = 0;  // items taken as written
    int acotados = 0; // items taken with a bound past the day's last period brought to it
    int quitados = 0; // items that do not read (an hours text that is none, a mark, day
                      // or bracket missing or unknown, bounds reversed, an eleventh code)
    bool sobrante = false; // text outside the items, which no code takes
    bool Exacta() const { return acotados == 0 && quitados == 0 && !sobrante; }
};
// Reads the whole text as the parser reads its items, but an item that does
// not read is left out and the reading goes on with the next one, where
// the parser would stop there or take a malformed bound as 0. codigos holds
// 41 bytes; the text is not altered.
LecturaPref LeerTextoPref(char* codigos, const char* texto);
// What NormalizarCodigosPref found in a list: the codes it held (a code cut
// short by a NUL counted), those it keeps, and how many of these were
// dropped or changed.
struct CambioCodigosPref {
    int guardados = 0;
    int quedan = 0;
    int cambiados = 0;
};
// Makes a stored list hold only what a preference text can give in the
// current week: a code whose day (unknown, "0", a day count above the
// week's days) or mark no text gives, one cut short, or one with reversed
// bounds is dropped; a bound past the day's last period is brought to it, as
// the parser does, and a mark letter to lower case. The list is rewritten
// (its unused bytes zeroed) only when something changed.
CambioCodigosPref NormalizarCodigosPref(char* codigos);
// Half periods of an hours text ("12", "1½"), -1 when malformed; trims it in place.
int TextoAMediasHoras(char* texto);
// Value of token i (from 0) of a SESI / SESICON text; 0 past the end.
int ObtenerTokenSesiones(const char* texto, int i);

// Number of usable slots of the week after applying the codes (may be null).
int ContarHuecosDisponibles(const char* marcas, const char* codigos);
// Merges origen into destino over the week; modo 0 strength order, modo 1 special marks.
void MezclarCuadro(char* destino, const char* origen, int modo);
// Writes the marks of the codes into destino.
void CodigosPrefACuadro(char* destino, const char* codigos, int modo);
// CodigosPrefACuadro on a scratch of '.', merged into destino by MezclarCuadro.
void AplicarCodigosPref(char* destino, const char* codigos, int modo);
// Merges into destino everything that constrains assignment row fila (and the
// other rows of its connection).
void CalcularDisponibilidadAsig(int fila, char* destino, int modo);

// Availability statistics: NumDias * NumHoras * 4 counters, at
// (day * NumHoras + period) * 4: usable and forbidden marks of the first half,
// then of the second half. modo 0 rows, 1 groups, 2 teachers, 3 rooms.
void ContarDisponibilidad(const char* asig, const char* grup, const char* prof, const char* aula,
                          int modo, int32_t* contadores);
// Adds the marks of a week's string to the counters.
void AcumularDisponibilidad(const char* marcas, int32_t* contadores);
// Mark string of row fila for the statistics; flags the rows it covers
// (within one ContarDisponibilidad).
void CalcularCuadroFilaAsig(int fila, const char* grup, const char* prof, const char* aula,
                            char* destino);
