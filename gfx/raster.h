// gfx/raster.h — copies with raster operations, fills, lines, flood fill, stretch.
//
// Every operation clips once against the target, the source and the optional clip
// rectangle, and does nothing when the result is empty. A 1-bit source reads as black
// (0x000000) or white (0xFFFFFF); a 32-bit source written into a 1-bit target gives
// white (1) exactly where the source pixel is white, black elsewhere; an 8-bit source
// reads through its palette. On an 8-bit target the operations combine palette indices.
#pragma once

#include <cstdint>

#include "gfx/bitmap.h"
#include "gfx/geometry.h"

namespace gfx {

enum class Rop {
    SrcCopy,     // d = s
    SrcAnd,      // d = d AND s
    SrcPaint,    // d = d OR s
    MergePaint,  // d = d OR NOT s
};

// Copies the `from` area of src so that its top-left lands on `to` in dst.
void Copy(Bitmap32& dst, Point to, const Bitmap32& src, Rect from, Rop rop,
          const Rect* clip = nullptr);
void Copy(Bitmap32& dst, Point to, const Bitmap1& src, Rect from, Rop rop,
          const Rect* clip = nullptr);
void Copy(Bitmap32& dst, Point to, const Bitmap8& src, Rect from, Rop rop,
          const Rect* clip = nullptr);
void Copy(Bitmap1& dst, Point to, const Bitmap1& src, Rect from, Rop rop,
          const Rect* clip = nullptr);
void Copy(Bitmap1& dst, Point to, const Bitmap32& src, Rect from, Rop rop,
          const Rect* clip = nullptr);
void Copy(Bitmap8& dst, Point to, const Bitmap8& src, Rect from, Rop rop,
          const Rect* clip = nullptr);
// An 8-bit source into a 1-bit target: white (1) exactly where the palette colour is white.
void Copy(Bitmap1& dst, Point to, const Bitmap8& src, Rect from, Rop rop,
          const Rect* clip = nullptr);

// A masked picture in one pass, as pieces are drawn: the same pixels as
// Copy(dst, to, mask, from, SrcAnd, clip) followed by Copy(dst, to, picture, from,
// SrcPaint, clip), with the target read and written once. A mask and picture of
// different sizes (or a picture that is the target) get the two copies.
void CopyMasked(Bitmap32& dst, Point to, const Bitmap1& mask, const Bitmap32& picture, Rect from,
                const Rect* clip = nullptr);

// Solid fills of a rectangle.
void Fill(Bitmap32& dst, Rect r, std::uint32_t rgb, const Rect* clip = nullptr);
void Fill(Bitmap1& dst, Rect r, bool white, const Rect* clip = nullptr);
void Fill(Bitmap8& dst, Rect r, std::uint8_t index, const Rect* clip = nullptr);

// Stretch copy of `from` in src onto `to` in dst (nearest pixel, no smoothing): target
// pixel to.Left + i takes source column from.Left + (i * from.Width()) / to.Width(),
// rounded down, and rows alike. Clipped to dst; a sample outside src leaves its target
// pixel unchanged; an empty `to` or `from` draws nothing.
void StretchCopy(Bitmap32& dst, Rect to, const Bitmap32& src, Rect from);
void StretchCopy(Bitmap32& dst, Rect to, const Bitmap8& src, Rect from);
void StretchCopy(Bitmap8& dst, Rect to, const Bitmap8& src, Rect from);  // keeps indices

// Lines from a to b, both ends drawn. Copy sets the pixels; NotXor sets
// d = NOT (d XOR colour), which a second draw undoes.
enum class Pen { Copy, NotXor };
void Line(Bitmap32& dst, Point a, Point b, std::uint32_t rgb, Pen pen = Pen::Copy,
          const Rect* clip = nullptr);
void Line(Bitmap1& dst, Point a, Point b, bool white, Pen pen = Pen::Copy,
          const Rect* clip = nullptr);
void Line(Bitmap8& dst, Point a, Point b, std::uint8_t index, Pen pen = Pen::Copy,
          const Rect* clip = nullptr);

// Fills the 4-connected area around seed that is bounded by pixels of `border`,
// like a border flood fill: every pixel reached that is not `border` becomes `fill`.
// Does nothing when seed lies outside or on the border colour. Uses an explicit work
// list, never recursion.
void FloodFill(Bitmap32& dst, Point seed, std::uint32_t border, std::uint32_t fill);
void FloodFill(Bitmap8& dst, Point seed, std::uint8_t border, std::uint8_t fill);

}  // namespace gfx
