// tests/tools/upright_photo_test.cpp — photos as people have them: every Exif orientation
// gives the upright picture through the player's own decoder, by the lossless path where
// the size allows and by re-encoding elsewhere; other formats become JPEG; what is no
// picture is refused by name; very large photos scale down; `make` stores a turned photo
// upright.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "maker_run.h"
#include "picture/jpeg_image.h"
#include "picture/picture_fixtures.h"
#include "support/jpeg_encode.h"
#include "tools/maker/jpeg_codec.h"
#include "tools/maker/upright_photo.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Treatment = maker::Photo::Treatment;

// The upright picture: four quadrants of clearly different colours (so that every turn and
// mirror puts a wrong colour in some corner), each with a gentle gradient (so that its
// blocks carry AC coefficients whose signs and order a lossless turn must get right).
// A grey picture has four grey levels in its quadrants instead.
std::uint32_t Upright(int x, int y, int w, int h, bool grey = false) {
    static const std::uint32_t kQuadrant[2][4] = {{0xE01E1E, 0x1EC81E, 0x1E1EDC, 0xE6E628},
                                                  {0x282828, 0x646464, 0xA0A0A0, 0xDCDCDC}};
    const std::uint32_t base = kQuadrant[grey ? 1 : 0][(y * 2 / h) * 2 + x * 2 / w];
    const int shade = (x + 2 * y) % 16;
    std::uint32_t rgb = 0;
    for (int shift : {16, 8, 0})
        rgb |= std::uint32_t(std::clamp(int(base >> shift & 0xFF) - shade, 0, 255)) << shift;
    return rgb;
}

// Where a viewer shows the stored pixel (x, y) of a w x h picture with Exif orientation o:
// row 0 and column 0 of the stored picture go to the sides the Exif standard names.
std::pair<int, int> Shown(int o, int x, int y, int w, int h) {
    switch (o) {
        case 2: return {w - 1 - x, y};          // row 0 top, column 0 right
        case 3: return {w - 1 - x, h - 1 - y};  // row 0 bottom, column 0 right
        case 4: return {x, h - 1 - y};          // row 0 bottom, column 0 left
        case 5: return {y, x};                  // row 0 left, column 0 top
        case 6: return {h - 1 - y, x};          // row 0 right, column 0 top
        case 7: return {h - 1 - y, w - 1 - x};  // row 0 right, column 0 bottom
        case 8: return {y, w - 1 - x};          // row 0 left, column 0 bottom
        default: return {x, y};
    }
}

// An APP1 Exif block whose IFD0 holds a tag before the orientation, as cameras write it.
Bytes ExifBlock(int orientation, bool bigEndian) {
    Bytes b = {'E', 'x', 'i', 'f', 0, 0};
    auto u16 = [&](unsigned v) {
        b.push_back(std::uint8_t(bigEndian ? v >> 8 : v));
        b.push_back(std::uint8_t(bigEndian ? v : v >> 8));
    };
    auto u32 = [&](unsigned v) { bigEndian ? (u16(v >> 16), u16(v & 0xFFFF)) : (u16(v & 0xFFFF), u16(v >> 16)); };
    b.push_back(bigEndian ? 'M' : 'I');
    b.push_back(bigEndian ? 'M' : 'I');
    u16(42);
    u32(8);
    u16(2);                                       // two entries
    u16(0x011A), u16(5), u32(1), u32(0);          // XResolution (value elsewhere; unread)
    u16(0x0112), u16(3), u32(1), u16(unsigned(orientation)), u16(0);
    u32(0);                                       // no next IFD
    return b;
}

