// pieces/rotate.cpp — quarter turns of bottom-up DIB areas, one routine per pixel format.
//
// In image coordinates (x right, y down from the top-left pixel) a turn moves
//   1: (x, y) -> (H - 1 - y, x)      2: (x, y) -> (W - 1 - x, H - 1 - y)
//   3: (x, y) -> (y, W - 1 - x).
// Image row y of the area is stored row FLastRow - y. Every routine walks the source
// in storage order, left to right, and steps the landing place by a whole row or one
// pixel per source pixel.
#include "pieces/rotate.h"

#include <cstring>

namespace {

bool KnownBitCount(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

TRotate::Walk TRotate::StartOfRow(int y, int w, int h, int turns) const {
    switch (turns) {
        case 1: return {h - 1 - y, FLastRow, 0, -1};
        case 2: return {FLastX, FTopRow + y, -1, 0};
        default: return {y, FLastRow - (w - 1), 0, 1};
    }
}

void TRotate::Rotate(const gfx::Dib& info, const std::uint8_t* source, std::uint8_t* target,
                     int w, int h, int turns) {
    if (!KnownBitCount(info.BitsPerPixel) || turns < 1 || turns > 3) return;
    if (w < 1 || h < 1 || w > info.Width || h > info.Height || info.Height > 0xFFFF) return;
    if ((turns & 1) && (h > info.Width || w > info.Height)) return;  // turned area must fit
    FLastX = std::uint16_t(w - 1);
    FTopRow = std::uint16_t(info.Height - h);
    FLastRow = std::uint16_t(info.Height - 1);
    const std::size_t rowBytes = info.RowBytes();
    switch (info.BitsPerPixel) {
        case 1: RotateBits1(source, target, rowBytes, w, h, turns); break;
        case 4: RotateBits4(source, target, rowBytes, w, h, turns); break;
        case 8: RotateBytes<1>(source, target, rowBytes, w, h, turns); break;
        case 16: RotateBytes<2>(source, target, rowBytes, w, h, turns); break;
        case 24: RotateBytes<3>(source, target, rowBytes, w, h, turns); break;
        default: RotateBytes<4>(source, target, rowBytes, w, h, turns); break;
    }
}

void TRotate::Rotate(const gfx::Dib& source, gfx::Dib& target, int w, int h, int turns) {
    if (source.Width != target.Width || source.Height != target.Height ||
        source.BitsPerPixel != target.BitsPerPixel)
        return;
    const std::size_t need = source.RowBytes() * std::size_t(source.Height > 0 ? source.Height : 0);
    if (source.Bits.size() < need || target.Bits.size() < need) return;
    Rotate(source, source.Bits.data(), target.Bits.data(), w, h, turns);
}

template <int Bytes>
void TRotate::RotateBytes(const std::uint8_t* source, std::uint8_t* target, std::size_t rowBytes,
                          int w, int h, int turns) {
    const std::ptrdiff_t pitch = std::ptrdiff_t(rowBytes);
    for (int row = FTopRow; row <= FLastRow; ++row) {
        const Walk walk = StartOfRow(FLastRow - row, w, h, turns);
        const std::uint8_t* s = source + row * pitch;
        std::ptrdiff_t to = walk.Row * pitch + walk.Column * Bytes;
        const std::ptrdiff_t step = walk.RowStep * pitch + walk.ColumnStep * Bytes;
        for (int x = 0; x < w; ++x, s += Bytes, to += step) std::memcpy(target + to, s, Bytes);
    }
}

void TRotate::RotateBits1(const std::uint8_t* source, std::uint8_t* target, std::size_t rowBytes,
                          int w, int h, int turns) {
    const std::ptrdiff_t pitch = std::ptrdiff_t(rowBytes);
    for (int row = FTopRow; row <= FLastRow; ++row) {
        const Walk walk = StartOfRow(FLastRow - row, w, h, turns);
        const std::uint8_t* s = source + std::size_t(row) * rowBytes;
        std::ptrdiff_t rowAt = walk.Row * pitch;              // the landing row's first byte
        const std::ptrdiff_t rowStep = walk.RowStep * pitch;
        int column = walk.Column;
        for (int x = 0; x < w; ++x, rowAt += rowStep, column += walk.ColumnStep) {
            std::uint8_t& t = target[rowAt + (column >> 3)];
            const std::uint8_t bit = std::uint8_t(0x80 >> (column & 7));
            t = std::uint8_t(t & ~bit);  // the target bit is cleared, then set from the source
            if (s[x >> 3] & (0x80 >> (x & 7))) t = std::uint8_t(t | bit);
        }
    }
}

void TRotate::RotateBits4(const std::uint8_t* source, std::uint8_t* target, std::size_t rowBytes,
                          int w, int h, int turns) {
    for (int row = FTopRow; row <= FLastRow; ++row) {
        Walk walk = StartOfRow(FLastRow - row, w, h, turns);
        const std::uint8_t* s = source + std::size_t(row) * rowBytes;
        for (int x = 0; x < w; ++x) {
            const int nibble = (x & 1) ? (s[x >> 1] & 0x0F) : (s[x >> 1] >> 4);
            std::uint8_t& t = target[std::size_t(walk.Row) * rowBytes + (walk.Column >> 1)];
            if (walk.Column & 1) t = std::uint8_t((t & 0xF0) | nibble);        // odd x: low
            else t = std::uint8_t((t & 0x0F) | (nibble << 4));                  // even x: high
            walk.Column += walk.ColumnStep;
            walk.Row += walk.RowStep;
        }
    }
}
