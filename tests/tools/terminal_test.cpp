// tests/tools/terminal_test.cpp — a gift's texts reach a terminal escaped: the console
// player run on a pseudo-terminal shows a title with an escape sequence as text, while
// a pipe gets the bytes as they are.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <string>

#include "maker_run.h"

namespace {

// The player's output when its standard output and error are a terminal.
std::string RunOnTerminal(const std::string& gift) {
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) return "forkpty failed";
    if (pid == 0) {
        ::execl(TG_PLAYER, TG_PLAYER, gift.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) out.append(buffer, std::size_t(n));
    ::close(master);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return out;
}

TEST(TerminalOutput, GiftTextsAreEscapedOnATerminalOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString gift = dir.filePath("gift");
    const maker_run::Outcome made = maker_run::Maker(
        {"make", "--picture", TG_ASSETS_DIR "/cat.jpg", "--payload-only", "-o", gift,
         "--title", "\x1B]0;owned\x07" "Cat", "--creator", "Tess\x1B[2J"});
    ASSERT_EQ(made.Code, 0) << made.Err;

    const std::string shown = RunOnTerminal(gift.toStdString());
    EXPECT_NE(shown.find("Title:    \\x1B]0;owned\\x07Cat"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Creator:  Tess\\x1B[2J"), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\x1B'), std::string::npos) << shown;

    const maker_run::Outcome piped = maker_run::Run(TG_PLAYER, {gift});
    EXPECT_NE(piped.Out.find("Title:    \x1B]0;owned\x07" "Cat"), std::string::npos) << piped.Out;
}

}  // namespace
