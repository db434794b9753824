// pieces/rotate_pieces.cpp — turns pieces by rewriting their three strip cells in place.
//
// A turn copies the piece's S x S square (S = the larger box side) out of a strip into
// the cell-sized scratch bitmap, turns the W x H area there through TRotate on the
// scratch's DIB bytes, and copies the square back to the same cell corner. The square
// covers the piece before and after the turn; the rest of the cell is never read.
#include <algorithm>
#include <utility>

#include "gfx/dib.h"
#include "gfx/raster.h"
#include "pieces/random.h"
#include "pieces/rotate.h"
#include "pieces/pieces.h"
#include "util/progress.h"

namespace {

template <class B>
void TurnCell(TRotate& rotate, B& strip, B& scratch, const TFormPiece& piece, int turns) {
    const int s = std::max(piece.FWidth, piece.FHeight);
    // Without a cell to hold the square (no strips drawn yet) there are no pixels to turn.
    if (s == 0 || scratch.Width() < s || scratch.Height() < s) return;
    const gfx::Rect square = gfx::Rect::FromSize(piece.FStripX, piece.FStripY, s, s);
    gfx::Copy(scratch, {0, 0}, strip, square, gfx::Rop::SrcCopy);
    const gfx::Dib source = gfx::ToDib(scratch);
    gfx::Dib target = source;
    rotate.Rotate(source, target, piece.FWidth, piece.FHeight, turns);
    gfx::FromDib(scratch, target);
    gfx::Copy(strip, {piece.FStripX, piece.FStripY}, scratch, gfx::Rect{0, 0, s, s},
              gfx::Rop::SrcCopy);
}

}  // namespace

void TPieces::RotateCell(gfx::Bitmap1& strip, gfx::Bitmap1& scratch, const TFormPiece& piece,
                         int turns) {
    TurnCell(*FRotate, strip, scratch, piece, turns);
}

void TPieces::RotateCell(gfx::Bitmap32& strip, gfx::Bitmap32& scratch, const TFormPiece& piece,
                         int turns) {
    TurnCell(*FRotate, strip, scratch, piece, turns);
}

// Applies the pending turns plus `extra`; callers keep the sum in 0..3 (a sum of 4 or
// more turns by its remainder, so the box and the images stay in step).
void TPieces::RotatePiece(TFormPiece& piece, int extra) {
    const int q = piece.FPendingRotation + extra;
    if (q == 0) return;
    const int turns = ((q % 4) + 4) % 4;
    if (turns != 0) {
        RotateCell(FOutlineStrip, FMonoCellImage, piece, turns);
        RotateCell(FMaskStrip, FMonoCellImage, piece, turns);
        RotateCell(FPictureStrip, FCellImage, piece, turns);
        if (turns & 1) std::swap(piece.FWidth, piece.FHeight);
    }
    piece.FRotation = std::uint8_t((piece.FRotation + turns) % 4);
    piece.FPendingRotation = 0;
}

// The picture strip is 32-bit, so no palette is attached around the turns. The busy
// cursor shows only while more than one piece turns; the normal cursor is set again on
// every exit, as after any long operation.
void TPieces::RotatePieces(const TPieceList& list, int extra, bool showProgress) {
    if (list.size() > 1) SetBusy(true);
    try {
        for (std::size_t i = 0; i < list.size(); ++i) {
            RotatePiece(*list[i], extra);
            if (showProgress) Progress(std::int32_t(i + 1), FPieceCount, util::kStageRotating);
        }
    } catch (...) {
        SetBusy(false);
        throw;
    }
    SetBusy(false);
    EndProgress();
}

// After DrawStrips has drawn upright cells: every piece is turned again to the rotation
// it had.
void TPieces::ResetRotations() {
    for (TFormPiece* piece : FPieces) {
        piece->FPendingRotation = piece->FRotation;
        piece->FRotation = 0;
    }
    RotatePieces(FPieces, 0, FRotating);
}

void TPieces::RandomRotations() {
    for (TFormPiece* piece : FPieces)
        if (!piece->FJoined) piece->FPendingRotation = std::uint8_t(Random(4));
    RotatePieces(FPieces, 0, FRotating);
}
