// game/early_build.cpp — the puzzle built beside the window library's start.
#include "game/early_build.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "game/build.h"
#include "game/gift_file.h"
#include "game/own_file.h"
#include "gfx/parallel.h"
#include "picture/jpeg_image.h"

namespace game {

namespace {

// Thrown from the decode's progress step when the build is dropped: ends it early.
struct Dropped {};

class EarlyBuild {
public:
    explicit EarlyBuild(std::string path) : FPath(std::move(path)) {
        FThread = std::thread([this] { Run(); });
    }
    ~EarlyBuild() {
        FDropped = true;
        if (FThread.joinable()) FThread.join();
    }
    EarlyBuild(const EarlyBuild&) = delete;
    EarlyBuild& operator=(const EarlyBuild&) = delete;

    const std::string& Path() const { return FPath; }
    bool Take(TPieces& to, const gift::RecordBuffer& record, const std::function<void()>& decodeStep);

private:
    void Run();
    template <typename Change>
    void Publish(Change change) {
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            change();
        }
        FChanged.notify_all();
    }

    const std::string FPath;
    std::atomic<bool> FDropped{false};
    TPieces FSet;                                  // the puzzle, built here
    std::vector<TPieces::THeldReport> FReports;    // its reports after the decode's, in order
    std::mutex FMutex;                             // guards what follows
    std::condition_variable FChanged;
    gift::RecordBuffer FRecord{};
    bool FRecordRead = false;  // the record was read and is sound
    int FDecodeSteps = 0;      // progress steps of the decode so far
    bool FDecoded = false;     // the picture is decoded: what follows fails as the game's own
    bool FDone = false;
    std::exception_ptr FError;
    std::thread FThread;       // last: it starts once everything above is made
};

// The player's own calls, as BuildPuzzle makes them after LoadGift: the record, the cut
// parameters, no picture strip (the pieces read the picture), the cut beside the decode.
void EarlyBuild::Run() {
    // The process-wide thread pool is left alone: a player that ends by exit() (the window
    // system gone) destroys it while this thread may still run.
    const gfx::OneThreadHere alone;
    std::exception_ptr error;
    try {
        std::ifstream file = OpenGiftFile(FPath);
        gift::RecordBuffer bytes{};
        gift::TGiftRecord record;
        ReadGiftRecord(file, bytes, record);
        Publish([&] {
            FRecord = bytes;
            FRecordRead = true;
        });
        ApplyCutParameters(FSet, record);
        FSet.FDrawFromPicture = true;
        FSet.FHeldReports = &FReports;
        DecodeAndBuildPieces(FSet, FSet.FPicture, [&](const TPictureDecode& watch) {
            TPictureDecode how = watch;
            how.OnProgress = [this] {
                if (FDropped) throw Dropped{};
                Publish([this] { ++FDecodeSteps; });
            };
            FSet.FPicture = DecodeGiftPicture(file, record, how);
            Publish([this] { FDecoded = true; });
        }, nullptr, TFirstPass::WaitsForTheCut);
    } catch (...) {
        error = std::current_exception();
    }
    Publish([&] {
        FError = error;
        FDone = true;
    });
}

bool EarlyBuild::Take(TPieces& to, const gift::RecordBuffer& record,
                      const std::function<void()>& decodeStep) {
    std::unique_lock<std::mutex> lock(FMutex);
    FChanged.wait(lock, [this] { return FRecordRead || FDone; });
    if (!FRecordRead || FRecord != record) return false;
    // The decode's steps as they come, shown on this thread with the lock released.
    for (int shown = 0;;) {
        FChanged.wait(lock, [&] { return FDecodeSteps > shown || FDone; });
        const int steps = FDecodeSteps;
        const bool done = FDone;
        lock.unlock();
        for (; shown < steps; ++shown) decodeStep();
        if (done) break;
        lock.lock();
    }
    FThread.join();
    if (FError && !FDecoded) std::rethrow_exception(FError);  // `to` untouched, as after a failed decode
    to.GiveReports(FReports);
    MoveBuiltPuzzle(FSet, to);
    if (FError) std::rethrow_exception(FError);
    return true;
}

std::mutex gSlotMutex;
// Deliberately never destroyed at exit: DropEarlyBuild ends it while the process's
// objects (the thread pool among them) still live.
EarlyBuild* gSlot = nullptr;

std::unique_ptr<EarlyBuild> TakeSlot() {
    const std::lock_guard<std::mutex> lock(gSlotMutex);
    return std::unique_ptr<EarlyBuild>(std::exchange(gSlot, nullptr));
}

}  // namespace

void StartEarlyBuild(std::string_view giftPath) {
    std::unique_ptr<EarlyBuild> build;
    try {
        build = std::make_unique<EarlyBuild>(GiftPathToOpen(giftPath));
    } catch (const std::exception&) {
        return;  // no thread to be had, or no own file: the first tick builds (and reports) as ever
    }
    std::unique_ptr<EarlyBuild> before = TakeSlot();
    const std::lock_guard<std::mutex> lock(gSlotMutex);
    gSlot = build.release();
}

bool TakeEarlyBuild(TPieces& to, const std::string& path, const gift::RecordBuffer& record,
                    std::int64_t maxPixels, const std::function<void()>& decodeStep) {
    const std::unique_ptr<EarlyBuild> build = TakeSlot();
    if (!build || build->Path() != path || maxPixels != picture::kMaxPicturePixels) return false;
    return build->Take(to, record, decodeStep);
}

void DropEarlyBuild() { TakeSlot().reset(); }

}  // namespace game
