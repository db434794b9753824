// picture/colour_rows.cpp — upsampling and colour conversion; see colour_rows.h.
//
// Follows libjpeg's arithmetic (Independent JPEG Group) so that the picture is the same.
#include "picture/colour_rows.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace picture::detail {
namespace {

constexpr int kScaleBits = 16;
constexpr std::int32_t kOneHalf = std::int32_t(1) << (kScaleBits - 1);
constexpr std::int32_t Fix(double x) { return std::int32_t(x * (1L << kScaleBits) + 0.5); }

// Cr to red and Cb to blue as whole samples; Cb and Cr to green still scaled, with the
// rounding half in the Cb part.
struct ConversionTables {
    int CrRed[256], CbBlue[256];
    std::int32_t CrGreen[256], CbGreen[256];
    std::uint8_t Range[3 * 256];  // sample + 256 limited to 0..255
    ConversionTables() {
        for (int i = 0; i < 3 * 256; ++i) Range[i] = std::uint8_t(std::clamp(i - 256, 0, 255));
        for (int i = 0, x = -128; i < 256; ++i, ++x) {
            CrRed[i] = int((Fix(1.40200) * x + kOneHalf) >> kScaleBits);
            CbBlue[i] = int((Fix(1.77200) * x + kOneHalf) >> kScaleBits);
            CrGreen[i] = -Fix(0.71414) * x;
            CbGreen[i] = -Fix(0.34414) * x + kOneHalf;
        }
    }
};

const ConversionTables& Tables() {
    static const ConversionTables tables;
    return tables;
}

struct Pixel {
    std::uint8_t Red, Green, Blue;
};

Pixel ConvertPixel(const ConversionTables& t, int l, int b, int r) {
    return {t.Range[256 + l + t.CrRed[r]],
            t.Range[256 + l + int((t.CbGreen[b] + t.CrGreen[r]) >> kScaleBits)],
            t.Range[256 + l + t.CbBlue[b]]};
}

// Where sixteen converted pixels go: interleaved red, green, blue bytes, or three rows.
struct RgbStore {
    std::uint8_t* Rgb;
};
struct ApartStore {
    std::uint8_t *Red, *Green, *Blue;
};

#if defined(__SSE2__)
// The tables' arithmetic in 16-bit lanes, eight pixels at a time, with the same results
// for every Y, Cb, Cr (checked over all of them): each scaled factor is split into a whole
// part added as it is and a fraction below one half taken by a high multiply, the way that
// rounds as the tables round. Red: 1.402 = 1 + 26345/65536. Blue: 1.772 = 2 - 14942/65536.
// Green: -0.71414 = 18734/65536 - 1, beside -0.34414 = -22554/65536, summed in 32 bits.
struct Lanes {
    __m128i Red, Green, Blue;
};

// round(x * k / 65536) for x = twice / 2: the high product of 2x, plus one, halved.
__m128i ScaledHalf(__m128i twice, short k) {
    return _mm_srai_epi16(_mm_add_epi16(_mm_mulhi_epi16(twice, _mm_set1_epi16(k)),
                                        _mm_set1_epi16(1)), 1);
}

Lanes ConvertEight(__m128i l, __m128i cb, __m128i cr) {
    const __m128i b = _mm_sub_epi16(cb, _mm_set1_epi16(128));
    const __m128i r = _mm_sub_epi16(cr, _mm_set1_epi16(128));
    const __m128i b2 = _mm_add_epi16(b, b), r2 = _mm_add_epi16(r, r);
    const __m128i greenFactors = _mm_set1_epi32(std::int32_t(std::uint32_t(18734) << 16 |
                                                             std::uint16_t(-22554)));
    const __m128i half = _mm_set1_epi32(kOneHalf);
    const __m128i low = _mm_madd_epi16(_mm_unpacklo_epi16(b, r), greenFactors);
    const __m128i high = _mm_madd_epi16(_mm_unpackhi_epi16(b, r), greenFactors);
    const __m128i green = _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(low, half), kScaleBits),
                                          _mm_srai_epi32(_mm_add_epi32(high, half), kScaleBits));
    return {_mm_add_epi16(_mm_add_epi16(l, r), ScaledHalf(r2, 26345)),
            _mm_sub_epi16(_mm_add_epi16(l, green), r),
            _mm_add_epi16(_mm_add_epi16(l, b2), ScaledHalf(b2, -14942))};
}

