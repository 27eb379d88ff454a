/*
 * Gives the program's clocks and its one shared random generator. After FijarReloj, both clocks
 * read milliseconds from the given function, so tests control time; otherwise AhoraMs is monotonic
 * and SegundosDesdeEpoca is wall time.
 */
#include "platform/core/Reloj.h"

#include <chrono>

namespace core {
namespace {

std::function<int64_t()> relojFijo;

std::mt19937& Generador()
{
    static std::mt19937 g;
    return g;
}

} // namespace

int64_t AhoraMs()
{
    if (relojFijo)
        return relojFijo();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t SegundosDesdeEpoca()
{
    if (relojFijo)
        return relojFijo() / 1000;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void FijarReloj(std::function<int64_t()> relojMs) { relojFijo = std::move(relojMs); }

std::mt19937& Aleatorio() { return Generador(); }

void SembrarAleatorio(uint32_t semilla) { Generador().seed(semilla); }

void SembrarAleatorioDesdeReloj()
{
    using namespace std::chrono;
    auto t = high_resolution_clock::now().time_since_epoch().count();
    // The high bits are folded into the low ones before truncation, so they still change the seed.
    Generador().seed(static_cast<uint32_t>(t ^ (t >> 32)));
}

int Aleatorio(int n)
{
    // An empty or negative range gives 0 instead of an invalid distribution.
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(Generador());
}

} // namespace core
