// board/band.h — TBand: the rubber band shown on the window while a box is dragged open.
//
// The band is state the window paints over the play area (BoardHost::SetBandFrame); the
// board image is never touched. An empty frame (zero width or height) shows no band.
#pragma once

#include <cstdint>

#include "gfx/geometry.h"
#include "host/board_host.h"

class TBand {
public:
    void Start(BoardHost& screen, int x, int y);  // the band starts at (x, y); none is shown
    void Track(int x, int y);                     // the frame follows the opposite corner
    gfx::Rect Finish();                           // the frame goes; the band, corners ordered

private:
    std::int16_t FX1 = 0, FY1 = 0;  // the corner where the band started
    std::int16_t FX2 = 0, FY2 = 0;  // the opposite corner as last shown
    BoardHost* FScreen = nullptr;   // the window that shows the frame
};
