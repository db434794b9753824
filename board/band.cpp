// board/band.cpp — the rubber band's frame, drawn and removed in not-XOR pairs (TBand).
#include "board/band.h"

#include <algorithm>
#include <utility>

#include "util/wrap.h"

void TBand::Start(Host& screen, int x, int y) {
    FCanvas = &screen;
    FX1 = FX2 = util::Wrap16(x);
    FY1 = FY2 = util::Wrap16(y);
}

void TBand::DrawFrame(int x1, int y1, int x2, int y2) {
    const gfx::Rect r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    if (FCanvas && !r.IsEmpty()) FCanvas->DrawBandFrame(r);
}

void TBand::Track(int x, int y) {
    DrawFrame(FX1, FY1, FX2, FY2);
    FX2 = util::Wrap16(x);
    FY2 = util::Wrap16(y);
    DrawFrame(FX1, FY1, FX2, FY2);
}

gfx::Rect TBand::Finish() {
    DrawFrame(FX1, FY1, FX2, FY2);
    if (FX1 > FX2) std::swap(FX1, FX2);
    if (FY1 > FY2) std::swap(FY1, FY2);
    return {FX1, FY1, FX2, FY2};
}
