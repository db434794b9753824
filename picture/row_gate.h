// picture/row_gate.h — hands a count of finished rows from one thread to another.
//
// The producer publishes how many rows are done; the consumer waits until enough are.
// Cancel() wakes every waiter for good: the decode is ending (an error, or an exception
// from an event handler) and the other thread must stop. Publishing takes no lock and
// makes no system call unless a waiter sleeps for that many rows, so a count may be
// published for every row.
#pragma once

#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>

namespace picture::detail {

class RowGate {
public:
    void Publish(int rows) {
        // The count is stored before the wanted count is read, and the waiter stores the
        // wanted count before it reads the count (both in one total order): one of the two
        // sees the other, so a sleeper is never missed.
        FRows.store(rows);
        if (rows >= FWanted.load()) Wake();
    }
    void Cancel() {
        FCancelled.store(true);
        Wake();
    }
    int Published() const { return FRows.load(); }
    // True once `rows` rows are published; false when cancelled first.
    bool WaitFor(int rows) {
        if (FRows.load() >= rows) return true;
        std::unique_lock<std::mutex> lock(FMutex);
        FWanted.store(rows);
        while (FRows.load() < rows && !FCancelled.load()) FWake.wait(lock);
        FWanted.store(INT_MAX);
        return FRows.load() >= rows;
    }

private:
    void Wake() {
        std::lock_guard<std::mutex> lock(FMutex);  // not between a waiter's test and its sleep
        FWake.notify_all();
    }

    std::atomic<int> FRows{0};
    std::atomic<int> FWanted{INT_MAX};  // what a sleeping waiter waits for
    std::atomic<bool> FCancelled{false};
    std::mutex FMutex;
    std::condition_variable FWake;
};

}  // namespace picture::detail
