// gfx/copy.cpp — raster-operation copies into 32-bit and 8-bit bitmaps.
//
// Each public Copy clips once, picks the operation once, then runs flat loops on row
// pointers. A copy within one bitmap whose areas overlap goes through a copy of the
// source area, so that no pixel is read after it has been written.
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <new>
#include <utility>

#include "gfx/clip.h"
#include "gfx/raster.h"
#include "gfx/rop_apply.h"

namespace gfx {

namespace {

using detail::Apply32;
using detail::Apply8;
using detail::CopyArea;

bool Overlaps(const CopyArea& a) {
    const Rect source = Rect::FromSize(a.From.X, a.From.Y, a.To.Width(), a.To.Height());
    return !source.Intersected(a.To).IsEmpty();
}

// Asks for the source row `ahead` rows further down while this one is combined: the rows
// of one copy lie a whole bitmap row apart, too far for the processor to guess them.
template <typename T>
inline void PrefetchRow(const T* row, std::size_t bytes) {
    const char* p = reinterpret_cast<const char*>(row);
    for (std::size_t i = 0; i < bytes; i += 64) __builtin_prefetch(p + i);
}

constexpr int kPrefetchRows = 4;

template <Rop R>
void Rows32From32(Bitmap32& dst, const CopyArea& a, const Bitmap32& src) {
    const int w = a.To.Width(), h = a.To.Height();
    for (int y = 0; y < h && y < kPrefetchRows; ++y)  // the first rows, all asked for at once
        PrefetchRow(src.Row(a.From.Y + y) + a.From.X, std::size_t(w) * sizeof(std::uint32_t));
    for (int y = 0; y < h; ++y) {
        std::uint32_t* d = dst.Row(a.To.Top + y) + a.To.Left;
        const std::uint32_t* s = src.Row(a.From.Y + y) + a.From.X;
        if (y + kPrefetchRows < h)
            PrefetchRow(src.Row(a.From.Y + y + kPrefetchRows) + a.From.X,
                        std::size_t(w) * sizeof(std::uint32_t));
        if constexpr (R == Rop::SrcCopy) {
            std::memcpy(d, s, std::size_t(w) * sizeof(std::uint32_t));
        } else {
            for (int x = 0; x < w; ++x) d[x] = Apply32<R>(d[x], s[x]);
        }
    }
}

// Every mask byte as its 8 pixels, most significant bit first: white 0xFFFFFF or black.
struct alignas(16) ExpandedBytes {
    std::uint32_t Pixels[256][8];
};

constexpr ExpandedBytes kExpanded = [] {
    ExpandedBytes e{};
    for (int byte = 0; byte < 256; ++byte)
        for (int k = 0; k < 8; ++k)
            e.Pixels[byte][k] = ((byte >> (7 - k)) & 1) ? 0x00FFFFFFu : 0u;
    return e;
}();

// Bit k (0 = most significant) of a mask byte as a pixel: white 0xFFFFFF or black.
inline std::uint32_t MaskPixel(unsigned byte, int k) { return kExpanded.Pixels[byte][k]; }

// Eight target pixels combined with eight expanded source pixels.
template <Rop R>
inline void Combine8(std::uint32_t* d, const std::uint32_t* pixels) {
#if defined(__SSE2__)
    for (int half = 0; half < 8; half += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(d + half);
        const __m128i s = _mm_load_si128(reinterpret_cast<const __m128i*>(pixels + half));
        const __m128i v = _mm_loadu_si128(at);
        __m128i out;
        if constexpr (R == Rop::SrcCopy) out = s;
        else if constexpr (R == Rop::SrcAnd) out = _mm_and_si128(v, s);
        else if constexpr (R == Rop::SrcPaint) out = _mm_or_si128(v, s);
        else out = _mm_and_si128(_mm_or_si128(v, _mm_xor_si128(s, _mm_set1_epi32(-1))),
                                 _mm_set1_epi32(0x00FFFFFF));
        _mm_storeu_si128(at, out);
    }
#else
    std::uint32_t out[8];
    for (int k = 0; k < 8; ++k) out[k] = Apply32<R>(d[k], pixels[k]);
    std::memcpy(d, out, sizeof out);
#endif
}

// A 1-bit source is read a byte at a time, most significant bit first: the part of a
// byte before the first whole one, then 8 pixels per source byte (from the table of
// expanded bytes, so that the 8 combine as one vector), then the rest.
template <Rop R>
void Rows32From1(Bitmap32& dst, const CopyArea& a, const Bitmap1& src) {
    const int w = a.To.Width();
    for (int y = 0; y < a.To.Height(); ++y) {
        std::uint32_t* d = dst.Row(a.To.Top + y) + a.To.Left;
        const std::uint8_t* m = src.Row(a.From.Y + y) + (a.From.X >> 3);
        int x = 0;
        if (const int phase = a.From.X & 7; phase != 0) {
            const unsigned byte = *m++;
            for (int k = phase; k < 8 && x < w; ++k, ++x) d[x] = Apply32<R>(d[x], MaskPixel(byte, k));
        }
        for (; w - x >= 8; x += 8) Combine8<R>(d + x, kExpanded.Pixels[*m++]);
        if (x < w) {
            const unsigned byte = *m;
            for (int k = 0; x < w; ++k, ++x) d[x] = Apply32<R>(d[x], MaskPixel(byte, k));
        }
    }
}

// One row of a masked picture: d = (d AND mask pixel) OR picture pixel, 8 pixels per mask
// byte where whole bytes lie in the area.
void MaskedRow(std::uint32_t* d, const std::uint8_t* m, const std::uint32_t* s, int phase, int w) {
    int x = 0;
    if (phase != 0) {
        const unsigned byte = *m++;
        for (int k = phase; k < 8 && x < w; ++k, ++x) d[x] = (d[x] & MaskPixel(byte, k)) | s[x];
    }
    for (; w - x >= 8; x += 8) {
        const std::uint32_t* pixels = kExpanded.Pixels[*m++];
#if defined(__SSE2__)
        for (int half = 0; half < 8; half += 4) {
            __m128i* at = reinterpret_cast<__m128i*>(d + x + half);
            const __m128i mask = _mm_load_si128(reinterpret_cast<const __m128i*>(pixels + half));
            const __m128i picture = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x + half));
            _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(at), mask), picture));
        }
