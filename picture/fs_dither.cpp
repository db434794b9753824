// picture/fs_dither.cpp — Floyd-Steinberg mapping to the chosen palette; see fs_dither.h.
//
// Follows libjpeg's arithmetic (Independent JPEG Group) so that the picture is the same:
// the candidate test for a block of cells and the incremental distances within it are its
// own, in the same order, so that ties go to the same palette entry.
#include "picture/fs_dither.h"

#include <algorithm>
#include <cstdint>
#include <memory>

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

// The walk's samples, errors and offsets are 64-bit, so that no sign extension lies on the
// path from one pixel's error to the next pixel's entry.
using Value = std::ptrdiff_t;

inline Value ClampSample(Value v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// One component's share of a pixel's error: three sixteenths for the pixel below and
// behind go into the row of carried errors, five and one wait in `belowPrev` and `below`
// for the next column, and seven go on to the next pixel of this row (with the eight
// that round its sum of sixteenths).
inline void SpreadError(Value e, std::int16_t& carried, Value& belowPrev, Value& below,
                        Value& cur) {
    carried = std::int16_t(belowPrev + e * 3);
    belowPrev = below + e * 5;
    below = e;
    cur = e * 7 + 8;
}

}  // namespace

FsDitherer::FsDitherer(const ColourMap& map, int width)
    : FMap(map), FWidth(width), FErrors(std::size_t(width + 2) * 3, 0),
      FNearest(std::make_unique_for_overwrite<Entry[]>(kCellCount)),
      FWide(std::make_unique_for_overwrite<Entry[]>(kWideCount)) {
    // The sum of sixteenths stays within -4072..4088: the error is at most 255 either way,
    // 7 of it from the previous pixel and 1 + 5 + 3 from the row, and the eight that round.
    int curve[511];
    FillLimitCurve(curve + 255);
    for (int sum = -4096; sum < 4096; ++sum)
        FLimit[sum + 4096] = std::int8_t(curve[255 + std::clamp(sum >> 4, -255, 255)]);
}

// The cells of block (r, g, b), in blocks along each axis.
void FsDitherer::FillBlock(int r, int g, int b) {
    FFilled[BlockIndex(r, g, b)] = true;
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
            for (int ib = 0; ib < kBlockBlue; ++ib) {
                const int index = *from++;
                FNearest[ColourCells::Index((r << kBlockLogRed) + ir, (g << kBlockLogGreen) + ig,
                                            (b << kBlockLogBlue) + ib)] =
                    Entry{std::uint8_t(index), FMap.Red[index], FMap.Green[index], FMap.Blue[index]};
            }
}

// Wide block (r, g, b): its cells lie 4 red, 8 green and 4 blue cells beyond the cache's.
void FsDitherer::FillWideBlock(int r, int g, int b) {
    FWideFilled[WideBlockIndex(r, g, b)] = true;
    for (int wr = r * kBlockRed; wr < (r + 1) * kBlockRed; ++wr)
        for (int wg = g * kBlockGreen; wg < (g + 1) * kBlockGreen; ++wg)
            for (int wb = b * kBlockBlue; wb < (b + 1) * kBlockBlue; ++wb) {
                const int cr = std::clamp(wr - kBlockRed, 0, kCellsRed - 1);
                const int cg = std::clamp(wg - kBlockGreen, 0, kCellsGreen - 1);
                const int cb = std::clamp(wb - kBlockBlue, 0, kCellsBlue - 1);
                const int br = cr >> kBlockLogRed, bg = cg >> kBlockLogGreen, bb = cb >> kBlockLogBlue;
                if (!FFilled[BlockIndex(br, bg, bb)]) FillBlock(br, bg, bb);
                FWide[std::size_t(wr) * kWideStrideRed + std::size_t(wg) * kWideStrideGreen +
                      std::size_t(wb)] = FNearest[ColourCells::Index(cr, cg, cb)];
            }
}

void FsDitherer::DitherRow(const std::uint8_t* rgb, std::uint8_t* out) {
    const int width = FWidth;
    int step;
    std::int16_t* errors;  // the carried errors of the column before the current one
    if (FOddRow) {
        rgb += (width - 1) * 3;
        out += width - 1;
        step = -1;
        errors = FErrors.data() + (width + 1) * 3;
    } else {
        step = 1;
        errors = FErrors.data();
    }
    FOddRow = !FOddRow;
    const Value step3 = step * 3;
    const std::int8_t* limit = FLimit + 4096;
    // The wide cache from sample -32 of each colour on: a sample x is in wide cell
    // (x >> 3) + 4 of red and blue and (x >> 2) + 8 of green, shifts rounding down.
    const Entry* wide = FWide.get() + std::size_t(kBlockRed) * kWideStrideRed +
                            std::size_t(kBlockGreen) * kWideStrideGreen + kBlockBlue;
    // The error from the previous pixel of this row, in sixteenths, with the eight that
    // round the sum folded in.
    Value cur0 = 8, cur1 = 8, cur2 = 8;
    Value below0 = 0, below1 = 0, below2 = 0;     // error for the pixel below the current one
    Value prev0 = 0, prev1 = 0, prev2 = 0;        // error for the pixel below the previous one
    for (int col = width; col > 0; --col) {
        // Sixteenths rounded down to whole samples and bent by the limit curve, in one look-up.
        const Value xr = limit[cur0 + errors[step3 + 0]] + Value(rgb[0]);
        const Value xg = limit[cur1 + errors[step3 + 1]] + Value(rgb[1]);
        const Value xb = limit[cur2 + errors[step3 + 2]] + Value(rgb[2]);
        const int br = int(xr >> kBlockShiftRed) + 1, bg = int(xg >> kBlockShiftGreen) + 1,
                  bb = int(xb >> kBlockShiftBlue) + 1;
        if (!FWideFilled[WideBlockIndex(br, bg, bb)]) [[unlikely]]
            FillWideBlock(br, bg, bb);
        // Signed offsets, the shifts rounding down: a cell before the first is negative here.
        const Entry& entry = wide[(xr >> kShiftRed) * kWideStrideRed +
                                      (xg >> kShiftGreen) * kWideStrideGreen + (xb >> kShiftBlue)];
        *out = entry.Index;
        SpreadError(ClampSample(xr) - Value(entry.Red), errors[0], prev0, below0, cur0);
        SpreadError(ClampSample(xg) - Value(entry.Green), errors[1], prev1, below1, cur1);
        SpreadError(ClampSample(xb) - Value(entry.Blue), errors[2], prev2, below2, cur2);
        rgb += step3;
        out += step;
        errors += step3;
    }
    errors[0] = std::int16_t(prev0);
    errors[1] = std::int16_t(prev1);
    errors[2] = std::int16_t(prev2);
}

}  // namespace picture::detail
