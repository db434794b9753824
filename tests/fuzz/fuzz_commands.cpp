// tests/fuzz/fuzz_commands.cpp — arbitrary command sequences on a small puzzle: presses,
// drags and bands with any modifier keys, every item of the command table, the piece-size
// dialog, resizes, the background colour, ticks and paints, questions answered and the
// window closed whenever the input says.
//
// The host behaves as a window must (host/host.h): a command waits while the mouse holds
// pieces or draws a band, and the events a game lets run (the solver's passes, a turn's
// yield, a dialog) may bring ticks, paints, commands and presses of their own. Besides
// crashes, leaks and undefined behaviour the target stops on what a player would see
// go wrong: once the mouse is released and a floating selection put down, a piece left
// hidden or floating, a drawing order that does not follow the stamps, or a board image
// that differs from a full redraw.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <string>

#include "game/gift_fixture.h"
#include "game/items.h"
#include "game/jigsaw.h"
#include "game/quiet_host.h"
#include "support/board_check.h"

namespace {

constexpr int kBoardWidth = 200, kBoardHeight = 150;

// A 12-piece gift of a 64 x 48 picture, written once to a file in memory.
const std::string& GiftPath() {
    static const std::string path = [] {
        gift::TGiftRecord record = fixture::SampleRecord();
        record.PieceCount = 12;
        const fixture::Bytes bytes =
            fixture::MakeGift(fixture::EncodeJpeg(64, 48), fixture::Bytes{}, record);
        const int fd = ::memfd_create("commands-gift", 0);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
            __builtin_trap();
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

// The input, read a byte at a time; zeros once it is used up.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}
    bool AtEnd() const { return FAt >= FSize; }
    std::uint8_t Byte() { return AtEnd() ? 0 : FData[FAt++]; }
    int Below(int n) { return Byte() % n; }
    // A board coordinate, also a little beyond the edges.
    int Coordinate(int size) { return Byte() * (size + 40) / 256 - 20; }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FAt = 0;
};

class Session;

// The window: quiet, but it answers questions and dialogs from the input, closes when the
// input says, and lets events from the input run inside the game.
struct FuzzHost final : QuietHost {
    Session* session = nullptr;
    std::deque<Answer> answers;
    int pieceSizePercent = 100;
    bool modalOk = true;
    int eventsBeforeClose = -1;  // LetEventsRun answers false after this many
    bool closed = false;

    bool LetEventsRun() override;
    bool ShowModal(std::string_view) override { return modalOk; }
    int ControlNumber(ControlRef control) const override {
        if (control == items::PieceSizeScale) return pieceSizePercent;
        return QuietHost::ControlNumber(control);
    }
    Answer Ask(std::string_view, QuestionKind kind) override {
        if (answers.empty()) return Answer::No;
        const Answer a = answers.front();
        answers.pop_front();
        return kind == QuestionKind::YesNo && a == Answer::Cancel ? Answer::No : a;
    }
};

class Session {
public:
    Session(Input& in, FuzzHost& host, TJigsaw& game) : FIn(in), FHost(host), FGame(game) {}

    // One event from the input. `nested`: it runs inside the game's own event loop.
    void Step(bool nested) {
        switch (FIn.Below(14)) {
            case 0: Press(); break;
            case 1: FGame.MouseMove(FIn.Coordinate(kBoardWidth), FIn.Coordinate(kBoardHeight)); break;
            case 2: Release(); break;
            case 3: FGame.SetMouseMode(Keys(FIn.Byte(), FGame.MouseHoldsPieces())); break;
            case 4: Command([&] { FGame.RunItem(items::kItems[FIn.Below(int(items::kItems.size()))].Name); }); break;
            case 5: {
                const int percent = FIn.Byte() * 2;  // 0 to 510: refusals too
                Command([&] { FGame.ChangePieceSize(percent); });
                break;
            }
            case 6: {
                const int w = FIn.Byte() * 3, h = FIn.Byte() * 3;
                Command([&] {
                    FHost.playArea = {w, h};
                    FGame.ResizeBoard(w, h);
                });
                break;
            }
            case 7: FGame.Tick(); break;
            case 8: FGame.PaintBoard(); break;
            case 9: FHost.answers.push_back(Answer(FIn.Below(3))); break;
            case 10:
                FHost.solverSpeed = FIn.Below(13) - 1;
                FHost.pieceSizePercent = FIn.Byte() * 2;
                FHost.modalOk = FIn.Byte() & 1;
                break;
            case 11:
                if (!nested) FHost.eventsBeforeClose = FIn.Below(40);
                break;
            case 12: {
                const std::uint32_t rgb = std::uint32_t(FIn.Byte()) << 16 | FIn.Byte() << 8 | FIn.Byte();
                Command([&] { FGame.SetBoardColour(rgb); });
                break;
            }
            default: FGame.StopAutoSolve(); break;
        }
    }

    // Events the game lets run: some of the input, one level deep. Once the input is
    // used up the user presses the solver's Stop: on a board too small for the pieces to
    // meet, the solver would go on trying for ever.
    void Events() {
        if (FIn.AtEnd()) FGame.StopAutoSolve();
        if (FNested || FIn.AtEnd() || FIn.Below(4) != 0) return;
        FNested = true;
        Step(true);
        FNested = false;
    }

private:
    Input& FIn;
    FuzzHost& FHost;
    TJigsaw& FGame;
    bool FNested = false;

    static ShiftState Keys(std::uint8_t bits, bool leftHeld) {
        ShiftState keys;
        keys.Shift = bits & 1;
        keys.Ctrl = bits & 2;
        keys.Alt = (bits & 0x1C) == 0x1C;
        keys.OtherKey = (bits & 0x60) == 0x60;
        keys.Left = leftHeld;
        return keys;
    }
    void Press() {
        const std::uint8_t b = FIn.Byte();
        const MouseButton button = b & 1 ? MouseButton::Right : MouseButton::Left;
        FGame.SetMouseMode(Keys(b >> 1, false));
        FGame.MouseDown(button, FIn.Coordinate(kBoardWidth), FIn.Coordinate(kBoardHeight));
    }
    void Release() {
        FGame.MouseUp(FIn.Coordinate(kBoardWidth), FIn.Coordinate(kBoardHeight));
    }
    // A command waits while the mouse draws a band or holds pieces; one that fails shows
    // its message, and the game goes on.
    template <typename F>
    void Command(F&& run) {
        if (FGame.MouseHoldsPieces()) return;
        try {
            run();
        } catch (const std::exception&) {
        }
    }
};

bool FuzzHost::LetEventsRun() {
    if (closed) return false;
    if (eventsBeforeClose == 0) {
        closed = true;
        return false;
    }
    if (eventsBeforeClose > 0) --eventsBeforeClose;
    if (session) session->Events();
    return !closed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost host;
    host.playArea = {kBoardWidth, kBoardHeight};
    Input in(data, size);
    // Options as the input says: rotation, outlines, shadows.
    const std::uint8_t options = in.Byte();
    auto set = [&](const items::Item& item, bool on) { host.CheckItem(item, on); };
    set(items::Rotation, options & 1);
    set(items::Outlines, !(options & 2));
    set(items::Shadows, !(options & 4));
    TJigsaw game(host);
    game.SetPause([](std::uint32_t) {});  // flashes without their pauses
    game.LoadGift(GiftPath());
    game.StartPuzzle();
    Session session(in, host, game);
    host.session = &session;
    while (!in.AtEnd() && !host.closed) session.Step(false);
    host.session = nullptr;

    // The user lets go of the mouse and clicks beside a floating selection; then the
    // board must be at rest and equal a full redraw. A window that closed shows no board
    // any more (the game object goes with it), so only a crash counts there.
    if (!host.closed) {
        game.MouseUp(0, 0);
        game.CancelSelection();
        game.PaintBoard();
        const std::string fault = support::BoardFault(game);
        if (!fault.empty()) {
            std::fprintf(stderr, "after the commands: %s\n", fault.c_str());
            __builtin_trap();
        }
    }
    game.StopAutoSolve();
    return 0;
}
