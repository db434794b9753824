// pieces/strips.cpp — makes the strip bitmaps and copies every piece's picture into its cell.
//
// The outline and mask strips are the two images of ShapeBuffer as 1-bit bitmaps (0 bit
// black, 1 bit white). The picture strip holds every piece's picture inside its mask and
// black elsewhere in its box, so that drawing a piece is mask AND, picture OR.
#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "gfx/raster.h"
#include "pieces/pieces.h"
#include "util/progress.h"

namespace {

gfx::Bitmap1 BitsToBitmap(const std::uint8_t* bits, int width, int height) {
    std::optional<gfx::Bitmap1> b = gfx::Bitmap1::Create(width, height);
    if (!b) throw std::runtime_error("There is not enough memory for the piece images");
    const std::size_t rowBytes = std::size_t(width) / 8;
    for (int y = 0; y < height; ++y) std::memcpy(b->Row(y), bits + y * rowBytes, rowBytes);
    return std::move(*b);
}

template <class B>
B Make(int width, int height) {
    std::optional<B> b = B::Create(width, height);
    if (!b) throw std::runtime_error("There is not enough memory for the piece images");
    return std::move(*b);
}

// One row of a piece's box: the picture's colour where the mask bit (0 = piece) is 0,
// black where it is 1. Whole mask bytes of background or of piece go without a bit test.
void PieceRow(std::uint32_t* d, const std::uint8_t* picture, const std::uint8_t* mask, int bit0,
              int width, const std::array<std::uint32_t, 256>& palette) {
    int x = 0;
    while (x < width) {
        const int bit = bit0 + x;
        const unsigned byte = mask[bit >> 3];
        if ((bit & 7) == 0 && width - x >= 8 && (byte == 0xFF || byte == 0x00)) {
            if (byte == 0xFF) {
                for (int k = 0; k < 8; ++k) d[x + k] = 0;
            } else {
                for (int k = 0; k < 8; ++k) d[x + k] = palette[picture[x + k]];
            }
            x += 8;
            continue;
        }
        d[x] = (byte & (0x80u >> (bit & 7))) ? 0u : palette[picture[x]];
        ++x;
    }
}

}  // namespace

// Sets FStripX / FStripY of every piece. The piece's box of the picture strip gets the
// working picture where the mask bit is 0 (the piece) and black where it is 1: the same
// pixels as copying the box and ANDing the inverted mask over it, in one pass.
void TPieces::DrawStrips(const std::vector<std::uint8_t>& bits) {
    const int sw = FStripWidth, sh = FStripHeight;
    const std::size_t rowBytes = std::size_t(sw) / 8, imageBytes = rowBytes * sh;
    if (sw == 0 || sh == 0 || bits.size() < 2 * imageBytes || FStripBitsSize != 2 * imageBytes)
        throw std::runtime_error("The pieces must be extracted before their images are drawn");
    if (FPicture.Width() != FPicWidth || FPicture.Height() != FPicHeight)
        throw std::runtime_error("The working picture does not match the cut");

    FPictureStrip = Make<gfx::Bitmap32>(sw, sh);
    FCellImage = Make<gfx::Bitmap32>(FCellWidth, FCellHeight);
    FMonoCellImage = Make<gfx::Bitmap1>(FCellWidth, FCellHeight);
    FOutlineStrip = BitsToBitmap(bits.data(), sw, sh);
    FMaskStrip = BitsToBitmap(bits.data() + imageBytes, sw, sh);

    const auto& palette = FPicture.Palette();
    for (int i = 0; i < FPieceCount; ++i) {
        TFormPiece& piece = *FPieces[std::size_t(i)];
        piece.FStripX = std::uint16_t((i % FCols) * FCellWidth);
        piece.FStripY = std::uint16_t((i / FCols) * FCellHeight);
        // Boxes lie inside the picture; the clipping keeps a damaged one from reading outside.
        const gfx::Rect home =
            gfx::Rect::FromSize(piece.FHomeX, piece.FHomeY, piece.FWidth, piece.FHeight);
        const gfx::Rect box = home.Intersected(FPicture.Bounds());
        const int ox = box.Left - home.Left, oy = box.Top - home.Top;
        const int width = std::min(box.Width(), int(FCellWidth) - ox);
        const int height = std::min(box.Height(), int(FCellHeight) - oy);
        for (int y = 0; y < height; ++y) {
            const int sy = piece.FStripY + oy + y, sx = piece.FStripX + ox;
            PieceRow(FPictureStrip.Row(sy) + sx, FPicture.Row(box.Top + y) + box.Left,
                     FMaskStrip.Row(sy), sx, width, palette);
        }
        Progress(i + 1, FPieceCount, util::kStageDrawing);
    }
    EndProgress();
}
