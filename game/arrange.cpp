// game/arrange.cpp — laying the loose pieces out in a grid or around the edge, or scattering.
//
// Only pieces free for arranging move: neither joined nor put down by the user since the
// last scatter. A board narrower or lower than one step still gets a layout (one column,
// one row): the full redraw's keep-on-board rule brings stray pieces back within reach.
#include <algorithm>

#include "game/jigsaw.h"

namespace {

int CountFree(const TPieceList& list) {
    return int(std::count_if(list.begin(), list.end(),
                             [](const TFormPiece* p) { return !p->JoinedOrMoved(); }));
}

// The ring walk around the edge: sides 0 up the left column, 1 right along the top row,
// 2 down the right column, 3 left along the bottom row.
struct EdgeWalk {
    static constexpr int DX[4] = {0, 1, 0, -1};
    static constexpr int DY[4] = {-1, 0, 1, 0};
    static constexpr int Next[4] = {1, 2, 3, 0};
    static constexpr int Adjust[4] = {-2, 0, -1, -1};
    int Len[4];
    int Depth[4];

    EdgeWalk(int nx, int ny, int gx, int gy) : Len{ny, nx, ny, nx}, Depth{gx, gy, gx, gy} {}

    int Stretch(int side) const {
        return Depth[Next[side]] > 0 ? Len[side] + Adjust[side] : Len[side];
    }
    // The next side; completing a ring moves the walk one cell inwards.
    int Turn(int side) {
        if (Next[side] == 1) {
            for (int k = 0; k < 4; ++k) {
                if (Depth[Next[k]] > 0) Len[k] -= 2;
                Depth[Next[k]] -= 2;
            }
        }
        return Next[side];
    }
};

}  // namespace

int TJigsaw::ArrangeSortKind(bool byShape, bool byColour) {
    if (byShape) return byColour ? SortByShapeAndColour : SortByShape;
    return byColour ? SortByColour : SortByShuffle;
}

void TJigsaw::FinishArrange() {
    Sort(FZOrder, SortByStamp);
    ResizeBoard(FBoardWidth, FBoardHeight);
    Screen().InvalidateBoard(BoardArea());
}

void TJigsaw::ArrangeInGrid(bool byShape, bool byColour) {
    if (!IsPlaying()) return;
    Sort(FZOrder, ArrangeSortKind(byShape, byColour));
    const std::int64_t free = CountFree(FZOrder);
    int step = (FCellWidth * 3) / 2;
    int cols = 0;
    if (step >= 1) {
        for (;;) {
            cols = FBoardWidth / step;
            const std::int64_t capacity = (std::int64_t(cols) * FBoardHeight) / step;
            if (free <= capacity || step == 1) break;
            --step;
        }
    }
    step = std::max(step, 1);
    cols = std::max(cols, 1);
    int k = 0;
    for (TFormPiece* piece : FZOrder) {
        if (piece->JoinedOrMoved()) continue;
        SetPosition(*piece, (k % cols) * step, (k / cols) * step);
        ++k;
    }
    FinishArrange();
}

void TJigsaw::ArrangeAtEdge(bool byShape, bool byColour) {
    if (!IsPlaying()) return;
    Sort(FZOrder, ArrangeSortKind(byShape, byColour));
    const int free = CountFree(FZOrder);
    const int w = FBoardWidth, h = FBoardHeight;
    const int sMax = (FCellWidth * 5) / 4;
    const int sMid = (FCellWidth * 3) / 4;
    int nx = 0, ny = 0, gx = 2, gy = 2;
    for (int s = std::max(sMax, 1);; --s) {
        nx = w / s;
        ny = h / s;
        if (s < sMid) {
            gx = (w - (s * FPicWidth) / sMax) / s;
            gy = (h - (s * FPicHeight) / sMax) / s;
        } else {
            gx = (w - s - FPicWidth) / s;
            gy = (h - s - FPicHeight) / s;
        }
        gx = std::max(gx - (gx & 1), 2);  // down to even (two's complement), at least 2
        gy = std::max(gy - (gy & 1), 2);
        const std::int64_t capacity = std::int64_t(ny - gy) * gx + std::int64_t(gy) * nx;
        if (capacity >= free || s == 1) break;
    }
    nx = std::max(nx, 1);
    ny = std::max(ny, 1);
    const int stepX = w / nx, stepY = h / ny;

    EdgeWalk walk(nx, ny, gx, gy);
    int cx = 0, cy = 0, side = 1;
    int remaining = walk.Stretch(side);
    for (TFormPiece* piece : FZOrder) {
        if (piece->JoinedOrMoved()) continue;
        SetPosition(*piece, cx * stepX, cy * stepY);
        if (--remaining > 0) {
            cx += EdgeWalk::DX[side];
            cy += EdgeWalk::DY[side];
            continue;
        }
        side = walk.Turn(side);
        remaining = walk.Stretch(side);
        if (walk.Depth[side] > 0) {
            cx += EdgeWalk::DX[side];
            cy += EdgeWalk::DY[side];
        } else {  // the band on this side is used up: pass along it without placing
            remaining = walk.Stretch(side);
            cx += EdgeWalk::DX[side] * remaining;
            cy += EdgeWalk::DY[side] * remaining;
            side = walk.Turn(side);
            remaining = walk.Stretch(side);
        }
    }
    FinishArrange();
}

void TJigsaw::Disarrange(bool turnOnly) {
    if (!IsPlaying()) return;
    if (turnOnly) RandomRotations();
    else Scatter();
    FinishArrange();
}
