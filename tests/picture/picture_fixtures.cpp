// tests/picture/picture_fixtures.cpp — asset reading, JPEG making, reference decoding, BMP reading.
#include "picture_fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

#include <jpeglib.h>

#include "support/jpeg_encode.h"

namespace fixtures {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot open " + path);
    // istreambuf_iterator hands over raw bytes without skipping white space; an empty file gives
    // an empty vector.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string AssetPath(const std::string& name) { return std::string(TG_ASSETS_DIR) + "/" + name; }

std::vector<std::uint8_t> MakeJpeg(int w, int h) {
    std::vector<std::uint8_t> rgb(std::size_t(w) * h * 3);
    // The channels lie 60 apart and wrap at 256: with w = 16, the top row has 127, 187, 247 at x =
    // 8 and 239, 43, 103 at x = 15. The wraps put sharp edges into the gradient.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(std::size_t(y) * w + x) * 3 + c] =
                    std::uint8_t((x * 255 / w + y * 97 / h + c * 60) & 255);
    return support::EncodeRgbJpeg(rgb, w, h, 85);
}

std::vector<std::uint8_t> MakeCmykJpeg(int w, int h, bool ycck) {
    std::vector<std::uint8_t> cmyk(std::size_t(w) * h * 4);
    // 37 is odd, so the bytes run through all 256 values before repeating: 0, 37, 74 and so on to
    // 222, then 3.
    for (std::size_t i = 0; i < cmyk.size(); ++i) cmyk[i] = std::uint8_t(i * 37);
    // The input is CMYK either way; ycck changes the colour space it is stored in.
    return support::EncodeJpeg(cmyk, w, h, JCS_CMYK, 4, ycck ? JCS_YCCK : JCS_CMYK, 75);
}

std::vector<std::uint8_t> RunDjpeg(const std::string& args, const std::string& jpegPath) {
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/tg_djpeg_XXXXXX";
    // mkstemp creates the file and writes its real name into path. The descriptor is not needed,
    // as the decoder opens the file by name.
    const int fd = mkstemp(path.data());
    if (fd < 0) throw std::runtime_error("cannot make a temporary file");
    close(fd);
    // args stays unquoted so that the shell splits it into switches. The quoted paths may hold
    // spaces, but no single quote.
    const std::string cmd = std::string(TG_DJPEG) + " " + args + " -bmp -outfile '" + path +
                            "' '" + jpegPath + "'";
    const int status = std::system(cmd.c_str());
    // Reading and removing come before the status check, so the temporary file also goes away when
    // the decoder reports failure.
    std::vector<std::uint8_t> bmp = ReadFile(path);
    std::remove(path.c_str());
    if (status != 0) throw std::runtime_error("reference decoder failed: " + cmd);
    return bmp;
}

namespace {
std::uint32_t Get(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    if (at + bytes > b.size()) throw std::runtime_error("BMP too short");
    std::uint32_t v = 0;
    // Starts at the last byte, the most significant one: bytes 1, 2, 3 give 0x030201.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}
}  // namespace

Bmp ParseBmp(const std::vector<std::uint8_t>& b) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') throw std::runtime_error("not a BMP");
    Bmp bmp;
    const std::uint32_t bitsOffset = Get(b, 10, 4);
    bmp.Width = int(Get(b, 18, 4));
    bmp.Height = int(Get(b, 22, 4));
    bmp.BitsPerPixel = int(Get(b, 28, 2));
    // The count is taken as written, so 0 gives an empty table, which is what FromPicture leaves
    // for 24 bits.
    const std::uint32_t tableEntries = Get(b, 46, 4);
    for (std::uint32_t i = 0; i < tableEntries; ++i)
        bmp.Table.push_back(Get(b, 54 + 4 * i, 3));  // blue, green, red read little-endian
    const int bytesPerPixel = bmp.BitsPerPixel / 8;
    // Rows are padded to a multiple of 4 bytes: 451 pixels take 452 bytes at 8 bits and 1356
    // instead of 1353 at 24.
    const std::size_t rowBytes = (std::size_t(bmp.Width) * bytesPerPixel + 3) & ~std::size_t(3);
    for (int y = 0; y < bmp.Height; ++y) {
        // The bottom row is stored first, so y = 0 reads the last stored row.
        const std::size_t row = bitsOffset + rowBytes * std::size_t(bmp.Height - 1 - y);
        for (int x = 0; x < bmp.Width; ++x)
            bmp.Pixels.push_back(Get(b, row + std::size_t(x) * bytesPerPixel, bytesPerPixel));
    }
    return bmp;
}

Bmp FromPicture(const picture::DecodedPicture& p) {
    Bmp bmp;
    bmp.Width = p.Width();
    bmp.Height = p.Height();
    bmp.BitsPerPixel = p.BitsPerPixel();
    if (p.BitsPerPixel() == 8) {
        bmp.Table.assign(p.Palette8().Palette().begin(), p.Palette8().Palette().end());
        for (int y = 0; y < bmp.Height; ++y)
            bmp.Pixels.insert(bmp.Pixels.end(), p.Palette8().Row(y), p.Palette8().Row(y) + bmp.Width);
    } else if (p.BitsPerPixel() == 24) {
        for (int y = 0; y < bmp.Height; ++y)
            bmp.Pixels.insert(bmp.Pixels.end(), p.TrueColor().Row(y), p.TrueColor().Row(y) + bmp.Width);
    }
    return bmp;
}

}  // namespace fixtures
