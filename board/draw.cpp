// board/draw.cpp — drawing pieces into the board image, board rectangles, paint, full redraw.
//
// A piece is drawn with raster operations from its strip cell: the mask (AND) blackens its
// shape, the picture (OR) fills it, and with outlines on the outline strip is added white
// (MERGEPAINT) and again black, one pixel to the left (AND), which gives the cut line its
// raised look. Pieces overlap in their true shapes because nothing outside the mask changes.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "board/index_draw.h"
#include "board/move.h"
#include "gfx/parallel.h"
#include "gfx/raster.h"
#include "util/scoped_value.h"
#include "util/wrap.h"

namespace {

gfx::Rect StripRect(const TFormPiece& piece) {
    return gfx::Rect::FromSize(piece.FStripX, piece.FStripY, piece.FWidth, piece.FHeight);
}


// One piece's raster operations on `canvas`, inside `clip` when one is given.
void DrawPieceOn(const TMove& m, gfx::Bitmap32& canvas, const TFormPiece& piece,
                 const gfx::Rect* clip) {
    const gfx::Rect s = StripRect(piece);
    const gfx::Point d{piece.FLeft, piece.FTop};
    // A band of a full redraw meets few of the pieces: the others cost no more than this.
    if (clip && piece.BoardRect().Intersected(*clip).IsEmpty()) return;
    if (m.DrawsFromIndices())
        CopyMaskedIndices(canvas, d, m.FMaskStrip, m.CellIndices(piece), s, clip);
    else
        gfx::CopyMasked(canvas, d, m.FMaskStrip, m.FPictureStrip, s, clip);  // AND, then OR
    if (!m.FOutlines) return;
    gfx::Copy(canvas, d, m.FOutlineStrip, s, gfx::Rop::MergePaint, clip);
    const gfx::Rect shifted{s.Left + 1, s.Top, s.Right, s.Bottom};  // lands one pixel left
    gfx::Copy(canvas, d, m.FOutlineStrip, shifted, gfx::Rop::SrcAnd, clip);
}

// The pixels of the pieces' boxes, overlaps counted as often as they occur.
std::uint64_t PieceArea(const TPieceList& list) {
    std::uint64_t area = 0;
    for (const TFormPiece* piece : list) area += std::uint64_t(piece->FWidth) * piece->FHeight;
    return area;
}

// Bands for drawing a list on a canvas: one unless there are processors to share them and
// the pieces cover a million pixels or more; else bands of 8 rows, at most 32 a processor.
// Thin bands leave out more pieces: a piece need only be covered within the band. Drawn
// from the top piece down, at most 8 a processor: there a band costs every piece that
// meets it a visit, also where it is covered (the pixels at the board's edges, which few
// shapes reach, are never all covered), and 8 share out well enough.
int BandCount(std::uint64_t pieceArea, const gfx::Bitmap32& canvas, bool topDown) {
    if (pieceArea < (std::uint64_t(1) << 20) || gfx::WorkerCount() < 2) return 1;
    const int perProcessor = topDown ? 8 : 32;
    return std::max(1, std::min(perProcessor * gfx::WorkerCount(), canvas.Height() / 8));
}

// Whether any pixel of `r` is white (not yet covered).
bool AnyWhite(const gfx::Bitmap1& bits, gfx::Rect r) {
    r = r.Intersected(bits.Bounds());
    if (r.IsEmpty()) return false;
    const int firstByte = r.Left >> 3, lastByte = (r.Right - 1) >> 3;
    const unsigned firstMask = 0xFFu >> (r.Left & 7);
    const unsigned lastMask = (0xFF00u >> (((r.Right - 1) & 7) + 1)) & 0xFFu;
    for (int y = r.Top; y < r.Bottom; ++y) {
        const std::uint8_t* row = bits.Row(y);
        if (firstByte == lastByte) {
            if (row[firstByte] & firstMask & lastMask) return true;
            continue;
        }
        if (row[firstByte] & firstMask) return true;
        for (int b = firstByte + 1; b < lastByte; ++b)
            if (row[b]) return true;
        if (row[lastByte] & lastMask) return true;
    }
    return false;
}

// Blackens on `free` the shape (the black bits) of `from` in `mask`, placed at `to`: the
// AND of the two a byte at a time, for the covered-pieces search, which does this for
// every piece of a full redraw.
void AndShape(gfx::Bitmap1& free, gfx::Point to, const gfx::Bitmap1& mask, gfx::Rect from) {
    const gfx::Rect placed = gfx::Rect::FromSize(to.X, to.Y, from.Width(), from.Height());
    const gfx::Rect d = placed.Intersected(free.Bounds());
    if (d.IsEmpty()) return;
    const int sx = from.Left + (d.Left - to.X), sy = from.Top + (d.Top - to.Y);
    const int w = d.Width();
    const std::size_t stride = mask.Stride();
    for (int y = 0; y < d.Height(); ++y) {
        const std::uint8_t* src = mask.Row(sy + y);
        std::uint8_t* dst = free.Row(d.Top + y);
        for (int x = 0; x < w; x += 8) {
            const int sb = sx + x, db = d.Left + x;
            const std::size_t i = std::size_t(sb >> 3);
            const unsigned pair = unsigned(src[i]) << 8 | (i + 1 < stride ? src[i + 1] : 0xFFu);
            const unsigned bits = ((pair << (sb & 7)) >> 8) & 0xFFu;  // 8 pixels from sb
            const unsigned black = ~bits & (0xFF00u >> std::min(8, w - x)) & 0xFFu;
            if (!black) continue;
            dst[db >> 3] &= std::uint8_t(~(black >> (db & 7)));
            const unsigned spill = (black << (8 - (db & 7))) & 0xFFu;
            if ((db & 7) && spill) dst[(db >> 3) + 1] &= std::uint8_t(~spill);
        }
    }
}

// The pieces of `list` that show in `area` of the canvas: those not hidden of which some
// pixel of the box inside `area` is not covered by the shape of a piece drawn later. A
// piece that does not show can be left out: a later piece's mask and picture set each of
// those pixels whole, and a piece's raster operations reach no pixel outside its box.
// Found from the top of the list down, on a 1-bit copy of `area` that the shapes found
// so far blacken.
std::vector<char> ShownPieces(const TPieceList& list, const gfx::Bitmap1& maskStrip,
                              gfx::Rect area) {
    std::vector<char> shown(list.size(), 0);
    std::optional<gfx::Bitmap1> free = gfx::Bitmap1::Create(area.Width(), area.Height());
    for (std::size_t i = list.size(); i-- > 0;) {
        const TFormPiece& piece = *list[i];
        if (piece.FHidden) continue;
        if (!free) {  // no memory for the search: every piece is drawn
            shown[i] = 1;
            continue;
        }
        const gfx::Rect box = piece.BoardRect().Intersected(area);
        if (box.IsEmpty()) continue;
        const gfx::Point origin{area.Left, area.Top};
        const gfx::Rect local{box.Left - origin.X, box.Top - origin.Y, box.Right - origin.X,
                              box.Bottom - origin.Y};
        if (!AnyWhite(*free, local)) continue;
        shown[i] = 1;
        AndShape(*free, {piece.FLeft - origin.X, piece.FTop - origin.Y}, maskStrip, StripRect(piece));
    }
    return shown;
}

// Whether the list can be drawn from its top piece down: from palette indices (the index
// strip or the picture), with an outline strip (if drawn) of the mask strip's size.
bool TopDownDraws(const TMove& m) {
    if (!m.DrawsFromIndices()) return false;
    return !m.FOutlines || (m.FOutlineStrip.Width() == m.FMaskStrip.Width() &&
                            m.FOutlineStrip.Height() == m.FMaskStrip.Height());
}

// How many pieces ahead of the one drawn the top-down draw asks for the memory it will
// read: enough to keep several reads in flight, few enough that little of what it asks
// for gets covered by the pieces drawn in between.
constexpr std::size_t kPrefetchAhead = 4;

// The list drawn inside `clip` from its top piece down, each pixel once (see
// CopyUncoveredIndices); false, with nothing drawn, when there is no memory for the
// 1-bit record of what is covered. Stops once every pixel of the clip is covered.
bool DrawTopDown(const TMove& m, const TPieceList& list, gfx::Bitmap32& canvas,
                 const gfx::Rect& clip) {
    std::optional<gfx::Bitmap1> free = CreateFreeRecord(clip);
    if (!free) return false;
    std::vector<const TFormPiece*> meeting;  // the shown pieces that meet the clip, top first
    for (std::size_t i = list.size(); i-- > 0;)
        if (!list[i]->FHidden && !list[i]->BoardRect().Intersected(clip).IsEmpty())
            meeting.push_back(list[i]);
    const gfx::Bitmap1* outline = m.FOutlines ? &m.FOutlineStrip : nullptr;
    const auto prefetch = [&](std::size_t k) {
        if (k >= meeting.size()) return;
        const TFormPiece& piece = *meeting[k];
        PrefetchUncovered(canvas, {piece.FLeft, piece.FTop}, m.FMaskStrip, m.CellIndices(piece),
                          outline, StripRect(piece), clip, *free);
    };
    for (std::size_t k = 0; k < kPrefetchAhead; ++k) prefetch(k);
    std::int64_t left = std::int64_t(clip.Width()) * clip.Height();
    for (std::size_t k = 0; k < meeting.size() && left > 0; ++k) {
        prefetch(k + kPrefetchAhead);
        const TFormPiece& piece = *meeting[k];
        left -= CopyUncoveredIndices(canvas, {piece.FLeft, piece.FTop}, m.FMaskStrip,
                                     m.CellIndices(piece), outline, StripRect(piece), clip, *free);
    }
    return true;
}

// Worth finding the covered pieces when the pieces' area is several times the canvas.
bool PilesUp(std::uint64_t pieceArea, const gfx::Bitmap32& canvas) {
    return pieceArea > 4 * std::uint64_t(canvas.Width()) * std::uint64_t(canvas.Height());
}

// A long list on a large canvas (the full board redraw) is drawn in horizontal bands on
// several processors. Every band draws the whole list in order, clipped to itself, so
// each pixel goes through the same operations in the same order as in a single pass.
// A long list piled up on the canvas leaves out, in each band, the pieces that pieces
// above them cover there: they would be drawn over. With a background, each band is
// filled with it first: then the band's pixels are in the processor's cache when the
// pieces are drawn, and the fill itself is shared out too.
void DrawInBands(const TMove& m, const TPieceList& list, gfx::Bitmap32& canvas,
                 const gfx::Rect* targetClip, const std::uint32_t* background) {
    const std::uint64_t area = PieceArea(list);
    const bool leaveOutCovered = PilesUp(area, canvas);
    const bool topDown = leaveOutCovered && TopDownDraws(m);
    const auto drawIn = [&](gfx::Rect clip) {
        if (background) gfx::Fill(canvas, clip, *background);
        if (targetClip) clip = clip.Intersected(*targetClip);
        if (clip.IsEmpty()) return;
        if (!leaveOutCovered) {
            for (const TFormPiece* piece : list)
                if (!piece->FHidden) DrawPieceOn(m, canvas, *piece, &clip);
            return;
        }
        if (topDown && DrawTopDown(m, list, canvas, clip)) return;
        const std::vector<char> shown = ShownPieces(list, m.FMaskStrip, clip);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (shown[i]) DrawPieceOn(m, canvas, *list[i], &clip);
    };
    const int bands = BandCount(area, canvas, topDown);
    if (bands <= 1) {
        drawIn(canvas.Bounds());
        return;
    }
    const int bandHeight = (canvas.Height() + bands - 1) / bands;
    gfx::ParallelFor(bands, [&](int band) {
        drawIn({0, band * bandHeight, canvas.Width(),
                std::min(canvas.Height(), (band + 1) * bandHeight)});
    });
}

// The whole board image: the board's colour and the pieces over it (a full redraw).
void DrawWholeBoard(const TMove& m, gfx::Bitmap32& board, const gfx::Rect* targetClip) {
    const std::uint32_t colour = m.FBoardColour & 0x00FFFFFFu;
    DrawInBands(m, m.FZOrder, board, targetClip, &colour);
}

}  // namespace

