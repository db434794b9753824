// tests/pieces/keys_chain_test.cpp — the colour chain over many pieces: the step search
// runs over a tree of the colours left, and its result must be the plain nearest-colour
// walk, one pass over all pieces per step.
#include <gtest/gtest.h>

#include <vector>

#include "pieces/pieces.h"

namespace {

// The chain as one loop over all pieces per step: nearest colour not yet visited, ties
// to the lower index.
std::vector<int> PlainChainRanks(const std::vector<std::uint32_t>& colours) {
    auto distance = [](std::uint32_t a, std::uint32_t b) {
        int d = 0;
        for (int shift : {0, 8, 16}) {
            const int c = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
            d += c * c;
        }
        return d;
    };
    const std::size_t n = colours.size();
    std::vector<int> rank(n, -1);
    std::size_t current = 0;
    for (int r = 0; r < int(n); ++r) {
        rank[current] = r;
        std::size_t next = n;
        for (std::size_t i = 0; i < n; ++i)
            if (rank[i] < 0 && (next == n || distance(colours[current], colours[i]) <
                                                 distance(colours[current], colours[next])))
                next = i;
        if (next == n) break;
        current = next;
    }
    return rank;
}

// A cols x rows grid of side x side boxes over a picture whose pixels are drawn from a
// palette at random; `palette` fills the 256 entries (index 0 first). With `tabs` each
// box reaches out by 0 to `tabs` - 1 pixels on every side the picture leaves room for,
// as the boxes of a cut do around their tabs, and the first row's boxes start as far
// below the top edge: the pieces of every row have different tops and heights, and
// boxes overlap their neighbours'.
struct RandomPicture {
    TPieces p;
    gfx::Bitmap8 picture;
    RandomPicture(int cols, int rows, int side, std::uint32_t seed,
                  const std::vector<std::uint32_t>& palette, int tabs = 0) {
        p.FCols = std::uint16_t(cols);
        p.FRows = std::uint16_t(rows);
        p.FPieceCount = std::uint16_t(cols * rows);
        p.CreatePieces();
        picture = *gfx::Bitmap8::Create(cols * side, rows * side);
        for (std::size_t i = 0; i < palette.size(); ++i) picture.Palette()[i] = palette[i];
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                seed = seed * 134775813u + 1u;
                picture.Row(y)[x] = std::uint8_t((std::uint64_t(seed) * palette.size()) >> 32);
            }
        for (int i = 0; i < p.FPieceCount; ++i) {
            TFormPiece& piece = *p.FPieces[std::size_t(i)];
            piece.FHomeX = std::int16_t((i % cols) * side);
            piece.FHomeY = std::int16_t((i / cols) * side);
            piece.FWidth = piece.FHeight = std::uint16_t(side);
            if (tabs == 0) continue;
            auto reach = [&](bool room) {
                seed = seed * 134775813u + 1u;
                return room ? int((seed >> 16) % std::uint32_t(tabs)) : 0;
            };
            const int left = reach(i % cols > 0);
            const int top = i / cols > 0 ? reach(true) : -reach(true);
            const int right = reach(i % cols < cols - 1), bottom = reach(i / cols < rows - 1);
            piece.FHomeX = std::int16_t(piece.FHomeX - left);
            piece.FHomeY = std::int16_t(piece.FHomeY - top);
            piece.FWidth = std::uint16_t(side + left + right);
            piece.FHeight = std::uint16_t(side + top + bottom);
        }
    }
    // Each piece's mean colour as the keys define it (red low, blue high): the samples
    // every 4 pixels from 4 inside its box, channel sums divided by their count.
    std::vector<std::uint32_t> Means() const {
        std::vector<std::uint32_t> means;
        for (const TFormPiece* piece : p.FPieces) {
            std::uint32_t sum[3] = {0, 0, 0}, n = 0;
            for (int y = 4; y < piece->FHeight; y += 4)
                for (int x = 4; x < piece->FWidth; x += 4, ++n) {
                    const std::uint32_t rgb =
                        picture.Palette()[picture.Row(piece->FHomeY + y)[piece->FHomeX + x]];
                    sum[0] += (rgb >> 16) & 0xFF, sum[1] += (rgb >> 8) & 0xFF, sum[2] += rgb & 0xFF;
                }
            n = n == 0 ? 1 : n;
            means.push_back(sum[0] / n | (sum[1] / n) << 8 | (sum[2] / n) << 16);
        }
        return means;
    }
};

