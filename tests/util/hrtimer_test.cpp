// tests/util/hrtimer_test.cpp — THRTimer's period choice and its clock.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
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

// The flash pauses wait on this: the full time passes on the clock, and the processor is
// not kept busy meanwhile (a spinning wait uses about as much processor time as it lasts).
TEST(THRTimer, WaitLetsTheTimePassWithoutSpinning) {
    util::THRTimer timer(10);
    for (std::uint32_t ms : {0u, 1u, 40u}) {
        const std::clock_t cpu = std::clock();
        const std::uint32_t start = timer.GetTime();
        timer.Wait(ms);
        const std::uint32_t passed = timer.GetTime() - start;
        const double cpuMs = 1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC;
        EXPECT_GE(passed, ms);
        if (ms >= 40) {
            EXPECT_LT(cpuMs, ms / 2.0) << "the wait kept the processor busy";
        }
    }
}

}  // namespace
