// gfx/bitmap.cpp — making bitmaps of the three kinds, and their single-pixel access.
//
// Sizes are checked before any memory is asked for: a size no gift can need, or one
// whose byte count would not fit in memory arithmetic, answers nullopt.
#include "gfx/bitmap.h"

#include <limits>
#include <new>

namespace gfx {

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

}  // namespace

std::optional<Bitmap1> Bitmap1::Create(int w, int h) {
    const std::optional<std::size_t> stride = RowBytesFor(w, h, 1);
    if (!stride) return std::nullopt;
    Bitmap1 b;
    try {
        b.FBits.assign(*stride * std::size_t(h), 0xFF);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    b.FWidth = w;
    b.FHeight = h;
    b.FStride = *stride;
    return b;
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
    const std::optional<std::size_t> stride = RowBytesFor(w, h, 8);
    if (!stride) return std::nullopt;
    Bitmap8 b;
    try {
        b.FBits.assign(*stride * std::size_t(h), 0);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    b.FWidth = w;
    b.FHeight = h;
    b.FStride = *stride;
    return b;
}

std::uint32_t Bitmap8::PixelRgb(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 0;
    return FPalette[Row(y)[x]];
}

std::optional<Bitmap32> Bitmap32::Create(int w, int h) {
    const std::optional<std::size_t> rowBytes = RowBytesFor(w, h, 32);
    if (!rowBytes) return std::nullopt;
    Bitmap32 b;
    try {
        b.FPixels.assign(*rowBytes / 4 * std::size_t(h), 0);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    b.FWidth = w;
    b.FHeight = h;
    b.FStride = *rowBytes / 4;
    return b;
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
