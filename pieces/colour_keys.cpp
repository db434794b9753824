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

#include "gfx/parallel.h"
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
// time (the rows on several processors) and the picture is read row by row for all of
// them, front to back; the sums do not depend on the order in which samples are added.
std::vector<std::int32_t> MeanColours(const gfx::Bitmap8& picture, const TPieceList& pieces,
                                      std::size_t group) {
    std::vector<ColourSum> sums(pieces.size());
    const int groups = int((pieces.size() + group - 1) / group);
    gfx::ParallelFor(groups, [&](int g) {
        const std::size_t first = std::size_t(g) * group;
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
    });
    std::vector<std::int32_t> means(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) means[i] = sums[i].Mean();
    return means;
}

// A colour as the table holds it: red and green as two 16-bit lanes, blue beside a zero.
struct LaneColour {
    std::int16_t R = 0, G = 0, B = 0;
};

// The pieces not yet placed with their mean colours, in index order, padded to whole
// blocks with placed entries, so that one multiply-add gives dr^2 + dg^2 (or db^2) for
// four pieces at once. Distances are below 2^18; a placed piece's distance carries 2^30
// and never wins. Placed pieces are dropped from the table now and then (the order of
// the others kept), so that a step searches only about the pieces still to come.
class ColourTable {
public:
    static constexpr std::size_t kBlock = 64;

    explicit ColourTable(const std::vector<std::int32_t>& means) {
        std::vector<LaneColour> colours(means.size());
        std::vector<std::size_t> pieces(means.size());
        for (std::size_t i = 0; i < means.size(); ++i) {
            colours[i] = {std::int16_t(means[i] & 0xFF), std::int16_t((means[i] >> 8) & 0xFF),
                          std::int16_t((means[i] >> 16) & 0xFF)};
            pieces[i] = i;
        }
        Fill(colours, pieces);
    }
    std::size_t Blocks() const { return FBlocks; }
    std::size_t Piece(std::size_t slot) const { return FPieces[slot]; }
    LaneColour Colour(std::size_t slot) const {
        return {FRG[2 * slot], FRG[2 * slot + 1], FB0[2 * slot]};
    }

    void Place(std::size_t slot) {
        FPlaced[slot] = kPlaced;
        if (++FPlacedCount * 4 >= FPieces.size() && FPieces.size() > kBlock) Compact();
    }

    std::int32_t Distance(const LaneColour& from, std::size_t to) const {
        const std::int32_t dr = FRG[2 * to] - from.R, dg = FRG[2 * to + 1] - from.G;
        const std::int32_t db = FB0[2 * to] - from.B;
        return db * db + dg * dg + dr * dr + FPlaced[to];
    }

    // Writes the smallest distance from `from` of every block; returns the smallest of all.
    std::int32_t BlockMinima(const LaneColour& from, std::int32_t* blockMin) const {
        std::int32_t best = kPlaced;
#if defined(__SSE2__)
        const __m128i rg = _mm_set1_epi32(std::int32_t(std::uint16_t(from.R)) |
                                          std::int32_t(std::uint32_t(std::uint16_t(from.G)) << 16));
        const __m128i b0 = _mm_set1_epi32(from.B);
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
    void Fill(const std::vector<LaneColour>& colours, std::vector<std::size_t> pieces) {
        FBlocks = (colours.size() + kBlock - 1) / kBlock;
        FRG.assign(2 * FBlocks * kBlock, 0);
        FB0.assign(2 * FBlocks * kBlock, 0);
        FPlaced.assign(FBlocks * kBlock, kPlaced);
        for (std::size_t i = 0; i < colours.size(); ++i) {
            FRG[2 * i] = colours[i].R;
            FRG[2 * i + 1] = colours[i].G;
            FB0[2 * i] = colours[i].B;
            FPlaced[i] = 0;
        }
        FPieces = std::move(pieces);
        FPlacedCount = 0;
    }
    void Compact() {
        std::vector<LaneColour> colours;
        std::vector<std::size_t> pieces;
        for (std::size_t slot = 0; slot < FPieces.size(); ++slot)
            if (FPlaced[slot] == 0) colours.push_back(Colour(slot)), pieces.push_back(FPieces[slot]);
        Fill(colours, std::move(pieces));
    }

    std::size_t FBlocks = 0;
    std::vector<std::int16_t> FRG, FB0;
    std::vector<std::int32_t> FPlaced;
    std::vector<std::size_t> FPieces;  // piece index of each slot
    std::size_t FPlacedCount = 0;      // placed entries still in the table
};

}  // namespace

void TPieces::ComputeColourKeys(const gfx::Bitmap8& picture) {
    if (FPieces.empty()) return;
    const TBusyStage stage(*this);
    // The chain steps through a table of the colours in index order: each step is the
    // minimum over all distances from the current colour, then the first slot holding it,
    // so that ties go to the lower index as one pass over all pieces would.
    const std::size_t n = FPieces.size();
    ColourTable table(MeanColours(picture, FPieces, FCols > 0 ? FCols : n));
    std::vector<std::int32_t> blockMin(table.Blocks());
    std::size_t current = 0;
    LaneColour colour = table.Colour(0);
    table.Place(0);
    for (std::int32_t rank = 0;; ++rank) {
        FPieces[current]->FColourKey = kPlaced + rank;
        const std::int32_t best = table.BlockMinima(colour, blockMin.data());
        if (best >= kPlaced) break;  // every piece is placed
        std::size_t block = 0;
        while (blockMin[block] != best) ++block;
        std::size_t slot = block * ColourTable::kBlock;
        while (table.Distance(colour, slot) != best) ++slot;
        current = table.Piece(slot);
        colour = table.Colour(slot);
        table.Place(slot);
        Progress(rank + 2, FPieceCount, util::kStageSortingColors);
    }
}
