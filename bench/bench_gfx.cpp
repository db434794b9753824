// bench/bench_gfx.cpp — speed of the raster layer's copies against a per-pixel copy.
//
// Draws pieces the way the board does (mask AND, picture OR, outline MERGEPAINT then the
// outline AND one pixel to the left) and times a 1-bit copy at a shifted bit phase, each
// against the same work done pixel by pixel through Pixel/SetPixel, in one run. Prints
// megapixels per second and the ratio.
#include <chrono>
#include <cstdio>
#include <functional>

#include "gfx/raster.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs `f` once untimed, so that first touches of memory and cold caches stay out of the figure,
// then returns the mean time of one run over `rounds` runs. `rounds` must be above zero, as it is
// the divisor.
double Seconds(const std::function<void()>& f, int rounds) {
    f();  // warm up
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) f();
    return std::chrono::duration<double>(Clock::now() - start).count() / rounds;
}

// The generator starts from 1 on each call, so equal sizes give equal patterns: the mask and the
// outline in main hold the same bits, and every run of the benchmark works on the same data.
gfx::Bitmap1 Pattern1(int w, int h) {
    gfx::Bitmap1 b = *gfx::Bitmap1::Create(w, h);
    std::uint32_t s = 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s = s * 134775813u + 1u;
            // Bit 20 is taken because the low bits of such a generator repeat quickly: with an odd
            // factor and an odd increment, bit 0 merely alternates.
            b.SetPixel(x, y, (s >> 20) & 1u);
        }
    return b;
}

std::uint32_t Apply(gfx::Rop rop, std::uint32_t d, std::uint32_t s) {
    switch (rop) {
        case gfx::Rop::SrcCopy: return s;
        case gfx::Rop::SrcAnd: return d & s;
        case gfx::Rop::SrcPaint: return d | s;
        // Inverting a 24-bit colour sets its top byte, so the mask clears it again. A white source
        // gives ~s = 0xFF000000 and leaves the destination's colour as it was; a black source
        // turns it white.
        case gfx::Rop::MergePaint: return (d | ~s) & 0x00FFFFFFu;
    }
    return d;
}

// The reference: every pixel through the bounds-checked accessors, the rop switched per pixel.
void SlowCopy(gfx::Bitmap32& dst, gfx::Point to, const gfx::Bitmap1& src, gfx::Rect from, gfx::Rop rop) {
    for (int y = from.Top; y < from.Bottom; ++y)
        for (int x = from.Left; x < from.Right; ++x) {
            const int tx = to.X + x - from.Left, ty = to.Y + y - from.Top;
            // A set bit counts as white and a clear one as black, so SrcAnd keeps the destination
            // under set bits and blackens it under clear ones.
            dst.SetPixel(tx, ty, Apply(rop, dst.Pixel(tx, ty), src.Pixel(x, y) ? 0x00FFFFFFu : 0u));
        }
}

void SlowCopy(gfx::Bitmap32& dst, gfx::Point to, const gfx::Bitmap32& src, gfx::Rect from, gfx::Rop rop) {
    for (int y = from.Top; y < from.Bottom; ++y)
        for (int x = from.Left; x < from.Right; ++x) {
            const int tx = to.X + x - from.Left, ty = to.Y + y - from.Top;
            dst.SetPixel(tx, ty, Apply(rop, dst.Pixel(tx, ty), src.Pixel(x, y)));
        }
}

// Takes no rop: it stands against the SrcCopy runs only.
void SlowCopy(gfx::Bitmap1& dst, gfx::Point to, const gfx::Bitmap1& src, gfx::Rect from) {
    for (int y = from.Top; y < from.Bottom; ++y)
        for (int x = from.Left; x < from.Right; ++x)
            dst.SetPixel(to.X + x - from.Left, to.Y + y - from.Top, src.Pixel(x, y));
}

// `fast` and `slow` are seconds for one round and `pixels` is the work of that same round. For
// 2,000,000 pixels in 0.001 s against 0.05 s it prints 2000 and 40 Mpx/s and a ratio of 50.
void Report(const char* what, double pixels, double fast, double slow) {
    std::printf("%-44s %9.1f Mpx/s   per-pixel %8.1f Mpx/s   ratio %6.1f\n", what, pixels / fast / 1e6,
                pixels / slow / 1e6, slow / fast);
}

}  // namespace

