// picture/bmp_writer.cpp — lays a decoded picture out as a bottom-up Windows BMP.
#include "picture/bmp_writer.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace picture {
namespace {

// Builds the whole BMP in memory and, on request, writes it to a file in one go. EncodeBmp
// allocates a zero-filled buffer of the final size, WriteHeaders stores the header fields through
// the little-endian Put16 and Put32, and the colour table and pixel rows follow. Bytes not written
// explicitly, such as row padding, rely on that zero fill.
void Put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

void Put32(std::uint8_t* p, std::uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}

void WriteHeaders(std::uint8_t* out, const DecodedPicture& pic, std::uint32_t tableEntries,
                  std::uint32_t fileSize) {
    out[0] = 'B';
    out[1] = 'M';
    Put32(out + 2, fileSize);
    Put32(out + 10, 54 + 4 * tableEntries);  // offset of the pixel rows
    std::uint8_t* info = out + 14;
    Put32(info + 0, 40);
    Put32(info + 4, std::uint32_t(pic.Width()));
    // A positive height declares bottom-up rows, so it must agree with the row order in EncodeBmp.
    Put32(info + 8, std::uint32_t(pic.Height()));
    Put16(info + 12, 1);  // planes
    Put16(info + 14, std::uint32_t(pic.BitsPerPixel()));
    Put32(info + 24, std::uint32_t(pic.XPelsPerMeter()));
    Put32(info + 28, std::uint32_t(pic.YPelsPerMeter()));
    Put32(info + 32, tableEntries);  // colours used; compression, image size, important stay 0
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const DecodedPicture& pic) {
    if (pic.IsEmpty()) throw std::invalid_argument("There is no picture to write");
    const int width = pic.Width(), height = pic.Height();
    const bool palette = pic.BitsPerPixel() == 8;
    const std::uint32_t tableEntries = palette ? 256 : 0;
    // Adding 3 and clearing the low two bits rounds up to a multiple of 4: 5 true-colour pixels
    // take 15 bytes, stored as 16.
    const std::size_t rowBytes = ((std::size_t(width) * (palette ? 1 : 3)) + 3) & ~std::size_t(3);
    const std::size_t bitsOffset = 54 + 4 * tableEntries;
    std::vector<std::uint8_t> out(bitsOffset + rowBytes * height, 0);
    WriteHeaders(out.data(), pic, tableEntries, std::uint32_t(out.size()));
    if (palette) {
        std::uint8_t* table = out.data() + 54;
        // Blue sits in the low byte of each entry. The table has room for 256 entries, so the
        // palette must not hold more.
        for (std::uint32_t rgb : pic.Palette8().Palette()) {
            table[0] = std::uint8_t(rgb);
            table[1] = std::uint8_t(rgb >> 8);
            table[2] = std::uint8_t(rgb >> 16);
            table += 4;
        }
    }
    for (int y = 0; y < height; ++y) {
        // Picture row 0 lands last: with height 3, y = 0 goes to slot 2.
        std::uint8_t* dst = out.data() + bitsOffset + rowBytes * std::size_t(height - 1 - y);
        if (palette) {
            const std::uint8_t* src = pic.Palette8().Row(y);
            std::copy(src, src + width, dst);
        } else {
            const std::uint32_t* src = pic.TrueColor().Row(y);
            for (int x = 0; x < width; ++x, dst += 3) {
                dst[0] = std::uint8_t(src[x]);
                dst[1] = std::uint8_t(src[x] >> 8);
                dst[2] = std::uint8_t(src[x] >> 16);
            }
        }
    }
    return out;
}

void WriteBmpFile(const DecodedPicture& pic, const std::string& path) {
    const std::vector<std::uint8_t> bytes = EncodeBmp(pic);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes buffered bytes, so the check after it also catches late write errors, along
    // with a failed open.
    file.close();
    if (!file) throw std::runtime_error("Cannot write file \"" + path + "\"");
}

}  // namespace picture
