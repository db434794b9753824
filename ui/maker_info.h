// ui/maker_info.h — who made the player, and where to find them.
//
// The maker's name, addresses, notice line and version live here once: the start window,
// the about box and the order form all show them. The maker and its addresses are
// invented; the web addresses use the reserved ".example" domain so they never lead to
// a real company.
#pragma once

namespace maker {

inline constexpr const char* kName = "Tesselle Software";
inline constexpr const char* kStreet = "12 Mosaic Lane";
inline constexpr const char* kCityLine = "Springfield, ST 00000";
inline constexpr const char* kCountry = "USA";
inline constexpr const char* kWebSite = "www.tesselle.example";
inline constexpr const char* kOnlineShop = "https://www.tesselle.example/order";
inline constexpr const char* kNotice = "Copyright \u00A9 2026 Tesselle Software. All rights reserved.";
inline constexpr const char* kVersion = "v1.0";
inline constexpr const char* kProduct = "Tesselle Gift";
// The about box's comment under the notice line.
inline constexpr const char* kAboutComment =
    "A jigsaw puzzle to play and to give. Every gift carries its own picture, pieces "
    "and message; the full version makes new gifts from your own photos.";

}  // namespace maker
