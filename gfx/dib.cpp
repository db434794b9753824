// gfx/dib.cpp — bitmaps to and from bottom-up device-independent bitmaps.
//
// Stored row r is image row (height - 1 - r). A 32-bit pixel is stored as the bytes
// blue, green, red, 0, whatever the byte order of the machine.
#include "gfx/dib.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace gfx {

namespace {

// Every ToDib starts here. The pixel bytes are zeroed, which keeps row padding at 0 and lets
// ToDib4 build its bytes with OR. The colour table stays empty for the caller to fill.
template <typename Bitmap>
Dib Blank(const Bitmap& b, int bits) {
    Dib d;
    d.Width = b.Width();
    d.Height = b.Height();
    d.BitsPerPixel = bits;
    d.Bits.assign(d.RowBytes() * std::size_t(d.Height), 0);
    return d;
}

// Turns an image row into its place in the bottom-up storage: with a height of 3, image row 0 is
// stored row 2 and image row 2 is stored row 0.
std::uint8_t* StoredRow(Dib& d, int imageRow) {
    return d.Bits.data() + std::size_t(d.Height - 1 - imageRow) * d.RowBytes();
}

const std::uint8_t* StoredRow(const Dib& d, int imageRow) {
    return d.Bits.data() + std::size_t(d.Height - 1 - imageRow) * d.RowBytes();
}

// A DIB written back must be exactly what the bitmap would read as.
template <typename Bitmap>
void Check(const Bitmap& b, const Dib& d, int bits) {
    if (d.BitsPerPixel != bits)
        throw EDibMismatch("A " + std::to_string(d.BitsPerPixel) + "-bit image cannot be written to a " +
                           std::to_string(bits) + "-bit bitmap");
    if (d.Width != b.Width() || d.Height != b.Height())
        throw EDibMismatch("An image of " + std::to_string(d.Width) + "x" + std::to_string(d.Height) +
                           " cannot be written to a bitmap of " + std::to_string(b.Width()) + "x" +
                           std::to_string(b.Height()));
    // The row copies in FromDib trust this byte count for their bounds. It comes after the size
    // test, so the dimensions already equal the bitmap's.
    if (d.Width < 0 || d.Height < 0 || d.Bits.size() != d.RowBytes() * std::size_t(d.Height))
        throw EDibMismatch("The image holds " + std::to_string(d.Bits.size()) +
                           " bytes of pixels where its size needs " +
                           std::to_string(d.RowBytes() * std::size_t(std::max(d.Height, 0))));
}

}  // namespace

Dib ToDib(const Bitmap1& b) {
    Dib d = Blank(b, 1);
    d.ColourTable = {0x000000u, 0xFFFFFFu};
    // The DIB row and the bitmap row may be padded differently, so only the bytes both have are
    // copied; the rest of a longer DIB row stays 0.
    const std::size_t n = std::min(d.RowBytes(), b.Stride());
    for (int y = 0; y < b.Height(); ++y) std::memcpy(StoredRow(d, y), b.Row(y), n);
    return d;
}

Dib ToDib(const Bitmap8& b) {
    Dib d = Blank(b, 8);
    d.ColourTable.assign(b.Palette().begin(), b.Palette().end());
    const std::size_t n = std::min(d.RowBytes(), b.Stride());
    for (int y = 0; y < b.Height(); ++y) std::memcpy(StoredRow(d, y), b.Row(y), n);
    return d;
}

Dib ToDib(const Bitmap32& b) {
    Dib d = Blank(b, 32);
    for (int y = 0; y < b.Height(); ++y) {
        std::uint8_t* out = StoredRow(d, y);
        const std::uint32_t* in = b.Row(y);
        for (int x = 0; x < b.Width(); ++x, out += 4) {
            // Shifts pick the bytes by value: 0x00112233 is stored as 33 22 11 00. The top byte of
            // the pixel is dropped.
            out[0] = std::uint8_t(in[x]);
            out[1] = std::uint8_t(in[x] >> 8);
            out[2] = std::uint8_t(in[x] >> 16);
            out[3] = 0;
        }
    }
    return d;
}

Dib ToDib4(const Bitmap8& b) {
    Dib d = Blank(b, 4);
    d.ColourTable.assign(b.Palette().begin(), b.Palette().begin() + 16);
    for (int y = 0; y < b.Height(); ++y) {
        std::uint8_t* out = StoredRow(d, y);
        const std::uint8_t* in = b.Row(y);
        for (int x = 0; x < b.Width(); ++x) {
            // Without this test a larger index would spill into the neighbouring pixel's nibble.
            // The throw discards only the local DIB.
            if (in[x] > 15)
                throw EDibMismatch("Index " + std::to_string(in[x]) + " does not fit in 4 bits");
            // Two pixels share a byte, even x in the high nibble: indices 10 and 3 give 0xA3. OR
            // is enough because Blank zeroed the byte.
            out[x >> 1] |= std::uint8_t((x & 1) ? in[x] : in[x] << 4);
        }
    }
    return d;
}

void FromDib(Bitmap1& b, const Dib& d) {
    Check(b, d, 1);
    const std::size_t n = std::min(d.RowBytes(), b.Stride());
    for (int y = 0; y < b.Height(); ++y) std::memcpy(b.Row(y), StoredRow(d, y), n);
}

void FromDib(Bitmap8& b, const Dib& d) {
    // Any count other than 4 is tested as 8, so Check refuses, for example, a 1-bit DIB.
    const int bits = d.BitsPerPixel == 4 ? 4 : 8;
    Check(b, d, bits);
    // Keeps the palette loop below within its 256 entries, and stands before the first write so
    // that a throw leaves both palette and pixels untouched.
    if (d.ColourTable.size() > (std::size_t(1) << bits))
        throw EDibMismatch("A " + std::to_string(bits) + "-bit image cannot have " +
                           std::to_string(d.ColourTable.size()) + " colours");
    // Entries beyond the end of a shorter table keep their old palette colours.
    for (std::size_t i = 0; i < d.ColourTable.size(); ++i)
        b.Palette()[i] = d.ColourTable[i] & 0x00FFFFFFu;
    if (bits == 4) {
        for (int y = 0; y < b.Height(); ++y) {
            const std::uint8_t* in = StoredRow(d, y);
            std::uint8_t* out = b.Row(y);
            // Undoes the packing of ToDib4: 0xA3 gives 10 for even x, then 3 for odd x.
            for (int x = 0; x < b.Width(); ++x)
                out[x] = (x & 1) ? in[x >> 1] & 0x0F : in[x >> 1] >> 4;
        }
        return;
    }
    const std::size_t n = std::min(d.RowBytes(), b.Stride());
    for (int y = 0; y < b.Height(); ++y) std::memcpy(b.Row(y), StoredRow(d, y), n);
}

void FromDib(Bitmap32& b, const Dib& d) {
    Check(b, d, 32);
    for (int y = 0; y < b.Height(); ++y) {
        const std::uint8_t* in = StoredRow(d, y);
        std::uint32_t* out = b.Row(y);
        // The fourth stored byte is ignored, so the pixel's top byte ends up 0 whatever the DIB
        // holds there.
        for (int x = 0; x < b.Width(); ++x, in += 4)
            out[x] = std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16;
    }
}

}  // namespace gfx
