// pieces/bezier.h — the curve drawer of the cut: Bezier sections as short straight lines.
//
// TBezier draws into the cut map (one byte per working-picture pixel, lines written with
// the pen value) or, for the piece-size preview, onto a 32-bit canvas with a pen colour.
// Curve points are IEEE doubles summed in control-point order and rounded half to even;
// the library is compiled without floating-point contraction so that no processor moves
// a point by a pixel.
#pragma once

#include <cstdint>

#include "gfx/bitmap.h"

struct TCurvePoint {
    std::uint16_t X = 0;  // control points are 16-bit values read as unsigned
    std::uint16_t Y = 0;
};

class TBezier {
public:
    // Map (Width x Height bytes, zeroed here) or canvas; FSteps = min(40, (Width div
    // Columns) div 3), all 16-bit unsigned.
    void Init(std::uint8_t* map, std::uint16_t width, std::uint16_t height,
              std::uint16_t columns, gfx::Bitmap32* canvas);
    void SetPenValue(std::uint8_t value) { FPenValue = value; }
    void SetPenColour(std::uint32_t rgb) { FPenColour = rgb; }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);  // into the map; both end pixels, only inside the map
    void Line(int x1, int y1, int x2, int y2) {
        MoveTo(x1, y1);
        LineTo(x2, y2);
    }
    // The point of a section of count (3 or 4) control points at step s.
    void CurvePoint(int s, const TCurvePoint* points, int count, double& x, double& y) const;
    void DrawCurve(const TCurvePoint* points, int count);   // into the map
    void PaintCurve(const TCurvePoint* points, int count);  // onto the canvas

    static std::uint16_t Factorial(std::uint16_t n);
    static std::uint16_t Binomial(std::uint16_t n, std::uint16_t k);
    std::uint16_t Steps() const { return FSteps; }
    std::int16_t PenX() const { return FPenX; }
    std::int16_t PenY() const { return FPenY; }

private:
    void CanvasMoveTo(int x, int y);
    void CanvasLineTo(int x, int y);

    std::uint8_t* FMap = nullptr;
    gfx::Bitmap32* FCanvas = nullptr;
    std::uint16_t FMapWidth = 0;
    std::uint16_t FMapHeight = 0;
    std::int16_t FPenX = 0;
    std::int16_t FPenY = 0;
    std::uint16_t FSteps = 1;
    std::uint8_t FPenValue = 0;
    double FBasis[5][5][41] = {};
    // The canvas's own pen: position and colour.
    int FCanvasX = 0;
    int FCanvasY = 0;
    std::uint32_t FPenColour = 0;
};
