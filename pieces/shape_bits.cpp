// pieces/shape_bits.cpp — writes every piece's outline and mask bits into its strip cell.
//
// ShapeBuffer holds two 1-bit images of FStripWidth x FStripHeight, top row first,
// FStripWidth div 8 bytes a row, leftmost pixel in the most significant bit: first the
// outline image, then the mask image. A 0 bit is a pixel of the piece (mask) or of the
// piece's own cut line (outline); 1 is background.
#include <algorithm>
#include <array>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pieces/pieces.h"
#include "util/progress.h"

namespace {

std::uint8_t RegionValue(int index, int cols) {
    const int row = index / cols + 1, column = index % cols + 1;
    return std::uint8_t(((2 * row + column) & 3) | 8);
}

// Bit order reversed within a byte: a comparison mask has the first pixel in bit 0, an
// image byte has it in bit 7.
constexpr std::array<std::uint8_t, 256> kReversed = [] {
    std::array<std::uint8_t, 256> r{};
    for (int i = 0; i < 256; ++i) {
        int v = 0;
        for (int k = 0; k < 8; ++k) v |= ((i >> k) & 1) << (7 - k);
        r[std::size_t(i)] = std::uint8_t(v);
    }
    return r;
}();

// Clears the bits of one image row whose source pixel equals `value`: `d` is the byte
// of the first pixel, `count` the number of pixels.
void ClearRow(std::uint8_t* d, const std::uint8_t* s, int count, std::uint8_t value) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(char(value));
    for (; x + 16 <= count; x += 16, d += 2) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const unsigned equal = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, wanted)));
        if (equal == 0) continue;
        d[0] = std::uint8_t(d[0] & ~kReversed[equal & 0xFF]);
        d[1] = std::uint8_t(d[1] & ~kReversed[equal >> 8]);
    }
#endif
    for (; x + 8 <= count; x += 8, ++d) {
        unsigned keep = 0;
        for (int k = 0; k < 8; ++k) keep = (keep << 1) | unsigned(s[x + k] != value);
        *d = std::uint8_t(*d & keep);
    }
    if (x < count) {
        unsigned keep = 0xFF;
        for (int k = 0; x + k < count; ++k)
            if (s[x + k] == value) keep &= ~(0x80u >> k);
        *d = std::uint8_t(*d & keep);
    }
}

}  // namespace

// Pass 1 writes the outline image from the lines-only map, pass 2 the mask image from
// the filled map; both continue the "Extracting: " stage that FillRegions began.
void TPieces::MakeShapeBits(const std::vector<std::uint8_t>& lines,
                            const std::vector<std::uint8_t>& filled,
                            std::vector<std::uint8_t>& bits) {
    const std::int32_t total = 3 * std::int32_t(FPieceCount);
    for (int i = 0; i < FPieceCount; ++i) {
        PieceBits(lines, bits, *FPieces[std::size_t(i)], 1);
        Progress(FPieceCount + i + 1, total, util::kStageExtracting);
    }
    for (int i = 0; i < FPieceCount; ++i) {
        PieceBits(filled, bits, *FPieces[std::size_t(i)], 2);
        Progress(2 * std::int32_t(FPieceCount) + i + 1, total, util::kStageExtracting);
    }
    EndProgress();
}

// Clears, in image 1 (outline) or 2 (mask), the bit of every pixel of the piece's box
// whose source byte is the piece's region value, at the same place in the piece's cell.
// The cell's left edge is a multiple of 8, so each group of eight box pixels is one
// byte of the image.
void TPieces::PieceBits(const std::vector<std::uint8_t>& source, std::vector<std::uint8_t>& bits,
                        const TFormPiece& piece, int image) {
    const int w = FPicWidth, h = FPicHeight;
    const std::size_t rowBytes = FStripWidth / 8;
    const std::size_t imageBytes = rowBytes * FStripHeight;
    if (image != 1 && image != 2) return;
    if (source.size() < std::size_t(w) * h || bits.size() < 2 * imageBytes)
        throw std::runtime_error("The piece images do not match the picture");
    const int index = piece.FIndex;
    const int cx = (index % FCols) * FCellWidth, cy = (index / FCols) * FCellHeight;
    // A box is always inside the picture and its cell; the checks keep a damaged piece
    // from writing outside the buffers.
    const int pw = std::min<int>(piece.FWidth, std::min(w - piece.FHomeX, int(FCellWidth)));
    const int ph = std::min<int>(piece.FHeight, std::min(h - piece.FHomeY, int(FCellHeight)));
    if (piece.FHomeX < 0 || piece.FHomeY < 0 || pw <= 0 || ph <= 0) return;
    if (std::size_t(cx + FCellWidth) > rowBytes * 8 || cy + ph > FStripHeight) return;
    const std::uint8_t value = RegionValue(index, FCols);
    std::uint8_t* imageBits = bits.data() + (image - 1) * imageBytes;
    for (int y = 0; y < ph; ++y) {
        const std::uint8_t* s = source.data() + std::size_t(piece.FHomeY + y) * w + piece.FHomeX;
        ClearRow(imageBits + std::size_t(cy + y) * rowBytes + cx / 8, s, pw, value);
    }
}
