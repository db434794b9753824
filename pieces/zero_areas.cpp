// pieces/zero_areas.cpp — run-based labelling of the 0 areas of a cut map.
#include "pieces/zero_areas.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Appends the runs of 0 bytes of one row (x0, x1 inclusive) through `add`.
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
        for (int k = 0; k < 16; ++k) {
            const bool isZero = (z >> k) & 1u;
            if (isZero && start < 0) start = x + k;
            else if (!isZero && start >= 0) add(start, x + k - 1), start = -1;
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

bool TZeroAreas::Find(const std::uint8_t* map, int w, int h, std::size_t maxRuns) {
    FRuns.clear();
    FParent.clear();
    FRowStart.assign(std::size_t(h) + 1, 0);
    bool tooMany = false;
    for (int y = 0; y < h && !tooMany; ++y) {
        FRowStart[std::size_t(y)] = FRuns.size();
        const std::size_t above = y > 0 ? FRowStart[std::size_t(y) - 1] : 0;
        const std::size_t aboveEnd = FRuns.size();
        std::size_t j = above;
        RowRuns(map + std::size_t(y) * w, w, [&](int x0, int x1) {
            if (FRuns.size() >= maxRuns) {
                tooMany = true;
                return;
            }
            const int self = int(FRuns.size());
            FRuns.push_back({x0, x1});
            FParent.push_back(self);
            // Runs of the row above that share an x with this one are 4-connected to it.
            while (j < aboveEnd && FRuns[j].X1 < x0) ++j;
            for (std::size_t k = j; k < aboveEnd && FRuns[k].X0 <= x1; ++k) {
                const int a = Root(self), b = Root(int(k));
                if (a != b) FParent[std::size_t(std::max(a, b))] = std::min(a, b);
            }
        });
    }
    if (tooMany) {
        FRuns.clear();
        FParent.clear();
        FRowStart.clear();
        return false;
    }
    FRowStart[std::size_t(h)] = FRuns.size();
    FBoxes.assign(FRuns.size(), gfx::Rect{w, h, -1, -1});
    FValues.assign(FRuns.size(), 0);
    for (int y = 0; y < h; ++y)
        for (std::size_t r = FRowStart[std::size_t(y)]; r < FRowStart[std::size_t(y) + 1]; ++r) {
            const int area = Root(int(r));
            FParent[r] = area;  // every run now points straight at its area
            gfx::Rect& box = FBoxes[std::size_t(area)];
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

void TZeroAreas::Write(std::uint8_t* map, int w) const {
    const int h = int(FRowStart.size()) - 1;
    for (int y = 0; y < h; ++y)
        for (std::size_t r = FRowStart[std::size_t(y)]; r < FRowStart[std::size_t(y) + 1]; ++r)
            if (const std::uint8_t v = FValues[std::size_t(FParent[r])]; v != 0)
                std::memset(map + std::size_t(y) * w + FRuns[r].X0, v,
                            std::size_t(FRuns[r].X1 - FRuns[r].X0 + 1));
}
