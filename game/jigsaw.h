// game/jigsaw.h — TJigsaw, the game object behind the play area.
//
// The top of the chain TPieces (piece set) <- TMove (drawing, moving, joining) <- TJigsaw:
// loading a gift and building its puzzle, the session (state, clock, completion, texts),
// arranging, cheats and the automatic solver, and the piece-size change. It never sees
// a window: everything it shows or asks goes through its Host, by window, control and
// item names, all of them in game/items.h. RunItem is the one entry for the commands of
// the window's menus, toolbar and pop-up menus.
//
// Every operation that needs a puzzle does nothing until the session is playing, so
// events that arrive before the puzzle is built, or after a failed load, are harmless.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "board/move.h"
#include "host/host.h"
#include "game/tune_file.h"
#include "game/window_game.h"
#include "gfx/bitmap.h"
#include "gift/record.h"
#include "picture/jpeg_image.h"

// Besides the chain it implements the window's calls (game/window_game.h).
class TJigsaw : public TMove, public WindowGame {
public:
    // The session's state, with the design's numbers.
    enum TState : std::uint8_t { StateIdle = 0, StatePlaying = 2 };

    // Reads the option items (Outlines, Shadows, Rotation, AllowCheating, Sound) and the
    // play area's size from the host, and routes its progress display to the status line.
    explicit TJigsaw(Host& host);
    // Frees the puzzle and deletes the temporary tune file.
    ~TJigsaw() override;

    // ---- Own fields, in the order of the design ----
    // The decoded picture, unscaled, once the piece size has been changed. Until then the
    // working picture FPicture is the decoded picture itself and this stays empty, so
    // that a puzzle holds its picture once; UnscaledPicture() answers either way.
    gfx::Bitmap8 PictureCopy;
    TState State = StateIdle;
    gift::RecordBuffer GiftRecord{};          // the record as read; zero until LoadGift
    gift::TGiftRecord Gift;                   // its fields
    std::string OwnFileName;                  // the gift file being played
    std::string CreatorVersionCopy;           // the creating version (at most 15 characters)
    double CreatedAtCopy = 0.0;               // the creation time
    std::int32_t ProgressCounter = 0;         // decoding progress, in steps of 10
    // The largest picture, in pixels, the loader decodes (the fuzzer lowers it).
    std::int64_t MaxPicturePixels = picture::kMaxPicturePixels;

    // ---- Loading (game/load.cpp) ----
    // Reads and applies the gift record of `giftPath` (the running executable when empty):
    // the start, information and order windows get the gift's texts, the tune goes to a
    // temporary file, the cut parameters and counters are set. Throws gift::EGiftFile with
    // "This jigsaw gift file is damaged and cannot be opened" for a bad record, or with the
    // reason the file cannot be opened. The session stays idle.
    void LoadGift(std::string_view giftPath = {});
    const gfx::Bitmap8& UnscaledPicture() const {
        return PictureCopy.IsNull() ? FPicture : PictureCopy;
    }
    // Decodes the picture and cuts, extracts, draws and colour-keys the pieces. Throws
    // gift::EGiftFile ("Stream read error") or picture::EJPEGException on a bad stream.
    void BuildPuzzle();
    // Copies the picture stream out of the gift and decodes it into target, showing
    // "Decompressing image: " progress.
    void DecodePicture(std::istream& file, gfx::Bitmap8& target,
                       const std::function<void(int, int)>& onSize = {});
    // Writes the tune to a fresh temporary file; returns its path, or "" with no tune.
    std::string ExtractTune(std::istream& file);
    const std::string& TuneFileName() const { return FTune.Path(); }
    // The first tick's work: BuildPuzzle, the initial scatter, the playing state and the
    // board laid out on the play area and invalidated. Throws what BuildPuzzle throws;
    // play has not begun.
    void StartPuzzle();
    // Fills the start window with the gift's opening message: the gift label with the
    // creating version, the opening text in its font on its background (LoadGift does
    // this; the gift maker's preview of the start window too).
    void ShowOpeningMessage();
    // Fills the start window with the closing message; `started` false (the puzzle never
    // became ready) gives the gift label without a version.
    void ShowClosingMessage(bool started);
    // The start window's gift label for a creating version.
    static std::string GiftLabelText(std::string_view version);

    // ---- Commands (game/commands.cpp) ----
    // Runs the command of a menu item, toolbar button or pop-up item by its item name
    // (items::kItems), as the window's click handler would: an option's check mark is
    // toggled through the host and the game follows it; a command that needs a puzzle
    // does nothing until the session is playing. Returns false, doing nothing, for a name
    // that is not in the table or whose command is the window's own (FileExitItem, Music,
    // SpeedMusic, BackgroundColor, RightMouseButton).
    bool RunItem(std::string_view item);
    // After the window's colour dialog: the board's background, and the board redrawn.
    void SetBoardColour(std::uint32_t rgb);
    // After the mouse action dialog: 0 default, 1 the alternative right-button action. The
    // alternative without rotation shows a reminder.
    void SetRightButtonAction(std::uint8_t action);

