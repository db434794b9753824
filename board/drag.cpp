// board/drag.cpp — moving the floating pieces: dragging, gliding, dropping, turning in place.
//
// A drag step is rectangle arithmetic on FMoveRect, at most one look at the floating
// pieces' lift-time rectangles (kept since the lift) and one DrawDragAt; it never walks all
// pieces, so its cost does not grow with the puzzle.
#include <cstdlib>

#include "board/move.h"
#include "pieces/geometry.h"

namespace {

// Holds the play area's mouse input off while a move lets events run, and lets it through
// again on every exit: a press meanwhile would lift pieces from under the move.
class MouseHeld {
public:
    explicit MouseHeld(bool& flag) : FFlag(flag), FWas(flag) { FFlag = true; }
    ~MouseHeld() { FFlag = FWas; }
    MouseHeld(const MouseHeld&) = delete;
    MouseHeld& operator=(const MouseHeld&) = delete;

private:
    bool& FFlag;
    bool FWas;
};

}  // namespace

void TMove::DragTo(int x, int y, bool keepGroupInside) {
    if (FGrabPending) {
        FGrabPending = false;
        FLastInside = nullptr;
        FGrabOffset = {x - FMoveRect.Left, y - FMoveRect.Top};
    }
    FMoveRect = FMoveRect.Translated(x - FGrabOffset.X - FMoveRect.Left,
                                     y - FGrabOffset.Y - FMoveRect.Top);
    if (keepGroupInside) {
        const gfx::Rect board = BoardArea();
        // The board in the coordinates the floating pieces still have.
        const gfx::Rect b = board.Translated(FDragOrigin.X - FMoveRect.Left,
                                             FDragOrigin.Y - FMoveRect.Top);
        if (TFormPiece* inside = FindInsidePiece(b)) {
            FLastInside = inside;
        } else if (FLastInside) {
            gfx::Rect q = FLastInside->BoardRect();
            const gfx::Rect before = q;
            ClampInto(q, b);
            FMoveRect = FMoveRect.Translated(q.Left - before.Left, q.Top - before.Top);
        } else {
            ClampInto(FMoveRect, board);
        }
    } else {
        KeepOnBoard(FMoveRect);
    }
    DrawDragAt(FMoveRect.Left, FMoveRect.Top);
}

TFormPiece* TMove::FindInsidePiece(const gfx::Rect& b) const {
    const int h = FCellWidth / 2, v = FCellHeight / 2;
    const gfx::Rect inner{b.Left + h, b.Top + v, b.Right - h, b.Bottom - v};
    const bool kept = FMovingRects.size() == FMoving.size();
    auto meets = [&](std::size_t i) {
        const gfx::Rect r = kept ? FMovingRects[i] : FMoving[i]->BoardRect();
        return !r.Intersected(inner).IsEmpty();
    };
    const std::size_t count = FMoving.size();
    for (std::size_t i = 0; i < (count + 1) / 2; ++i) {
        if (meets(i)) return FMoving[i];
        if (meets(count - 1 - i)) return FMoving[count - 1 - i];
    }
    return nullptr;
}

bool TMove::GlideTo(int x1, int y1, int x2, int y2, int interval, int every) {
    int dx = x2 - x1, dy = y2 - y1;
    const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    dx = std::abs(dx);
    dy = std::abs(dy);
    const bool xMajor = dx > dy;
    const int steps = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    int e = 2 * minor - steps;
    const int incStraight = 2 * minor, incDiagonal = 2 * (minor - steps);

    const MouseHeld held(FMouseHeld);  // events run at each clock check
    DrawDragAt(x1, y1);
    std::uint32_t deadline = GlideClock() + std::uint32_t(interval);
    int k = 0, x = x1, y = y1;
    for (int step = 0; step <= steps; ++step) {
        if (++k >= every) {
            k = 0;
            // Drawn only while ahead of the schedule; the clock wraps, so compare differences.
            if (std::int32_t(GlideClock() - deadline) < 0) DrawDragAt(x, y);
            if (!Screen().LetEventsRun()) return false;  // the window is closing
        }
        deadline += std::uint32_t(interval);
        if (xMajor) x += sx;
        else y += sy;
        if (e < 0) {
            e += incStraight;
        } else {
            e += incDiagonal;
            if (xMajor) y += sy;
            else x += sx;
        }
    }
    DrawDragAt(x2, y2);
    return true;
}

void TMove::Drop() {
    if (FMoving.empty()) return;
    SetHidden(FMoving, false);
    MovePieces(FMoving, FMoveRect.Left - FDragOrigin.X, FMoveRect.Top - FDragOrigin.Y);
    JoinNeighbours(FMoving, FMoveRect);
    Sort(FZOrder, 0);
    StoreAnchors(FZOrder);
    RedrawBoardRect(FMoveRect);
    InvalidateBoardRect(FMoveRect);
    FMoving.clear();
    FMovingRects.clear();
}

void TMove::RotateGroup(TFormPiece& piece, int turns, bool join) {
    {
        const MouseHeld held(FMouseHeld);
        if (!Screen().LetEventsRun()) return;  // the window is closing
    }
    CollectGroup(piece);
    SetHidden(FMoving, true);
    RedrawBoardRect(FMoveRect);
    InvalidateBoardRect(FMoveRect);
    RotatePieces(FMoving, turns, false);
    // The group is rebuilt around the turned piece, which keeps its top-left corner.
    FMoveRect = piece.BoardRect();
    for (TFormPiece* member : FMoving) {
        if (member == &piece) continue;
        SnapToLeader(piece, *member);
        FMoveRect = FMoveRect.United(member->BoardRect());
    }
    if (join) {
        JoinNeighbours(FMoving, FMoveRect);
        Sort(FZOrder, 0);
        StoreAnchors(FZOrder);
    }
    ReleaseLift();
}
