// tools/sounds/wave_file.cpp — writes the RIFF WAVE layout byte by byte, little-endian.
#include "tools/sounds/wave_file.h"

#include <string_view>

namespace sounds {
namespace {

// Byte by byte: g++ 12 warns of an overflow that cannot happen when the first tag is
// inserted into the empty vector as a range.
void Tag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (char c : tag) out.push_back(std::uint8_t(c));
}

void Little(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> PcmWave8(std::uint32_t rate, const std::vector<std::uint8_t>& samples) {
    const std::uint32_t dataSize = std::uint32_t(samples.size());
    const std::uint32_t pad = dataSize & 1;
    std::vector<std::uint8_t> out;
    out.reserve(44 + samples.size() + pad);
    Tag(out, "RIFF");
    Little(out, 4 + (8 + 16) + (8 + dataSize + pad), 4);
    Tag(out, "WAVE");
    Tag(out, "fmt ");
    Little(out, 16, 4);
    Little(out, 1, 2);     // PCM
    Little(out, 1, 2);     // one channel
    Little(out, rate, 4);  // samples per second
    Little(out, rate, 4);  // bytes per second: one byte a sample
    Little(out, 1, 2);     // block align
    Little(out, 8, 2);     // bits per sample
    Tag(out, "data");
    Little(out, dataSize, 4);
    out.insert(out.end(), samples.begin(), samples.end());
    if (pad) out.push_back(0);
    return out;
}

}  // namespace sounds
