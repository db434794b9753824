// tools/sounds/effects.h — synthesizes the player's two sound effects as 8-bit samples.
//
// Sound 1 is a short wooden click for a join; sound 2 a cheerful brass fanfare for a
// finished puzzle. Both are computed, with no random source, so every build makes the
// same bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace sounds {

inline constexpr std::uint32_t kClickRate = 11025, kClickSamples = 1010;      // about 0.09 s
inline constexpr std::uint32_t kFanfareRate = 22050, kFanfareSamples = 82303;  // about 3.7 s

// Unsigned 8-bit samples, 128 = silence.
std::vector<std::uint8_t> WoodenClick();
std::vector<std::uint8_t> Fanfare();

}  // namespace sounds
