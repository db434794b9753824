// tests/gfx/copy_test.cpp — raster-operation copies: operations per kind, clipping, bit shifts.
#include <gtest/gtest.h>

#include <climits>

#include "gfx/raster.h"
#include "gfx_fixtures.h"

using gfx::Bitmap1;
using gfx::Bitmap32;
using gfx::Bitmap8;
using gfx::Point;
using gfx::Rect;
using gfx::Rop;
using gfxtest::Mask;
using gfxtest::Rows;
using gfxtest::Solid32;

namespace {

// Checks gfx::Copy between 1-, 8- and 32-bit bitmaps. Small tables fix the result of the four
// operations for each kind of copy, a shared table of clip cases is run over three kinds, and a
// per-pixel model checks mask copies at differing bit offsets. In text masks X is black (bit 0)
// and a dot is white (bit 1), so SrcAnd spreads black and SrcPaint spreads white. MergePaint is
// target OR inverted source, which keeps the target under white and whitens it under black.
struct RopCase32 {
    const char* name;
    Rop rop;
    std::uint32_t dst, src, want;
};
// In the last row the source 0xF0F0F0 inverts to 0x0F0F0F within 24 bits and is then combined with
// the target. The inversion must not reach the top byte, which stays zero in a 32-bit pixel.
constexpr RopCase32 kRop32[] = {
    {"copy replaces", Rop::SrcCopy, 0x00112233, 0x00ABCDEF, 0x00ABCDEF},
    {"and keeps common bits", Rop::SrcAnd, 0x00FF00FF, 0x000F0F0F, 0x000F000F},
    {"paint adds bits", Rop::SrcPaint, 0x00FF0000, 0x000000FF, 0x00FF00FF},
    {"merge of black makes white, top byte zero", Rop::MergePaint, 0x00000000, 0x00000000, 0x00FFFFFF},
    {"merge of white keeps target", Rop::MergePaint, 0x00123456, 0x00FFFFFF, 0x00123456},
    {"merge inverts source bits", Rop::MergePaint, 0x00010000, 0x00F0F0F0, 0x000F0F0F | 0x00010000},
};

TEST(RasterCopy, EachRopFrom32Into32) {
    for (const RopCase32& c : kRop32) {
        // The target has two pixels and only the right one is copied to; the left one shows
        // whether the copy wrote too far.
        Bitmap32 dst = Solid32(2, 1, c.dst);
        gfx::Copy(dst, {1, 0}, Solid32(1, 1, c.src), {0, 0, 1, 1}, c.rop);
        EXPECT_EQ(dst.Pixel(1, 0), c.want) << c.name;
        EXPECT_EQ(dst.Pixel(0, 0), c.dst) << c.name << ": pixel outside the area changed";
    }
}

// A 1-bit source reads as black 0x000000 or white 0xFFFFFF.
struct RopCaseMono {
    Rop rop;
    // Named after the source pixel: overWhite is the result where the source is white, overBlack
    // where it is black.
    std::uint32_t overWhite, overBlack;  // result on target 0x00123456
};
// With MergePaint white inverts to 0 and leaves 0x123456, while black inverts to 0xFFFFFF and
// covers it. SrcAnd does the reverse: white keeps the target and black clears it.
constexpr RopCaseMono kRopFrom1[] = {
    {Rop::SrcCopy, 0x00FFFFFF, 0x00000000},
    {Rop::SrcAnd, 0x00123456, 0x00000000},
    {Rop::SrcPaint, 0x00FFFFFF, 0x00123456},
    {Rop::MergePaint, 0x00123456, 0x00FFFFFF},
};

TEST(RasterCopy, EachRopFrom1Into32) {
    // The left source pixel is white and the right one black, which matches the order of the two
    // checks below.
    const Bitmap1 src = Mask({".X"});
    for (const RopCaseMono& c : kRopFrom1) {
        Bitmap32 dst = Solid32(2, 1, 0x00123456);
        gfx::Copy(dst, {0, 0}, src, src.Bounds(), c.rop);
        EXPECT_EQ(dst.Pixel(0, 0), c.overWhite) << int(c.rop);
        EXPECT_EQ(dst.Pixel(1, 0), c.overBlack) << int(c.rop);
    }
}

TEST(RasterCopy, EachRopFrom8Into32ReadsThePalette) {
    Bitmap8 src = *Bitmap8::Create(1, 1);
    src.Row(0)[0] = 7;
    src.Palette()[7] = 0x000F0F0F;
    // The colour 0x0F0F0F is used, not the index 7. On the target 0xF00FF0, AND leaves 0x000F00,
    // OR gives 0xFF0FFF, and OR with the inverted 0xF0F0F0 gives 0xF0FFF0.
    const std::uint32_t want[] = {0x000F0F0F, 0x00000F00, 0x00FF0FFF, 0x00F0FFF0};
    const Rop rops[] = {Rop::SrcCopy, Rop::SrcAnd, Rop::SrcPaint, Rop::MergePaint};
    for (int i = 0; i < 4; ++i) {
        Bitmap32 dst = Solid32(1, 1, 0x00F00FF0);
        gfx::Copy(dst, {0, 0}, src, src.Bounds(), rops[i]);
        EXPECT_EQ(dst.Pixel(0, 0), want[i]) << int(rops[i]);
    }
}

// Target "..XX", source ".X.X": each rop over the four combinations of bits.
TEST(RasterCopy, EachRopFrom1Into1) {
    const Bitmap1 src = Mask({".X.X"});
    // As bits the target is 1100 and the source 1010. AND gives 1000, OR gives 1110, and OR with
    // the inverted source 0101 gives 1101, which is "..X.".
    const struct {
        Rop rop;
        const char* want;
    } cases[] = {{Rop::SrcCopy, ".X.X"}, {Rop::SrcAnd, ".XXX"}, {Rop::SrcPaint, "...X"},
                 {Rop::MergePaint, "..X."}};
    for (const auto& c : cases) {
        Bitmap1 dst = Mask({"..XX"});
        gfx::Copy(dst, {0, 0}, src, src.Bounds(), c.rop);
        EXPECT_EQ(Rows(dst)[0], c.want) << int(c.rop);
    }
}

// Into 1 bit, a source pixel is white exactly when it is 0xFFFFFF.
TEST(RasterCopy, From32Into1WhiteOnlyWhenExactlyWhite) {
    Bitmap32 src = *Bitmap32::Create(4, 1);
    // The other three are near misses: one level short in blue, a mid grey, and one level short in
    // red. A brightness threshold would let the first and last of them through as white.
    src.SetPixel(0, 0, 0x00FFFFFF);
    src.SetPixel(1, 0, 0x00FFFFFE);
    src.SetPixel(2, 0, 0x007F7F7F);
    src.SetPixel(3, 0, 0x00FEFFFF);
    Bitmap1 dst = Mask({"XXXX"});
    gfx::Copy(dst, {0, 0}, src, src.Bounds(), Rop::SrcCopy);
    EXPECT_EQ(Rows(dst)[0], ".XXX");
    // The source reads as ".XXX". Painting adds its single white pixel to the two already there,
    // so only the second pixel stays black.
    Bitmap1 paint = Mask({"XX.."});
    gfx::Copy(paint, {0, 0}, src, src.Bounds(), Rop::SrcPaint);
    EXPECT_EQ(Rows(paint)[0], ".X..");
}

TEST(RasterCopy, From8Into1ByPaletteColour) {
    // Index 1 is white, index 2 yellow, and index 0 keeps the starting black. The colour decides,
    // so only the first pixel becomes white.
    Bitmap8 src = *Bitmap8::Create(3, 1);
    src.Palette()[1] = 0x00FFFFFF;
    src.Palette()[2] = 0x00FFFF00;
    src.Row(0)[0] = 1, src.Row(0)[1] = 2, src.Row(0)[2] = 0;
    // Each pixel starts as the opposite of its expected result, so one that was skipped would
    // show.
    Bitmap1 dst = Mask({"X.."});
    gfx::Copy(dst, {0, 0}, src, src.Bounds(), Rop::SrcCopy);
    EXPECT_EQ(Rows(dst)[0], ".XX");
}

TEST(RasterCopy, EachRopFrom8Into8CombinesIndices) {
    Bitmap8 src = *Bitmap8::Create(1, 1);
    src.Row(0)[0] = 0x3C;
    // Between 8-bit bitmaps the index bytes themselves are combined, without the palettes. With
    // target 0x0F and source 0x3C, MergePaint gives 0x0F | 0xC3 = 0xCF.
    const std::uint8_t want[] = {0x3C, 0x0C, 0x3F, 0xCF};
    const Rop rops[] = {Rop::SrcCopy, Rop::SrcAnd, Rop::SrcPaint, Rop::MergePaint};
    for (int i = 0; i < 4; ++i) {
        Bitmap8 dst = *Bitmap8::Create(1, 1);
        dst.Row(0)[0] = 0x0F;
        gfx::Copy(dst, {0, 0}, src, src.Bounds(), rops[i]);
        EXPECT_EQ(dst.Row(0)[0], want[i]) << int(rops[i]);
    }
}

// Clipping: a 3x3 numbered source onto a 5x4 target of zeros. Each case names by hand
// where the target must change and which source pixel lands on that area's top-left.
struct ClipCase {
    const char* name;
    // Where the top-left of from would land, even when that corner is itself clipped away.
    Point to;
    Rect from;
    // When false, no clip rectangle is passed at all, which differs from passing an empty one.
    bool hasClip;
    Rect clip;
    // Right and bottom are exclusive: {1, 1, 4, 4} covers columns and rows 1 to 3.
    Rect written;   // empty: nothing changes
    Point origin;   // source pixel at written's top-left
};
// Cutting the source area must move the target by the same amount. In the second case source
// column 0 lies one past the area's left edge at -1, so it lands on target column 1 + 1 = 2. In
// the last case the offset 0 - INT_MIN does not fit in an int, although source pixel (0, 0) ends
// up exactly on target (0, 0).
const ClipCase kClipCases[] = {
    {"whole source inside", {1, 1}, {0, 0, 3, 3}, false, {}, {1, 1, 4, 4}, {0, 0}},
    {"source area hangs over its left", {1, 0}, {-1, 0, 2, 2}, false, {}, {2, 0, 4, 2}, {0, 0}},
    {"source area hangs over its top", {0, 1}, {0, -2, 2, 2}, false, {}, {0, 3, 2, 4}, {0, 0}},
    {"source area hangs over its right", {0, 0}, {1, 1, 5, 2}, false, {}, {0, 0, 2, 1}, {1, 1}},
    {"source area hangs over its bottom", {2, 0}, {0, 2, 1, 9}, false, {}, {2, 0, 3, 1}, {0, 2}},
    {"target right edge", {3, 0}, {0, 0, 3, 3}, false, {}, {3, 0, 5, 3}, {0, 0}},
    {"target bottom edge", {0, 2}, {0, 0, 3, 3}, false, {}, {0, 2, 3, 4}, {0, 0}},
    {"negative destination", {-2, -1}, {0, 0, 3, 3}, false, {}, {0, 0, 1, 2}, {2, 1}},
    {"clip partly outside the target", {1, 1}, {0, 0, 3, 3}, true, {2, -5, 9, 3}, {2, 1, 4, 3}, {1, 0}},
    {"clip inside the area", {0, 0}, {0, 0, 3, 3}, true, {1, 1, 2, 2}, {1, 1, 2, 2}, {1, 1}},
    {"clip beside the area", {0, 0}, {0, 0, 3, 3}, true, {3, 0, 5, 4}, {}, {}},
    {"wholly off the target", {5, 0}, {0, 0, 3, 3}, false, {}, {}, {}},
    {"empty source area", {0, 0}, {2, 2, 2, 3}, false, {}, {}, {}},
    {"source area outside the source", {0, 0}, {3, 0, 6, 3}, false, {}, {}, {}},
    {"far-off corners do not overflow", {INT_MIN, INT_MIN}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, false, {},
     {0, 0, 3, 3}, {0, 0}},
};

TEST(RasterCopy, ClipsAtEveryEdge32) {
    const Bitmap32 src = gfxtest::Numbered32(3, 3);
    for (const ClipCase& c : kClipCases) {
        Bitmap32 dst = *Bitmap32::Create(5, 4);
        gfx::Copy(dst, c.to, src, c.from, Rop::SrcCopy, c.hasClip ? &c.clip : nullptr);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                // Maps a target pixel back to its source pixel: the distance from written's corner
                // is added to origin. An empty written contains no point, so the whole target must
                // then stay zero.
                const std::uint32_t want =
                    c.written.Contains(x, y)
                        ? src.Pixel(c.origin.X + x - c.written.Left, c.origin.Y + y - c.written.Top)
                        : 0u;
                EXPECT_EQ(dst.Pixel(x, y), want) << c.name << " at " << x << "," << y;
            }
    }
}

