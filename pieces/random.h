// pieces/random.h — the program-wide pseudo-random generator.
//
// One 32-bit state. Each draw advances it by state := state x 134775813 + 1 (mod 2^32);
// Random (n) is then (state x n) div 2^32, a value in 0..n-1 (0 for n = 0, which still
// advances the state). Cutting, scattering, random turns, the hint and the solver all
// draw from it: a gift's cut is reproduced only with exactly this sequence.
#pragma once

#include <cstdint>

void SetRandomSeed(std::uint32_t seed);
std::uint32_t RandomSeed();
std::uint16_t Random(std::uint16_t n);
