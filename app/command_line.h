// app/command_line.h — what the player's command line asks for.
//
// The player takes one optional argument, the gift file to play; without it the player
// plays the gift it carries itself. `--help` and `--version` answer and end the program
// before any window opens, so they work without a display. The parser knows nothing of
// Qt: it runs before the application object exists.
#pragma once

#include <string>

struct CommandLine {
    enum Action { Run, Exit };
    Action action = Run;
    int exitCode = 0;        // for Exit: 0 after --help or --version, 2 for a usage error
    std::string output;      // for Exit: the text to print, on standard output when
                             // exitCode is 0 and on standard error otherwise
    std::string giftPath;    // for Run: the gift file named, empty for the program's own
};

CommandLine ParseCommandLine(int argc, char** argv);

// Why the gift file at `path` cannot be played, in the user's words ("Cannot open the
// gift file "x": No such file or directory"); empty when it is a regular file that can be
// read. The player prints it on standard error and shows it in a message box; it never
// opens a path that fails here, so a folder or a pipe cannot hang or crash the load.
std::string GiftFileProblem(const std::string& path);
