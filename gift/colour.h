// gift/colour.h — the record's dword colours, converted once to board pixels 0x00RRGGBB.
//
// A value below 0x80000000 is an RGB colour 0x00BBGGRR (red in the low byte). A value with
// the top bit set names a system colour whose index is in the low byte (0x80000008 is the
// window-text colour).
#pragma once

#include <cstdint>

namespace gift {

inline constexpr std::uint32_t SystemColourFlag = 0x80000000u;

// System colour indexes, as the record stores them in the low byte.
enum SystemColourIndex : int {
    ColourScrollBar = 0, ColourBackground = 1, ColourActiveCaption = 2,
    ColourInactiveCaption = 3, ColourMenu = 4, ColourWindow = 5, ColourWindowFrame = 6,
    ColourMenuText = 7, ColourWindowText = 8, ColourCaptionText = 9, ColourActiveBorder = 10,
    ColourInactiveBorder = 11, ColourAppWorkspace = 12, ColourHighlight = 13,
    ColourHighlightText = 14, ColourBtnFace = 15, ColourBtnShadow = 16, ColourGrayText = 17,
    ColourBtnText = 18, ColourInactiveCaptionText = 19, ColourBtnHighlight = 20,
    SystemColourCount = 21
};

constexpr bool IsSystemColour(std::uint32_t dword) { return (dword & SystemColourFlag) != 0; }

// The classic desktop scheme as 0x00RRGGBB; an index with no colour gives black.
std::uint32_t SystemColourRGB(int index);

// 0x00BBGGRR or a system colour -> 0x00RRGGBB.
std::uint32_t RecordColourToBoard(std::uint32_t dword);

// 0x00RRGGBB -> the record's 0x00BBGGRR.
constexpr std::uint32_t BoardColourToRecord(std::uint32_t rgb) {
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

}  // namespace gift
