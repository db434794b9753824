// tests/board/band_test.cpp — the rubber band hands the window every frame, and none at the end.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "board/band.h"
#include "support/fake_host.h"

namespace {

TEST(Band, EveryFrameIsShownThenHiddenAndTheResultIsOrdered) {
    FakeHost host;
    TBand band;
    band.Start(host, 50, 40);
    EXPECT_TRUE(host.bands.empty());
    band.Track(50, 60);  // zero width: no frame
    band.Track(20, 10);  // dragged up and to the left
    band.Track(70, 10);
    const gfx::Rect r = band.Finish();
    EXPECT_EQ(r, (gfx::Rect{50, 10, 70, 40}));
    const std::vector<std::optional<gfx::Rect>> want{
        std::nullopt, gfx::Rect{20, 10, 50, 40}, gfx::Rect{50, 10, 70, 40}, std::nullopt};
    EXPECT_EQ(host.bands, want);
}

}  // namespace
