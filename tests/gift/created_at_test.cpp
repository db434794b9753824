// tests/gift/created_at_test.cpp — creation times to calendar dates and back.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <iomanip>
#include <limits>

#include "gift/created_at.h"

namespace {

using gift::TCalendarTime;

TEST(CreatedAt, DecodesDatesAndTimes) {
    struct Case { double value; TCalendarTime want; };
    // The whole part counts days with 1 as 1 January of year 1, and the fraction is the time of
    // day, so 730179.5 is noon. 584388 is 4 x 146097, four full 400-year cycles, and must still
    // belong to 1600 rather than open 1601.
    const Case cases[] = {
        {1.0, {1, 1, 1, 0, 0, 0, 0}},
        {std::bit_cast<double>(0x41264B31F746BD4Cull), {2001, 2, 4, 23, 35, 27, 880}},
        {730179.5, {2000, 2, 29, 12, 0, 0, 0}},        // leap day of a 400-year century
        {693655.25, {1900, 3, 1, 6, 0, 0, 0}},         // 1900 had no 29 February
        {584388.0, {1600, 12, 31, 0, 0, 0, 0}},        // last day of a 400-year cycle
        {3652059.0, {9999, 12, 31, 0, 0, 0, 0}},
        {0.99999999999, {1, 1, 1, 0, 0, 0, 0}},        // rounding lifts it into day 1
        {2.0 - 1e-10, {1, 1, 2, 0, 0, 0, 0}},          // and into the next day
    };
    for (const Case& c : cases) {
        const auto got = gift::DecodeCreatedAt(c.value);
        ASSERT_TRUE(got) << c.value;
        EXPECT_EQ(*got, c.want) << std::setprecision(17) << c.value << " -> " << got->Year << "-"
                                << got->Month << "-" << got->Day << " " << got->Hour << ":"
                                << got->Minute << ":" << got->Second << "." << got->Millisecond;
    }
}

TEST(CreatedAt, NoDateForDayZeroOrLessAndForNonsense) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 0.9999 lies 8.64 seconds before day 1, too far for rounding to a millisecond to lift it
    // there, unlike 0.99999999999 above. NaN, the infinities and 1e300 fit no integer day number.
    for (double v : {0.0, 0.5, 0.9999, -1.0, -730520.5, nan, inf, -inf, 1e300})
        EXPECT_FALSE(gift::DecodeCreatedAt(v)) << v;
}

TEST(CreatedAt, EncodeIsTheInverseOfDecode) {
    const TCalendarTime times[] = {
        {1, 1, 1, 0, 0, 0, 0}, {2001, 2, 4, 23, 35, 27, 0}, {2000, 2, 29, 23, 59, 59, 999},
        {2024, 12, 31, 12, 30, 0, 1}, {9999, 12, 31, 0, 0, 1, 0}};
    // Near day 730520 neighbouring doubles are about 0.01 ms apart, so a whole millisecond
    // survives the trip through the fraction.
    for (const TCalendarTime& t : times) {
        const auto v = gift::EncodeCreatedAt(t);
        ASSERT_TRUE(v) << t.Year;
        EXPECT_EQ(gift::DecodeCreatedAt(*v), t) << t.Year << "-" << t.Month << "-" << t.Day;
    }
    // A round trip would also hold if both directions shared a shifted origin, so one absolute
    // value is pinned: 2000 years are 730485 days, plus 31 + 4.
    EXPECT_EQ(gift::EncodeCreatedAt({2001, 2, 4, 0, 0, 0, 0}), 730520.0);
}

TEST(CreatedAt, EncodeRefusesDatesThatDoNotExist) {
    // Each entry breaks a single field and leaves the others valid, so no other check can refuse
    // it first.
    const TCalendarTime bad[] = {
        {1900, 2, 29, 0, 0, 0, 0}, {2001, 4, 31, 0, 0, 0, 0}, {2001, 13, 1, 0, 0, 0, 0},
        {0, 1, 1, 0, 0, 0, 0},     {2001, 1, 0, 0, 0, 0, 0},  {2001, 1, 1, 24, 0, 0, 0},
        {2001, 1, 1, 0, 60, 0, 0}, {2001, 1, 1, 0, 0, 0, 1000}};
    for (const TCalendarTime& t : bad)
        EXPECT_FALSE(gift::EncodeCreatedAt(t)) << t.Year << "-" << t.Month << "-" << t.Day;
}

}  // namespace
