// board/zorder.cpp — drawing order: to the front, to the back, and keeping stamps in range.
//
// A stamp is both the drawing-order key and the group identity, and stamps only grow: every
// lift takes new ones and every SendToBack lifts all other pieces above the sent one, which
// roughly doubles them. Before FNextStamp would pass kStampCeiling all stamps are renumbered
// densely in drawing order; equal stamps stay equal and the order is kept. The ceiling
// leaves room below the 32-bit limit for the increments of scattering and unlocking.
#include <algorithm>
#include <vector>

#include "board/move.h"

namespace {

constexpr std::int64_t kStampCeiling = std::int64_t(1) << 30;

}  // namespace

void TMove::ReserveStamps(std::int64_t more) {
    if (std::int64_t(FNextStamp) + more > kStampCeiling) RenumberStamps();
}

void TMove::RenumberStamps() {
    TPieceList order = FPieces;
    std::sort(order.begin(), order.end(), [](const TFormPiece* a, const TFormPiece* b) {
        return a->FStamp != b->FStamp ? a->FStamp < b->FStamp : a->FIndex < b->FIndex;
    });
    // Ranks from the old stamps first, then the assignment.
    std::int32_t next = 0;
    std::vector<std::int32_t> ranks(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && order[i]->FStamp != order[i - 1]->FStamp) ++next;
        ranks[i] = next;
    }
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->FStamp = ranks[i];
    FNextStamp = order.empty() ? 0 : next + 1;
}

void TMove::BringToFront(const TPieceList& list) {
    if (list.empty()) return;
    ReserveStamps(std::int64_t(list.size()) + 1);
    std::int32_t previous = list.front()->FStamp;
    for (TFormPiece* piece : list) {
        if (piece->FStamp != previous) {
            ++FNextStamp;
            previous = piece->FStamp;
        }
        piece->FStamp = FNextStamp;
    }
    ++FNextStamp;
}

void TMove::MoveToBottom(TFormPiece& piece) {
    ReserveStamps(std::int64_t(piece.FStamp) + 1);
    const std::int32_t sent = piece.FStamp;
    for (TFormPiece* other : FPieces)
        if (other->FStamp != sent) other->FStamp += sent + 1;
    FNextStamp += sent + 1;
}

// The pressed piece's group is lifted, sent below all others and put down where it was.
// It is lifted by the piece itself rather than by what lies at the press point now: from
// the pop-up menu the two are the same, but a command replayed after other moves would
// lift one group and send another to the back, outside the rectangle that is redrawn.
void TMove::SendToBack() {
    if (!IsPlaying() || !DownPiece) return;
    PickUp(DownPiece);
    MoveToBottom(*DownPiece);
    Drop();
}
