// board/index_draw.cpp — masked copies of palette indices onto the 32-bit board.
//
// A row takes the mask a byte (8 pixels) at a time: a byte of background leaves its 8
// board pixels alone, a byte of piece looks all 8 colours up without a bit test, and only
// the bytes on a piece's edge test their bits one by one. The indices of a row are read
// in runs (RowRuns): one run of consecutive bytes for an upright piece or the index
// strip, one of a fixed step for a turned piece (a column of its box, or a row read
// backwards), and runs of index 0 beside the readable part of a damaged box. The
// top-down copy of a full redraw first tests a row against its record of free pixels,
// 64 at a time: in a pile, most rows of most pieces are covered there already.
#include "board/index_draw.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <optional>

#include "gfx/clip.h"
#include "gfx/raster.h"

namespace {

using Palette = std::array<std::uint32_t, 256>;

// The indices of one strip row, by strip column: consecutive bytes, or bytes a fixed
// step apart (step 0 reads one byte over and over).
struct Consecutive {
    const std::uint8_t* Bits;
    std::ptrdiff_t At;  // the offset of strip column 0 from Bits
    std::uint8_t operator[](int x) const { return Bits[At + x]; }
};
struct Stepped {
    const std::uint8_t* Bits;
    std::ptrdiff_t At, Step;
    std::uint8_t operator[](int x) const { return Bits[At + x * Step]; }
};

// Calls draw(x0, x1, source) for the runs of strip columns [x0, x1) of strip row sy that
// cover [first, last): the readable columns with their source, the others with index 0.
template <class Draw>
void RowRuns(const TCellIndices& cell, int sy, int first, int last, const Draw& draw) {
    static constexpr std::uint8_t kZero = 0;
    const Stepped zero{&kZero, 0, 0};
    const gfx::Rect& r = cell.Readable;
    const int a = std::max(first, r.Left), b = std::min(last, r.Right);
    if (sy < r.Top || sy >= r.Bottom || a >= b) {
        draw(first, last, zero);
        return;
    }
    if (first < a) draw(first, a, zero);
    const std::ptrdiff_t at = cell.Origin + std::ptrdiff_t(sy) * cell.StepY;
    if (cell.StepX == 1) draw(a, b, Consecutive{cell.Bits, at});
    else draw(a, b, Stepped{cell.Bits, at, cell.StepX});
    if (b < last) draw(b, last, zero);
}

template <class Source>
void EdgeBits(std::uint32_t* d, const Source& s, int sx, unsigned byte, int first, int count,
              const Palette& palette) {
    for (int k = 0; k < count; ++k)
        if (!(byte & (0x80u >> (first + k)))) d[k] = palette[s[sx + k]];
}

// Pixels [0, w) of one row, from strip column sx on; the row's first pixel is bit `phase`
// of mask byte m[0].
template <class Source>
void IndexRow(std::uint32_t* d, const std::uint8_t* m, const Source& s, int sx, int phase, int w,
              const Palette& palette) {
    int x = 0;
    if (phase != 0) {
        const int count = std::min(8 - phase, w);
        EdgeBits(d, s, sx, *m++, phase, count, palette);
        x = count;
    }
    for (; w - x >= 8; x += 8) {
        const unsigned byte = *m++;
        if (byte == 0xFF) continue;
        if (byte == 0x00) {
            for (int k = 0; k < 8; ++k) d[x + k] = palette[s[sx + x + k]];
        } else {
            EdgeBits(d + x, s, sx + x, byte, 0, 8, palette);
        }
    }
    if (x < w) EdgeBits(d + x, s, sx + x, *m, 0, w - x, palette);
}

// The mask's bits of 8 pixels from sx on, first pixel in the top bit; pixels left of the
// row (sx down to -7) or right of the stride count as background (1).
unsigned MaskByteAt(const std::uint8_t* m, std::size_t stride, int sx) {
    if (sx < 0) return ((0xFF00u | m[0]) >> -sx) & 0xFFu;
    const std::size_t i = std::size_t(sx >> 3);
    const unsigned pair = unsigned(m[i]) << 8 | (i + 1 < stride ? m[i + 1] : 0xFFu);
    return ((pair << (sx & 7)) >> 8) & 0xFFu;
}

// One row of a piece for the top-down copy: mask and (with outlines) outline rows, the
// strip column of the row's first pixel, and the end of the columns whose right
// neighbour's outline darkens them.
struct UncoveredSource {
    const std::uint8_t* Mask;
    std::size_t MaskStride;
    const std::uint8_t* Outline;  // null without outlines
    std::size_t OutlineStride;
    int X0, ShadowEnd;
};

// The bits (top bit first) of the 8 pixels from strip column sx that are below ShadowEnd.
unsigned ShadowColumns(int sx, int shadowEnd) {
    const int n = shadowEnd - sx;
    return n >= 8 ? 0xFFu : n <= 0 ? 0u : (0xFF00u >> n) & 0xFFu;
}

// Pixels [64 w, 64 w + 64) of a row of the free record, the first in the top bit.
std::uint64_t FreeWord(const std::uint8_t* row, int w) {
    std::uint64_t bits;
    std::memcpy(&bits, row + std::size_t(w) * 8, 8);
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
    return bits;
}

// Word w of a row of the free record with the pixels outside [f0, f1) taken out.
std::uint64_t FreeWordIn(const std::uint8_t* row, int w, int f0, int f1) {
    std::uint64_t bits = FreeWord(row, w);
    if (w == f0 >> 6) bits &= ~std::uint64_t(0) >> (f0 & 63);
    if (w == (f1 - 1) >> 6) bits &= ~std::uint64_t(0) << (63 - ((f1 - 1) & 63));
    return bits;
}

// Whether any pixel of [f0, f1) of a row of the free record is still white, tested 64
// pixels at a time: most rows of a piece low in a pile are covered there already.
bool AnyFree(const std::uint8_t* row, int f0, int f1) {
    for (int w = f0 >> 6; w <= (f1 - 1) >> 6; ++w)
        if (FreeWordIn(row, w, f0, f1)) return true;
    return false;
}

// Pixels [fx0, fx1) of one row of `free`, a byte of `free` (8 pixels) at a time, only
// the bytes with pixels still free (found 64 at a time); d points at the board pixel of
// fx0. A piece sets a pixel where its mask is 0 (to its colour), where its outline is 0
// (white) and where the outline right of it is 0 (black), in that order, so the last of
// those that applies gives the pixel its value.
template <class Source>
int UncoveredRow(std::uint32_t* d, std::uint8_t* freeRow, int fx0, int fx1,
                 const UncoveredSource& src, const Source& indices, const Palette& palette) {
    int drawn = 0;
    for (int w = fx0 >> 6; w <= (fx1 - 1) >> 6; ++w) {
        for (std::uint64_t pending = FreeWordIn(freeRow, w, fx0, fx1); pending;) {
            const int byteInWord = std::countl_zero(pending) >> 3;
            const unsigned freeBits = unsigned(pending >> (56 - 8 * byteInWord)) & 0xFFu;
            pending &= ~(std::uint64_t(0xFF) << (56 - 8 * byteInWord));
            const int b = w * 8 + byteInWord;
            const int offset = b * 8 - fx0;  // of the byte's first pixel from fx0; may be < 0
            const int sx = src.X0 + offset;
            const unsigned shape = ~MaskByteAt(src.Mask, src.MaskStride, sx) & 0xFFu;
            unsigned white = 0, black = 0;
            if (src.Outline) {
                white = ~MaskByteAt(src.Outline, src.OutlineStride, sx) & 0xFFu;
                black = ~MaskByteAt(src.Outline, src.OutlineStride, sx + 1) &
                        ShadowColumns(sx, src.ShadowEnd);
            }
            const unsigned draw = freeBits & (shape | white | black);
            if (!draw) continue;
            freeRow[b] = std::uint8_t(freeRow[b] & ~draw);
            // Indexed from d and the strip row: only the pixels drawn lie inside the row.
            if (draw == 0xFFu && !(white | black)) {
                for (int k = 0; k < 8; ++k) d[offset + k] = palette[indices[sx + k]];
                drawn += 8;
                continue;
            }
            for (unsigned bits = draw; bits; ++drawn) {
                const int k = std::countl_zero(std::uint8_t(bits));
                const unsigned bit = 0x80u >> k;
                d[offset + k] =
                    black & bit ? 0u : white & bit ? 0x00FFFFFFu : palette[indices[sx + k]];
                bits &= ~bit;
            }
        }
    }
    return drawn;
}

}  // namespace

