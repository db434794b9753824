// pieces/geometry.cpp — keeping rectangles within reach, and a piece's place by a neighbour.
#include "pieces/geometry.h"

#include <cstdlib>

#include "pieces/pieces.h"
#include "util/wrap.h"

bool KeepOnBoard(gfx::Rect& r, int boardWidth, int boardHeight, int h, int v) {
    int dx = 0, dy = 0;
    if (r.Left < -h) dx = -h - r.Left;
    if (r.Top < -v) dy = -v - r.Top;
    if (r.Right > boardWidth + h) dx = boardWidth + h - r.Right;
    if (r.Bottom > boardHeight + v) dy = boardHeight + v - r.Bottom;
    if (dx == 0 && dy == 0) return false;
    r = r.Translated(dx, dy);
    return true;
}

namespace {

// The shift of larger size; a pull-in and a push-back on one axis point the same way.
int Larger(int pull, int push) { return std::abs(pull) > std::abs(push) ? pull : push; }

}  // namespace

bool ClampInto(gfx::Rect& r, const gfx::Rect& a, int h, int v) {
    int dx = 0, dy = 0;
    if (a.Left + h > r.Right) dx = a.Left + h - r.Right;
    if (a.Top + v > r.Bottom) dy = a.Top + v - r.Bottom;
    if (a.Right - h < r.Left) dx = a.Right - h - r.Left;
    if (a.Bottom - v < r.Top) dy = a.Bottom - v - r.Top;
    int ex = 0, ey = 0;
    if (a.Left - h > r.Left) ex = a.Left - h - r.Left;
    if (a.Right + h < r.Right) ex = a.Right + h - r.Right;
    if (a.Top - v > r.Top) ey = a.Top - v - r.Top;
    if (a.Bottom + v < r.Bottom) ey = a.Bottom + v - r.Bottom;
    // Sticking out by more than the slack on both axes: push back on the axis where it
    // sticks out less (ties: horizontal). Where that axis was already being pulled in
    // (the same direction), the larger of the two shifts is kept, so the push-back never
    // undoes the pull-in and r still overlaps a by the slack afterwards.
    if (ex != 0 && ey != 0) {
        if (std::abs(ex) > std::abs(ey)) dy = Larger(dy, ey);
        else dx = Larger(dx, ex);
    }
    if (dx == 0 && dy == 0) return false;
    r = r.Translated(dx, dy);
    return true;
}

gfx::Point ExpectedPosition(const TFormPiece& q, const TFormPiece& p) {
    const int dx = p.FHomeX - q.FHomeX, dy = p.FHomeY - q.FHomeY;
    const int left = q.FLeft, top = q.FTop, width = q.FWidth, height = q.FHeight;
    switch (q.FRotation & 3) {
        case 0: return {left + dx, top + dy};
        case 1: return {left + width - dy - p.FWidth, top + dx};
        case 2: return {left + width - dx - p.FWidth, top + height - dy - p.FHeight};
        default: return {left + dy, top + height - dx - p.FHeight};
    }
}

void SnapToLeader(const TFormPiece& leader, TFormPiece& s) {
    const gfx::Point e = ExpectedPosition(leader, s);
    s.FLeft = util::Wrap16(e.X);
    s.FTop = util::Wrap16(e.Y);
}

bool TPieces::KeepOnBoard(gfx::Rect& r) const {
    return ::KeepOnBoard(r, FBoardWidth, FBoardHeight, FCellWidth >> 1, FCellHeight >> 1);
}

bool TPieces::ClampInto(gfx::Rect& r, const gfx::Rect& area) const {
    return ::ClampInto(r, area, FCellWidth >> 1, FCellHeight >> 1);
}