// `jpeg` with an APP1 segment holding `payload` right after its SOI marker.
Bytes WithApp1(const Bytes& jpeg, const Bytes& payload) {
    const std::size_t length = payload.size() + 2;
    Bytes out = {0xFF, 0xD8, 0xFF, 0xE1, std::uint8_t(length >> 8), std::uint8_t(length)};
    out.reserve(length + jpeg.size() + 2);
    out.insert(out.end(), payload.begin(), payload.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

// The upright w x h picture stored as a camera turned by orientation o stores it, with the
// orientation tag: in colour with libjpeg's default 4:2:0 sampling (MCUs of 16 x 16
// pixels), or in grey (MCUs of 8 x 8).
Bytes TurnedPhoto(int o, int w, int h, bool bigEndian = false, bool grey = false) {
    const bool across = o >= 5;
    const int sw = across ? h : w, sh = across ? w : h;
    std::vector<std::uint8_t> rgb(std::size_t(sw) * sh * 3);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const auto [ux, uy] = Shown(o, x, y, sw, sh);
            const std::uint32_t c = Upright(ux, uy, w, h, grey);
            for (int k = 0; k < 3; ++k) rgb[(std::size_t(y) * sw + x) * 3 + k] = std::uint8_t(c >> (16 - 8 * k));
        }
    if (grey) {
        std::vector<std::uint8_t> levels(std::size_t(sw) * sh);
        for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = rgb[3 * i];
        return WithApp1(support::EncodeJpeg(levels, sw, sh, JCS_GRAYSCALE, 1, JCS_GRAYSCALE, 90),
                        ExifBlock(o, bigEndian));
    }
    return WithApp1(support::EncodeRgbJpeg(rgb, sw, sh, 90), ExifBlock(o, bigEndian));
}

// The picture as the player decodes it, in full colour (a grey picture through its ramp).
gfx::Bitmap32 PlayerDecodes(const Bytes& jpeg) {
    picture::TJPEGImage image;
    image.SetNumOfColors(picture::TNumOfColors::TrueColor);
    image.LoadFromStream(jpeg);
    const picture::DecodedPicture& p = image.Picture();
    if (p.BitsPerPixel() != 8) return p.TrueColor();
    gfx::Bitmap32 rgb = *gfx::Bitmap32::Create(p.Width(), p.Height());
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) rgb.SetPixel(x, y, p.Palette8().Palette()[p.Palette8().Row(y)[x]]);
    return rgb;
}

int Difference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {16, 8, 0}) most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return most;
}

// The largest difference at points three pixels in from each corner, where a wrong turn
// shows another quadrant's colour.
int CornerDifference(const gfx::Bitmap32& got, int w, int h, bool grey = false) {
    int most = 0;
    for (auto [x, y] : {std::pair{3, 3}, {w - 4, 3}, {3, h - 4}, {w - 4, h - 4}})
        most = std::max(most, Difference(got.Pixel(x, y), Upright(x, y, w, h, grey)));
    return most;
}

// The largest difference between the upright result and the stored picture as decoded,
// each of its pixels moved to where a viewer shows it: over the whole picture, or (for a
// re-encoded picture, whose chroma is subsampled anew) away from the quadrants' borders.
int MovedDifference(const gfx::Bitmap32& upright, const gfx::Bitmap32& stored, int o, bool wholePicture) {
    const int w = upright.Width(), h = upright.Height();
    int most = 0;
    for (int y = 0; y < stored.Height(); ++y)
        for (int x = 0; x < stored.Width(); ++x) {
            const auto [ux, uy] = Shown(o, x, y, stored.Width(), stored.Height());
            if (!wholePicture && (std::abs(2 * ux + 1 - w) <= 8 || std::abs(2 * uy + 1 - h) <= 8)) continue;
            most = std::max(most, Difference(upright.Pixel(ux, uy), stored.Pixel(x, y)));
        }
    return most;
}

Treatment FromLetter(char c) {
    return c == 'A' ? Treatment::AsIs : c == 'L' ? Treatment::TurnedLosslessly : Treatment::Reencoded;
}

TEST(UprightPhoto, EveryOrientationGivesTheUprightPicture) {
    // The upright size, and for orientations 1..8 the path expected for the stored size:
    // A as it is, L turned losslessly, R re-encoded. A mirror that moves a partial MCU
    // edge (stored width or height no multiple of 16) cannot be lossless; a transpose can.
    struct Case { int w, h; bool grey; const char* paths; };
    const Case cases[] = {
        {32, 16, false, "ALLLLLLL"},  // whole MCUs both ways
        {33, 17, false, "ARRRLRRR"},  // neither way
        {40, 16, false, "ARRLLRRL"},  // stored 40 x 16, or 16 x 40 for 5..8
        {24, 16, true, "ALLLLLLL"},   // grey: whole 8 x 8 MCUs
        {21, 13, true, "ARRRLRRR"},
    };
    for (const Case& c : cases)
        for (int o = 1; o <= 8; ++o) {
            SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << (c.grey ? " grey" : "") << ", orientation " << o);
            const Bytes stored = TurnedPhoto(o, c.w, c.h, o % 2 == 1, c.grey);
            const maker::Photo photo = maker::UprightPhotoFromBytes(stored, "photo.jpg");
            EXPECT_EQ(photo.How, FromLetter(c.paths[o - 1]));
            EXPECT_EQ(photo.Orientation, o);
            EXPECT_EQ(photo.Width, c.w);
            EXPECT_EQ(photo.Height, c.h);
            const gfx::Bitmap32 shown = PlayerDecodes(photo.Jpeg);
            ASSERT_EQ(shown.Width(), c.w);
            ASSERT_EQ(shown.Height(), c.h);
            EXPECT_LE(CornerDifference(shown, c.w, c.h, c.grey), 24);
            // A lossless turn changes no block: only the rounding of the chroma upsampling
            // may differ. Re-encoding at high quality stays close.
            const bool lossless = photo.How != Treatment::Reencoded;
            EXPECT_LE(MovedDifference(shown, PlayerDecodes(stored), o, lossless), lossless ? 2 : 24);
            // Kept whole, or kept with its Exif block saying "upright", so no viewer turns
            // the stored picture again.
            if (o == 1) EXPECT_EQ(photo.Jpeg, stored);
            else EXPECT_EQ(maker::ReadJpegInfo(photo.Jpeg).Orientation, 1);
            EXPECT_FALSE(maker::ReadJpegInfo(photo.Jpeg).Segments.empty());
        }
}

