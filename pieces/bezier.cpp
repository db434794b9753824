// pieces/bezier.cpp — Bezier sections drawn as polylines into the cut map or onto a canvas.
#include "pieces/bezier.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gfx/raster.h"
#include "util/wrap.h"

// The product is cut to 16 bits at each step, so 8! = 40320 is the last exact result. Init asks
// for at most 4! = 24.
std::uint16_t TBezier::Factorial(std::uint16_t n) {
    std::uint16_t f = 1;
    for (std::uint16_t k = 2; k <= n; ++k) f = util::WrapU16(std::uint32_t(f) * k);
    return f;
}

std::uint16_t TBezier::Binomial(std::uint16_t n, std::uint16_t k) {
    // k must not exceed n, since n - k is passed on as an unsigned 16-bit value. Binomial(4, 2) is
    // 24 / (2 * 2) = 6. A wrapped product can be 0, hence the test before the division.
    const std::uint16_t below = util::WrapU16(std::uint32_t(Factorial(n - k)) * Factorial(k));
    return below == 0 ? 0 : std::uint16_t(Factorial(n) / below);
}

void TBezier::Init(std::uint8_t* map, std::uint16_t width, std::uint16_t height,
                   std::uint16_t columns, gfx::Bitmap32* canvas) {
    // Only the pointers are kept, so the map and the canvas must outlive the drawing.
    FMap = map;
    FCanvas = canvas;
    FMapWidth = width;
    FMapHeight = height;
    if (FMap) std::fill_n(FMap, std::size_t(width) * height, std::uint8_t(0));
    // At least one step: a cell narrower than 3 pixels would otherwise divide by zero.
    const std::uint16_t perColumn = columns == 0 ? 0 : std::uint16_t(width / columns);
    // A width of 1000 in 10 columns gives 100 / 3 = 33 steps. The cap of 40 keeps every step
    // within the 41 entries of FBasis.
    FSteps = std::uint16_t(std::clamp(perColumn / 3, 1, 40));
    for (int n = 1; n <= 4; ++n) {
        for (int k = 0; k <= n; ++k) {
            // Entries beyond FSteps have t > 1, and the drawing loops never read them.
            for (int s = 0; s <= 40; ++s) {
                const double t = double(s) / double(FSteps);
                double b = double(Binomial(std::uint16_t(n), std::uint16_t(k)));
                // At t = 0 and t = 1 the products are exactly 0 or 1, so a curve starts and ends
                // on its outer control points and sections sharing one join without a gap.
                for (int m = 0; m < k; ++m) b = b * t;
                for (int m = 0; m < n - k; ++m) b = b * (1.0 - t);
                FBasis[k][n][s] = b;
            }
        }
    }
}

void TBezier::MoveTo(int x, int y) {
    FPenX = util::Wrap16(x);
    FPenY = util::Wrap16(y);
}

// Integer Bresenham from the pen to (x, y), both end pixels written; a line with
// |dx| = |dy| counts as y-major. Pixels outside the map are skipped.
void TBezier::LineTo(int x, int y) {
    const int x2 = util::Wrap16(x), y2 = util::Wrap16(y);
    const int dx = x2 - FPenX, dy = y2 - FPenY;
    const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    const int adx = std::abs(dx), ady = std::abs(dy);
    const bool xMajor = adx > ady;
    const int n = xMajor ? adx : ady;
    const int minor = xMajor ? ady : adx;
    // From (0, 0) to (5, 2) err starts at -1, with incA = 4 and incB = -6, and the pixels are
    // (0,0), (1,0), (2,1), (3,1), (4,2), (5,2).
    int err = 2 * minor - n;
    const int incA = 2 * minor, incB = 2 * (minor - n);
    int px = FPenX, py = FPenY;
    for (int i = 0;; ++i) {
        if (FMap && px >= 0 && py >= 0 && px < FMapWidth && py < FMapHeight)
            FMap[std::uint32_t(py) * FMapWidth + std::uint32_t(px)] = FPenValue;
        // Leaving between the write and the step gives n + 1 pixels, so a line of zero length
        // still writes one.
        if (i == n) break;
        if (xMajor) px += sx; else py += sy;
        if (err < 0) {
            err += incA;
        } else {
            err += incB;
            if (xMajor) py += sy; else px += sx;
        }
    }
    // The pen moves to the end point even when pixels were skipped, so the next line continues
    // from there.
    FPenX = std::int16_t(x2);
    FPenY = std::int16_t(y2);
}

void TBezier::CurvePoint(int s, const TCurvePoint* points, int count, double& x,
                         double& y) const {
    // The degree picks the table column, so Init must have run and count may be at most 5.
    const int n = count - 1;
    x = 0.0;
    y = 0.0;
    for (int k = 0; k <= n; ++k) {
        x = x + FBasis[k][n][s] * double(points[k].X);
        y = y + FBasis[k][n][s] * double(points[k].Y);
    }
}

namespace {

// Nearest integer, exact halves to the even one (the default rounding mode).
int RoundHalfEven(double v) { return int(std::nearbyint(v)); }

}  // namespace

void TBezier::DrawCurve(const TCurvePoint* points, int count) {
    // The bound is inclusive: FSteps segments need FSteps + 1 points.
    for (int s = 0; s <= FSteps; ++s) {
        double x, y;
        CurvePoint(s, points, count, x, y);
        if (s == 0) MoveTo(RoundHalfEven(x), RoundHalfEven(y));
        else LineTo(RoundHalfEven(x), RoundHalfEven(y));
    }
}

void TBezier::PaintCurve(const TCurvePoint* points, int count) {
    for (int s = 0; s <= FSteps; ++s) {
        double x, y;
        CurvePoint(s, points, count, x, y);
        if (s == 0) CanvasMoveTo(RoundHalfEven(x), RoundHalfEven(y));
        else CanvasLineTo(RoundHalfEven(x), RoundHalfEven(y));
    }
}

void TBezier::CanvasMoveTo(int x, int y) {
    FCanvasX = x;
    FCanvasY = y;
}

void TBezier::CanvasLineTo(int x, int y) {
    // Canvas coordinates stay full ints, unlike the map pen's 16 bits. Without a canvas only the
    // position advances.
    if (FCanvas) gfx::Line(*FCanvas, {FCanvasX, FCanvasY}, {x, y}, FPenColour);
    FCanvasX = x;
    FCanvasY = y;
}
