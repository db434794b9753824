// gfx/bitmap.cpp — making bitmaps of the three kinds, and their single-pixel access.
//
// Sizes are checked before any memory is asked for: a size no gift can need, or one
// whose byte count would not fit in memory arithmetic, answers nullopt.
#include "gfx/bitmap.h"

#include <algorithm>

#include <sys/mman.h>

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TG_GFX_CHECKED_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TG_GFX_CHECKED_MEMORY 1
#endif
#endif

namespace gfx {

namespace detail {

namespace {

// Blocks from this size on are mappings of their own; from kLargePage on they start on
// a large-page boundary and are offered large pages, which the picture strip and the
// pictures of large gifts fill with far fewer page faults.
constexpr std::size_t kOwnMapping = std::size_t(1) << 20;
constexpr std::size_t kLargePage = std::size_t(2) << 20;
constexpr std::size_t kPage = 4096;

std::size_t PageRounded(std::size_t bytes) { return (bytes + kPage - 1) & ~(kPage - 1); }

// A checked build keeps every block on the heap, where the address checker sees its ends.
#if defined(TG_GFX_CHECKED_MEMORY)
constexpr bool kMapLargeBlocks = false;
#else
constexpr bool kMapLargeBlocks = true;
#endif

void* MapBlock(std::size_t bytes) {
    const std::size_t size = PageRounded(bytes);
    if (size < kLargePage) {
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return p == MAP_FAILED ? nullptr : p;
    }
    // Map a large page more than needed and give back the parts before the boundary and
    // after the block.
    const std::size_t span = size + kLargePage;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const std::uintptr_t start = std::uintptr_t(raw);
    const std::uintptr_t aligned = (start + kLargePage - 1) & ~std::uintptr_t(kLargePage - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const std::uintptr_t end = start + span, used = aligned + size;
    if (end > used) munmap(reinterpret_cast<void*>(used), end - used);
#if defined(MADV_HUGEPAGE)
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);  // a hint; may be refused
#endif
    return reinterpret_cast<void*>(aligned);
}

}  // namespace

void* AllocatePixels(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    void* p = kMapLargeBlocks && bytes >= kOwnMapping ? MapBlock(bytes) : std::calloc(bytes, 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void FreePixels(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes == 0) bytes = 1;
    if (kMapLargeBlocks && bytes >= kOwnMapping) munmap(p, PageRounded(bytes));
    else std::free(p);
}

}  // namespace detail

namespace {

std::optional<std::size_t> RowBytesFor(int w, int h, int bitsPerPixel) {
    if (w < 0 || h < 0) return std::nullopt;
    if (std::int64_t(w) * std::int64_t(h) > kMaxPixels) return std::nullopt;
    // A row is padded to whole 32-bit words; w is at most 2^31 - 1, so this fits in 64 bits.
    const std::uint64_t rowBytes = ((std::uint64_t(w) * std::uint64_t(bitsPerPixel) + 31) / 32) * 4;
    const std::uint64_t total = rowBytes * std::uint64_t(h);
    if (h != 0 && total / std::uint64_t(h) != rowBytes) return std::nullopt;
    if (total > std::uint64_t(std::numeric_limits<std::ptrdiff_t>::max())) return std::nullopt;
    return std::size_t(rowBytes);
}

// Checks the size, then lets `allocate` size the pixel storage for the row length in
// bytes; a refused size or a failed allocation answers nullopt.
template <typename Bitmap, typename Allocate>
std::optional<Bitmap> MakeBitmap(int w, int h, int bitsPerPixel, Allocate allocate) {
    const std::optional<std::size_t> rowBytes = RowBytesFor(w, h, bitsPerPixel);
    if (!rowBytes) return std::nullopt;
    Bitmap b;
    try {
        allocate(b, *rowBytes);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    return b;
}

}  // namespace

std::optional<Bitmap1> Bitmap1::Create(int w, int h) {
    return MakeBitmap<Bitmap1>(w, h, 1, [w, h](Bitmap1& b, std::size_t stride) {
        b.FBits.assign(stride * std::size_t(h), 0xFF);
        b.FWidth = w, b.FHeight = h, b.FStride = stride;
    });
}

std::optional<Bitmap1> Bitmap1::CreateBlack(int w, int h) {
    return MakeBitmap<Bitmap1>(w, h, 1, [w, h](Bitmap1& b, std::size_t stride) {
        b.FBits.resize(stride * std::size_t(h));  // zero as it comes
        b.FWidth = w, b.FHeight = h, b.FStride = stride;
    });
}

bool Bitmap1::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return false;
    return (Row(y)[x >> 3] & (0x80u >> (x & 7))) != 0;
}

void Bitmap1::SetPixel(int x, int y, bool white) {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
    std::uint8_t& byte = Row(y)[x >> 3];
    const std::uint8_t bit = std::uint8_t(0x80u >> (x & 7));
    byte = white ? std::uint8_t(byte | bit) : std::uint8_t(byte & ~bit);
}

std::optional<Bitmap8> Bitmap8::Create(int w, int h) {
    return MakeBitmap<Bitmap8>(w, h, 8, [w, h](Bitmap8& b, std::size_t stride) {
        b.FBits.resize(stride * std::size_t(h));  // zero as it comes
        b.FWidth = w, b.FHeight = h, b.FStride = stride;
    });
}

std::optional<Bitmap8> Bitmap8::CreateWithRoom(int w, int h, std::size_t room) {
    return MakeBitmap<Bitmap8>(w, h, 8, [w, h, room](Bitmap8& b, std::size_t stride) {
        b.FBits.resize(std::max(stride * std::size_t(h), room));  // zero as it comes
        b.FWidth = w, b.FHeight = h, b.FStride = stride;
    });
}

std::uint32_t Bitmap8::PixelRgb(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 0;
    return FPalette[Row(y)[x]];
}

std::optional<Bitmap32> Bitmap32::Create(int w, int h) {
    return MakeBitmap<Bitmap32>(w, h, 32, [w, h](Bitmap32& b, std::size_t rowBytes) {
        b.FPixels.resize(rowBytes / 4 * std::size_t(h));  // zero as it comes
        b.FWidth = w, b.FHeight = h, b.FStride = rowBytes / 4;
    });
}

bool Bitmap32::Holds(int w, int h) const {
    const std::optional<std::size_t> rowBytes = RowBytesFor(w, h, 32);
    return rowBytes && *rowBytes / 4 * std::size_t(h) <= FPixels.capacity();
}

void Bitmap32::Reshape(int w, int h) {
    assert(Holds(w, h));
    const std::size_t stride = *RowBytesFor(w, h, 32) / 4;
    FPixels.resize(stride * std::size_t(h));  // inside the capacity: nothing moves or is written
    FWidth = w, FHeight = h, FStride = stride;
}

std::uint32_t Bitmap32::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 0;
    return Row(y)[x];
}

void Bitmap32::SetPixel(int x, int y, std::uint32_t rgb) {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
    Row(y)[x] = rgb & 0x00FFFFFFu;
}

}  // namespace gfx
