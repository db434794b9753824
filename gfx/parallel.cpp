// gfx/parallel.cpp — a parallel loop over independent parts with plain threads.
#include "gfx/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace gfx {

namespace {

constexpr int kMaxWorkers = 8;

}  // namespace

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
    const int workers = std::min(WorkerCount(), count);
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    // Parts are handed out one at a time, so that uneven parts still share out well.
    auto work = [&] {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            try {
                part(i);
            } catch (...) {
                errors[std::size_t(i)] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(workers - 1));
    for (int t = 1; t < workers; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones running (and this one) do it all
        }
    }
    work();
    for (std::thread& thread : threads) thread.join();
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
}

}  // namespace gfx
