// game/colour_text.cpp — colour names and numbers of the window library.
#include "game/colour_text.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "gift/colour.h"

namespace {

struct NamedColour {
    const char* Name;
    std::uint32_t Value;
};

// The sixteen basic colours (0x00BBGGRR) and the system colours clScrollBar (0) to
// clBtnHighlight (20), as the window library names them.
constexpr NamedColour kNamedColours[] = {
    {"clBlack", 0x000000},   {"clMaroon", 0x000080}, {"clGreen", 0x008000},
    {"clOlive", 0x008080},   {"clNavy", 0x800000},   {"clPurple", 0x800080},
    {"clTeal", 0x808000},    {"clGray", 0x808080},   {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},     {"clLime", 0x00FF00},   {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},    {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clScrollBar", 0x80000000},       {"clBackground", 0x80000001},
    {"clActiveCaption", 0x80000002},   {"clInactiveCaption", 0x80000003},
    {"clMenu", 0x80000004},            {"clWindow", 0x80000005},
    {"clWindowFrame", 0x80000006},     {"clMenuText", 0x80000007},
    {"clWindowText", 0x80000008},      {"clCaptionText", 0x80000009},
    {"clActiveBorder", 0x8000000A},    {"clInactiveBorder", 0x8000000B},
    {"clAppWorkSpace", 0x8000000C},    {"clHighlight", 0x8000000D},
    {"clHighlightText", 0x8000000E},   {"clBtnFace", 0x8000000F},
    {"clBtnShadow", 0x80000010},       {"clGrayText", 0x80000011},
    {"clBtnText", 0x80000012},         {"clInactiveCaptionText", 0x80000013},
    {"clBtnHighlight", 0x80000014},
};

constexpr std::uint32_t kLastSystemColour = 0x80000014;

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A whole-text integer as the window library reads one: leading blanks, an optional
// sign, then decimal digits or "$" and hexadecimal digits; it must fit 32 bits.
std::optional<std::int64_t> ParseNumber(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    const bool hex = i < t.size() && t[i] == '$';
    if (hex) ++i;
    if (i == t.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < t.size(); ++i) {
        const int c = std::tolower(static_cast<unsigned char>(t[i]));
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else return std::nullopt;
        value = value * (hex ? 16 : 10) + digit;
        if (value > 0xFFFFFFFFLL) return std::nullopt;
    }
    if (hex) value = std::int64_t(std::int32_t(std::uint32_t(value)));  // "$" reads 32 bits
    else if (value > 0x7FFFFFFFLL + (negative ? 1 : 0)) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

std::uint32_t ColourFromText(std::string_view text) {
    for (const NamedColour& c : kNamedColours)
        if (SameName(text, c.Name)) return c.Value;
    const std::optional<std::int64_t> number = ParseNumber(text);
    if (!number) return kColourTextFallback;
    const std::uint32_t value = std::uint32_t(std::int32_t(*number));
    // Accepted: an RGB colour, or one of the system colours named above.
    if (value <= 0x00FFFFFF) return value;
    if (value >= 0x80000000u && value <= kLastSystemColour) return value;
    return kColourTextFallback;
}

std::uint32_t ColourTextToBoard(std::string_view text) {
    return gift::RecordColourToBoard(ColourFromText(text));
}
