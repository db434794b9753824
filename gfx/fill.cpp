// gfx/fill.cpp — solid fills of a rectangle, clipped to the bitmap and the clip rectangle.
#include <algorithm>
#include <cstring>

#include "gfx/clip.h"
#include "gfx/raster.h"

namespace gfx {

void Fill(Bitmap32& dst, Rect r, std::uint32_t rgb, const Rect* clip) {
    const Rect area = detail::ClipRect(dst.Bounds(), r, clip);
    if (area.IsEmpty()) return;
    // Clears the top byte once, before the loop, so every stored pixel has it at 0.
    rgb &= 0x00FFFFFFu;
    for (int y = area.Top; y < area.Bottom; ++y)
        std::fill_n(dst.Row(y) + area.Left, area.Width(), rgb);
}

void Fill(Bitmap1& dst, Rect r, bool white, const Rect* clip) {
    const Rect area = detail::ClipRect(dst.Bounds(), r, clip);
    if (area.IsEmpty()) return;
    // Bytes holding the first and last pixel; Right is exclusive, hence the - 1. Left 3 and Right
    // 13 give bytes 0 and 1 with masks 0x1F and 0xF8.
    const int first = area.Left >> 3, last = (area.Right - 1) >> 3;
    std::uint8_t firstMask = std::uint8_t(0xFFu >> (area.Left & 7));
    const std::uint8_t lastMask = std::uint8_t(0xFFu << (7 - ((area.Right - 1) & 7)));
    // Both edges fall in one byte: Left 2 and Right 5 give 0x3F & 0xF8 = 0x38, just pixels 2 to 4.
    if (first == last) firstMask &= lastMask;
    const std::uint8_t value = white ? 0xFF : 0x00;
    auto merge = [value](std::uint8_t& d, std::uint8_t mask) {
        d = std::uint8_t((d & ~mask) | (value & mask));
    };
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::uint8_t* d = dst.Row(y);
        merge(d[first], firstMask);
        // The single byte is finished; going on would make the memset length below -1, a huge
        // size_t.
        if (first == last) continue;
        std::memset(d + first + 1, value, std::size_t(last - first - 1));
        merge(d[last], lastMask);
    }
}

// One byte per pixel, so a row is a plain memset; the palette is not touched.
void Fill(Bitmap8& dst, Rect r, std::uint8_t index, const Rect* clip) {
    const Rect area = detail::ClipRect(dst.Bounds(), r, clip);
    if (area.IsEmpty()) return;
    for (int y = area.Top; y < area.Bottom; ++y)
        std::memset(dst.Row(y) + area.Left, index, std::size_t(area.Width()));
}

}  // namespace gfx