// The same table for a mask into 32 bits and a mask into a mask: every copy clips alike.
TEST(RasterCopy, ClipsAtEveryEdgeFromMasks) {
    const Bitmap1 src = Mask({"X.X", ".XX", "XX."});
    for (const ClipCase& c : kClipCases) {
        // Grey can come from neither a black nor a white source pixel, so it marks the pixels left
        // alone.
        Bitmap32 dst32 = Solid32(5, 4, 0x00808080);
        // The chequered start puts both bit values outside the written area, where a stray write
        // of either colour shows.
        Bitmap1 dst1 = Mask({"X.X.X", ".X.X.", "X.X.X", ".X.X."});
        const Bitmap1 before1 = dst1;
        const Rect* clip = c.hasClip ? &c.clip : nullptr;
        gfx::Copy(dst32, c.to, src, c.from, Rop::SrcCopy, clip);
        gfx::Copy(dst1, c.to, src, c.from, Rop::SrcCopy, clip);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                const bool in = c.written.Contains(x, y);
                // Computed for each target pixel, but used only inside the written area. Elsewhere
                // the position may fall off the source, where Pixel simply reads black.
                const bool s = src.Pixel(c.origin.X + x - c.written.Left, c.origin.Y + y - c.written.Top);
                EXPECT_EQ(dst32.Pixel(x, y), in ? (s ? 0x00FFFFFFu : 0u) : 0x00808080u)
                    << c.name << " at " << x << "," << y;
                EXPECT_EQ(dst1.Pixel(x, y), in ? s : before1.Pixel(x, y)) << c.name << " at " << x << "," << y;
            }
    }
}

