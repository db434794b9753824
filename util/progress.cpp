// util/progress.cpp — the update rule of the status-line progress display.
#include "util/progress.h"

#include <cstdint>

#include "util/wrap.h"

namespace util {

std::string ProgressCaption(std::string_view stage, std::int16_t percent) {
    std::string caption(stage);
    caption += std::to_string(percent);  // no leading zeros, a minus sign if negative
    caption += '%';
    return caption;
}

void ProgressDisplay::Show(std::int16_t done, std::int16_t total, std::string_view stage) {
    // A zero total has no percentage; dividing by it would crash the build it reports on.
    if (total == 0) return;
    // Widened before the division, so done up to 32767 does not overflow; the quotient
    // truncates toward zero and is kept in 16 bits as the display stores it.
    FProgressPercent = Wrap16((std::int32_t(done) * 100) / std::int32_t(total));
    if (FProgressPercent == FLastProgressPercent) return;
    if (FProgressPercent % 5 == 0 && FSink) FSink(ProgressCaption(stage, FProgressPercent));
    FLastProgressPercent = FProgressPercent;  // also when nothing was shown
}

void ProgressDisplay::Clear() {
    if (FSink) FSink("");
}

ProgressDisplay& Progress() {
    static ProgressDisplay display;
    return display;
}

void SetProgressSink(ProgressSink sink) { Progress().SetSink(std::move(sink)); }
void ShowProgress(std::int16_t done, std::int16_t total, std::string_view stage) {
    Progress().Show(done, total, stage);
}
void ClearProgress() { Progress().Clear(); }

}  // namespace util