// Exif blocks that say nothing usable leave the file as it is, and are read within bounds.
TEST(UprightPhoto, ExifThatSaysNoTurnKeepsTheFile) {
    const Bytes plain = support::EncodeRgbJpeg(std::vector<std::uint8_t>(16 * 32 * 3, 90), 16, 32, 90);
    Bytes farIfd = ExifBlock(6, false);
    farIfd[10] = 0xF0;  // IFD0 offset beyond the block
    Bytes manyEntries = ExifBlock(6, true);
    manyEntries[15] = 0x40;  // more entries than the block holds; the orientation is second
    manyEntries.resize(manyEntries.size() - 16);
    Bytes wrongType = ExifBlock(6, false);
    wrongType[28] = 4;  // the orientation stored as LONG
    Bytes notExif = ExifBlock(6, false);
    notExif[0] = 'X';
    const Bytes blocks[] = {ExifBlock(0, false), ExifBlock(9, true), farIfd, manyEntries, wrongType,
                            notExif, Bytes{'E', 'x', 'i', 'f', 0, 0, 'I', 'I'}};
    for (const Bytes& block : blocks) {
        const Bytes file = WithApp1(plain, block);
        const maker::Photo photo = maker::UprightPhotoFromBytes(file, "photo.jpg");
        EXPECT_EQ(photo.How, Treatment::AsIs);
        EXPECT_EQ(photo.Jpeg, file);
        EXPECT_EQ(photo.Width, 16);
        EXPECT_EQ(photo.Height, 32);
    }
}

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// PNG and the other formats Qt reads become JPEG; transparency shows as white.
TEST(UprightPhoto, OtherPicturesBecomeJpeg) {
    const int w = 40, h = 24;
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, 0xFF000000 | Upright(x, y, w, h));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) image.setPixel(x, y, 0x00000000);  // a clear corner
    for (const char* format : {"PNG", "BMP"}) {
        SCOPED_TRACE(format);
        const QByteArray file = Encoded(image, format);
        const maker::Photo photo = maker::UprightPhotoFromBytes(Bytes(file.begin(), file.end()), "picture");
        EXPECT_EQ(photo.How, Treatment::ConvertedToJpeg);
        EXPECT_EQ(photo.Width, w);
        EXPECT_EQ(photo.Height, h);
        const gfx::Bitmap32 shown = PlayerDecodes(photo.Jpeg);
        ASSERT_EQ(shown.Width(), w);
        EXPECT_LE(Difference(shown.Pixel(w - 4, h - 4), Upright(w - 4, h - 4, w, h)), 40);
        EXPECT_LE(Difference(shown.Pixel(w - 4, 3), Upright(w - 4, 3, w, h)), 40);
        const bool keepsAlpha = std::string(format) == "PNG";
        if (keepsAlpha) {
            EXPECT_LE(Difference(shown.Pixel(1, 1), 0xFFFFFF), 40);
        }
    }
}

