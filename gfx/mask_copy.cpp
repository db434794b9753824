// gfx/mask_copy.cpp — raster-operation copies into 1-bit bitmaps (masks and outlines).
//
// 1-bit to 1-bit works on whole bytes: when source and target start at the same bit
// within a byte the bytes combine directly; otherwise each target byte is cut from two
// neighbouring source bytes. Only the target bits inside the area change; the first and
// last byte of a row are merged through a mask.
#include <cstring>
#include <new>

#include "gfx/clip.h"
#include "gfx/raster.h"
#include "gfx/rop_apply.h"

namespace gfx {

namespace {

using detail::Apply8;
using detail::CopyArea;

template <Rop R>
inline void Merge(std::uint8_t& d, std::uint8_t s, std::uint8_t mask) {
    d = std::uint8_t((d & ~mask) | (Apply8<R>(d, s) & mask));
}

// Target bits [dx, dx + w) of row d from source bits [sx, sx + w) of row s, same bit phase.
template <Rop R>
void AlignedRow(std::uint8_t* d, const std::uint8_t* s, int dx, int sx, int w) {
    int di = dx >> 3, si = sx >> 3;
    const int last = (dx + w - 1) >> 3;
    const std::uint8_t firstMask = std::uint8_t(0xFFu >> (dx & 7));
    const std::uint8_t lastMask = std::uint8_t(0xFFu << (7 - ((dx + w - 1) & 7)));
    if (di == last) {
        Merge<R>(d[di], s[si], std::uint8_t(firstMask & lastMask));
        return;
    }
    Merge<R>(d[di++], s[si++], firstMask);
    const int whole = last - di;
    if constexpr (R == Rop::SrcCopy) {
        std::memcpy(d + di, s + si, std::size_t(whole));
    } else {
        for (int i = 0; i < whole; ++i) d[di + i] = Apply8<R>(d[di + i], s[si + i]);
    }
    Merge<R>(d[last], s[si + whole], lastMask);
}

// The same with source and target in different bit phases. Each target byte i takes
// the 8 source bits from bit position i * 8 - dx + sx on; bytes outside the source row
// read as zero and are masked off anyway.
template <Rop R>
void ShiftedRow(std::uint8_t* d, const std::uint8_t* s, std::size_t srcBytes, int dx, int sx,
                int w) {
    const int first = dx >> 3, last = (dx + w - 1) >> 3;
    const std::uint8_t firstMask = std::uint8_t(0xFFu >> (dx & 7));
    const std::uint8_t lastMask = std::uint8_t(0xFFu << (7 - ((dx + w - 1) & 7)));
    const int offset = sx - dx;  // source bit = target bit + offset
    auto at = [&](int k) -> unsigned { return k >= 0 && std::size_t(k) < srcBytes ? s[k] : 0u; };
    for (int i = first; i <= last; ++i) {
        const int p = i * 8 + offset;
        const int k = p >> 3, r = p & 7;  // arithmetic shift: p may be negative for i == first
        const std::uint8_t bits = std::uint8_t(((at(k) << 8 | at(k + 1)) >> (8 - r)) & 0xFFu);
        std::uint8_t mask = 0xFF;
        if (i == first) mask &= firstMask;
        if (i == last) mask &= lastMask;
        Merge<R>(d[i], bits, mask);
    }
}

template <Rop R>
void Rows1From1(Bitmap1& dst, const CopyArea& a, const Bitmap1& src) {
    const int w = a.To.Width();
    const bool aligned = (a.To.Left & 7) == (a.From.X & 7);
    for (int y = 0; y < a.To.Height(); ++y) {
        std::uint8_t* d = dst.Row(a.To.Top + y);
        const std::uint8_t* s = src.Row(a.From.Y + y);
        if (aligned) AlignedRow<R>(d, s, a.To.Left, a.From.X, w);
        else ShiftedRow<R>(d, s, src.Stride(), a.To.Left, a.From.X, w);
    }
}

// Gathers the target bits of one row from a per-pixel test, a byte at a time.
template <Rop R, typename White>
void GatherRow(std::uint8_t* d, int dx, int w, White white) {
    int i = dx >> 3;
    std::uint8_t bits = 0, mask = 0;
    for (int x = 0; x < w; ++x) {
        const int bit = (dx + x) & 7;
        const std::uint8_t b = std::uint8_t(0x80u >> bit);
        mask |= b;
        if (white(x)) bits |= b;
        if (bit == 7) {
            Merge<R>(d[i++], bits, mask);
            bits = mask = 0;
        }
    }
    if (mask) Merge<R>(d[i], bits, mask);
}

template <Rop R>
void Rows1From32(Bitmap1& dst, const CopyArea& a, const Bitmap32& src) {
    for (int y = 0; y < a.To.Height(); ++y) {
        const std::uint32_t* s = src.Row(a.From.Y + y) + a.From.X;
        GatherRow<R>(dst.Row(a.To.Top + y), a.To.Left, a.To.Width(),
                     [s](int x) { return (s[x] & 0x00FFFFFFu) == 0x00FFFFFFu; });
    }
}

template <Rop R>
void Rows1From8(Bitmap1& dst, const CopyArea& a, const Bitmap8& src) {
    std::array<bool, 256> white{};
    for (int i = 0; i < 256; ++i) white[i] = (src.Palette()[i] & 0x00FFFFFFu) == 0x00FFFFFFu;
    for (int y = 0; y < a.To.Height(); ++y) {
        const std::uint8_t* s = src.Row(a.From.Y + y) + a.From.X;
        GatherRow<R>(dst.Row(a.To.Top + y), a.To.Left, a.To.Width(),
                     [s, &white](int x) { return white[s[x]]; });
    }
}

}  // namespace

void Copy(Bitmap1& dst, Point to, const Bitmap1& src, Rect from, Rop rop, const Rect* clip) {
    const std::optional<CopyArea> a = detail::ClipCopy(dst.Bounds(), to, src.Bounds(), from, clip);
    if (!a) return;
    if (&dst == &src) {
        const Rect source = Rect::FromSize(a->From.X, a->From.Y, a->To.Width(), a->To.Height());
        if (!source.Intersected(a->To).IsEmpty()) {
            std::optional<Bitmap1> tmp = Bitmap1::Create(a->To.Width(), a->To.Height());
            if (!tmp) throw std::bad_alloc();  // smaller than src, so only memory can be short
            Copy(*tmp, {0, 0}, src, source, Rop::SrcCopy);
            Copy(dst, {a->To.Left, a->To.Top}, *tmp, tmp->Bounds(), rop);
            return;
        }
    }
    detail::Dispatch(rop, [&](auto r) { Rows1From1<decltype(r)::value>(dst, *a, src); });
}

void Copy(Bitmap1& dst, Point to, const Bitmap32& src, Rect from, Rop rop, const Rect* clip) {
    const std::optional<CopyArea> a = detail::ClipCopy(dst.Bounds(), to, src.Bounds(), from, clip);
    if (!a) return;
    detail::Dispatch(rop, [&](auto r) { Rows1From32<decltype(r)::value>(dst, *a, src); });
}

void Copy(Bitmap1& dst, Point to, const Bitmap8& src, Rect from, Rop rop, const Rect* clip) {
    const std::optional<CopyArea> a = detail::ClipCopy(dst.Bounds(), to, src.Bounds(), from, clip);
    if (!a) return;
    detail::Dispatch(rop, [&](auto r) { Rows1From8<decltype(r)::value>(dst, *a, src); });
}

}  // namespace gfx
