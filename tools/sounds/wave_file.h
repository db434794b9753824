// tools/sounds/wave_file.h — RIFF WAVE files of 8-bit mono PCM.
#pragma once

#include <cstdint>
#include <vector>

namespace sounds {

// A complete RIFF WAVE file: "fmt " chunk (PCM, one channel, 8 bits, `rate` samples per
// second) and "data" chunk with the samples (unsigned, 128 = silence). A data chunk of
// odd length is followed by one pad byte, as RIFF keeps chunks on even offsets.
std::vector<std::uint8_t> PcmWave8(std::uint32_t rate, const std::vector<std::uint8_t>& samples);

}  // namespace sounds
