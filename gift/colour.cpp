// gift/colour.cpp — record colours to board pixels.
#include "gift/colour.h"

#include <array>

namespace gift {
namespace {

// The classic desktop scheme, 0x00RRGGBB, by system colour index.
constexpr std::array<std::uint32_t, SystemColourCount> kSystemColours = {
    0xC0C0C0,  // scroll bar
    0x008080,  // desktop background
    0x000080,  // active caption
    0x808080,  // inactive caption
    0xC0C0C0,  // menu
    0xFFFFFF,  // window
    0x000000,  // window frame
    0x000000,  // menu text
    0x000000,  // window text
    0xFFFFFF,  // caption text
    0xC0C0C0,  // active border
    0xC0C0C0,  // inactive border
    0x808080,  // application workspace
    0x000080,  // highlight
    0xFFFFFF,  // highlighted text
    0xC0C0C0,  // button face
    0x808080,  // button shadow
    0x808080,  // grey text
    0x000000,  // button text
    0xC0C0C0,  // inactive caption text
    0xFFFFFF,  // button highlight
};

}  // namespace

std::uint32_t SystemColourRGB(int index) {
    if (index < 0 || index >= SystemColourCount) return 0;
    return kSystemColours[std::size_t(index)];
}

std::uint32_t RecordColourToBoard(std::uint32_t dword) {
    if (IsSystemColour(dword)) return SystemColourRGB(int(dword & 0xFFu));
    return BoardColourToRecord(dword & 0x00FFFFFFu);  // the swap of red and blue is its own inverse
}

}  // namespace gift
