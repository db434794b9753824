// game/stats.cpp — the game's statistics and congratulation texts.
#include "game/items.h"
#include "game/jigsaw.h"
#include "game/texts.h"

std::string TJigsaw::PuzzleStats() const {
    return PuzzleStatsText(FPieceCount, FCols, FRows, FOrigWidth, FOrigHeight, FColourDepth);
}

std::string TJigsaw::CreationStats() const {
    return CreationStatsText(CreatedAtCopy, CreatorVersionCopy);
}

std::string TJigsaw::SolvedStats() const { return SolvedStatsText(FJoinedCount, FPieceCount); }

// AutoSolve sets AutoSolved and raises CheatCount too; the flag takes precedence in the text.
std::string TJigsaw::CheatNote() const { return CheatNoteText(AutoSolved, CheatCount); }

std::string TJigsaw::CongratsText() const {
    return CongratsTextFor(FPieceCount, ElapsedSeconds, CheatNote());
}

void TJigsaw::FillAboutInfo() {
    Screen().SetControlText(items::AboutPuzzleStats, PuzzleStats());
    Screen().SetControlText(items::AboutCreationStats, CreationStats());
    // The note brings its own leading blank or full stop, so nothing is put between the two. The
    // sum is cut again, as joining can pass the limit.
    Screen().SetControlText(items::AboutJigStatus, CutText(SolvedStats() + CheatNote()));
}
