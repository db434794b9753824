// tests/support/board_check.h — what must hold of a board at rest, checked against a board
// drawn from scratch.
//
// At rest (no piece lifted, the mouse idle) no piece may be hidden, the drawing order must
// follow the stamps, and the board image drawn step by step must equal, byte for byte, a
// fresh board drawn from the pieces where they lie: a piece left hidden is a piece the
// player can no longer see or pick, and a stale pixel is a ghost or a wrong stacking.
#pragma once

#include <algorithm>
#include <string>

#include "game/jigsaw.h"
#include "gfx/bitmap.h"

namespace support {

// The board as a full redraw makes it: the background, then every piece where it lies in
// drawing order (stamp, then index).
inline gfx::Bitmap32 DrawnFromScratch(TJigsaw& g) {
    gfx::Bitmap32 board = *gfx::Bitmap32::Create(g.FBoardImage.Width(), g.FBoardImage.Height());
    TPieceList order = g.FZOrder;
    g.Sort(order, 0);
    g.FillRectColour(board, board.Bounds(), g.FBoardColour);
    g.DrawPieces(order, board);
    return board;
}

// The first row where two boards differ, as "row N", or "" when they are equal.
inline std::string FirstDifference(const gfx::Bitmap32& a, const gfx::Bitmap32& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return "its size";
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return "row " + std::to_string(y);
    return "";
}

// What is wrong with a board at rest, or "" when nothing is.
inline std::string BoardFault(TJigsaw& g) {
    if (!g.FMoving.empty()) return "pieces float";
    for (const TFormPiece* p : g.FPieces)
        if (p->FHidden) return "piece " + std::to_string(p->FIndex) + " is left hidden";
    if (g.FBoardImage.IsNull()) return "";
    TPieceList sorted = g.FZOrder;
    g.Sort(sorted, 0);
    if (sorted != g.FZOrder) return "the drawing order does not follow the stamps";
    const std::string difference = FirstDifference(g.FBoardImage, DrawnFromScratch(g));
    if (!difference.empty()) return "the board differs from a full redraw at " + difference;
    return "";
}

}  // namespace support
