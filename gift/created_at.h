// gift/created_at.h — the record's creation time: days counted from 1 January of year 1.
//
// The integral part counts days in the proleptic Gregorian calendar, day 1 being
// 1 January of year 1; the fraction is the time of day (0.5 = noon).
#pragma once

#include <optional>

namespace gift {

struct TCalendarTime {
    int Year = 0, Month = 0, Day = 0;                    // Month and Day from 1
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
    bool operator==(const TCalendarTime&) const = default;
};

// nullopt when the value holds no date: a day count of 0 or less, or a value that is not
// a finite number of days a calendar can hold (a damaged record may hold any bytes).
std::optional<TCalendarTime> DecodeCreatedAt(double value);

// The stored value of a date and time. nullopt for a date that does not exist (31 April,
// month 13, year 0) or a time out of range.
std::optional<double> EncodeCreatedAt(const TCalendarTime& when);

}  // namespace gift
