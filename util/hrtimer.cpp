// util/hrtimer.cpp — THRTimer on std::chrono::steady_clock.
#include "util/hrtimer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace util {

TimerCaps SystemTimerCaps() { return TimerCaps{1, 65535}; }

THRTimer::THRTimer(std::uint16_t period, std::optional<TimerCaps> caps)
    : FAvailable(caps.has_value()),
      // The largest supported period is not consulted. Without an answer the smallest
      // period reads as zero, so the requested one stands.
      FPeriod(std::max(period, caps ? caps->PeriodMin : std::uint16_t(0))) {}

std::uint32_t THRTimer::GetTime() const {
    // One clock whether or not the service answered: steady_clock is monotonic and fine
    // enough for both cases.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void THRTimer::Wait(std::uint32_t ms) const {
    const std::uint32_t start = GetTime();
    // A sleep may end early or late by a little; it is repeated for what is left.
    for (std::uint32_t passed = 0; passed < ms; passed = GetTime() - start)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms - passed));
}

}  // namespace util
