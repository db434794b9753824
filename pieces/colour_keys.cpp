// pieces/colour_keys.cpp — the colour order: one chain through all pieces, always
// stepping to the nearest colour not yet visited; a piece's key is its rank in it.
//
// While the chain is built a key holds the piece's average colour R + 256 G + 65536 B,
// and bit 30 marks a piece already placed.
#include <vector>

#include "pieces/pieces.h"
#include "util/progress.h"

namespace {

constexpr std::int32_t kPlaced = std::int32_t(1) << 30;

// Mean colour of the samples every 4 pixels from 4 pixels inside the piece's box (they
// include neighbours' pixels inside the box). Counts and sums are kept wide: a box of
// 1024 x 1024 pixels already holds 65536 samples.
std::int32_t AverageColour(const gfx::Bitmap8& picture, const TFormPiece& p) {
    std::uint64_t r = 0, g = 0, b = 0, n = 0;
    const auto& palette = picture.Palette();
    for (int y = 4; y < p.FHeight; y += 4) {
        const int py = p.FHomeY + y;
        if (py < 0 || py >= picture.Height()) continue;
        const std::uint8_t* row = picture.Row(py);
        for (int x = 4; x < p.FWidth; x += 4) {
            const int px = p.FHomeX + x;
            // Outside the picture a sample reads as black, as the graphics system answers.
            const std::uint32_t rgb = (px >= 0 && px < picture.Width()) ? palette[row[px]] : 0;
            r += (rgb >> 16) & 0xFF;
            g += (rgb >> 8) & 0xFF;
            b += rgb & 0xFF;
            ++n;
        }
    }
    if (n == 0) n = 1;
    return std::int32_t(r / n + 256 * (g / n) + 65536 * (b / n));
}

}  // namespace

void TPieces::ComputeColourKeys(const gfx::Bitmap8& picture) {
    if (FPieces.empty()) return;
    SetBusy(true);
    struct Restore {
        TPieces* Self;
        ~Restore() {
            Self->EndProgress();
            Self->SetBusy(false);
        }
    } restore{this};
    // The chain is searched over a flat copy of the colours in index order: a placed
    // piece's slot is set to a distance no colour reaches, so the inner loop is a plain
    // minimum over one array, with ties kept by the lower index as before.
    const std::size_t n = FPieces.size();
    std::vector<std::int32_t> r(n), g(n), b(n), pending(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t c = AverageColour(picture, *FPieces[i]);
        r[i] = c & 0xFF, g[i] = (c >> 8) & 0xFF, b[i] = (c >> 16) & 0xFF;
    }
    std::size_t current = 0;
    pending[0] = kPlaced;
    for (std::int32_t rank = 0;; ++rank) {
        FPieces[current]->FColourKey = kPlaced + rank;
        const std::int32_t cr = r[current], cg = g[current], cb = b[current];
        std::int32_t best = kPlaced;
        std::size_t next = n;
        for (std::size_t i = 0; i < n; ++i) {
            // Distances are below 2^18; a placed piece's adds 2^30 and never wins.
            const std::int32_t d = (b[i] - cb) * (b[i] - cb) + (g[i] - cg) * (g[i] - cg) +
                                   (r[i] - cr) * (r[i] - cr) + pending[i];
            if (d < best) best = d, next = i;
        }
        if (next == n) break;
        pending[next] = kPlaced;
        current = next;
        Progress(rank + 2, FPieceCount, util::kStageSortingColors);
    }
}
