// pieces/cut.cpp — the cut: every piece boundary drawn into the cut map from the seed.
//
// Rows are walked top to bottom, pieces left to right. Each piece draws its own right
// and bottom edges (and its part of the picture border) with its region value, so two
// pieces that touch never share a value. The number and order of generator draws is
// fixed: a gift's pieces are reproduced only with exactly this sequence.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pieces/bezier.h"
#include "pieces/pieces.h"
#include "pieces/random.h"
#include "pieces/region_value.h"
#include "util/progress.h"
#include "util/wrap.h"

namespace {

// Control points are 16-bit values read as unsigned.
TCurvePoint P(int x, int y) {
    return {util::WrapU16(std::uint32_t(x)), util::WrapU16(std::uint32_t(y))};
}

void Section(TBezier& b, bool onCanvas, std::initializer_list<TCurvePoint> points) {
    if (onCanvas) b.PaintCurve(points.begin(), int(points.size()));
    else b.DrawCurve(points.begin(), int(points.size()));
}

// The jitter of one piece edge: ((length x amount) mod 65536) div 200. The wrap is part
// of the cut: large pieces at high irregularity get a smaller range, and a gift's
// pieces depend on it.
int Jitter(int length, std::uint16_t amount) {
    return int((std::uint32_t(length) * amount) & 0xFFFFu) / 200;
}

}  // namespace

void TPieces::GenerateCut() {
    if (FCols == 0 || FRows == 0 || FPicWidth < FCols || FPicHeight < FRows ||
        FPicWidth > kMaxPictureSide || FPicHeight > kMaxPictureSide ||
        std::uint32_t(FCols) * FRows != FPieceCount)
        throw std::runtime_error("The picture cannot be cut into " + std::to_string(FCols) +
                                 " x " + std::to_string(FRows) + " pieces at " +
                                 std::to_string(FPicWidth) + " x " +
                                 std::to_string(FPicHeight) + " pixels");
    const TBusyStage stage(*this);
    CutMapSize = std::uint32_t(FPicWidth) * FPicHeight;
    CutMap.assign(CutMapSize, 0);
    auto bezier = std::make_unique<TBezier>();
    bezier->Init(CutMap.data(), FPicWidth, FPicHeight, FCols, nullptr);
    const std::uint16_t amount = util::WrapU16(10u * FIrregularity);
    CutEdges(*bezier, amount);
    FillPinholes();
}

void TPieces::CutEdges(TBezier& b, std::uint16_t amount) {
    // A draw whose range is taken as a 16-bit value, as the generator receives it.
    const auto Draw = [this](int range) { return int(Random(util::WrapU16(std::uint32_t(range)))); };
    const int w = FPicWidth, h = FPicHeight, cols = FCols, rows = FRows;
    std::vector<int> xt(std::size_t(cols) + 1, 0);  // right boundary of column j, last row
    int y0 = 0;
    for (int i = 1; i <= rows; ++i) {
        int y1 = int(std::int64_t(i) * h / rows);
        const int d = (y1 - y0 + 1) / 3;
        if (i == rows) y1 = h - 1;
        else if (amount > 10) y1 = y1 + Draw(d) - d / 2;
        const int rowHeight = y1 - y0 + 1;
        TTabShape s;
        const int h2 = rowHeight / 2, h4 = rowHeight / 4;
        s.H3 = rowHeight / 3;
        s.V = rowHeight / 4;  // its sign carries over from piece to piece along the row
        int x0 = 0;
        for (int j = 1; j <= cols; ++j) {
            int x1 = int(std::int64_t(j) * w / cols);
            if (j == cols) {
                x1 = w - 1;
            } else if (amount > 10) {
                const int e = Jitter(x1 - x0 + 1, amount);
                x1 = x1 + Draw(e) - e / 2;
            }
            const int pieceWidth = x1 - x0 + 1;
            const int w2 = pieceWidth / 2, w4 = pieceWidth / 4;
            s.W3 = pieceWidth / 3;
            s.U = pieceWidth / 4;
            const int a = Jitter(w2, amount);
            const int r1 = Draw(2 * a) - a;
            const int r2 = Draw(2 * a) - a;
            const int bb = Jitter(h2, amount);
            const int r3 = Draw(2 * bb) - bb;
            const int r4 = Draw(2 * bb) - bb;
            s.P1 = w2 + r1, s.Q1 = w4 - r1, s.P2 = w2 + r2, s.Q2 = w4 - r2;
            s.P3 = h2 + r3, s.Q3 = h4 - r3, s.P4 = h2 + r4, s.Q4 = h4 - r4;
            if (amount > 0) {
                if (Random(2) == 0) s.U = -s.U;
                if (Random(4) != 0) s.V = -s.V;
            }
            if (i == 1) xt[std::size_t(j)] = x1;
            b.SetPenValue(RegionValueAt(i, j));
            if (i == 1) b.Line(x0, y0, x1, y0);
            if (i == rows) b.Line(x0, y1, x1, y1);
            if (j == 1) b.Line(x0, y0, x0, y1);
            if (j == cols) b.Line(x1, y0, x1, y1);
            if (i < rows) DrawTabEdge(b, false, x0 + 1, y1, x1, y1, s, false);
            if (j < cols) DrawTabEdge(b, true, xt[std::size_t(j)], y0, x1, y1, s, false);
            x0 = x1;
            xt[std::size_t(j)] = x1;
            Progress((i - 1) * cols + j, FPieceCount, util::kStageGenerating);
        }
        y0 = y1;
    }
}

