// tools/maker/cut_preview.cpp — the cut's outlines over the picture, and the scattered start.
#include "tools/maker/cut_preview.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "board/move.h"
#include "game/build.h"
#include "game/quiet_host.h"
#include "gfx/parallel.h"

namespace maker {
namespace {

// Draws the cut at given settings, either as outlines or as a scattered board. PreviewOutlines
// makes only the grid and the cut and paints the cut pixels over a picture already scaled by
// ScaledPicture; PreviewBuild runs the whole piece build and scatters the pieces if a board size
// is given. Each sets up its own TPieces or TMove, so neither needs the other to run first. A
// std::runtime_error from the work comes back as Refusal text.
constexpr std::uint32_t kLine = 0x00FFFFFF;    // outlines: white
constexpr std::uint32_t kShadow = 0x00202020;  // with a dark edge, seen on light pictures too

// An empty function means the work cannot be cancelled. ECancelled is no std::runtime_error, so
// the handlers below let it through to the caller instead of making it a Refusal.
void Check(const CancelCheck& cancelled) {
    if (cancelled && cancelled()) throw ECancelled{};
}

}  // namespace

std::string GridText(const CutGrid& g) {
    return std::to_string(g.Cols) + " \u00D7 " + std::to_string(g.Rows) + " = " +
           std::to_string(g.Count) + (g.Count == 1 ? " piece, " : " pieces, ") +
           std::to_string(g.Step) + " \u00D7 " + std::to_string(g.Step) + " pixels each";
}

gfx::Bitmap32 ScaledPicture(const gfx::Bitmap8& picture, int maxWidth, int maxHeight) {
    const int w = picture.Width(), h = picture.Height();
    if (w <= 0 || h <= 0 || maxWidth <= 0 || maxHeight <= 0) return {};
    // The 1.0 keeps small pictures from growing. 800 x 600 into 400 x 400 gives min(1, 0.5, 0.67)
    // = 0.5, so 400 x 300. A very flat picture would round down to no rows, hence the minimum of 1
    // below.
    const double scale = std::min({1.0, double(maxWidth) / w, double(maxHeight) / h});
    const int ow = std::max(1, int(w * scale)), oh = std::max(1, int(h * scale));
    std::optional<gfx::Bitmap32> out = gfx::Bitmap32::Create(ow, oh);
    if (!out) return {};
    const auto& palette = picture.Palette();
    // Rows of the output are independent: each sums the picture rows it covers.
    gfx::ParallelFor(oh, [&](int oy) {
        // Bands meet without gap or overlap: 5 picture rows on 2 output rows give 0..1 and 2..4.
        // The 64-bit product keeps large sizes from overflowing.
        const int y0 = int(std::int64_t(oy) * h / oh), y1 = std::max(y0 + 1, int(std::int64_t(oy + 1) * h / oh));
        const std::size_t cells = std::size_t(ow);
        std::vector<std::uint32_t> r(cells, 0), g(cells, 0), b(cells, 0), n(cells, 0);
        std::vector<int> column(std::size_t(w), 0);
        for (int x = 0; x < w; ++x) column[std::size_t(x)] = int(std::int64_t(x) * ow / w);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* row = picture.Row(y);
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = palette[row[x]];
                const std::size_t o = std::size_t(column[std::size_t(x)]);
                r[o] += (c >> 16) & 0xFF;
                g[o] += (c >> 8) & 0xFF;
                b[o] += c & 0xFF;
                ++n[o];
            }
        }
        std::uint32_t* dst = out->Row(oy);
        for (int x = 0; x < ow; ++x) {
            // The output is never wider than the picture, so every column has counted pixels; the
            // minimum of 1 only guards the division.
            const std::uint32_t k = std::max<std::uint32_t>(1, n[std::size_t(x)]);
            dst[x] = ((r[std::size_t(x)] / k) << 16) | ((g[std::size_t(x)] / k) << 8) | (b[std::size_t(x)] / k);
        }
    });
    return std::move(*out);
}

