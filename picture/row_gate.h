// picture/row_gate.h — hands a count of finished rows from one thread to another.
//
// The producer publishes how many rows are done; the consumer waits until enough are.
// Cancel() wakes every waiter for good: the decode is ending (an error, or an exception
// from an event handler) and the other thread must stop.
#pragma once

#include <condition_variable>
#include <mutex>

namespace picture::detail {

class RowGate {
public:
    void Publish(int rows) {
        {
            std::lock_guard<std::mutex> lock(FMutex);
            FRows = rows;
        }
        FChanged.notify_all();
    }
    void Cancel() {
        {
            std::lock_guard<std::mutex> lock(FMutex);
            FCancelled = true;
        }
        FChanged.notify_all();
    }
    // True once `rows` rows are published; false when cancelled first.
    bool WaitFor(int rows) {
        std::unique_lock<std::mutex> lock(FMutex);
        FChanged.wait(lock, [&] { return FRows >= rows || FCancelled; });
        return FRows >= rows;
    }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    int FRows = 0;
    bool FCancelled = false;
};

}  // namespace picture::detail
