// tests/game/removed_on_exit_test.cpp — the registry's temporary files go with the process
// when a signal ends it: a terminating one (the process then ends as that signal would) or
// one that dumps a core; a signal the program was started ignoring stays ignored. (exit()
// without a destructor, as Qt ends when the X connection breaks: tests/tools/signal_test.cpp,
// in a program without worker threads, since the death test's child is a fork.)
#include "game/removed_on_exit.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gift_fixture.h"

namespace {

// A folder of the test's own: other test programs make temporary files at the same time.
struct Folder {
    std::string path;
    Folder() {
        std::string pattern = fixture::TempDir() + "/removed-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~Folder() { std::filesystem::remove_all(path); }
    bool Empty() const { return std::filesystem::is_empty(path); }
};

// The test runner may have been started with some signals ignored (a background job
// ignores SIGINT and SIGQUIT): each child starts from the default actions.
void DefaultSignalActions() {
    for (int s = 1; s <= SIGRTMAX; ++s)
        if (s != SIGKILL && s != SIGSTOP) std::signal(s, SIG_DFL);
}

void EndWithARegisteredFile(const std::string& folder, int signal) {
    DefaultSignalActions();
    removed_on_exit::RemoveOnSignals();
    const removed_on_exit::Created made = removed_on_exit::Create(folder + "/jigXXXXXX");
    if (made.Fd < 0 || made.Slot < 0) std::_Exit(3);
    std::raise(signal);
    std::_Exit(4);  // the signal did not end the process
}

TEST(RemovedOnExit, EveryWayTheProcessEndsRemovesTheFiles) {
    struct Case {
        const char* name;
        int signal;
    };
    const Case cases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT},   {"SIGHUP", SIGHUP},
                          {"SIGPIPE", SIGPIPE}, {"SIGUSR1", SIGUSR1}, {"SIGALRM", SIGALRM},
                          {"a real-time signal", SIGRTMIN + 3},      {"abort()", SIGABRT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Folder folder;
        EXPECT_EXIT(EndWithARegisteredFile(folder.path, c.signal), ::testing::KilledBySignal(c.signal), "");
        EXPECT_TRUE(folder.Empty());
    }
}

TEST(RemovedOnExit, AnIgnoredSignalStaysIgnored) {
    const auto child = [] {
        DefaultSignalActions();
        std::signal(SIGHUP, SIG_IGN);
        removed_on_exit::RemoveOnSignals();
        std::raise(SIGHUP);
        std::_Exit(7);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(7), "");
}

// A file removed or renamed away frees its place: the registry holds 16 names, and a
// player that loads one gift after another, or a maker that writes many files, must still
// have every new file known.
TEST(RemovedOnExit, RemovedAndRenamedFilesFreeTheirPlaces) {
    const Folder folder;
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const removed_on_exit::Created made = removed_on_exit::Create(folder.path + "/jigXXXXXX");
        ASSERT_GE(made.Fd, 0);
        ::close(made.Fd);
        EXPECT_GE(made.Slot, 0) << "no place left in the registry";
        if (i % 2 == 0) {
            removed_on_exit::Remove(made.Slot, made.Path);
        } else {
            ASSERT_EQ(removed_on_exit::RenameAway(made.Slot, made.Path, folder.path + "/out"), 0);
        }
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path + "/out"));
}

}  // namespace
