// board/float.cpp — the floating image of lifted pieces: drawn once at the lift, then moved.
//
// The lifted pieces are drawn once into a drag image and a drag mask (with the drop shadow:
// their silhouette again, displaced right and down, black in the image). They keep their
// lift-time board positions while they float; only FMoveRect follows the mouse, and Drop
// applies the displacement. Every move then costs two masked copies of one rectangle, the
// backdrop under the old place, and the repaint of the changed rectangles.
#include <algorithm>
#include <stdexcept>

#include "board/move.h"

namespace {

// The shadow offset for a cell height: a tenth of the cell, at least 2 and at most 10.
std::int16_t ShadowOffsetFor(int cellHeight) {
    return std::int16_t(std::clamp(cellHeight / 10, 2, 10));
}

}  // namespace

void TMove::PrepareDrag() {
    if (FShadows) {
        FShadowOffset = ShadowOffsetFor(FCellHeight);
        FMoveRect.Right += FShadowOffset;
        FMoveRect.Bottom += FShadowOffset;
    }
    FDragOrigin = {FMoveRect.Left, FMoveRect.Top};
    // One pixel more than the rectangle each way, as the copies expect.
    const int width = FMoveRect.Width() + 1, height = FMoveRect.Height() + 1;
    std::optional<gfx::Bitmap32> image = gfx::Bitmap32::Create(width, height);
    std::optional<gfx::Bitmap1> mask = gfx::Bitmap1::Create(width, height);
    if (!image || !mask) throw std::runtime_error("The lifted pieces are too large to move");
    FDragImage = std::move(*image);
    FDragMask = std::move(*mask);
    const gfx::Rect inner{0, 0, width - 1, height - 1};
    FillRectColour(FDragImage, inner, 0x000000);
    FillRectColour(FDragMask, inner, true);

    MovePieces(FMoving, -FMoveRect.Left, -FMoveRect.Top);
    DrawPieces(FMoving, FDragImage);
    DrawMasks(FMoving, FDragMask);
    if (FShadows) {
        MovePieces(FMoving, FShadowOffset, FShadowOffset);
        DrawMasks(FMoving, FDragMask);
        MovePieces(FMoving, -FShadowOffset, -FShadowOffset);
    }
    MovePieces(FMoving, FMoveRect.Left, FMoveRect.Top);

    // What a drag step needs, kept from the lift on.
    FMovingRects.clear();
    FMovingRects.reserve(FMoving.size());
    for (const TFormPiece* piece : FMoving) FMovingRects.push_back(piece->BoardRect());

    SetHidden(FMoving, true);
    RedrawBoardRect(FMoveRect);
    InvalidateBoardRect(FMoveRect);
    FDirty.Clear();
    FDirty.Add(FMoveRect, FDragImage, FDragMask, inner);
    FDirty.Flush(Screen());
    FGrabPending = true;
}

void TMove::DrawDragAt(int x, int y) {
    FDirty.Erase();
    FMoveRect = FMoveRect.Translated(x - FMoveRect.Left, y - FMoveRect.Top);
    FDirty.Add(FMoveRect, FDragImage, FDragMask,
               {0, 0, FDragImage.Width() - 1, FDragImage.Height() - 1});
    FDirty.Flush(Screen());
}
