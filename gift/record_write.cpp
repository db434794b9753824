// gift/record_write.cpp — encodes a gift record for the maker, refusing texts that do not fit.
#include <algorithm>
#include <string_view>

#include "gift/ansi.h"
#include "gift/bytes.h"
#include "gift/record.h"

namespace gift {
namespace {

using namespace bytes;

// Both numbers count characters after conversion to ANSI, without the length byte or terminator: a
// 65-character Title gives "Title is too long: 65 characters, at most 64 fit".
std::string TooLong(std::string_view what, std::size_t have, std::size_t room) {
    return std::string(what) + " is too long: " + std::to_string(have) +
           " characters, at most " + std::to_string(room) + " fit";
}

// The buffer starts zeroed, so the bytes behind the characters stay zero.
void PutCounted(RecordBuffer& r, std::size_t at, std::size_t fieldSize, const std::string& text,
                std::string_view what) {
    // Conversion comes first because the field's room is measured in ANSI bytes: an é takes two
    // bytes in UTF-8 but one in the record.
    const std::string ansi = Utf8ToAnsi(text, what);
    if (ansi.size() > fieldSize - 1) throw ERecordText(TooLong(what, ansi.size(), fieldSize - 1));
    // The check above keeps the length within one byte, as the largest counted field here holds 64
    // characters. A zero character inside the text is kept, since the length marks the end.
    r[at] = static_cast<std::uint8_t>(ansi.size());
    std::copy(ansi.begin(), ansi.end(), r.begin() + std::ptrdiff_t(at + 1));
}

// At most fieldSize - 1 characters, so that the terminator always fits.
void PutZeroTerminated(RecordBuffer& r, std::size_t at, std::size_t fieldSize,
                       const std::string& text, std::string_view what) {
    const std::string ansi = Utf8ToAnsi(text, what);
    // ZeroTerminated stops at the first zero byte when reading, so anything behind an embedded one
    // would be lost.
    if (ansi.find('\0') != std::string::npos)
        throw ERecordText(std::string(what) + ": the text holds a zero character, which would end it");
    if (ansi.size() > fieldSize - 1) throw ERecordText(TooLong(what, ansi.size(), fieldSize - 1));
    std::copy(ansi.begin(), ansi.end(), r.begin() + std::ptrdiff_t(at));
}

// Writes the same layout that Font decodes in record_read.cpp. Only the typeface name can be
// refused, and the error then names it as, for example, "OpeningFont name".
void PutFont(RecordBuffer& r, std::size_t at, const TFontDescription& f, std::string_view what) {
    StoreU32(&r[at + layout::FontColour], f.Colour);
    // The cast keeps the sign bits: -16 is stored as 0xFFF0 and reads back as -16.
    StoreU16(&r[at + layout::FontHeight], static_cast<std::uint16_t>(f.Height));
    r[at + layout::FontPitch] = f.Pitch;
    r[at + layout::FontReserved] = f.Reserved;
    r[at + layout::FontStyle] = f.Style;
    PutCounted(r, at + layout::FontName, layout::FontNameSize, f.Name,
               std::string(what) + " name");
}

}  // namespace

// The texts are checked in the order they are written, so the first one that does not fit is the
// one reported. The buffer is local, so a throw leaves the caller with no half-written record.
RecordBuffer WriteRecord(const TGiftRecord& g) {
    using namespace layout;
    RecordBuffer r{};
    // Bare names are the offsets from layout, while those behind g. are the values. The size is
    // stored as given: a default-constructed record writes 0 and reads back as not valid.
    StoreU16(&r[RecordSize], g.RecordSize);
    StoreU32(&r[PictureOffset], static_cast<std::uint32_t>(g.PictureOffset));
    StoreU32(&r[PictureLength], static_cast<std::uint32_t>(g.PictureLength));
    StoreU32(&r[TuneOffset], static_cast<std::uint32_t>(g.TuneOffset));
    StoreU32(&r[TuneLength], static_cast<std::uint32_t>(g.TuneLength));
    PutCounted(r, CreatorVersion, CreatorVersionSize, g.CreatorVersion, "CreatorVersion");
    StoreDouble(&r[CreatedAt], g.CreatedAt);
    PutCounted(r, Title, NameSize, g.Title, "Title");
    PutCounted(r, Creator, NameSize, g.Creator, "Creator");
    PutZeroTerminated(r, Description, TextSize, g.Description, "Description");
    StoreU32(&r[BoardColour], g.BoardColour);
    StoreU16(&r[PieceCount], g.PieceCount);
    StoreU16(&r[Irregularity], g.Irregularity);
    StoreU32(&r[Seed], g.Seed);
    PutZeroTerminated(r, OpeningText, TextSize, g.OpeningText, "OpeningText");
    PutZeroTerminated(r, ClosingText, TextSize, g.ClosingText, "ClosingText");
    PutFont(r, OpeningFont, g.OpeningFont, "OpeningFont");
    PutFont(r, ClosingFont, g.ClosingFont, "ClosingFont");
    PutCounted(r, OpeningBackground, BackgroundSize, g.OpeningBackground, "OpeningBackground");
    PutCounted(r, ClosingBackground, BackgroundSize, g.ClosingBackground, "ClosingBackground");
    return r;
}

}  // namespace gift
