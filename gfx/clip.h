// gfx/clip.h — clipping a copy once, before any pixel is touched (inside the raster layer).
//
// A copy names a source area and the target point its top-left lands on. The area is
// cut to the source bounds, moved to the target, cut to the target bounds and to the
// optional clip rectangle; what is left is where the inner loops run. Arithmetic is in
// 64 bits so that far-off rectangles from a caller cannot overflow.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "gfx/geometry.h"

namespace gfx::detail {

struct CopyArea {
    Rect To;     // inside the target, not empty
    Point From;  // source pixel landing on To's top-left
};

inline std::optional<CopyArea> ClipCopy(const Rect& dstBounds, Point to, const Rect& srcBounds,
                                        const Rect& from, const Rect* clip) {
    using I = std::int64_t;
    // The source area inside the source bitmap.
    I sl = std::max<I>(from.Left, srcBounds.Left), st = std::max<I>(from.Top, srcBounds.Top);
    I sr = std::min<I>(from.Right, srcBounds.Right), sb = std::min<I>(from.Bottom, srcBounds.Bottom);
    if (sr <= sl || sb <= st) return std::nullopt;
    const I dx = I(to.X) - from.Left, dy = I(to.Y) - from.Top;
    // Moved to the target, then cut to the target and the clip.
    I l = sl + dx, t = st + dy, r = sr + dx, b = sb + dy;
    l = std::max<I>(l, dstBounds.Left), t = std::max<I>(t, dstBounds.Top);
    r = std::min<I>(r, dstBounds.Right), b = std::min<I>(b, dstBounds.Bottom);
    if (clip) {
        l = std::max<I>(l, clip->Left), t = std::max<I>(t, clip->Top);
        r = std::min<I>(r, clip->Right), b = std::min<I>(b, clip->Bottom);
    }
    if (r <= l || b <= t) return std::nullopt;
    return CopyArea{Rect{int(l), int(t), int(r), int(b)}, Point{int(l - dx), int(t - dy)}};
}

// A rectangle cut to the bitmap and the optional clip; empty when nothing is left.
inline Rect ClipRect(const Rect& bounds, const Rect& r, const Rect* clip) {
    Rect out = r.Intersected(bounds);
    if (clip) out = out.Intersected(*clip);
    return out;
}

}  // namespace gfx::detail
