// gift/printable.cpp — control characters and stray bytes shown as escapes.
#include "gift/printable.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace gift {
namespace {

void AppendHex(std::string& out, const char* form, unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, form, value);
    out += buffer;
}

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t SequenceLength(std::string_view s) {
    const auto byte = [&](std::size_t i) { return std::uint8_t(s[i]); };
    const std::uint8_t b = byte(0);
    std::size_t n = 0;
    std::uint32_t min = 0;
    // C0 and C1 could only start overlong forms, and F5 upwards would pass U+10FFFF, so none of
    // them is accepted as a lead byte.
    if (b >= 0xC2 && b <= 0xDF) n = 2, min = 0x80;
    else if (b >= 0xE0 && b <= 0xEF) n = 3, min = 0x800;
    else if (b >= 0xF0 && b <= 0xF4) n = 4, min = 0x10000;
    else return 0;
    // Must come before the loop: a sequence cut off by the end of the text would otherwise be read
    // past its end.
    if (s.size() < n) return 0;
    // Keeps the lead byte's payload bits: E2 82 AC gives n = 3, mask 0x0F and 2, then 0x82, then
    // 0x20AC.
    std::uint32_t cp = b & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    // The minimum refuses overlong forms: E0 80 80 decodes to 0, below 0x800. Surrogates are
    // refused too.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::uint8_t b = std::uint8_t(text[0]);
        if (b < 0x20 || b == 0x7F) {
            AppendHex(out, "\\x%02X", b);
            text.remove_prefix(1);
        } else if (b < 0x80) {
            out += char(b);
            text.remove_prefix(1);
        } else if (const std::size_t n = SequenceLength(text); n == 0) {
            // Drops one byte only, so a valid character right behind a stray byte is still
            // recognised.
            AppendHex(out, "\\x%02X", b);
            text.remove_prefix(1);
        } else if (n == 2 && b == 0xC2 && std::uint8_t(text[1]) < 0xA0) {
            // Lead C2 contributes 0x80, so the second byte equals the code point: C2 85 is U+0085.
            AppendHex(out, "\\u%04X", std::uint8_t(text[1]));  // C1 controls: U+0080..U+009F
            text.remove_prefix(2);
        } else {
            out.append(text.substr(0, n));
            text.remove_prefix(n);
        }
    }
    return out;
}

std::string ForTerminal(std::string_view text, int fd) {
    return ::isatty(fd) ? Printable(text) : std::string(text);
}

}  // namespace gift
