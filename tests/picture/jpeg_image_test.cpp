// tests/picture/jpeg_image_test.cpp — progress, failures and their messages, the size limit,
// comment markers, re-decoding by the setters, loading by file name, handing the picture over.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture/jpeg_image.h"
#include "picture_fixtures.h"

namespace {

using picture::EJPEGException;
using picture::TCustomJPEGImage;
using picture::TJPEGImage;
using picture::TNumOfColors;
using Bytes = std::vector<std::uint8_t>;

Bytes CatBytes() { return fixtures::ReadFile(fixtures::AssetPath("cat.jpg")); }

// `jpeg` with a COM marker of `payload` bytes after SOI, whose length field says `length`.
Bytes WithComment(const Bytes& jpeg, std::size_t payload, unsigned length) {
    // Laid out by hand: GCC 12 warns falsely about vector inserts here at -O3.
    Bytes out(jpeg.size() + 4 + payload, 'c');
    out[0] = jpeg.at(0);
    out[1] = jpeg.at(1);
    out[2] = 0xFF;
    out[3] = 0xFE;
    // The length goes high byte first and counts its own two bytes, so a consistent marker has
    // length = payload + 2: for 10000 bytes that is 10002, written 0x27 0x12. A larger value
    // announces more bytes than the payload holds.
    out[4] = std::uint8_t(length >> 8);
    out[5] = std::uint8_t(length);
    // The rest of the JPEG follows 2 bytes of SOI, 2 of marker, 2 of length and the payload. After
    // a bare SOI nothing is left to copy.
    std::copy(jpeg.begin() + 2, jpeg.end(), out.begin() + 6 + std::ptrdiff_t(payload));
    return out;
}

// A baseline header announcing w x h and three components, with almost no data behind it.
Bytes HeaderOnly(unsigned w, unsigned h) {
    // Height comes before width, high byte first: 65500 is written 0xFF 0xDC. The segment lengths
    // fit three components, 17 = 8 + 3 x 3 and 12 = 6 + 2 x 3, so another component count means
    // changing both.
    return {0xFF, 0xD8,                                                   // SOI
            0xFF, 0xC0, 0, 17, 8, std::uint8_t(h >> 8), std::uint8_t(h),  // SOF0
            std::uint8_t(w >> 8), std::uint8_t(w), 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1,
            0xFF, 0xDA, 0, 12, 3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0,    // SOS
            0x12, 0x34, 0xFF, 0xD9};
}

// A load that succeeds gives a text that matches no expected message, so one EXPECT_EQ covers both
// outcomes. Exceptions of other types pass through and fail the test.
std::string MessageOf(TCustomJPEGImage& jpeg, const Bytes& bytes) {
    try {
        jpeg.LoadFromStream(bytes);
    } catch (const EJPEGException& e) {
        return e.what();
    }
    return "(no exception)";
}

TEST(PictureProgress, CallsAtEachReachedMultipleOfTheStep) {
    struct Case { int w, h, step, calls; };
    // Percentages are rounded down: 3 of 7 rows give 300 / 7 = 42. With 1000 rows ten rows share a
    // percentage, yet step 25 must give one call each at 25, 50, 75 and 100.
    const Case cases[] = {
        {350, 263, 10, 10},  // every percentage is reached
        {16, 1000, 10, 10},
        {16, 7, 10, 1},      // 14, 28, 42, 57, 71, 85, 100 %: only 100 is a multiple of 10
        {16, 1000, 25, 4},
        {16, 1000, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " step " +
                     std::to_string(c.step));
        TJPEGImage jpeg;
        if (c.step != 10) jpeg.SetProgressStep(c.step);  // 10 is the initial value
        int calls = 0;
        jpeg.SetOnProgress([&](TCustomJPEGImage& sender) {
            EXPECT_EQ(&sender, &jpeg);
            ++calls;
        });
        jpeg.LoadFromStream(fixtures::MakeJpeg(c.w, c.h));
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(jpeg.Picture().BitsPerPixel(), 8);
        EXPECT_EQ(jpeg.Picture().Width(), c.w);
        EXPECT_EQ(jpeg.Picture().Height(), c.h);
    }
}

TEST(PictureFailures, DecoderMessagesEndDecodingAndKeepThePicture) {
    const Bytes cat = CatBytes();
    Bytes extraneous = cat;  // stray bytes between two header markers: a decoder warning
    // Offset 20 lies behind SOI and an 18-byte first segment, where the 0xFF 0xDB marker begins. A
    // cat.jpg with another header layout would need another offset.
    extraneous.insert(extraneous.begin() + 20, {0x12, 0x34, 0x56});
    struct Case { const char* name; Bytes bytes; std::string message; };
    const Case cases[] = {
        {"cut short", Bytes(cat.begin(), cat.begin() + cat.size() / 2), "Premature end of JPEG file"},
        {"not a JPEG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}, "Not a JPEG file: starts with 0x47 0x49"},
        {"warning is fatal", extraneous, "Corrupt JPEG data: 3 extraneous bytes before marker 0xdb"},
        {"comment past the end", WithComment(Bytes{0xFF, 0xD8}, 10, 5000), "Premature end of JPEG file"},
        {"CMYK colours", fixtures::MakeCmykJpeg(8, 8, false), picture::kCmykMessage},
        {"YCCK colours", fixtures::MakeCmykJpeg(8, 8, true), picture::kCmykMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TJPEGImage jpeg;
        // A new object for each case keeps one failure from hiding another. The CMYK cases are 8 x
        // 8, so the height of 5 tells the old picture from a new one.
        jpeg.LoadFromStream(fixtures::MakeJpeg(8, 5));
        EXPECT_EQ(MessageOf(jpeg, c.bytes), c.message);
        EXPECT_EQ(jpeg.Picture().Width(), 8);  // the earlier picture stays
        EXPECT_EQ(jpeg.Picture().Height(), 5);
    }
}

TEST(PictureFailures, EmptyStreamClearsThePictureWithoutError) {
    TJPEGImage jpeg;
    // Loading a real picture first shows that the empty stream clears it, unlike a damaged stream,
    // which keeps it.
    jpeg.LoadFromStream(CatBytes());
    ASSERT_FALSE(jpeg.Picture().IsEmpty());
    EXPECT_NO_THROW(jpeg.LoadFromStream({}));
    EXPECT_TRUE(jpeg.Picture().IsEmpty());
    EXPECT_EQ(jpeg.Picture().Width(), 0);
}

// Bytes handed over decode as bytes copied; the picture handed over is the one decoded,
// pixels and palette, and the image keeps none of it.
TEST(PictureHandOver, BytesInAndThePictureOutAreMovedNotCopied) {
    TJPEGImage copied, jpeg;
    copied.LoadFromStream(CatBytes());
    jpeg.LoadFromBytes(CatBytes());
    const gfx::Bitmap8 kept = copied.Picture().Palette8();
    const gfx::Bitmap8 taken = jpeg.TakePicture().TakePalette8();
    EXPECT_TRUE(jpeg.Picture().IsEmpty());
    EXPECT_TRUE(jpeg.Picture().Palette8().IsNull());
    // Sizes are asserted first because the loop below reads the rows of both bitmaps by the height
    // and width of kept.
    ASSERT_EQ(taken.Width(), kept.Width());
    ASSERT_EQ(taken.Height(), kept.Height());
    EXPECT_EQ(taken.Palette(), kept.Palette());
    for (int y = 0; y < kept.Height(); ++y)
        ASSERT_TRUE(std::equal(kept.Row(y), kept.Row(y) + kept.Width(), taken.Row(y))) << y;
}

TEST(PictureSizeLimit, HugeAnnouncedSizeIsRefusedBeforeDecoding) {
    TJPEGImage jpeg;
    // 65500 x 65500 is 4290250000 pixels, more than a signed 32-bit integer holds. 65500 is also
    // libjpeg's largest side, so a larger one would meet the library's own error instead.
    EXPECT_EQ(MessageOf(jpeg, HeaderOnly(65500, 65500)),
              "The picture is too large to decode: 65500 x 65500 pixels (at most 100000000 pixels)");
    EXPECT_TRUE(jpeg.Picture().IsEmpty());
}

TEST(PictureSizeLimit, LimitIsInclusive) {
    TJPEGImage jpeg;
    const Bytes small = fixtures::MakeJpeg(20, 10);
    // 20 x 10 is exactly 200 pixels: a limit of 200 admits the picture, 199 refuses the same
    // bytes.
    jpeg.SetMaxPixels(200);
    EXPECT_NO_THROW(jpeg.LoadFromStream(small));
    jpeg.SetMaxPixels(199);
    EXPECT_EQ(MessageOf(jpeg, small),
              "The picture is too large to decode: 20 x 10 pixels (at most 199 pixels)");
}

TEST(PictureComments, LongCommentIsSkippedAcrossInputBlocks) {
    const Bytes cat = CatBytes();
    TJPEGImage plain, commented;
    plain.LoadFromStream(cat);
    commented.LoadFromStream(WithComment(cat, 10000, 10002));  // spans three 4096-byte blocks
    // The comment carries no image data, so both decodes must arrive at the same indices and
    // colour table.
    const fixtures::Bmp a = fixtures::FromPicture(plain.Picture());
    const fixtures::Bmp b = fixtures::FromPicture(commented.Picture());
    EXPECT_EQ(a.Pixels, b.Pixels);
    EXPECT_EQ(a.Table, b.Table);
}

TEST(PictureOptions, OptionSettersDecodeAgainAndPlainFieldsDoNot) {
    TJPEGImage jpeg;
    jpeg.LoadFromStream(CatBytes());
    ASSERT_EQ(jpeg.Picture().BitsPerPixel(), 8);
    int calls = 0;
    // Installed after the first load, so calls counts just the decodes that setters start. It is
    // not reset, hence 2 and then 4 below.
    jpeg.SetOnProgress([&](TCustomJPEGImage&) { ++calls; });
    jpeg.SetProgressStep(50);
    EXPECT_EQ(calls, 0);

    // The setter is given no bytes, so the object must decode again from what it loaded before,
    // and the new picture is ready when the call returns.
    jpeg.SetNumOfColors(TNumOfColors::TrueColor);
    EXPECT_EQ(calls, 2);  // 50 % and 100 %
    EXPECT_EQ(jpeg.Picture().BitsPerPixel(), 24);
    EXPECT_EQ(jpeg.Picture().Width(), 451);

    // TrueColor is still set from the step above. In the ramp, entry i has red, green and blue
    // equal to i: 200 is 0xC8.
    jpeg.SetGrayScale(true);  // greyscale without colour reduction: the plain ramp
    ASSERT_EQ(jpeg.Picture().BitsPerPixel(), 8);
    EXPECT_EQ(jpeg.Picture().Palette8().Palette()[200], 0x00C8C8C8u);
    EXPECT_EQ(calls, 4);
}

TEST(PictureOptions, QuantizedPaletteIsPaddedWithBlack) {
    TJPEGImage jpeg;
    jpeg.SetNumOfColors(TNumOfColors::_16);
    jpeg.LoadFromStream(CatBytes());
    const picture::DecodedPicture& p = jpeg.Picture();
    // Sixteen colours still take 8 bits a pixel, and the quantizer may settle for fewer, hence
    // bounds instead of an exact count.
    ASSERT_EQ(p.BitsPerPixel(), 8);
    ASSERT_LE(p.ColorCount(), 16);
    EXPECT_GT(p.ColorCount(), 1);
    for (int i = p.ColorCount(); i < 256; ++i) EXPECT_EQ(p.Palette8().Palette()[i], 0u) << i;
    // No pixel may point into the padding: indices end at ColorCount() - 1.
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) ASSERT_LT(p.Palette8().Row(y)[x], p.ColorCount());
}

TEST(PictureFileName, LoadsClearsAndReportsAMissingFile) {
    TJPEGImage jpeg;
    jpeg.SetFileName(fixtures::AssetPath("coffee.jpg"));
    EXPECT_EQ(jpeg.Picture().Width(), 600);
    EXPECT_EQ(jpeg.Picture().Height(), 400);
    // An empty name asks for clearing and must not be treated as a missing file, which throws.
    jpeg.SetFileName("");
    EXPECT_TRUE(jpeg.Picture().IsEmpty());
    EXPECT_THROW(jpeg.SetFileName("/nonexistent/picture.jpg"), std::runtime_error);
}

}  // namespace
