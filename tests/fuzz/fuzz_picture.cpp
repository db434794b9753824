// tests/fuzz/fuzz_picture.cpp — decodes arbitrary bytes as a gift picture.
//
// Any input must end in a picture or an EJPEGException, never a crash, a leak or a
// sanitizer finding. The input's length picks one of four option sets, so the quantizers,
// greyscale and true-colour paths all see fuzzed data; a decoded picture is also written as
// a BMP. The size limit is lowered to keep each run small and quick. With the gift loader's
// settings (256 colours, or 16 for every other such length) the bytes are decoded a second
// time with the planes path switched off, and both decodes must end alike: the same
// picture (every index, the palette, the colour count) or the same error text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "picture/bmp_writer.h"
#include "picture/jpeg_image.h"
#include "picture/plane_decode.h"

namespace {

struct Outcome {
    std::string Error;
    std::vector<std::uint8_t> Bmp;
    int ColorCount = 0;
};

Outcome Decode(const std::uint8_t* data, std::size_t size, int options, bool planes) {
    picture::detail::AllowPlaneDecoding(planes);
    picture::TJPEGImage jpeg;
    jpeg.SetMaxPixels(std::int64_t(1) << 20);
    switch (options) {
    case 0: break;  // the gift loader's settings
    case 1: jpeg.SetNumOfColors(picture::TNumOfColors::TrueColor); break;
    case 2: jpeg.SetGrayScale(true); break;
    case 3: jpeg.SetFastProcessing(true); jpeg.SetNumOfColors(picture::TNumOfColors::_16); break;
    case 4: jpeg.SetNumOfColors(picture::TNumOfColors::_16); break;
    }
    Outcome o;
    try {
        jpeg.LoadFromStream({data, size});
        if (!jpeg.Picture().IsEmpty()) o.Bmp = picture::EncodeBmp(jpeg.Picture());
        o.ColorCount = jpeg.Picture().ColorCount();
    } catch (const picture::EJPEGException& e) {
        o.Error = e.what();
    }
    picture::detail::AllowPlaneDecoding(true);
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int options = int(size % 4);
    if (options == 0 && (size / 4) % 2 == 1) options = 4;
    const Outcome first = Decode(data, size, options, true);
    if (options == 0 || options == 4) {
        const Outcome library = Decode(data, size, options, false);
        if (first.Error != library.Error || first.Bmp != library.Bmp ||
            first.ColorCount != library.ColorCount)
            std::abort();  // the planes path and libjpeg's colour path disagree
    }
    return 0;
}