TEST(UprightPhoto, WhatIsNoPictureIsRefusedByName) {
    const Bytes turned = TurnedPhoto(6, 33, 17);
    const QByteArray png = Encoded(QImage(8, 8, QImage::Format_RGB32), "PNG");
    // A header that claims 20000 x 20000 pixels (whole MCUs) for a few bytes of data: refused
    // before the blocks of a lossless turn are asked for.
    Bytes huge = TurnedPhoto(6, 32, 16);
    for (std::size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = huge[i + 7] = 20000 >> 8;
            huge[i + 6] = huge[i + 8] = 20000 & 0xFF;
            break;
        }
    struct Case { Bytes file; std::string message; };
    const Case cases[] = {
        {{}, "picture \"holiday\" is empty"},
        {Bytes{'h', 'e', 'l', 'l', 'o', '\n'},
         "picture \"holiday\" cannot be decoded as a JPEG, nor as any other picture the maker reads (BMP"},
        {Bytes(turned.begin(), turned.begin() + std::ptrdiff_t(turned.size() / 2)),
         "picture \"holiday\" cannot be decoded as a JPEG: Premature end of JPEG file"},
        {Bytes(png.begin(), png.begin() + 40), "picture \"holiday\" cannot be read as PNG: "},
        {huge, "picture \"holiday\" cannot be decoded as a JPEG: the picture is 20000 x 20000 pixels, "
               "more than the 100000000 pixels the player takes"},
    };
    for (const Case& c : cases) {
        try {
            maker::UprightPhotoFromBytes(c.file, "holiday");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(maker::LoadUprightPhoto("/nonexistent/holiday.jpg"), std::runtime_error);
}

TEST(UprightPhoto, ScaledDownSizeFitsAndKeepsTheShape) {
    struct Case { int w, h; std::int64_t most; };
    const Case cases[] = {{8000, 6000, 24'000'000}, {6000, 8000, 12'000'000}, {12345, 677, 1'000'000},
                          {3, 100'000, 1'000}, {4000, 3000, 12'000'000}, {4000, 3000, 100'000'000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " within " << c.most);
        const maker::Size2 s = maker::ScaledDownSize(c.w, c.h, c.most);
        EXPECT_GE(s.Width, 1);
        EXPECT_GE(s.Height, 1);
        if (std::int64_t(c.w) * c.h <= c.most) {
            EXPECT_EQ(s.Width, c.w);
            EXPECT_EQ(s.Height, c.h);
            continue;
        }
        EXPECT_LE(std::int64_t(s.Width) * s.Height, c.most);
        // The aspect kept to the pixel, and the room used but for a sliver; a picture too
        // thin to keep its shape keeps the limit.
        if (s.Width > 1) {
            EXPECT_NEAR(double(s.Width) * c.h / c.w, s.Height, 1.0);
        }
        if (s.Width > 100 && s.Height > 100) {
            EXPECT_GT(double(s.Width) * s.Height, 0.99 * double(c.most));
        }
    }
}

TEST(UprightPhoto, ScalePhotoDownKeepsThePicture) {
    const maker::Photo big = maker::UprightPhotoFromBytes(TurnedPhoto(6, 256, 128), "big.jpg");
    const maker::Photo small = maker::ScalePhotoDown(big, 64 * 32);
    EXPECT_EQ(small.How, Treatment::ScaledDown);
    EXPECT_EQ(small.Width, 64);
    EXPECT_EQ(small.Height, 32);
    const gfx::Bitmap32 shown = PlayerDecodes(small.Jpeg);
    ASSERT_EQ(shown.Width(), 64);
    ASSERT_EQ(shown.Height(), 32);
    EXPECT_LE(CornerDifference(shown, 64, 32), 40);
    // Within the limit already: nothing to do.
    EXPECT_EQ(maker::ScalePhotoDown(big, 256 * 128).Jpeg, big.Jpeg);
}

// The example of a phone photo: stored 741 wide and 500 high with orientation 6, shown by
// viewers 500 wide and 741 high; the gift's picture is the upright one, as the player
// decodes it (inspect's BMP).
TEST(UprightPhoto, MakeStoresATurnedPhotoUpright) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Bytes stored = TurnedPhoto(6, 500, 741);
    maker_run::Spit(dir.filePath("phone.jpg"), QByteArray(reinterpret_cast<const char*>(stored.data()),
                                                          qsizetype(stored.size())));
    const maker_run::Outcome made = maker_run::Maker(
        {"make", "--picture", dir.filePath("phone.jpg"), "--payload-only", "-o", dir.filePath("phone.tgift")});
    ASSERT_EQ(made.Code, 0) << made.Err;
    const maker_run::Outcome shown = maker_run::Maker(
        {"inspect", dir.filePath("phone.tgift"), "--write-picture", dir.filePath("phone.bmp")});
    ASSERT_EQ(shown.Code, 0) << shown.Err;
    const QByteArray bmpBytes = maker_run::Slurp(dir.filePath("phone.bmp"));
    const fixtures::Bmp bmp = fixtures::ParseBmp(Bytes(bmpBytes.begin(), bmpBytes.end()));
    EXPECT_EQ(bmp.Width, 500);
    EXPECT_EQ(bmp.Height, 741);
    ASSERT_EQ(bmp.BitsPerPixel, 8);
    for (auto [x, y] : {std::pair{10, 10}, {489, 10}, {10, 730}, {489, 730}}) {
        const std::uint32_t rgb = bmp.Table.at(bmp.Pixels.at(std::size_t(y) * 500 + x));
        EXPECT_LE(Difference(rgb, Upright(x, y, 500, 741)), 48) << x << ", " << y;
    }
}

}  // namespace
