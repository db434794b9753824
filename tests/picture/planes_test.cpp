// tests/picture/planes_test.cpp — the planes path decodes exactly as libjpeg's colour path.
//
// Each case encodes a generated picture (size, sampling, restart interval, scan mode,
// content) and decodes it twice with the gift loader's options, once through the planes
// and once with the planes path switched off, and requires the same outcome: every palette
// index, the palette, ColorCount, the density, the OnRows and OnProgress calls, or the same
// error text for a damaged stream.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "picture/jpeg_image.h"
#include "picture/plane_decode.h"
#include "picture_fixtures.h"
#include "support/jpeg_encode.h"

namespace {

using picture::TNumOfColors;

enum class Content { Photo, FewColours };

struct Encoding {
    int Width, Height;
    int LumaH, LumaV;    // Y sampling; Cb and Cr sample once per block of that size
    int Restart = 0;     // restart interval in MCUs
    bool Progressive = false, Arithmetic = false;
    Content What = Content::Photo;
};

// A picture with smooth gradients, sharp edges and noise (many colours), or three flat
// stripes (few colours).
std::vector<std::uint8_t> MakePixels(const Encoding& e) {
    std::vector<std::uint8_t> rgb(std::size_t(e.Width) * e.Height * 3);
    std::uint32_t seed = 12345;
    for (int y = 0; y < e.Height; ++y)
        for (int x = 0; x < e.Width; ++x) {
            std::uint8_t* p = &rgb[(std::size_t(y) * e.Width + x) * 3];
            if (e.What == Content::FewColours) {
                const int stripe = (x * 3) / e.Width;
                p[0] = stripe == 0 ? 200 : 20;
                p[1] = stripe == 1 ? 180 : 40;
                p[2] = stripe == 2 ? 220 : 60;
                continue;
            }
            seed = seed * 1103515245u + 12345u;
            const int noise = int((seed >> 16) & 31) - 16;
            const bool edge = ((x / 7) + (y / 5)) % 2 == 0;
            p[0] = std::uint8_t(std::clamp(x * 255 / std::max(1, e.Width - 1) + noise, 0, 255));
            p[1] = std::uint8_t(std::clamp(y * 255 / std::max(1, e.Height - 1) - noise, 0, 255));
            p[2] = std::uint8_t(edge ? 230 : 30);
        }
    return rgb;
}

std::vector<std::uint8_t> Encode(const Encoding& e) {
    return support::EncodeJpeg(MakePixels(e), e.Width, e.Height, JCS_RGB, 3, JCS_YCbCr, 90,
                               [&](jpeg_compress_struct& info) {
        info.comp_info[0].h_samp_factor = e.LumaH;
        info.comp_info[0].v_samp_factor = e.LumaV;
        info.restart_interval = JDIMENSION(e.Restart);
        info.arith_code = e.Arithmetic ? TRUE : FALSE;
        info.density_unit = 2;  // dots per centimetre: the picture keeps its density
        info.X_density = 72;
        info.Y_density = 31;
        if (e.Progressive) jpeg_simple_progression(&info);
    });
}

struct Outcome {
    std::string Error;
    int Width = 0, Height = 0, ColorCount = 0;
    std::int32_t XPels = 0, YPels = 0;
    std::vector<std::uint32_t> Palette;
    std::vector<std::uint8_t> Pixels;
    std::vector<int> Rows;  // OnRows calls, -1 included
    int Progress = 0;
    long PlaneDecodes = 0;  // decodes that went through the planes
};

Outcome Decode(const std::vector<std::uint8_t>& bytes, TNumOfColors colours, bool planes) {
    picture::detail::AllowPlaneDecoding(planes);
    Outcome o;
    const long before = picture::detail::PlaneDecodeCount();
    picture::TJPEGImage jpeg;
    jpeg.SetProgressStep(5);
    jpeg.SetOnProgress([&](picture::TCustomJPEGImage&) { ++o.Progress; });
    jpeg.SetOnRows([&](const gfx::Bitmap8&, int rows) { o.Rows.push_back(rows); });
    try {
        jpeg.SetNumOfColors(colours);
        jpeg.LoadFromStream(bytes);
        const picture::DecodedPicture& p = jpeg.Picture();
        o.Width = p.Width();
        o.Height = p.Height();
        o.ColorCount = p.ColorCount();
        o.XPels = p.XPelsPerMeter();
        o.YPels = p.YPelsPerMeter();
        const gfx::Bitmap8& b = p.Palette8();
        o.Palette.assign(b.Palette().begin(), b.Palette().end());
        // Whole rows, padding too: the planes path writes its rows over its own data.
        for (int y = 0; y < b.Height(); ++y) o.Pixels.insert(o.Pixels.end(), b.Row(y), b.Row(y) + b.Stride());
    } catch (const picture::EJPEGException& e) {
        o.Error = e.what();
    }
    o.PlaneDecodes = picture::detail::PlaneDecodeCount() - before;
    picture::detail::AllowPlaneDecoding(true);
    return o;
}

void ExpectSameOutcome(const std::vector<std::uint8_t>& bytes, TNumOfColors colours) {
    const Outcome planes = Decode(bytes, colours, true);
    const Outcome library = Decode(bytes, colours, false);
    EXPECT_EQ(planes.PlaneDecodes, 1);
    EXPECT_EQ(library.PlaneDecodes, 0);
    EXPECT_EQ(planes.Error, library.Error);
    EXPECT_EQ(planes.Width, library.Width);
    EXPECT_EQ(planes.Height, library.Height);
    EXPECT_EQ(planes.ColorCount, library.ColorCount);
    EXPECT_EQ(planes.XPels, library.XPels);
    EXPECT_EQ(planes.YPels, library.YPels);
    EXPECT_EQ(planes.Palette, library.Palette);
    EXPECT_EQ(planes.Rows, library.Rows);
    EXPECT_EQ(planes.Progress, library.Progress);
    ASSERT_EQ(planes.Pixels.size(), library.Pixels.size());
    const fixtures::PixelDifference d = fixtures::Differences(planes.Pixels, library.Pixels);
    EXPECT_EQ(d.Count, 0u) << "first at index " << d.First;
}

std::string Describe(const Encoding& e) {
    return std::to_string(e.Width) + "x" + std::to_string(e.Height) + " Y " +
           std::to_string(e.LumaH) + "x" + std::to_string(e.LumaV) +
           " restart " + std::to_string(e.Restart) + (e.Progressive ? " progressive" : "") +
           (e.Arithmetic ? " arithmetic" : "") + (e.What == Content::FewColours ? " few colours" : "");
}

const Encoding kCases[] = {
    {1, 1, 2, 2},       {2, 2, 2, 2},       {3, 17, 2, 2},     {17, 3, 2, 2},
    {255, 5, 2, 2},     {1001, 67, 2, 2},   {640, 480, 2, 2},  {5, 9, 2, 2},
    {6, 1, 2, 2},       {1, 6, 2, 2},       {33, 1, 1, 2},     {2, 33, 1, 2},
    {1, 1, 2, 1},       {3, 17, 2, 1},      {17, 3, 2, 1},     {255, 5, 2, 1},
    {1001, 67, 2, 1},   {640, 480, 2, 1},   {4, 3, 2, 1},
    {1, 1, 1, 1},       {2, 2, 1, 1},       {17, 3, 1, 1},     {1001, 67, 1, 1},
    {640, 480, 1, 1},
    {1, 1, 1, 2},       {3, 17, 1, 2},      {17, 3, 1, 2},     {1001, 67, 1, 2},
    {640, 480, 1, 2},
    {640, 480, 2, 2, 3},    {1001, 67, 2, 1, 1},  {255, 5, 1, 1, 7},
    {640, 480, 2, 2, 0, true},  {1001, 67, 2, 2, 0, false, true},
    {640, 480, 2, 2, 0, false, false, Content::FewColours},
    {255, 5, 1, 1, 0, false, false, Content::FewColours},
};

TEST(PlanesPath, DecodesEveryIndexAsTheLibraryDoes) {
    for (const Encoding& e : kCases) {
        const std::vector<std::uint8_t> bytes = Encode(e);
        for (TNumOfColors colours : {TNumOfColors::_256, TNumOfColors::_16}) {
            SCOPED_TRACE(Describe(e) + (colours == TNumOfColors::_16 ? ", 16 colours" : ", 256 colours"));
            ExpectSameOutcome(bytes, colours);
        }
    }
}

TEST(PlanesPath, FewColoursGiveAShortPalette) {
    const Outcome o = Decode(Encode({640, 480, 2, 2, 0, false, false, Content::FewColours}),
                             TNumOfColors::_256, true);
    EXPECT_GT(o.ColorCount, 0);
    EXPECT_LT(o.ColorCount, 256);  // the median cut ran out of colours to split
}

// A stream cut short or with its data overwritten ends both ways with libjpeg's text, at
// the same moment among the row and progress events.
TEST(PlanesPath, DamagedStreamsFailAsTheLibraryFails) {
    const std::vector<std::uint8_t> whole = Encode({640, 480, 2, 2, 4});
    std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2));
    std::vector<std::uint8_t> scribbled = whole;
    for (std::size_t i = whole.size() / 3; i < whole.size() / 3 + 64; ++i) scribbled[i] = 0xFF;
    // Without its end marker the stream fails only after the output pass, in its events.
    std::vector<std::uint8_t> unended(whole.begin(), whole.end() - 2);
    for (const auto* bytes : {&cut, &scribbled, &unended}) {
        const Outcome planes = Decode(*bytes, TNumOfColors::_256, true);
        const Outcome library = Decode(*bytes, TNumOfColors::_256, false);
        EXPECT_FALSE(planes.Error.empty());
        EXPECT_EQ(planes.Error, library.Error);
        EXPECT_EQ(planes.Rows, library.Rows);
        EXPECT_EQ(planes.Progress, library.Progress);
    }
}

}  // namespace

