// picture/jpeg_image.h — the picture component: turns a JPEG stream into a palette bitmap.
//
// TCustomJPEGImage holds the compressed bytes and the decoding options; every option setter
// (and LoadFromStream, SetFileName) decodes again at once, so Picture() always shows the
// bytes decoded with the current options. Decoding goes through libjpeg; libjpeg's errors and
// its warnings (a stream cut short, corrupt data) both end decoding and arrive as an
// EJPEGException carrying libjpeg's own message text, e.g. "Premature end of JPEG file".
//
// Typical use by the gift loader:
//   picture::TJPEGImage jpeg;
//   jpeg.SetProgressStep(10);
//   jpeg.SetOnProgress([&](picture::TCustomJPEGImage&) { ... });
//   jpeg.LoadFromStream(pictureBytes);          // the whole picture stream, copied in memory
//   gfx::Bitmap8 bitmap = jpeg.TakePicture().TakePalette8();
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "gfx/bitmap.h"

struct jpeg_decompress_struct;

namespace picture {
namespace detail {
struct JpegSession;
}

// A failure of decoding; what() is the text the user reads.
struct EJPEGException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Ordinals are the stored values: keep the order.
enum class TNumOfColors : std::uint8_t { _16, _256, TrueColor };
enum class TDCTMethod : std::uint8_t { Integ, FastInteg, FloatingPoint };
enum class TDither : std::uint8_t { None, FS, Ordered };
using TDelta = std::int8_t;  // 1..100

// A gift announces its picture's size in a few header bytes; anything larger than this is
// refused after the header is read and before any image memory is asked for.
inline constexpr std::int64_t kMaxPicturePixels = 100'000'000;

// The message for a picture stored in CMYK (or YCCK) colours, which cannot be shown.
inline constexpr const char* kCmykMessage =
    "CMYK pictures are not supported: save the picture as an RGB or greyscale JPEG";

// The decoded picture. BitsPerPixel() says which form it has:
//   0  no graphic (nothing decoded yet, or an empty stream);
//   8  Palette8(): one index per pixel and a 256-entry palette of 0x00RRGGBB. With colour
//      reduction the palette is the quantizer's colours in colour-map order followed by
//      black (zero) entries up to 256 (ColorCount() says how many are the quantizer's);
//      greyscale output without reduction has the ramp i -> 0x00iiiiii (ColorCount() 256);
//   24 TrueColor(): full colour, one 0x00RRGGBB per pixel (gfx::Bitmap32, top byte zero).
// XPelsPerMeter/YPelsPerMeter are the picture's density in pixels per metre when it states
// it in dots per centimetre, else 0 (what a BMP of it records).
class DecodedPicture {
public:
    int BitsPerPixel() const { return FBitsPerPixel; }
    bool IsEmpty() const { return FBitsPerPixel == 0; }
    int Width() const;
    int Height() const;
    const gfx::Bitmap8& Palette8() const { return FPalette8; }    // valid when 8 bits
    gfx::Bitmap8 TakePalette8() { return std::exchange(FPalette8, gfx::Bitmap8{}); }
    const gfx::Bitmap32& TrueColor() const { return FTrueColor; }  // valid when 24 bits
    int ColorCount() const { return FColorCount; }
    std::int32_t XPelsPerMeter() const { return FXPelsPerMeter; }
    std::int32_t YPelsPerMeter() const { return FYPelsPerMeter; }

private:
    friend class TCustomJPEGImage;
    int FBitsPerPixel = 0;
    gfx::Bitmap8 FPalette8;
    gfx::Bitmap32 FTrueColor;
    int FColorCount = 0;
    std::int32_t FXPelsPerMeter = 0;
    std::int32_t FYPelsPerMeter = 0;
};

class TCustomJPEGImage {
public:
    using TProgressEvent = std::function<void(TCustomJPEGImage& sender)>;

    // Initial values: _256 colours, slow integer DCT, Floyd-Steinberg dithering, two-pass
    // quantization, smoothed upsampling, colour output, ProgressStep 10, no picture.
    TCustomJPEGImage();
    virtual ~TCustomJPEGImage();
    TCustomJPEGImage(const TCustomJPEGImage&) = delete;
    TCustomJPEGImage& operator=(const TCustomJPEGImage&) = delete;

    // Replaces the compressed bytes by all of `source` (an empty span empties them), then
    // decodes. The picture stream is handed over as bytes in memory, from its first byte.
    void LoadFromStream(std::span<const std::uint8_t> source);
    // LoadFromStream with the bytes handed over rather than copied.
    void LoadFromBytes(std::vector<std::uint8_t>&& source);

    const DecodedPicture& Picture() const { return FPicture; }
    // Hands the decoded picture over, leaving Picture() empty: for a reader that keeps
    // the picture and drops the image, so that the picture is never held twice.
    DecodedPicture TakePicture() { return std::exchange(FPicture, DecodedPicture{}); }

    // Option setters store the value and decode again (an error throws EJPEGException and
    // leaves the previous picture in place).
    TNumOfColors NumOfColors() const { return FNumOfColors; }
    void SetNumOfColors(TNumOfColors v);
    TDCTMethod DCTMethod() const { return FDCTMethod; }
    void SetDCTMethod(TDCTMethod v);
    TDither Dither() const { return FDither; }
    void SetDither(TDither v);

