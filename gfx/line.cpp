// gfx/line.cpp — lines with a copy or not-XOR pen.
//
// Bresenham's walk from a to b, both ends drawn, each pixel visited once: so a not-XOR
// line drawn twice leaves the bitmap as it was (the rubber-band frames rely on that).
// Pixels outside the bitmap or the clip are skipped; the walk itself is not clipped,
// which keeps every visible pixel exactly where the unclipped line puts it.
#include <cstdlib>

#include "gfx/clip.h"
#include "gfx/raster.h"

namespace gfx {

namespace {

template <typename Plot>
void Walk(Point a, Point b, const Rect& area, Plot plot) {
    if (area.IsEmpty()) return;
    // 64 bits: the error terms of far-off end points must not overflow.
    std::int64_t x = a.X, y = a.Y;
    const std::int64_t dx = std::llabs(std::int64_t(b.X) - a.X);
    const std::int64_t dy = -std::llabs(std::int64_t(b.Y) - a.Y);
    const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
    std::int64_t err = dx + dy;
    for (;;) {
        if (x >= area.Left && x < area.Right && y >= area.Top && y < area.Bottom)
            plot(int(x), int(y));
        if (x == b.X && y == b.Y) return;
        const std::int64_t e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
}

}  // namespace

void Line(Bitmap32& dst, Point a, Point b, std::uint32_t rgb, Pen pen, const Rect* clip) {
    rgb &= 0x00FFFFFFu;
    const Rect area = detail::ClipRect(dst.Bounds(), dst.Bounds(), clip);
    if (pen == Pen::Copy)
        Walk(a, b, area, [&](int x, int y) { dst.Row(y)[x] = rgb; });
    else
        Walk(a, b, area, [&](int x, int y) {
            std::uint32_t& d = dst.Row(y)[x];
            d = ~(d ^ rgb) & 0x00FFFFFFu;
        });
}

void Line(Bitmap1& dst, Point a, Point b, bool white, Pen pen, const Rect* clip) {
    const Rect area = detail::ClipRect(dst.Bounds(), dst.Bounds(), clip);
    if (pen == Pen::Copy)
        Walk(a, b, area, [&](int x, int y) { dst.SetPixel(x, y, white); });
    else  // NOT (d XOR c): a white pen keeps the pixel, a black pen inverts it
        Walk(a, b, area, [&](int x, int y) { dst.SetPixel(x, y, dst.Pixel(x, y) == white); });
}

void Line(Bitmap8& dst, Point a, Point b, std::uint8_t index, Pen pen, const Rect* clip) {
    const Rect area = detail::ClipRect(dst.Bounds(), dst.Bounds(), clip);
    if (pen == Pen::Copy)
        Walk(a, b, area, [&](int x, int y) { dst.Row(y)[x] = index; });
    else
        Walk(a, b, area, [&](int x, int y) {
            std::uint8_t& d = dst.Row(y)[x];
            d = std::uint8_t(~(d ^ index));
        });
}

}  // namespace gfx
