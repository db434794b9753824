// util/graphics.h — display questions and the aspect fit of the picture window.
#pragma once

#include <cstdint>

namespace util {

struct FitSize {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    friend bool operator==(const FitSize&, const FitSize&) = default;
};

// The largest size with the picture's aspect ratio that fits the box, in truncating
// integer arithmetic: full box width if the height fits, else full box height.
// A picture without width or height has no aspect: a zero-width picture fits as a
// vertical line (0, boxHeight), a zero-height one as (boxWidth, 0), an empty one as (0, 0).
FitSize FitAspect(std::uint16_t picWidth, std::uint16_t picHeight, std::uint16_t boxWidth,
                  std::uint16_t boxHeight);

// Bits per pixel of the screen (planes × bits per plane). Our board and screen images are
// 0x00RRGGBB, a true-colour display: 32. Callers treat 8 as a 256-colour display.
int ColorDepth();

}  // namespace util
