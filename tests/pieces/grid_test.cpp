// tests/pieces/grid_test.cpp — the grid choice, the generator, piece creation, shape
// classes and the five list orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "pieces/pieces.h"
#include "pieces/random.h"

TEST(Random, FirstDrawsFromSeedZero) {
    TRandom r;
    r.SetSeed(0);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i) got.push_back(r.Next(100));
    EXPECT_EQ(got, (std::vector<int>{0, 3, 86, 20, 27}));
    // Random (0) answers 0 but still advances the state.
    r.SetSeed(0);
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Seed(), 1u);
    // The state wraps modulo 2^32: from 0xFFFFFFFF the next state is 1 - 134775813.
    r.SetSeed(0xFFFFFFFFu);
    r.Next(1);
    EXPECT_EQ(r.Seed(), 0xFFFFFFFFu * 134775813u + 1u);
    EXPECT_EQ(r.Seed(), 4160191484u);
}

// Each piece set draws from a generator of its own: two game objects never share one.
TEST(Random, EveryPieceSetHasItsOwnGenerator) {
    TPieces a, b;
    a.SetRandomSeed(7);
    b.SetRandomSeed(7);
    const std::uint16_t first = a.Random(1000);
    EXPECT_EQ(b.RandomSeed(), 7u) << "drawing from one set leaves the other alone";
    EXPECT_EQ(b.Random(1000), first);
}

struct GridCase {
    const char* name;
    int requested, width, height;
    int step, cols, rows;
};

TEST(ChooseGrid, Cases) {
    const GridCase cases[] = {
        // n = 52 and 53 both give 35 pieces, n = 54 gives 30: the larger n wins.
        {"worked example", 36, 350, 263, 53, 7, 5},
        // Every grid with n >= 8 has too few pieces: the search turns back at once.
        {"request beyond n = 8", 65535, 350, 263, 8, 44, 33},
        // n = 8, 9, 10 all give 2 x 2; n = 11 gives one piece.
        {"equal differences in a row", 65535, 16, 16, 10, 2, 2},
        // The count reaches 1 at n = 100 and stays there up to n = 120.
        {"one piece", 1, 100, 60, 120, 1, 1},
        // 5 x 1 from n = 79 on; at n = 81 the single row rounds away.
        {"single row", 4, 400, 40, 80, 5, 1},
    };
    for (const GridCase& c : cases) {
        TPieces p;
        EXPECT_EQ(TPieces::GridStep(std::uint16_t(c.requested), c.width, c.height), c.step)
            << c.name;
        const int count = p.ChooseGrid(std::uint16_t(c.requested), c.width, c.height);
        EXPECT_EQ(p.FCols, c.cols) << c.name;
        EXPECT_EQ(p.FRows, c.rows) << c.name;
        EXPECT_EQ(count, c.cols * c.rows) << c.name;
        EXPECT_EQ(p.FOrigWidth, c.width) << c.name;
        EXPECT_EQ(p.FPicWidth, c.width) << c.name;
        EXPECT_EQ(p.FOrigHeight, c.height) << c.name;
        EXPECT_EQ(p.FPicHeight, c.height) << c.name;
    }
    // Large pictures: the count at n = 8 lies more than 65535 away from the request; the
    // search still walks on to pieces of the size asked for (never back to n = 7).
    {
        TPieces p;
        const int count = p.ChooseGrid(1000, 6000, 4000);
        EXPECT_GT(TPieces::GridStep(1000, 6000, 4000), 100);
        EXPECT_NEAR(count, 1000, 60);
        EXPECT_NEAR(p.ChooseGrid(5000, 6000, 4000), 5000, 150);
    }
}

// Pictures whose pieces could not be numbered or placed in 16 bits are refused with a
// message instead of giving a wrapped grid.
TEST(ChooseGrid, RefusesWhatSixteenBitsCannotHold) {
    TPieces p;
    EXPECT_THROW(p.ChooseGrid(36, 0, 263), std::runtime_error);
    EXPECT_THROW(p.ChooseGrid(36, 32768, 263), std::runtime_error);
    EXPECT_THROW(p.ChooseGrid(36, 3, 3), std::runtime_error);  // no whole column
    EXPECT_THROW(p.ChooseGrid(0, 100, 60), std::runtime_error);  // settles on n = 512: 0 x 0
    // 32767 x 8192 at n = 8: far more than 32767 pieces.
    try {
        p.ChooseGrid(65535, 32767, 8192);
        FAIL() << "no refusal";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("at most 32767"), std::string::npos) << e.what();
    }
    EXPECT_EQ(p.FCols, 0);  // nothing was set
    // The largest picture side still cuts, into about the pieces asked for.
    EXPECT_NEAR(p.ChooseGrid(100, 32767, 300), 100, 20);
}

