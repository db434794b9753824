// util/give_back_pages.cpp — whole pages of a buffer back to the system.
#include "util/give_back_pages.h"

#include <sys/mman.h>
#include <unistd.h>

namespace util {

void GiveBackPages(std::uint8_t* begin, std::uint8_t* end) {
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) & ~(page - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

}  // namespace util
