// pieces/strips.cpp — makes the strip bitmaps and copies every piece's picture into its cell.
//
// The outline and mask strips are the two images of ShapeBuffer as 1-bit bitmaps (0 bit
// black, 1 bit white). The picture strip holds every piece's picture inside its mask and
// black elsewhere in its box, so that drawing a piece is mask AND, picture OR.
#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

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

// One row of a piece's box: the picture's colour where the mask bit (0 = piece) is 0.
// Where it is 1 the new strip's black stays; whole mask bytes of background are skipped
// and whole bytes of piece copied without a bit test.
void PieceRow(std::uint32_t* d, const std::uint8_t* picture, const std::uint8_t* mask, int bit0,
              int width, const std::array<std::uint32_t, 256>& palette) {
    int x = 0;
    while (x < width) {
        const int bit = bit0 + x;
        const unsigned byte = mask[bit >> 3];
        if ((bit & 7) == 0 && width - x >= 8) {
            if (byte == 0x00)
                for (int k = 0; k < 8; ++k) d[x + k] = palette[picture[x + k]];
            else if (byte != 0xFF)
                for (int k = 0; k < 8; ++k)
                    if (!(byte & (0x80u >> k))) d[x + k] = palette[picture[x + k]];
            x += 8;
            continue;
        }
        if (!(byte & (0x80u >> (bit & 7)))) d[x] = palette[picture[x]];
        ++x;
    }
}

}  // namespace

// Sets FStripX / FStripY of every piece. The piece's box of the picture strip gets the
// working picture where the mask bit is 0 (the piece) and black where it is 1: the same
// pixels as copying the box and ANDing the inverted mask over it, in one pass over a
// strip that is made black here.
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

    // The pieces of one grid row are drawn picture row by picture row, so that the picture
    // and the strips are read and written front to back.
    struct Box {
        gfx::Rect Picture;  // the piece's box, clipped to the picture
        int StripX = 0, StripY = 0;
    };
    std::array<std::uint32_t, 256> palette = FPicture.Palette();
    for (std::uint32_t& colour : palette) colour &= 0x00FFFFFFu;  // board pixels: top byte zero
    std::vector<Box> boxes(FCols);
    for (int first = 0; first < FPieceCount; first += FCols) {
        int top = FPicHeight, bottom = 0;
        for (int j = 0; j < FCols; ++j) {
            TFormPiece& piece = *FPieces[std::size_t(first + j)];
            piece.FStripX = std::uint16_t(j * FCellWidth);
            piece.FStripY = std::uint16_t((first / FCols) * FCellHeight);
            // Boxes lie inside the picture and their cells; the clipping keeps a damaged one
            // from reading or writing outside.
            const gfx::Rect home =
                gfx::Rect::FromSize(piece.FHomeX, piece.FHomeY, piece.FWidth, piece.FHeight);
            gfx::Rect box = home.Intersected(FPicture.Bounds());
            const int ox = box.Left - home.Left, oy = box.Top - home.Top;
            box.Right = std::min(box.Right, box.Left + int(FCellWidth) - ox);
            box.Bottom = std::min(box.Bottom, box.Top + int(FCellHeight) - oy);
            if (box.IsEmpty()) box = {};
            boxes[std::size_t(j)] = {box, piece.FStripX + ox, piece.FStripY + oy - box.Top};
            if (box.IsEmpty()) continue;
            top = std::min(top, box.Top);
            bottom = std::max(bottom, box.Bottom);
        }
        for (int y = top; y < bottom; ++y) {
            const std::uint8_t* picture = FPicture.Row(y);
            for (const Box& b : boxes) {
                if (y < b.Picture.Top || y >= b.Picture.Bottom) continue;
                const int sy = b.StripY + y;
                PieceRow(FPictureStrip.Row(sy) + b.StripX, picture + b.Picture.Left,
                         FMaskStrip.Row(sy), b.StripX, b.Picture.Width(), palette);
            }
        }
        for (int j = 0; j < FCols; ++j) Progress(first + j + 1, FPieceCount, util::kStageDrawing);
    }
    EndProgress();
}