    // The four Boolean options share one setter: index 0 FastProcessing, 1 GrayScale,
    // 2 NoSmooth, 3 OnePass.
    bool BoolOption(int index) const;
    void SetBoolOption(int index, bool v);
    bool FastProcessing() const { return BoolOption(0); }
    void SetFastProcessing(bool v) { SetBoolOption(0, v); }
    bool GrayScale() const { return BoolOption(1); }
    void SetGrayScale(bool v) { SetBoolOption(1, v); }
    bool NoSmooth() const { return BoolOption(2); }
    void SetNoSmooth(bool v) { SetBoolOption(2, v); }
    bool OnePass() const { return BoolOption(3); }
    void SetOnePass(bool v) { SetBoolOption(3, v); }

    // Plain fields: setting them decodes nothing. ProgressStep is kept within 1..100.
    TDelta ProgressStep() const { return FProgressStep; }
    void SetProgressStep(int v);
    const TProgressEvent& OnProgress() const { return FOnProgress; }
    void SetOnProgress(TProgressEvent handler) { FOnProgress = std::move(handler); }
    // Called once a decode has read the header and accepted the picture's size, with its
    // width and height, before any of its data is decoded: work that needs only the size
    // may start beside the decode (which may still fail).
    using TSizeEvent = std::function<void(int width, int height)>;
    void SetOnSize(TSizeEvent handler) { FOnSize = std::move(handler); }
    // Called during the output pass of an 8-bit decode as rows are finished: rows 0 ..
    // rows - 1 of `picture` (whose palette is set before the first call) are final, and
    // its pixel memory stays where it is while the decode runs. On the way out of a decode
    // that called it (also by an exception, before the picture can go away) it is called
    // once more with rows = -1: from then on the rows must not be read. It must not throw.
    using TRowsEvent = std::function<void(const gfx::Bitmap8& picture, int rows)>;
    void SetOnRows(TRowsEvent handler) { FOnRows = std::move(handler); }
    // Called during the first pass of a decode that holds the picture as planes between
    // its passes, after each band of rows is held: `rows` of the picture's `height` so
    // far. It may wait, holding the decode back while other work gives memory back; it
    // must not throw. Decodes that libjpeg colours itself do not call it.
    using TRowsHeldEvent = std::function<void(int rows, int height)>;
    void SetOnFirstPassRows(TRowsHeldEvent handler) { FOnFirstPassRows = std::move(handler); }

    // The largest decoded size accepted, in pixels (kMaxPicturePixels unless lowered, e.g.
    // by the fuzzer). Setting it decodes nothing.
    std::int64_t MaxPixels() const { return FMaxPixels; }
    void SetMaxPixels(std::int64_t v) { FMaxPixels = v; }

protected:
    // Decodes the compressed bytes with the current options into Picture(); empty bytes
    // clear the picture. Throws EJPEGException with libjpeg's message on any error or
    // warning, leaving the previous picture and the compressed bytes as they were.
    void Decompress();

    // Name of a JPEG file to load (at most 255 characters kept). A non-empty name reads the
    // whole file into the compressed bytes (std::runtime_error "Cannot open file ..." when it
    // cannot be read); an empty name empties them. Then decodes.
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& name);

private:
    // The events of an output pass: OnRows every 16 rows of an 8-bit picture and at its
    // last (then once more with -1 on the way out, also by an exception), and OnProgress
    // at each new multiple of ProgressStep per cent of the rows.
    class OutputEvents {
    public:
        OutputEvents(TCustomJPEGImage& image, const gfx::Bitmap8& picture, int height,
                     bool announceRows);
        ~OutputEvents();
        OutputEvents(const OutputEvents&) = delete;
        OutputEvents& operator=(const OutputEvents&) = delete;
        void RowDone(int y);  // rows 0..y are written

    private:
        TCustomJPEGImage& FImage;
        const gfx::Bitmap8& FPicture;
        int FHeight;
        bool FAnnounceRows;
        bool FRowsCalled = false;
        int FLastPercent = 0;
    };

    void ApplyDecompressOptions(jpeg_decompress_struct& info) const;
    void DecompressPlanes(detail::JpegSession& session);
    static void StartPalettePicture(DecodedPicture& result, int width, int height);
    static void SetDensity(const jpeg_decompress_struct& info, DecodedPicture& result);

    std::vector<std::uint8_t> FData;  // the compressed data stream
    TNumOfColors FNumOfColors = TNumOfColors::_256;
    TDCTMethod FDCTMethod = TDCTMethod::Integ;
    TDither FDither = TDither::FS;
    bool FBool[4] = {false, false, false, false};  // FastProcessing, GrayScale, NoSmooth, OnePass
    std::string FFileName;
    TDelta FProgressStep = 10;
    TProgressEvent FOnProgress;
    TSizeEvent FOnSize;
    TRowsEvent FOnRows;
    TRowsHeldEvent FOnFirstPassRows;
    std::int64_t FMaxPixels = kMaxPicturePixels;
    DecodedPicture FPicture;
};

// The published form: adds the FileName property.
class TJPEGImage : public TCustomJPEGImage {
public:
    using TCustomJPEGImage::FileName;
    using TCustomJPEGImage::SetFileName;
};

}  // namespace picture
