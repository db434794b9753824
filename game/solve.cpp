// game/solve.cpp — the automatic solver: fetches one neighbour of the largest group per pass.
//
// Each pass lets pending events run once, at its end, when nothing floats: the speed bar,
// the stop button and repaints are serviced there. A stop request ends the solver after
// the pass in progress; a window that closes (noticed there or at a turn's yield) ends it
// at once, touching nothing more. A run of passes that joins nothing ends it too.
#include <algorithm>
#include <chrono>
#include <string>

#include "game/items.h"
#include "game/jigsaw.h"
#include "util/wrap.h"

void TJigsaw::TimedGlide(int x1, int y1, int x2, int y2, int interval, int every) {
    const auto start = std::chrono::steady_clock::now();
    GlideTo(x1, y1, x2, y2, interval, every);
    FGlideSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void TJigsaw::AutoSolve() {
    if (!IsPlaying() || FPieceCount == 0) return;
    CheatCount = util::WrapU16(CheatCount + 1u);
    AutoSolved = true;
    AutoSolving = true;
    PutDownFloating();  // a floating selection is put back first, as a click beside it does
    bool first = true;
    int lastPercent = -1;
    // Passes since the last join. Each pass fetches one neighbour or refreshes one stale
    // surrounded flag, so as many passes as there are pieces without a join mean that
    // the fetched pieces do not reach their places: the solver gives up then instead of
    // trying for ever.
    int fruitless = 0;
    do {
        const std::uint16_t joinedBefore = FJoinedCount;
        const int percent = int((std::int32_t(FJoinedCount) * 100) / FPieceCount);
        if (first || percent != lastPercent)
            Screen().SetControlNumber(items::SolveGauge, percent);
        lastPercent = percent;

        TFormPiece* p = ChooseOpenPiece(false);
        if (!p) break;
        if (first) {
            first = false;
            if (p->FRotation != 0 && !RotateGroup(*p, (4 - p->FRotation) % 4, false)) break;
            // The first piece goes where it lies when the solved picture is centred.
            gfx::Rect box = gfx::Rect::FromSize(
                FBoardWidth / 2 - (FPicWidth / 2 - p->FHomeX),
                FBoardHeight / 2 - (FPicHeight / 2 - p->FHomeY), FCellWidth, FCellHeight);
            ClampInto(box, BoardArea());
            if (box.Left != p->FLeft || box.Top != p->FTop) {
                const int dx = box.Left - p->FLeft, dy = box.Top - p->FTop;
                PickUp(p);
                const gfx::Point origin = MovePos();
                RepaintNow();
                TimedGlide(origin.X, origin.Y, origin.X + dx, origin.Y + dy, 2, 1);
                Drop();
            }
        }
        // A puzzle of one piece has nothing to join: the solver would pass forever.
        if (FPieceCount < 2) break;
        if (TFormPiece* q = FirstForeignNeighbour(*p)) {
            const int speed = std::clamp(Screen().ControlNumber(items::SolveSpeed), 1, 10);
            if (!MoveToNeighbour(*p, *q, 1, speed)) break;
        }
        if (!Screen().LetEventsRun()) AutoSolving = false;
        fruitless = FJoinedCount > joinedBefore ? 0 : fruitless + 1;
        if (fruitless >= FPieceCount) break;
    } while (AutoSolving && FJoinedCount < FPieceCount);
    AutoSolving = false;
}
