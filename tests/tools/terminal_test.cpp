// tests/tools/terminal_test.cpp — what the player prints on a terminal is escaped: a gift
// path that holds an escape sequence and cannot be opened is named on standard error
// with the sequence shown as text, while a pipe gets the bytes as they are.
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

const std::string kMissingGift = "/nonexistent/\x1B]0;owned\x07gift";

// The player's first line of output, its standard output and error being `terminal` or
// a pipe. The player goes on with its windows after the line (offscreen here), so it is
// stopped once the line has come.
std::string FirstLine(bool terminal) {
    int reader = -1;
    int pipeEnds[2] = {-1, -1};
    pid_t pid = -1;
    if (terminal) {
        pid = ::forkpty(&reader, nullptr, nullptr, nullptr);
    } else {
        if (::pipe(pipeEnds) != 0) return "pipe failed";
        pid = ::fork();
        reader = pipeEnds[0];
    }
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        if (!terminal) {
            ::dup2(pipeEnds[1], 1);
            ::dup2(pipeEnds[1], 2);
        }
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execl(TG_PLAYER, TG_PLAYER, kMissingGift.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (!terminal) ::close(pipeEnds[1]);
    std::string out;
    char c = 0;
    while (out.find('\n') == std::string::npos && ::read(reader, &c, 1) == 1) out += c;
    ::kill(pid, SIGKILL);
    ::close(reader);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return out;
}

TEST(TerminalOutput, TheGiftPathIsEscapedOnATerminalOnly) {
    const std::string shown = FirstLine(true);
    EXPECT_NE(shown.find("/nonexistent/\\x1B]0;owned\\x07gift"), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\x1B'), std::string::npos) << shown;

    const std::string piped = FirstLine(false);
    EXPECT_NE(piped.find(kMissingGift), std::string::npos) << piped;
}

}  // namespace
