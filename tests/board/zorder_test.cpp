// tests/board/zorder_test.cpp — drawing order: to the front, to the back, stamps kept in range.
#include <gtest/gtest.h>

#include <algorithm>

#include "board_fixture.h"

namespace {

TEST(ZOrder, BringToFrontKeepsSharedStampsShared) {
    FakeHost host;
    TestBoard m{host};
    MakePuzzle(m, {.cols = 3, .rows = 2});
    m.P(0).FStamp = m.P(1).FStamp = 3;  // a list whose equal stamps are adjacent
    m.BringToFront({&m.P(0), &m.P(1), &m.P(4), &m.P(2)});
    EXPECT_EQ(m.P(0).FStamp, 6);
    EXPECT_EQ(m.P(1).FStamp, 6);
    EXPECT_EQ(m.P(4).FStamp, 7);
    EXPECT_EQ(m.P(2).FStamp, 8);
    EXPECT_EQ(m.FNextStamp, 9);
}

// Three pieces stacked on one spot, a joined pair elsewhere: fifty SendToBack commands in a
// row each put the piece on top at the bottom. Every one roughly doubles the stamps.
TEST(ZOrder, FiftySendToBackInARowKeepOrderAndStampsInRange) {
    FakeHost host;
    TestBoard m{host};
    MakePuzzle(m, {.cols = 3, .rows = 2, .boardW = 600, .boardH = 400});
    for (int i = 0; i < 3; ++i) Place(m, i, 100, 100);
    Place(m, 3, 300, 300);
    Place(m, 4, 340, 300);
    m.P(4).FStamp = m.P(3).FStamp;
    m.P(3).FJoined = m.P(4).FJoined = true;
    m.Sort(m.FZOrder, 0);

    std::vector<int> stack{2, 1, 0};  // top first
    bool renumbered = false;
    for (int round = 0; round < 50; ++round) {
        m.MouseDown(MouseButton::Right, 120, 120);  // the piece menu on the top piece
        ASSERT_EQ(m.DownPiece, &m.P(stack.front())) << round;
        const std::int32_t before = m.FNextStamp;
        m.SendToBack();
        renumbered = renumbered || m.FNextStamp < before;
        std::rotate(stack.begin(), stack.begin() + 1, stack.end());

        ASSERT_EQ(m.PieceAt(120, 120, true), &m.P(stack.front())) << round;
        EXPECT_EQ(m.At(120, 120), PieceColour(stack.front())) << round;
        EXPECT_EQ(m.P(3).FStamp, m.P(4).FStamp) << round;
        EXPECT_LT(m.P(stack.back()).FStamp, m.P(stack[1]).FStamp) << round;
        EXPECT_LT(m.P(stack[1]).FStamp, m.P(stack.front()).FStamp) << round;
        for (const TFormPiece* p : m.FPieces) {
            ASSERT_GE(p->FStamp, 0) << round;
            ASSERT_LT(p->FStamp, m.FNextStamp) << round;
        }
        EXPECT_TRUE(std::is_sorted(m.FZOrder.begin(), m.FZOrder.end(),
                                   [](const TFormPiece* a, const TFormPiece* b) {
                                       return a->FStamp < b->FStamp;
                                   }));
    }
    EXPECT_TRUE(renumbered);
    EXPECT_FALSE(m.P(0).FJoined || m.P(1).FJoined || m.P(2).FJoined);
}

}  // namespace
