// app/command_line.cpp — parsing the player's arguments, and the check on a named gift.
#include "app/command_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "util/version.h"

namespace {

// A self-contained gift is a renamed copy of the player, so the usage names the program
// as it was started ("holiday-gift"), not as it was built.
std::string ProgramName(const char* argv0) {
    // A null or empty argv0 gets the fixed name, so the usage and error texts still have a program
    // to name.
    const std::string_view path = argv0 && *argv0 ? argv0 : "tesselle-gift";
    const std::size_t slash = path.find_last_of('/');
    // "/usr/bin/holiday-gift" has its last slash at index 8, so substr(9) gives "holiday-gift"; a
    // name without a slash is kept whole.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Usage(const std::string& program) {
    return "Usage: " + program + " [GIFT-FILE]\n"
           "Plays the jigsaw puzzle in GIFT-FILE, or without it the puzzle this program\n"
           "carries itself.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n";
}

CommandLine Finish(int exitCode, std::string output) {
    CommandLine line;
    line.action = CommandLine::Exit;
    line.exitCode = exitCode;
    line.output = std::move(output);
    return line;
}

CommandLine UsageError(const std::string& program, const std::string& problem) {
    return Finish(2, program + ": " + problem + "\nTry \"" + program +
                         " --help\" for more information.\n");
}

}  // namespace

// Arguments are taken left to right and the first one that settles the outcome returns at once:
// "--help x y" prints the usage, while "x y --help" fails on "y".
CommandLine ParseCommandLine(int argc, char** argv) {
    const std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
    CommandLine line;
    bool optionsEnded = false, pathGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Only the first "--" is swallowed; after it "-h" or even another "--" is taken as a file
        // name.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            return Finish(0, Usage(program));
        } else if (!optionsEnded && arg == "--version") {
            return Finish(0, program + " (Tesselle Gift) " TG_VERSION "\n");
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            // The known options must be tested before this branch. A lone "-" is too short for it
            // and becomes a file name.
            return UsageError(program, "unknown option \"" + std::string(arg) + "\"");
        } else if (arg.empty()) {
            // An empty path must not get through, because an empty giftPath stands for no file
            // named.
            return UsageError(program, "the gift file name is empty");
        } else if (pathGiven) {
            return UsageError(program, "only one gift file can be played at a time (\"" +
                                           line.giftPath + "\" and \"" + std::string(arg) +
                                           "\" were given)");
        } else {
            line.giftPath = arg;
            pathGiven = true;
        }
    }
    return line;
}

std::string GiftFileProblem(const std::string& path) {
    std::string reason;
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file passes and a dangling one is
    // reported as missing.
    if (::stat(path.c_str(), &info) != 0) {
        reason = std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        reason = "it is a folder, not a gift file";
    } else if (!S_ISREG(info.st_mode)) {
        reason = "it is not a regular file";
    } else {
        // Non-blocking, in case the file was swapped for a pipe since the stat.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        // stat succeeds without read permission on the file itself, so only opening it shows
        // whether it can be read.
        if (fd < 0) reason = std::strerror(errno);
        else ::close(fd);
    }
    // An empty reason means that every check passed.
    if (reason.empty()) return {};
    return "Cannot open the gift file \"" + path + "\": " + reason;
}
