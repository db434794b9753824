// pieces/strips.cpp — makes the strip bitmaps and copies every piece's picture into its cell.
//
// The outline and mask strips are the two images of ShapeBuffer as 1-bit bitmaps (0 bit
// black, 1 bit white). The picture strip holds every piece's picture inside its mask and
// black elsewhere in its box, so that drawing a piece is mask AND, picture OR; its index
// form holds the picture's indices inside the mask and index 0 elsewhere. A piece set
// that draws from the picture (FDrawFromPicture) makes no picture strip: its pieces read
// the working picture where the strip would have copied it from (CellIndices).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "gfx/parallel.h"
#include "gfx/raster.h"
#include "pieces/pieces.h"
#include "util/give_back_pages.h"
#include "util/progress.h"

namespace {

// Rows [y0, y1) of one 1-bit image of ShapeBuffer into a bitmap made black for it; the
// row padding gets set bits, as in a bitmap made white.
void CopyBits(gfx::Bitmap1& b, const std::uint8_t* bits, int y0, int y1) {
    const std::size_t rowBytes = std::size_t(b.Width()) / 8;
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = b.Row(y);
        std::memcpy(row, bits + std::size_t(y) * rowBytes, rowBytes);
        std::memset(row + rowBytes, 0xFF, b.Stride() - rowBytes);
    }
}


template <class B>
B Make(std::optional<B> b) {
    if (!b) throw std::runtime_error("There is not enough memory for the piece images");
    return std::move(*b);
}

// The strip's pixel for a picture index: its colour, or the index itself.
struct ColourOf {
    const std::array<std::uint32_t, 256>& Palette;
    std::uint32_t operator()(std::uint8_t index) const { return Palette[index]; }
};
struct IndexOf {
    std::uint8_t operator()(std::uint8_t index) const { return index; }
};

// One row of a piece's box: the picture's pixel where the mask bit (0 = piece) is 0.
// Where it is 1 the new strip's zero stays; whole mask bytes of background are skipped
// and whole bytes of piece copied without a bit test.
template <typename Pixel, typename Of>
void PieceRow(Pixel* d, const std::uint8_t* picture, const std::uint8_t* mask, int bit0,
              int width, const Of& pixelOf) {
    int x = 0;
    while (x < width) {
        const int bit = bit0 + x;
        const unsigned byte = mask[bit >> 3];
        if ((bit & 7) == 0 && width - x >= 8) {
            if (byte == 0x00)
                for (int k = 0; k < 8; ++k) d[x + k] = Pixel(pixelOf(picture[x + k]));
            else if (byte != 0xFF)
                for (int k = 0; k < 8; ++k)
                    if (!(byte & (0x80u >> k))) d[x + k] = Pixel(pixelOf(picture[x + k]));
            x += 8;
            continue;
        }
        if (!(byte & (0x80u >> (bit & 7)))) d[x] = Pixel(pixelOf(picture[x]));
        ++x;
    }
}

// The pieces of one grid row, drawn picture row by picture row, so that the picture and
// the strips are read and written front to back. `picture` holds the working picture's
// rows (all of them, or those a decode has finished so far).
template <typename Of>
void DrawStripRow(TPieces& p, const TPieces::TPictureRows& picture, int gridRow, const Of& pixelOf) {
    struct Box {
        gfx::Rect Picture;  // the piece's box, clipped to the picture
        int StripX = 0, StripY = 0;
    };
    std::vector<Box> boxes(p.FCols);
    const int first = gridRow * p.FCols;
    const gfx::Rect bounds{0, 0, picture.Width, picture.Height};
    int top = p.FPicHeight, bottom = 0;
    for (int j = 0; j < p.FCols; ++j) {
        const TFormPiece& piece = *p.FPieces[std::size_t(first + j)];
        // Boxes lie inside the picture and their cells; the clipping keeps a damaged one
        // from reading or writing outside.
        const gfx::Rect home =
            gfx::Rect::FromSize(piece.FHomeX, piece.FHomeY, piece.FWidth, piece.FHeight);
        gfx::Rect box = home.Intersected(bounds);
        const int ox = box.Left - home.Left, oy = box.Top - home.Top;
        box.Right = std::min(box.Right, box.Left + int(p.FCellWidth) - ox);
        box.Bottom = std::min(box.Bottom, box.Top + int(p.FCellHeight) - oy);
        if (box.IsEmpty()) box = {};
        boxes[std::size_t(j)] = {box, piece.FStripX + ox, piece.FStripY + oy - box.Top};
        if (box.IsEmpty()) continue;
        top = std::min(top, box.Top);
        bottom = std::max(bottom, box.Bottom);
    }
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* row = picture.Bits + std::size_t(y) * picture.Stride;
        for (const Box& b : boxes) {
            if (y < b.Picture.Top || y >= b.Picture.Bottom) continue;
            const int sy = b.StripY + y;
            const std::uint8_t* mask = p.FMaskStrip.Row(sy);
            if (p.FStripInIndices)
                PieceRow(p.FIndexStrip.Row(sy) + b.StripX, row + b.Picture.Left, mask,
                         b.StripX, b.Picture.Width(), pixelOf);
            else
                PieceRow(p.FPictureStrip.Row(sy) + b.StripX, row + b.Picture.Left, mask,
                         b.StripX, b.Picture.Width(), pixelOf);
        }
    }
}

}  // namespace

