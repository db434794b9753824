// gift/record.h — the gift record: the fixed 3407-byte trailer of every gift file.
//
// A gift file is the player executable followed by a JPEG picture, an optional Standard
// MIDI tune and this record, which is always the last 3407 bytes of the file. The record
// says where the picture and the tune lie, how the picture is cut, and which texts,
// colours and fonts the player shows around the puzzle.
//
// Reading is forgiving by design: only RecordSize = 3407 makes a record valid; nothing
// else is checked. Counted strings take at most their capacity whatever the length byte
// says (the bytes behind the characters are undefined and ignored), zero-terminated texts
// end at the first zero byte or at the end of their field. Texts are Windows ANSI in the
// file and UTF-8 here, converted once on reading and once on writing.
//
// Writing (for the gift maker) is strict: a text that does not fit its field, or holds a
// character with no Windows ANSI form, is refused with an ERecordText naming the field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <stdexcept>
#include <string>

namespace gift {

// Size of the record in bytes, and the only value of RecordSize that makes it valid.
inline constexpr std::size_t RecordBytes = 3407;

// The record exactly as it lies in the file (zero-filled where the file gave nothing).
using RecordBuffer = std::array<std::uint8_t, RecordBytes>;

// Byte offsets of the fields inside the record, and their sizes.
namespace layout {
inline constexpr std::size_t RecordSize = 0;
inline constexpr std::size_t PictureOffset = 2;
inline constexpr std::size_t PictureLength = 6;
inline constexpr std::size_t TuneOffset = 10;
inline constexpr std::size_t TuneLength = 14;
inline constexpr std::size_t CreatorVersion = 18;     // counted, 16 bytes (15 characters)
inline constexpr std::size_t CreatedAt = 34;          // double
inline constexpr std::size_t Title = 42;              // counted, 65 bytes (64 characters)
inline constexpr std::size_t Creator = 107;           // counted, 65 bytes
inline constexpr std::size_t Description = 172;       // zero-terminated, 1025 bytes
inline constexpr std::size_t BoardColour = 1197;
inline constexpr std::size_t PieceCount = 1201;
inline constexpr std::size_t Irregularity = 1203;
inline constexpr std::size_t Seed = 1205;
inline constexpr std::size_t OpeningText = 1209;      // zero-terminated, 1025 bytes
inline constexpr std::size_t ClosingText = 2234;      // zero-terminated, 1025 bytes
inline constexpr std::size_t OpeningFont = 3259;      // font description, 41 bytes
inline constexpr std::size_t ClosingFont = 3300;
inline constexpr std::size_t OpeningBackground = 3341;  // counted, 33 bytes (32 characters)
inline constexpr std::size_t ClosingBackground = 3374;

inline constexpr std::size_t CreatorVersionSize = 16;
inline constexpr std::size_t NameSize = 65;           // Title, Creator
inline constexpr std::size_t TextSize = 1025;         // Description, OpeningText, ClosingText
inline constexpr std::size_t FontSize = 41;
inline constexpr std::size_t BackgroundSize = 33;

// Inside a font description.
inline constexpr std::size_t FontColour = 0;
inline constexpr std::size_t FontHeight = 4;
inline constexpr std::size_t FontPitch = 6;
inline constexpr std::size_t FontReserved = 7;
inline constexpr std::size_t FontStyle = 8;
inline constexpr std::size_t FontName = 9;            // counted, 32 bytes (31 characters)
inline constexpr std::size_t FontNameSize = 32;
}  // namespace layout

// Font style bits.
inline constexpr std::uint8_t StyleBold = 1;
inline constexpr std::uint8_t StyleItalic = 2;
inline constexpr std::uint8_t StyleUnderline = 4;
inline constexpr std::uint8_t StyleStrikeOut = 8;

// Font pitch values.
inline constexpr std::uint8_t PitchDefault = 0;
inline constexpr std::uint8_t PitchVariable = 1;
inline constexpr std::uint8_t PitchFixed = 2;

struct TFontDescription {
    std::uint32_t Colour = 0;   // dword colour (see gift/colour.h)
    std::int16_t Height = 0;    // negative = character height in pixels, positive = cell height
    std::uint8_t Pitch = 0;     // PitchDefault, PitchVariable, PitchFixed
    std::uint8_t Reserved = 0;  // kept for the maker; the player does not read it
    std::uint8_t Style = 0;     // StyleBold | StyleItalic | StyleUnderline | StyleStrikeOut
    std::string Name;           // typeface name, UTF-8
    bool operator==(const TFontDescription&) const = default;
};

// Every field of the record, texts in UTF-8. A default-constructed record is the zero
// record (RecordSize 0: not valid).
struct TGiftRecord {
    std::uint16_t RecordSize = 0;
    std::int32_t PictureOffset = 0;
    std::int32_t PictureLength = 0;
    std::int32_t TuneOffset = 0;
    std::int32_t TuneLength = 0;   // 0 or negative: no tune
    std::string CreatorVersion;
    double CreatedAt = 0.0;        // days; 1.0 = 1 January of year 1, 00:00 (gift/created_at.h)
    std::string Title;
    std::string Creator;
    std::string Description;
    std::uint32_t BoardColour = 0;  // dword colour
    std::uint16_t PieceCount = 0;
    std::uint16_t Irregularity = 0;
    std::uint32_t Seed = 0;
    std::string OpeningText;
    std::string ClosingText;
    TFontDescription OpeningFont;
    TFontDescription ClosingFont;
    std::string OpeningBackground;  // colour name ("clWindow") or number ("255", "$0000FF")
    std::string ClosingBackground;

    bool IsValid() const { return RecordSize == RecordBytes; }
    bool HasTune() const { return TuneLength > 0; }
    bool operator==(const TGiftRecord&) const = default;
};

// A text the writer cannot store: too long for its field, not valid UTF-8, or holding a
// character that Windows ANSI cannot express. The message names the field.
struct ERecordText : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The file could not be opened or read. The message names the file and the reason.
struct EGiftFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The message the player shows for a record whose RecordSize is not 3407.
inline constexpr const char* DamagedGiftMessage =
    "This jigsaw gift file is damaged and cannot be opened";

// Decodes every field of a record buffer. Never fails: any bytes give some record.
TGiftRecord ParseRecord(const RecordBuffer& bytes);

// Encodes a record; bytes behind counted and zero-terminated texts are zero. Throws
// ERecordText for a text that does not fit.
RecordBuffer WriteRecord(const TGiftRecord& record);

// The last 3407 bytes of a file's contents; all zeros when the file is shorter.
RecordBuffer RecordTail(std::span<const std::uint8_t> fileBytes);

// Seeks to end - 3407 and reads the record; all zeros when the stream is shorter.
RecordBuffer ReadRecordTail(std::istream& file);

// Opens the file read-only and reads its record. Throws EGiftFile when it cannot be opened.
RecordBuffer ReadRecordTail(const std::string& path);

}  // namespace gift
