// tests/board/band_test.cpp — the rubber band draws every frame twice, so the screen comes back.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "board/band.h"
#include "support/fake_host.h"

namespace {

TEST(Band, EveryFrameIsErasedAndTheResultIsOrdered) {
    FakeHost host;
    TBand band;
    band.Start(host, 50, 40);
    EXPECT_TRUE(host.bands.empty());
    band.Track(50, 60);  // zero width: nothing to draw
    band.Track(20, 10);  // dragged up and to the left
    band.Track(70, 10);
    const gfx::Rect r = band.Finish();
    EXPECT_EQ(r, (gfx::Rect{50, 10, 70, 40}));
    const std::vector<gfx::Rect> want{
        {20, 10, 50, 40}, {20, 10, 50, 40}, {50, 10, 70, 40}, {50, 10, 70, 40}};
    EXPECT_EQ(host.bands, want);
}

}  // namespace
