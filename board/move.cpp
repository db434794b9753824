// board/move.cpp — construction of the handling layer and the defaults of its game hooks.
#include "board/move.h"

TMove::TMove(BoardHost& host) : FScreen(&host) {
    FHost = &host;
    FOutlines = true;
    FShadows = true;
    FDirty.SetTarget(&FBoardImage);
}

TMove::~TMove() = default;

bool TMove::IsPlaying() const { return !FPieces.empty(); }

void TMove::ShowPopupMenu(std::string_view, gfx::Point) {}

std::uint32_t TMove::GlideClock() const { return FTimer.GetTime(); }