// Per-pixel model of a 1-bit copy, for comparing the byte-wise loops at every bit phase.
bool ApplyBit(Rop rop, bool d, bool s) {
    switch (rop) {
        case Rop::SrcCopy: return s;
        case Rop::SrcAnd: return d && s;
        case Rop::SrcPaint: return d || s;
        // Same rule as for colours: a black source bit sets the target and a white one leaves it.
        case Rop::MergePaint: return d || !s;
    }
    // The four cases above return on their own; another value would leave the target bit
    // unchanged.
    return d;
}

// Target and source start at different bits of their bytes: each target byte is cut
// from two source bytes. Every phase pair, widths within one byte and across several,
// every operation; bits beside the area must keep their value.
TEST(RasterCopy, MaskIntoMaskAtEveryBitPhase) {
    // Different seeds give source and target unrelated patterns, so a bit taken from the wrong
    // bitmap or column is unlikely to go unnoticed.
    const Bitmap1 src = gfxtest::Noise1(70, 2, 1);
    const Bitmap1 base = gfxtest::Noise1(70, 2, 2);
    const Rop rops[] = {Rop::SrcCopy, Rop::SrcAnd, Rop::SrcPaint, Rop::MergePaint};
    for (Rop rop : rops)
        for (int sx = 0; sx < 9; ++sx)
            for (int dx = 0; dx < 9; ++dx)
                for (int w : {1, 3, 7, 8, 9, 16, 23, 40, 61}) {
                    // Offsets run to 8 so that a start on the next byte boundary is covered too.
                    // The widest copy ends at 8 + 61 = 69, inside the 70 columns, so clipping
                    // plays no part. Starting afresh from base keeps one case from affecting the
                    // next.
                    Bitmap1 dst = base;
                    gfx::Copy(dst, {dx, 0}, src, {sx, 0, sx + w, 2}, rop);
                    for (int y = 0; y < 2; ++y)
                        for (int x = 0; x < 70; ++x) {
                            const bool in = x >= dx && x < dx + w && x - dx + sx < 70;
                            // Target column x takes source column x - dx + sx: with dx 3 and sx 5,
                            // column 4 takes column 6. Beside the area the bit must still be that
                            // of base.
                            const bool want =
                                in ? ApplyBit(rop, base.Pixel(x, y), src.Pixel(x - dx + sx, y)) : base.Pixel(x, y);
                            // ASSERT ends the test at the first wrong bit; with thousands of
                            // copies, one bad shift would otherwise flood the output.
                            ASSERT_EQ(dst.Pixel(x, y), want) << "rop " << int(rop) << " sx " << sx << " dx " << dx
                                                              << " w " << w << " at " << x << "," << y;
                        }
                }
}