void Store(const RgbStore& to, int x, __m128i red, __m128i green, __m128i blue) {
    // Pixels as four bytes (red, green, blue, 0), each written three bytes on from the last
    // so that the next one's red overwrites the 0: this writes one byte past the sixteenth
    // pixel, which the caller's bound keeps inside the row.
    const __m128i zero = _mm_setzero_si128();
    const __m128i rg[2] = {_mm_unpacklo_epi8(red, green), _mm_unpackhi_epi8(red, green)};
    const __m128i bz[2] = {_mm_unpacklo_epi8(blue, zero), _mm_unpackhi_epi8(blue, zero)};
    std::uint8_t* out = to.Rgb + 3 * std::size_t(x);
    for (int half = 0; half < 2; ++half) {
        const __m128i quads[2] = {_mm_unpacklo_epi16(rg[half], bz[half]),
                                  _mm_unpackhi_epi16(rg[half], bz[half])};
        for (const __m128i& q : quads) {
            alignas(16) std::uint32_t pixels[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(pixels), q);
            for (const std::uint32_t& p : pixels) {
                std::memcpy(out, &p, 4);
                out += 3;
            }
        }
    }
}

void Store(const ApartStore& to, int x, __m128i red, __m128i green, __m128i blue) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to.Red + x), red);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to.Green + x), green);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to.Blue + x), blue);
}

__m128i Load16(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Converts sixteen pixels at a time while a pixel is left after them (the interleaved
// store's spare byte stays in the row); returns how many pixels were converted.
template <typename To>
int ConvertBlocks(const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr,
                  int width, const To& to) {
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 16 < width; x += 16) {
        const __m128i l = Load16(luma + x), b = Load16(cb + x), r = Load16(cr + x);
        const Lanes lo = ConvertEight(_mm_unpacklo_epi8(l, zero), _mm_unpacklo_epi8(b, zero),
                                      _mm_unpacklo_epi8(r, zero));
        const Lanes hi = ConvertEight(_mm_unpackhi_epi8(l, zero), _mm_unpackhi_epi8(b, zero),
                                      _mm_unpackhi_epi8(r, zero));
        // Saturation to 0..255 is the tables' range limit.
        Store(to, x, _mm_packus_epi16(lo.Red, hi.Red), _mm_packus_epi16(lo.Green, hi.Green),
              _mm_packus_epi16(lo.Blue, hi.Blue));
    }
    return x;
}
#else
template <typename To>
int ConvertBlocks(const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, int, const To&) {
    return 0;  // every pixel by the tables
}
#endif

#if defined(__SSE2__)
// Samples j..j+7 as eight 16-bit lanes.
__m128i LoadEight(const std::uint8_t* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                             _mm_setzero_si128());
}
__m128i LoadEight(const std::uint16_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The pairs of Widen below from sample 1 on, eight samples at a time while the block's
// right neighbours are inside the row; returns the first sample not done. Every sum fits
// in 16 bits: four samples of at most 1020 and a bias.
template <typename T>
int WidenBlocks(const T* in, int n, int shift, int biasLeft, int biasRight, std::uint8_t* out) {
    const __m128i count = _mm_cvtsi32_si128(shift);
    const __m128i left = _mm_set1_epi16(short(biasLeft)), right = _mm_set1_epi16(short(biasRight));
    int j = 1;
    for (; j + 8 < n; j += 8) {
        const __m128i here = LoadEight(in + j);
        const __m128i three = _mm_add_epi16(here, _mm_add_epi16(here, here));
        const __m128i even =
            _mm_srl_epi16(_mm_add_epi16(_mm_add_epi16(three, LoadEight(in + j - 1)), left), count);
        const __m128i odd =
            _mm_srl_epi16(_mm_add_epi16(_mm_add_epi16(three, LoadEight(in + j + 1)), right), count);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * j),
                         _mm_unpacklo_epi8(_mm_packus_epi16(even, even), _mm_packus_epi16(odd, odd)));
    }
    return j;
}
#else
template <typename T>
int WidenBlocks(const T*, int, int, int, int, std::uint8_t*) {
    return 1;  // every pair one by one
}
#endif

// Horizontal doubling of `n` samples (or vertical sums): the nearer sample weighs 3/4,
// rounding alternately down and up; the first and last samples stand for their missing
// neighbours.
template <typename T>
void Widen(const T* in, int n, int shift, int biasLeft, int biasRight, std::uint8_t* out) {
    const auto pair = [&](int j, int left, int right) {
        const int here = int(in[j]) * 3;
        out[2 * j] = std::uint8_t((here + left + biasLeft) >> shift);
        out[2 * j + 1] = std::uint8_t((here + right + biasRight) >> shift);
    };
    pair(0, in[0], in[n > 1 ? 1 : 0]);
    for (int j = WidenBlocks(in, n, shift, biasLeft, biasRight, out); j + 1 < n; ++j)
        pair(j, in[j - 1], in[j + 1]);
    if (n > 1) pair(n - 1, in[n - 2], in[n - 1]);
}

}  // namespace