// Sets FStripX / FStripY of every piece (PrepareStrips). The piece's box of the picture strip gets the
// working picture where the mask bit is 0 (the piece) and black where it is 1: the same
// pixels as copying the box and ANDing the inverted mask over it, in one pass over a
// strip that is black as it is made.
//
// Every grid row of pieces owns its own band of strip rows, so the bands are made on
// several processors at once (each one also takes the page faults of its band). The
// progress steps are shown once all bands are done, in the order of the pieces.
void TPieces::DrawStrips(const std::vector<std::uint8_t>& bits) {
    DrawStrips(bits, nullptr);
}

// The bits given over are freed once the 1-bit strips hold them, before the picture strip
// is written: the largest images are then never all in memory at once.
void TPieces::DrawStrips(std::vector<std::uint8_t>&& bits) { DrawStrips(bits, &bits); }

void TPieces::DrawStrips(const std::vector<std::uint8_t>& bits,
                         std::vector<std::uint8_t>* release) {
    if (FPicture.Width() != FPicWidth || FPicture.Height() != FPicHeight)
        throw std::runtime_error("The working picture does not match the cut");
    PrepareStrips(bits, release);
    const TPictureRows picture = PictureRows(FPicture);
    gfx::ParallelFor(StripGridRows(), [&](int gridRow) { DrawStripGridRow(picture, gridRow); });
    FinishStrips();
}

TPieces::TPictureRows TPieces::PictureRows(const gfx::Bitmap8& picture) {
    TPictureRows rows;
    rows.Bits = picture.IsNull() ? nullptr : picture.Row(0);
    rows.Stride = picture.Stride();
    rows.Width = picture.Width();
    rows.Height = picture.Height();
    rows.Colours = picture.Palette();
    for (std::uint32_t& colour : rows.Colours) colour &= 0x00FFFFFFu;  // board pixels: top byte zero
    return rows;
}

void TPieces::PrepareStrips(const std::vector<std::uint8_t>& bits,
                            std::vector<std::uint8_t>* release) {
    const int sw = FStripWidth, sh = FStripHeight;
    const std::size_t rowBytes = std::size_t(sw) / 8, imageBytes = rowBytes * sh;
    if (sw == 0 || sh == 0 || bits.size() < 2 * imageBytes || FStripBitsSize != 2 * imageBytes)
        throw std::runtime_error("The pieces must be extracted before their images are drawn");
    FPictureStrip = {};
    FIndexStrip = {};
    for (std::size_t i = 0; i < FPieces.size() && FCols > 0; ++i) {
        FPieces[i]->FStripX = std::uint16_t(int(i % FCols) * FCellWidth);
        FPieces[i]->FStripY = std::uint16_t(int(i / FCols) * FCellHeight);
    }
    FOutlineStrip = Make(gfx::Bitmap1::CreateBlack(sw, sh));
    FMaskStrip = Make(gfx::Bitmap1::CreateBlack(sw, sh));
    const int bandHeight = std::max<int>(FCellHeight, 1);
    const int bands = (sh + bandHeight - 1) / bandHeight;
    gfx::ParallelFor(bands, [&](int band) {
        const int y0 = band * bandHeight, y1 = std::min(sh, y0 + bandHeight);
        CopyBits(FOutlineStrip, bits.data(), y0, y1);
        CopyBits(FMaskStrip, bits.data() + imageBytes, y0, y1);
        if (!release) return;
        // Each band gives back only pages wholly inside its own rows: no other band reads them.
        for (std::uint8_t* image : {release->data(), release->data() + imageBytes})
            util::GiveBackPages(image + std::size_t(y0) * rowBytes, image + std::size_t(y1) * rowBytes);
    });
    // The strip bits are given back before the picture strip is made, so that its pages
    // can be theirs.
    if (release) std::vector<std::uint8_t>().swap(*release);
    if (FDrawFromPicture) return;
    if (FStripInIndices) FIndexStrip = Make(gfx::Bitmap8::Create(sw, sh));
    else FPictureStrip = Make(gfx::Bitmap32::Create(sw, sh));
}

int TPieces::StripGridRows() const { return FCols == 0 ? 0 : (FPieceCount + FCols - 1) / FCols; }

int TPieces::GridRowBottom(int gridRow) const {
    int bottom = 0;
    for (int j = 0; j < FCols; ++j) {
        const TFormPiece& piece = *FPieces[std::size_t(gridRow * FCols + j)];
        bottom = std::max(bottom, piece.FHomeY + int(piece.FHeight));
    }
    return std::min<int>(bottom, FPicHeight);
}

void TPieces::DrawStripGridRow(const TPictureRows& picture, int gridRow) {
    if (FDrawFromPicture) return;  // the pieces read the picture itself
    if (FStripInIndices) DrawStripRow(*this, picture, gridRow, IndexOf{});
    else DrawStripRow(*this, picture, gridRow, ColourOf{picture.Colours});
}

void TPieces::FinishStrips() {
    if (FDrawFromPicture) {
        FPictureColours = FPicture.Palette();
        for (std::uint32_t& colour : FPictureColours) colour &= 0x00FFFFFFu;
    } else if (FStripInIndices) {
        FIndexStrip.Palette() = FPicture.Palette();
        for (std::uint32_t& colour : FIndexStrip.Palette()) colour &= 0x00FFFFFFu;
    }
    const int gridRows = StripGridRows();
    for (int i = 0; i < gridRows * FCols; ++i) Progress(i + 1, FPieceCount, util::kStageDrawing);
    EndProgress();
}
