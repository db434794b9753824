// util/quicksort.cpp — the block swap behind the quicksort and the rubber band.
#include "util/quicksort.h"

#include <algorithm>
#include <cstring>

namespace util {

void SwapBlocks(void* a, void* b, std::size_t size) {
    auto* pa = static_cast<unsigned char*>(a);
    auto* pb = static_cast<unsigned char*>(b);
    unsigned char temp[16];
    // Whole 16-byte chunks first, then the remainder, through the same temporary. The
    // count is not limited to 8 bits here, so any size swaps completely.
    while (size > 0) {
        const std::size_t chunk = std::min<std::size_t>(size, sizeof temp);
        std::memcpy(temp, pa, chunk);
        std::memcpy(pa, pb, chunk);
        std::memcpy(pb, temp, chunk);
        pa += chunk;
        pb += chunk;
        size -= chunk;
    }
}

}  // namespace util