std::optional<gfx::Bitmap1> CreateFreeRecord(const gfx::Rect& clip) {
    const int wordsWide = (clip.Width() + 63) / 64 * 64;
    std::optional<gfx::Bitmap1> free = gfx::Bitmap1::Create(wordsWide, clip.Height());
    if (free) gfx::Fill(*free, {clip.Width(), 0, wordsWide, clip.Height()}, false);
    return free;
}

// Where a top-down copy lands, and the strip pixel it starts from.
std::optional<gfx::detail::CopyArea> UncoveredArea(const gfx::Bitmap32& dst, gfx::Point to,
                                                   const gfx::Bitmap1& mask,
                                                   const TCellIndices& cell, gfx::Rect from,
                                                   const gfx::Rect& clip) {
    const gfx::Rect source = cell.Area.Intersected(mask.Bounds());
    return gfx::detail::ClipCopy(dst.Bounds(), to, source, from, &clip);
}

void PrefetchUncovered(const gfx::Bitmap32& dst, gfx::Point to, const gfx::Bitmap1& mask,
                       const TCellIndices& cell, const gfx::Bitmap1* outline, gfx::Rect from,
                       const gfx::Rect& clip, const gfx::Bitmap1& free) {
    const std::optional<gfx::detail::CopyArea> a = UncoveredArea(dst, to, mask, cell, from, clip);
    if (!a) return;
    const int fx0 = a->To.Left - clip.Left, x0 = a->From.X, x1 = x0 + a->To.Width();
    const gfx::Rect& r = cell.Readable;
    const int ra = std::max(x0, r.Left), rb = std::min(x1, r.Right);
    // A piece turned a quarter either way reads a column of the picture a row: its first
    // row still free asks for every index, the rows after it read the columns beside that
    // one, mostly in the same cache lines.
    const bool columns = cell.StepX != 1 && cell.StepX != -1;
    bool columnAsked = false;
    for (int y = 0; y < a->To.Height(); ++y) {
        if (!AnyFree(free.Row(a->To.Top + y - clip.Top), fx0, fx0 + a->To.Width())) continue;
        const int sy = a->From.Y + y;
        // The first and the last byte of the row's mask and outline (the outline's dark
        // copy reads one pixel further), and its first, middle and last index.
        __builtin_prefetch(mask.Row(sy) + (x0 >> 3));
        __builtin_prefetch(mask.Row(sy) + ((x1 - 1) >> 3));
        if (outline) {
            __builtin_prefetch(outline->Row(sy) + (x0 >> 3));
            __builtin_prefetch(outline->Row(sy) + (x1 >> 3));
        }
        if (sy < r.Top || sy >= r.Bottom || ra >= rb) continue;
        const std::uint8_t* row = cell.Bits + cell.Origin + std::ptrdiff_t(sy) * cell.StepY;
        if (columns && !columnAsked) {
            columnAsked = true;
            for (int x = ra; x < rb; ++x) __builtin_prefetch(row + std::ptrdiff_t(x) * cell.StepX);
            continue;
        }
        __builtin_prefetch(row + std::ptrdiff_t(ra) * cell.StepX);
        __builtin_prefetch(row + std::ptrdiff_t((ra + rb) / 2) * cell.StepX);
        __builtin_prefetch(row + std::ptrdiff_t(rb - 1) * cell.StepX);
    }
}

