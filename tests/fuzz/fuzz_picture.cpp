// tests/fuzz/fuzz_picture.cpp — decodes arbitrary bytes as a gift picture.
//
// Any input must end in a picture or an EJPEGException, never a crash, a leak or a
// sanitizer finding. The input's length picks one of four option sets, so the quantizers,
// greyscale and true-colour paths all see fuzzed data; a decoded picture is also written as
// a BMP. The size limit is lowered to keep each run small and quick.
#include <cstddef>
#include <cstdint>

#include "picture/bmp_writer.h"
#include "picture/jpeg_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    picture::TJPEGImage jpeg;
    jpeg.SetMaxPixels(std::int64_t(1) << 20);
    switch (size % 4) {
    case 0: break;  // the gift loader's settings
    case 1: jpeg.SetNumOfColors(picture::TNumOfColors::TrueColor); break;
    case 2: jpeg.SetGrayScale(true); break;
    case 3: jpeg.SetFastProcessing(true); jpeg.SetNumOfColors(picture::TNumOfColors::_16); break;
    }
    try {
        jpeg.LoadFromStream({data, size});
        if (!jpeg.Picture().IsEmpty()) (void)picture::EncodeBmp(jpeg.Picture());
    } catch (const picture::EJPEGException&) {
    }
    return 0;
}
