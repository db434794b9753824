// picture/fs_dither.cpp — Floyd-Steinberg mapping to the chosen palette; see fs_dither.h.
//
// Follows libjpeg's arithmetic (Independent JPEG Group) so that the picture is the same:
// the candidate test for a block of cells and the incremental distances within it are its
// own, in the same order, so that ties go to the same palette entry.
#include "picture/fs_dither.h"

#include <algorithm>
#include <cstdint>

namespace picture::detail {
namespace {

constexpr int kScaleRed = 2, kScaleGreen = 3, kScaleBlue = 1;
// A block of cells filled at once: 1/8 of the cells along each axis.
constexpr int kBlockLogRed = 2, kBlockLogGreen = 3, kBlockLogBlue = 2;
constexpr int kBlockRed = 1 << kBlockLogRed, kBlockGreen = 1 << kBlockLogGreen,
              kBlockBlue = 1 << kBlockLogBlue;
constexpr int kBlockShiftRed = kShiftRed + kBlockLogRed;
constexpr int kBlockShiftGreen = kShiftGreen + kBlockLogGreen;
constexpr int kBlockShiftBlue = kShiftBlue + kBlockLogBlue;
constexpr long kFar = 0x7FFFFFFFL;

// The squared scaled distances from `value` to the nearest and farthest points of the
// range [lo, hi] along one axis (`centre` decides which end is farther).
void AxisDistances(int value, int lo, int hi, int centre, int scale, long& nearest, long& farthest) {
    long t;
    if (value < lo) {
        t = long(value - lo) * scale; nearest += t * t;
        t = long(value - hi) * scale; farthest += t * t;
    } else if (value > hi) {
        t = long(value - hi) * scale; nearest += t * t;
        t = long(value - lo) * scale; farthest += t * t;
    } else {
        t = long(value <= centre ? value - hi : value - lo) * scale;
        farthest += t * t;
    }
}

// The palette entries that can be nearest to some cell of the block whose first cell's
// centre is (r0, g0, b0): those no farther from the block than the smallest of the
// entries' largest distances to it.
int CandidateColours(const ColourMap& map, int r0, int g0, int b0, std::uint8_t* list) {
    const int r1 = r0 + ((1 << kBlockShiftRed) - (1 << kShiftRed));
    const int g1 = g0 + ((1 << kBlockShiftGreen) - (1 << kShiftGreen));
    const int b1 = b0 + ((1 << kBlockShiftBlue) - (1 << kShiftBlue));
    long minDist[256];
    long bestFar = kFar;
    for (int i = 0; i < map.Count; ++i) {
        long nearest = 0, farthest = 0;
        AxisDistances(map.Red[i], r0, r1, (r0 + r1) >> 1, kScaleRed, nearest, farthest);
        AxisDistances(map.Green[i], g0, g1, (g0 + g1) >> 1, kScaleGreen, nearest, farthest);
        AxisDistances(map.Blue[i], b0, b1, (b0 + b1) >> 1, kScaleBlue, nearest, farthest);
        minDist[i] = nearest;
        bestFar = std::min(bestFar, farthest);
    }
    int n = 0;
    for (int i = 0; i < map.Count; ++i)
        if (minDist[i] <= bestFar) list[n++] = std::uint8_t(i);
    return n;
}

// For every cell of the block the nearest candidate (the first found of equal ones), by
// distances stepped from cell to cell.
void NearestInBlock(const ColourMap& map, int r0, int g0, int b0, const std::uint8_t* list,
                    int count, std::uint8_t* best) {
    constexpr int kCells = kBlockRed * kBlockGreen * kBlockBlue;
    constexpr long kStepR = (1 << kShiftRed) * kScaleRed;
    constexpr long kStepG = (1 << kShiftGreen) * kScaleGreen;
    constexpr long kStepB = (1 << kShiftBlue) * kScaleBlue;
    long bestDist[kCells];
    std::fill(bestDist, bestDist + kCells, kFar);
    for (int i = 0; i < count; ++i) {
        const int colour = list[i];
        long incR = long(r0 - map.Red[colour]) * kScaleRed;
        long incG = long(g0 - map.Green[colour]) * kScaleGreen;
        long incB = long(b0 - map.Blue[colour]) * kScaleBlue;
        long distR = incR * incR + incG * incG + incB * incB;
        incR = incR * (2 * kStepR) + kStepR * kStepR;
        incG = incG * (2 * kStepG) + kStepG * kStepG;
        incB = incB * (2 * kStepB) + kStepB * kStepB;
        int cell = 0;
        long xxR = incR;
        for (int ir = 0; ir < kBlockRed; ++ir) {
            long distG = distR, xxG = incG;
            for (int ig = 0; ig < kBlockGreen; ++ig) {
                long distB = distG, xxB = incB;
                for (int ib = 0; ib < kBlockBlue; ++ib, ++cell) {
                    if (distB < bestDist[cell]) {
                        bestDist[cell] = distB;
                        best[cell] = std::uint8_t(colour);
                    }
                    distB += xxB;
                    xxB += 2 * kStepB * kStepB;
                }
                distG += xxG;
                xxG += 2 * kStepG * kStepG;
            }
            distR += xxR;
            xxR += 2 * kStepR * kStepR;
        }
    }
}

// Errors pass 1:1 up to 16, 1:2 up to 48, and stop at 32 beyond.
void FillLimitCurve(int* table) {
    int out = 0, in = 0;
    for (; in < 16; ++in, ++out) table[in] = out, table[-in] = -out;
    for (; in < 48; ++in, out += (in & 1) ? 0 : 1) table[in] = out, table[-in] = -out;
    for (; in <= 255; ++in) table[in] = out, table[-in] = -out;
}

inline int ClampSample(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

}  // namespace

FsDitherer::FsDitherer(const ColourMap& map, ColourCells& cache, int width)
    : FMap(map), FCache(cache), FWidth(width), FErrors(std::size_t(width + 2) * 3, 0) {
    FCache.Clear();
    FillLimitCurve(FLimit + 255);
}

void FsDitherer::FillBlock(int r, int g, int b) {
    r >>= kBlockLogRed;
    g >>= kBlockLogGreen;
    b >>= kBlockLogBlue;
    // The centre of the block's first cell, in sample units.
    const int r0 = (r << kBlockShiftRed) + ((1 << kShiftRed) >> 1);
    const int g0 = (g << kBlockShiftGreen) + ((1 << kShiftGreen) >> 1);
    const int b0 = (b << kBlockShiftBlue) + ((1 << kShiftBlue) >> 1);
    std::uint8_t list[256];
    const int count = CandidateColours(FMap, r0, g0, b0, list);
    std::uint8_t best[kBlockRed * kBlockGreen * kBlockBlue] = {};
    NearestInBlock(FMap, r0, g0, b0, list, count, best);
    const std::uint8_t* from = best;
    for (int ir = 0; ir < kBlockRed; ++ir)
        for (int ig = 0; ig < kBlockGreen; ++ig)
            for (int ib = 0; ib < kBlockBlue; ++ib)
                FCache.At((r << kBlockLogRed) + ir, (g << kBlockLogGreen) + ig,
                          (b << kBlockLogBlue) + ib) = std::uint16_t(*from++ + 1);
}

int FsDitherer::Nearest(int r, int g, int b) {
    std::uint16_t& cell = FCache.At(r, g, b);
    if (cell == 0) FillBlock(r, g, b);
    return cell - 1;
}

void FsDitherer::DitherRow(const std::uint8_t* rgb, std::uint8_t* out) {
    const int width = FWidth;
    int step, err;  // err: index of the carried errors of the column before the current one
    if (FOddRow) {
        rgb += (width - 1) * 3;
        out += width - 1;
        step = -1;
        err = (width + 1) * 3;
    } else {
        step = 1;
        err = 0;
    }
    FOddRow = !FOddRow;
    const int step3 = step * 3;
    const std::uint8_t* map[3] = {FMap.Red.data(), FMap.Green.data(), FMap.Blue.data()};
    int cur[3] = {0, 0, 0};       // error carried from the previous pixel of this row
    int below[3] = {0, 0, 0};     // error for the pixel below the current one
    int belowPrev[3] = {0, 0, 0}; // error for the pixel below the previous one
    std::int16_t* errors = FErrors.data();
    for (int col = width; col > 0; --col) {
        int v[3];
        for (int c = 0; c < 3; ++c) {
            const int e = (cur[c] + errors[err + step3 + c] + 8) >> 4;  // rounds down
            v[c] = ClampSample(FLimit[e + 255] + rgb[c]);
        }
        const int index = Nearest(v[0] >> kShiftRed, v[1] >> kShiftGreen, v[2] >> kShiftBlue);
        *out = std::uint8_t(index);
        for (int c = 0; c < 3; ++c) {
            const int e = v[c] - map[c][index];
            errors[err + c] = std::int16_t(belowPrev[c] + e * 3);
            belowPrev[c] = below[c] + e * 5;
            below[c] = e;
            cur[c] = e * 7;
        }
        rgb += step3;
        out += step;
        err += step3;
    }
    for (int c = 0; c < 3; ++c) errors[err + c] = std::int16_t(belowPrev[c]);
}

}  // namespace picture::detail