OutlinePreview PreviewOutlines(const gfx::Bitmap8& picture, const gfx::Bitmap32& view,
                               const CutSettings& settings, const CancelCheck& cancelled) {
    OutlinePreview out;
    TPieces p;
    p.FRequestedCount = settings.Pieces;
    p.FIrregularity = settings.Irregularity;
    p.FSeed = settings.Seed;
    try {
        p.FPieceCount = p.ChooseGrid(settings.Pieces, picture.Width(), picture.Height());
        // Filled before the cut is made, so a refusal by GenerateCut still leaves the caller the
        // grid; a refusal by ChooseGrid leaves it all zero.
        out.Grid = {p.FCols, p.FRows, p.FPieceCount,
                    TPieces::GridStep(settings.Pieces, picture.Width(), picture.Height())};
        Check(cancelled);
        p.SetRandomSeed(settings.Seed);
        p.GenerateCut();
    } catch (const std::runtime_error& e) {
        out.Refusal = e.what();
        return out;
    }
    Check(cancelled);
    // Lines go on a copy, so the caller can use the same view again for the next settings.
    out.Image = view;
    const int w = p.FPicWidth, h = p.FPicHeight, ow = view.Width(), oh = view.Height();
    if (ow == 0 || oh == 0) return out;
    // Every cut pixel marks the view pixel it falls in; a mark's lower right neighbours
    // darken where they are no mark themselves.
    std::vector<std::uint8_t> mark(std::size_t(ow) * oh, 0);
    std::vector<int> column(std::size_t(w), 0);
    for (int x = 0; x < w; ++x) column[std::size_t(x)] = int(std::int64_t(x) * ow / w);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = p.CutMap.data() + std::size_t(y) * w;
        // Several cut rows share one view row: with 900 rows on 300, rows 0 to 2 all mark row 0.
        // One cut pixel is enough to mark, so thin lines survive the reduction.
        std::uint8_t* m = mark.data() + std::size_t(std::int64_t(y) * oh / h) * ow;
        for (int x = 0; x < w; ++x)
            if (row[x]) m[column[std::size_t(x)]] = 1;
        if ((y & 1023) == 0) Check(cancelled);
    }
    for (int y = 0; y < oh; ++y) {
        std::uint32_t* dst = out.Image.Row(y);
        const std::uint8_t* m = mark.data() + std::size_t(y) * ow;
        for (int x = 0; x < ow; ++x) {
            // Shadows are decided from the marks, not from painted pixels, so a shadow never casts
            // another. A mark at (4,2) darkens (5,2) and (4,3); m[x - ow] is the mark one row up,
            // which the y > 0 test keeps inside the array.
            if (m[x]) {
                dst[x] = kLine;
            } else if ((x > 0 && m[x - 1]) || (y > 0 && m[x - ow])) {
                dst[x] = kShadow;
            }
        }
    }
    return out;
}

BuildPreview PreviewBuild(const gfx::Bitmap8& picture, const CutSettings& settings,
                          std::optional<std::pair<int, int>> board, std::uint32_t boardColour,
                          const CancelCheck& cancelled) {
    BuildPreview out;
    // Declared before the TMove that is given it, so it is destroyed after it.
    QuietHost host;
    TMove m(host);
    gift::TGiftRecord record;
    record.PieceCount = settings.Pieces;
    record.Irregularity = settings.Irregularity;
    record.Seed = settings.Seed;
    game::ApplyCutParameters(m, record);
    try {
        game::BuildPieces(m, picture);
        // The only cancel check in this function: a request made during the build takes effect
        // here, and scattering then runs to its end.
        Check(cancelled);
        if (board) {
            m.FBoardColour = boardColour;
            m.FOutlines = true;  // the player starts with outlines on
            game::ScatterPieces(m, board->first, board->second);
            out.Board = std::move(m.FBoardImage);
        }
    } catch (const std::runtime_error& e) {
        out.Refusal = e.what();
    }
    return out;
}

}  // namespace maker
