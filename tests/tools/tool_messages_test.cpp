// tests/tools/tool_messages_test.cpp — messages of `play` a person can act on: a render into
// a folder that does not exist names the reason, a binary script is refused as a whole,
// and what a script line quotes reaches the terminal escaped; `inspect` and `play` never
// write over the gift or the script they read.
#include <gtest/gtest.h>

#include <unistd.h>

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

// Every file inspect or play writes is refused when it is the gift or the script they
// read, also through a link; the files keep their bytes and the run writes nothing.
TEST_F(PlayMessages, OutputsThatAreTheirOwnInputsAreRefused) {
    const QByteArray gift = maker_run::Slurp(TG_SAMPLE_GIFT);
    ASSERT_FALSE(gift.isEmpty());
    Spit(Path("gift"), gift);
    Spit(Path("script.txt"), "tick 1\n");
    ASSERT_EQ(::symlink(Path("gift").toLocal8Bit(), Path("gift-link").toLocal8Bit()), 0);
    struct Case { QStringList args; QString output; std::string what; };
    const Case cases[] = {
        {{"inspect", Path("gift"), "--write-picture"}, Path("gift"), "the gift"},
        {{"inspect", Path("gift"), "--dump-cut"}, Path("gift-link"), "the gift"},
        {{"inspect", Path("gift"), "--dump-shapes"}, Path("gift"), "the gift"},
        {{"inspect", Path("gift"), "--render-strips"}, Path("gift"), "the gift"},
        {{"inspect", Path("gift"), "--board", "400", "300", "--render-board"}, Path("gift"), "the gift"},
        {{"play", Path("gift"), "--board", "400", "300", "--render"}, Path("gift"), "the gift"},
        {{"play", Path("gift"), "--board", "400", "300", "--script", Path("script.txt"), "--render"},
         Path("script.txt"), "the script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.args.join(' ') + " " + c.output).toStdString());
        const Outcome r = Maker(c.args + QStringList{c.output});
        EXPECT_EQ(r.Code, 1) << r.Err;
        EXPECT_TRUE(Has(r.Err, "\" is " + c.what + " \"")) << r.Err;
        EXPECT_TRUE(r.Out.empty()) << r.Out.substr(0, 200);
        EXPECT_EQ(maker_run::Slurp(Path("gift")), gift);
        EXPECT_EQ(maker_run::Slurp(Path("script.txt")), QByteArray("tick 1\n"));
    }
}

}  // namespace
