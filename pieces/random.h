// pieces/random.h — TRandom, the game's pseudo-random generator.
//
// One 32-bit state. Each draw advances it by state := state x 134775813 + 1 (mod 2^32);
// Next (n) is then (state x n) div 2^32, a value in 0..n-1 (0 for n = 0, which still
// advances the state). Cutting, scattering, random turns, the hint and the solver all
// draw from the generator of their piece set (TPieces::FRandom): a gift's cut is
// reproduced only with exactly this sequence, and two game objects never share one.
#pragma once

#include <cstdint>

class TRandom {
public:
    void SetSeed(std::uint32_t seed) { FState = seed; }
    std::uint32_t Seed() const { return FState; }
    std::uint16_t Next(std::uint16_t n) {
        FState = FState * 134775813u + 1u;  // unsigned: wraps modulo 2^32
        return std::uint16_t((std::uint64_t(FState) * n) >> 32);
    }

private:
    std::uint32_t FState = 0;
};
