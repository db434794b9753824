// game/session.cpp — the game object's life, its state, options, clock and paint handlers.
#include <algorithm>

#include "game/build.h"
#include "game/jigsaw.h"
#include "game/texts.h"
#include "gfx/raster.h"
#include "util/graphics.h"
#include "util/hrtimer.h"
#include "util/progress.h"
#include "util/wrap.h"

namespace {

// The commands that need a puzzle, and the cheat commands that also need cheating allowed.
constexpr std::string_view kPlayItems[] = {"PieceSize", "ArrangeAtEdge", "ArrangeInGrid",
                                           "Disarrange", "SpeedSize",    "SpeedEdge",
                                           "SpeedGrid",  "Zoompicture"};
constexpr std::string_view kCheatItems[] = {"Hint1",       "Hint2",  "RightWayUp1",
                                            "RightWayUp2", "Solve1", "Solve2"};

// Shows the busy cursor for a scope and the default one when it ends, however it ends.
class BusyCursor {
public:
    explicit BusyCursor(Host& host) : FHost(host) { FHost.SetCursor(CursorKind::Busy); }
    ~BusyCursor() { FHost.SetCursor(CursorKind::Default); }

private:
    Host& FHost;
};

}  // namespace

TJigsaw::TJigsaw(Host& host) : TMove(host) {
    FBoardColour = 0x00FFFFFF;
    FOutlines = host.IsChecked("Outlines");
    FShadows = host.IsChecked("Shadows");
    FRotating = host.IsChecked("Rotation");
    FCheating = host.IsChecked("AllowCheating");
    FSound = host.IsChecked("Sound");
    const gfx::Point area = host.PlayAreaSize();
    FBoardWidth = util::Wrap16(area.X);
    FBoardHeight = util::Wrap16(area.Y);
    host.EnableItem("RotateRight", FRotating);
    host.EnableItem("RotateLeft", FRotating);
    host.CheckItem("SpeedSound", FSound);
    util::SetProgressSink([&host](std::string_view caption) { host.SetStatus(caption); });
    SetCheating(FCheating, false);
}

TJigsaw::~TJigsaw() {
    util::SetProgressSink({});
    FreePieces();
}

void TJigsaw::EnableCheats(bool enabled) {
    for (std::string_view item : kCheatItems) Screen().EnableItem(item, enabled);
}

void TJigsaw::SetState(std::uint8_t value) {
    State = value;
    const bool playing = IsPlaying();
    for (std::string_view item : kPlayItems) Screen().EnableItem(item, playing);
    Screen().ShowItem("HelpAboutJigItem", playing);
    Screen().SetControlVisible("MainForm", "SolvedStatus", playing && Screen().IsChecked("ShowNum"));
    Screen().SetControlVisible("MainForm", "TimerStatus",
                               playing && Screen().IsChecked("ShowTimer"));
    if (playing) SetCheating(FCheating, false);
    else EnableCheats(false);
    Screen().LetEventsRun();
}

void TJigsaw::SetCheating(bool enabled, bool store) {
    if (store) FCheating = enabled;
    if (IsPlaying()) EnableCheats(enabled);
}

void TJigsaw::SetSound(bool on) {
    FSound = on;
    if (on) PlaySound(1);
}

void TJigsaw::SetShadows(bool on) { FShadows = on; }

void TJigsaw::StopAutoSolve() { AutoSolving = false; }

const std::array<std::uint32_t, 256>* TJigsaw::GetPalette() const {
    return IsPlaying() && FPalette ? &*FPalette : nullptr;
}

void TJigsaw::Tick() {
    if (!IsPlaying()) return;
    if (Screen().IsChecked("ShowNum"))
        Screen().SetControlText("MainForm", "SolvedStatus", SolvedPanelText(FJoinedCount, FPieceCount));
    if (Screen().IsChecked("ShowTimer"))
        Screen().SetControlText("MainForm", "TimerStatus", TimerPanelText(ElapsedSeconds));
    if (!Finished) ElapsedSeconds = std::int32_t(std::uint32_t(ElapsedSeconds) + 1u);
    if (!FComplete || FPieces.empty()) return;
    FComplete = false;
    Finished = true;
    for (const TFormPiece* piece : FPieces)
        if (piece->FStamp != FPieces.front()->FStamp) Finished = false;
    if (!Finished) return;
    PlaySound(2);
    Screen().ShowModal("CongratsDlg");
    Screen().ShowModal("ZoomForm");
}

void TJigsaw::ResizeBoard(int width, int height) {
    if (!IsPlaying()) return;
    BusyCursor busy(Screen());
    // A minimised play area has no size to lay the pieces out on: keep the board as it is.
    if (width <= 0 || height <= 0) return;
    FBoardWidth = util::Wrap16(std::min(width, 32767));
    FBoardHeight = util::Wrap16(std::min(height, 32767));
    RedrawBoard(FBoardWidth, FBoardHeight);
}

void TJigsaw::ScatterPieces() {
    const gfx::Point area = Screen().PlayAreaSize();
    // Positions are stored relative to the board size, so the board is at least one pixel.
    FBoardWidth = util::Wrap16(std::clamp(area.X, 1, 32767));
    FBoardHeight = util::Wrap16(std::clamp(area.Y, 1, 32767));
    // Stamps from 0, Scatter, the full board redraw.
    game::ScatterPieces(*this, FBoardWidth, FBoardHeight);
    Screen().FitClientHeight("OverlayForm", FOrigWidth, FOrigHeight);
}

void TJigsaw::PopupPiecePopup() {
    if (!IsPlaying()) return;
    DownNeighbour = DownPiece ? NeighbourToward(*DownPiece, DownPoint.X, DownPoint.Y) : nullptr;
    const bool foreign = DownNeighbour && DownNeighbour->FStamp != DownPiece->FStamp;
    Screen().EnableItem("ShowNeighbor", FCheating && foreign);
    Screen().EnableItem("FetchNeighbor", FCheating && foreign);
    Screen().EnableItem("RightWayUp2", FCheating && DownPiece && DownPiece->FRotation != 0);
}

gfx::Point TJigsaw::PaintOverlay(gfx::Bitmap32& box) const {
    if (FPicture.IsNull() || box.IsNull()) return {0, 0};
    const util::FitSize fit =
        util::FitAspect(util::WrapU16(FPicture.Width()), util::WrapU16(FPicture.Height()),
                        util::WrapU16(box.Width()), util::WrapU16(box.Height()));
    gfx::StretchCopy(box, gfx::Rect::FromSize(0, 0, int(fit.Width), int(fit.Height)), FPicture,
                     FPicture.Bounds());
    return {int(fit.Width), int(fit.Height)};
}

void TJigsaw::PaintZoom(gfx::Bitmap32& box) const {
    if (PictureCopy.IsNull()) return;
    const gfx::Point at{(box.Width() - PictureCopy.Width()) / 2,
                        (box.Height() - PictureCopy.Height()) / 2};
    gfx::Copy(box, at, PictureCopy, PictureCopy.Bounds(), gfx::Rop::SrcCopy);
}

void TJigsaw::RepaintNow() { Screen().RepaintBoardNow(BoardArea()); }

void TJigsaw::WaitMillis(std::uint32_t ms) {
    const std::uint32_t start = FTimer.GetTime();
    while (FTimer.GetTime() - start < ms) {
    }
}

void TJigsaw::ShowPopupMenu(std::string_view menu, gfx::Point at) {
    if (menu == "PopupPiece") PopupPiecePopup();
    Screen().ShowPopupMenu(menu, at);
}
