// pieces/sample_piece.cpp — the red sample piece of the piece-size preview.
//
// One piece of the size a percentage would give, drawn with the tab geometry of the cut
// but without randomness: a hole at the top, a knob at the bottom, a knob on the left
// and a hole on the right, then filled solid red.
#include "gfx/raster.h"
#include "pieces/bezier.h"
#include "pieces/pieces.h"

namespace {

constexpr std::uint32_t kRed = 0x00FF0000;

}  // namespace

bool TPieces::DrawSamplePiece(gfx::Bitmap32& canvas, int percent) const {
    if (FCols == 0 || FRows == 0) return false;
    const std::int64_t w = (std::int64_t(FOrigWidth) * percent / 100) / FCols;
    const std::int64_t h = (std::int64_t(FOrigHeight) * percent / 100) / FRows;
    if (w < 4 || h < 4 || w > 640 || h > 640) return false;
    TBezier bezier;
    bezier.Init(nullptr, std::uint16_t(w), std::uint16_t(h), 1, &canvas);
    bezier.SetPenColour(kRed);
    const int iw = int(w), ih = int(h);
    TTabShape s;
    s.W3 = iw / 3, s.P1 = s.P2 = iw / 2, s.Q1 = s.Q2 = iw / 4, s.V = ih / 4;
    s.H3 = ih / 3, s.P3 = s.P4 = ih / 2, s.Q3 = s.Q4 = ih / 4, s.U = iw / 4;
    int left = iw / 4, right = iw / 4 + iw;
    const int top = ih / 4, bottom = ih / 4 + ih;
    const int firstLeft = left;
    for (int pass = 0; pass < 2; ++pass) {  // the second pass doubles the vertical strokes
        DrawTabEdge(bezier, false, left, top, right, top, s, true);
        DrawTabEdge(bezier, false, left, bottom, right, bottom, s, true);
        DrawTabEdge(bezier, true, left, top, left, bottom, s, true);
        DrawTabEdge(bezier, true, right, top, right, bottom, s, true);
        ++left;
        ++right;
    }
    gfx::FloodFill(canvas, {firstLeft + 3, top + 2}, kRed, kRed);
    return true;
}
