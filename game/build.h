// game/build.h — from a decoded picture to a built, colour-keyed, scattered and drawn puzzle.
//
// The game's puzzle build: choose the grid, cut, extract, draw the strips, make the
// colour keys, and lay the pieces out on a board as the first layout does (stamps from 0,
// Scatter, the full board redraw). Each step works on a piece set passed in, so the game
// object (a TMove below TJigsaw) runs the same code on itself, and the tools, benchmarks
// and fuzzers build exactly what the player builds; BuildFromGift reads the gift through
// game/gift_file.h as the player's loading does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/move.h"
#include "game/gift_file.h"
#include "gfx/bitmap.h"
#include "gift/record.h"
#include "pieces/pieces.h"

namespace game {

// Seconds spent in each stage of the last build, for the benchmark. When the cut ran
// beside the decode, grid, cut and extraction took no time of their own but Meet, the
// wait for them after the decode; Strips is then the time after the decode for the grid
// rows the thread beside it did not draw.
struct TBuildTimes {
    double Decode = 0, Grid = 0, Cut = 0, Extract = 0, Meet = 0, Strips = 0, ColourKeys = 0,
           Scatter = 0, BoardDraw = 0;
    bool CutBesideDecode = false;
    int StripRowsBeside = 0;  // grid rows of strips drawn beside the decode (of StripRows)
    int StripRows = 0;
    double Total() const {
        const double cut = CutBesideDecode ? Meet : Grid + Cut + Extract;
        return Decode + cut + Strips + ColourKeys + Scatter + BoardDraw;
    }
};

// The cut parameters of a record, as loading applies them: requested count,
// irregularity, seed, piece size 100 %.
void ApplyCutParameters(TPieces& p, const gift::TGiftRecord& record);

// The build on a decoded picture at 100 %: grid (FPieceCount), seed, cut, pieces,
// extraction, the working picture, strips, colour keys, palette. Reads FRequestedCount,
// FIrregularity and FSeed. Throws std::runtime_error for a picture that cannot be cut.
// `cutMap`, when given, receives the cut map as the cut left it (extraction frees it).
// `decoded` may be the piece set's own FPicture: the picture is then worked on in place,
// not copied.
void BuildPieces(TPieces& p, const gfx::Bitmap8& decoded, TBuildTimes* times = nullptr,
                 std::vector<std::uint8_t>* cutMap = nullptr);

// Decodes a picture into `picture` by calling decode(watch), which passes watch.OnSize,
// watch.OnRows and watch.OnFirstPassRows on to the decoder (TPictureDecode's other fields
// are its own to set). From OnSize (the picture's size, known before its rows) grid, cut
// and extraction (which need only the size) run on a thread of their own beside the rest
// of the decode, on that one thread only (with TFirstPass::WaitsForTheCut a first pass far
// along waits until the cut gives its map back: CutMemoryGate); the same thread then draws the pieces' pictures into the strips from the
// rows OnRows gives as they are done, grid row by grid row, and the rows it has not
// reached are drawn once the decode is over. Their reports to the window are held and
// given after the decode's, so the window hears what BuildPieces after the decode would
// tell it, in the same order; then colour keys and palette follow on the picture in
// place, and the strip bits (ShapeBuffer) are freed once the 1-bit strips hold them, as
// the player reads them no more. The same errors as decoding and then BuildPieces, the
// decode's first; when the decode fails the piece set keeps what it had. A piece set that
// holds its reports already (FHeldReports set) keeps them all held, in the same order.
using PictureDecoder = std::function<void(const TPictureDecode& watch)>;
// Whether the decode's first pass, once far along, waits for the cut beside it to start
// giving its map back: the windowed player's way, which keeps its peak of memory low at
// the cost of the wait where nothing else runs beside the build.
enum class TFirstPass { RunsFree, WaitsForTheCut };
void DecodeAndBuildPieces(TPieces& p, gfx::Bitmap8& picture, const PictureDecoder& decode,
                          TBuildTimes* times = nullptr, TFirstPass firstPass = TFirstPass::RunsFree);

// Moves what a build made from one piece set to another: the grid and picture sizes, the
// cut's buffers, the pieces and their lists, the working picture, the strips, the palette
// and the generator's state. `from` keeps nothing of the puzzle.
void MoveBuiltPuzzle(TPieces& from, TPieces& to);

// A piece size of `percent` of the decoded picture (10..300): the working picture is the
// decoded one stretched, cut again from the same seed, extracted and drawn, and every
// piece gets its turn back. Grid, pieces, keys, stamps and places stay. A scale the
// picture cannot be cut at throws std::runtime_error and leaves the piece set as it was.
void CutAtScale(TPieces& p, const gfx::Bitmap8& pictureCopy, int percent,
                std::vector<std::uint8_t>* cutMap = nullptr);

// The game's first layout on a board of width x height: stamps from 0, Scatter (turns
// when FRotating), then the full board redraw.
void ScatterPieces(TMove& m, int boardWidth, int boardHeight, TBuildTimes* times = nullptr);

// All of it for one gift: record, tune and picture read as the player reads them (the
// same exceptions and messages), the build at 100 %, the piece size when it is not 100,
// the board colour, rotation on or off, the first layout and board.
void BuildFromGift(TMove& m, const std::string& path, int boardWidth, int boardHeight,
                   int percent, bool rotating, TBuildTimes* times = nullptr,
                   const TPictureDecode& how = {});

}  // namespace game
