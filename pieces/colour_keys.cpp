// pieces/colour_keys.cpp — the colour order: one chain through all pieces, always
// stepping to the nearest colour not yet visited; a piece's key is its rank in it.
//
// While the chain is built a key holds the piece's average colour R + 256 G + 65536 B,
// and bit 30 marks a piece already placed.
#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pieces/pieces.h"
#include "util/progress.h"

namespace {

constexpr std::int32_t kPlaced = std::int32_t(1) << 30;

// Sums of the samples every 4 pixels from 4 pixels inside a piece's box (they include
// neighbours' pixels inside the box). Counts and sums are kept wide: a box of 1024 x 1024
// pixels already holds 65536 samples.
struct ColourSum {
    std::uint64_t R = 0, G = 0, B = 0, N = 0;
    // The mean colour R + 256 G + 65536 B (red from the palette's 0x00RRGGBB top byte).
    std::int32_t Mean() const {
        const std::uint64_t n = N == 0 ? 1 : N;
        return std::int32_t(R / n + 256 * (G / n) + 65536 * (B / n));
    }
};

// Adds the samples of one picture row of a piece's box.
void SampleRow(const gfx::Bitmap8& picture, const std::uint8_t* row, const TFormPiece& p,
               ColourSum& sum) {
    const auto& palette = picture.Palette();
    for (int x = 4; x < p.FWidth; x += 4) {
        const int px = p.FHomeX + x;
        // Outside the picture a sample reads as black, as the graphics system answers.
        const std::uint32_t rgb = (px >= 0 && px < picture.Width()) ? palette[row[px]] : 0;
        sum.R += (rgb >> 16) & 0xFF;
        sum.G += (rgb >> 8) & 0xFF;
        sum.B += rgb & 0xFF;
        ++sum.N;
    }
}

// The mean colours of all pieces, in index order. The pieces are taken a grid row at a
// time and the picture is read row by row for all of them, front to back; the sums do
// not depend on the order in which samples are added.
std::vector<std::int32_t> MeanColours(const gfx::Bitmap8& picture, const TPieceList& pieces,
                                      std::size_t group) {
    std::vector<ColourSum> sums(pieces.size());
    for (std::size_t first = 0; first < pieces.size(); first += group) {
        const std::size_t last = std::min(pieces.size(), first + group);
        int top = 0x7FFFFFFF, bottom = 0;
        for (std::size_t i = first; i < last; ++i) {
            top = std::min(top, pieces[i]->FHomeY + 4);
            bottom = std::max(bottom, pieces[i]->FHomeY + int(pieces[i]->FHeight));
        }
        top = std::max(top, 0);
        bottom = std::min(bottom, picture.Height());
        for (int y = top; y < bottom; ++y) {
            const std::uint8_t* row = picture.Row(y);
            for (std::size_t i = first; i < last; ++i) {
                const TFormPiece& p = *pieces[i];
                const int dy = y - p.FHomeY;
                if (dy >= 4 && dy < p.FHeight && dy % 4 == 0) SampleRow(picture, row, p, sums[i]);
            }
        }
    }
    std::vector<std::int32_t> means(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) means[i] = sums[i].Mean();
    return means;
}

// The mean colours as 16-bit lanes, padded to whole blocks with placed entries: red and
// green side by side, blue beside a zero, so that one multiply-add gives dr^2 + dg^2 (or
// db^2) for four pieces at once. Distances are below 2^18; placed pieces add 2^30.
class ColourTable {
public:
    static constexpr std::size_t kBlock = 64;

    explicit ColourTable(const std::vector<std::int32_t>& means)
        : FBlocks((means.size() + kBlock - 1) / kBlock), FRG(2 * FBlocks * kBlock, 0),
          FB0(2 * FBlocks * kBlock, 0), FPlaced(FBlocks * kBlock, kPlaced) {
        for (std::size_t i = 0; i < means.size(); ++i) {
            FRG[2 * i] = std::int16_t(means[i] & 0xFF);
            FRG[2 * i + 1] = std::int16_t((means[i] >> 8) & 0xFF);
            FB0[2 * i] = std::int16_t((means[i] >> 16) & 0xFF);
            FPlaced[i] = 0;
        }
    }
    std::size_t Blocks() const { return FBlocks; }
    void Place(std::size_t i) { FPlaced[i] = kPlaced; }

