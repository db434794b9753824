// tools/maker/record_json.cpp — record fields to JSON values.
#include "tools/maker/record_json.h"

#include <QJsonValue>
#include <cmath>
#include <cstdio>

#include "gift/colour.h"
#include "gift/created_at.h"
#include "tools/maker/field_options.h"

namespace maker {
namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// The padding keeps leading zeros, so a board colour of 0xFF is written as "#0000FF".
QString Rgb(std::uint32_t dword) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", unsigned(gift::RecordColourToBoard(dword)));
    return text;
}

QJsonObject FontToJson(const gift::TFontDescription& f) {
    QJsonObject o;
    // QJsonValue has no constructor for unsigned 32-bit numbers; qint64 holds every such value
    // exactly.
    o["Colour"] = qint64(f.Colour);
    o["colour"] = Text(ColourText(f.Colour));
    o["rgb"] = Rgb(f.Colour);
    o["Height"] = f.Height;
    o["Pitch"] = f.Pitch;
    o["Reserved"] = f.Reserved;
    // The raw number stays beside the four flags decoded from it, so bits that none of them covers
    // still show in the output.
    o["Style"] = f.Style;
    o["bold"] = (f.Style & gift::StyleBold) != 0;
    o["italic"] = (f.Style & gift::StyleItalic) != 0;
    o["underline"] = (f.Style & gift::StyleUnderline) != 0;
    o["strikeout"] = (f.Style & gift::StyleStrikeOut) != 0;
    o["Name"] = Text(f.Name);
    return o;
}

}  // namespace

// Offsets, lengths and counts go out exactly as the record holds them, without a range check.
// StretchToJson is the function that judges an offset and length against the file size.
QJsonObject RecordToJson(const gift::TGiftRecord& g) {
    QJsonObject o;
    o["RecordSize"] = g.RecordSize;
    o["PictureOffset"] = g.PictureOffset;
    o["PictureLength"] = g.PictureLength;
    o["TuneOffset"] = g.TuneOffset;
    o["TuneLength"] = g.TuneLength;
    o["CreatorVersion"] = Text(g.CreatorVersion);
    // JSON has no NaN or infinity: a damaged record's value goes out as null.
    o["CreatedAt"] = std::isfinite(g.CreatedAt) ? QJsonValue(g.CreatedAt) : QJsonValue();
    o["Title"] = Text(g.Title);
    o["Creator"] = Text(g.Creator);
    o["Description"] = Text(g.Description);
    o["BoardColour"] = qint64(g.BoardColour);
    o["board_colour"] = Text(ColourText(g.BoardColour));
    o["board_rgb"] = Rgb(g.BoardColour);
    o["PieceCount"] = g.PieceCount;
    o["Irregularity"] = g.Irregularity;
    o["Seed"] = qint64(g.Seed);
    char seed[16];
    // The prefix, eight digits and the final zero take 11 of the 16 chars; a seed of 255 becomes
    // "0x000000FF".
    std::snprintf(seed, sizeof seed, "0x%08X", unsigned(g.Seed));
    o["seed_hex"] = seed;
    o["OpeningText"] = Text(g.OpeningText);
    o["ClosingText"] = Text(g.ClosingText);
    o["OpeningFont"] = FontToJson(g.OpeningFont);
    o["ClosingFont"] = FontToJson(g.ClosingFont);
    o["OpeningBackground"] = Text(g.OpeningBackground);
    o["ClosingBackground"] = Text(g.ClosingBackground);
    return o;
}

QJsonValue CreatedToJson(double createdAt) {
    // A value that cannot be decoded becomes JSON null, so a reader of the output must expect
    // either null or an object.
    const auto t = gift::DecodeCreatedAt(createdAt);
    if (!t) return QJsonValue();
    char date[32], time[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", t->Year, t->Month, t->Day);
    // Zero padding keeps the fields at fixed places: 9 h 5 min 3 s and 7 ms gives "09:05:03.007".
    std::snprintf(time, sizeof time, "%02d:%02d:%02d.%03d", t->Hour, t->Minute, t->Second,
                  t->Millisecond);
    return QJsonObject{{"date", date}, {"time", time}};
}

QJsonObject StretchToJson(std::int32_t offset, std::int32_t length, std::int64_t fileSize) {
    // The sum is made in 64 bits: offset and length of 2000000000 each add up to 4000000000, which
    // a 32-bit sum could not hold. An empty stretch right at the end, such as offset 500 and
    // length 0 in a 500-byte file, counts as inside.
    const bool inside = offset >= 0 && length >= 0 && std::int64_t(offset) + length <= fileSize;
    return {{"offset", offset}, {"length", length}, {"inside_file", inside}};
}

}  // namespace maker
