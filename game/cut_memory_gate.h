// game/cut_memory_gate.h — keeps the cut's largest memory and a far-along decode apart.
//
// The cut beside the decode holds, until its extraction is over, the cut map (a byte a
// picture pixel), the areas and a shape image; the decode's first pass holds ever more
// of the picture for its second. Held at once in full they would be the build's peak of
// memory. So past kSharePercent of the picture's rows the first pass waits until the cut
// has begun to give its map back (its areas freed, the outline image written). The cut needs only the picture's size, never the decode, so
// the wait always ends; on a machine of few processors the processor the decode leaves
// goes to the cut, and the board comes no later.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace game {

class CutMemoryGate {
public:
    static constexpr int kSharePercent = 55;

    // The cut begins: first passes past the share wait from now on.
    void Close() {
        const std::lock_guard<std::mutex> lock(FMutex);
        FCutHoldsMap = true;
    }
    // The cut's map is going back, or the cut ended or never began: no one waits.
    void Open() {
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            FCutHoldsMap = false;
        }
        FOpened.notify_all();
    }
    // The first pass holds `rows` of `height` rows: waits while the cut holds its map and
    // the rows are past the share.
    void WaitPast(int rows, int height) {
        if (std::int64_t(rows) * 100 <= std::int64_t(height) * kSharePercent) return;
        std::unique_lock<std::mutex> lock(FMutex);
        FOpened.wait(lock, [this] { return !FCutHoldsMap; });
    }

private:
    std::mutex FMutex;
    std::condition_variable FOpened;
    bool FCutHoldsMap = false;
};

}  // namespace game
