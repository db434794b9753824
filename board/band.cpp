// board/band.cpp — the rubber band's frame, handed to the window as it changes (TBand).
#include "board/band.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "util/wrap.h"

void TBand::Start(BoardHost& screen, int x, int y) {
    FScreen = &screen;
    // Both corners coincide, so Finish without a Track in between returns a rectangle of zero
    // size.
    FX1 = FX2 = util::Wrap16(x);
    FY1 = FY2 = util::Wrap16(y);
}

void TBand::Track(int x, int y) {
    FX2 = util::Wrap16(x);
    FY2 = util::Wrap16(y);
    // The drag may run either way: start (50, 40) and pointer (10, 90) give {10, 40, 50, 90}.
    const gfx::Rect r{std::min(FX1, FX2), std::min(FY1, FY2), std::max(FX1, FX2),
                      std::max(FY1, FY2)};
    if (FScreen) FScreen->SetBandFrame(r.IsEmpty() ? std::nullopt : std::optional(r));
}

gfx::Rect TBand::Finish() {
    if (FScreen) FScreen->SetBandFrame(std::nullopt);
    // Swaps the fields themselves, so the starting corner is lost until the next Start.
    if (FX1 > FX2) std::swap(FX1, FX2);
    if (FY1 > FY2) std::swap(FY1, FY2);
    return {FX1, FY1, FX2, FY2};
}
