// picture/colour_rows.cpp — upsampling and colour conversion; see colour_rows.h.
//
// Follows libjpeg's arithmetic (Independent JPEG Group) so that the picture is the same.
#include "picture/colour_rows.h"

#include <algorithm>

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
    for (int j = 1; j + 1 < n; ++j) pair(j, in[j - 1], in[j + 1]);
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
    int* sums = FSums.data();
    for (int j = 0; j < n; ++j) sums[j] = near[j] * 3 + far[j];
    Widen(sums, n, 4, 8, 7, out);
}

void ColourRows::Convert(int y, std::uint8_t* rgb) {
    UpsampleChroma(FCb, y, FCbRow.data());
    UpsampleChroma(FCr, y, FCrRow.data());
    const ConversionTables& t = Tables();
    const std::uint8_t* luma = FY.Row(y);
    const std::uint8_t* cb = FCbRow.data();
    const std::uint8_t* cr = FCrRow.data();
    for (int x = 0; x < FWidth; ++x, rgb += 3) {
        const int l = luma[x], b = cb[x], r = cr[x];
        rgb[0] = t.Range[256 + l + t.CrRed[r]];
        rgb[1] = t.Range[256 + l + int((t.CbGreen[b] + t.CrGreen[r]) >> kScaleBits)];
        rgb[2] = t.Range[256 + l + t.CbBlue[b]];
    }
}

}  // namespace picture::detail
