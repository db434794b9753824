// tools/maker/field_options.h — the maker's text forms of record colours, fonts and times.
//
// Colours: "#RRGGBB" (an RGB colour) or "system:N" (system colour number N, 0..255).
// Fonts: comma-separated settings, each optional: "name=Arial,height=-13,style=bold+italic,
//        pitch=variable,colour=#000080". Settings not given keep the font's current value.
// Times: "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (a "T" may stand for the
//        space).
#pragma once

#include <cstdint>
#include <string>

#include "gift/record.h"

namespace maker {

std::uint32_t ParseColourOption(const std::string& text, const std::string& option);
void ParseFontOption(const std::string& text, const std::string& option, gift::TFontDescription& font);
double ParseTimeOption(const std::string& text, const std::string& option);

// The record's dword colour in the same text form ("#RRGGBB" or "system:N").
std::string ColourText(std::uint32_t dword);

}  // namespace maker
