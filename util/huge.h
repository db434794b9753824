// util/huge.h — byte access to buffers larger than 64 KB by a 32-bit offset.
//
// The picture bits, the cut map and the mask bits are each one contiguous run of bytes,
// however large. These helpers address and fill such a run and refuse to step outside it.
#pragma once

#include <cstdint>
#include <span>

namespace util {

// The bytes from offset to the end of buffer; std::out_of_range past the end.
std::span<std::uint8_t> HugeOffset(std::span<std::uint8_t> buffer, std::uint32_t offset);
std::span<const std::uint8_t> HugeOffset(std::span<const std::uint8_t> buffer,
                                         std::uint32_t offset);

// Writes value into the first count bytes of buffer; nothing when count <= 0;
// std::out_of_range when count exceeds the buffer (nothing is written then).
void HugeFill(std::span<std::uint8_t> buffer, std::int32_t count, std::uint8_t value);

}  // namespace util
