// tools/maker/piece_report.h — the gift built as the player builds it, and its piece set
// added to the inspection's JSON.
#pragma once

#include <QJsonObject>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/move.h"
#include "game/gift_file.h"
#include "game/quiet_host.h"
#include "tools/maker/report_options.h"

namespace maker {

// A gift read, decoded and cut at 100 % through the player's own loading functions.
struct BuiltGift {
    QuietHost Host;
    TMove Pieces{Host};
    game::TGift Gift;
    std::vector<std::uint8_t> CutMap;  // as the cut left it
};

// Builds the gift as the player would; throws what the player's loading throws, with the
// player's message, for a gift it cannot play.
std::unique_ptr<BuiltGift> BuildAsThePlayer(const std::string& giftPath);

// Adds the grid, the pieces and, when asked, the scattered layout to `out` (cutting again
// at the asked piece size first); writes the dumps and renders the options name.
void AddPiecesToInspection(const InspectOptions& opts, const std::string& giftPath,
                           BuiltGift& built, QJsonObject& out);

}  // namespace maker
