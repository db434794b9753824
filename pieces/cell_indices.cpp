// pieces/cell_indices.cpp — where a piece's cell pixels are read when it is drawn.
//
// The index strip holds, inside a piece's mask, the working picture's indices of the
// piece's box at its home, turned with the piece (RotateCell turns every strip's cell the
// same way); inside the box but outside the part of it that lies in the picture and in
// the cell, index 0. So a piece set without a picture strip reads the picture itself: a
// quarter turn clockwise moves box pixel (x, y) of a W x H box to (H - 1 - y, x), and
// composed turns compose, so cell pixel (u, v) of a piece turned r times, now W x H, is
// box pixel
//   r = 0: (u, v)            r = 1: (v, W - 1 - u)
//   r = 2: (W - 1 - u, H - 1 - v)   r = 3: (H - 1 - v, u)
// of the upright box: a step right or down in the cell is a fixed step in the picture,
// and the readable part of the upright box is a rectangle of the cell again.
#include <algorithm>

#include "pieces/pieces.h"

namespace {

// Index 0, read where a damaged box leaves the picture without a picture at all.
constexpr std::uint8_t kNoPicture = 0;

// Offset from box pixel (0, 0) of cell pixel (0, 0), and the steps right and down, for a
// piece turned `turns` times whose box is now w x h, in a picture of `stride` bytes a row.
struct Walk {
    std::ptrdiff_t Corner, StepX, StepY;
};
Walk WalkOf(int turns, int w, int h, std::ptrdiff_t stride) {
    switch (turns & 3) {
        case 1: return {(w - 1) * stride, -stride, 1};
        case 2: return {(h - 1) * stride + (w - 1), -1, -stride};
        case 3: return {h - 1, stride, -1};
        default: return {0, 1, stride};
    }
}

// The upright box's columns [x0, x1) and rows [y0, y1) as a rectangle of the cell of a
// piece turned `turns` times whose box is now w x h.
gfx::Rect TurnedRect(int turns, int w, int h, int x0, int x1, int y0, int y1) {
    switch (turns & 3) {
        case 1: return {w - y1, x0, w - y0, x1};
        case 2: return {w - x1, h - y1, w - x0, h - y0};
        case 3: return {y0, h - x1, y1, h - x0};
        default: return {x0, y0, x1, y1};
    }
}

}  // namespace

TCellIndices TPieces::CellIndices(const TFormPiece& piece) const {
    if (!FDrawFromPicture) {
        const std::ptrdiff_t stride = std::ptrdiff_t(FIndexStrip.Stride());
        return {FIndexStrip.IsNull() ? &kNoPicture : FIndexStrip.Row(0), 0, 1, stride,
                FIndexStrip.Bounds(), FIndexStrip.Bounds(), &FIndexStrip.Palette()};
    }
    const int w = piece.FWidth, h = piece.FHeight;
    const bool odd = (piece.FRotation & 1) != 0;
    const int uprightW = odd ? h : w, uprightH = odd ? w : h;
    const int hx = piece.FHomeX, hy = piece.FHomeY;
    // The part of the upright box that was drawn into the strip: inside the picture and
    // inside the cell, as DrawStripRow clips a damaged box.
    const int x0 = std::max(0, -hx), y0 = std::max(0, -hy);
    const int x1 = std::min({uprightW, int(FCellWidth), FPicture.Width() - hx});
    const int y1 = std::min({uprightH, int(FCellHeight), FPicture.Height() - hy});
    const gfx::Rect area{0, 0, FStripWidth, FStripHeight};
    if (FPicture.IsNull() || x0 >= x1 || y0 >= y1)
        return {&kNoPicture, 0, 0, 0, area, {}, &FPictureColours};
    const std::ptrdiff_t stride = std::ptrdiff_t(FPicture.Stride());
    const Walk walk = WalkOf(piece.FRotation, w, h, stride);
    const std::ptrdiff_t cornerAt = std::ptrdiff_t(hy) * stride + hx + walk.Corner;
    const gfx::Rect readable = TurnedRect(piece.FRotation, w, h, x0, x1, y0, y1)
                                   .Translated(piece.FStripX, piece.FStripY);
    return {FPicture.Row(0), cornerAt - piece.FStripX * walk.StepX - piece.FStripY * walk.StepY,
            walk.StepX, walk.StepY, area, readable, &FPictureColours};
}

std::uint32_t TPieces::CellPixel(const TFormPiece& piece, int x, int y) const {
    const int sx = piece.FStripX + x, sy = piece.FStripY + y;
    if (!DrawsFromIndices()) return FPictureStrip.Pixel(sx, sy);
    const TCellIndices cell = CellIndices(piece);
    if (!cell.Area.Contains(sx, sy)) return 0;
    const bool read = cell.Readable.Contains(sx, sy);
    return (*cell.Colours)[read ? cell.Bits[cell.Origin + sx * cell.StepX + sy * cell.StepY] : 0];
}
