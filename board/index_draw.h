// board/index_draw.h — a piece drawn from palette indices: the index strip, or the
// working picture read through the piece's home box and turn (TCellIndices).
//
// The board gets the same pixels as from the 32-bit strip's mask AND and picture OR:
// where the mask bit is 1 (background) the board pixel stays, where it is 0 it takes the
// colour of the cell's index.
#pragma once

#include <cstdint>
#include <optional>

#include "gfx/bitmap.h"
#include "gfx/geometry.h"
#include "pieces/cell_indices.h"

// The `from` area of the mask and of the cell's indices drawn with its top-left at `to` on
// dst, inside `clip` when one is given.
void CopyMaskedIndices(gfx::Bitmap32& dst, gfx::Point to, const gfx::Bitmap1& mask,
                       const TCellIndices& cell, gfx::Rect from, const gfx::Rect* clip);

// The record of the pixels of `clip` not yet set by a top-down copy: all white, its
// top-left at clip's, its rows whole 64-bit words (black right of the clip's width) so
// that a row is tested 64 pixels at a time; nullopt without memory for it.
std::optional<gfx::Bitmap1> CreateFreeRecord(const gfx::Rect& clip);

// The same copy, top-down, with the piece's outline when `outline` is given (the same size
// as the mask): only pixels still white on `free` (a record from CreateFreeRecord(clip))
// are set, to what the piece's masked copy, the outline's white (MERGEPAINT) and
// its dark copy one pixel left (AND) would leave there, and they turn black on `free`.
// Drawing a list from its top piece down this way gives each pixel the value drawing it
// bottom-up would, written once: each of those operations either sets a pixel wholly or
// leaves it. Returns how many pixels were set.
std::int64_t CopyUncoveredIndices(gfx::Bitmap32& dst, gfx::Point to, const gfx::Bitmap1& mask,
                                  const TCellIndices& cell, const gfx::Bitmap1* outline,
                                  gfx::Rect from, const gfx::Rect& clip, gfx::Bitmap1& free);

// Asks the memory system early for what CopyUncoveredIndices with the same arguments will
// read: the mask, outline and index bytes of the piece's rows that are white on `free`
// now. A full redraw reads a few rows of each of thousands of pieces, spread over strips
// and a picture larger than the caches; asked for some pieces ahead of drawing them,
// those reads overlap instead of waiting one after another. Changes nothing.
void PrefetchUncovered(const gfx::Bitmap32& dst, gfx::Point to, const gfx::Bitmap1& mask,
                       const TCellIndices& cell, const gfx::Bitmap1* outline, gfx::Rect from,
                       const gfx::Rect& clip, const gfx::Bitmap1& free);
