// game/texts.h — the texts the game shows: statistics, congratulations, clock panels.
//
// Plain functions of the numbers they show, so that the windows and the tests can use
// them without a game. Every text is cut to 255 characters, as the windows hold them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::size_t kMaxTextChars = 255;

// Cuts a UTF-8 text to at most `chars` characters, never inside a character.
std::string CutText(std::string text, std::size_t chars = kMaxTextChars);

// "35 pieces 7x5, (350x263x24bit)"
std::string PuzzleStatsText(int pieces, int cols, int rows, int width, int height, int depth);
// "Created <date>[ <time>] by version <version>", date and time in the locale's forms.
std::string CreationStatsText(double createdAt, std::string_view version);
// "You have solved 3 out of 35 pieces"
std::string SolvedStatsText(int joined, int pieces);
// ".  You used Auto-solve!", " without cheating!", " by cheating once!", " by cheating N times!"
std::string CheatNoteText(bool autoSolved, unsigned cheatCount);
// "You solved all 35 pieces in 12 minutes and 5 seconds" followed by the cheat note.
std::string CongratsTextFor(int pieces, std::int32_t seconds, std::string_view cheatNote);
// The solved panel: "Solved 3 of 35".
std::string SolvedPanelText(int joined, int pieces);
// The timer panel: hours and minutes around the locale's time separator, "01:02".
std::string TimerPanelText(std::int32_t seconds);

// The creation time as the locale writes a date and time: the short date, then a blank
// and the long time unless the time of day is midnight; empty when the value holds no date.
std::string FormatCreatedAt(double createdAt);
// The locale's time separator (the character between hours and minutes).
std::string TimeSeparator();
