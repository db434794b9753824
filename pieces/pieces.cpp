// pieces/pieces.cpp — the piece set's life: construction, destruction, host calls.
#include "pieces/pieces.h"

#include "pieces/rotate.h"
#include "util/progress.h"

TPieces::TPieces() : FRotate(std::make_unique<TRotate>()) {}

TPieces::~TPieces() { FreePieces(); }

void TPieces::PlaySound(int number) {
    if (FSound && FHost) FHost->PlaySound(number);
}

void TPieces::SetBusy(bool busy) {
    if (FHeldReports) {
        FHeldReports->push_back({THeldReport::Busy, busy, 0, 0, {}});
        return;
    }
    if (FHost) FHost->SetCursor(busy ? CursorKind::Busy : CursorKind::Default);
}

void TPieces::GiveReports(const std::vector<THeldReport>& reports) {
    for (const THeldReport& r : reports) {
        switch (r.What) {
        case THeldReport::Busy: SetBusy(r.On); break;
        case THeldReport::Progress: Progress(r.Done, r.Total, r.Stage); break;
        case THeldReport::End: EndProgress(); break;
        }
    }
}

// The progress display takes 16-bit counts. A stage of more than 32767 steps (a very
// large piece count) passes its percentage instead, which the display turns into the
// same text as the exact counts would.
void TPieces::Progress(std::int32_t done, std::int32_t total, std::string_view stage) {
    if (FHeldReports) {
        FHeldReports->push_back({THeldReport::Progress, false, done, total, stage});
        return;
    }
    if (total <= 0) return;
    if (total > 32767) {
        done = std::int32_t((std::int64_t(done) * 100) / total);
        total = 100;
    }
    FProgress.Show(std::int16_t(done), std::int16_t(total), stage);
}

void TPieces::EndProgress() {
    if (FHeldReports) {
        FHeldReports->push_back({THeldReport::End, false, 0, 0, {}});
        return;
    }
    FProgress.Clear();
}
