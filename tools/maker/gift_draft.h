// tools/maker/gift_draft.h — a gift being made in the maker's window: its picture and tune
// as they will be stored, and every record field, with the rules of `make` for each.
//
// Plain C++: the window's document holds one draft and changes it through these calls,
// and the tests compare what a draft writes with what `make` writes for the same options.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "gift/record.h"
#include "tools/maker/gift_maker.h"

namespace maker {

// The record's texts the window edits, each with its field and the room it has.
enum class TextField { Title, Creator, Description, OpeningText, ClosingText };

struct TextFieldInfo {
    TextField Field;
    const char* RecordName;     // as the record's messages name it: "Title"
    std::size_t MaxCharacters;  // what `make` lets through: 64 or 1024
    bool Multiline;             // line breaks allowed (stored as CR LF)
    std::string gift::TGiftRecord::*Member;
};

std::span<const TextFieldInfo> TextFields();
const TextFieldInfo& InfoOf(TextField field);

// The record's form of what the user typed: line breaks as CR LF where the field has
// lines, as `make` stores its --description, --opening-text and --closing-text.
std::string StoredText(TextField field, const std::string& typed);

// What the user sees again of a stored text: CR LF as one line break.
std::string TypedText(const std::string& stored);

// The record writer's refusal of this stored text ("Title is too long: 65 characters,
// at most 64 fit", "Title: the character ... has no Windows ANSI form"); empty when
// it fits. The same check `make` makes when it writes the record.
std::string TextFieldProblem(TextField field, const std::string& stored);

// How long the stored text is in the record's characters (Windows ANSI), or -1 when it
// has a character the record cannot hold.
long StoredLength(const std::string& stored);

// The colour text of a memo background for an RGB colour ("$BBGGRR", as the player reads
// it), and the colour the player shows for a background text, 0x00RRGGBB.
std::string BackgroundText(std::uint32_t rgb);
std::uint32_t BackgroundRgb(const std::string& text);

struct GiftDraft {
    std::string PicturePath;  // where the picture was read from (never written over)
    std::string TunePath;     // where the tune was read from, empty without one
    std::string GiftPath;     // the gift it was opened from or last saved as
    Bytes Picture;            // the JPEG exactly as it will be stored
    Bytes Tune;               // the Standard MIDI File, empty without a tune
    gift::TGiftRecord Record; // every field but the offsets and lengths
};

// A draft with `make`'s defaults (a fresh random seed) and no picture yet.
GiftDraft NewDraft();

// True when the file ends in a valid gift record: it opens as a gift, not as a picture.
bool IsGiftFile(const std::string& path);

// The picture, tune and every field of a gift file, self-contained or not, read through
// the player's own reading (its messages for a damaged gift).
GiftDraft DraftFromGift(const std::string& path);

// The inputs a save writes: `player` empty for a gift file (.tgift). The creation time
// becomes `createdAt`.
GiftInputs InputsOf(const GiftDraft& draft, Bytes player, double createdAt);

// True when a name asks for a gift file rather than a self-contained gift.
bool NamesGiftFile(const std::string& path);

}  // namespace maker
