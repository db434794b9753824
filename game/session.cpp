// game/session.cpp — the game object's life, its state, options, clock and paint handlers.
#include <algorithm>

#include "game/build.h"
#include "game/items.h"
#include "game/jigsaw.h"
#include "game/texts.h"
#include "gfx/raster.h"
#include "util/graphics.h"
#include "util/hrtimer.h"
#include "util/progress.h"
#include "util/wrap.h"

namespace {

// The commands that need a puzzle, and the cheat commands that also need cheating allowed.
constexpr items::Item kPlayItems[] = {items::PieceSize, items::ArrangeAtEdge, items::ArrangeInGrid,
                                     items::Disarrange, items::SpeedSize,    items::SpeedEdge,
                                     items::SpeedGrid,  items::Zoompicture};
// ShowNeighbor and FetchNeighbor depend on the piece pressed, so PopupPiecePopup switches them
// instead. RightWayUp2 is switched in both places.
constexpr items::Item kCheatItems[] = {items::Hint1,       items::Hint2,  items::RightWayUp1,
                                       items::RightWayUp2, items::Solve1, items::Solve2};

}  // namespace

// The options are taken from the host's check marks, so these must be set before the game is
// built. The host is kept by pointer and by reference, so it must outlive the game.
TJigsaw::TJigsaw(Host& host) : TMove(host), FGameHost(&host) {
    FBoardColour = 0x00FFFFFF;
    FOutlines = host.IsChecked(items::Outlines);
    FShadows = host.IsChecked(items::Shadows);
    FRotating = host.IsChecked(items::Rotation);
    FCheating = host.IsChecked(items::AllowCheating);
    FSound = host.IsChecked(items::Sound);
    const gfx::Point area = host.PlayAreaSize();
    FBoardWidth = util::Wrap16(area.X);
    FBoardHeight = util::Wrap16(area.Y);
    host.EnableItem(items::RotateRight, FRotating);
    host.EnableItem(items::RotateLeft, FRotating);
    host.CheckItem(items::SpeedSound, FSound);
    FProgress.SetSink([&host](std::string_view caption) { host.SetStatus(caption); });
    // With store false the option stays as read, and only the menu items would be refreshed.
    SetCheating(FCheating, false);
}

// FPieces holds plain pointers, so the pieces have to be freed explicitly.
TJigsaw::~TJigsaw() { FreePieces(); }

void TJigsaw::EnableCheats(bool enabled) {
    for (const items::Item& item : kCheatItems) Screen().EnableItem(item, enabled);
}

void TJigsaw::SetState(TState value) {
    // Stored first, so that the playing test here and the one inside SetCheating judge the new
    // state.
    State = value;
    const bool playing = IsPlaying();
    for (const items::Item& item : kPlayItems) Screen().EnableItem(item, playing);
    Screen().ShowItem(items::HelpAboutJigItem, playing);
    Screen().SetControlVisible(items::SolvedStatus, playing && Screen().IsChecked(items::ShowNum));
    Screen().SetControlVisible(items::TimerStatus, playing && Screen().IsChecked(items::ShowTimer));
    // SetCheating does nothing outside play, which is why the other branch switches the cheat
    // items off directly.
    if (playing) SetCheating(FCheating, false);
    else EnableCheats(false);
    // The host may run waiting events here, so everything an event handler relies on must be set
    // by now.
    Screen().LetEventsRun();
}

// Outside play only the option can change: a stored true shows in the menu once SetState enters
// play. With store false the items change and FCheating does not.
void TJigsaw::SetCheating(bool enabled, bool store) {
    if (store) FCheating = enabled;
    if (IsPlaying()) EnableCheats(enabled);
}

// The flag is set before the sound is requested, so switching on can be heard at once.
void TJigsaw::SetSound(bool on) {
    FSound = on;
    if (on) PlaySound(1);
}

void TJigsaw::SetShadows(bool on) { FShadows = on; }

void TJigsaw::StopAutoSolve() { AutoSolving = false; }

// The pointer leads into FPalette itself, so it must not be kept after the palette is replaced or
// the game is gone.
const std::array<std::uint32_t, 256>* TJigsaw::GetPalette() const {
    return IsPlaying() && FPalette ? &*FPalette : nullptr;
}

