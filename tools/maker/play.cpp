// tools/maker/play.cpp — `play`: runs a gift on a scripted host, without any window.
//
// The gift is loaded and built as the player's first tick does, on a W x H play area; then
// the script's lines run in order and the end state is printed as JSON. --render writes
// the board image as PNG.
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/jigsaw.h"
#include "game/removed_on_exit.h"
#include "game/script.h"
#include "game/tune_file.h"
#include "tools/maker/args.h"
#include "tools/maker/commands.h"
#include "tools/maker/files.h"
#include "tools/maker/png_file.h"

namespace {

const char* const kPlayHelp = R"(Usage: tesselle-gift-maker play GIFT --board W H [options]

Loads and builds GIFT as the player does, scatters its pieces on a W x H play area
(W, H 1..32767), runs a script of mouse events and commands, and prints the end state
as JSON: every piece, the counters, the texts and the host calls (sounds, windows shown,
questions asked).

Options:
  --script FILE       the script, one command a line:
                        down left|right X Y [shift] [ctrl]   move X Y   up X Y
                        ITEM (a command by its item name: ArrangeInGrid, Hint1, Solve2,
                              RightWayUp1, Disarrange, Unlock, FetchNeighbor, ...;
                              pop-up commands act on the piece of the last press)
                        answer yes|no|cancel   speed N   size PERCENT   tick N
                        sound on|off   rotation on|off
                      blank lines and lines starting with # are skipped
  --render FILE.png   write the board image at the end
)";

struct PlayOptions {
    bool Help = false;
    std::string GiftPath, ScriptPath, RenderPath;
    int BoardWidth = 0, BoardHeight = 0;
};

PlayOptions ParsePlayOptions(const std::vector<std::string>& args) {
    PlayOptions o;
    maker::ArgCursor in(args);
    bool board = false;
    while (!in.AtEnd()) {
        const std::string opt = in.Take();
        if (opt == "--help" || opt == "-h") o.Help = true;
        else if (opt == "--board") {
            o.BoardWidth = int(maker::ParseInteger(in.Value(opt), "--board width", 1, 32767));
            o.BoardHeight = int(maker::ParseInteger(in.Value(opt), "--board height", 1, 32767));
            board = true;
        } else if (opt == "--script") o.ScriptPath = in.Value(opt);
        else if (opt == "--render") o.RenderPath = in.Value(opt);
        else if (!opt.empty() && opt[0] == '-') throw maker::EUsage("unknown option \"" + opt + "\"");
        else if (o.GiftPath.empty()) o.GiftPath = opt;
        else throw maker::EUsage("one gift at a time (\"" + o.GiftPath + "\", then \"" + opt + "\")");
    }
    if (o.Help) return o;
    if (o.GiftPath.empty()) throw maker::EUsage("a gift file is needed");
    if (!board) throw maker::EUsage("--board W H is needed");
    return o;
}

// A script is text: a file with zero bytes in it (a picture, a program) is refused as a
// whole rather than echoed line by line in the error.
void CheckScriptIsText(std::string_view script, const std::string& path) {
    const std::size_t zero = script.find('\0');
    if (zero == std::string_view::npos) return;
    const auto line = std::count(script.begin(), script.begin() + std::ptrdiff_t(zero), '\n') + 1;
    throw std::runtime_error("the script \"" + path + "\" is not a text file (line " +
                             std::to_string(line) + " holds a zero byte)");
}

}  // namespace

int RunPlay(const std::vector<std::string>& args) {
    const PlayOptions o = ParsePlayOptions(args);
    if (o.Help) {
        std::fputs(kPlayHelp, stdout);
        return 0;
    }
    maker::CheckOutputIsNoInput(o.RenderPath, {{o.GiftPath, "the gift"}, {o.ScriptPath, "the script"}});
    std::string script;
    if (!o.ScriptPath.empty()) {
        const std::vector<std::uint8_t> bytes = maker::ReadWholeFile(o.ScriptPath, "script");
        script.assign(bytes.begin(), bytes.end());
        CheckScriptIsText(script, o.ScriptPath);
    }
    // No event loop to close through: a signal removes the tune file and ends the run.
    removed_on_exit::RemoveOnSignals();
    ScriptHost host;
    host.PlayArea = {o.BoardWidth, o.BoardHeight};
    TJigsaw game(host);
    game.LoadGift(o.GiftPath);
    game.StartPuzzle();
    RunScript(game, host, script);
    std::fputs(PlayStateJson(game, host).c_str(), stdout);
    if (!o.RenderPath.empty()) maker::WritePng(o.RenderPath, game.PaintBoard(), "board");
    return 0;
}
