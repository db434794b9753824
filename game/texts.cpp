// game/texts.cpp — formatting of the game's texts, with the C library's locale rules.
#include "game/texts.h"

#include <cstdio>
#include <optional>
#include <ctime>

#include "gift/created_at.h"

namespace {

template <typename... Args>
std::string Format(const char* pattern, Args... args) {
    // Longer results are truncated to 511 bytes and the terminator. The arguments go through C
    // varargs, so each must match its pattern and a std::string must be passed as c_str().
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::tm ToTm(const gift::TCalendarTime& t, long long dayNumber) {
    std::tm tm{};
    tm.tm_year = t.Year - 1900;
    tm.tm_mon = t.Month - 1;
    tm.tm_mday = t.Day;
    tm.tm_hour = t.Hour;
    tm.tm_min = t.Minute;
    tm.tm_sec = t.Second;
    // Counted from 0, with the leap day added only after February: 1 March 2024 gives 59 + 1 - 1 +
    // 1 = 60.
    tm.tm_yday = kDaysBeforeMonth[(t.Month - 1) % 12] + t.Day - 1 +
                 ((t.Month > 2 && IsLeap(t.Year)) ? 1 : 0);
    // Sunday is 0 in tm_wday, which is what multiples of 7 give.
    tm.tm_wday = int(dayNumber % 7);  // day 1, 1 January of year 1, was a Monday
    tm.tm_isdst = -1;
    return tm;
}

std::string StrFTime(const char* pattern, const std::tm& tm) {
    char buffer[128];
    // strftime returns 0 when the text does not fit and leaves the buffer unspecified, so the
    // string is built from the count and comes out empty.
    const std::size_t n = std::strftime(buffer, sizeof buffer, pattern, &tm);
    return std::string(buffer, n);
}

}  // namespace

std::string CutText(std::string text, std::size_t chars) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation
        // Reached only at the first byte of the character after the limit, so the last kept
        // character retains all its bytes. With chars = 2, "aéb" is cut at byte 3, before the b.
        if (count == chars) {
            text.resize(i);
            break;
        }
        ++count;
    }
    return text;
}

std::string PuzzleStatsText(int pieces, int cols, int rows, int width, int height, int depth) {
    return CutText(Format("%d pieces %dx%d, (%dx%dx%dbit)", pieces, cols, rows, width, height,
                          depth));
}

std::string FormatCreatedAt(double createdAt) {
    const std::optional<gift::TCalendarTime> t = gift::DecodeCreatedAt(createdAt);
    if (!t) return {};
    // The added fraction is half a millisecond in days, so a time just short of midnight counts as
    // the next day: 5.999999999 gives 6.
    const long long dayNumber = static_cast<long long>(createdAt + 1.0 / 172800000.0);
    const std::tm tm = ToTm(*t, dayNumber);
    std::string text = StrFTime("%x", tm);
    if (t->Hour != 0 || t->Minute != 0 || t->Second != 0 || t->Millisecond != 0) {
        text += ' ';
        text += StrFTime("%X", tm);
    }
    return text;
}

std::string CreationStatsText(double createdAt, std::string_view version) {
    return CutText("Created " + FormatCreatedAt(createdAt) + " by version " + std::string(version));
}

std::string SolvedStatsText(int joined, int pieces) {
    return CutText(Format("You have solved %d out of %d pieces", joined, pieces));
}

std::string CheatNoteText(bool autoSolved, unsigned cheatCount) {
    if (autoSolved) return ".  You used Auto-solve!";
    if (cheatCount == 0) return " without cheating!";
    if (cheatCount == 1) return " by cheating once!";
    return " by cheating " + Format("%d times!", int(cheatCount));
}

std::string CongratsTextFor(int pieces, std::int32_t seconds, std::string_view cheatNote) {
    // Minutes do not carry into hours: 3725 seconds read as 62 minutes and 5 seconds.
    return CutText(Format("You solved all %d pieces in %d minutes and %d seconds", pieces,
                          int(seconds / 60), int(seconds % 60)) +
                   std::string(cheatNote));
}

std::string SolvedPanelText(int joined, int pieces) {
    return CutText(Format("Solved %d of %d", joined, pieces));
}

// Formats 11:22:33 in the locale's form and takes what stands between "11" and "22". The three
// numbers differ so that they can be told apart, and hour 11 reads the same on 12-hour and 24-hour
// clocks. A colon is the answer when either number is not found or nothing separates them.
std::string TimeSeparator() {
    std::tm tm{};
    tm.tm_year = 101;
    tm.tm_mday = 1;
    tm.tm_hour = 11;
    tm.tm_min = 22;
    tm.tm_sec = 33;
    const std::string sample = StrFTime("%X", tm);
    const std::size_t at = sample.find("11");
    if (at == std::string::npos || at + 2 >= sample.size()) return ":";
    const std::size_t end = sample.find("22", at + 2);
    if (end == std::string::npos || end == at + 2) return ":";
    return sample.substr(at + 2, end - at - 2);
}

std::string TimerPanelText(std::int32_t seconds) {
    // Seconds are dropped, not rounded. Two digits are a minimum, so 100 hours show three.
    return CutText(Format("%.2d%s%.2d", int(seconds / 3600), TimeSeparator().c_str(),
                          int((seconds % 3600) / 60)));
}