// The panels are written before the clock advances, so the first tick of a new game shows 0
// seconds.
void TJigsaw::Tick() {
    if (!IsPlaying()) return;
    if (Screen().IsChecked(items::ShowNum))
        Screen().SetControlText(items::SolvedStatus, SolvedPanelText(FJoinedCount, FPieceCount));
    if (Screen().IsChecked(items::ShowTimer))
        Screen().SetControlText(items::TimerStatus, TimerPanelText(ElapsedSeconds));
    // The addition is done unsigned because signed overflow is undefined. The clock stands still
    // once the puzzle is finished.
    if (!Finished) ElapsedSeconds = std::int32_t(std::uint32_t(ElapsedSeconds) + 1u);
    if (!FComplete || FPieces.empty()) return;
    // The flag asks for one check and is lowered before the dialogs open, so a tick arriving while
    // one is open does not congratulate again.
    FComplete = false;
    Finished = true;
    // The puzzle is finished when all pieces carry one stamp: 3, 3, 3 is finished, while 3, 3, 5
    // sets Finished back to false.
    for (const TFormPiece* piece : FPieces)
        if (piece->FStamp != FPieces.front()->FStamp) Finished = false;
    if (!Finished) return;
    PlaySound(2);
    Screen().ShowModal(items::CongratsDlg);
    Screen().ShowModal(items::ZoomForm);
}

void TJigsaw::ResizeBoard(int width, int height) {
    if (!IsPlaying()) return;
    const TBusyStage busy(*this, TBusyStage::CursorOnly);
    // A minimised play area has no size to lay the pieces out on: keep the board as it is.
    if (width <= 0 || height <= 0) return;
    // 32767 is the largest signed 16-bit value; limiting first means a width of 40000 becomes
    // 32767 instead of wrapping.
    FBoardWidth = util::Wrap16(std::min(width, 32767));
    FBoardHeight = util::Wrap16(std::min(height, 32767));
    RedrawBoard(FBoardWidth, FBoardHeight);
}

void TJigsaw::ScatterPieces() {
    const gfx::Point area = Screen().PlayAreaSize();
    // Positions are stored relative to the board size, so the board is at least one pixel.
    FBoardWidth = util::Wrap16(std::clamp(area.X, 1, 32767));
    // A minimised area of height 0 gives a board of height 1, so later divisions by the board size
    // cannot meet a zero.
    FBoardHeight = util::Wrap16(std::clamp(area.Y, 1, 32767));
    // Stamps from 0, Scatter, the full board redraw.
    game::ScatterPieces(*this, FBoardWidth, FBoardHeight);
    Screen().FitClientHeight(items::OverlayForm, FOrigWidth, FOrigHeight);
}

void TJigsaw::PopupPiecePopup() {
    if (!IsPlaying()) return;
    // Looked up afresh from the last press each time the menu opens. Without a pressed piece the
    // neighbour is null, which also keeps the next line from reading DownPiece.
    DownNeighbour = DownPiece ? NeighbourToward(*DownPiece, DownPoint.X, DownPoint.Y) : nullptr;
    const bool foreign = DownNeighbour && DownNeighbour->FStamp != DownPiece->FStamp;
    Screen().EnableItem(items::ShowNeighbor, FCheating && foreign);
    Screen().EnableItem(items::FetchNeighbor, FCheating && foreign);
    Screen().EnableItem(items::RightWayUp2, FCheating && DownPiece && DownPiece->FRotation != 0);
}

// Returns the size actually covered, which can be smaller than the box, or 0 by 0 when there is
// nothing to draw.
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
    const gfx::Bitmap8& picture = UnscaledPicture();
    if (picture.IsNull()) return;
    // Centres the picture. One larger than the box gets a negative start: width 500 in a box of
    // 300 starts at -100, so its middle lies over the box.
    const gfx::Point at{(box.Width() - picture.Width()) / 2, (box.Height() - picture.Height()) / 2};
    gfx::Copy(box, at, picture, picture.Bounds(), gfx::Rop::SrcCopy);
}

void TJigsaw::RepaintNow() { Screen().RepaintBoardNow(BoardArea()); }

// A wait function set in FPause replaces the timer, so the pause then lasts as long as that
// function decides.
void TJigsaw::Pause(std::uint32_t ms) {
    if (FPause) FPause(ms);
    else FTimer.Wait(ms);
}

void TJigsaw::ShowPopupMenu(std::string_view menu, gfx::Point at) {
    // The items are switched before the menu is shown, so that it opens with the state of the
    // pressed piece.
    if (menu == items::PopupPiece.Name) PopupPiecePopup();
    Screen().ShowPopupMenu(menu, at);
}
