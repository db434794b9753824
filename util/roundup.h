// util/roundup.h — round-ups of bitmap row sizes to 4, 8 and 16.
//
// The sum is formed in 16 bits, as the system stores sizes, so only the low 16 bits of v
// count and a value within 15 of 65535 wraps to a small result. Picture and cell sizes
// stay far below that.
#pragma once

#include <cstdint>

#include "util/wrap.h"

namespace util {

// Row length in bytes of a device-independent bitmap: whole 32-bit words.
constexpr std::uint32_t RoundUp4(std::int32_t v) {
    return WrapU16(std::uint32_t(v) + 3) & 0xFFFCu;
}
// Stride of a piece cell.
constexpr std::uint32_t RoundUp8(std::int32_t v) {
    return WrapU16(std::uint32_t(v) + 7) & 0xFFF8u;
}
// Strip width in pixels, so that a monochrome row is a whole number of 16-bit words.
constexpr std::uint32_t RoundUp16(std::int32_t v) {
    return WrapU16(std::uint32_t(v) + 15) & 0xFFF0u;
}

}  // namespace util
