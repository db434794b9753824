// tests/pieces/keys_chain_test.cpp — the colour chain over many pieces: the step search
// runs over blocks of pieces, and its result must be the plain nearest-colour walk.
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
