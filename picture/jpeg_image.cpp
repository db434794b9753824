// picture/jpeg_image.cpp — the picture component: options, re-decoding and the decode loop.
#include "picture/jpeg_image.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "picture/jpeg_session.h"
#include "picture/plane_decode.h"

namespace picture {
namespace {

using detail::JpegSession;

// Destroys libjpeg's decompressor on every way out of Decompress.
struct SessionCloser {
    JpegSession& Session;
    ~SessionCloser() { detail::CloseSession(Session); }
};

[[noreturn]] void Fail(const JpegSession& s) { throw EJPEGException(s.Message()); }

void CheckSize(const jpeg_decompress_struct& info, std::int64_t maxPixels) {
    const std::int64_t pixels = std::int64_t(info.image_width) * info.image_height;
    if (pixels > maxPixels)
        throw EJPEGException("The picture is too large to decode: " +
                             std::to_string(info.image_width) + " x " +
                             std::to_string(info.image_height) + " pixels (at most " +
                             std::to_string(maxPixels) + " pixels)");
}

// Palette of an 8-bit result: the quantizer's colours, then black; greyscale without
// colour reduction gets the ramp.
int FillPalette(const jpeg_decompress_struct& info, std::array<std::uint32_t, 256>& palette) {
    palette.fill(0);
    if (!info.quantize_colors) {
        for (std::uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010101u;
        return 256;
    }
    const int count = std::min(info.actual_number_of_colors, 256);
    for (int i = 0; i < count; ++i) {
        const std::uint32_t r = info.colormap[0][i];
        const std::uint32_t g = info.out_color_components == 3 ? info.colormap[1][i] : r;
        const std::uint32_t b = info.out_color_components == 3 ? info.colormap[2][i] : r;
        palette[i] = (r << 16) | (g << 8) | b;
    }
    return count;
}

void PackRgb(const JSAMPLE* rgb, std::uint32_t* out, int width) {
    for (int x = 0; x < width; ++x, rgb += 3)
        out[x] = (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2];
}

}  // namespace

int DecodedPicture::Width() const {
    return FBitsPerPixel == 24 ? FTrueColor.Width() : FBitsPerPixel == 8 ? FPalette8.Width() : 0;
}

int DecodedPicture::Height() const {
    return FBitsPerPixel == 24 ? FTrueColor.Height() : FBitsPerPixel == 8 ? FPalette8.Height() : 0;
}

TCustomJPEGImage::TCustomJPEGImage() = default;
TCustomJPEGImage::~TCustomJPEGImage() = default;

void TCustomJPEGImage::LoadFromStream(std::span<const std::uint8_t> source) {
    FData.assign(source.begin(), source.end());
    Decompress();
}

void TCustomJPEGImage::LoadFromBytes(std::vector<std::uint8_t>&& source) {
    FData = std::move(source);
    Decompress();
}

void TCustomJPEGImage::SetNumOfColors(TNumOfColors v) {
    FNumOfColors = v;
    Decompress();
}

void TCustomJPEGImage::SetDCTMethod(TDCTMethod v) {
    FDCTMethod = v;
    Decompress();
}

void TCustomJPEGImage::SetDither(TDither v) {
    FDither = v;
    Decompress();
}

bool TCustomJPEGImage::BoolOption(int index) const {
    return index >= 0 && index < 4 && FBool[index];
}

void TCustomJPEGImage::SetBoolOption(int index, bool v) {
    if (index < 0 || index >= 4) return;
    FBool[index] = v;
    Decompress();
}

void TCustomJPEGImage::SetProgressStep(int v) {
    FProgressStep = static_cast<TDelta>(std::clamp(v, 1, 100));
}

void TCustomJPEGImage::SetFileName(const std::string& name) {
    FFileName = name.substr(0, 255);
    if (FFileName.empty()) {
        FData.clear();
    } else {
        std::ifstream file(FFileName, std::ios::binary);
        if (!file) throw std::runtime_error("Cannot open file \"" + FFileName + "\"");
        FData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (file.bad()) throw std::runtime_error("Cannot read file \"" + FFileName + "\"");
    }
    Decompress();
}

// The properties become libjpeg's parameters in this order; a later row overrides an
// earlier one, and everything not named keeps libjpeg's defaults from the header.
void TCustomJPEGImage::ApplyDecompressOptions(jpeg_decompress_struct& info) const {
    switch (FNumOfColors) {
    case TNumOfColors::_16: info.quantize_colors = TRUE; info.desired_number_of_colors = 16; break;
    case TNumOfColors::_256: info.quantize_colors = TRUE; info.desired_number_of_colors = 256; break;
    case TNumOfColors::TrueColor: break;
    }
    switch (FDCTMethod) {
    case TDCTMethod::Integ: info.dct_method = JDCT_ISLOW; break;
    case TDCTMethod::FastInteg: info.dct_method = JDCT_IFAST; break;
    case TDCTMethod::FloatingPoint: info.dct_method = JDCT_FLOAT; break;
    }
    switch (FDither) {
    case TDither::None: info.dither_mode = JDITHER_NONE; break;
    case TDither::FS: info.dither_mode = JDITHER_FS; break;
    case TDither::Ordered: info.dither_mode = JDITHER_ORDERED; break;
    }
    if (FastProcessing()) {
        info.two_pass_quantize = FALSE;
        info.dither_mode = JDITHER_ORDERED;
        if (!info.quantize_colors) info.desired_number_of_colors = 216;
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
    }
    if (GrayScale()) info.out_color_space = JCS_GRAYSCALE;
    if (NoSmooth()) info.do_fancy_upsampling = FALSE;
    if (OnePass()) info.two_pass_quantize = FALSE;
}

void TCustomJPEGImage::Decompress() {
    if (FData.empty()) {
        FPicture = DecodedPicture{};
        return;
    }
    auto session = std::make_unique<JpegSession>();
    SessionCloser closer{*session};
    if (!detail::OpenSession(*session, FData.data(), FData.size())) Fail(*session);
    jpeg_decompress_struct& info = session->Info;
    ApplyDecompressOptions(info);
    CheckSize(info, FMaxPixels);
    // Rows become palette indices or 0x00RRGGBB. Print-ready CMYK pictures (and their
    // YCCK form) have no such form: say what the person can do about it.
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        throw EJPEGException(kCmykMessage);
    if (info.out_color_space != JCS_RGB && info.out_color_space != JCS_GRAYSCALE)
        throw EJPEGException("BMP output must be grayscale or RGB");
    // The size is the picture's own: no option scales the output.
    if (FOnSize) FOnSize(int(info.image_width), int(info.image_height));
    if (detail::PlanesFit(info)) {
        DecompressPlanes(*session);
        return;
    }
    if (!detail::StartDecompress(*session)) Fail(*session);

    DecodedPicture result;
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    const bool trueColor = info.output_components == 3;
    std::vector<JSAMPLE> rgbRow;
    if (trueColor) {
        auto bitmap = gfx::Bitmap32::Create(width, height);
        if (!bitmap) throw EJPEGException("Insufficient memory for the picture");
        result.FTrueColor = std::move(*bitmap);
        result.FBitsPerPixel = 24;
        rgbRow.resize(std::size_t(width) * 3);
    } else {
        StartPalettePicture(result, width, height);
        result.FColorCount = FillPalette(info, result.FPalette8.Palette());
    }
    SetDensity(info, result);

    OutputEvents events(*this, result.FPalette8, height, !trueColor);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW row = trueColor ? rgbRow.data() : result.FPalette8.Row(y);
        JDIMENSION read = 0;
        if (!detail::ReadScanline(*session, row, read)) Fail(*session);
        if (read == 0) throw EJPEGException("Suspension not allowed here");  // our source never suspends
        if (trueColor) PackRgb(rgbRow.data(), result.FTrueColor.Row(y), width);
        events.RowDone(y);
    }
    if (!detail::FinishDecompress(*session)) Fail(*session);
    FPicture = std::move(result);
}

// The planes path: libjpeg decodes the component planes; the colour count, the palette and
// the dithered rows are made here as libjpeg would make them (see plane_decode.h). Every
// libjpeg error or warning still ends the decode at the same moment: all compressed data is
// read before the output pass, as when libjpeg counts colours inside StartDecompress.
void TCustomJPEGImage::DecompressPlanes(JpegSession& session) {
    jpeg_decompress_struct& info = session.Info;
    const int desired = info.desired_number_of_colors;
    info.quantize_colors = FALSE;  // libjpeg hands over planes; the reduction is ours
    info.raw_data_out = TRUE;
    if (!detail::StartDecompress(session)) Fail(session);
    const int width = int(info.output_width), height = int(info.output_height);
    // Declared before the planes, so that their helper thread has stopped before the
    // picture's memory, which may hold the luma plane, goes.
    DecodedPicture result;
    detail::PlaneDecoder planes(session);
    // The luma plane lives in the picture's memory, and the output pass writes each row of
    // the picture over the plane's rows it has read: that memory is touched once, not
    // once for the plane and again for the picture. Where the picture's memory is refused
    // now, the planes take their own and the picture is asked for after the first pass,
    // so that a refusal comes when it always came.
    if (auto picture = gfx::Bitmap8::CreateWithRoom(width, height, planes.LumaPlaneBytes())) {
        result.FPalette8 = std::move(*picture);
        result.FBitsPerPixel = 8;
        planes.KeepLumaIn(result.FPalette8);
    }
    if (!planes.DecodeAndCount(FOnFirstPassRows)) Fail(session);
    const detail::ColourMap map = planes.ChooseColours(desired);

    if (result.FPalette8.IsNull()) StartPalettePicture(result, width, height);
    std::array<std::uint32_t, 256>& palette = result.FPalette8.Palette();
    palette.fill(0);
    for (int i = 0; i < map.Count; ++i)
        palette[std::size_t(i)] = (std::uint32_t(map.Red[std::size_t(i)]) << 16) |
                                  (std::uint32_t(map.Green[std::size_t(i)]) << 8) |
                                  map.Blue[std::size_t(i)];
    result.FColorCount = map.Count;
    SetDensity(info, result);

    OutputEvents events(*this, result.FPalette8, int(info.output_height), true);
    planes.WriteRows(map, result.FPalette8, [&](int y) { events.RowDone(y); });
    if (!detail::FinishDecompress(session)) Fail(session);
    FPicture = std::move(result);
}

void TCustomJPEGImage::StartPalettePicture(DecodedPicture& result, int width, int height) {
    auto bitmap = gfx::Bitmap8::Create(width, height);
    if (!bitmap) throw EJPEGException("Insufficient memory for the picture");
    result.FPalette8 = std::move(*bitmap);
    result.FBitsPerPixel = 8;
}

void TCustomJPEGImage::SetDensity(const jpeg_decompress_struct& info, DecodedPicture& result) {
    if (info.density_unit == 2) {  // dots per centimetre
        result.FXPelsPerMeter = std::int32_t(info.X_density) * 100;
        result.FYPelsPerMeter = std::int32_t(info.Y_density) * 100;
    }
}

TCustomJPEGImage::OutputEvents::OutputEvents(TCustomJPEGImage& image, const gfx::Bitmap8& picture,
                                             int height, bool announceRows)
    : FImage(image), FPicture(picture), FHeight(height), FAnnounceRows(announceRows) {}

TCustomJPEGImage::OutputEvents::~OutputEvents() {
    if (FRowsCalled) FImage.FOnRows(FPicture, -1);
}

void TCustomJPEGImage::OutputEvents::RowDone(int y) {
    // Rows are announced every kRowsStep rows and at the last.
    constexpr int kRowsStep = 16;
    if (FAnnounceRows && FImage.FOnRows && ((y + 1) % kRowsStep == 0 || y + 1 == FHeight)) {
        FRowsCalled = true;
        FImage.FOnRows(FPicture, y + 1);
    }
    // Progress only at multiples of ProgressStep, each percentage once, never at 0 %.
    const int percent = static_cast<int>(std::int64_t(y + 1) * 100 / FHeight);
    if (percent != FLastPercent && percent % FImage.FProgressStep == 0) {
        FLastPercent = percent;
        if (FImage.FOnProgress) FImage.FOnProgress(FImage);
    }
}

}  // namespace picture
