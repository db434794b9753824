// board/index_draw.cpp — masked copies of palette indices onto the 32-bit board.
//
// A row takes the mask a byte (8 pixels) at a time: a byte of background leaves its 8
// board pixels alone, a byte of piece looks all 8 colours up without a bit test, and only
// the bytes on a piece's edge test their bits one by one.
#include "board/index_draw.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "gfx/clip.h"

namespace {

using Palette = std::array<std::uint32_t, 256>;

void EdgeBits(std::uint32_t* d, const std::uint8_t* s, unsigned byte, int first, int count,
              const Palette& palette) {
    for (int k = 0; k < count; ++k)
        if (!(byte & (0x80u >> (first + k)))) d[k] = palette[s[k]];
}

// Pixels [0, w) of one row; the row's first pixel is bit `phase` of mask byte m[0].
void IndexRow(std::uint32_t* d, const std::uint8_t* m, const std::uint8_t* s, int phase, int w,
              const Palette& palette) {
    int x = 0;
    if (phase != 0) {
        const int count = std::min(8 - phase, w);
        EdgeBits(d, s, *m++, phase, count, palette);
        x = count;
    }
    for (; w - x >= 8; x += 8) {
        const unsigned byte = *m++;
        if (byte == 0xFF) continue;
        if (byte == 0x00) {
            for (int k = 0; k < 8; ++k) d[x + k] = palette[s[x + k]];
        } else {
            EdgeBits(d + x, s + x, byte, 0, 8, palette);
        }
    }
    if (x < w) EdgeBits(d + x, s + x, *m, 0, w - x, palette);
}

}  // namespace

void CopyMaskedIndices(gfx::Bitmap32& dst, gfx::Point to, const gfx::Bitmap1& mask,
                       const gfx::Bitmap8& strip, gfx::Rect from, const gfx::Rect* clip) {
    const gfx::Rect source = strip.Bounds().Intersected(mask.Bounds());
    const std::optional<gfx::detail::CopyArea> a =
        gfx::detail::ClipCopy(dst.Bounds(), to, source, from, clip);
    if (!a) return;
    const Palette& palette = strip.Palette();
    for (int y = 0; y < a->To.Height(); ++y) {
        const int sy = a->From.Y + y;
        IndexRow(dst.Row(a->To.Top + y) + a->To.Left, mask.Row(sy) + (a->From.X >> 3),
                 strip.Row(sy) + a->From.X, a->From.X & 7, a->To.Width(), palette);
    }
}
