// game/piece_size.cpp — re-cutting the picture at another scale, keeping the whole game.
//
// Grid, pieces, groups, positions and turns stay; only the working picture is rescaled
// and the pieces are cut and drawn again from the same seed, so each keeps its shape.
#include "game/build.h"
#include "game/jigsaw.h"

void TJigsaw::ChangePieceSize(int percent) {
    if (!IsPlaying()) return;
    // The piece-size dialog offers 10 % to 300 %; nothing else is applied.
    if (percent < 10 || percent > 300) return;
    // Working picture, cut from the seed, extraction, strips, every piece's turn back.
    // A scale the picture cannot be cut at throws and leaves the whole game as it was.
    if (PictureCopy.IsNull()) PictureCopy = FPicture;  // the working picture is replaced
    game::CutAtScale(*this, PictureCopy, percent);
    ResizeBoard(FBoardWidth, FBoardHeight);
    Screen().InvalidateBoard(BoardArea());
}
