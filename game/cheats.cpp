// game/cheats.cpp — help that counts as cheating: hints, neighbours, turning pieces upright.
//
// Every cheat adds one to the cheat count that the completion texts report, also when it
// ends up moving nothing.
#include <algorithm>

#include "game/items.h"
#include "game/jigsaw.h"
#include "pieces/geometry.h"
#include "pieces/random.h"
#include "util/wrap.h"

namespace {

constexpr int kFlashes = 8;
constexpr std::uint32_t kHintFlashMs = 50;       // each of the pair, lifted and put back
constexpr std::uint32_t kNeighbourFlashMs = 100;

std::uint8_t TurnsUpright(const TFormPiece& piece) { return std::uint8_t((4 - piece.FRotation) % 4); }

}  // namespace

TFormPiece* TJigsaw::FirstForeignNeighbour(TFormPiece& piece) {
    for (const TNeighbourTarget& t : NeighbourTargets(piece.FIndex))
        if (t.Piece && t.Piece->FStamp != piece.FStamp) return t.Piece;
    return nullptr;
}

// A random piece of the largest group that still has a loose neighbour. With `refresh`
// each piece's surrounded flag is brought up to date on the way (the hint); the solver
// trusts the flags as last recorded.
TFormPiece* TJigsaw::ChooseOpenPiece(bool refresh) {
    const TGroupRun group = LargestGroup();
    if (FZOrder.empty()) return nullptr;
    int k = Random(util::WrapU16(std::uint32_t(group.Open))) + 1;
    TFormPiece* chosen = nullptr;
    for (int i = group.Start; i < int(FZOrder.size()) && i < group.Start + group.Size; ++i) {
        chosen = FZOrder[i];
        if (refresh) NeighbourTargets(chosen->FIndex);
        if (!chosen->FSurrounded && --k == 0) break;
    }
    return chosen;
}

void TJigsaw::Hint() {
    if (!IsPlaying() || FJoinedCount >= FPieceCount) return;
    CheatCount = util::WrapU16(CheatCount + 1u);
    TFormPiece* a = ChooseOpenPiece(true);
    TFormPiece* b = a ? FirstForeignNeighbour(*a) : nullptr;
    if (!b) return;
    for (int i = 0; i < kFlashes; ++i) {
        FlashPiece(*a, kHintFlashMs);
        FlashPiece(*b, kHintFlashMs);
    }
}

void TJigsaw::FlashPiece(TFormPiece& piece, std::uint32_t ms) {
    LiftSingle(piece);
    RepaintNow();
    Pause(ms);
    ReleaseLift();
    RepaintNow();
    Pause(ms);
}

void TJigsaw::ShowNeighbour() {
    if (!IsPlaying()) return;
    CheatCount = util::WrapU16(CheatCount + 1u);
    ReleaseLift();
    if (!DownNeighbour) return;
    for (int i = 0; i < kFlashes; ++i) FlashPiece(*DownNeighbour, kNeighbourFlashMs);
}

void TJigsaw::FetchNeighbour() {
    if (!IsPlaying()) return;
    CheatCount = util::WrapU16(CheatCount + 1u);
    ReleaseLift();
    if (DownPiece && DownNeighbour && DownNeighbour->FStamp != DownPiece->FStamp)
        MoveToNeighbour(*DownPiece, *DownNeighbour, 1, 1);
}

bool TJigsaw::MoveToNeighbour(TFormPiece& a, TFormPiece& b, int interval, int every) {
    if (b.FRotation != a.FRotation) RotateGroup(b, (a.FRotation - b.FRotation + 4) % 4, false);
    PickUp(&b);
    const gfx::Point origin = MovePos();
    const gfx::Point target = ExpectedPosition(a, b);
    RepaintNow();
    if (!TimedGlide(origin.X, origin.Y, origin.X + target.X - b.FLeft,
                    origin.Y + target.Y - b.FTop, interval, every))
        return false;
    Drop();
    return true;
}

void TJigsaw::RightWayUpPiece() {
    if (!IsPlaying()) return;
    CheatCount = util::WrapU16(CheatCount + 1u);
    // The group is put down again (and joins) even when it is already upright.
    if (DownPiece) RotateGroup(*DownPiece, TurnsUpright(*DownPiece), true);
}

void TJigsaw::RightWayUpAll() {
    if (!IsPlaying()) return;
    CheatCount = util::WrapU16(CheatCount + 1u);
    for (TFormPiece* piece : FPieces) {
        if (piece->FRotation == 0) continue;
        if (piece->FJoined) RotateGroup(*piece, TurnsUpright(*piece), false);
        else piece->SetPendingRotation(TurnsUpright(*piece));
    }
    RotatePieces(FPieces, 0, true);
    ResizeBoard(FBoardWidth, FBoardHeight);
    Screen().InvalidateBoard(BoardArea());
}

bool TJigsaw::SetRotation(bool enabled) {
    if (IsPlaying()) {
        FRotating = enabled;
        if (enabled) {
            const Answer a = Screen().Ask("Would you like some pieces randomly rotated now?",
                                          QuestionKind::YesNoCancel);
            if (a == Answer::Yes) Disarrange(true);
            else if (a == Answer::Cancel) enabled = false;
        } else {
            const bool turned = std::any_of(FPieces.begin(), FPieces.end(),
                                            [](const TFormPiece* p) { return p->FRotation != 0; });
            if (turned) {
                const Answer a = Screen().Ask("Press 'Yes' to turn all pieces the right way up.",
                                              QuestionKind::YesNo);
                if (a == Answer::Yes) RightWayUpAll();
                else if (a == Answer::No) enabled = true;
            }
        }
    }
    Screen().EnableItem(items::RotateRight, enabled);
    Screen().EnableItem(items::RotateLeft, enabled);
    Screen().CheckItem(items::Rotation, enabled);
    FRotating = enabled;
    return enabled;
}
