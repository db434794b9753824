// util/graphics.cpp — aspect fit and colour depth.
#include "util/graphics.h"

namespace util {

FitSize FitAspect(std::uint16_t picWidth, std::uint16_t picHeight, std::uint16_t boxWidth,
                  std::uint16_t boxHeight) {
    // Without a width the first quotient would divide by zero.
    if (picWidth == 0) return {0, picHeight == 0 ? 0u : std::uint32_t(boxHeight)};
    // 16 × 16-bit products fit in 32 bits unsigned.
    FitSize fit{boxWidth, (std::uint32_t(picHeight) * boxWidth) / picWidth};
    if (fit.Height > boxHeight) {  // too tall: height decides (picHeight > 0 here)
        fit.Height = boxHeight;
        fit.Width = (std::uint32_t(picWidth) * boxHeight) / picHeight;
    }
    return fit;
}

int ColorDepth() { return 32; }  // one plane of 32 bits per pixel

}  // namespace util