void TMove::FillRectColour(gfx::Bitmap32& bitmap, const gfx::Rect& r, std::uint32_t colour) {
    gfx::Fill(bitmap, r, colour & 0x00FFFFFFu);
}

void TMove::FillRectColour(gfx::Bitmap1& bitmap, const gfx::Rect& r, bool white) {
    gfx::Fill(bitmap, r, white);
}

void TMove::DrawPiece(const TFormPiece& piece) {
    if (piece.FHidden || !FTargetCanvas) return;
    DrawPieceOn(*this, *FTargetCanvas, piece, FTargetClip);
}

void TMove::DrawPieces(const TPieceList& list, gfx::Bitmap32& canvas) {
    FTargetCanvas = &canvas;
    DrawInBands(*this, list, canvas, FTargetClip, nullptr);
}

void TMove::DrawPiecesIn(const TPieceList& list, gfx::Bitmap32& canvas, const gfx::Rect& r) {
    FTargetCanvas = &canvas;
    for (const TFormPiece* piece : list)
        if (!piece->BoardRect().Intersected(r).IsEmpty()) DrawPiece(*piece);
}

void TMove::DrawMasks(const TPieceList& list, gfx::Bitmap1& canvas) {
    for (const TFormPiece* piece : list)
        gfx::Copy(canvas, {piece->FLeft, piece->FTop}, FMaskStrip, StripRect(*piece),
                  gfx::Rop::SrcAnd);
}

