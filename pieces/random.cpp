// pieces/random.cpp — the program-wide pseudo-random generator (one 32-bit state).
#include "pieces/random.h"

namespace {

std::uint32_t gSeed = 0;

}  // namespace

void SetRandomSeed(std::uint32_t seed) { gSeed = seed; }

std::uint32_t RandomSeed() { return gSeed; }

std::uint16_t Random(std::uint16_t n) {
    gSeed = gSeed * 134775813u + 1u;  // unsigned: wraps modulo 2^32
    return std::uint16_t((std::uint64_t(gSeed) * n) >> 32);
}
