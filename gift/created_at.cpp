// gift/created_at.cpp — day counts from 1 January of year 1 to calendar dates and back.
#include "gift/created_at.h"

#include <cmath>
#include <cstdint>

namespace gift {
namespace {

constexpr double kHalfMillisecond = 1.0 / 172800000.0;  // absorbs rounding in the stored value
constexpr std::int64_t kMillisecondsPerDay = 86400000;
constexpr double kLastDay = 2147483647.0;  // beyond this no calendar of ours holds the date

bool IsLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(std::int64_t y, int m) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days of the years before `y` (year 1 has none before it).
std::int64_t DaysBeforeYear(std::int64_t y) {
    const std::int64_t p = y - 1;
    return p * 365 + p / 4 - p / 100 + p / 400;
}

}  // namespace

std::optional<TCalendarTime> DecodeCreatedAt(double value) {
    const double v = value + kHalfMillisecond;
    if (!std::isfinite(v) || v < 1.0 || v >= kLastDay + 1.0) return std::nullopt;
    const double whole = std::floor(v);
    std::int64_t d = static_cast<std::int64_t>(whole) - 1;  // days after 1 January of year 1

    // Whole cycles of 400, 100, 4 and 1 years; the last year of a cycle may be a leap year,
    // so a count of 4 (or 4 centuries) falls back to 3 with the leap day left over.
    const std::int64_t n400 = d / 146097;
    d %= 146097;
    std::int64_t n100 = d / 36524;
    if (n100 == 4) n100 = 3;
    d -= n100 * 36524;
    const std::int64_t n4 = d / 1461;
    d %= 1461;
    std::int64_t n1 = d / 365;
    if (n1 == 4) n1 = 3;
    d -= n1 * 365;

    TCalendarTime t;
    const std::int64_t year = n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1;
    t.Year = static_cast<int>(year);
    t.Month = 1;
    while (d >= DaysInMonth(year, t.Month)) d -= DaysInMonth(year, t.Month++);
    t.Day = static_cast<int>(d) + 1;

    std::int64_t ms = static_cast<std::int64_t>((v - whole) * double(kMillisecondsPerDay));
    if (ms < 0) ms = 0;
    if (ms >= kMillisecondsPerDay) ms = kMillisecondsPerDay - 1;
    t.Hour = static_cast<int>(ms / 3600000);
    t.Minute = static_cast<int>(ms / 60000 % 60);
    t.Second = static_cast<int>(ms / 1000 % 60);
    t.Millisecond = static_cast<int>(ms % 1000);
    return t;
}

std::optional<double> EncodeCreatedAt(const TCalendarTime& w) {
    if (w.Year < 1 || w.Month < 1 || w.Month > 12 || w.Day < 1 ||
        w.Day > DaysInMonth(w.Year, w.Month))
        return std::nullopt;
    if (w.Hour < 0 || w.Hour > 23 || w.Minute < 0 || w.Minute > 59 || w.Second < 0 ||
        w.Second > 59 || w.Millisecond < 0 || w.Millisecond > 999)
        return std::nullopt;
    std::int64_t days = DaysBeforeYear(w.Year) + 1;
    for (int m = 1; m < w.Month; ++m) days += DaysInMonth(w.Year, m);
    days += w.Day - 1;
    const std::int64_t ms =
        ((std::int64_t(w.Hour) * 60 + w.Minute) * 60 + w.Second) * 1000 + w.Millisecond;
    return double(days) + double(ms) / double(kMillisecondsPerDay);
}

}  // namespace gift