void TMove::SetHidden(const TPieceList& list, bool hidden) {
    for (TFormPiece* piece : list) piece->FHidden = hidden;
}

void TMove::MovePiece(TFormPiece& piece, int dx, int dy) {
    piece.FLeft = util::Wrap16(piece.FLeft + dx);
    piece.FTop = util::Wrap16(piece.FTop + dy);
}

void TMove::MovePieces(const TPieceList& list, int dx, int dy) {
    for (TFormPiece* piece : list) MovePiece(*piece, dx, dy);
}

void TMove::RedrawBoardRect(const gfx::Rect& r) {
    {
        const gfx::Rect clip = r;
        // The clip pointer is put back on every exit, also when drawing throws.
        const util::ScopedValue<const gfx::Rect*> restore(FTargetClip, &clip);
        FillRectColour(FBoardImage, r, FBoardColour);
        DrawPiecesIn(FZOrder, FBoardImage, r);
    }
    FDirty.UpdateBackdrop(r);
}

void TMove::InvalidateBoardRect(const gfx::Rect& r) {
    Screen().InvalidateBoard(r);
}

void TMove::ResetDirty() { FDirty.SetTarget(&FBoardImage); }

const gfx::Bitmap32& TMove::PaintBoard() {
    ApplyOutlines();
    return FBoardImage;
}