int main() {
    const int cell = 96, cols = 10, pieces = 100;
    gfx::Bitmap32 board = *gfx::Bitmap32::Create(1024, 768);
    gfx::Fill(board, board.Bounds(), 0x00336699);
    const gfx::Bitmap1 mask = Pattern1(cell * cols, cell * pieces / cols);
    const gfx::Bitmap1 outline = Pattern1(cell * cols, cell * pieces / cols);
    gfx::Bitmap32 picture = *gfx::Bitmap32::Create(cell * cols, cell * pieces / cols);
    gfx::Fill(picture, picture.Bounds(), 0x00808080);

    auto drawAll = [&](bool fast) {
        for (int i = 0; i < pieces; ++i) {
            // Piece 57 sits in column 7, row 5 of the sheet, so its rectangle starts at (672,
            // 480). The 90 x 80 box stays inside its 96-pixel cell.
            const gfx::Rect s = gfx::Rect::FromSize((i % cols) * cell, (i / cols) * cell, 90, 80);
            // The largest possible start is (902, 654), so a piece ends at 992 x 734 at most.
            // Nothing is clipped by the 1024 x 768 board, which the pixel count below relies on.
            const gfx::Point d{(i * 37) % 900 + 3, (i * 53) % 650 + 5};
            // Dropping the first source column while keeping the destination `d` lands the outline
            // one pixel to the left, 89 pixels wide.
            const gfx::Rect s2{s.Left + 1, s.Top, s.Right, s.Bottom};
            if (fast) {
                gfx::Copy(board, d, mask, s, gfx::Rop::SrcAnd);
                gfx::Copy(board, d, picture, s, gfx::Rop::SrcPaint);
                gfx::Copy(board, d, outline, s, gfx::Rop::MergePaint);
                gfx::Copy(board, d, outline, s2, gfx::Rop::SrcAnd);
            } else {
                SlowCopy(board, d, mask, s, gfx::Rop::SrcAnd);
                SlowCopy(board, d, picture, s, gfx::Rop::SrcPaint);
                SlowCopy(board, d, outline, s, gfx::Rop::MergePaint);
                SlowCopy(board, d, outline, s2, gfx::Rop::SrcAnd);
            }
        }
    };
    // Three copies of 7200 pixels and one of 7120 make 28720 per piece; the 80 taken off is the
    // column that `s2` leaves out.
    const double drawPixels = double(pieces) * (4 * 90 * 80 - 80);
    Report("draw 100 pieces of 90x80 (4 copies each)", drawPixels, Seconds([&] { drawAll(true); }, 50),
           Seconds([&] { drawAll(false); }, 5));

    gfx::Bitmap1 target = *gfx::Bitmap1::Create(cell * cols, cell * pieces / cols);
    // The area is 949 pixels wide, so a copy to x = 11 ends exactly at the target's width of 960.
    // A wider area or a larger shift would run past the edge and make `maskPixels` too high.
    const gfx::Rect area{3, 0, cell * cols - 8, cell * pieces / cols};
    const double maskPixels = double(area.Width()) * area.Height();
    Report("1-bit copy, bit phase shifted by 2", maskPixels,
           Seconds([&] { gfx::Copy(target, {5, 0}, mask, area, gfx::Rop::SrcCopy); }, 50),
           Seconds([&] { SlowCopy(target, {5, 0}, mask, area); }, 5));
    // Source x = 3 and destination x = 11 are both 3 modulo 8, so bits keep their place within a
    // byte; with 5 above they move by two.
    Report("1-bit copy, same bit phase", maskPixels,
           Seconds([&] { gfx::Copy(target, {11, 0}, mask, area, gfx::Rop::SrcCopy); }, 50),
           Seconds([&] { SlowCopy(target, {11, 0}, mask, area); }, 5));

    gfx::Bitmap32 backdrop = board;
    const double boardPixels = double(board.Width()) * board.Height();
    Report("whole board restored from the backdrop", boardPixels,
           Seconds([&] { gfx::Copy(board, {0, 0}, backdrop, backdrop.Bounds(), gfx::Rop::SrcCopy); }, 50),
           Seconds([&] { SlowCopy(board, {0, 0}, backdrop, backdrop.Bounds(), gfx::Rop::SrcCopy); }, 5));
    return 0;
}
