// picture/plane_memory.cpp — mapping and giving back a component plane; see plane_memory.h.
#include "picture/plane_memory.h"

#include <sys/mman.h>

namespace picture::detail {
namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kGiveBackStep = std::size_t(2) << 20;  // one large page

}  // namespace

PlaneMemory::~PlaneMemory() {
    if (FOwned) munmap(FBase, FBytes);
}

bool PlaneMemory::Map(std::size_t stride, std::size_t rows) {
    // Rounds up to whole pages: 4097 bytes become 8192.
    const std::size_t bytes = (stride * rows + kPage - 1) & ~(kPage - 1);
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return false;
#if defined(MADV_HUGEPAGE)
    if (bytes >= kGiveBackStep) madvise(p, bytes, MADV_HUGEPAGE);  // a hint; may be refused
#endif
    FBase = static_cast<std::uint8_t*>(p);
    FBytes = bytes;
    FStride = stride;
    FGivenBack = 0;
    FOwned = true;
    return true;
}

void PlaneMemory::Borrow(std::uint8_t* base, std::size_t stride) {
    // FOwned stays false, which keeps both the destructor and GiveBackBelow off this memory.
    FBase = base;
    FStride = stride;
}

void PlaneMemory::GiveBackBelow(std::size_t row) {
    if (!FOwned) return;
    // Rounds down to whole steps, so that a step still holding unread rows is kept: with a stride
    // of 4096, row 1000 gives 4096000 bytes, hence 2097152.
    const std::size_t done = row * FStride / kGiveBackStep * kGiveBackStep;
    if (done <= FGivenBack) return;
    // The range stays mapped until the destructor, but its contents are lost: a later read would
    // find zeros.
    madvise(FBase + FGivenBack, done - FGivenBack, MADV_DONTNEED);
    FGivenBack = done;
}

}  // namespace picture::detail
