// pieces/colour_keys.cpp — the colour order: one chain through all pieces, always
// stepping to the nearest colour not yet visited; a piece's key is its rank in it.
//
// While the chain is built a key holds the piece's average colour R + 256 G + 65536 B,
// and bit 30 marks a piece already placed.
#include <algorithm>
#include <array>
#include <vector>

#include "gfx/parallel.h"
#include "pieces/nearest_colours.h"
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

// The palette with each colour's channels spread over one 64-bit word, 21 bits apart, so
// that one addition adds all three: a row of a box has at most 8191 samples, and 8191 x 255
// stays below 2^21.
using PackedPalette = std::array<std::uint64_t, 256>;
constexpr int kLane = 21;
constexpr std::uint64_t kLaneMask = (std::uint64_t(1) << kLane) - 1;

PackedPalette PackPalette(const gfx::Bitmap8& picture) {
    PackedPalette packed{};
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const std::uint32_t rgb = picture.Palette()[i];
        packed[i] = std::uint64_t((rgb >> 16) & 0xFF) << (2 * kLane) |
                    std::uint64_t((rgb >> 8) & 0xFF) << kLane | (rgb & 0xFF);
    }
    return packed;
}

// Adds the samples of one picture row of a piece's box. Outside the picture a sample
// reads as black, as the graphics system answers: it counts, but adds nothing.
void SampleRow(const PackedPalette& packed, int width, const std::uint8_t* row,
               const TFormPiece& p, ColourSum& sum) {
    if (p.FWidth <= 4) return;
    sum.N += (p.FWidth - 1) / 4;
    int x = 4;
    while (x < p.FWidth && p.FHomeX + x < 0) x += 4;
    const int end = std::min(int(p.FWidth), width - p.FHomeX);
    std::uint64_t lanes = 0;
    for (; x < end; x += 4) lanes += packed[row[p.FHomeX + x]];
    sum.R += lanes >> (2 * kLane);
    sum.G += (lanes >> kLane) & kLaneMask;
    sum.B += lanes & kLaneMask;
}

// The mean colours of all pieces, in index order. The pieces are taken a grid row at a
// time (the rows on several processors) and the picture is read row by row for all of
// them, front to back; the sums do not depend on the order in which samples are added.
std::vector<std::int32_t> MeanColours(const gfx::Bitmap8& picture, const TPieceList& pieces,
                                      std::size_t group) {
    std::vector<ColourSum> sums(pieces.size());
    const PackedPalette packed = PackPalette(picture);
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
                if (dy >= 4 && dy < p.FHeight && dy % 4 == 0)
                    SampleRow(packed, picture.Width(), row, p, sums[i]);
            }
        }
    });
    std::vector<std::int32_t> means(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) means[i] = sums[i].Mean();
    return means;
}

// The pieces of one mean colour. All of them lie at the same distance from any colour,
// so the chain enters the group at its lowest index and, each of them being at distance
// 0 from the others, visits the rest in index order before it leaves: the chain is a
// walk over the groups, ties between groups going to the lower first index.
struct ColourGroup {
    std::uint8_t C[3] = {0, 0, 0};  // red, green, blue
    std::uint32_t First = 0;        // lowest piece index of the group
    std::uint32_t Begin = 0;        // its pieces, in index order: Members[Begin, End)
    std::uint32_t End = 0;
};

// The pieces grouped by mean colour; `members` receives the piece indices of the groups
// one after another, each group's in index order. Group 0 holds piece 0.
std::vector<ColourGroup> GroupByColour(const std::vector<std::int32_t>& means,
                                       std::vector<std::uint32_t>& members) {
    // A stable sort of the indices by colour, a byte of it at a time from the low one:
    // pieces of one colour stay in index order.
    const std::size_t n = means.size();
    members.resize(n);
    std::vector<std::uint32_t> from(n);
    for (std::uint32_t i = 0; i < n; ++i) from[i] = i;
    for (int shift = 0; shift < 24; shift += 8) {
        std::array<std::uint32_t, 257> start{};
        for (std::uint32_t i : from) ++start[((std::uint32_t(means[i]) >> shift) & 0xFF) + 1];
        for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        for (std::uint32_t i : from)
            members[start[(std::uint32_t(means[i]) >> shift) & 0xFF]++] = i;
        from.swap(members);
    }
    members.swap(from);
    std::vector<ColourGroup> groups;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t mean = std::uint32_t(means[members[i]]);
        if (i == 0 || mean != std::uint32_t(means[members[i - 1]])) {
            ColourGroup g;
            g.C[0] = std::uint8_t(mean & 0xFF);
            g.C[1] = std::uint8_t((mean >> 8) & 0xFF);
            g.C[2] = std::uint8_t((mean >> 16) & 0xFF);
            g.First = members[i];
            g.Begin = i;
            groups.push_back(g);
        }
        groups.back().End = i + 1;
    }
    const auto zero = std::find_if(groups.begin(), groups.end(),
                                   [](const ColourGroup& g) { return g.First == 0; });
    std::iter_swap(groups.begin(), zero);
    return groups;
}

}  // namespace

void TPieces::ComputeColourKeys(const gfx::Bitmap8& picture) {
    if (FPieces.empty()) return;
    const TBusyStage stage(*this);
    const std::size_t n = FPieces.size();
    std::vector<std::uint32_t> members;
    std::vector<ColourGroup> groups =
        GroupByColour(MeanColours(picture, FPieces, FCols > 0 ? FCols : n), members);
    std::vector<TKeyColour> colours(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
        colours[g] = {{groups[g].C[0], groups[g].C[1], groups[g].C[2]}, groups[g].First};
    TNearestColours left(colours);
    // The ranks first, then the keys in index order: the pieces are written front to back.
    std::vector<std::int32_t> ranks(n);
    std::int32_t rank = 0;
    for (std::int32_t group = 0; group >= 0;
         group = left.TakeAndFindNearest(std::uint32_t(group))) {
        const ColourGroup& g = groups[std::size_t(group)];
        for (std::uint32_t m = g.Begin; m < g.End; ++m, ++rank) {
            ranks[members[m]] = rank;
            if (rank + 1 < std::int32_t(n))
                Progress(rank + 2, FPieceCount, util::kStageSortingColors);
        }
    }
    for (std::size_t i = 0; i < n; ++i) FPieces[i]->FColourKey = kPlaced + ranks[i];
}
