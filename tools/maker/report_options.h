// tools/maker/report_options.h — what `inspect` is asked to show and write.
#pragma once

#include <string>
#include <vector>

namespace maker {

struct InspectOptions {
    std::string GiftPath;
    std::string WritePicture;   // --write-picture FILE.bmp; empty: none

    // The piece set: any of these asks for it (see WantsPieces).
    bool Pieces = false;        // --pieces: grid and pieces in the JSON
    int ScalePercent = 100;     // --scale PERCENT: cut at that piece size
    bool ScaleGiven = false;
    int BoardWidth = 0;         // --board W H: also scatter on a board of that size
    int BoardHeight = 0;
    bool BoardGiven = false;
    bool Rotating = false;      // --rotating (with --board): scatter with random turns
    std::string DumpCut;        // --dump-cut FILE: the cut map, W x H bytes
    std::string DumpShapes;     // --dump-shapes FILE: the outline image, then the mask image
    std::string RenderStrips;   // --render-strips FILE.png
    std::string RenderBoard;    // --render-board FILE.png

    bool Help = false;

    bool WantsPieces() const {
        return Pieces || ScaleGiven || BoardGiven || Rotating || !DumpCut.empty() ||
               !DumpShapes.empty() || !RenderStrips.empty() || !RenderBoard.empty();
    }
};

// Parses the arguments after "inspect"; throws EUsage for an option it cannot use.
InspectOptions ParseInspectOptions(const std::vector<std::string>& args);

extern const char* const InspectHelp;

}  // namespace maker
