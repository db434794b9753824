// gfx/bitmap.h — the three bitmap kinds of the raster layer.
//
// Bitmap1: 1 bit per pixel, rows most significant bit first, 0 = black, 1 = white
//          (masks and outlines). Rows are padded to whole 32-bit words.
// Bitmap8: 8 bits per pixel with a 256-entry palette of 0x00RRGGBB (decoded pictures).
// Bitmap32: 0x00RRGGBB per pixel (board image, drag image, picture strip). The top byte
//          stays zero.
// All rows are top-down. Create() refuses sizes no gift can need (negative, or more
// than kMaxPixels) before memory is asked for, and answers nullopt.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "gfx/geometry.h"

namespace gfx {

namespace detail {

// Pixel memory comes zeroed from the system: small blocks from calloc, large ones as
// their own mappings (asked for in large pages where the system offers them). Fresh
// zeroed memory costs nothing until a page is touched, so an all-black bitmap is made
// without writing it, and the writes that follow pay for each page once instead of twice.
void* AllocatePixels(std::size_t bytes);
void FreePixels(void* p, std::size_t bytes) noexcept;

// A vector allocator over that memory whose value-initialisation writes nothing: the
// memory is zero already. Only a vector that grows into fresh storage (as Create does,
// from empty) may rely on that; elements a vector once held are not zeroed again.
template <typename T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(AllocatePixels(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { FreePixels(p, n * sizeof(T)); }
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... A>
    void construct(U* p, A&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
    }
    template <typename U>
    bool operator==(const PixelAllocator<U>&) const noexcept { return true; }
};

template <typename T>
using PixelVector = std::vector<T, PixelAllocator<T>>;

}  // namespace detail

// Largest bitmap the raster layer makes: above any picture the decoder accepts.
inline constexpr std::int64_t kMaxPixels = std::int64_t(1) << 30;

class Bitmap1 {
public:
    Bitmap1() = default;
    static std::optional<Bitmap1> Create(int w, int h);  // all white (bits set)
    // All black (bits clear), for a caller that writes every row itself: nothing is
    // written here, so that the rows can be filled in parallel.
    static std::optional<Bitmap1> CreateBlack(int w, int h);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    std::size_t Stride() const { return FStride; }  // bytes per row, a multiple of 4
    std::uint8_t* Row(int y) { assert(y >= 0 && y < FHeight); return FBits.data() + y * FStride; }
    const std::uint8_t* Row(int y) const {
        assert(y >= 0 && y < FHeight);
        return FBits.data() + y * FStride;
    }
    bool Pixel(int x, int y) const;  // true = white; false outside the bitmap
    void SetPixel(int x, int y, bool white);
    Rect Bounds() const { return {0, 0, FWidth, FHeight}; }
    bool IsNull() const { return FWidth == 0 || FHeight == 0; }

private:
    int FWidth = 0, FHeight = 0;
    std::size_t FStride = 0;
    detail::PixelVector<std::uint8_t> FBits;
};

class Bitmap8 {
public:
    Bitmap8() = default;
    static std::optional<Bitmap8> Create(int w, int h);  // all index 0, palette all black
    // As Create, with memory that also holds at least `room` bytes from the first row on:
    // a decoder may keep its own data there (from Room()) and write the rows over it as it
    // goes, so that the picture takes no memory of its own beside that data. Bytes past
    // the last row are not the bitmap's.
    static std::optional<Bitmap8> CreateWithRoom(int w, int h, std::size_t room);
    std::uint8_t* Room() { return FBits.data(); }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    std::size_t Stride() const { return FStride; }  // bytes per row, a multiple of 4
    std::uint8_t* Row(int y) { assert(y >= 0 && y < FHeight); return FBits.data() + y * FStride; }
    const std::uint8_t* Row(int y) const {
        assert(y >= 0 && y < FHeight);
        return FBits.data() + y * FStride;
    }
    std::array<std::uint32_t, 256>& Palette() { return FPalette; }
    const std::array<std::uint32_t, 256>& Palette() const { return FPalette; }
    std::uint32_t PixelRgb(int x, int y) const;  // palette colour; 0 outside
    Rect Bounds() const { return {0, 0, FWidth, FHeight}; }
    bool IsNull() const { return FWidth == 0 || FHeight == 0; }

private:
    int FWidth = 0, FHeight = 0;
    std::size_t FStride = 0;
    detail::PixelVector<std::uint8_t> FBits;
    std::array<std::uint32_t, 256> FPalette{};
};

class Bitmap32 {
public:
    Bitmap32() = default;
    static std::optional<Bitmap32> Create(int w, int h);  // all black
    // Whether the memory it has holds a w x h bitmap (a size Create accepts).
    bool Holds(int w, int h) const;
    // Takes the size w x h in the memory it has, which must hold it; the pixels are then
    // in no particular state. For an image about to be drawn over wholly, as the board at
    // a resize: memory written before is not faulted in and cleared by the system again.
    void Reshape(int w, int h);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    std::size_t Stride() const { return FStride; }  // in pixels
    std::uint32_t* Row(int y) {
        assert(y >= 0 && y < FHeight);
        return FPixels.data() + y * FStride;
    }
    const std::uint32_t* Row(int y) const {
        assert(y >= 0 && y < FHeight);
        return FPixels.data() + y * FStride;
    }
    std::uint32_t Pixel(int x, int y) const;  // 0 outside
    void SetPixel(int x, int y, std::uint32_t rgb);
    Rect Bounds() const { return {0, 0, FWidth, FHeight}; }
    bool IsNull() const { return FWidth == 0 || FHeight == 0; }

private:
    int FWidth = 0, FHeight = 0;
    std::size_t FStride = 0;
    detail::PixelVector<std::uint32_t> FPixels;
};

}  // namespace gfx
