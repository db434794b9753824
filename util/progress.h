// util/progress.h — the stage label with a percentage in the main window's status line.
//
// Long build steps call ShowProgress(done, total, stage) as they go and ClearProgress when
// they end. The text changes at most once per 5 % and only when the percentage has moved,
// so a loop over thousands of pieces repaints the status line at most 21 times.
//
// The core has no window: whoever owns the status line gives the display a text sink.
// Every piece set (and so every game object) owns its display (TPieces::FProgress), so
// two game objects never write into each other's status line. The sink must show the
// text before it returns (repaint synchronously): callers keep the processor busy and
// do not return to the event loop between calls.
// Without a sink the display computes and remembers percentages but shows nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace util {

// The stage labels the build steps pass; each ends with a colon and a blank.
inline constexpr std::string_view kStageGenerating = "Generating: ";
inline constexpr std::string_view kStageExtracting = "Extracting: ";
inline constexpr std::string_view kStageDrawing = "Drawing: ";
inline constexpr std::string_view kStageSortingColors = "Sorting colors: ";
inline constexpr std::string_view kStageRotating = "Rotating: ";
inline constexpr std::string_view kStageDecompressing = "Decompressing image: ";

// Sets the status line caption and shows it at once.
using ProgressSink = std::function<void(std::string_view caption)>;

// One progress display with its remembered percentages.
class ProgressDisplay {
public:
    void SetSink(ProgressSink sink) { FSink = std::move(sink); }
    // Shows stage + percent + "%" when (done × 100) div total is new and a multiple of 5.
    void Show(std::int16_t done, std::int16_t total, std::string_view stage);
    // Empties the caption; the remembered percentage stays.
    void Clear();
    std::int16_t ProgressPercent() const { return FProgressPercent; }
    std::int16_t LastProgressPercent() const { return FLastProgressPercent; }

private:
    std::int16_t FProgressPercent = 0;
    std::int16_t FLastProgressPercent = 1;  // 1, so that a first call with 0 % is shown
    ProgressSink FSink;
};

// A process-wide display, alive for the whole run, for code that has no piece set; its
// state is never reset.
ProgressDisplay& Progress();

void SetProgressSink(ProgressSink sink);  // an empty sink detaches the status line
void ShowProgress(std::int16_t done, std::int16_t total, std::string_view stage);
void ClearProgress();

// The caption for a stage at a percentage: "Extracting: " and 45 give "Extracting: 45%".
std::string ProgressCaption(std::string_view stage, std::int16_t percent);

}  // namespace util
