// board/select.cpp — finding the piece under a point, lifting pieces, the band selection.
#include "board/move.h"

namespace {

// Shows the busy pointer while a group is prepared and the default one afterwards, also
// when preparing fails part-way.
class BusyPointer {
public:
    // With busy false the stored host is null, so both constructor and destructor leave the cursor
    // alone.
    BusyPointer(PieceHost* host, bool busy) : FHost(busy ? host : nullptr) {
        if (FHost) FHost->SetCursor(CursorKind::Busy);
    }
    ~BusyPointer() {
        if (FHost) FHost->SetCursor(CursorKind::Default);
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    PieceHost* FHost;
};

bool Inside(const gfx::Rect& inner, const gfx::Rect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

}  // namespace

bool TMove::PieceHit(const TFormPiece& piece, int x, int y) const {
    if (!piece.BoardRect().Contains(x, y)) return false;  // beyond the box lies another cell
    // A set mask bit means outside the piece. The board point is moved into strip coordinates:
    // with FLeft 100 and FStripX 40, x 103 reads column 43.
    return !FMaskStrip.Pixel(x - piece.FLeft + piece.FStripX, y - piece.FTop + piece.FStripY);
}

TFormPiece* TMove::PieceAt(int x, int y, bool exact) const {
    TFormPiece* best = nullptr;
    std::int32_t bestStamp = -1;  // a piece counts only with a stamp of at least 0
    for (TFormPiece* piece : FPieces) {
        // The cheap stamp test runs before the mask lookup; on equal stamps the piece earlier in
        // FPieces wins.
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
        // A shared stamp is what makes a group, so no neighbour links are followed.
        if (other == &piece || other->FStamp != piece.FStamp) continue;
        FMoving.push_back(other);
        FMoveRect = FMoveRect.United(other->BoardRect());
    }
}

void TMove::PickUp(TFormPiece* piece) {
    if (!piece) return;
    CollectGroup(*piece);
    BusyPointer busy(FHost, FMoving.size() > 1);
    // Group members share one stamp, so they all receive the same new one and stay a group.
    BringToFront(FMoving);
    PrepareDrag();
}

bool TMove::PickUpAt(int x, int y) {
    TFormPiece* piece = PieceAt(x, y, true);
    PickUp(piece);
    return piece != nullptr;
}

// A joined piece is lifted without its group, since FJoined is not consulted.
void TMove::LiftSingle(TFormPiece& piece) {
    FMoving.assign(1, &piece);
    FMoveRect = piece.BoardRect();
    PrepareDrag();
}

bool TMove::SelectInRect(const gfx::Rect& r) {
    FMoveRect = {};
    FMoving.clear();
    for (TFormPiece* piece : FPieces) {
        if (piece->FJoined || !Inside(piece->BoardRect(), r)) continue;
        FMoving.push_back(piece);
        FMoveRect = FMoveRect.United(piece->BoardRect());
    }
    if (FMoving.empty()) return false;
    // BringToFront hands out rising stamps in list order, so this order decides who overlaps whom:
    // with FNextStamp 20, stamps 3, 7, 9 become 20, 21, 22.
    Sort(FMoving, 0);
    BringToFront(FMoving);
    PrepareDrag();
    return true;
}

// Call this before any drag step: only FMoveRect is repainted, and it must still cover the places
// where the pieces were lifted.
void TMove::ReleaseLift() {
    if (FMoving.empty()) return;
    SetHidden(FMoving, false);
    RedrawBoardRect(FMoveRect);
    InvalidateBoardRect(FMoveRect);
    FMoving.clear();
    FMovingRects.clear();
}
