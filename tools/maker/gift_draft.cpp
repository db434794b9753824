// tools/maker/gift_draft.cpp — the record fields of a gift in the making, by `make`'s rules.
#include "tools/maker/gift_draft.h"

#include <array>
#include <cstdio>
#include <fstream>

#include "game/colour_text.h"
#include "gift/colour.h"
#include "game/gift_file.h"
#include "gift/ansi.h"
#include "gift/payload.h"
#include "tools/maker/make_options.h"

namespace maker {
namespace {

using gift::layout::NameSize;
using gift::layout::TextSize;

// Converts between what the maker's window shows and what a gift record stores, and carries a
// draft from defaults or an opened gift to the inputs of a save. The text functions look up their
// field in this table by the enum's value, so its rows must stay in TextField's order. What a text
// may hold is settled by the record's own writer and encoder, whose ERecordText becomes a message
// or -1 here.
const std::array<TextFieldInfo, 5> kTextFields = {{
    {TextField::Title, "Title", NameSize - 1, false, &gift::TGiftRecord::Title},
    {TextField::Creator, "Creator", NameSize - 1, false, &gift::TGiftRecord::Creator},
    {TextField::Description, "Description", TextSize - 1, true, &gift::TGiftRecord::Description},
    {TextField::OpeningText, "OpeningText", TextSize - 1, true, &gift::TGiftRecord::OpeningText},
    {TextField::ClosingText, "ClosingText", TextSize - 1, true, &gift::TGiftRecord::ClosingText},
}};

}  // namespace

std::span<const TextFieldInfo> TextFields() { return kTextFields; }

const TextFieldInfo& InfoOf(TextField field) { return kTextFields[std::size_t(field)]; }

std::string StoredText(TextField field, const std::string& typed) {
    return InfoOf(field).Multiline ? WithCrLf(typed) : typed;
}

std::string TypedText(const std::string& stored) {
    // A CR is dropped when an LF follows it, so "a\r\nb" becomes "a\nb"; a lone CR stays.
    std::string out;
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (!(stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n')) out += stored[i];
    return out;
}

// The writer itself decides: a record holding only this text is written, so every rule
// of the field (its room, the characters it takes, no zero character) is the writer's.
std::string TextFieldProblem(TextField field, const std::string& stored) {
    gift::TGiftRecord probe;
    probe.*InfoOf(field).Member = stored;
    try {
        (void)gift::WriteRecord(probe);
    } catch (const gift::ERecordText& e) {
        return e.what();
    }
    return {};
}

long StoredLength(const std::string& stored) {
    try {
        // Counted after conversion because UTF-8 may take several bytes per character: "é" is two
        // bytes in `stored` but counts as 1.
        return long(gift::Utf8ToAnsi(stored, "text").size());
    } catch (const gift::ERecordText&) {
        return -1;
    }
}

std::string BackgroundText(std::uint32_t rgb) {
    char text[16];
    // The mask clears the top byte, which keeps the text at six digits: 0x112233 gives "$332211".
    std::snprintf(text, sizeof text, "$%06X", unsigned(gift::BoardColourToRecord(rgb & 0xFFFFFFu)));
    return text;
}

std::uint32_t BackgroundRgb(const std::string& text) { return ColourTextToBoard(text); }

GiftDraft NewDraft() {
    GiftDraft d;
    d.Record = DefaultMakeOptions().Record;
    return d;
}

bool IsGiftFile(const std::string& path) {
    try {
        // The kind check comes before any read, since opening a FIFO could block. An unreadable
        // file ends in the catch and counts as no gift.
        game::CheckGiftFileKind(path);
        return gift::ParseRecord(gift::ReadRecordTail(path)).IsValid();
    } catch (const std::exception&) {
        return false;
    }
}

GiftDraft DraftFromGift(const std::string& path) {
    std::ifstream file = game::OpenGiftFile(path);
    gift::RecordBuffer bytes{};
    GiftDraft d;
    // Must run before the two reads below, which find the picture and tune through the offsets in
    // d.Record.
    game::ReadGiftRecord(file, bytes, d.Record);
    d.Picture = gift::ReadStretch(file, d.Record.PictureOffset, d.Record.PictureLength);
    d.Tune = game::ReadGiftTune(file, d.Record);
    d.GiftPath = path;
    d.PicturePath = path;
    if (!d.Tune.empty()) d.TunePath = path;
    return d;
}

// The draft is copied, not changed, so it can be saved again. Offsets and lengths carried over
// from an opened gift are stale here; LayOutRecord sets them anew.
GiftInputs InputsOf(const GiftDraft& draft, Bytes player, double createdAt) {
    GiftInputs in;
    in.Player = std::move(player);
    in.Picture = draft.Picture;
    in.Tune = draft.Tune;
    in.Record = draft.Record;
    in.Record.CreatedAt = createdAt;
    return in;
}

bool NamesGiftFile(const std::string& path) {
    constexpr std::string_view kExtension = ".tgift";
    // Without this check the unsigned subtraction below would wrap for a short name.
    if (path.size() < kExtension.size()) return false;
    std::string tail = path.substr(path.size() - kExtension.size());
    // The cast matters because tolower is undefined for negative char values, which UTF-8 bytes
    // can be.
    for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == kExtension;
}

}  // namespace maker
