// board/index_draw.h — a piece drawn from the index form of the picture strip.
//
// The board gets the same pixels as from the 32-bit strip's mask AND and picture OR:
// where the mask bit is 1 (background) the board pixel stays, where it is 0 it takes the
// colour of the strip's index. The strip's own palette holds the colours.
#pragma once

#include "gfx/bitmap.h"
#include "gfx/geometry.h"

// The `from` area of mask and strip (the same size) drawn with its top-left at `to` on
// dst, inside `clip` when one is given.
void CopyMaskedIndices(gfx::Bitmap32& dst, gfx::Point to, const gfx::Bitmap1& mask,
                       const gfx::Bitmap8& strip, gfx::Rect from, const gfx::Rect* clip);
