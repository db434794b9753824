// tests/gift/record_test.cpp — reading the gift record: the sample puzzle's record built
// byte by byte, the record at the end of a file, and the forgiving rules for texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "gift/colour.h"
#include "gift/payload.h"
#include "gift/printable.h"
#include "gift/record.h"

namespace {

using gift::RecordBuffer;

// Writes in ascending positions, so callers list numbers low byte first: 0x4F, 0x0D is 0x0D4F =
// 3407.
void Put(RecordBuffer& r, std::size_t at, std::initializer_list<int> bytes) {
    for (int b : bytes) r.at(at++) = static_cast<std::uint8_t>(b);
}
// Copies no terminating zero, so the byte behind the text keeps its old value. Zero-terminated
// fields need theirs written separately.
void PutText(RecordBuffer& r, std::size_t at, const char* text) {
    std::memcpy(&r.at(at), text, std::strlen(text));
}
// The length byte comes first and the characters start one byte later, so a field of n bytes holds
// at most n - 1 characters.
void PutCounted(RecordBuffer& r, std::size_t at, const char* text) {
    r.at(at) = static_cast<std::uint8_t>(std::strlen(text));
    PutText(r, at + 1, text);
}

// The nine bytes before the name hold the colour 0x80000008, the height F5 FF, which is -11 as a
// signed 16-bit number, and zeros for pitch and style. With a 32-byte name field a font takes 41
// bytes, hence 3259 and 3300.
void PutSampleFont(RecordBuffer& r, std::size_t at) {
    Put(r, at, {0x08, 0x00, 0x00, 0x80, 0xF5, 0xFF, 0x00, 0x00, 0x00});
    PutCounted(r, at + 9, "MS Sans Serif");
}

// The sample puzzle's record as its maker wrote it, with the maker's leftover memory
// (0xFF and stray characters) behind every counted text.
RecordBuffer SampleRecord() {
    // Filling with 0xFF first means that a parser reading past a text's length or terminator picks
    // up visible garbage instead of harmless zeros.
    RecordBuffer r;
    r.fill(0xFF);
    Put(r, 0, {0x4F, 0x0D});
    Put(r, 2, {0x70, 0x64, 0x08, 0x00});
    Put(r, 6, {0xA7, 0x7A, 0x00, 0x00});
    Put(r, 10, {0x17, 0xDF, 0x08, 0x00});
    Put(r, 14, {0xC7, 0x16, 0x00, 0x00});
    PutCounted(r, 18, "v3.1");
    // The eight bytes of a double, low byte first: the same value as the bit pattern
    // 0x41264B31F746BD4C, about 730520.98.
    Put(r, 34, {0x4C, 0xBD, 0x46, 0xF7, 0x31, 0x4B, 0x26, 0x41});
    PutCounted(r, 42, "A cat called Chelsea, asleep!!!!");   // 32 characters
    // 42 is the length byte and 32 characters follow, so this lands directly behind the title and
    // must not show up in it.
    PutText(r, 42 + 33, "stray");
    PutCounted(r, 107, "Stefan, with a camera in 197");      // 28 characters
    PutText(r, 172, "A quiet afternoon.\r\nNothing moves.");
    r[172 + 34] = 0;
    Put(r, 1197, {0x80, 0x00, 0x80, 0x00});
    // Three numbers in a row: 0x0024 = 36 pieces, irregularity 5, and the four-byte seed
    // 0xA55959C5.
    Put(r, 1201, {0x24, 0x00, 0x05, 0x00, 0xC5, 0x59, 0x59, 0xA5});
    PutText(r, 1209, "Welcome");
    r[1209 + 7] = 0;
    PutText(r, 2234, "Goodbye");
    r[2234 + 7] = 0;
    PutSampleFont(r, 3259);
    PutSampleFont(r, 3300);
    PutCounted(r, 3341, "clWindow");
    PutCounted(r, 3374, "clWindow");
    return r;
}

TEST(GiftRecord, SampleRecordReadsEveryField) {
    const gift::TGiftRecord g = gift::ParseRecord(SampleRecord());
    EXPECT_TRUE(g.IsValid());
    EXPECT_EQ(g.RecordSize, 3407);
    EXPECT_EQ(g.PictureOffset, 550000);
    EXPECT_EQ(g.PictureLength, 31399);
    // The tune follows the picture without a gap: 550000 + 31399 = 581399.
    EXPECT_EQ(g.TuneOffset, 581399);
    EXPECT_EQ(g.TuneLength, 5831);
    EXPECT_TRUE(g.HasTune());
    EXPECT_EQ(g.CreatorVersion, "v3.1");
    EXPECT_NEAR(g.CreatedAt, 730520.98296, 1e-5);
    EXPECT_EQ(g.Title, "A cat called Chelsea, asleep!!!!");
    EXPECT_EQ(g.Creator, "Stefan, with a camera in 197");
    EXPECT_EQ(g.Description, "A quiet afternoon.\r\nNothing moves.");
    EXPECT_EQ(g.BoardColour, 0x00800080u);
    EXPECT_EQ(g.PieceCount, 36);
    EXPECT_EQ(g.Irregularity, 5);
    EXPECT_EQ(g.Seed, 0xA55959C5u);
    EXPECT_EQ(g.OpeningText, "Welcome");
    EXPECT_EQ(g.ClosingText, "Goodbye");
    for (const gift::TFontDescription* f : {&g.OpeningFont, &g.ClosingFont}) {
        EXPECT_EQ(f->Colour, 0x80000008u);
        EXPECT_EQ(f->Height, -11);
        EXPECT_EQ(f->Pitch, gift::PitchDefault);
        EXPECT_EQ(f->Style, 0);
        EXPECT_EQ(f->Name, "MS Sans Serif");
    }
    EXPECT_EQ(g.OpeningBackground, "clWindow");
    EXPECT_EQ(g.ClosingBackground, "clWindow");
}

TEST(GiftRecord, OnlyRecordSizeDecidesValidity) {
    RecordBuffer r;
    r.fill(0xA5);  // every other field garbage
    Put(r, 0, {0x4F, 0x0D});
    EXPECT_TRUE(gift::ParseRecord(r).IsValid());
    // The right bytes in swapped order, a size one too small (3406), and zero, which is what an
    // all-zero record gives.
    const std::pair<int, int> wrongSizes[] = {{0x0D, 0x4F}, {0x4E, 0x0D}, {0x00, 0x00}};
    for (auto [low, high] : wrongSizes) {
        Put(r, 0, {low, high});
        EXPECT_FALSE(gift::ParseRecord(r).IsValid()) << gift::ParseRecord(r).RecordSize;
    }
}

TEST(GiftRecord, NoTuneWhenLengthIsZeroOrNegative) {
    RecordBuffer r = SampleRecord();
    Put(r, 14, {0, 0, 0, 0});
    EXPECT_FALSE(gift::ParseRecord(r).HasTune());
    // Read as signed, these bytes are -1, so a test for "not zero" alone would report a tune.
    Put(r, 14, {0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(gift::ParseRecord(r).TuneLength, -1);
    EXPECT_FALSE(gift::ParseRecord(r).HasTune());
}

// A length byte above the capacity takes the whole capacity and never the next field.
TEST(GiftRecord, OverlongLengthByteIsCappedAtCapacity) {
    RecordBuffer r;
    r.fill('x');
    // The capacities follow from the distance to the next field: 34 - 18 - 1 = 15 characters here,
    // and 107 - 42 - 1 = 64 for the title.
    Put(r, 18, {0xFF});
    Put(r, 42, {200});
    Put(r, 3259 + 9, {40});
    // This field ends the record: 3374 + 1 + 32 = 3407, so without the cap the text would run
    // beyond the buffer.
    Put(r, 3374, {0xFF});
    const gift::TGiftRecord g = gift::ParseRecord(r);
    EXPECT_EQ(g.CreatorVersion, std::string(15, 'x'));
    EXPECT_EQ(g.Title, std::string(64, 'x'));
    EXPECT_EQ(g.OpeningFont.Name, std::string(31, 'x'));
    EXPECT_EQ(g.ClosingBackground, std::string(32, 'x'));
}

TEST(GiftRecord, ZeroTerminatedTextsStopAtZeroOrFieldEnd) {
    RecordBuffer r = SampleRecord();
    // Covers 1209 to 2233, the whole field. All 1025 bytes count as text, with none set aside for
    // a terminator.
    std::memset(&r[1209], 'o', 1025);  // OpeningText without a terminator
    // "oodbye" still stands behind this zero and must not be returned.
    r[2234] = 0;                       // ClosingText empty, garbage behind
    const gift::TGiftRecord g = gift::ParseRecord(r);
    EXPECT_EQ(g.OpeningText, std::string(1025, 'o'));
    EXPECT_EQ(g.ClosingText, "");
    EXPECT_EQ(g.Description, "A quiet afternoon.\r\nNothing moves.");
}

TEST(GiftRecord, AnsiTextsBecomeUtf8) {
    RecordBuffer r = SampleRecord();
    // Six Windows-1252 bytes become 13 in UTF-8. 0x80 and 0x93 map to the euro sign and a curly
    // quote rather than to their own numbers, while 0x81, which has no character there, passes
    // through as U+0081.
    Put(r, 42, {6, 'C', 0xE9, 0x80, 0x93, 0x81, 0xFF});
    EXPECT_EQ(gift::ParseRecord(r).Title, "C\xC3\xA9\xE2\x82\xAC\xE2\x80\x9C\xC2\x81\xC3\xBF");
}

TEST(GiftRecordTail, RecordIsTheLastBytesOfTheFile) {
    const RecordBuffer sample = SampleRecord();
    std::vector<std::uint8_t> file(1000 + gift::RecordBytes, 0x4F);  // a "player" of 0x4F bytes
    std::copy(sample.begin(), sample.end(), file.end() - gift::RecordBytes);
    EXPECT_EQ(gift::RecordTail(file), sample);

    std::istringstream stream(std::string(file.begin(), file.end()));
    EXPECT_EQ(gift::ReadRecordTail(stream), sample);

    // The smallest file that still holds a record: the tail starts at offset 0.
    const std::vector<std::uint8_t> exact(sample.begin(), sample.end());
    EXPECT_EQ(gift::RecordTail(exact), sample);
}

TEST(GiftRecordTail, ShortFileReadsAsZeros) {
    const RecordBuffer zeros{};
    // One byte short of a record. No partial tail is returned; the zeros then parse as size 0 and
    // so as invalid, and the caller needs no separate error path.
    const std::vector<std::uint8_t> file(gift::RecordBytes - 1, 0x4F);
    EXPECT_EQ(gift::RecordTail(file), zeros);
    std::istringstream stream(std::string(file.begin(), file.end()));
    EXPECT_EQ(gift::ReadRecordTail(stream), zeros);
    std::istringstream empty;
    EXPECT_EQ(gift::ReadRecordTail(empty), zeros);
    EXPECT_FALSE(gift::ParseRecord(zeros).IsValid());
}

TEST(GiftRecordTail, MissingFileNamesItself) {
    try {
        // The explicit std::string selects the overload that takes a path, not the one that takes
        // a stream.
        gift::ReadRecordTail(std::string("/nonexistent/gift"));
        FAIL() << "no exception";
    } catch (const gift::EGiftFile& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/gift"), std::string::npos) << e.what();
    }
}

TEST(GiftPayload, StretchMustLieInsideTheFile) {
    std::istringstream file("0123456789");
    // The second read starts before the first one's end, so each call must seek to its absolute
    // offset. Offset 0 with length 10 ends exactly at the file's end and is allowed.
    EXPECT_EQ(gift::ReadStretch(file, 2, 3), (std::vector<std::uint8_t>{'2', '3', '4'}));
    EXPECT_EQ(gift::ReadStretch(file, 0, 10).size(), 10u);
    // In turn: one byte past the end, a negative offset, a negative length, a sum that overflows
    // 32 bits, and an empty stretch that starts behind the end.
    const std::pair<std::int32_t, std::int32_t> bad[] = {
        {8, 3}, {-1, 2}, {0, -1}, {2147483647, 2147483647}, {11, 0}};
    for (auto [offset, length] : bad)
        EXPECT_THROW(gift::ReadStretch(file, offset, length), gift::EGiftFile)
            << offset << " " << length;
}

TEST(GiftColour, DwordColoursBecomeBoardPixels) {
    struct Case { std::uint32_t dword, rgb; };
    // The record keeps red in the low byte and the board keeps it in the third, so 0x00FF8000
    // turns into 0x0080FF. With the top bit set, the low part is an index into the system colours
    // instead: 0x14 is the last known one, and later indices give black.
    const Case cases[] = {
        {0x00800080, 0x800080},  // the sample's purple
        {0x000000FF, 0xFF0000},  // red lives in the low byte
        {0x00FF8000, 0x0080FF},
        {0x02123456, 0x563412},  // bits above the colour are not part of it
        {0x80000008, 0x000000},  // window text
        {0x80000005, 0xFFFFFF},  // window
        {0x80000001, 0x008080},  // desktop
        {0x80000014, 0xFFFFFF},  // button highlight, the last of the table
        {0x80000015, 0x000000},  // the first index past it: no such system colour
        {0x800000FF, 0x000000},  // no such system colour
    };
    for (const Case& c : cases)
        EXPECT_EQ(gift::RecordColourToBoard(c.dword), c.rgb) << std::hex << c.dword;
    // Swapping red and blue is its own inverse, so the way back uses the same exchange.
    EXPECT_EQ(gift::BoardColourToRecord(0x123456), 0x563412u);
}

// What a terminal would act on is shown, not sent: control characters (C0, DEL, C1) and
// bytes that are not UTF-8 become escapes; everything printable, accents included, stays.
TEST(PrintableText, ControlCharactersAndStrayBytesBecomeEscapes) {
    struct Case { const char* name; std::string text, want; };
    const Case cases[] = {
        {"plain", "A cat in the sun", "A cat in the sun"},
        {"accents and euro", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
        {"escape sequence", "\x1B]0;owned\x07title", "\\x1B]0;owned\\x07title"},
        {"line breaks and tab", "a\r\nb\tc", "a\\x0D\\x0Ab\\x09c"},
        {"zero byte", std::string("a\0b", 3), "a\\x00b"},
        {"DEL", "x\x7Fy", "x\\x7Fy"},
        {"C1 control in UTF-8", "x\xC2\x9B" "1m", "x\\u009B1m"},
        {"no-break space is printable", "a\xC2\xA0" "b", "a\xC2\xA0" "b"},
        {"lone continuation byte", "a\x80" "b", "a\\x80b"},
        {"sequence cut short", "a\xE2\x82", "a\\xE2\\x82"},
        {"overlong form", "\xC0\xAF", "\\xC0\\xAF"},
        {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(gift::Printable(c.text), c.want) << c.name;
    // A pipe is no terminal: the bytes go out as they are.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Printable would turn the leading 0x1B into the four characters \x1B; here the descriptor
    // decides, and the string comes back unchanged.
    EXPECT_EQ(gift::ForTerminal("\x1B[2J", fds[1]), "\x1B[2J");
    ::close(fds[0]);
    ::close(fds[1]);
}

}  // namespace
