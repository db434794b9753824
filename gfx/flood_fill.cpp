// gfx/flood_fill.cpp — border flood fill on an explicit work list.
//
// Scanline fill: a span of the row is filled, and the first pixel of every fillable run
// above and below it goes onto the work list. A visited mark per pixel decides what has
// been done, so the fill colour may equal a colour already inside the area (or the
// border colour) without stopping early or looping. No recursion: a large open area
// cannot run out of stack, and the walk never steps outside the bitmap.
#include <vector>

#include "gfx/raster.h"

namespace gfx {

namespace {

template <typename Bitmap, typename Value>
void ScanlineFill(Bitmap& dst, Point seed, Value border, Value fill) {
    const int w = dst.Width(), h = dst.Height();
    if (!dst.Bounds().Contains(seed.X, seed.Y) || dst.Row(seed.Y)[seed.X] == border) return;
    std::vector<bool> visited(std::size_t(w) * std::size_t(h), false);
    auto open = [&](int x, int y) {
        return !visited[std::size_t(y) * std::size_t(w) + std::size_t(x)] && dst.Row(y)[x] != border;
    };
    std::vector<Point> work{seed};
    while (!work.empty()) {
        const Point p = work.back();
        work.pop_back();
        if (!open(p.X, p.Y)) continue;
        auto* row = dst.Row(p.Y);
        int left = p.X, right = p.X;
        while (left > 0 && open(left - 1, p.Y)) --left;
        while (right + 1 < w && open(right + 1, p.Y)) ++right;
        for (int x = left; x <= right; ++x) {
            row[x] = fill;
            visited[std::size_t(p.Y) * std::size_t(w) + std::size_t(x)] = true;
        }
        for (int ny : {p.Y - 1, p.Y + 1}) {
            if (ny < 0 || ny >= h) continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool o = open(x, ny);
                if (o && !inRun) work.push_back({x, ny});
                inRun = o;
            }
        }
    }
}

}  // namespace

void FloodFill(Bitmap32& dst, Point seed, std::uint32_t border, std::uint32_t fill) {
    ScanlineFill(dst, seed, border & 0x00FFFFFFu, fill & 0x00FFFFFFu);
}

void FloodFill(Bitmap8& dst, Point seed, std::uint8_t border, std::uint8_t fill) {
    ScanlineFill(dst, seed, border, fill);
}

}  // namespace gfx
