#pragma once
// Clock and random numbers, both of which a test can fix.
#include <cstdint>
#include <functional>
#include <random>

namespace core {

int64_t AhoraMs();             // steady clock, milliseconds
int64_t SegundosDesdeEpoca();  // wall clock
// Replaces AhoraMs (and, divided by 1000, SegundosDesdeEpoca) in tests; an
// empty function goes back to the real clock.
void FijarReloj(std::function<int64_t()> relojMs);

std::mt19937& Aleatorio();
void SembrarAleatorio(uint32_t semilla);
void SembrarAleatorioDesdeReloj();
// 0..n-1, like the C runtime's random(n); 0 when n <= 0.
int Aleatorio(int n);

} // namespace core