// The outline step of piece drawing: the outline copied again one pixel to the left.
TEST(RasterCopy, MaskShiftedOneBitLeft) {
    const Bitmap1 outline = Mask({"........X.......X", "X..............X."});
    // A new mask is white, so SrcAnd lets through exactly the source's black pixels.
    Bitmap1 dst = *Bitmap1::Create(17, 2);
    // Starting the source at column 1 moves each black pixel one to the left: 8 to 7 and 16 to 15.
    // The black pixel in column 0 of the second row falls outside the source area and is lost, and
    // target column 16 is not written and stays white.
    gfx::Copy(dst, {0, 0}, outline, {1, 0, 17, 2}, Rop::SrcAnd);
    EXPECT_EQ(Rows(dst)[0], ".......X.......X.");
    EXPECT_EQ(Rows(dst)[1], "..............X..");
}

// A mask into 32 bits from every starting bit of a byte and back again.
TEST(RasterCopy, MaskTo32AndBack) {
    const Bitmap1 mask = gfxtest::Noise1(37, 3, 3);
    for (int p = 0; p < 10; ++p) {
        Bitmap32 wide = Solid32(37, 3, 0x00445566);
        // The source area is 37 - p wide, so the last p columns of wide keep their starting
        // colour.
        gfx::Copy(wide, {0, 0}, mask, {p, 0, 37, 3}, Rop::SrcCopy);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(wide.Pixel(x, y), x >= 37 - p ? 0x00445566u : (mask.Pixel(x + p, y) ? 0x00FFFFFFu : 0u))
                    << "from bit " << p << " at " << x << "," << y;
        Bitmap1 back = *Bitmap1::Create(37, 3);
        // New masks start white; blackening this one makes the columns left of p distinguishable
        // from copied white pixels.
        gfx::Fill(back, back.Bounds(), false);
        // Going back, the pixels land p columns to the right, where they were in the original
        // mask. The untouched columns of wide are left out, as they hold no mask data.
        gfx::Copy(back, {p, 0}, wide, {0, 0, 37 - p, 3}, Rop::SrcCopy);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(back.Pixel(x, y), x >= p && mask.Pixel(x, y)) << "to bit " << p << " at " << x << "," << y;
    }
}

// A copy inside one bitmap whose areas overlap reads the source as it was before.
TEST(RasterCopy, OverlappingCopyWithinOneBitmap) {
    Bitmap32 b = gfxtest::Numbered32(4, 3);
    const Bitmap32 before = b;
    // The target lies one pixel down and right of the source. A plain loop from the top left would
    // write (1, 1) first and later read it again as the source of (2, 2).
    gfx::Copy(b, {1, 1}, b, {0, 0, 3, 2}, Rop::SrcCopy);
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 4; ++x) EXPECT_EQ(b.Pixel(x, y), before.Pixel(x - 1, y - 1)) << x << "," << y;
    Bitmap1 m = Mask({"X.X..XX.X"});
    // Shifts eight pixels one place to the right within the same bytes. Copying bit by bit from
    // the left would smear the first pixel along the row; the first column is not written and
    // keeps its X.
    gfx::Copy(m, {1, 0}, m, {0, 0, 8, 1}, Rop::SrcCopy);
    EXPECT_EQ(Rows(m)[0], "XX.X..XX.");
}

}  // namespace