#else
        for (int k = 0; k < 8; ++k) d[x + k] = (d[x + k] & pixels[k]) | s[x + k];
#endif
    }
    if (x < w) {
        const unsigned byte = *m;
        for (int k = 0; x < w; ++k, ++x) d[x] = (d[x] & MaskPixel(byte, k)) | s[x];
    }
}

template <Rop R>
void Rows32From8(Bitmap32& dst, const CopyArea& a, const Bitmap8& src) {
    const int w = a.To.Width();
    const std::array<std::uint32_t, 256>& palette = src.Palette();
    for (int y = 0; y < a.To.Height(); ++y) {
        std::uint32_t* d = dst.Row(a.To.Top + y) + a.To.Left;
        const std::uint8_t* s = src.Row(a.From.Y + y) + a.From.X;
        for (int x = 0; x < w; ++x) d[x] = Apply32<R>(d[x], palette[s[x]] & 0x00FFFFFFu);
    }
}

template <Rop R>
void Rows8From8(Bitmap8& dst, const CopyArea& a, const Bitmap8& src) {
    const int w = a.To.Width();
    for (int y = 0; y < a.To.Height(); ++y) {
        std::uint8_t* d = dst.Row(a.To.Top + y) + a.To.Left;
        const std::uint8_t* s = src.Row(a.From.Y + y) + a.From.X;
        if constexpr (R == Rop::SrcCopy) {
            std::memcpy(d, s, std::size_t(w));
        } else {
            for (int x = 0; x < w; ++x) d[x] = Apply8<R>(d[x], s[x]);
        }
    }
}

