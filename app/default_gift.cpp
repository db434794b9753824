// app/default_gift.cpp — choosing between the program's own gift and the installed sample.
#include "app/default_gift.h"

#include <filesystem>
#include <system_error>

#include "game/own_file.h"
#include "gift/record.h"

namespace {

bool CarriesGift(const std::string& path) {
    try {
        return gift::ParseRecord(gift::ReadRecordTail(path)).IsValid();
    } catch (const gift::EGiftFile&) {
        return false;
    }
}

}  // namespace

std::string GiftToPlay(const std::string& named, const std::string& ownPath) {
    if (!named.empty()) return named;
    if (CarriesGift(ownPath)) return {};
    const std::filesystem::path sample = std::filesystem::path(ownPath).parent_path().parent_path() /
                                         "share" / "tesselle-gift" / "sample.tgift";
    std::error_code error;
    if (!std::filesystem::is_regular_file(sample, error)) return {};
    return sample.string();
}

std::string GiftToPlay(const std::string& named) {
    if (!named.empty()) return named;
    try {
        return GiftToPlay(named, OwnExecutablePath());
    } catch (const gift::EGiftFile&) {
        return {};  // the load reports that the program's own file cannot be found
    }
}
