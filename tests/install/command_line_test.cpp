// tests/install/command_line_test.cpp — the player's arguments: which ones run the
// puzzle, which ones answer and end, and the check that keeps unreadable gift files
// (missing, folders, pipes) away from the loader.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// Checks how ParseCommandLine sorts the player's arguments into running the puzzle or answering
// and ending, and what GiftFileProblem says about a path. Parse builds a main-style argument list
// from strings; it takes them by value because the list points into their own writable storage,
// which must outlive the call. Tables of cases then compare the action, gift path, exit code and
// output. The path tests work on real files, links and pipes in a temporary folder that is made
// and removed around each test.
CommandLine Parse(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // The list ends in a null pointer, as main's does. With no arguments at all this is the only
    // entry, so even the program name is null.
    argv.push_back(nullptr);
    // The count comes from args, not argv, so the closing null is not counted as an argument.
    return ParseCommandLine(int(args.size()), argv.data());
}

struct RunCase {
    const char* name;
    std::vector<std::string> args;
    // Empty means that no gift was named on the command line.
    std::string giftPath;
};

TEST(CommandLine, ArgumentsThatRunThePuzzle) {
    const RunCase cases[] = {
        {"no argument plays the program's own gift", {"tesselle-gift"}, ""},
        {"one file", {"tesselle-gift", "holiday.tgift"}, "holiday.tgift"},
        {"a lone dash is a file name", {"tesselle-gift", "-"}, "-"},
        {"after -- a dash starts a file name", {"tesselle-gift", "--", "-odd.tgift"}, "-odd.tgift"},
        {"after -- an option's name is a file name", {"tesselle-gift", "--", "--help"}, "--help"},
        {"no program name at all", {}, ""},
    };
    for (const RunCase& c : cases) {
        const CommandLine line = Parse(c.args);
        EXPECT_EQ(line.action, CommandLine::Run) << c.name << ": " << line.output;
        EXPECT_EQ(line.giftPath, c.giftPath) << c.name;
    }
}

struct ExitCase {
    const char* name;
    std::vector<std::string> args;
    // 0 for an answer the user asked for, 2 for arguments that cannot be used.
    int exitCode;
    std::vector<std::string> saying;  // each must appear in the output
};

TEST(CommandLine, ArgumentsThatAnswerAndEnd) {
    // TG_VERSION must be a string literal, since it is joined to its neighbours at compile time.
    const std::string version = "tesselle-gift (Tesselle Gift) " TG_VERSION "\n";
    const ExitCase cases[] = {
        {"help names the optional gift file", {"tesselle-gift", "--help"}, 0,
         {"Usage: tesselle-gift [GIFT-FILE]", "--version"}},
        {"short help", {"tesselle-gift", "-h"}, 0, {"Usage: tesselle-gift [GIFT-FILE]"}},
        {"a renamed gift names itself", {"/home/sam/holiday-gift", "--help"}, 0,
         {"Usage: holiday-gift [GIFT-FILE]"}},
        {"help wins over a file named before it", {"tesselle-gift", "a.tgift", "--help"}, 0,
         {"Usage:"}},
        {"version", {"/usr/bin/tesselle-gift", "--version"}, 0, {version}},
        {"unknown long option", {"tesselle-gift", "--fullscreen"}, 2,
         {"tesselle-gift: unknown option \"--fullscreen\"", "tesselle-gift --help"}},
        {"unknown short option", {"tesselle-gift", "-x", "a.tgift"}, 2, {"unknown option \"-x\""}},
        {"two files", {"tesselle-gift", "a.tgift", "b.tgift"}, 2,
         {"only one gift file", "\"a.tgift\"", "\"b.tgift\""}},
        {"an empty file name", {"tesselle-gift", ""}, 2, {"empty"}},
    };
    for (const ExitCase& c : cases) {
        const CommandLine line = Parse(c.args);
        EXPECT_EQ(line.action, CommandLine::Exit) << c.name;
        EXPECT_EQ(line.exitCode, c.exitCode) << c.name;
        for (const std::string& s : c.saying)
            EXPECT_NE(line.output.find(s), std::string::npos) << c.name << ": " << line.output;
        EXPECT_EQ(line.output.back(), '\n') << c.name;
    }
    // The table only looks for pieces of the output; this demands that the version line is all
    // there is.
    EXPECT_EQ(Parse({"tesselle-gift", "--version"}).output, version);
}

class GiftFileProblemTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the six X characters in
        // place, so the pattern has to be a writable string.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tg-command-line-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_NE(made, nullptr);
        FDir = made;
    }
    void TearDown() override {
        // FDir stays empty when SetUp failed, and then there is nothing to remove.
        if (!FDir.empty()) std::system(("rm -rf '" + FDir + "'").c_str());
    }
    std::string FDir;
};

TEST_F(GiftFileProblemTest, ReadableFileHasNone) {
    const std::string path = FDir + "/gift.tgift";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the path is checked.
    std::ofstream(path) << "not a real gift: the loader judges the content";
    EXPECT_EQ(GiftFileProblem(path), "");
    const std::string link = FDir + "/link.tgift";
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    EXPECT_EQ(GiftFileProblem(link), "") << "a link to a gift is a gift";
}

TEST_F(GiftFileProblemTest, UnplayablePathsAreNamedWithTheReason) {
    const std::string fifo = FDir + "/pipe.tgift";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string dangling = FDir + "/dangling.tgift";
    // The link's target is never created, so the link exists but following it fails.
    ASSERT_EQ(::symlink((FDir + "/gone").c_str(), dangling.c_str()), 0);
    const struct {
        std::string path, reason;
    } cases[] = {
        {FDir + "/missing.tgift", "No such file or directory"},
        {dangling, "No such file or directory"},
        {FDir, "it is a folder, not a gift file"},
        {fifo, "it is not a regular file"},  // opening it would wait for a writer forever
        {FDir + "/missing/inside.tgift", "No such file or directory"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GiftFileProblem(c.path), "Cannot open the gift file \"" + c.path + "\": " + c.reason);
}

TEST_F(GiftFileProblemTest, UnreadableFileIsRefused) {
    // Permission bits do not stop root from reading, so the refusal could not be seen.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string path = FDir + "/private.tgift";
    std::ofstream(path) << "x";
    // The mode is cleared only after the content is written; with no bits set, even the owner
    // cannot open the file.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    EXPECT_EQ(GiftFileProblem(path), "Cannot open the gift file \"" + path + "\": Permission denied");
}

}  // namespace
