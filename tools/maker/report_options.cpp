// tools/maker/report_options.cpp — the options of `inspect` and their help.
#include "tools/maker/report_options.h"

#include "tools/maker/args.h"

namespace maker {

// The ranges and the "needs --board" notes in this text are repeated by hand from the checks in
// ParseInspectOptions, so a change to one has to be made in both.
const char* const InspectHelp = R"(Usage: tesselle-gift-maker inspect GIFT [options]

Prints the gift record of GIFT as JSON: every field, the creation date and time, where
the picture and the tune lie in the file, and whether the player can play the gift. The
gift is read, decoded and cut as the player does it; when the player would refuse it,
"valid" is false, "problem" gives the player's message, nothing else is written and the
exit status is 1.

Options:
  --write-picture FILE.bmp  also write the decoded picture as a BMP image
  --pieces                  add the grid and every piece of the cut
  --scale PERCENT           cut at this piece size, 1..1000 (default 100)
  --board W H               also scatter the pieces on a W x H board, as the player's
                            first layout does (W, H 1..32767)
  --rotating                with --board: scatter with random quarter turns
  --dump-cut FILE           write the cut map (width x height bytes, row by row)
  --dump-shapes FILE        write the outline image, then the mask image
  --render-strips FILE.png  draw the picture strip of all pieces
  --render-board FILE.png   draw the scattered board (needs --board)
)";

// Takes the arguments in one pass and in any order. A repeated option overwrites its earlier
// value, but a second gift path is refused. Since anything unknown that starts with a dash is
// taken for an option, a gift with such a name has to be given as a path like ./-name.
InspectOptions ParseInspectOptions(const std::vector<std::string>& args) {
    InspectOptions o;
    ArgCursor in(args);
    while (!in.AtEnd()) {
        const std::string opt = in.Take();
        // Help does not end the loop, so an unknown option after it is still reported as an error.
        if (opt == "--help" || opt == "-h") o.Help = true;
        else if (opt == "--write-picture") o.WritePicture = in.Value(opt);
        else if (opt == "--pieces") o.Pieces = true;
        else if (opt == "--scale") {
            o.ScalePercent = int(ParseInteger(in.Value(opt), opt, 1, 1000));
            // Recorded apart from the value because "--scale 100" equals the default and yet asks
            // for the piece set, as WantsPieces shows.
            o.ScaleGiven = true;
        } else if (opt == "--board") {
            // The option takes two values, so "--board 800 600" uses up three arguments; the width
            // must be taken before the height.
            o.BoardWidth = int(ParseInteger(in.Value(opt), "--board width", 1, 32767));
            o.BoardHeight = int(ParseInteger(in.Value(opt), "--board height", 1, 32767));
            o.BoardGiven = true;
        } else if (opt == "--rotating") o.Rotating = true;
        else if (opt == "--dump-cut") o.DumpCut = in.Value(opt);
        else if (opt == "--dump-shapes") o.DumpShapes = in.Value(opt);
        else if (opt == "--render-strips") o.RenderStrips = in.Value(opt);
        else if (opt == "--render-board") o.RenderBoard = in.Value(opt);
        else if (!opt.empty() && opt[0] == '-') throw EUsage("unknown option \"" + opt + "\"");
        else if (o.GiftPath.empty()) o.GiftPath = opt;
        else throw EUsage("one gift at a time (\"" + o.GiftPath + "\", then \"" + opt + "\")");
    }
    // Help has to return before the checks below, or asking for it without a gift would fail.
    if (o.Help) return o;
    if (o.GiftPath.empty()) throw EUsage("a gift file is needed");
    // Checked only after the loop, so that --rotating may stand before --board.
    if (o.Rotating && !o.BoardGiven) throw EUsage("--rotating needs --board W H");
    if (!o.RenderBoard.empty() && !o.BoardGiven) throw EUsage("--render-board needs --board W H");
    return o;
}

}  // namespace maker
