// board/join.cpp — joins a put-down piece to each neighbour that meets it in its true place.
//
// A group is the set of pieces that share a stamp and are marked joined; no list of groups
// is kept. A neighbour joins when, relative to it, the put-down piece's top-left lies within
// a quarter cell of where the picture puts it and both are turned alike. A loose neighbour
// comes to the put-down piece; a neighbour in a group stays, and the put-down piece with
// everything sharing its stamp moves to the group instead.
#include <algorithm>

#include "board/move.h"
#include "pieces/geometry.h"
#include "util/wrap.h"

std::array<TNeighbourTarget, 4> TMove::NeighbourTargets(int index) {
    std::array<TNeighbourTarget, 4> targets{};
    const int cols = FCols, count = int(FPieces.size());
    if (cols <= 0 || index < 0 || index >= count) return targets;
    TFormPiece& p = *FPieces[std::size_t(index)];
    const int column = index % cols;
    const int neighbours[4] = {
        index >= cols ? index - cols : -1,            // above
        column != cols - 1 ? index + 1 : -1,          // right
        index + cols < count ? index + cols : -1,     // below
        column != 0 ? index - 1 : -1,                 // left
    };
    // A quarter cell, but never less than the exact spot: with cells under 4 pixels high
    // (a small piece size) a quarter rounds to 0 and the square would hold no point, so
    // nothing could join, by hand or by the solver.
    const int t = std::max(FCellHeight >> 2, 1);
    p.FSurrounded = true;
    for (int side = 0; side < 4; ++side) {
        if (neighbours[side] < 0) continue;
        TFormPiece& q = *FPieces[std::size_t(neighbours[side])];
        if (q.FStamp != p.FStamp) p.FSurrounded = false;
        const gfx::Point e = ExpectedPosition(q, p);
        targets[std::size_t(side)] = {&q, {e.X - t, e.Y - t, e.X + t, e.Y + t}};
    }
    return targets;
}

void TMove::JoinPair(TFormPiece& p, TFormPiece& q, gfx::Rect& changed) {
    const gfx::Point e = ExpectedPosition(q, p);
    const int offX = e.X - p.FLeft, offY = e.Y - p.FTop;
    const std::int32_t z = p.FStamp;
    if (!q.FJoined) {
        FJoinedCount = util::WrapU16(FJoinedCount + (p.FJoined ? 1u : 2u));
        q.FStamp = p.FStamp;
        p.FJoined = q.FJoined = true;
        changed = changed.United(q.BoardRect());
        MovePiece(q, -offX, -offY);
        changed = changed.United(q.BoardRect());
    } else {
        // The put-down piece and all that shares its stamp move to the group; recount.
        FJoinedCount = 0;
        for (TFormPiece* r : FPieces) {
            if (r->FStamp == z) {
                r->FJoined = true;
                r->FStamp = q.FStamp;
                changed = changed.United(r->BoardRect());
                MovePiece(*r, offX, offY);
                changed = changed.United(r->BoardRect());
            }
            if (r->FJoined) FJoinedCount = util::WrapU16(FJoinedCount + 1u);
        }
    }
    if (FJoinedCount < FPieceCount) PlaySound(1);
    else FComplete = true;  // the game plays the completion at its next tick
}

void TMove::JoinNeighbours(const TPieceList& list, gfx::Rect& changed) {
    for (TFormPiece* p : list) {
        p->FMoved = true;
        // As the piece lay before any join of this step: it may join two groups at once.
        const std::int32_t stamp = p->FStamp;
        const std::uint8_t rotation = p->FRotation;
        const int cx = p->FLeft, cy = p->FTop;
        const std::array<TNeighbourTarget, 4> targets = NeighbourTargets(p->FIndex);
        for (const TNeighbourTarget& t : targets) {
            TFormPiece* q = t.Piece;
            if (!q || q->FStamp == stamp || q->FStamp == p->FStamp) continue;
            if (q->FRotation != rotation || !t.Square.Contains(cx, cy)) continue;
            JoinPair(*p, *q, changed);
        }
    }
}

void TMove::DetachPiece(TFormPiece& piece) {
    if (piece.FJoined && FJoinedCount > 0) FJoinedCount = util::WrapU16(FJoinedCount - 1u);
    piece.FJoined = false;
    piece.FSurrounded = false;
    ReserveStamps(1);
    piece.FStamp = FNextStamp++;
    for (const TNeighbourTarget& t : NeighbourTargets(piece.FIndex))
        if (t.Piece) t.Piece->FSurrounded = false;
}

// The detached piece lies on top of all others now, and the board shows it there at once:
// left as it was drawn, pieces above it would change places with it at the next redraw
// of any rectangle that meets both.
void TMove::Unlock() {
    if (!IsPlaying() || !DownPiece) return;
    PutDownFloating();
    DetachPiece(*DownPiece);
    Sort(FZOrder, SortByStamp);
    RedrawBoardRect(DownPiece->BoardRect());
    InvalidateBoardRect(DownPiece->BoardRect());
}

void TMove::StoreAnchors(const TPieceList& list) {
    if (FBoardWidth <= 0 || FBoardHeight <= 0) return;  // no board to be relative to
    const TFormPiece* anchor = nullptr;
    for (TFormPiece* piece : list) {
        if (anchor && piece->FStamp == anchor->FStamp) continue;
        StoreRelative(*piece);
        anchor = piece;
    }
}

TGroupRun TMove::LargestGroup() const {
    TGroupRun best;
    std::int64_t last = -1;
    int run = 0, runOpen = 0;
    for (std::size_t i = 0; i < FZOrder.size(); ++i) {
        const TFormPiece& p = *FZOrder[i];
        if (p.FStamp != last) {
            run = 1;
            runOpen = p.FSurrounded ? 0 : 1;
            last = p.FStamp;
            continue;
        }
        ++run;
        if (!p.FSurrounded) ++runOpen;
        if (run > best.Size) best = {int(i) - run + 1, run, runOpen, p.FStamp};
    }
    return best;
}