    // ---- Session (game/session.cpp) ----
    bool IsPlaying() const override { return State == StatePlaying; }
    void SetState(TState value);
    void SetCheating(bool enabled, bool store);
    void SetSound(bool on);
    void SetShadows(bool on);
    void StopAutoSolve();
    // The picture's palette while playing, else none.
    const std::array<std::uint32_t, 256>* GetPalette() const;
    // Once a second: the status panels, the clock, the completion check.
    void Tick();
    void ResizeBoard(int width, int height);
    // The initial layout, once, right after BuildPuzzle.
    void ScatterPieces();
    // Before the piece menu opens: chooses DownNeighbour and enables its commands.
    void PopupPiecePopup();
    // The mouse handling's menus: the piece menu is prepared, then the host shows it.
    void ShowPopupMenu(std::string_view menu, gfx::Point at) override;
    // The picture window: the working picture stretched into the largest box of its
    // proportions that fits `box`; returns that size (the window's new client size).
    gfx::Point PaintOverlay(gfx::Bitmap32& box) const;
    // The zoom window: the unscaled picture, centred.
    void PaintZoom(gfx::Bitmap32& box) const;

    // ---- Texts (game/stats.cpp) ----
    std::string PuzzleStats() const;
    std::string CreationStats() const;
    std::string SolvedStats() const;
    std::string CheatNote() const;
    std::string CongratsText() const;
    // The information window's PuzzleStats, CreationStats and JigStatus captions.
    void FillAboutInfo();

    // ---- Arranging (game/arrange.cpp) ----
    void ArrangeInGrid(bool byShape, bool byColour);
    void ArrangeAtEdge(bool byShape, bool byColour);
    void Disarrange(bool turnOnly);
    // The sort kind the two sort options select.
    static int ArrangeSortKind(bool byShape, bool byColour);

    // ---- Cheats and the solver (game/cheats.cpp, game/solve.cpp) ----
    void Hint();
    // Shows the piece lifted for `ms` milliseconds, then put back for as long. The game
    // holds its thread meanwhile (nothing else runs), as the flashing cheats do.
    void FlashPiece(TFormPiece& piece, std::uint32_t ms);
    // The flashes' pause: by default a sleep on the game's millisecond timer (FTimer);
    // tests put in a clock of their own. An empty function restores the default.
    using PauseFunction = std::function<void(std::uint32_t ms)>;
    void SetPause(PauseFunction pause) { FPause = std::move(pause); }
    void ShowNeighbour() override;
    void FetchNeighbour() override;
    // Turns b like a, glides it to its place beside a and drops it there (joining it).
    // False, with nothing lifted, when the window closed at the turn's yield.
    bool MoveToNeighbour(TFormPiece& a, TFormPiece& b, int interval, int every);
    void RightWayUpPiece();
    void RightWayUpAll();
    // Runs until the puzzle is solved, StopAutoSolve is called, or the host is closing.
    void AutoSolve();
    // The Rotation item's handler: rotation is asked to become `enabled`; the answers to
    // its questions decide. Sets the item's check mark and returns it.
    bool SetRotation(bool enabled);

    // ---- Piece size (game/piece_size.cpp) ----
    void ChangePieceSize(int percent);

    // ---- The window's calls that the chain below answers (game/window_game.cpp) ----
    const gfx::Bitmap32& BoardImage() const override { return FBoardImage; }
    void MouseDown(MouseButton button, int x, int y) override { TMove::MouseDown(button, x, y); }
    void MouseMove(int x, int y) override { TMove::MouseMove(x, y); }
    void MouseUp(int x, int y) override { TMove::MouseUp(x, y); }
    void SetMouseMode(const ShiftState& shift) override { TMove::SetMouseMode(shift); }
    bool MouseHoldsPieces() const override;
    bool DrawSamplePiece(gfx::Bitmap32& canvas, int percent) const override {
        return TPieces::DrawSamplePiece(canvas, percent);
    }

    // Seconds the cheats and the solver spent gliding since the game object was made (for
    // the benchmark's split between glides and the searches and joins around them).
    double GlideSeconds() const { return FGlideSeconds; }

protected:
    // The window: the full host (TMove sees only its board part).
    Host& Screen() const { return *FGameHost; }

private:
    Host* FGameHost;
    TuneFile FTune;
    double FGlideSeconds = 0;
    PauseFunction FPause;

    void ApplyMemo(std::string_view text, std::string_view background,
                   const gift::TFontDescription& font);
    void EnableCheats(bool enabled);
    void RepaintNow();
    void Pause(std::uint32_t ms);
    void TimedGlide(int x1, int y1, int x2, int y2, int interval, int every);
    TFormPiece* ChooseOpenPiece(bool refresh);
    TFormPiece* FirstForeignNeighbour(TFormPiece& piece);
    void FinishArrange();
};
