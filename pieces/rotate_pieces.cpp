// pieces/rotate_pieces.cpp — turns pieces by rewriting their three strip cells in place.
//
// A turn reads the piece's S x S square (S = the larger box side) of a strip as a
// bottom-up DIB of S x S pixels, turns the W x H area there through TRotate into a second
// buffer, and writes the turned H x W (or W x H) area back at the same cell corner. The
// square covers the piece before and after the turn; the rest of the cell is never read.
// The two work buffers serve every turn of one RotatePieces call, grown to the largest
// square of the call, and are given back when it ends.
#include <algorithm>
#include <cstring>
#include <utility>

#include "gfx/dib.h"
#include "pieces/pieces.h"
#include "pieces/random.h"
#include "pieces/rotate.h"
#include "util/progress.h"

namespace {

struct WorkBuffers {
    std::vector<std::uint8_t> Source, Target;
};

WorkBuffers& Buffers() {
    static WorkBuffers buffers;  // the game runs on one thread
    return buffers;
}

// Frees the work buffers when the RotatePieces call that used them ends, however it ends.
struct ReleaseBuffers {
    ~ReleaseBuffers() {
        std::vector<std::uint8_t>().swap(Buffers().Source);
        std::vector<std::uint8_t>().swap(Buffers().Target);
    }
};

// The square's rows in DIB order: stored row r is image row s - 1 - r. `rowOf(y)` gives
// the strip bytes of square row y, `bytes` how many of them a row takes.
template <class RowOf>
void ReadSquare(std::vector<std::uint8_t>& dib, std::size_t dibRow, int s, std::size_t bytes,
                RowOf rowOf) {
    for (int y = 0; y < s; ++y)
        std::memcpy(dib.data() + std::size_t(s - 1 - y) * dibRow, rowOf(y), bytes);
}

bool SquareFits(int stripX, int stripY, int s, int width, int height) {
    return s > 0 && stripX + s <= width && stripY + s <= height;
}

}  // namespace

namespace {

// A whole-pixel strip's cell (8 or 32 bits a pixel) turned through the work buffers.
template <class Strip>
void RotatePixelCell(TRotate& rotate, Strip& strip, const TFormPiece& piece, int turns,
                     int bytesPerPixel) {
    const int s = std::max(piece.FWidth, piece.FHeight);
    if (!SquareFits(piece.FStripX, piece.FStripY, s, strip.Width(), strip.Height())) return;
    gfx::Dib info;
    info.Width = info.Height = s;
    info.BitsPerPixel = 8 * bytesPerPixel;
    const std::size_t dibRow = info.RowBytes();
    WorkBuffers& work = Buffers();
    work.Source.resize(dibRow * s);
    work.Target.resize(dibRow * s);
    const std::size_t rowBytes = std::size_t(s) * std::size_t(bytesPerPixel);
    ReadSquare(work.Source, dibRow, s, rowBytes, [&](int y) {
        return reinterpret_cast<const std::uint8_t*>(strip.Row(piece.FStripY + y) + piece.FStripX);
    });
    rotate.Rotate(info, work.Source.data(), work.Target.data(), piece.FWidth, piece.FHeight, turns);
    const int w = (turns & 1) ? piece.FHeight : piece.FWidth;
    const int h = (turns & 1) ? piece.FWidth : piece.FHeight;
    for (int y = 0; y < h; ++y)
        std::memcpy(strip.Row(piece.FStripY + y) + piece.FStripX,
                    work.Target.data() + std::size_t(s - 1 - y) * dibRow,
                    std::size_t(w) * std::size_t(bytesPerPixel));
}

}  // namespace

void TPieces::RotateCell(gfx::Bitmap32& strip, const TFormPiece& piece, int turns) {
    RotatePixelCell(*FRotate, strip, piece, turns, 4);
}

// The index strip turns as the 32-bit one: each index moves whole, as the identity index
// table would write it back.
void TPieces::RotateCell(gfx::Bitmap8& strip, const TFormPiece& piece, int turns) {
    RotatePixelCell(*FRotate, strip, piece, turns, 1);
}

// Cells start at multiples of 8 pixels, so a square's row begins on a whole byte.
void TPieces::RotateCell(gfx::Bitmap1& strip, const TFormPiece& piece, int turns) {
    const int s = std::max(piece.FWidth, piece.FHeight);
    if (!SquareFits(piece.FStripX, piece.FStripY, s, strip.Width(), strip.Height()) ||
        piece.FStripX % 8 != 0)
        return;
    gfx::Dib info;
    info.Width = info.Height = s;
    info.BitsPerPixel = 1;
    const std::size_t dibRow = info.RowBytes();
    WorkBuffers& work = Buffers();
    work.Source.resize(dibRow * s);
    work.Target.resize(dibRow * s);
    const int column = piece.FStripX / 8;
    ReadSquare(work.Source, dibRow, s, std::size_t(s + 7) / 8,
               [&](int y) { return strip.Row(piece.FStripY + y) + column; });
    FRotate->Rotate(info, work.Source.data(), work.Target.data(), piece.FWidth, piece.FHeight,
                    turns);
    const int w = (turns & 1) ? piece.FHeight : piece.FWidth;
    const int h = (turns & 1) ? piece.FWidth : piece.FHeight;
    const std::size_t whole = std::size_t(w) / 8;
    const std::uint8_t lastMask = std::uint8_t(0xFF00u >> (w % 8));  // the turned area's bits
    for (int y = 0; y < h; ++y) {
        std::uint8_t* d = strip.Row(piece.FStripY + y) + column;
        const std::uint8_t* t = work.Target.data() + std::size_t(s - 1 - y) * dibRow;
        std::memcpy(d, t, whole);
        if (w % 8) d[whole] = std::uint8_t((d[whole] & ~lastMask) | (t[whole] & lastMask));
    }
}

// Applies the pending turns plus `extra`; callers keep the sum in 0..3 (a sum of 4 or
// more turns by its remainder, so the box and the images stay in step).
void TPieces::RotatePiece(TFormPiece& piece, int extra) {
    const int q = piece.FPendingRotation + extra;
    if (q == 0) return;
    const int turns = ((q % 4) + 4) % 4;
    if (turns != 0) {
        RotateCell(FOutlineStrip, piece, turns);
        RotateCell(FMaskStrip, piece, turns);
        RotateCell(FPictureStrip, piece, turns);  // the form the strip has; the others are empty
        RotateCell(FIndexStrip, piece, turns);
        if (turns & 1) std::swap(piece.FWidth, piece.FHeight);
    }
    piece.FRotation = std::uint8_t((piece.FRotation + turns) % 4);
    piece.FPendingRotation = 0;
}

// The picture strip is 32-bit, or indices that turn whole under the strip's own palette,
// so no palette is attached around the turns. The busy
// cursor shows only while more than one piece turns; the normal cursor is set again on
// every exit, as after any long operation.
void TPieces::RotatePieces(const TPieceList& list, int extra, bool showProgress) {
    const ReleaseBuffers release;
    const TBusyStage stage(*this, TBusyStage::Stage, list.size() > 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        RotatePiece(*list[i], extra);
        if (showProgress) Progress(std::int32_t(i + 1), FPieceCount, util::kStageRotating);
    }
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
