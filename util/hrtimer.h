// util/hrtimer.h — THRTimer, the millisecond clock that times glides and flashes.
//
// The game object makes one with a requested period of 10 ms. On a system with a settable
// timer resolution the period would be raised for the timer's lifetime; here the clock is
// the monotonic steady clock, already finer than a millisecond, so the period is only
// chosen and remembered. Callers use only differences between two readings.
#pragma once

#include <cstdint>
#include <optional>

namespace util {

// What the timer service answers when asked for its supported periods, in milliseconds.
struct TimerCaps {
    std::uint16_t PeriodMin = 1;
    std::uint16_t PeriodMax = 65535;
};

// The steady clock's answer: whole milliseconds down to 1 ms.
TimerCaps SystemTimerCaps();

class THRTimer {
public:
    // caps: the timer service's answer, or nullopt when it does not answer.
    explicit THRTimer(std::uint16_t period, std::optional<TimerCaps> caps = SystemTimerCaps());
    virtual ~THRTimer() = default;
    THRTimer(const THRTimer&) = delete;
    THRTimer& operator=(const THRTimer&) = delete;

    // Milliseconds on a monotonic clock, wrapping modulo 2^32 (after about 49 days), so
    // differences are taken in unsigned 32-bit arithmetic.
    std::uint32_t GetTime() const;
    // Returns once `ms` milliseconds have passed on GetTime, sleeping meanwhile (the
    // processor is free for other work; the caller's thread is held).
    void Wait(std::uint32_t ms) const;

    bool Available() const { return FAvailable; }
    std::uint16_t Period() const { return FPeriod; }

private:
    bool FAvailable = false;   // the timer service answered
    std::uint16_t FPeriod = 0; // the requested period, but never below the smallest supported
};

}  // namespace util
