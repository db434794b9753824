// tools/maker/main.cpp — tesselle-gift-maker: hands the command line to its command.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "gift/printable.h"
#include "tools/maker/args.h"
#include "tools/maker/commands.h"
#include "ui/maker/run_window.h"
#include "util/version.h"

namespace {

const char* const kHelp = R"(Usage: tesselle-gift-maker COMMAND [options]
       tesselle-gift-maker            (the gift maker's window)

Commands:
  window    the gift maker's window, with a picture or a gift opened in it:
            tesselle-gift-maker window [PICTURE|GIFT]
  make      build a jigsaw gift from a JPEG picture, a MIDI tune and the record's fields
  inspect   print a gift's record (and, when asked, its pieces) as JSON
  play      run a gift without a window on a scripted host

"tesselle-gift-maker COMMAND --help" explains each command.
"tesselle-gift-maker --version" prints the version.
)";

// A message may quote what the user gave (a script line, a file name, a gift's text):
// shown escaped, so control characters cannot act on the terminal, and cut when long.
std::string Shown(std::string_view message) {
    constexpr std::size_t kMost = 500;
    std::string text = gift::Printable(message);
    if (text.size() > kMost) text = text.substr(0, kMost) + " ...";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> all(argv + 1, argv + argc);
    // No command opens the window; where no window can be shown, the help says what else
    // there is.
    if (all.empty() && WindowCanBeShown()) return RunMakerWindow(argc, argv, {});
    if (all.empty() || all[0] == "--help" || all[0] == "-h" || all[0] == "help") {
        std::fputs(kHelp, all.empty() ? stderr : stdout);
        return all.empty() ? 2 : 0;
    }
    if (all[0] == "window") return RunMakerWindow(argc, argv, {all.begin() + 1, all.end()});
    if (all[0] == "--version") {
        std::fputs("tesselle-gift-maker (Tesselle Gift) " TG_VERSION "\n", stdout);
        return 0;
    }
    const std::string command = all[0];
    const std::vector<std::string> args(all.begin() + 1, all.end());
    try {
        if (command == "make") return RunMake(args);
        if (command == "inspect") return RunInspect(args);
        if (command == "play") return RunPlay(args);
        std::fprintf(stderr, "tesselle-gift-maker: unknown command \"%s\"\n%s", Shown(command).c_str(), kHelp);
        return 2;
    } catch (const maker::EUsage& e) {
        std::fprintf(stderr, "tesselle-gift-maker %s: %s\nTry \"tesselle-gift-maker %s --help\".\n",
                     command.c_str(), Shown(e.what()).c_str(), command.c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tesselle-gift-maker %s: %s\n", command.c_str(), Shown(e.what()).c_str());
        return 1;
    }
}
