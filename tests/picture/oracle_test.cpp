// tests/picture/oracle_test.cpp — decoded pictures equal the reference decoder's BMP output.
//
// For each case the component decodes with some options and the reference decoder runs on
// the same file with the matching switches; pixels, colour table and the BMP we write must
// be the same.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "picture/bmp_writer.h"
#include "picture/jpeg_image.h"
#include "picture_fixtures.h"

namespace {

using picture::TDCTMethod;
using picture::TDither;
using picture::TJPEGImage;
using picture::TNumOfColors;

struct OracleCase {
    const char* name;
    std::function<void(TJPEGImage&)> setOptions;  // applied before loading
    const char* djpegArgs;
};

void ExpectSameAsReferenceAt(const std::string& path, const OracleCase& c) {
    SCOPED_TRACE(path + ": " + c.name);
    TJPEGImage jpeg;
    c.setOptions(jpeg);
    jpeg.LoadFromStream(fixtures::ReadFile(path));
    const std::vector<std::uint8_t> refBytes = fixtures::RunDjpeg(c.djpegArgs, path);
    const fixtures::Bmp ref = fixtures::ParseBmp(refBytes);
    const fixtures::Bmp got = fixtures::FromPicture(jpeg.Picture());

    ASSERT_EQ(got.Width, ref.Width);
    ASSERT_EQ(got.Height, ref.Height);
    ASSERT_EQ(got.BitsPerPixel, ref.BitsPerPixel);
    EXPECT_EQ(got.Table, ref.Table);
    ASSERT_EQ(got.Pixels.size(), ref.Pixels.size());
    const fixtures::PixelDifference d = fixtures::Differences(got.Pixels, ref.Pixels);
    EXPECT_EQ(d.Count, 0u) << "first at x=" << d.First % ref.Width << " y=" << d.First / ref.Width;
    EXPECT_TRUE(picture::EncodeBmp(jpeg.Picture()) == refBytes) << "BMP bytes differ";
}

void ExpectSameAsReference(const std::string& asset, const OracleCase& c) {
    ExpectSameAsReferenceAt(fixtures::AssetPath(asset), c);
}

void Defaults(TJPEGImage&) {}

TEST(PictureOracle, EveryAssetInEachOutputForm) {
    const OracleCase cases[] = {
        {"defaults: 256 colours, two-pass, Floyd-Steinberg", Defaults, "-colors 256"},
        {"true colour", [](TJPEGImage& j) { j.SetNumOfColors(TNumOfColors::TrueColor); }, ""},
        // Greyscale keeps the colour reduction: 256 quantized grey levels, not the plain ramp.
        {"greyscale", [](TJPEGImage& j) { j.SetGrayScale(true); }, "-grayscale -colors 256"},
        {"greyscale, true colour",
         [](TJPEGImage& j) {
             j.SetNumOfColors(TNumOfColors::TrueColor);
             j.SetGrayScale(true);
         },
         "-grayscale"},
    };
    for (const char* asset : {"cat.jpg", "coffee.jpg", "astronaut.jpg"})
        for (const OracleCase& c : cases) ExpectSameAsReference(asset, c);
}

TEST(PictureOracle, EachOptionMapsToTheMatchingDecoderParameter) {
    const OracleCase cases[] = {
        {"16 colours", [](TJPEGImage& j) { j.SetNumOfColors(TNumOfColors::_16); }, "-colors 16"},
        {"one pass", [](TJPEGImage& j) { j.SetOnePass(true); }, "-colors 256 -onepass"},
        {"no dither", [](TJPEGImage& j) { j.SetDither(TDither::None); }, "-colors 256 -dither none"},
        {"ordered dither", [](TJPEGImage& j) { j.SetDither(TDither::Ordered); },
         "-colors 256 -dither ordered"},
        {"fast integer DCT", [](TJPEGImage& j) { j.SetDCTMethod(TDCTMethod::FastInteg); },
         "-colors 256 -dct fast"},
        {"floating-point DCT", [](TJPEGImage& j) { j.SetDCTMethod(TDCTMethod::FloatingPoint); },
         "-colors 256 -dct float"},
        {"no smoothing", [](TJPEGImage& j) { j.SetNoSmooth(true); }, "-colors 256 -nosmooth"},
        {"fast processing", [](TJPEGImage& j) { j.SetFastProcessing(true); }, "-colors 256 -fast"},
        {"fast processing, true colour",
         [](TJPEGImage& j) {
             j.SetNumOfColors(TNumOfColors::TrueColor);
             j.SetFastProcessing(true);
         },
         "-fast"},
        {"greyscale in 16 levels",
         [](TJPEGImage& j) {
             j.SetNumOfColors(TNumOfColors::_16);
             j.SetGrayScale(true);
         },
         "-grayscale -colors 16"},
    };
    for (const OracleCase& c : cases) ExpectSameAsReference("cat.jpg", c);
}

}  // namespace

// The colour rows of a large picture fill many large pages, which the decoder gives back
// while its output pass still reads the rows below them: every pixel must still come out
// as the reference decoder's.
TEST(PictureOracle, ALargePictureWhoseColourRowsAreGivenBackWhileRead) {
    const char* dir = std::getenv("TMPDIR");
    const std::string path = std::string(dir && *dir ? dir : "/tmp") + "/tg_large_" +
                             std::to_string(::getpid()) + ".jpg";
    {
        const std::vector<std::uint8_t> jpeg = fixtures::MakeJpeg(2003, 1501);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    }
    ExpectSameAsReferenceAt(path, {"defaults", Defaults, "-colors 256"});
    ExpectSameAsReferenceAt(path, {"greyscale", [](TJPEGImage& j) { j.SetGrayScale(true); },
                                   "-grayscale -colors 256"});
    std::remove(path.c_str());
}
