// pieces/zero_areas.cpp — run-based labelling of the 0 areas of a cut map.
#include "pieces/zero_areas.h"

#include "gfx/parallel.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Appends the runs of 0 bytes of one row (x0, x1 inclusive) through `add`. Whole groups
// of 16 bytes inside or between runs are passed over; in the others the run starts and
// ends are taken from the bit masks of the group.
template <class Add>
void RowRuns(const std::uint8_t* row, int w, Add add) {
    int x = 0, start = -1;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; x + 16 <= w; x += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const unsigned z = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)));
        if (z == 0xFFFFu && start >= 0) continue;  // inside a run
        if (z == 0 && start < 0) continue;         // between runs
        const unsigned before = (z << 1) | (start >= 0 ? 1u : 0u);  // bit k: pixel k - 1 is 0
        unsigned edges = ((z & ~before) | (~z & before)) & 0xFFFFu;  // starts and ends
        while (edges) {
            const int k = __builtin_ctz(edges);
            if (start < 0) start = x + k;
            else add(start, x + k - 1), start = -1;
            edges &= edges - 1;
        }
    }
#endif
    for (; x < w; ++x) {
        const bool isZero = row[x] == 0;
        if (isZero && start < 0) start = x;
        else if (!isZero && start >= 0) add(start, x - 1), start = -1;
    }
    if (start >= 0) add(start, w - 1);
}

}  // namespace

int TZeroAreas::Root(int run) {
    int root = run;
    while (FParent[std::size_t(root)] != root) root = FParent[std::size_t(root)];
    while (FParent[std::size_t(run)] != root) {
        const int next = FParent[std::size_t(run)];
        FParent[std::size_t(run)] = root;
        run = next;
    }
    return root;
}

// The runs are found in bands of rows on several processors (each band stops once it
// alone holds more than maxRuns) and laid out row by row, then joined with the rows above.
// Runs of the row above that share an x with a run of row y are 4-connected to it.
void TZeroAreas::JoinRow(int y) {
    std::size_t j = FRowStart[std::size_t(y) - 1];
    const std::size_t aboveEnd = FRowStart[std::size_t(y)];
    for (std::size_t self = aboveEnd; self < FRowStart[std::size_t(y) + 1]; ++self) {
        const int x0 = FRuns[self].X0, x1 = FRuns[self].X1;
        while (j < aboveEnd && FRuns[j].X1 < x0) ++j;
        for (std::size_t k = j; k < aboveEnd && FRuns[k].X0 <= x1; ++k) {
            const int a = Root(int(self)), b = Root(int(k));
            if (a != b) FParent[std::size_t(std::max(a, b))] = std::min(a, b);
        }
    }
}

bool TZeroAreas::Find(const std::uint8_t* map, int w, int h, std::size_t maxRuns) {
    FRuns.clear();
    FParent.clear();
    FRowStart.assign(std::size_t(h) + 1, 0);
    constexpr int kBandRows = 64;
    const int bands = (h + kBandRows - 1) / kBandRows;
    std::vector<std::vector<Run>> bandRuns(std::size_t(std::max(bands, 0)));
    gfx::ParallelFor(bands, [&](int band) {
        std::vector<Run>& runs = bandRuns[std::size_t(band)];
        const int y1 = std::min(h, (band + 1) * kBandRows);
        for (int y = band * kBandRows; y < y1 && runs.size() <= maxRuns; ++y) {
            FRowStart[std::size_t(y)] = runs.size();  // within the band, until laid out
            RowRuns(map + std::size_t(y) * w, w, [&runs](int x0, int x1) { runs.push_back({x0, x1}); });
        }
    });
    std::size_t total = 0;
    for (const std::vector<Run>& runs : bandRuns) total += runs.size();
    if (total > maxRuns) {
        FRowStart.clear();
        return false;
    }
    FRuns.reserve(total);
    for (int band = 0; band < bands; ++band) {
        const std::size_t offset = FRuns.size();
        const int y1 = std::min(h, (band + 1) * kBandRows);
        for (int y = band * kBandRows; y < y1; ++y) FRowStart[std::size_t(y)] += offset;
        FRuns.insert(FRuns.end(), bandRuns[std::size_t(band)].begin(), bandRuns[std::size_t(band)].end());
        std::vector<Run>().swap(bandRuns[std::size_t(band)]);
    }
    FRowStart[std::size_t(h)] = FRuns.size();
    FParent.resize(FRuns.size());
    for (std::size_t r = 0; r < FRuns.size(); ++r) FParent[r] = int(r);
    // A band's rows are joined within the band on several processors (a run's root is
    // always the first run of its area so far, so a band only touches its own runs), then
    // the first row of every band with the row above it. Either way an area's root is its
    // first run, whatever the order of the joins.
    gfx::ParallelFor(bands, [&](int band) {
        const int y1 = std::min(h, (band + 1) * kBandRows);
        for (int y = band * kBandRows + 1; y < y1; ++y) JoinRow(y);
    });
    for (int band = 1; band < bands; ++band) JoinRow(band * kBandRows);
    // Every run's parent comes before it, so one pass in order numbers the areas by their
    // first runs and gives every run the number of its area.
    std::size_t areas = 0;
    for (std::size_t r = 0; r < FRuns.size(); ++r) {
        const std::size_t parent = std::size_t(FParent[r]);
        FParent[r] = parent == r ? int(areas++) : FParent[parent];
    }
    FBoxes.assign(areas, gfx::Rect{w, h, -1, -1});
    FValues.assign(areas, 0);
    for (int y = 0; y < h; ++y)
        for (std::size_t r = FRowStart[std::size_t(y)]; r < FRowStart[std::size_t(y) + 1]; ++r) {
            gfx::Rect& box = FBoxes[std::size_t(FParent[r])];
            box.Left = std::min(box.Left, FRuns[r].X0);
            box.Right = std::max(box.Right, FRuns[r].X1);
            box.Top = std::min(box.Top, y);
            box.Bottom = std::max(box.Bottom, y);
        }
    return true;
}

int TZeroAreas::AreaAt(int x, int y) const {
    if (y < 0 || std::size_t(y) + 1 >= FRowStart.size()) return -1;
    const auto first = FRuns.begin() + std::ptrdiff_t(FRowStart[std::size_t(y)]);
    const auto last = FRuns.begin() + std::ptrdiff_t(FRowStart[std::size_t(y) + 1]);
    const auto it = std::upper_bound(first, last, x, [](int v, const Run& r) { return v < r.X0; });
    if (it == first) return -1;
    const Run& run = *(it - 1);
    if (x > run.X1) return -1;
    return FParent[std::size_t(it - 1 - FRuns.begin())];
}

// Runs of different rows are different pixels: bands of rows are written in parallel.
void TZeroAreas::Write(std::uint8_t* map, int w) const {
    const int h = int(FRowStart.size()) - 1;
    constexpr int kBandRows = 64;
    gfx::ParallelFor((h + kBandRows - 1) / kBandRows, [&](int band) {
        const int y1 = std::min(h, (band + 1) * kBandRows);
        for (int y = band * kBandRows; y < y1; ++y)
            for (std::size_t r = FRowStart[std::size_t(y)]; r < FRowStart[std::size_t(y) + 1]; ++r)
                if (const std::uint8_t v = FValues[std::size_t(FParent[r])]; v != 0)
                    std::memset(map + std::size_t(y) * w + FRuns[r].X0, v,
                                std::size_t(FRuns[r].X1 - FRuns[r].X0 + 1));
    });
}
