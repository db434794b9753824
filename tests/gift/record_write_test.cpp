// tests/gift/record_write_test.cpp — writing records for the maker: what is read back,
// zeros behind texts, and the texts that are refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "gift/record.h"

namespace {

// Checks that gift::WriteRecord turns a gift::TGiftRecord into bytes that gift::ParseRecord reads
// back as an equal record, with short texts padded by zeros, and that it throws gift::ERecordText
// for a text it cannot store. Apart from one default record, the tests start from FullRecord and
// change only what they check. FullRecord is valid as it stands, so a refusal comes from the one
// text that a case replaced. The layout test expects bytes of these very values, so the two must
// change together.
gift::TGiftRecord FullRecord() {
    gift::TGiftRecord g;
    g.RecordSize = 3407;
    g.PictureOffset = 550000;
    g.PictureLength = 31399;
    // 550000 + 31399: the tune starts right where the picture ends.
    g.TuneOffset = 581399;
    // A negative length has to come back negative, so the field must be read as signed.
    g.TuneLength = -5;
    g.CreatorVersion = "v3.1";
    g.CreatedAt = 730520.982961574;
    g.Title = "Caf\xC3\xA9 \xE2\x82\xAC";  // "Café €": both have ANSI forms
    g.Creator = "Someone";
    g.Description = "Line one\r\nLine two";
    g.BoardColour = 0x80000005;
    g.PieceCount = 65535;
    g.Irregularity = 9;
    g.Seed = 0xFFFFFFFF;
    g.OpeningText = "Hello";
    g.ClosingText = "Bye";
    g.OpeningFont = {0x000000FF, -32768, gift::PitchFixed, 7, gift::StyleBold | gift::StyleStrikeOut,
                     "Arial"};
    g.ClosingFont = {0x80000008, 12, gift::PitchVariable, 0, gift::StyleItalic, "Times New Roman"};
    g.OpeningBackground = "$0000FF";
    g.ClosingBackground = "clWindow";
    return g;
}

TEST(GiftRecordWrite, WhatIsWrittenReadsBack) {
    const gift::TGiftRecord g = FullRecord();
    EXPECT_EQ(gift::ParseRecord(gift::WriteRecord(g)), g);
    EXPECT_EQ(gift::ParseRecord(gift::WriteRecord(gift::TGiftRecord{})), gift::TGiftRecord{});
}

TEST(GiftRecordWrite, LayoutAndZerosBehindTexts) {
    const gift::RecordBuffer r = gift::WriteRecord(FullRecord());
    // Numbers are stored low byte first: 3407 is 0x0D4F, so 0x4F comes before 0x0D.
    EXPECT_EQ(r[0], 0x4F);
    EXPECT_EQ(r[1], 0x0D);
    EXPECT_EQ(r[14], 0xFB);  // TuneLength -5
    EXPECT_EQ(r[17], 0xFF);
    EXPECT_EQ(r[42], 6);     // "Café €": six ANSI characters from nine UTF-8 bytes
    EXPECT_EQ(r[42 + 4], 0xE9);
    EXPECT_EQ(r[42 + 6], 0x80);
    // The title's field runs from 42 to 106, a length byte and room for 64 characters. With six
    // characters the zeros start at 42 + 1 + 6 = 49.
    EXPECT_TRUE(std::all_of(r.begin() + 42 + 1 + r[42], r.begin() + 107, [](auto b) { return b == 0; }));
    // The version's field starts at 18: a length byte and the four characters of "v3.1" end at 22,
    // so 23 to 33 must be zero.
    EXPECT_TRUE(std::all_of(r.begin() + 18 + 5, r.begin() + 34, [](auto b) { return b == 0; }));
    EXPECT_EQ(r[3259 + 7], 7);  // the reserved font byte is kept
    EXPECT_EQ(r[3259 + 9], 5);
}

TEST(GiftRecordWrite, TextsThatJustFit) {
    gift::TGiftRecord g = FullRecord();
    g.CreatorVersion = std::string(15, 'v');
    g.Title = std::string(64, 't');
    // This text is ended by a zero instead of being led by a length byte: it fills 172 to 1195,
    // which leaves 1196 for the zero.
    g.Description = std::string(1024, 'd');
    g.OpeningFont.Name = std::string(31, 'n');
    g.ClosingBackground = std::string(32, 'b');
    const gift::RecordBuffer r = gift::WriteRecord(g);
    EXPECT_EQ(r[172 + 1024], 0);  // the terminator still fits
    EXPECT_EQ(gift::ParseRecord(r), g);
}

TEST(GiftRecordWrite, RefusesTextsThatDoNotFit) {
    // A plain function pointer is enough because the lambdas capture nothing; a case that needs a
    // captured value would not convert.
    struct Case { const char* name; void (*change)(gift::TGiftRecord&); const char* message; };
    const Case cases[] = {
        {"version", [](gift::TGiftRecord& g) { g.CreatorVersion = std::string(16, 'v'); },
         "CreatorVersion is too long: 16 characters, at most 15 fit"},
        {"title", [](gift::TGiftRecord& g) { g.Title = std::string(65, 't'); },
         "Title is too long: 65 characters, at most 64 fit"},
        {"creator", [](gift::TGiftRecord& g) { g.Creator = std::string(300, 'c'); },
         "Creator is too long: 300 characters, at most 64 fit"},
        {"description", [](gift::TGiftRecord& g) { g.Description = std::string(1025, 'd'); },
         "Description is too long: 1025 characters, at most 1024 fit"},
        {"closing", [](gift::TGiftRecord& g) { g.ClosingText = std::string(2000, 'd'); },
         "ClosingText is too long: 2000 characters, at most 1024 fit"},
        {"font", [](gift::TGiftRecord& g) { g.ClosingFont.Name = std::string(32, 'n'); },
         "ClosingFont name is too long: 32 characters, at most 31 fit"},
        {"background", [](gift::TGiftRecord& g) { g.OpeningBackground = std::string(33, 'b'); },
         "OpeningBackground is too long: 33 characters, at most 32 fit"},
        // Two UTF-8 bytes per character, one ANSI byte: 64 characters fit.
        {"utf8 counts characters", [](gift::TGiftRecord& g) {
             // 65 characters make 130 UTF-8 bytes, yet the message must say 65, so the length is
             // counted in characters and not in the bytes given.
             std::string s; for (int i = 0; i < 65; ++i) s += "\xC3\xA9"; g.Title = s; },
         "Title is too long: 65 characters, at most 64 fit"},
        {"no ansi form", [](gift::TGiftRecord& g) { g.Creator = "Jos\xE2\x9C\x93"; },
         "Creator: the character \"\xE2\x9C\x93\" (U+2713) has no Windows ANSI form"},
        {"emoji", [](gift::TGiftRecord& g) { g.OpeningText = "\xF0\x9F\x98\x80"; },
         "OpeningText: the character \"\xF0\x9F\x98\x80\" (U+1F600) has no Windows ANSI form"},
        {"bad utf8", [](gift::TGiftRecord& g) { g.Description = "ab\xC3"; },
         "Description: the text is not valid UTF-8 (at byte 2)"},
        {"overlong utf8", [](gift::TGiftRecord& g) { g.Title = "\xC0\xAF"; },
         "Title: the text is not valid UTF-8 (at byte 0)"},
        {"zero in text", [](gift::TGiftRecord& g) { g.ClosingText = std::string("a\0b", 3); },
         "ClosingText: the text holds a zero character, which would end it"},
    };
    for (const Case& c : cases) {
        // A fresh record for each case keeps one case's bad text from being reported in the next.
        gift::TGiftRecord g = FullRecord();
        c.change(g);
        try {
            gift::WriteRecord(g);
            // This records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const gift::ERecordText& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
}

}  // namespace