std::int64_t CopyUncoveredIndices(gfx::Bitmap32& dst, gfx::Point to, const gfx::Bitmap1& mask,
                                  const TCellIndices& cell, const gfx::Bitmap1* outline,
                                  gfx::Rect from, const gfx::Rect& clip, gfx::Bitmap1& free) {
    const std::optional<gfx::detail::CopyArea> a = UncoveredArea(dst, to, mask, cell, from, clip);
    if (!a) return 0;
    assert(free.Stride() % 8 == 0);
    const Palette& palette = *cell.Colours;
    const int fx0 = a->To.Left - clip.Left, x0 = a->From.X;
    std::int64_t drawn = 0;
    for (int y = 0; y < a->To.Height(); ++y) {
        const int sy = a->From.Y + y;
        std::uint32_t* d = dst.Row(a->To.Top + y) + a->To.Left;
        std::uint8_t* freeRow = free.Row(a->To.Top + y - clip.Top);
        if (!AnyFree(freeRow, fx0, fx0 + a->To.Width())) continue;
        RowRuns(cell, sy, x0, x0 + a->To.Width(), [&](int first, int last, const auto& indices) {
            const UncoveredSource row{mask.Row(sy), mask.Stride(),
                                      outline ? outline->Row(sy) : nullptr,
                                      outline ? outline->Stride() : 0, first, from.Right - 1};
            drawn += UncoveredRow(d + (first - x0), freeRow, fx0 + (first - x0),
                                  fx0 + (last - x0), row, indices, palette);
        });
    }
    return drawn;
}

void CopyMaskedIndices(gfx::Bitmap32& dst, gfx::Point to, const gfx::Bitmap1& mask,
                       const TCellIndices& cell, gfx::Rect from, const gfx::Rect* clip) {
    const gfx::Rect source = cell.Area.Intersected(mask.Bounds());
    const std::optional<gfx::detail::CopyArea> a =
        gfx::detail::ClipCopy(dst.Bounds(), to, source, from, clip);
    if (!a) return;
    const Palette& palette = *cell.Colours;
    const int x0 = a->From.X;
    for (int y = 0; y < a->To.Height(); ++y) {
        const int sy = a->From.Y + y;
        std::uint32_t* d = dst.Row(a->To.Top + y) + a->To.Left;
        const std::uint8_t* m = mask.Row(sy);
        RowRuns(cell, sy, x0, x0 + a->To.Width(), [&](int first, int last, const auto& indices) {
            IndexRow(d + (first - x0), m + (first >> 3), indices, first, first & 7, last - first,
                     palette);
        });
    }
}
