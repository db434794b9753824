// board/dirty.h — TDirty: floats an image over the board image and repaints only what changed.
//
// The backdrop is a clean copy of the board image without floating images. Add stamps an
// image through its mask into the board image, Erase puts the backdrop back under every
// stamped image, and Flush asks the window to show, synchronously, every rectangle that
// changed since the previous flush, with overlapping rectangles melted together so that a
// short move costs one copy to the screen.
#pragma once

#include <array>
#include <cstdint>

#include "host/board_host.h"
#include "gfx/bitmap.h"
#include "gfx/geometry.h"

class TDirty {
public:
    static constexpr int kMaxImages = 16;        // stamped images between two erases
    static constexpr int kMaxMerged = 2 * kMaxImages;
    static constexpr int kDeletedLeft = 0x7FFF;  // left edge of a melted-away work entry

    // Takes the board image to stamp into (not owned) and makes the backdrop a full copy.
    void SetTarget(gfx::Bitmap32* board);
    void Clear();                                // forgets the stamped images
    void UpdateBackdrop(const gfx::Rect& r);     // the board changed under r
    // Stamps the `src` area of image through the same area of mask at r (mask AND, image
    // OR). A call beyond kMaxImages before the next Erase does nothing.
    void Add(const gfx::Rect& r, const gfx::Bitmap32& image, const gfx::Bitmap1& mask,
             const gfx::Rect& src);
    void Erase();                                // backdrop back under every stamped image
    void Flush(BoardHost& screen);                    // RepaintBoardNow per merged rectangle

    // Melts n rectangles of src into the work list that holds m entries; returns its new
    // length. One pass: a grown entry is not compared again with entries it missed.
    int MergeRects(const gfx::Rect* src, int n, int m);

    int Count() const { return FCount; }
    const gfx::Bitmap32& Backdrop() const { return FBackdrop; }
    const gfx::Rect& Merged(int i) const { return FMerged[std::size_t(i)]; }

private:
    std::int16_t FCount = 0;      // images stamped since the last Erase
    std::int16_t FPrevCount = 0;  // images stamped before the last Erase
    std::array<gfx::Rect, kMaxImages> FOldRects{};
    std::array<gfx::Rect, kMaxImages> FNewRects{};
    std::array<gfx::Rect, kMaxMerged> FMerged{};
    gfx::Bitmap32* FTarget = nullptr;
    gfx::Bitmap32 FBackdrop;
};
