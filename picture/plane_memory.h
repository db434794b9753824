// picture/plane_memory.h — one component plane of a decode, in memory mapped for it.
//
// The planes hold the whole picture between the colour count and the output pass, so they
// are the largest block of such a decode; like the whole-image buffer of the library path
// (WholeImage in jpeg_session.h) they live in their own mapping (large pages where offered)
// and are given back in large steps during the output pass, as their rows are read for
// the last time. The luma plane may instead borrow the picture's own memory, which the
// output pass writes over it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace picture::detail {

class PlaneMemory {
public:
    PlaneMemory() = default;
    ~PlaneMemory();
    PlaneMemory(const PlaneMemory&) = delete;
    PlaneMemory& operator=(const PlaneMemory&) = delete;

    // Maps rows x stride zeroed bytes; false when the system refuses.
    bool Map(std::size_t stride, std::size_t rows);
    // Uses memory that someone else owns and frees (the picture's own, which the output
    // pass writes over the plane's rows as it reads them): nothing is given back.
    void Borrow(std::uint8_t* base, std::size_t stride);
    std::uint8_t* Row(std::size_t r) { return FBase + r * FStride; }
    const std::uint8_t* Base() const { return FBase; }
    std::size_t Stride() const { return FStride; }
    // Rows below `row` are read no more: their whole large pages go back to the system.
    void GiveBackBelow(std::size_t row);

private:
    std::uint8_t* FBase = nullptr;
    std::size_t FBytes = 0, FStride = 0, FGivenBack = 0;
    bool FOwned = false;
};

}  // namespace picture::detail