// Three sections per edge: a quadratic shoulder, a cubic head, a quadratic shoulder.
// The head bulges by the tab depth to one side, the shoulders by half of it to the
// other. Horizontal: v > 0 puts the head below the edge. Vertical: u > 0 puts it left.
void TPieces::DrawTabEdge(TBezier& b, bool vertical, int xa, int ya, int xc, int yc,
                          const TTabShape& s, bool onCanvas) {
    if (!vertical) {
        const int y = ya;
        Section(b, onCanvas, {P(xa, y), P(xa + s.P1, y - s.V), P(xa + s.W3, y)});
        Section(b, onCanvas,
                {P(xa + s.W3, y), P(xa + s.Q1, y + s.V), P(xc - s.Q2, y + s.V), P(xc - s.W3, y)});
        Section(b, onCanvas, {P(xc - s.W3, y), P(xc - s.P2, y - s.V), P(xc, y)});
    } else {
        Section(b, onCanvas, {P(xa, ya), P(xa + s.U, ya + s.P3), P(xa, ya + s.H3)});
        Section(b, onCanvas, {P(xa, ya + s.H3), P(xa - s.U, ya + s.Q3), P(xc - s.U, yc - s.Q4),
                              P(xc, yc - s.H3)});
        Section(b, onCanvas, {P(xc, yc - s.H3), P(xc + s.U, yc - s.P4), P(xc, yc)});
    }
}

namespace {

// The pinholes of one row among x in [x0, x1): a 0 pixel whose four neighbours are all
// set takes its left neighbour's value. Filling one never changes whether another pixel
// of the same row is a pinhole: a pinhole's left and right neighbours are set already,
// and only 0 pixels change. So a row's pinholes may be found all at once and filled in
// any order; only the row above must be finished first.
void FillRowPinholes(std::uint8_t* row, const std::uint8_t* above, const std::uint8_t* below,
                     std::size_t x0, std::size_t x1) {
    for (std::size_t x = x0; x < x1; ++x)
        if (row[x] == 0 && row[x - 1] != 0 && row[x + 1] != 0 && above[x] != 0 && below[x] != 0)
            row[x] = row[x - 1];
}

}  // namespace

// Closes one-pixel holes where two curves nearly touch: such a hole would otherwise
// become a tiny region of its own. A pixel filled earlier in the pass counts as set.
// Rows are taken top to bottom; within a row 16 pixels are tested at once where the
// instruction set allows (the map is mostly 0 inside the pieces and set on the lines,
// so a group seldom holds a pinhole).
void TPieces::FillPinholes() {
    const std::size_t w = FPicWidth, h = FPicHeight;
    if (w < 3 || h < 3 || CutMap.size() < w * h) return;
    for (std::size_t y = 1; y + 1 < h; ++y) {
        std::uint8_t* above = CutMap.data() + (y - 1) * w;
        std::uint8_t* row = above + w;
        const std::uint8_t* below = row + w;
        std::size_t x = 1;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        auto isZero = [&zero](const std::uint8_t* p) {
            return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), zero);
        };
        for (; x + 16 < w; x += 16) {
            // Pixels x .. x + 15, with their right neighbours up to x + 16 <= w - 1; `open`
            // marks those with a 0 neighbour.
            const __m128i open = _mm_or_si128(_mm_or_si128(isZero(row + x - 1), isZero(row + x + 1)),
                                             _mm_or_si128(isZero(above + x), isZero(below + x)));
            unsigned holes = unsigned(_mm_movemask_epi8(_mm_andnot_si128(open, isZero(row + x))));
            while (holes) {
                const std::size_t k = x + std::size_t(__builtin_ctz(holes));
                row[k] = row[k - 1];
                holes &= holes - 1;
            }
        }
#endif
        FillRowPinholes(row, above, below, x, w - 1);
    }
}
