// pieces/rotate.h — quarter turns of an image area held as bottom-up DIB bytes.
//
// TRotate turns the W x H area at the top-left of an image into the top-left of a
// second buffer of the same layout, for 1, 4, 8, 16, 24 and 32 bits per pixel. The
// piece set uses it to turn one strip cell at a time; pixels of the target outside
// the turned area are left as they were.
#pragma once

#include <cstdint>

#include "gfx/dib.h"

class TRotate {
public:
    // Reads the W x H area at the top-left of the image described by `info` (size and
    // bit count; its own Bits are not touched) from `source` and writes it turned by
    // `turns` quarter turns clockwise (1, 2 or 3) to the top-left of `target`. Both
    // buffers hold info.Height rows of info.RowBytes() bytes, bottom-up. Other bit
    // counts or turn counts, and areas whose turned form would not fit, do nothing.
    void Rotate(const gfx::Dib& info, const std::uint8_t* source, std::uint8_t* target,
                int w, int h, int turns);

    // The same with the pixels of `source` and `target` (same size and bit count);
    // does nothing when the two differ or a buffer is short.
    void Rotate(const gfx::Dib& source, gfx::Dib& target, int w, int h, int turns);

private:
    // Where source pixel (x = 0, image row y) lands, and how the landing place moves
    // for each step of x: as an image column and a stored row.
    struct Walk {
        int Column = 0, Row = 0;
        int ColumnStep = 0, RowStep = 0;
    };
    Walk StartOfRow(int y, int w, int h, int turns) const;

    template <int Bytes>
    void RotateBytes(const std::uint8_t* source, std::uint8_t* target, std::size_t rowBytes,
                     int w, int h, int turns);
    void RotateBits1(const std::uint8_t* source, std::uint8_t* target, std::size_t rowBytes,
                     int w, int h, int turns);
    void RotateBits4(const std::uint8_t* source, std::uint8_t* target, std::size_t rowBytes,
                     int w, int h, int turns);

    std::uint16_t FLastX = 0;    // W - 1
    std::uint16_t FTopRow = 0;   // first stored row of the area: bitmap height - H
    std::uint16_t FLastRow = 0;  // bitmap height - 1
};
