// tools/maker/record_json.h — a gift record as JSON, for `inspect`.
#pragma once

#include <QJsonObject>
#include <cstdint>

#include "gift/record.h"

namespace maker {

// Every field under its own name (texts as UTF-8, colours as the stored dword), plus
// "board_colour"/"board_rgb" and each font's "colour"/"rgb" in readable form.
QJsonObject RecordToJson(const gift::TGiftRecord& record);

// {"date": "YYYY-MM-DD", "time": "HH:MM:SS.mmm"}, or null when the value holds no date.
QJsonValue CreatedToJson(double createdAt);

// {"offset", "length", "inside_file"}: whether the stretch lies inside a file of that size.
QJsonObject StretchToJson(std::int32_t offset, std::int32_t length, std::int64_t fileSize);

}  // namespace maker
