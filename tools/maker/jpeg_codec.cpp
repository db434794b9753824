// tools/maker/jpeg_codec.cpp — header reading, decoding and encoding of JPEG streams.
#include "tools/maker/jpeg_codec.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "picture/jpeg_image.h"
#include "tools/maker/jpeg_guard.h"

namespace maker {
namespace {

// Turns JPEG streams into header facts or pixels, and pixels back into a stream, through libjpeg.
// Reading and decoding each build a JpegReader, read the header and work from its Info; encoding
// fills a JpegWriter's Info and copies out its bytes. The libjpeg work that can fail runs inside
// Guarded, which is left by a longjmp on an error or warning, so vectors are made outside the
// lambdas and reached through raw pointers or references.
bool StartsWith(const std::vector<std::uint8_t>& data, const char* text, std::size_t n) {
    return data.size() >= n && std::memcmp(data.data(), text, n) == 0;
}

// Copies the payloads because the marker list belongs to the decompressor and is freed with it.
std::vector<JpegSegment> SavedSegments(const jpeg_decompress_struct& info) {
    std::vector<JpegSegment> segments;
    for (jpeg_saved_marker_ptr m = info.marker_list; m != nullptr; m = m->next)
        segments.push_back({m->marker, std::vector<std::uint8_t>(m->data, m->data + m->data_length)});
    return segments;
}

// The first APP1 segment in which an orientation is found decides; others are passed over.
int OrientationOf(const std::vector<JpegSegment>& segments) {
    for (const JpegSegment& s : segments)
        if (s.Marker == JPEG_APP0 + 1)
            if (const auto found = FindExifOrientation(s.Data)) return found->Value;
    return 1;
}

}  // namespace

void RefuseBeyondPlayerLimit(std::int64_t width, std::int64_t height) {
    // The 64-bit product matters: 65500 x 65500 is 4,290,250,000, too much for a signed 32-bit
    // int. A picture exactly at the limit passes.
    if (width * height > picture::kMaxPicturePixels)
        throw JpegFailure("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels, more than the " + std::to_string(picture::kMaxPicturePixels) +
                          " pixels the player takes");
}

JpegInfo ReadJpegInfo(std::span<const std::uint8_t> jpeg) {
    JpegReader r(jpeg);
    r.ReadHeader();
    JpegInfo info;
    const jpeg_decompress_struct& d = r.Info;
    info.Width = int(d.image_width);
    info.Height = int(d.image_height);
    // With a largest sampling factor of 2 and a DCTSIZE of 8, the unit is 16 pixels wide.
    info.McuWidth = d.max_h_samp_factor * DCTSIZE;
    info.McuHeight = d.max_v_samp_factor * DCTSIZE;
    info.Cmyk = d.num_components == 4;
    // Capped because H and V have four entries, while libjpeg allows more components.
    info.Sampled.Components = std::min(d.num_components, 4);
    for (int c = 0; c < info.Sampled.Components; ++c) {
        info.Sampled.H[c] = d.comp_info[c].h_samp_factor;
        info.Sampled.V[c] = d.comp_info[c].v_samp_factor;
    }
    info.Segments = SavedSegments(d);
    info.Orientation = OrientationOf(info.Segments);
    // Without a JFIF segment the unit stays 0, which EncodeJpeg takes as no density to set.
    if (d.saw_JFIF_marker) {
        info.DensityUnit = d.density_unit;
        info.XDensity = d.X_density;
        info.YDensity = d.Y_density;
    }
    return info;
}

std::vector<JpegSegment> SegmentsForCopy(const JpegInfo& info) {
    std::vector<JpegSegment> kept;
    for (const JpegSegment& s : info.Segments) {
        // The five bytes include the zero after the name, so other APP0 segments, such as "JFXX"
        // ones, are kept.
        if (s.Marker == JPEG_APP0 && StartsWith(s.Data, "JFIF\0", 5)) continue;
        // An old Adobe segment could state a colour transform that the new stream does not use.
        if (s.Marker == JPEG_APP0 + 14 && StartsWith(s.Data, "Adobe", 5)) continue;
        kept.push_back(s);
        if (s.Marker == JPEG_APP0 + 1)
            if (const auto found = FindExifOrientation(s.Data))
                ResetExifOrientation(kept.back().Data, *found);
    }
    return kept;
}

Pixels DecodeJpeg(std::span<const std::uint8_t> jpeg, int reduction) {
    JpegReader r(jpeg);
    r.ReadHeader();
    jpeg_decompress_struct& d = r.Info;
    if (d.num_components == 4) throw JpegFailure(picture::kCmykMessage);
    Pixels p;
    p.Channels = d.num_components == 1 ? 1 : 3;
    d.out_color_space = p.Channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    d.scale_num = 1;
    d.scale_denom = static_cast<unsigned>(reduction);
    // Works out the output size from the scale, rounding up: 1001 pixels at a reduction of 2 give
    // 501. The limit check and the buffer below use this reduced size.
    Guarded(r.Errors, [&] { jpeg_calc_output_dimensions(&d); });
    RefuseBeyondPlayerLimit(d.output_width, d.output_height);
    p.Width = int(d.output_width);
    p.Height = int(d.output_height);
    p.Samples.resize(std::size_t(p.Width) * std::size_t(p.Height) * std::size_t(p.Channels));
    const std::size_t stride = std::size_t(p.Width) * std::size_t(p.Channels);
    std::uint8_t* samples = p.Samples.data();
    Guarded(r.Errors, [&] {
        jpeg_start_decompress(&d);
        // jpeg_read_scanlines advances output_scanline, which also selects the next row's place in
        // the buffer. All rows must be read before jpeg_finish_decompress.
        while (d.output_scanline < d.output_height) {
            JSAMPROW row = samples + std::size_t(d.output_scanline) * stride;
            jpeg_read_scanlines(&d, &row, 1);
        }
        jpeg_finish_decompress(&d);
    });
    return p;
}

std::vector<std::uint8_t> EncodeJpeg(const Pixels& pixels, const EncodeSettings& settings) {
    JpegWriter w;
    jpeg_compress_struct& c = w.Info;
    c.image_width = JDIMENSION(pixels.Width);
    c.image_height = JDIMENSION(pixels.Height);
    c.input_components = pixels.Channels;
    c.in_color_space = pixels.Channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    const std::size_t stride = std::size_t(pixels.Width) * std::size_t(pixels.Channels);
    const std::uint8_t* samples = pixels.Samples.data();
    Guarded(w.Errors, [&] {
        // Needs in_color_space set beforehand, and resets sampling and density, so the settings
        // below must follow it.
        jpeg_set_defaults(&c);
        jpeg_set_quality(&c, settings.Quality, TRUE);
        c.optimize_coding = TRUE;
        // Factors for another number of components are ignored, as when a colour picture's
        // sampling meets grey pixels; libjpeg's choice then stands.
        if (settings.Sampled.Components == c.num_components)
            for (int i = 0; i < c.num_components; ++i) {
                c.comp_info[i].h_samp_factor = settings.Sampled.H[i];
                c.comp_info[i].v_samp_factor = settings.Sampled.V[i];
            }
        if (settings.DensityUnit != 0) {
            c.density_unit = UINT8(settings.DensityUnit);
            c.X_density = UINT16(settings.XDensity);
            c.Y_density = UINT16(settings.YDensity);
        }
        jpeg_start_compress(&c, TRUE);
        // libjpeg accepts extra markers only between jpeg_start_compress and the first scanline.
        for (const JpegSegment& s : settings.Segments)
            jpeg_write_marker(&c, s.Marker, s.Data.data(), unsigned(s.Data.size()));
        while (c.next_scanline < c.image_height) {
            // The cast is needed because libjpeg's row type is not const; it only reads the rows.
            JSAMPROW row = const_cast<JSAMPROW>(samples + std::size_t(c.next_scanline) * stride);
            jpeg_write_scanlines(&c, &row, 1);
        }
        jpeg_finish_compress(&c);
    });
    // Out and Size are final only after jpeg_finish_compress. The bytes are copied because the
    // writer frees its buffer on return.
    return w.Bytes();
}

}  // namespace maker
