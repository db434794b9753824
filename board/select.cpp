// board/select.cpp — finding the piece under a point, lifting pieces, the band selection.
#include "board/move.h"

namespace {

bool Inside(const gfx::Rect& inner, const gfx::Rect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

}  // namespace

bool TMove::PieceHit(const TFormPiece& piece, int x, int y) const {
    if (!piece.BoardRect().Contains(x, y)) return false;  // beyond the box lies another cell
    return !FMaskStrip.Pixel(x - piece.FLeft + piece.FStripX, y - piece.FTop + piece.FStripY);
}

TFormPiece* TMove::PieceAt(int x, int y, bool exact) const {
    TFormPiece* best = nullptr;
    std::int32_t bestStamp = -1;  // a piece counts only with a stamp of at least 0
    for (TFormPiece* piece : FPieces) {
        if (piece->FStamp <= bestStamp || !piece->BoardRect().Contains(x, y)) continue;
        if (exact && !PieceHit(*piece, x, y)) continue;
        best = piece;
        bestStamp = piece->FStamp;
    }
    return best;
}

void TMove::CollectGroup(TFormPiece& piece) {
    FMoving.assign(1, &piece);
    FMoveRect = piece.BoardRect();
    if (!piece.FJoined) return;
    for (TFormPiece* other : FPieces) {
        if (other == &piece || other->FStamp != piece.FStamp) continue;
        FMoving.push_back(other);
        FMoveRect = FMoveRect.United(other->BoardRect());
    }
}

void TMove::PickUp(TFormPiece* piece) {
    if (!piece) return;
    PutDownFloating();
    CollectGroup(*piece);
    // Preparing a group takes a while: the busy pointer shows, and goes on every exit.
    const TBusyStage busy(*this, TBusyStage::CursorOnly, FMoving.size() > 1);
    BringToFront(FMoving);
    PrepareDrag();
}

bool TMove::PickUpAt(int x, int y) {
    TFormPiece* piece = PieceAt(x, y, true);
    PickUp(piece);
    return piece != nullptr;
}

void TMove::LiftSingle(TFormPiece& piece) {
    PutDownFloating();
    FMoving.assign(1, &piece);
    FMoveRect = piece.BoardRect();
    PrepareDrag();
}

bool TMove::SelectInRect(const gfx::Rect& r) {
    PutDownFloating();
    FMoveRect = {};
    FMoving.clear();
    for (TFormPiece* piece : FPieces) {
        if (piece->FJoined || !Inside(piece->BoardRect(), r)) continue;
        FMoving.push_back(piece);
        FMoveRect = FMoveRect.United(piece->BoardRect());
    }
    if (FMoving.empty()) return false;
    Sort(FMoving, SortByStamp);
    BringToFront(FMoving);
    PrepareDrag();
    return true;
}

// A selection brought to the front by its lift is drawn on top here, as a full redraw
// would draw it: left in its old place in FZOrder, it would change places there at the
// next sort, where nothing redraws it.
void TMove::ReleaseLift() {
    if (FMoving.empty()) return;
    SetHidden(FMoving, false);
    Sort(FZOrder, SortByStamp);
    RedrawBoardRect(FMoveRect);
    InvalidateBoardRect(FMoveRect);
    FMoving.clear();
    FMovingRects.clear();
}

void TMove::PutDownFloating() {
    if (FMoving.empty()) return;
    if (MouseMode == MouseMovingGroup || MouseMode == MouseMovingSelection) {
        Drop();  // the drag ends as its release would end it
        MouseMode = MouseIdle;
        Screen().SetCursor(CursorKind::Default);
        return;
    }
    ReleaseLift();
    if (MouseMode == MouseSelectionFloats) MouseMode = MouseIdle;
}