// An OnProgress handler that throws in the middle of the output pass ends the decode
// with its exception (the helper thread stopped first), with OnRows told -1, and leaves
// the previous picture in place, as on libjpeg's path.
TEST(PlanesPath, AThrowingHandlerEndsTheDecodeAndKeepsThePicture) {
    const std::vector<std::uint8_t> small = Encode({64, 48, 2, 2});
    const std::vector<std::uint8_t> large = Encode({640, 480, 2, 2});
    for (bool planes : {true, false}) {
        SCOPED_TRACE(planes ? "planes" : "library");
        picture::detail::AllowPlaneDecoding(planes);
        picture::TJPEGImage jpeg;
        jpeg.LoadFromStream(small);
        std::vector<int> rows;
        int progress = 0;
        jpeg.SetProgressStep(10);
        jpeg.SetOnRows([&](const gfx::Bitmap8&, int count) { rows.push_back(count); });
        jpeg.SetOnProgress([&](picture::TCustomJPEGImage&) {
            if (++progress == 3) throw std::runtime_error("stop");
        });
        EXPECT_THROW(jpeg.LoadFromStream(large), std::runtime_error);
        EXPECT_EQ(jpeg.Picture().Width(), 64);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back(), -1);
        EXPECT_EQ(rows[rows.size() - 2], 144);  // 30 % of 480 rows, the last multiple of 16
        picture::detail::AllowPlaneDecoding(true);
    }
}
