// tests/gfx/bitmap_dib_test.cpp — making bitmaps, and their bottom-up DIB form.
#include <gtest/gtest.h>

#include <climits>

#include "gfx/dib.h"
#include "gfx/raster.h"
#include "gfx_fixtures.h"

using gfx::Bitmap1;
using gfx::Bitmap32;
using gfx::Bitmap8;
using gfx::Dib;

namespace {

// Checks how 1-, 8- and 32-bit bitmaps are created and how they convert to a Dib and back. Create
// returns an optional that is empty for a refused size, while a zero side is accepted and gives a
// bitmap without pixels. ToDib and ToDib4 write rows bottom first, padded to 32-bit words and with
// a colour table where indices are stored; FromDib fills an existing bitmap of matching size and
// depth, or throws EDibMismatch and leaves it alone.
TEST(Bitmap, CreateRefusesSizesNoGiftNeeds) {
    // Besides negative sides, the list holds products that do not fit: 65536 x 16385 is just over
    // 2^30 pixels, and at four bytes each that passes 2^32, where a 32-bit size would wrap to a
    // small number.
    const std::pair<int, int> bad[] = {{-1, 1}, {1, -1}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX},
                                       {1 << 16, (1 << 14) + 1}, {INT_MAX, 1}};
    for (auto [w, h] : bad) {
        EXPECT_FALSE(Bitmap1::Create(w, h)) << w << "x" << h;
        EXPECT_FALSE(Bitmap8::Create(w, h)) << w << "x" << h;
        EXPECT_FALSE(Bitmap32::Create(w, h)) << w << "x" << h;
    }
    EXPECT_TRUE(Bitmap32::Create(0, 5)->IsNull());
}

// An empty bitmap is a valid target and source of every operation, which touch nothing.
TEST(Bitmap, EmptyBitmapsTakePartInEveryOperation) {
    // One bitmap lacks columns and the other lacks rows, so both ways of being empty are covered.
    Bitmap32 none = *Bitmap32::Create(0, 3);
    Bitmap1 noMask = *Bitmap1::Create(4, 0);
    Bitmap32 one = gfxtest::Solid32(1, 1, 0x00000042);
    gfx::Copy(none, {0, 0}, one, one.Bounds(), gfx::Rop::SrcCopy);
    // The source area claims 5 x 5 pixels that do not exist. Reading them as black would turn the
    // target white under MergePaint, and black under the SrcAnd that follows.
    gfx::Copy(one, {0, 0}, none, {0, 0, 5, 5}, gfx::Rop::MergePaint);
    gfx::Copy(one, {0, 0}, noMask, {0, 0, 5, 5}, gfx::Rop::SrcAnd);
    gfx::Fill(noMask, {0, 0, 9, 9}, false);
    gfx::Line(none, {0, 0}, {5, 5}, 1);
    gfx::FloodFill(none, {0, 0}, 1, 2);
    // A source area of zero width leaves no scale to compute, so the copy has to stop before
    // dividing by it.
    gfx::StretchCopy(one, one.Bounds(), none, {0, 0, 0, 3});
    gfx::StretchCopy(none, {0, 0, 4, 4}, one, one.Bounds());
    gfx::FromDib(none, gfx::ToDib(none));
    EXPECT_EQ(one.Pixel(0, 0), 0x00000042u);
}

// Rows are padded to whole 32-bit words, and new bitmaps start white, index 0, black.
TEST(Bitmap, CreatePadsRowsAndStartsClear) {
    // 32 one-bit pixels fill one word exactly; the 33rd needs a second, hence 8 bytes. Five 8-bit
    // pixels round up to 8 bytes as well.
    EXPECT_EQ(Bitmap1::Create(32, 1)->Stride(), 4u);
    EXPECT_EQ(Bitmap1::Create(33, 1)->Stride(), 8u);
    EXPECT_EQ(Bitmap8::Create(5, 1)->Stride(), 8u);
    const Bitmap1 m = *Bitmap1::Create(33, 2);
    EXPECT_TRUE(m.Pixel(32, 1));
    // Column 33 lies in the row's padding, so the limit must be the width and not the stored row
    // length.
    EXPECT_FALSE(m.Pixel(33, 1)) << "outside reads as black";
    const Bitmap8 p = *Bitmap8::Create(2, 2);
    EXPECT_EQ(p.Row(1)[1], 0);
    EXPECT_EQ(p.PixelRgb(1, 1), 0u);
    Bitmap32 c = *Bitmap32::Create(2, 2);
    EXPECT_EQ(c.Pixel(1, 1), 0u);
    c.SetPixel(1, 1, 0xFF123456);
    EXPECT_EQ(c.Pixel(1, 1), 0x00123456u) << "the top byte stays zero";
    c.SetPixel(2, 0, 1);  // outside: ignored
    EXPECT_EQ(c.Pixel(2, 0), 0u);
}

