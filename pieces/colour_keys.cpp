// pieces/colour_keys.cpp — the colour order: one chain through all pieces, always
// stepping to the nearest colour not yet visited; a piece's key is its rank in it.
//
// While the chain is built a key holds the piece's average colour R + 256 G + 65536 B,
// and bit 30 marks a piece already placed.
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

std::int32_t Distance(std::int32_t c1, std::int32_t c2) {
    const std::int32_t dr = (c1 & 0xFF) - (c2 & 0xFF);
    const std::int32_t dg = ((c1 >> 8) & 0xFF) - ((c2 >> 8) & 0xFF);
    const std::int32_t db = ((c1 >> 16) & 0xFF) - ((c2 >> 16) & 0xFF);
    return db * db + dg * dg + dr * dr;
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
    for (TFormPiece* p : FPieces) p->FColourKey = AverageColour(picture, *p);
    TFormPiece* current = FPieces.front();
    current->FColourKey |= kPlaced;
    std::int32_t rank = 0;
    for (;;) {
        const std::int32_t colour = current->FColourKey & 0xFFFFFF;
        TFormPiece* next = nullptr;
        std::int32_t best = 0;
        for (TFormPiece* q : FPieces) {
            if (q->FColourKey & kPlaced) continue;
            const std::int32_t d = Distance(colour, q->FColourKey);
            if (!next || d < best) {  // ties stay with the lower index
                next = q;
                best = d;
            }
        }
        current->FColourKey = kPlaced + rank;
        if (!next) break;
        ++rank;
        next->FColourKey |= kPlaced;
        current = next;
        Progress(rank + 1, FPieceCount, util::kStageSortingColors);
    }
}
