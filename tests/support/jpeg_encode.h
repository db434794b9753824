// tests/support/jpeg_encode.h — baseline JPEG from RGB rows in memory, for pictures that
// tests and benchmarks make themselves.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

namespace support {

// `pixels` holds h rows of w pixels of `given`'s channels; the file stores them as
// `stored` (JCS_RGB to JCS_YCbCr as usual, or CMYK kept as CMYK or YCCK). `adjust`, when
// given, changes the compressor's settings last (sampling, restarts, progression, ...).
inline std::vector<std::uint8_t> EncodeJpeg(
    const std::vector<std::uint8_t>& pixels, int w, int h, J_COLOR_SPACE given, int channels,
    J_COLOR_SPACE stored, int quality,
    const std::function<void(jpeg_compress_struct&)>& adjust = {}) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = channels;
    info.in_color_space = given;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, stored);
    jpeg_set_quality(&info, quality, TRUE);
    if (adjust) adjust(info);
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = std::size_t(w) * std::size_t(channels);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

// `rgb` holds h rows of w pixels, three bytes each (red, green, blue).
inline std::vector<std::uint8_t> EncodeRgbJpeg(const std::vector<std::uint8_t>& rgb, int w,
                                               int h, int quality) {
    return EncodeJpeg(rgb, w, h, JCS_RGB, 3, JCS_YCbCr, quality);
}

}  // namespace support
