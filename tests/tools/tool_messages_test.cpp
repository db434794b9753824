// tests/tools/tool_messages_test.cpp — messages of `play` a person can act on: a render into
// a folder that does not exist names the reason, a binary script is refused as a whole,
// and what a script line quotes reaches the terminal escaped.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "maker_run.h"

namespace {

using maker_run::Has;
using maker_run::Maker;
using maker_run::Outcome;
using maker_run::Spit;

class PlayMessages : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    QString Path(const QString& name) const { return FDir.filePath(name); }
    Outcome Play(const QStringList& extra) {
        return Maker(QStringList{"play", TG_SAMPLE_GIFT, "--board", "400", "300"} + extra);
    }
    QTemporaryDir FDir;
};

TEST_F(PlayMessages, RenderIntoAMissingFolderNamesTheReason) {
    const Outcome r = Play({"--render", Path("no-such-folder/board.png")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_TRUE(Has(r.Err, "no-such-folder/board.png\": No such file or directory")) << r.Err;
    // Into a folder that exists the same render is written.
    const Outcome ok = Play({"--render", Path("board.png")});
    EXPECT_EQ(ok.Code, 0) << ok.Err;
    EXPECT_TRUE(maker_run::Slurp(Path("board.png")).startsWith("\x89PNG"));
}

TEST_F(PlayMessages, ScriptsAreTextAndTheirLinesAreShownEscaped) {
    struct Case { const char* name; QByteArray script; std::string want, unwanted; };
    const Case cases[] = {
        {"zero byte", QByteArray("tick 1\n\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 21),
         "is not a text file (line 4 holds a zero byte)", "IHDR"},
        {"escape sequence", "tick 1\n\x1B]0;owned\x07\n", "unknown command \"\\x1B]0;owned\\x07\"",
         "\x1B"},
        {"very long line", QByteArray(100000, 'x'), " ...", std::string(600, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spit(Path("script.txt"), c.script);
        const Outcome r = Play({"--script", Path("script.txt")});
        EXPECT_EQ(r.Code, 1);
        EXPECT_TRUE(Has(r.Err, c.want)) << r.Err.substr(0, 300);
        EXPECT_FALSE(Has(r.Err, c.unwanted)) << r.Err.substr(0, 300);
    }
}

}  // namespace
