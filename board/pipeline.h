// board/pipeline.h — from a gift file to a built, colour-keyed, scattered and drawn puzzle.
//
// The build of a puzzle without a window: decode the gift's picture, choose the grid,
// cut, extract, draw the strips, make the colour keys, and lay the pieces out on a board
// as the game's first layout does (stamps from 0, Scatter, the full board redraw). Each
// step works on a piece set passed in, so the game object (a TMove below TJigsaw) runs
// the same code on itself; the tools and benchmarks use BuildFromGift.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "board/move.h"
#include "host/host.h"
#include "game/quiet_host.h"
#include "gfx/bitmap.h"
#include "gift/record.h"
#include "pieces/pieces.h"

namespace board {

// Seconds spent in each stage of the last build, for the benchmark.
struct TBuildTimes {
    double Decode = 0, Grid = 0, Cut = 0, Extract = 0, Strips = 0, ColourKeys = 0,
           Scatter = 0, BoardDraw = 0;
    double Total() const {
        return Decode + Grid + Cut + Extract + Strips + ColourKeys + Scatter + BoardDraw;
    }
};

// A gift's record and its decoded picture.
struct TGiftPicture {
    gift::TGiftRecord Record;
    gfx::Bitmap8 Picture;
};

// Reads the gift file's record and decodes its picture. Throws gift::EGiftFile when the
// file cannot be read or its picture stretch lies outside it, std::runtime_error with
// "This jigsaw gift file is damaged and cannot be opened" for a bad record, and
// picture::EJPEGException for a picture that does not decode.
TGiftPicture ReadGiftPicture(const std::string& path);
// Decodes a JPEG stream with the picture component's initial settings.
gfx::Bitmap8 DecodePicture(std::span<const std::uint8_t> jpeg);

// The cut parameters of a record, as loading applies them: requested count,
// irregularity, seed, piece size 100 %.
void ApplyCutParameters(TPieces& p, const gift::TGiftRecord& record);

// The build on a decoded picture at 100 %: grid (FPieceCount), seed, cut, pieces,
// extraction, the working picture, strips, colour keys, palette. Reads FRequestedCount,
// FIrregularity and FSeed. Throws std::runtime_error for a picture that cannot be cut.
// `cutMap`, when given, receives the cut map as the cut left it (extraction frees it).
void BuildPieces(TPieces& p, const gfx::Bitmap8& decoded, TBuildTimes* times = nullptr,
                 std::vector<std::uint8_t>* cutMap = nullptr);

// A piece size of `percent` of the decoded picture (10..300): the working picture is the
// decoded one stretched, cut again from the same seed, extracted and drawn, and every
// piece gets its turn back. Grid, pieces, keys, stamps and places stay. A scale the
// picture cannot be cut at throws std::runtime_error and leaves the piece set as it was.
void CutAtScale(TPieces& p, const gfx::Bitmap8& pictureCopy, int percent,
                std::vector<std::uint8_t>* cutMap = nullptr);

// The game's first layout on a board of width x height: stamps from 0, Scatter (turns
// when FRotating), then the full board redraw.
void ScatterPieces(TMove& m, int boardWidth, int boardHeight, TBuildTimes* times = nullptr);

// All of it for one gift: record, picture, build at 100 %, the piece size when it is not
// 100, the board colour, rotation on or off, the first layout and board.
void BuildFromGift(TMove& m, const std::string& path, int boardWidth, int boardHeight,
                   int percent, bool rotating, TBuildTimes* times = nullptr);

// A host that shows nothing and answers No: for builds without a window.
using TQuietHost = QuietHost;

}  // namespace board