TEST(CreatePieces, ListsShareThePiecesInIndexOrder) {
    TPieces p;
    p.FPieceCount = p.ChooseGrid(36, 350, 263);
    p.CreatePieces();
    ASSERT_EQ(p.FPieces.size(), 35u);
    ASSERT_EQ(p.FZOrder.size(), 35u);
    for (int i = 0; i < 35; ++i) {
        EXPECT_EQ(p.FPieces[i]->FIndex, i);
        EXPECT_EQ(p.FPieceArray[i], p.FPieces[i]);
        EXPECT_EQ(p.FZOrder[i], p.FPieces[i]);
        EXPECT_EQ(p.FPieces[i]->FStamp, 0);
    }
    p.CreatePieces();  // building anew replaces the pieces
    EXPECT_EQ(p.FPieces.size(), 35u);
    p.FreePieces();
    EXPECT_TRUE(p.FPieces.empty());
    EXPECT_TRUE(p.FZOrder.empty());
    EXPECT_EQ(p.FPieceArray, nullptr);
    p.FreePieces();  // twice is harmless
}

namespace {

std::vector<int> Shapes(int cols, int rows) {
    TPieces p;
    p.FCols = std::uint16_t(cols);
    p.FRows = std::uint16_t(rows);
    p.FPieceCount = std::uint16_t(cols * rows);
    p.CreatePieces();
    p.ClassifyShapes();
    std::vector<int> s;
    for (TFormPiece* piece : p.FPieces) s.push_back(piece->FShape);
    return s;
}

}  // namespace

TEST(ClassifyShapes, CornersEdgesAndInner) {
    EXPECT_EQ(Shapes(4, 3), (std::vector<int>{0, 1, 1, 0,  //
                                              4, 5, 5, 2,  //
                                              0, 3, 3, 0}));
    // One row: the corners are the ends, the rest is top edge.
    EXPECT_EQ(Shapes(4, 1), (std::vector<int>{0, 1, 1, 0}));
    // One column: first and last are corners; the others are right edge (tested first).
    EXPECT_EQ(Shapes(1, 4), (std::vector<int>{0, 2, 2, 0}));
    EXPECT_EQ(Shapes(2, 2), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Shapes(1, 1), (std::vector<int>{0}));
}

namespace {

struct SortFixture {
    TPieces p;
    explicit SortFixture(int count) {
        p.FCols = std::uint16_t(count);
        p.FRows = 1;
        p.FPieceCount = std::uint16_t(count);
        p.CreatePieces();
    }
    std::vector<int> Order(int kind) {
        TPieceList list = p.FPieces;
        p.Sort(list, kind);
        std::vector<int> out;
        for (TFormPiece* piece : list) out.push_back(piece->FIndex);
        return out;
    }
};

}  // namespace

TEST(Sort, EachKindOrdersByItsKeys) {
    SortFixture f(6);
    // index:               0      1   2    3   4       5
    const int stamps[] = {5, -1, 5, 70000, -1, 0};
    const int shapes[] = {3, 0, 5, 0, 3, 1};
    const int keys[] = {-7, 1 << 30, 2, 9, 2, -100};
    const int shuffle[] = {65534, 0, 300, 1, 40000, 2};
    for (int i = 0; i < 6; ++i) {
        TFormPiece& piece = *f.p.FPieces[i];
        piece.FStamp = stamps[i];
        piece.FShape = std::uint8_t(shapes[i]);
        piece.FColourKey = keys[i];
        piece.FShuffleKey = std::uint16_t(shuffle[i]);
    }
    // Signed stamps, ties by index.
    EXPECT_EQ(f.Order(0), (std::vector<int>{1, 4, 5, 0, 2, 3}));
    // Signed colour keys; 2 and 4 tie.
    std::vector<int> byKey = f.Order(2);
    std::vector<int> keysInOrder;
    for (int i : byKey) keysInOrder.push_back(keys[i]);
    EXPECT_TRUE(std::is_sorted(keysInOrder.begin(), keysInOrder.end()));
    EXPECT_EQ(byKey.front(), 5);
    EXPECT_EQ(byKey.back(), 1);
    // Unsigned shuffle keys: 65534 last.
    EXPECT_EQ(f.Order(4), (std::vector<int>{1, 3, 5, 2, 4, 0}));
    // Shape first, then colour key within a shape.
    EXPECT_EQ(f.Order(3), (std::vector<int>{3, 1, 5, 0, 4, 2}));
    // Kind 1 compares shapes only: equal shapes come out adjacent in some order.
    std::vector<int> byShape = f.Order(1);
    std::vector<int> shapesInOrder;
    for (int i : byShape) shapesInOrder.push_back(shapes[i]);
    EXPECT_EQ(shapesInOrder, (std::vector<int>{0, 0, 1, 3, 3, 5}));
    // Kinds outside 0..4 leave the list alone.
    EXPECT_EQ(f.Order(5), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(f.Order(-1), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// Kind 0 is the drawing order: every group together, lowest stamp first, and a defined
// order inside each group however the list started.
TEST(Sort, KindZeroGroupsByStampThenIndex) {
    SortFixture f(40);
    for (TFormPiece* piece : f.p.FPieces) piece->FStamp = (piece->FIndex * 7) % 5;
    TPieceList list = f.p.FPieces;
    std::reverse(list.begin(), list.end());
    f.p.Sort(list, 0);
    for (std::size_t i = 1; i < list.size(); ++i) {
        const TFormPiece& a = *list[i - 1];
        const TFormPiece& b = *list[i];
        EXPECT_TRUE(a.FStamp < b.FStamp || (a.FStamp == b.FStamp && a.FIndex < b.FIndex))
            << "at " << i;
    }
}
