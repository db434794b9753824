// tools/maker/field_options.cpp — colours, fonts and creation times as the maker reads them.
#include "tools/maker/field_options.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "gift/colour.h"
#include "gift/created_at.h"
#include "tools/maker/args.h"

namespace maker {
namespace {

// Reads the maker's text forms of colours, fonts and creation times into record values, and writes
// colours back as text. ParseFontOption splits at commas and hands most values to the parser of
// their kind; styles are split again at plus signs. Split gives no part for empty text or after a
// final separator, so a trailing comma in a font is accepted, while a leading one gives an empty
// setting, which is refused.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);) parts.push_back(part);
    return parts;
}

// Starts from zero, so the result replaces the font's earlier style rather than adding to it.
// "none" sets no bit: "none+bold" is just bold, and an empty text clears the style.
std::uint8_t ParseStyle(const std::string& text, const std::string& option) {
    std::uint8_t style = 0;
    for (const std::string& s : Split(text, '+')) {
        if (s == "bold") style |= gift::StyleBold;
        else if (s == "italic") style |= gift::StyleItalic;
        else if (s == "underline") style |= gift::StyleUnderline;
        else if (s == "strikeout") style |= gift::StyleStrikeOut;
        else if (s != "none" && !s.empty())
            throw EUsage(option + ": unknown style \"" + s +
                         "\" (bold, italic, underline, strikeout or none)");
    }
    return style;
}

std::uint8_t ParsePitch(const std::string& text, const std::string& option) {
    if (text == "default") return gift::PitchDefault;
    if (text == "variable") return gift::PitchVariable;
    if (text == "fixed") return gift::PitchFixed;
    throw EUsage(option + ": unknown pitch \"" + text + "\" (default, variable or fixed)");
}

}  // namespace

std::uint32_t ParseColourOption(const std::string& text, const std::string& option) {
    // Length and digits are checked first, so stoul gets exactly six hex digits and cannot throw
    // its own exceptions.
    if (text.size() == 7 && text[0] == '#' &&
        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
        return gift::BoardColourToRecord(std::uint32_t(std::stoul(text.substr(1), nullptr, 16)));
    if (text.rfind("system:", 0) == 0)
        return gift::SystemColourFlag | std::uint32_t(ParseInteger(text.substr(7), option, 0, 255));
    throw EUsage(option + ": \"" + text + "\" is not a colour (#RRGGBB or system:N)");
}

std::string ColourText(std::uint32_t dword) {
    char text[32];
    if (gift::IsSystemColour(dword))
        std::snprintf(text, sizeof text, "system:%u", unsigned(dword & 0xFFu));
    else
        std::snprintf(text, sizeof text, "#%06X", unsigned(gift::RecordColourToBoard(dword)));
    return text;
}

// Settings are applied to `font` as they are read: when a later one is refused, the earlier ones
// have already changed it. A repeated key takes its last value. Only the first "=" splits, so a
// value may contain more of them, but never a comma.
void ParseFontOption(const std::string& text, const std::string& option,
                     gift::TFontDescription& font) {
    for (const std::string& setting : Split(text, ',')) {
        const auto eq = setting.find('=');
        if (eq == std::string::npos)
            throw EUsage(option + ": \"" + setting + "\" is not a setting (key=value)");
        const std::string key = setting.substr(0, eq), value = setting.substr(eq + 1);
        if (key == "name") font.Name = value;
        else if (key == "height") font.Height = std::int16_t(ParseInteger(value, option + " height", -32768, 32767));
        else if (key == "style") font.Style = ParseStyle(value, option);
        else if (key == "pitch") font.Pitch = ParsePitch(value, option);
        else if (key == "colour" || key == "color") font.Colour = ParseColourOption(value, option + " colour");
        else
            throw EUsage(option + ": unknown setting \"" + key +
                         "\" (name, height, style, pitch, colour)");
    }
}

double ParseTimeOption(const std::string& text, const std::string& option) {
    // One of three shapes, each only when it uses up the whole text.
    const char* c = text.c_str();
    gift::TCalendarTime t;
    char sep = ' ';
    int used = 0;
    // %n is not counted in sscanf's result and stays 0 when the scan stops before it. For
    // "2024-05-06 07:08" the first form reads 3 fields but stops at position 10, on the space, so
    // it fails; the second reads 6 and ends at 16, the end of the text.
    const auto whole = [&](int fields, int want) { return fields == want && used > 0 && c[used] == 0; };
    bool ok = whole(std::sscanf(c, "%4d-%2d-%2d%n", &t.Year, &t.Month, &t.Day, &used), 3);
    if (!ok) {
        // A failed try has already stored some fields, so each new try starts from a fresh time.
        t = {}, used = 0;
        ok = whole(std::sscanf(c, "%4d-%2d-%2d%c%2d:%2d%n", &t.Year, &t.Month, &t.Day, &sep,
                               &t.Hour, &t.Minute, &used), 6);
    }
    if (!ok) {
        t = {}, used = 0;
        ok = whole(std::sscanf(c, "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.Year, &t.Month, &t.Day, &sep,
                               &t.Hour, &t.Minute, &t.Second, &used), 7);
    }
    // %c takes any character, so the separator is checked here; a date alone passes because sep
    // still holds its initial space.
    ok = ok && (sep == ' ' || sep == 'T');
    const auto value = ok ? gift::EncodeCreatedAt(t) : std::nullopt;
    if (!value)
        throw EUsage(option + ": \"" + text +
                     "\" is not a date and time (YYYY-MM-DD or YYYY-MM-DD HH:MM[:SS])");
    return *value;
}

}  // namespace maker