// The source area as a bitmap of its own, for copies within one bitmap.
template <typename B>
B AreaCopy(const B& src, const CopyArea& a) {
    std::optional<B> tmp = B::Create(a.To.Width(), a.To.Height());
    if (!tmp) throw std::bad_alloc();  // smaller than src, so only memory can be short
    Copy(*tmp, {0, 0}, src, Rect::FromSize(a.From.X, a.From.Y, a.To.Width(), a.To.Height()),
         Rop::SrcCopy);
    return std::move(*tmp);
}

}  // namespace

void Copy(Bitmap32& dst, Point to, const Bitmap32& src, Rect from, Rop rop, const Rect* clip) {
    const std::optional<CopyArea> a = detail::ClipCopy(dst.Bounds(), to, src.Bounds(), from, clip);
    if (!a) return;
    if (&dst == &src && Overlaps(*a)) {
        const Bitmap32 tmp = AreaCopy(src, *a);
        Copy(dst, {a->To.Left, a->To.Top}, tmp, tmp.Bounds(), rop);
        return;
    }
    detail::Dispatch(rop, [&](auto r) { Rows32From32<decltype(r)::value>(dst, *a, src); });
}

void Copy(Bitmap32& dst, Point to, const Bitmap1& src, Rect from, Rop rop, const Rect* clip) {
    const std::optional<CopyArea> a = detail::ClipCopy(dst.Bounds(), to, src.Bounds(), from, clip);
    if (!a) return;
    detail::Dispatch(rop, [&](auto r) { Rows32From1<decltype(r)::value>(dst, *a, src); });
}

void CopyMasked(Bitmap32& dst, Point to, const Bitmap1& mask, const Bitmap32& picture, Rect from,
                const Rect* clip) {
    if (mask.Width() != picture.Width() || mask.Height() != picture.Height() || &dst == &picture) {
        Copy(dst, to, mask, from, Rop::SrcAnd, clip);
        Copy(dst, to, picture, from, Rop::SrcPaint, clip);
        return;
    }
    const std::optional<CopyArea> a =
        detail::ClipCopy(dst.Bounds(), to, picture.Bounds(), from, clip);
    if (!a) return;
    const int w = a->To.Width(), h = a->To.Height();
    const std::size_t rowBytes = std::size_t(w) * sizeof(std::uint32_t);
    for (int y = 0; y < h && y < kPrefetchRows; ++y)
        PrefetchRow(picture.Row(a->From.Y + y) + a->From.X, rowBytes);
    for (int y = 0; y < h; ++y) {
        if (y + kPrefetchRows < h)
            PrefetchRow(picture.Row(a->From.Y + y + kPrefetchRows) + a->From.X, rowBytes);
        MaskedRow(dst.Row(a->To.Top + y) + a->To.Left, mask.Row(a->From.Y + y) + (a->From.X >> 3),
                  picture.Row(a->From.Y + y) + a->From.X, a->From.X & 7, w);
    }
}

void Copy(Bitmap32& dst, Point to, const Bitmap8& src, Rect from, Rop rop, const Rect* clip) {
    const std::optional<CopyArea> a = detail::ClipCopy(dst.Bounds(), to, src.Bounds(), from, clip);
    if (!a) return;
    detail::Dispatch(rop, [&](auto r) { Rows32From8<decltype(r)::value>(dst, *a, src); });
}

void Copy(Bitmap8& dst, Point to, const Bitmap8& src, Rect from, Rop rop, const Rect* clip) {
    const std::optional<CopyArea> a = detail::ClipCopy(dst.Bounds(), to, src.Bounds(), from, clip);
    if (!a) return;
    if (&dst == &src && Overlaps(*a)) {
        const Bitmap8 tmp = AreaCopy(src, *a);
        Copy(dst, {a->To.Left, a->To.Top}, tmp, tmp.Bounds(), rop);
        return;
    }
    detail::Dispatch(rop, [&](auto r) { Rows8From8<decltype(r)::value>(dst, *a, src); });
}

}  // namespace gfx