    std::int32_t Distance(std::size_t from, std::size_t to) const {
        const std::int32_t dr = FRG[2 * to] - FRG[2 * from];
        const std::int32_t dg = FRG[2 * to + 1] - FRG[2 * from + 1];
        const std::int32_t db = FB0[2 * to] - FB0[2 * from];
        return db * db + dg * dg + dr * dr + FPlaced[to];
    }

    // Writes the smallest distance from `from` of every block; returns the smallest of all.
    std::int32_t BlockMinima(std::size_t from, std::int32_t* blockMin) const {
        std::int32_t best = kPlaced;
#if defined(__SSE2__)
        const __m128i rg = _mm_set1_epi32(std::int32_t(std::uint16_t(FRG[2 * from])) |
                                          std::int32_t(std::uint32_t(std::uint16_t(FRG[2 * from + 1])) << 16));
        const __m128i b0 = _mm_set1_epi32(FB0[2 * from]);
        for (std::size_t k = 0; k < FBlocks; ++k) {
            __m128i m = _mm_set1_epi32(kPlaced);
            for (std::size_t i = k * kBlock; i < (k + 1) * kBlock; i += 4) {
                const __m128i drg = _mm_sub_epi16(Load(&FRG[2 * i]), rg);
                const __m128i db0 = _mm_sub_epi16(Load(&FB0[2 * i]), b0);
                __m128i d = _mm_add_epi32(_mm_madd_epi16(drg, drg), _mm_madd_epi16(db0, db0));
                d = _mm_add_epi32(d, Load(&FPlaced[i]));
                const __m128i less = _mm_cmplt_epi32(d, m);
                m = _mm_or_si128(_mm_and_si128(less, d), _mm_andnot_si128(less, m));
            }
            alignas(16) std::int32_t lanes[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(lanes), m);
            blockMin[k] = std::min(std::min(lanes[0], lanes[1]), std::min(lanes[2], lanes[3]));
            best = std::min(best, blockMin[k]);
        }
#else
        for (std::size_t k = 0; k < FBlocks; ++k) {
            std::int32_t m = kPlaced;
            for (std::size_t i = k * kBlock; i < (k + 1) * kBlock; ++i)
                m = std::min(m, Distance(from, i));
            blockMin[k] = m;
            best = std::min(best, m);
        }
#endif
        return best;
    }

private:
#if defined(__SSE2__)
    template <typename T>
    static __m128i Load(const T* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
#endif
    std::size_t FBlocks;
    std::vector<std::int16_t> FRG, FB0;
    std::vector<std::int32_t> FPlaced;
};

}  // namespace

void TPieces::ComputeColourKeys(const gfx::Bitmap8& picture) {
    if (FPieces.empty()) return;
    SetBusy(true);
    struct Restore {
        TPieces* Self;
        ~Restore() {
            Self->EndProgress();
            Self->SetBusy(false);
        }
    } restore{this};
    // The chain steps through a flat table of the colours in index order: each step is
    // the minimum over all distances (a placed piece's carries 2^30 and never wins), then
    // the first index holding it, so that ties go to the lower index as one pass would.
    const std::size_t n = FPieces.size();
    ColourTable table(MeanColours(picture, FPieces, FCols > 0 ? FCols : n));
    std::vector<std::int32_t> blockMin(table.Blocks());
    std::size_t current = 0;
    table.Place(0);
    for (std::int32_t rank = 0;; ++rank) {
        FPieces[current]->FColourKey = kPlaced + rank;
        const std::int32_t best = table.BlockMinima(current, blockMin.data());
        if (best >= kPlaced) break;  // every piece is placed
        std::size_t block = 0;
        while (blockMin[block] != best) ++block;
        std::size_t next = block * ColourTable::kBlock;
        while (table.Distance(current, next) != best) ++next;
        table.Place(next);
        current = next;
        Progress(rank + 2, FPieceCount, util::kStageSortingColors);
    }
}