// Stored row 0 is the bottom image row; a 32-bit pixel is stored blue, green, red, 0.
TEST(Dib, BottomUpRowsAndByteOrder) {
    Bitmap32 c = *Bitmap32::Create(1, 2);
    c.SetPixel(0, 0, 0x00112233);
    c.SetPixel(0, 1, 0x00AABBCC);
    const Dib d = gfx::ToDib(c);
    ASSERT_EQ(d.Bits.size(), 8u);
    EXPECT_EQ(d.BitsPerPixel, 32);
    EXPECT_EQ(std::vector<std::uint8_t>(d.Bits.begin(), d.Bits.begin() + 4),
              (std::vector<std::uint8_t>{0xCC, 0xBB, 0xAA, 0x00}));
    // The second stored row is the image's top row, and its first byte is the blue part of
    // 0x112233.
    EXPECT_EQ(d.Bits[4], 0x33);

    const Bitmap1 m = gfxtest::Mask({"X.......X", "........."});
    const Dib dm = gfx::ToDib(m);
    ASSERT_EQ(dm.RowBytes(), 4u);
    ASSERT_EQ(dm.Bits.size(), 8u);
    // In a mask drawn as text, X is black (bit 0) and a dot is white (bit 1), with the leftmost
    // pixel in the highest bit. The top row's first eight pixels are therefore 01111111, or 0x7F.
    EXPECT_EQ(dm.Bits[0], 0xFF) << "bottom row first";
    EXPECT_EQ(dm.Bits[4], 0x7F);
    // Only the top bit belongs to the ninth pixel; the other seven are padding and are masked out
    // of the check.
    EXPECT_EQ(dm.Bits[5] & 0x80, 0x00);
    EXPECT_EQ(dm.ColourTable, (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));
}

TEST(Dib, RoundTripKeepsEveryPixel) {
    const Bitmap32 c = gfxtest::Numbered32(5, 3);
    Bitmap32 c2 = *Bitmap32::Create(5, 3);
    gfx::FromDib(c2, gfx::ToDib(c));
    EXPECT_TRUE(gfxtest::SamePixels(c, c2));

    // 45 pixels end inside a byte and inside a word, so the trip has to cope with padding.
    const Bitmap1 m = gfxtest::Noise1(45, 3, 7);
    Bitmap1 m2 = *Bitmap1::Create(45, 3);
    gfx::FromDib(m2, gfx::ToDib(m));
    EXPECT_EQ(gfxtest::Rows(m2), gfxtest::Rows(m));

    Bitmap8 p = *Bitmap8::Create(3, 2);
    // The values run from 250 to 255, so the last pixel uses the highest index, whose colour is
    // set below. The bottom row starts at 1 * 3 + 0 + 250 = 253.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) p.Row(y)[x] = std::uint8_t(y * 3 + x + 250);
    p.Palette()[255] = 0x00ABCDEF;
    Dib d = gfx::ToDib(p);
    EXPECT_EQ(d.Bits[0], 253) << "bottom row first";
    Bitmap8 p2 = *Bitmap8::Create(3, 2);
    // The new bitmap's palette starts black, so the colour checked below can only have come from
    // the colour table.
    gfx::FromDib(p2, d);
    EXPECT_EQ(p2.Row(1)[2], 255);
    EXPECT_EQ(p2.PixelRgb(2, 1), 0x00ABCDEFu);
}

// Four bits: the left pixel in the high nibble, bottom row first, odd widths padded.
TEST(Dib, FourBitRoundTrip) {
    Bitmap8 p = *Bitmap8::Create(3, 2);
    const std::uint8_t idx[2][3] = {{1, 2, 3}, {0xA, 0xB, 0xC}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) p.Row(y)[x] = idx[y][x];
    p.Palette()[15] = 0x00010203;
    const Dib d = gfx::ToDib4(p);
    // Three pixels take 12 bits, so 2 bytes, padded to 4; two rows make 8.
    ASSERT_EQ(d.Bits.size(), 8u);
    EXPECT_EQ(d.Bits[0], 0xAB);
    // The third pixel, 0xC, fills the high half and the unused low half is zero.
    EXPECT_EQ(d.Bits[1], 0xC0);
    EXPECT_EQ(d.Bits[4], 0x12);
    EXPECT_EQ(d.ColourTable.size(), 16u);
    Bitmap8 back = *Bitmap8::Create(3, 2);
    gfx::FromDib(back, d);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back.Row(y)[x], idx[y][x]) << x << "," << y;
    EXPECT_EQ(back.Palette()[15], 0x00010203u);
    // 16 is the lowest index that four bits cannot hold; it must be refused, not cut to 0.
    p.Row(1)[2] = 16;
    EXPECT_THROW(gfx::ToDib4(p), gfx::EDibMismatch);
}

// A DIB that does not fit is refused with a message, and the bitmap stays as it was.
TEST(Dib, FromDibRefusesAMismatch) {
    Bitmap32 c = gfxtest::Numbered32(4, 2);
    const Bitmap32 before = c;
    // Each of these breaks one rule: the depth, the row count, the amount of data, or a height
    // that is not negative.
    Dib wrongBits = gfx::ToDib(c);
    wrongBits.BitsPerPixel = 8;
    Dib wrongSize = gfx::ToDib(*Bitmap32::Create(4, 3));
    Dib shortBits = gfx::ToDib(c);
    shortBits.Bits.pop_back();
    Dib negative = gfx::ToDib(c);
    negative.Height = -2;
    for (const Dib* d : {&wrongBits, &wrongSize, &shortBits, &negative}) {
        EXPECT_THROW(gfx::FromDib(c, *d), gfx::EDibMismatch);
        // Comparing after each refusal shows that the checks come before the first write.
        EXPECT_TRUE(gfxtest::SamePixels(c, before));
    }
    Bitmap1 m = *Bitmap1::Create(4, 2);
    EXPECT_THROW(gfx::FromDib(m, gfx::ToDib(c)), gfx::EDibMismatch);
    Bitmap8 p = *Bitmap8::Create(4, 2);
    Dib manyColours = gfx::ToDib(p);
    // An 8-bit index can name 256 colours, so a table of 257 is one too long.
    manyColours.ColourTable.resize(257);
    EXPECT_THROW(gfx::FromDib(p, manyColours), gfx::EDibMismatch);
}

}  // namespace
