// util/hrtimer.cpp — THRTimer on std::chrono::steady_clock.
#include "util/hrtimer.h"

#include <algorithm>
#include <chrono>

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

}  // namespace util
