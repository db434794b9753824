// tools/maker/piece_report.h — the piece set of a gift, added to the inspection's JSON.
#pragma once

#include <QJsonObject>
#include <string>

#include "tools/maker/report_options.h"

// Cuts the gift's picture as the player does and adds the grid, the pieces and, when asked,
// the scattered layout to `out`; writes the dumps and renders the options name.
void AddPiecesToInspection(const maker::InspectOptions& opts, const std::string& giftPath,
                           QJsonObject& out);
