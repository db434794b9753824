// bench/bench_colour_keys.cpp — the colour keys (mean colours and the nearest-colour
// chain) of a real cut at 1000, 5000 and 20 000 pieces.
//
// A 6000 x 4000 photo-like picture is compressed, decoded through the picture component
// and cut as the player cuts it; then the colour keys are made several times on the same
// pieces and the fastest and slowest runs are printed with the ratio to the 15 ms allowed
// at 20 000 pieces. Every run must give the same keys; the program says so when not.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "game/build.h"
#include "game/quiet_host.h"
#include "photo_image.h"
#include "tests/support/jpeg_encode.h"

namespace {

constexpr int kRuns = 7;
constexpr double kAllowedMs = 15.0;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::vector<std::int32_t> Keys(const TPieces& p) {
    std::vector<std::int32_t> keys;
    for (const TFormPiece* piece : p.FPieces) keys.push_back(piece->FColourKey);
    return keys;
}

// Returns false when a run gave other keys than the first.
bool Run(const gfx::Bitmap8& picture, std::uint16_t pieces) {
    QuietHost host;
    TMove m(host);
    m.FRequestedCount = pieces;
    m.FIrregularity = 5;
    m.FSeed = 0x5EED1234u;
    game::BuildPieces(m, picture);
    const std::vector<std::int32_t> first = Keys(m);
    double fastest = 1e9, slowest = 0;
    bool same = true;
    for (int run = 0; run < kRuns; ++run) {
        const double start = Now();
        m.ComputeColourKeys(m.FPicture);
        const double ms = (Now() - start) * 1000;
        fastest = std::min(fastest, ms);
        slowest = std::max(slowest, ms);
        same = same && Keys(m) == first;
    }
    std::printf("%5u pieces asked, %5u cut: colour keys %.2f .. %.2f ms over %d runs; "
                "fastest / %.0f ms allowed: %.2f%s\n",
                unsigned(pieces), unsigned(m.FPieceCount), fastest, slowest, kRuns, kAllowedMs,
                fastest / kAllowedMs, same ? "" : "  (KEYS DIFFER BETWEEN RUNS)");
    return same;
}

}  // namespace

int main() {
    const std::vector<std::uint8_t> jpeg =
        support::EncodeRgbJpeg(bench::MakeImage(6000, 4000), 6000, 4000, 88);
    const gfx::Bitmap8 picture = game::DecodePicture(jpeg);
    bool same = true;
    for (std::uint16_t pieces : {1000, 5000, 20000}) same = Run(picture, pieces) && same;
    return same ? 0 : 1;
}
