// ui/kit/maker_info.h — who made the player, and where to find them.
//
// The maker's name, addresses, notice line, version and catalogue live here once: the
// start window, the about box and the order form all show them. The maker and its addresses are
// invented; the web addresses use the reserved ".example" domain so they never lead to
// a real company.
#pragma once

#include "util/version.h"

namespace maker {

inline constexpr const char* kName = "Tesselle Software";
inline constexpr const char* kStreet = "12 Mosaic Lane";
inline constexpr const char* kCityLine = "Springfield, ST 00000";
inline constexpr const char* kCountry = "USA";
inline constexpr const char* kWebSite = "www.tesselle.example";
inline constexpr const char* kOnlineShop = "https://www.tesselle.example/order";
inline constexpr const char* kNotice = "Copyright \u00A9 2026 Tesselle Software. All rights reserved.";
inline constexpr const char* kVersion = TG_VERSION_TEXT;
inline constexpr const char* kProduct = "Tesselle Gift";
// The about box's comment under the notice line.
inline constexpr const char* kAboutComment =
    "A jigsaw puzzle to play and to give: every gift carries its own picture, "
    "pieces and message.";

// An edition of the full product as the order form offers it. A hint is the tool tip,
// with "\n" for its line breaks, followed by "|" and the (empty) status-line text.
struct Edition {
    const char* name;
    int price;  // whole dollars
    const char* hint;
};

// The three editions sold by mail, in the order of the form's check boxes.
inline constexpr Edition kEditions[3] = {
    {"Full-Version on CD-ROM", 29,
     "The full-version on CD-ROM:\nthe player, the gift maker\nand 40 jigsaw sets.|"},
    {"Full-Version on diskettes", 25,
     "The full-version on four\n3.5\" diskettes: the player,\nthe gift maker and\n12 jigsaw sets.|"},
    {"Collector's Edition", 45,
     "The Collector's Edition on\nCD-ROM: the full-version,\n120 jigsaw sets and a\nprinted picture book.|"},
};

// Desktops that can download take this edition in place of the first one; it is sold
// only through the online mall.
inline constexpr Edition kDownloadEdition = {
    "Full-Version by download", 19,
    "The download edition is only\navailable from our secure\nonline mall: please order it\n"
    "with the button marked\n\"Online Mall\".|"};

// The Collector's Edition's hint beside the download edition.
inline constexpr const char* kCollectorsHintBesideDownload =
    "The Collector's Edition on\nCD-ROM: the full-version,\n120 jigsaw sets, a printed\n"
    "picture book and a download\nkey to start at once.|";

// Added to every order, and never left out.
inline constexpr int kShippingAndHandling = 4;

}  // namespace maker
