// tools/maker/cut_preview.h — the maker window's picture of the cut: the pieces' outlines
// of the real cut over the picture, or the scattered start on a board, scaled to a view.
//
// The cut is the player's own (game/build.h and pieces/): the same grid, seed and curves.
// The work comes in two steps so that the outlines appear as soon as the cut is made: the
// outlines (grid and cut only), then the whole build as the player makes it (extraction,
// strips, colour keys), which tells whether the player plays the gift at all and gives
// the scattered start. Between the steps and inside them a caller's Cancelled() is asked,
// so a newer change of the settings ends work that is no longer wanted.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gfx/bitmap.h"

namespace maker {

struct CutSettings {
    std::uint16_t Pieces = 36;
    std::uint16_t Irregularity = 5;
    std::uint32_t Seed = 0;
    bool operator==(const CutSettings&) const = default;
};

// The grid the player chooses: columns, rows, their product, the side of a grid cell.
struct CutGrid {
    int Cols = 0, Rows = 0, Count = 0, Step = 0;
};

// "6 × 6 = 36 pieces, 75 × 75 pixels each" (UTF-8).
std::string GridText(const CutGrid& grid);

// The picture box-filtered down (never up) to fit maxWidth x maxHeight, its proportions
// kept; every output pixel is the mean of the picture pixels it covers.
gfx::Bitmap32 ScaledPicture(const gfx::Bitmap8& picture, int maxWidth, int maxHeight);

using CancelCheck = std::function<bool()>;
// Thrown out of the preview's work when Cancelled() said yes.
struct ECancelled {};

struct OutlinePreview {
    std::string Refusal;      // the player's message when it cannot cut at these settings
    CutGrid Grid;
    gfx::Bitmap32 Image;      // `view` with the cut lines on it; empty when refused
};

// Grid and cut of `picture` at the settings, drawn over `view` (ScaledPicture of it).
OutlinePreview PreviewOutlines(const gfx::Bitmap8& picture, const gfx::Bitmap32& view,
                               const CutSettings& settings, const CancelCheck& cancelled);

struct BuildPreview {
    std::string Refusal;      // the player's message when it would not play the gift
    gfx::Bitmap32 Board;      // the scattered start, when a board was asked for
};

// The player's whole build of the picture at the settings; with a board size, the
// player's first layout on a board of that size in `boardColour` (0x00RRGGBB).
BuildPreview PreviewBuild(const gfx::Bitmap8& picture, const CutSettings& settings,
                          std::optional<std::pair<int, int>> board, std::uint32_t boardColour,
                          const CancelCheck& cancelled);

}  // namespace maker