// 256 colours from a generator.
std::vector<std::uint32_t> ScatteredColours(std::uint32_t seed) {
    std::vector<std::uint32_t> palette;
    for (int i = 0; i < 256; ++i) palette.push_back((seed = seed * 134775813u + 1u) >> 8);
    return palette;
}

// Every colour of a small lattice around grey 100: many different colours at equal
// distances from one another, so that most steps break a tie between groups.
std::vector<std::uint32_t> LatticeColours(int steps, int spacing) {
    std::vector<std::uint32_t> palette;
    for (int r = 0; r < steps; ++r)
        for (int g = 0; g < steps; ++g)
            for (int b = 0; b < steps; ++b)
                palette.push_back(std::uint32_t(100 + r * spacing) << 16 |
                                  std::uint32_t(100 + g * spacing) << 8 |
                                  std::uint32_t(100 + b * spacing));
    return palette;
}

}  // namespace

// 20 x 15 flat 10 x 10 boxes in a few colours, so that most steps have ties and the
// nearest pieces lie in other blocks of the search, before and after the current one.
TEST(ColourKeys, ChainOverManyPiecesIsTheNearestColourWalk) {
    constexpr int kCols = 20, kRows = 15, kSide = 10;
    TPieces p;
    p.FCols = kCols;
    p.FRows = kRows;
    p.FPieceCount = kCols * kRows;
    p.CreatePieces();
    gfx::Bitmap8 picture = *gfx::Bitmap8::Create(kCols * kSide, kRows * kSide);
    const std::uint32_t palette[] = {0x000000, 0x101010, 0x0A0B0C, 0x202020, 0xFFFFFF, 0x00FF00,
                                     0x00FE01, 0x808080, 0x7F8081, 0x000001, 0x010000, 0xC0C0C0};
    for (int i = 0; i < 12; ++i) picture.Palette()[std::size_t(i)] = palette[i];
    std::vector<std::uint32_t> colours;
    std::uint32_t seed = 99;
    for (int i = 0; i < p.FPieceCount; ++i) {
        seed = seed * 134775813u + 1u;
        const std::uint8_t index = std::uint8_t((seed >> 16) % 12);
        TFormPiece& piece = *p.FPieces[std::size_t(i)];
        piece.FHomeX = std::int16_t((i % kCols) * kSide);
        piece.FHomeY = std::int16_t((i / kCols) * kSide);
        piece.FWidth = piece.FHeight = kSide;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) picture.Row(piece.FHomeY + y)[piece.FHomeX + x] = index;
        const std::uint32_t rgb = palette[index];  // key order: red low, blue high
        colours.push_back(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
    }
    p.ComputeColourKeys(picture);
    const std::vector<int> want = PlainChainRanks(colours);
    for (int i = 0; i < p.FPieceCount; ++i)
        ASSERT_EQ(p.FPieces[std::size_t(i)]->FColourKey, (1 << 30) + want[std::size_t(i)]) << i;
}

// Random colour sets of several kinds: one sample per box from a few lattice colours
// (ties everywhere, between pieces of one colour and between different colours at one
// distance), averages of four samples from scattered colours (mostly distinct means),
// two far-apart colours, and one colour for all pieces.
TEST(ColourKeys, RandomColourSetsGiveTheNearestColourWalk) {
    struct Case {
        const char* name;
        int cols, rows, side;
        std::uint32_t seed;
        std::vector<std::uint32_t> palette;
        int tabs = 0;
    };
    const Case cases[] = {
        {"lattice, one sample", 60, 50, 8, 1, LatticeColours(3, 1)},
        {"wide lattice, one sample", 40, 40, 8, 2, LatticeColours(4, 40)},
        {"scattered, four samples", 70, 60, 12, 3, ScatteredColours(5)},
        {"scattered, sixteen samples", 30, 25, 20, 4, ScatteredColours(6)},
        {"two colours", 50, 40, 8, 5, {0x000000, 0xFFFFFF}},
        {"one colour", 30, 20, 8, 6, {0x123456}},
        {"boxes around tabs", 12, 9, 20, 7, ScatteredColours(8), 9},
        {"boxes around tabs, one sample", 16, 12, 12, 9, LatticeColours(3, 1), 5},
    };
    for (const Case& c : cases) {
        RandomPicture r(c.cols, c.rows, c.side, c.seed, c.palette, c.tabs);
        const std::vector<int> want = PlainChainRanks(r.Means());
        r.p.ComputeColourKeys(r.picture);
        for (int i = 0; i < r.p.FPieceCount; ++i)
            ASSERT_EQ(r.p.FPieces[std::size_t(i)]->FColourKey, (1 << 30) + want[std::size_t(i)])
                << c.name << ", piece " << i;
    }
}
