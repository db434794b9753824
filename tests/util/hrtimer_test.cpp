// tests/util/hrtimer_test.cpp — THRTimer's period choice and its clock.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "util/hrtimer.h"

namespace {

TEST(THRTimer, PeriodNeverBelowTheSmallestSupported) {
    struct Case {
        std::uint16_t requested;
        std::optional<util::TimerCaps> caps;
        std::uint16_t period;
        bool available;
    };
    const Case cases[] = {
        {10, util::TimerCaps{1, 1000}, 10, true},
        {10, util::TimerCaps{20, 1000}, 20, true},
        {10, util::TimerCaps{1, 5}, 10, true},  // the largest period is not consulted
        {10, std::nullopt, 10, false},
    };
    for (const Case& c : cases) {
        util::THRTimer timer(c.requested, c.caps);
        EXPECT_EQ(timer.Period(), c.period);
        EXPECT_EQ(timer.Available(), c.available);
    }
    util::THRTimer system(10);
    EXPECT_TRUE(system.Available());
    EXPECT_EQ(system.Period(), 10);
}

TEST(THRTimer, ClockIsMonotonicMilliseconds) {
    util::THRTimer timer(10);
    const std::uint32_t start = timer.GetTime();
    std::uint32_t last = start;
    for (int i = 0; i < 10000; ++i) {
        const std::uint32_t now = timer.GetTime();
        ASSERT_LE(std::uint32_t(now - last), 1000u) << "went backwards";
        last = now;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(std::uint32_t(timer.GetTime() - start), 20u);
}

}  // namespace
