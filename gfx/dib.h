// gfx/dib.h — a bitmap seen as a bottom-up device-independent bitmap.
//
// Stored row r holds image row (height - 1 - r); rows are padded to a multiple of 4
// bytes; inside a byte the leftmost pixel is the most significant bit (1 bit) or the
// high nibble (4 bits). Piece rotation works on this layout, one routine per bit count.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "gfx/bitmap.h"

namespace gfx {

struct Dib {
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0;                 // 1, 4, 8, 16, 24 or 32
    std::vector<std::uint32_t> ColourTable;  // 0x00RRGGBB; 2^bits entries for 1..8 bits
    std::vector<std::uint8_t> Bits;          // Height rows of RowBytes() each, bottom-up

    std::size_t RowBytes() const { return ((std::size_t(Width) * BitsPerPixel + 31) / 32) * 4; }
};

// A DIB that does not fit the bitmap it is written to (size, bit count, byte count).
struct EDibMismatch : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Reads a bitmap as a DIB of its own bit count (1, 8 or 32) and writes one back:
// the DIB must have the bitmap's size and bit count and exactly RowBytes() * Height
// bytes, or FromDib throws EDibMismatch and leaves the bitmap as it was; pixel values
// are kept exactly. An 8-bit DIB's colour table (at most 256 entries) becomes the
// palette's first entries; the colour table of a 1-bit DIB is not consulted.
Dib ToDib(const Bitmap1& b);
Dib ToDib(const Bitmap8& b);
Dib ToDib(const Bitmap32& b);
// An 8-bit bitmap whose indices are all below 16 as a 4-bit DIB (high nibble = left
// pixel; colour table = the first 16 palette entries); EDibMismatch for a larger index.
// FromDib of a Bitmap8 also takes a 4-bit DIB of its size: each nibble becomes an index.
Dib ToDib4(const Bitmap8& b);
void FromDib(Bitmap1& b, const Dib& d);
void FromDib(Bitmap8& b, const Dib& d);
void FromDib(Bitmap32& b, const Dib& d);

}  // namespace gfx