void TMove::ApplyOutlines() {
    const bool outlines = Screen().IsChecked(kOutlinesItem);
    if (outlines != FOutlines) {
        FOutlines = outlines;
        // A floating image (a selection, or a piece under its menu) comes out first and
        // floats again afterwards: drawn over, it would also end up in the backdrop and be
        // left behind on the board at the next move.
        const bool floating = !FMoving.empty() && FDirty.Count() > 0;
        if (floating) FDirty.Erase();
        // The background first: the outline's dark copy lands one pixel left of the outline,
        // sometimes beside every shape, where drawing the pieces again would leave it.
        FTargetCanvas = &FBoardImage;
        DrawWholeBoard(*this, FBoardImage, FTargetClip);
        ResetDirty();
        if (floating)
            FDirty.Add(FMoveRect, FDragImage, FDragMask,
                       {0, 0, FDragImage.Width() - 1, FDragImage.Height() - 1});
    }
}

void TMove::RedrawBoard(int width, int height) {
    // The board image keeps its memory when that holds the new size, as all of it is
    // filled and drawn anew: memory the system hands out afresh costs a page fault and
    // clearing at its first touch, and giving the old memory back costs too.
    const bool keepMemory = FBoardImage.Holds(width, height);
    std::optional<gfx::Bitmap32> board;
    if (!keepMemory) board = gfx::Bitmap32::Create(width, height);
    if (!keepMemory && !board)
        throw std::runtime_error("The play area is too large for the board image");
    // A floating selection is put back first: the pieces are placed anew and drawn here,
    // and a selection left floating would stay hidden where its image no longer is.
    CancelSelection();
    FBoardWidth = util::Wrap16(width);
    FBoardHeight = util::Wrap16(height);
    if (keepMemory) FBoardImage.Reshape(width, height);
    else FBoardImage = std::move(*board);
    // A minimised window has no board to place pieces on: they keep their places until
    // it is shown again, instead of losing them to positions relative to zero.
    if (width > 0 && height > 0) RescaleToBoard();
    FTargetCanvas = &FBoardImage;
    DrawWholeBoard(*this, FBoardImage, FTargetClip);
    ResetDirty();
}