ColourRows::ColourRows(PlaneView y, PlaneView cb, PlaneView cr, ChromaLayout layout, int width)
    : FY(y), FCb(cb), FCr(cr), FLayout(layout), FWidth(width) {
    // libjpeg smooths a widened plane only when it is more than two samples across; the
    // 1 x 2 filter it always applies.
    const bool wide = layout == ChromaLayout::Wide || layout == ChromaLayout::WideTall;
    FSmooth = !wide || cb.Columns > 2;
    const std::size_t n = std::size_t(std::max(width, 2 * cb.Columns)) + 2;
    FCbRow.resize(n);
    FCrRow.resize(n);
    FSums.resize(std::size_t(cb.Columns) + 1);
    Tables();
}

int ColourRows::LastChromaRowFor(int y) const {
    switch (FLayout) {
    case ChromaLayout::Tall:
    case ChromaLayout::WideTall:
        if (!FSmooth) return y / 2;
        return std::min(y / 2 + (y & 1), FCb.Rows - 1);
    default: return y;
    }
}

int ColourRows::ChromaRowsDoneAfter(int y) const {
    switch (FLayout) {
    case ChromaLayout::Tall:
    case ChromaLayout::WideTall: return std::max(0, (y + 1) / 2 - 1);
    default: return y + 1;
    }
}

void ColourRows::UpsampleChroma(const PlaneView& plane, int y, std::uint8_t* out) {
    const int n = plane.Columns;
    switch (FLayout) {
    case ChromaLayout::Full: std::copy_n(plane.Row(y), FWidth, out); return;
    case ChromaLayout::Wide:
        if (FSmooth) {
            Widen(plane.Row(y), n, 2, 1, 2, out);
        } else {
            for (int x = 0; x < FWidth; ++x) out[x] = plane.Row(y)[x / 2];
        }
        return;
    case ChromaLayout::Tall:
    case ChromaLayout::WideTall: break;
    }
    const int row = y / 2;
    if (!FSmooth) {  // narrow 2 x 2: each sample repeated across and down
        for (int x = 0; x < FWidth; ++x) out[x] = plane.Row(row)[x / 2];
        return;
    }
    // The nearer row weighs 3/4: the row above for an even output row, below for an odd
    // one, the first and last rows standing for the missing ones beyond.
    const bool upper = (y & 1) == 0;
    const int other = upper ? std::max(row - 1, 0) : std::min(row + 1, plane.Rows - 1);
    const std::uint8_t* near = plane.Row(row);
    const std::uint8_t* far = plane.Row(other);
    if (FLayout == ChromaLayout::Tall) {
        const int bias = upper ? 1 : 2;
        for (int x = 0; x < FWidth; ++x) out[x] = std::uint8_t((near[x] * 3 + far[x] + bias) >> 2);
        return;
    }
    std::uint16_t* sums = FSums.data();
    for (int j = 0; j < n; ++j) sums[j] = std::uint16_t(near[j] * 3 + far[j]);
    Widen(sums, n, 4, 8, 7, out);
}

const std::uint8_t* ColourRows::ChromaRows(int y) {
    UpsampleChroma(FCb, y, FCbRow.data());
    UpsampleChroma(FCr, y, FCrRow.data());
    return FY.Row(y);
}

void ColourRows::Convert(int y, std::uint8_t* rgb) {
    const std::uint8_t* luma = ChromaRows(y);
    const int done = ConvertBlocks(luma, FCbRow.data(), FCrRow.data(), FWidth, RgbStore{rgb});
    const ConversionTables& t = Tables();
    for (int x = done; x < FWidth; ++x) {
        const Pixel p = ConvertPixel(t, luma[x], FCbRow[std::size_t(x)], FCrRow[std::size_t(x)]);
        rgb[3 * x] = p.Red;
        rgb[3 * x + 1] = p.Green;
        rgb[3 * x + 2] = p.Blue;
    }
}

void ColourRows::ConvertApart(int y, std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue) {
    const std::uint8_t* luma = ChromaRows(y);
    const int done =
        ConvertBlocks(luma, FCbRow.data(), FCrRow.data(), FWidth, ApartStore{red, green, blue});
    const ConversionTables& t = Tables();
    for (int x = done; x < FWidth; ++x) {
        const Pixel p = ConvertPixel(t, luma[x], FCbRow[std::size_t(x)], FCrRow[std::size_t(x)]);
        red[x] = p.Red;
        green[x] = p.Green;
        blue[x] = p.Blue;
    }
}

}  // namespace picture::detail
