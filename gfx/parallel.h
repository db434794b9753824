// gfx/parallel.h — running independent parts of one large raster job on several processors.
//
// The big steps of a build (the strip images, the shape bits, the board) split into parts
// that write disjoint pixels: grid rows of cells, bands of the board. Such parts may run
// at the same time and give exactly the pixels one loop gives. Page faults of fresh
// memory are taken on several processors too, which matters most for the picture strip.
#pragma once

#include <functional>

namespace gfx {

// The number of threads worth using: the processors this process may run on, at most 8.
int WorkerCount();

// Calls part(i) once for every i in [0, count), on up to WorkerCount() threads (the
// caller's among them, the others from one pool kept for the whole process), and returns
// when all have finished. The parts must not write anything another part reads or
// writes. An exception from a part is passed on once every part has ended (the one of
// the lowest index when several throw). Without threads to be had, inside a part, or
// while another thread's loop has the pool, the parts run one after another on the
// caller's thread.
void ParallelFor(int count, const std::function<void(int)>& part);

// While one lives, the loops its thread starts run on that thread alone: for work run
// beside other work (the cut beside the decode) that must not take the processors the
// other needs.
class OneThreadHere {
public:
    OneThreadHere();
    ~OneThreadHere();
    OneThreadHere(const OneThreadHere&) = delete;
    OneThreadHere& operator=(const OneThreadHere&) = delete;

private:
    bool FBefore;
};

}  // namespace gfx
