// gfx/rop_apply.h — the four raster operations on one value (inside the raster layer).
//
// The operation is a template argument so that each copy loop is compiled once per
// operation and no pixel pays for a switch. Dispatch() turns the runtime Rop into that
// argument once per call.
#pragma once

#include <cstdint>
#include <type_traits>

#include "gfx/raster.h"

namespace gfx::detail {

// 32-bit pixels: the top byte stays zero, so MergePaint masks it off.
template <Rop R>
constexpr std::uint32_t Apply32(std::uint32_t d, std::uint32_t s) {
    if constexpr (R == Rop::SrcCopy) return s;
    else if constexpr (R == Rop::SrcAnd) return d & s;
    else if constexpr (R == Rop::SrcPaint) return d | s;
    else return (d | ~s) & 0x00FFFFFFu;
}

// Bytes: 8 mask bits or one palette index.
template <Rop R>
constexpr std::uint8_t Apply8(std::uint8_t d, std::uint8_t s) {
    if constexpr (R == Rop::SrcCopy) return s;
    else if constexpr (R == Rop::SrcAnd) return std::uint8_t(d & s);
    else if constexpr (R == Rop::SrcPaint) return std::uint8_t(d | s);
    else return std::uint8_t(d | ~s);
}

template <typename F>
void Dispatch(Rop rop, F&& f) {
    switch (rop) {
        case Rop::SrcCopy: f(std::integral_constant<Rop, Rop::SrcCopy>{}); return;
        case Rop::SrcAnd: f(std::integral_constant<Rop, Rop::SrcAnd>{}); return;
        case Rop::SrcPaint: f(std::integral_constant<Rop, Rop::SrcPaint>{}); return;
        case Rop::MergePaint: f(std::integral_constant<Rop, Rop::MergePaint>{}); return;
    }
}

}  // namespace gfx::detail
