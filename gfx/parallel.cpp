// gfx/parallel.cpp — a parallel loop over independent parts on one pool of threads.
//
// The threads are started once, on the first loop that has parts to share, and then wait
// for loops: a loop costs a wake-up, not a thread start, so the many short loops of a
// small build cost next to nothing. One loop runs on the pool at a time; a loop started
// while another runs (from a part, or from another thread) runs on its caller's thread.
#include "gfx/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace gfx {

namespace {

constexpr int kMaxWorkers = 8;

// One loop: its parts are handed out one at a time, so that uneven parts still share
// out well; an exception is kept with the index of the part that threw it.
struct Loop {
    int Count = 0;
    const std::function<void(int)>* Part = nullptr;
    std::atomic<int> Next{0};
    std::vector<std::exception_ptr> Errors;
};

// This thread runs a part of a loop now, or a OneThreadHere lives on it: its loops run
// on it alone.
thread_local bool tInPart = false;

void RunParts(Loop& loop) {
    const bool outer = tInPart;
    tInPart = true;
    for (int i = loop.Next.fetch_add(1); i < loop.Count; i = loop.Next.fetch_add(1)) {
        try {
            (*loop.Part)(i);
        } catch (...) {
            loop.Errors[std::size_t(i)] = std::current_exception();
        }
    }
    tInPart = outer;
}

void PassOnError(const Loop& loop) {
    for (const std::exception_ptr& error : loop.Errors)
        if (error) std::rethrow_exception(error);
}

class Pool {
public:
    ~Pool() {
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            FStop = true;
        }
        FWake.notify_all();
        for (std::thread& thread : FThreads) thread.join();
    }

    // Runs the loop on the calling thread and on the pool's; false, with nothing run, when
    // the pool is busy with another loop or has no threads.
    bool Run(Loop& loop) {
        const std::unique_lock<std::mutex> turn(FTurn, std::try_to_lock);
        if (!turn.owns_lock() || !Started()) return false;
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            FLoop = &loop;
            ++FGeneration;
        }
        FWake.notify_all();
        RunParts(loop);
        // Threads that woke too late must not join any more; those inside are waited for,
        // as the loop lives on this thread's stack.
        std::unique_lock<std::mutex> lock(FMutex);
        FLoop = nullptr;
        FIdle.wait(lock, [this] { return FBusy == 0; });
        return true;
    }

private:
    bool Started() {
        if (FStarted) return !FThreads.empty();
        FStarted = true;
        for (int t = 1; t < WorkerCount(); ++t) {
            try {
                FThreads.emplace_back([this] { Serve(); });
            } catch (const std::system_error&) {
                break;  // no more threads to be had: the ones running do it all
            }
        }
        return !FThreads.empty();
    }

    void Serve() {
        std::unique_lock<std::mutex> lock(FMutex);
        std::uint64_t seen = 0;
        for (;;) {
            FWake.wait(lock, [&] { return FStop || (FLoop && FGeneration != seen); });
            if (FStop) return;
            seen = FGeneration;
            Loop* loop = FLoop;
            ++FBusy;
            lock.unlock();
            RunParts(*loop);
            lock.lock();
            if (--FBusy == 0) FIdle.notify_all();
        }
    }

    std::mutex FTurn;               // held by the loop that runs on the pool
    bool FStarted = false;          // under FTurn
    std::vector<std::thread> FThreads;
    std::mutex FMutex;              // guards what follows
    std::condition_variable FWake;  // a loop was posted, or the pool stops
    std::condition_variable FIdle;  // no thread is inside the loop any more
    Loop* FLoop = nullptr;
    std::uint64_t FGeneration = 0;  // loops posted so far
    int FBusy = 0;                  // threads running parts of FLoop
    bool FStop = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

OneThreadHere::OneThreadHere() : FBefore(tInPart) { tInPart = true; }
OneThreadHere::~OneThreadHere() { tInPart = FBefore; }

int WorkerCount() {
    static const int count = [] {
        int n = 0;
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) == 0) n = CPU_COUNT(&set);
        if (n <= 0) n = int(std::thread::hardware_concurrency());
        return std::clamp(n, 1, kMaxWorkers);
    }();
    return count;
}

void ParallelFor(int count, const std::function<void(int)>& part) {
    if (count <= 0) return;
    Loop loop;
    loop.Count = count;
    loop.Part = &part;
    loop.Errors.resize(std::size_t(count));
    if (count == 1 || WorkerCount() == 1 || tInPart || !ThePool().Run(loop)) RunParts(loop);
    PassOnError(loop);
}

}  // namespace gfx
