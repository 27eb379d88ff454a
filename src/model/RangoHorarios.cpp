#include "model/RangoHorarios.h"

#include "model/Datos.h"

#include <algorithm>
#include <cctype>
#include <climits>

db::ReglaCampo ReglaRangoHorarios() { return db::ReglaCampo::Numero(0, std::max({MaxProf, MaxGrup, MaxAula})); }

int NumeroDeRango(const std::string& texto)
{
    // Blanks before it and a sign are read, as a conversion to integer reads them.
    std::size_t i = 0;
    while (i < texto.size() && std::isspace(static_cast<unsigned char>(texto[i])))
        ++i;
    const bool negativo = i < texto.size() && texto[i] == '-';
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+'))
        ++i;
    long long n = 0;
    for (; i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i])); ++i)
        n = std::min<long long>(n * 10 + (texto[i] - '0'), INT_MAX);
    return static_cast<int>(negativo ? -n : n);
}
