// gift/ansi.cpp — code page 1252 <-> UTF-8 for the record's texts.
#include "gift/ansi.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "gift/record.h"

namespace gift {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes at most are enough here: the largest code point its caller can pass is 0x2122, from
// kHigh. For example 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The byte for a code point, or -1 when code page 1252 has none.
int AnsiByte(char32_t c) {
    // U+0080 to U+009F are held back from this shortcut, because bytes 0x80 to 0x9F mostly mean
    // other characters. Only those listed in kHigh, such as U+0081, are found below; U+0080 gives
    // -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return int(0x80 + i);
    return -1;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns -1 for a malformed sequence.
long NextCodePoint(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    // Leads 0x80 to 0xC1 get -1, being continuation bytes or starts of overlong forms. Leads above
    // 0xF4 fall into the two-byte case, so the next line must turn them away itself.
    int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || lead > 0xF4) return -1;
    // Keeps the lead's payload bits: mask 0x1F, 0x0F or 0x07 for one, two or three further bytes.
    long c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return -1;
        const auto b = static_cast<unsigned char>(s[i++]);
        if ((b & 0xC0) != 0x80) return -1;
        c = (c << 6) | (b & 0x3F);
    }
    // The smallest value each length may carry. E0 80 80 decodes to 0, below 0x800, and is refused
    // as overlong; surrogates are refused too.
    const long least[] = {0, 0x80, 0x800, 0x10000};
    if (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
    return c;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (char ch : ansi) {
        // Where char is signed, bytes from 0x80 up would be negative and miss the table range.
        const auto b = static_cast<unsigned char>(ch);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char32_t(b));
    }
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8, std::string_view what) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // Start of this sequence, kept because NextCodePoint moves i; both messages need it.
        const std::size_t at = i;
        const long c = NextCodePoint(utf8, i);
        if (c < 0)
            throw ERecordText(std::string(what) + ": the text is not valid UTF-8 (at byte " +
                              std::to_string(at) + ")");
        const int b = AnsiByte(char32_t(c));
        if (b < 0) {
            // The longest text, U+10FFFF, takes nine bytes with its terminator.
            char code[16];
            std::snprintf(code, sizeof code, "U+%04lX", c);
            throw ERecordText(std::string(what) + ": the character \"" +
                              std::string(utf8.substr(at, i - at)) + "\" (" + code +
                              ") has no Windows ANSI form");
        }
        out += char(b);
    }
    return out;
}

}  // namespace gift
