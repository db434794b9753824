// tests/util/progress_test.cpp — when the status-line progress shows, and what it reads.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "util/progress.h"

namespace {

// A fresh display whose sink records every caption it is asked to show.
struct Recorded {
    util::ProgressDisplay display;
    std::vector<std::string> shown;
    Recorded() {
        display.SetSink([this](std::string_view caption) { shown.emplace_back(caption); });
    }
};

using Shown = std::vector<std::string>;

TEST(ProgressDisplay, FirstCallAtZeroShowsZeroPercent) {
    Recorded r;
    r.display.Show(0, 50, util::kStageGenerating);
    EXPECT_EQ(r.shown, (Shown{"Generating: 0%"}));
}

TEST(ProgressDisplay, ShowsOnlyNewMultiplesOfFive) {
    Recorded r;
    r.display.Show(0, 1, "Start: ");  // leaves 0 % behind
    r.shown.clear();
    for (int done = 1; done <= 7; ++done) r.display.Show(done, 7, util::kStageExtracting);
    // 14 28 42 57 71 85 100
    EXPECT_EQ(r.shown, (Shown{"Extracting: 85%", "Extracting: 100%"}));
    EXPECT_EQ(r.display.LastProgressPercent(), 100);
}

TEST(ProgressDisplay, RepaintsOncePerPercentage) {
    Recorded r;
    r.display.Show(10, 100, util::kStageRotating);
    r.display.Show(10, 100, util::kStageRotating);
    r.display.Show(3, 100, util::kStageRotating);   // remembered, not shown
    r.display.Show(5, 100, util::kStageRotating);
    r.display.Show(45, 100, util::kStageDecompressing);
    EXPECT_EQ(r.shown, (Shown{"Rotating: 10%", "Rotating: 5%", "Decompressing image: 45%"}));
}

// The remembered percentage survives the stage's end: a stage that begins where the last
// one ended stays silent until its percentage moves.
TEST(ProgressDisplay, NextStageStartingAtTheSamePercentageWaits) {
    Recorded r;
    r.display.Show(20, 20, util::kStageDrawing);
    r.display.Clear();
    r.display.Show(7, 7, util::kStageSortingColors);
    r.display.Show(1, 7, util::kStageSortingColors);  // 14: moved, not a multiple of 5
    r.display.Show(0, 7, util::kStageSortingColors);
    EXPECT_EQ(r.shown, (Shown{"Drawing: 100%", "", "Sorting colors: 0%"}));
}

// Percent arithmetic: widened product, truncation toward zero, 16-bit result.
TEST(ProgressDisplay, PercentArithmetic) {
    struct Case {
        std::int16_t done, total, percent;
    };
    const Case cases[] = {
        {32767, 32767, 100},
        {1, 3, 33},
        {-1, 3, -33},       // toward zero, not down to -34
        {5, -100, -5},
        {32767, 1, -100},   // 3276700 kept in 16 bits
    };
    for (const Case& c : cases) {
        util::ProgressDisplay display;
        display.Show(c.done, c.total, "X: ");
        EXPECT_EQ(display.ProgressPercent(), c.percent) << c.done << "/" << c.total;
    }
    Recorded r;
    r.display.Show(5, -100, "X: ");
    EXPECT_EQ(r.shown, (Shown{"X: -5%"}));
}

TEST(ProgressDisplay, ZeroTotalIsIgnored) {
    Recorded r;
    r.display.Show(3, 0, "X: ");
    EXPECT_TRUE(r.shown.empty());
    EXPECT_EQ(r.display.LastProgressPercent(), 1);
}

TEST(ProgressDisplay, WithoutSinkStillRemembers) {
    util::ProgressDisplay display;
    display.Show(50, 100, "X: ");
    display.Clear();
    EXPECT_EQ(display.LastProgressPercent(), 50);
}

// The program-wide display behind the free functions reaches the registered sink.
TEST(ProgressDisplay, FreeFunctionsUseTheRegisteredSink) {
    Shown shown;
    util::SetProgressSink([&shown](std::string_view caption) { shown.emplace_back(caption); });
    util::ShowProgress(1, 100, util::kStageExtracting);  // whatever came before: now 1 %
    util::ShowProgress(50, 100, util::kStageExtracting);
    util::ClearProgress();
    util::SetProgressSink({});
    util::ShowProgress(60, 100, util::kStageExtracting);  // detached: nothing recorded
    EXPECT_EQ(shown, (Shown{"Extracting: 50%", ""}));
}

}  // namespace
