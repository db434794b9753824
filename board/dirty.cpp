// board/dirty.cpp — stamping, erasing and flushing the floating image (TDirty).
#include "board/dirty.h"

#include <algorithm>
#include <cstdint>

#include "gfx/parallel.h"
#include "gfx/raster.h"

void TDirty::SetTarget(gfx::Bitmap32* board) {
    FCount = 0;
    FPrevCount = 0;
    FTarget = board;
    if (!board) {
        FBackdrop = gfx::Bitmap32();
        return;
    }
    if (!FBackdrop.Holds(board->Width(), board->Height())) {
        FBackdrop = *board;
        return;
    }
    // In the backdrop's own memory, a large board in parts on several processors: the
    // copy follows every full redraw, a resize among them.
    FBackdrop.Reshape(board->Width(), board->Height());
    const int rows = board->Height();
    const int parts = std::int64_t(board->Width()) * rows >= (std::int64_t(1) << 18)
                          ? std::min(rows, 4 * gfx::WorkerCount())
                          : 1;
    gfx::ParallelFor(parts, [&](int part) {
        const int top = rows * part / parts, bottom = rows * (part + 1) / parts;
        gfx::Copy(FBackdrop, {0, top}, *board, {0, top, board->Width(), bottom},
                  gfx::Rop::SrcCopy);
    });
}

void TDirty::Clear() {
    FCount = 0;
    FPrevCount = 0;
}

void TDirty::UpdateBackdrop(const gfx::Rect& r) {
    if (!FTarget) return;
    gfx::Copy(FBackdrop, {r.Left, r.Top}, *FTarget, r, gfx::Rop::SrcCopy);
}

void TDirty::Add(const gfx::Rect& r, const gfx::Bitmap32& image, const gfx::Bitmap1& mask,
                 const gfx::Rect& src) {
    if (FCount >= kMaxImages || !FTarget) return;
    // The source area is as large as r; the images carry one spare pixel each way.
    const gfx::Rect from{src.Left, src.Top, src.Left + std::min(r.Width(), src.Width()),
                         src.Top + std::min(r.Height(), src.Height())};
    gfx::Copy(*FTarget, {r.Left, r.Top}, mask, from, gfx::Rop::SrcAnd);
    gfx::Copy(*FTarget, {r.Left, r.Top}, image, from, gfx::Rop::SrcPaint);
    FNewRects[std::size_t(FCount)] = r;
    ++FCount;
}

void TDirty::Erase() {
    for (int i = 0; i < FCount; ++i) {
        const gfx::Rect r = FNewRects[std::size_t(i)];
        FOldRects[std::size_t(i)] = r;
        if (FTarget) gfx::Copy(*FTarget, {r.Left, r.Top}, FBackdrop, r, gfx::Rop::SrcCopy);
    }
    FPrevCount = FCount;
    FCount = 0;
}

int TDirty::MergeRects(const gfx::Rect* src, int n, int m) {
    for (int s = 0; s < n; ++s) {
        const gfx::Rect& r = src[s];
        std::array<int, kMaxMerged> hits{};
        int hitCount = 0;
        for (int j = 0; j < m && hitCount < kMaxMerged; ++j) {
            const gfx::Rect& e = FMerged[std::size_t(j)];
            if (e.Left != kDeletedLeft && !e.Intersected(r).IsEmpty())
                hits[std::size_t(hitCount++)] = j;
        }
        if (hitCount == 0) {
            if (m >= kMaxMerged) continue;  // cannot happen: at most 2 x kMaxImages sources
            FMerged[std::size_t(m++)] = r;
            continue;
        }
        gfx::Rect& k = FMerged[std::size_t(hits[0])];
        k = k.United(r);
        for (int h = hitCount - 1; h >= 1; --h) {
            gfx::Rect& other = FMerged[std::size_t(hits[std::size_t(h)])];
            k = k.United(other);
            other.Left = kDeletedLeft;
        }
    }
    return m;
}

void TDirty::Flush(BoardHost& screen) {
    int m = MergeRects(FOldRects.data(), FPrevCount, 0);
    m = MergeRects(FNewRects.data(), FCount, m);
    const gfx::Rect board = FTarget ? FTarget->Bounds() : gfx::Rect{};
    for (int i = 0; i < m; ++i) {
        const gfx::Rect& r = FMerged[std::size_t(i)];
        if (r.Left == kDeletedLeft) continue;
        // Only the part on the board image can be copied to the window.
        const gfx::Rect shown = r.Intersected(board);
        if (!shown.IsEmpty()) screen.RepaintBoardNow(shown);
    }
}
