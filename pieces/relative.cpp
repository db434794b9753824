// pieces/relative.cpp — board positions kept relative to the board size, and the board
// resize that puts every group back in its relative place with its shape intact.
#include <cmath>
#include <cstdlib>

#include "pieces/geometry.h"
#include "pieces/pieces.h"
#include "util/wrap.h"

namespace {

// Nearest integer (halves to even), wrapped to the 16 bits of a board position.
std::int16_t RoundToPosition(double v) {
    if (!std::isfinite(v)) return 0;
    const double r = std::nearbyint(std::fmod(v, 65536.0));
    return util::Wrap16(std::int32_t(std::int64_t(r)));
}

}  // namespace

// Not for a board of zero width or height (a minimised window): the position is kept.
void TPieces::StoreRelative(TFormPiece& p) {
    if (FBoardWidth <= 0 || FBoardHeight <= 0) return;
    p.FRelX = double(std::int32_t(p.FLeft) * std::int32_t(FOrigWidth)) / FBoardWidth;
    p.FRelY = double(std::int32_t(p.FTop) * std::int32_t(FOrigHeight)) / FBoardHeight;
}

void TPieces::RestoreRelative(TFormPiece& p) {
    if (FOrigWidth == 0 || FOrigHeight == 0) return;
    p.FLeft = RoundToPosition(p.FRelX * FBoardWidth / FOrigWidth);
    p.FTop = RoundToPosition(p.FRelY * FBoardHeight / FOrigHeight);
}

void TPieces::SetPosition(TFormPiece& p, int x, int y) {
    p.FLeft = util::Wrap16(x);
    p.FTop = util::Wrap16(y);
    StoreRelative(p);
}

// FZOrder sorted by kind 0: a group's members follow its first piece, the anchor.
void TPieces::RescaleToBoard() {
    const gfx::Rect board = BoardArea();
    TFormPiece* anchor = nullptr;
    for (TFormPiece* p : FZOrder) {
        if (anchor && p->FStamp == anchor->FStamp) {
            SnapToLeader(*anchor, *p);
            continue;
        }
        RestoreRelative(*p);
        gfx::Rect r = p->BoardRect();
        if (ClampInto(r, board)) SetPosition(*p, r.Left, r.Top);
        anchor = p;
    }
}

// The grid neighbour on the side of the piece's box that faces (x, y), the board side
// turned back by the piece's rotation into a side of the unturned piece.
TFormPiece* TPieces::NeighbourToward(const TFormPiece& p, int x, int y) const {
    if (FPieces.empty() || FCols == 0) return nullptr;
    const int dx = x - p.FLeft - p.FWidth / 2;
    const int dy = y - p.FTop - p.FHeight / 2;
    int side;
    if (std::abs(dx) >= std::abs(dy)) side = dx >= 0 ? 1 : 3;
    else side = dy < 0 ? 0 : 2;
    const int s = (side - p.FRotation + 4) % 4;
    const int i = p.FIndex, k = FCols, n = FPieceCount;
    int to = -1;
    switch (s) {
        case 0: if (i >= k) to = i - k; break;
        case 1: if (i % k != k - 1) to = i + 1; break;
        case 2: if (i <= n - k - 1) to = i + k; break;
        case 3: if (i % k != 0) to = i - 1; break;
    }
    return to >= 0 && to < int(FPieces.size()) ? FPieces[std::size_t(to)] : nullptr;
}
