// game/piece_size.cpp — re-cutting the picture at another scale, keeping the whole game.
//
// Grid, pieces, groups, positions and turns stay; only the working picture is rescaled
// and the pieces are cut and drawn again from the same seed, so each keeps its shape.
#include "game/jigsaw.h"
#include "gfx/raster.h"
#include "pieces/random.h"

void TJigsaw::ChangePieceSize(int percent) {
    if (!IsPlaying()) return;
    const int width = (FOrigWidth * percent) / 100;
    const int height = (FOrigHeight * percent) / 100;
    // The piece-size dialog offers 10 % to 300 %; anything else, or a scale that leaves
    // no picture, is not applied.
    if (percent < 10 || percent > 300 || width < 1 || height < 1 || width > kMaxPictureSide ||
        height > kMaxPictureSide)
        return;
    FPieceScale = std::uint16_t(percent);
    FPicWidth = std::uint16_t(width);
    FPicHeight = std::uint16_t(height);
    SetRandomSeed(FSeed);
    GenerateCut();
    ExtractPieces();

    std::optional<gfx::Bitmap8> scaled = gfx::Bitmap8::Create(width, height);
    if (!scaled) return;
    scaled->Palette() = PictureCopy.Palette();
    gfx::StretchCopy(*scaled, scaled->Bounds(), PictureCopy, PictureCopy.Bounds());
    FPicture = std::move(*scaled);

    DrawStrips(ShapeBuffer);
    ResetRotations();
    ResizeBoard(FBoardWidth, FBoardHeight);
    Screen().InvalidateBoard(BoardArea());
}
