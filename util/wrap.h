// util/wrap.h — explicit 16-bit wrapping where the system stores 16-bit values.
//
// Compute in 32 bits, then truncate through these helpers, so that every narrowing is
// visible: a misplaced wrap changes the cut.
#pragma once

#include <cstdint>

namespace util {

constexpr std::int16_t Wrap16(std::int32_t v) { return static_cast<std::int16_t>(v); }      // mod 2^16
constexpr std::uint16_t WrapU16(std::uint32_t v) { return static_cast<std::uint16_t>(v); }  // mod 2^16

}  // namespace util
