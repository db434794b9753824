// board/band.h — TBand: the rubber band drawn on the window while a box is dragged open.
//
// The window draws the frame with a not-XOR pen (Host::DrawBandFrame), so drawing the same
// rectangle twice restores the screen; the board image is never touched. An empty frame
// (zero width or height) is not drawn at all, which keeps every draw paired with its erase.
#pragma once

#include <cstdint>

#include "game/host.h"
#include "gfx/geometry.h"

class TBand {
public:
    void Start(Host& screen, int x, int y);  // the band starts at (x, y); nothing is drawn
    void Track(int x, int y);                // removes the last frame, draws the new one
    gfx::Rect Finish();                      // removes the frame; the band, corners ordered

private:
    void DrawFrame(int x1, int y1, int x2, int y2);

    std::int16_t FX1 = 0, FY1 = 0;  // the corner where the band started
    std::int16_t FX2 = 0, FY2 = 0;  // the opposite corner as last drawn
    Host* FCanvas = nullptr;        // the window the frame is drawn on
};
