// pieces/grid.cpp — the grid choice, the pieces' creation and release, the shape classes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "pieces/pieces.h"

namespace {

// Pieces along one side for a side length of n pixels: the nearest whole count.
std::uint32_t Along(int length, int n) { return std::uint32_t((length + n / 2) / n); }

}  // namespace

// Takes the first local minimum of |requested - count| over side lengths n = 8..512;
// among equal differences in a row the larger n wins. The search starts from "no best
// yet" rather than from a 16-bit 65535: on a large picture the count at n = 8 can be
// more than 65535 away from the request, and the search must then go on towards larger
// pieces, not stop at once with n = 7 (a grid of hundreds of thousands of pieces).
int TPieces::GridStep(std::uint16_t requestedCount, int width, int height) {
    std::uint32_t best = UINT32_MAX;
    int n = 8;
    for (;;) {
        const std::uint32_t count = Along(width, n) * Along(height, n);
        const std::uint32_t d = std::uint32_t(std::abs(std::int64_t(requestedCount) - count));
        if (best < d) return n - 1;
        best = d;
        if (n == 512) return n;
        ++n;
    }
}

std::uint16_t TPieces::ChooseGrid(std::uint16_t requestedCount, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        throw std::runtime_error("A picture of " + std::to_string(width) + " x " +
                                 std::to_string(height) +
                                 " pixels cannot be cut into pieces (at most " +
                                 std::to_string(kMaxPictureSide) + " pixels a side)");
    const int n = GridStep(requestedCount, width, height);
    const std::uint32_t cols = Along(width, n), rows = Along(height, n);
    if (cols == 0 || rows == 0)
        throw std::runtime_error("A picture of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels is too small to be cut into " +
                                 std::to_string(requestedCount) + " pieces");
    if (cols * rows > std::uint32_t(kMaxPieceCount))
        throw std::runtime_error("The picture would be cut into " + std::to_string(cols * rows) +
                                 " pieces; at most " + std::to_string(kMaxPieceCount) +
                                 " are possible");
    FOrigWidth = FPicWidth = std::uint16_t(width);
    FOrigHeight = FPicHeight = std::uint16_t(height);
    FCols = std::uint16_t(cols);
    FRows = std::uint16_t(rows);
    return std::uint16_t(cols * rows);
}

void TPieces::CreatePieces() {
    FreePieces();
    FPieceStore.reserve(FPieceCount);
    FPieces.reserve(FPieceCount);
    FZOrder.reserve(FPieceCount);
    for (int i = 0; i < FPieceCount; ++i) {
        FPieceStore.push_back(std::make_unique<TFormPiece>());
        FPieceStore.back()->FIndex = std::int16_t(i);
        FPieces.push_back(FPieceStore.back().get());
    }
    FZOrder = FPieces;
    FPieceArray = FPieces.data();
}

void TPieces::FreePieces() {
    FZOrder.clear();
    FPieces.clear();
    FPieceArray = nullptr;
    FPieceStore.clear();
}

std::uint8_t TPieces::ShapeClass(int i, int cols, int count) {
    if (i == 0 || i == cols - 1 || i == count - 1 || i == count - cols) return 0;  // corner
    if (i < cols) return 1;                                                      // top
    if (i % cols == cols - 1) return 2;                                          // right
    if (i >= count - cols) return 3;                                             // bottom
    if (i % cols == 0) return 4;                                                 // left
    return 5;                                                                    // inner
}

void TPieces::ClassifyShapes() {
    for (TFormPiece* p : FPieces) p->FShape = ShapeClass(p->FIndex, FCols, FPieceCount);
}
