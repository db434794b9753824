// gfx/stretch.cpp — stretch copies, nearest pixel, no smoothing.
//
// Target pixel `to.Left + i` takes source column `from.Left + (i * from.Width()) /
// to.Width()` (rounded down), and rows likewise: each source pixel covers an equal run
// of target pixels, the first target pixel samples the source's first pixel. The target
// is clipped to its bitmap; a sample that falls outside the source bitmap leaves its
// target pixel as it was. An empty `to` or `from` draws nothing.
#include <cstdint>
#include <vector>

#include "gfx/clip.h"
#include "gfx/raster.h"

namespace gfx {

namespace {

// The source coordinate of each target coordinate in [first, last), or -1 when it lies
// outside the source [0, limit). Every target coordinate lies in [toStart, toEnd), so
// the offset and both lengths are below 2^32 and their product fits in 64 unsigned bits.
std::vector<int> Samples(int toStart, int toEnd, int fromStart, int fromEnd, int first, int last,
                         int limit) {
    const std::uint64_t toLength = std::uint64_t(std::int64_t(toEnd) - toStart);
    const std::uint64_t fromLength = std::uint64_t(std::int64_t(fromEnd) - fromStart);
    std::vector<int> s;
    s.reserve(std::size_t(last - first));
    for (int t = first; t < last; ++t) {
        const std::uint64_t i = std::uint64_t(std::int64_t(t) - toStart);
        const std::int64_t v = fromStart + std::int64_t(i * fromLength / toLength);
        s.push_back(v >= 0 && v < limit ? int(v) : -1);
    }
    return s;
}

template <typename Dst, typename Src, typename Convert>
void Stretch(Dst& dst, Rect to, const Src& src, Rect from, Convert convert) {
    if (to.IsEmpty() || from.IsEmpty()) return;
    const Rect area = to.Intersected(dst.Bounds());
    if (area.IsEmpty()) return;
    const std::vector<int> xs =
        Samples(to.Left, to.Right, from.Left, from.Right, area.Left, area.Right, src.Width());
    const std::vector<int> ys =
        Samples(to.Top, to.Bottom, from.Top, from.Bottom, area.Top, area.Bottom, src.Height());
    for (int y = area.Top; y < area.Bottom; ++y) {
        const int sy = ys[std::size_t(y - area.Top)];
        if (sy < 0) continue;
        auto* d = dst.Row(y) + area.Left;
        const auto* s = src.Row(sy);
        for (std::size_t i = 0; i < xs.size(); ++i)
            if (xs[i] >= 0) d[i] = convert(s[xs[i]]);
    }
}

}  // namespace

void StretchCopy(Bitmap32& dst, Rect to, const Bitmap32& src, Rect from) {
    if (&dst == &src) {  // reads must not see this copy's writes
        const Bitmap32 copy = src;
        Stretch(dst, to, copy, from, [](std::uint32_t p) { return p & 0x00FFFFFFu; });
        return;
    }
    Stretch(dst, to, src, from, [](std::uint32_t p) { return p & 0x00FFFFFFu; });
}

void StretchCopy(Bitmap32& dst, Rect to, const Bitmap8& src, Rect from) {
    const std::array<std::uint32_t, 256>& palette = src.Palette();
    Stretch(dst, to, src, from, [&](std::uint8_t i) { return palette[i] & 0x00FFFFFFu; });
}

void StretchCopy(Bitmap8& dst, Rect to, const Bitmap8& src, Rect from) {
    if (&dst == &src) {
        const Bitmap8 copy = src;
        Stretch(dst, to, copy, from, [](std::uint8_t i) { return i; });
        return;
    }
    Stretch(dst, to, src, from, [](std::uint8_t i) { return i; });
}

}  // namespace gfx
