// util/huge.cpp — offset and fill over one contiguous byte buffer.
#include "util/huge.h"

#include <algorithm>
#include <stdexcept>

namespace util {

// Checks a 32-bit offset or count against the span's length before touching it, then returns a
// tail view or fills the front; views share the caller's memory and must not outlive it.
std::span<std::uint8_t> HugeOffset(std::span<std::uint8_t> buffer, std::uint32_t offset) {
    if (offset > buffer.size()) throw std::out_of_range("HugeOffset: offset past the buffer");
    return buffer.subspan(offset);
}

std::span<const std::uint8_t> HugeOffset(std::span<const std::uint8_t> buffer,
                                         std::uint32_t offset) {
    // An offset equal to the size passes: 10 into 10 bytes gives an empty span.
    if (offset > buffer.size()) throw std::out_of_range("HugeOffset: offset past the buffer");
    return buffer.subspan(offset);
}

void HugeFill(std::span<std::uint8_t> buffer, std::int32_t count, std::uint8_t value) {
    if (count <= 0) return;
    // Count is positive here, so the cast to unsigned keeps its value.
    if (std::uint32_t(count) > buffer.size())
        throw std::out_of_range("HugeFill: count past the buffer");
    std::fill_n(buffer.begin(), count, value);
}

}  // namespace util
