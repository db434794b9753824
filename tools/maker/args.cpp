// tools/maker/args.cpp — option values and numbers, with messages that name the option.
#include "tools/maker/args.h"

#include <cerrno>
#include <cstdlib>

namespace maker {

// Turns option text into values and reports bad input as EUsage with the option's name. An
// option's value is whatever argument comes next, even one that looks like another option.
const std::string& ArgCursor::Value(const std::string& name) {
    if (AtEnd()) throw EUsage("option " + name + " needs a value");
    return Take();
}

std::int64_t ParseInteger(const std::string& text, const std::string& option, std::int64_t low,
                          std::int64_t high, bool allowHex) {
    const bool hex = allowHex && (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0);
    const std::string digits = hex ? text.substr(2) : text;
    const std::string allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    const bool negative = !hex && !digits.empty() && digits[0] == '-';
    const std::string body = negative ? digits.substr(1) : digits;
    // Checked before strtoll, which would accept leading blanks, a plus sign or trailing text. A
    // lone "-" leaves an empty body, and 18 decimal digits stay below 10^18, so neither that
    // conversion nor the negation overflows.
    if (body.empty() || body.find_first_not_of(allowed) != std::string::npos || body.size() > 18)
        throw EUsage(option + ": \"" + text + "\" is not a whole number");
    const std::int64_t magnitude = std::strtoll(body.c_str(), nullptr, hex ? 16 : 10);
    const std::int64_t v = negative ? -magnitude : magnitude;
    if (v < low || v > high)
        throw EUsage(option + ": " + text + " is out of range (" + std::to_string(low) + " to " +
                     std::to_string(high) + ")");
    return v;
}

}  // namespace maker
