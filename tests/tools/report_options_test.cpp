// tests/tools/report_options_test.cpp — the options of `inspect`, parsed into InspectOptions.
#include <gtest/gtest.h>

#include "tools/maker/args.h"
#include "tools/maker/report_options.h"

namespace {

using maker::InspectOptions;
using maker::ParseInspectOptions;

// The gift path stands between options here, so this also shows that --pieces takes no value and
// that --board takes two.
TEST(InspectOptions, EveryOptionLandsInItsField) {
    const InspectOptions o = ParseInspectOptions(
        {"--pieces", "gift", "--scale", "50", "--board", "800", "600", "--rotating",
         "--dump-cut", "cut.bin", "--dump-shapes", "shapes.bin", "--render-strips", "s.png",
         "--render-board", "b.png", "--write-picture", "p.bmp"});
    EXPECT_EQ(o.GiftPath, "gift");
    EXPECT_TRUE(o.Pieces);
    EXPECT_TRUE(o.ScaleGiven);
    EXPECT_EQ(o.ScalePercent, 50);
    EXPECT_TRUE(o.BoardGiven);
    EXPECT_EQ(o.BoardWidth, 800);
    EXPECT_EQ(o.BoardHeight, 600);
    EXPECT_TRUE(o.Rotating);
    EXPECT_EQ(o.DumpCut, "cut.bin");
    EXPECT_EQ(o.DumpShapes, "shapes.bin");
    EXPECT_EQ(o.RenderStrips, "s.png");
    EXPECT_EQ(o.RenderBoard, "b.png");
    EXPECT_EQ(o.WritePicture, "p.bmp");
    EXPECT_TRUE(o.WantsPieces());
}

// No case passes --pieces itself: each option in the loop has to ask for the pieces alone.
// "--scale 100" repeats the default value, so the answer cannot come from comparing ScalePercent
// with 100.
TEST(InspectOptions, ThePieceSetIsAskedForByAnyPieceOption) {
    EXPECT_FALSE(ParseInspectOptions({"gift"}).WantsPieces());
    EXPECT_FALSE(ParseInspectOptions({"gift", "--write-picture", "p.bmp"}).WantsPieces());
    EXPECT_EQ(ParseInspectOptions({"gift"}).ScalePercent, 100);
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--scale", "100"}, {"--board", "1", "1"}, {"--dump-cut", "c"},
          {"--dump-shapes", "s"}, {"--render-strips", "s.png"}}) {
        // With the gift in front, args[1] is the option under test, which the failure message
        // names.
        args.insert(args.begin(), "gift");
        EXPECT_TRUE(ParseInspectOptions(args).WantsPieces()) << args[1];
    }
}

// Each message is matched as a part of the exception's text, so wording around it may change
// freely. "--piece" is refused although it is a prefix of --pieces, and a --board with only one of
// its two numbers counts as lacking a value.
TEST(InspectOptions, RefusesWhatItCannotUse) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "a gift file is needed"},
        {{"gift", "--rotating"}, "--rotating needs --board W H"},
        {{"gift", "--render-board", "b.png"}, "--render-board needs --board W H"},
        {{"gift", "--board", "800"}, "option --board needs a value"},
        {{"gift", "--board", "0", "600"}, "--board width: 0 is out of range (1 to 32767)"},
        {{"gift", "--board", "800", "40000"}, "--board height: 40000 is out of range (1 to 32767)"},
        {{"gift", "--scale", "0"}, "--scale: 0 is out of range (1 to 1000)"},
        {{"gift", "--scale", "50%"}, "--scale: \"50%\" is not a whole number"},
        {{"gift", "other"}, "one gift at a time"},
        {{"gift", "--piece"}, "unknown option \"--piece\""},
    };
    for (const auto& [args, message] : cases) {
        try {
            // Returning at all is the failure. An exception of another type is not caught here and
            // fails the test through the framework, ending the remaining cases.
            ParseInspectOptions(args);
            ADD_FAILURE() << message << ": accepted";
        } catch (const maker::EUsage& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
